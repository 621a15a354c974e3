#include "engine/strand.h"

#include <sys/mman.h>

#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define DM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DM_ASAN 1
#endif
#endif
#if defined(DM_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace dm {
namespace {

// As much as a thread gets; the pages are taken only as the rules use them. The lowest page is
// left inaccessible, so an overflow faults instead of running into other memory.
constexpr std::size_t kStackSize = std::size_t(8) << 20;
constexpr std::size_t kGuardSize = 4096;

void* MakeStack() {
    void* p =
        mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    mprotect(p, kGuardSize, PROT_NONE);
    return p;
}

}  // namespace

Strand::~Strand() {
    if (suspended_) {
        cancel_ = true;
        Resume();
    }
    if (stack_ != nullptr) munmap(stack_, kStackSize);
}

void Strand::Start(std::function<void()> job) {
    if (running_) return;
    if (stack_ == nullptr) stack_ = MakeStack();
    failure_.clear();
    work_ = std::move(job);
    getcontext(&job_);
    job_.uc_stack.ss_sp = static_cast<char*>(stack_) + kGuardSize;
    job_.uc_stack.ss_size = kStackSize - kGuardSize;
    job_.uc_link = nullptr;  // Run never returns: it switches back itself
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&job_, reinterpret_cast<void (*)()>(&Strand::Entry), 2, unsigned(self >> 32),
                unsigned(self & 0xFFFFFFFFu));
    running_ = true;
    EnterJob();
}

void Strand::Resume() {
    if (!suspended_) return;
    EnterJob();
}

void Strand::Suspend() {
    suspended_ = true;
    LeaveJob(false);
    suspended_ = false;
    if (cancel_) throw Cancelled{};
}

void Strand::Entry(unsigned high, unsigned low) {
    auto* self = reinterpret_cast<Strand*>((std::uintptr_t(high) << 32) | std::uintptr_t(low));
#if defined(DM_ASAN)
    __sanitizer_finish_switch_fiber(nullptr, &self->callerBottom_, &self->callerSize_);
#endif
    self->Run();
}

void Strand::Run() {
    try {
        if (work_) work_();
    } catch (const Cancelled&) {
    } catch (const std::exception& e) {
        failure_ = e.what();
    } catch (...) {
        failure_ = "internal failure";
    }
    work_ = nullptr;
    cancel_ = false;
    running_ = false;
    LeaveJob(true);
}

void Strand::EnterJob() {
#if defined(DM_ASAN)
    __sanitizer_start_switch_fiber(&fakeStack_, static_cast<char*>(stack_) + kGuardSize,
                                   kStackSize - kGuardSize);
#endif
    swapcontext(&caller_, &job_);
#if defined(DM_ASAN)
    __sanitizer_finish_switch_fiber(fakeStack_, nullptr, nullptr);
#endif
}

void Strand::LeaveJob(bool finished) {
#if defined(DM_ASAN)
    // A finished job's fake frames go with it.
    void* save = nullptr;
    __sanitizer_start_switch_fiber(finished ? nullptr : &save, callerBottom_, callerSize_);
    swapcontext(&job_, &caller_);
    __sanitizer_finish_switch_fiber(save, &callerBottom_, &callerSize_);
#else
    (void)finished;
    swapcontext(&job_, &caller_);
#endif
}

}  // namespace dm
