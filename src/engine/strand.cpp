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

#if defined(__x86_64__) && defined(__linux__) && !defined(DM_STRAND_UCONTEXT)
#define DM_STRAND_SWITCH 1
#else
#include <ucontext.h>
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

// What the address sanitizer needs to follow the switches between the two stacks.
struct SanitizerState {
    void* callerFakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

}  // namespace

#if defined(DM_STRAND_SWITCH)
// The switch itself: the registers the calling convention keeps across a call are pushed on the
// stack being left, its top stored in *from, and the other stack's taken from `to`. Unlike
// swapcontext it asks the kernel for nothing (no signal mask), so a command costs no system call.
extern "C" void dm_strand_switch(void** from, void* to);
extern "C" void dm_strand_start();
asm(R"(
    .text
    .globl dm_strand_switch
    .type dm_strand_switch, @function
dm_strand_switch:
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    subq $8, %rsp
    stmxcsr (%rsp)
    fnstcw 4(%rsp)
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    ldmxcsr (%rsp)
    fldcw 4(%rsp)
    addq $8, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    ret
    .size dm_strand_switch, .-dm_strand_switch

    .globl dm_strand_start
    .type dm_strand_start, @function
dm_strand_start:
    .cfi_startproc
    .cfi_undefined rip
    movq %r12, %rdi
    callq *%r13
    ud2
    .cfi_endproc
    .size dm_strand_start, .-dm_strand_start
)");

struct Strand::Context {
    void* stack = MakeStack();
    SanitizerState sanitizer;
    void* callerTop = nullptr;
    void* jobTop = nullptr;
    ~Context() { munmap(stack, kStackSize); }

    // A fresh job: a stack laid out as dm_strand_switch leaves one, returning into
    // dm_strand_start, which calls entry(self) with the stack aligned as a call expects.
    void Prepare(void (*entry)(Strand*), Strand* self) {
        auto* top = reinterpret_cast<std::uint64_t*>(static_cast<char*>(stack) + kStackSize);
        std::uint64_t* sp = top - 8;
        std::uint32_t mxcsr = 0;
        std::uint16_t fpcw = 0;
        asm volatile("stmxcsr %0" : "=m"(mxcsr));
        asm volatile("fnstcw %0" : "=m"(fpcw));
        sp[0] = std::uint64_t(mxcsr) | (std::uint64_t(fpcw) << 32);
        sp[1] = 0;                                       // r15
        sp[2] = 0;                                       // r14
        sp[3] = reinterpret_cast<std::uint64_t>(entry);  // r13
        sp[4] = reinterpret_cast<std::uint64_t>(self);   // r12
        sp[5] = 0;                                       // rbx
        sp[6] = 0;                                       // rbp
        sp[7] = reinterpret_cast<std::uint64_t>(&dm_strand_start);
        jobTop = sp;
    }
    void ToJob() { dm_strand_switch(&callerTop, jobTop); }
    void ToCaller() { dm_strand_switch(&jobTop, callerTop); }
};
#else
struct Strand::Context {
    void* stack = MakeStack();
    SanitizerState sanitizer;
    ucontext_t caller{};
    ucontext_t job{};
    ~Context() { munmap(stack, kStackSize); }

    static void Trampoline(unsigned entryHigh, unsigned entryLow, unsigned selfHigh, unsigned selfLow) {
        auto entry = reinterpret_cast<void (*)(Strand*)>((std::uintptr_t(entryHigh) << 32) | entryLow);
        entry(reinterpret_cast<Strand*>((std::uintptr_t(selfHigh) << 32) | selfLow));
    }
    void Prepare(void (*entry)(Strand*), Strand* self) {
        getcontext(&job);
        job.uc_stack.ss_sp = static_cast<char*>(stack) + kGuardSize;
        job.uc_stack.ss_size = kStackSize - kGuardSize;
        job.uc_link = nullptr;  // the job never returns: it switches back itself
        const auto e = reinterpret_cast<std::uintptr_t>(entry), s = reinterpret_cast<std::uintptr_t>(self);
        makecontext(&job, reinterpret_cast<void (*)()>(&Trampoline), 4, unsigned(e >> 32), unsigned(e),
                    unsigned(s >> 32), unsigned(s));
    }
    void ToJob() { swapcontext(&caller, &job); }
    void ToCaller() { swapcontext(&job, &caller); }
};
#endif

Strand::Strand() = default;

Strand::~Strand() {
    if (suspended_) {
        cancel_ = true;
        Resume();
    }
}

void Strand::Start(std::function<void()> job) {
    if (running_) return;
    if (!context_) context_ = std::make_unique<Context>();
    failure_.clear();
    work_ = std::move(job);
    context_->Prepare(&Strand::Entry, this);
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

void Strand::Entry(Strand* self) {
#if defined(DM_ASAN)
    SanitizerState& a = self->context_->sanitizer;
    __sanitizer_finish_switch_fiber(nullptr, &a.callerBottom, &a.callerSize);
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
    SanitizerState& a = context_->sanitizer;
    __sanitizer_start_switch_fiber(&a.callerFakeStack, static_cast<char*>(context_->stack) + kGuardSize,
                                   kStackSize - kGuardSize);
#endif
    context_->ToJob();
#if defined(DM_ASAN)
    __sanitizer_finish_switch_fiber(a.callerFakeStack, nullptr, nullptr);
#endif
}

void Strand::LeaveJob(bool finished) {
#if defined(DM_ASAN)
    // A finished job's fake frames go with it.
    SanitizerState& a = context_->sanitizer;
    void* save = nullptr;
    __sanitizer_start_switch_fiber(finished ? nullptr : &save, a.callerBottom, a.callerSize);
    context_->ToCaller();
    __sanitizer_finish_switch_fiber(save, &a.callerBottom, &a.callerSize);
#else
    (void)finished;
    context_->ToCaller();
#endif
}

}  // namespace dm
