#include "engine/strand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace dm {
namespace {

TEST(Strand, AJobRunsUntilItSuspendsAndGoesOnWhenResumed) {
    Strand strand;
    std::string trace;
    double kept = 0;
    strand.Start([&] {
        const double x = std::sqrt(2.0);  // held in a register across the switches
        trace += "a";
        strand.Suspend();
        trace += "c";
        strand.Suspend();
        kept = x * x;
        trace += "e";
    });
    trace += "b";
    ASSERT_TRUE(strand.Suspended());
    strand.Resume();
    trace += "d";
    strand.Resume();
    EXPECT_FALSE(strand.Suspended());
    EXPECT_EQ(trace, "abcde");
    EXPECT_DOUBLE_EQ(kept, 2.0);
    // The stack is used again by the next job.
    strand.Start([&] { trace += "f"; });
    EXPECT_EQ(trace, "abcdef");
    EXPECT_EQ(strand.Failure(), "");
}

TEST(Strand, AnEscapingExceptionIsReportedAndACancelledJobUnwinds) {
    {
        Strand strand;
        strand.Start([] { throw std::runtime_error("no such row"); });
        EXPECT_EQ(strand.Failure(), "no such row");
        EXPECT_FALSE(strand.Suspended());
    }
    bool unwound = false;
    {
        struct Guard {
            bool& flag;
            ~Guard() { flag = true; }
        };
        Strand strand;
        strand.Start([&] {
            Guard g{unwound};
            strand.Suspend();
            ADD_FAILURE() << "a cancelled job must not go on";
        });
        EXPECT_FALSE(unwound);
    }
    EXPECT_TRUE(unwound);
}

// The rules may go deep (a battle inside a flight inside a command): the job's stack is as large
// as a thread's.
[[gnu::noinline]] int Depth(int n) {
    volatile char frame[1024];
    frame[n % 1024] = 1;
    if (n == 0) return 0;
    const int below = Depth(n - 1);
    return below + frame[n % 1024];  // the frame is read after the call: it must stay
}

TEST(Strand, AJobHasTheStackOfAThread) {
    Strand strand;
    int depth = 0;
    strand.Start([&] { depth = Depth(4000); });  // some 4 MB of frames
    EXPECT_EQ(depth, 4000);
}

}  // namespace
}  // namespace dm
