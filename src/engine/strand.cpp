#include "engine/strand.h"

#include <exception>
#include <utility>

namespace dm {

Strand::Strand() : thread_([this] { Loop(); }) {}

Strand::~Strand() {
    if (suspended_) {
        cancel_ = true;
        Resume();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        turn_ = Turn::Worker;
    }
    cv_.notify_all();
    thread_.join();
}

void Strand::HandTo(Turn turn, std::unique_lock<std::mutex>& lock) {
    turn_ = turn;
    cv_.notify_all();
    const Turn mine = turn == Turn::Main ? Turn::Worker : Turn::Main;
    cv_.wait(lock, [&] { return turn_ == mine || (mine == Turn::Worker && stop_); });
}

void Strand::Start(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    failure_.clear();
    job_ = std::move(job);
    HandTo(Turn::Worker, lock);
}

void Strand::Resume() {
    std::unique_lock<std::mutex> lock(mutex_);
    HandTo(Turn::Worker, lock);
}

void Strand::Suspend() {
    std::unique_lock<std::mutex> lock(mutex_);
    suspended_ = true;
    HandTo(Turn::Main, lock);
    suspended_ = false;
    if (cancel_) throw Cancelled{};
}

void Strand::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        cv_.wait(lock, [&] { return turn_ == Turn::Worker; });
        if (stop_) return;
        std::function<void()> job = std::move(job_);
        job_ = nullptr;
        lock.unlock();
        try {
            if (job) job();
        } catch (const Cancelled&) {
        } catch (const std::exception& e) {
            failure_ = e.what();
        } catch (...) {
            failure_ = "internal failure";
        }
        lock.lock();
        cancel_ = false;
        turn_ = Turn::Main;
        cv_.notify_all();
    }
}

}  // namespace dm
