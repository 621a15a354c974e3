// A rule sequence run so that it can stop inside a Ui call (the encounter dialog, a question)
// until the next command answers it. The sequence runs on a stack of its own but on the caller's
// thread: Start and Resume switch to that stack, Suspend switches back, and nothing else runs in
// between, so a run is as deterministic as a plain function call and a command costs no thread
// hand-off.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace dm {

class Strand {
public:
    Strand();
    ~Strand();  // a suspended job is cancelled (its Suspend throws) and its stack unwound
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
    struct Context;  // the job's stack and where each side stopped
    static void Entry(Strand* self);
    void Run();
    // Switches from the caller to the job and back; `finished` when the job will not come back.
    void EnterJob();
    void LeaveJob(bool finished);

    std::unique_ptr<Context> context_;
    std::function<void()> work_;
    bool running_ = false;
    bool suspended_ = false;
    bool cancel_ = false;
    std::string failure_;
};

}  // namespace dm
