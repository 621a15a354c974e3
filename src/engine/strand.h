// A rule sequence run on a second thread so that it can stop inside a Ui call (the encounter
// dialog, a question) until the next command answers it. Exactly one of the two threads runs at
// any moment: control passes back and forth explicitly, so a run is as deterministic as a plain
// function call.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace dm {

class Strand {
public:
    Strand();
    ~Strand();  // a suspended job is cancelled (its Suspend throws) and the thread joined
    Strand(const Strand&) = delete;
    Strand& operator=(const Strand&) = delete;

    // Runs the job until it finishes or suspends. Not while another job is suspended.
    void Start(std::function<void()> job);
    // Continues a suspended job until it finishes or suspends again.
    void Resume();
    bool Suspended() const { return suspended_; }

    // Called from inside the job: gives control back and waits for Resume. Throws Cancelled when
    // the strand is destroyed in the meantime.
    void Suspend();
    struct Cancelled {};

    // What escaped the last job (an exception other than Cancelled), empty when nothing did.
    const std::string& Failure() const { return failure_; }

private:
    enum class Turn { Main, Worker };
    void Loop();
    void HandTo(Turn turn, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable cv_;
    Turn turn_ = Turn::Main;
    std::function<void()> job_;
    bool suspended_ = false;
    bool cancel_ = false;
    bool stop_ = false;
    std::string failure_;
    std::thread thread_;
};

}  // namespace dm
