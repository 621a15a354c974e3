#pragma once

#include <cstdint>
#include <random>

namespace dm {

// The game's own generator: a multiply-with-carry generator with four lags and a carry.
// Nearly every decision reseeds it from the tick count plus a mixture of the decision's inputs.
struct RandomState {
    std::uint32_t x0 = 0, x1 = 0, x2 = 0, x3 = 0, c = 0;
};

void RandomSeed(RandomState& state, std::uint32_t seed);
double RandomFloat(RandomState& state);               // in [0, 1)
int RandomRange(RandomState& state, int lo, int hi);  // lo <= r < hi for hi > lo

// The millisecond tick count and the "runtime's standard generator" that a few decisions use.
// The game runs on the real clock; tests and the headless engine use a deterministic one that
// starts at a given value and moves on by 1 ms at every read, so a seeded run repeats exactly.
class Clock {
public:
    Clock() = default;  // real
    static Clock Real();
    static Clock Deterministic(std::uint32_t start);

    bool IsDeterministic() const { return deterministic_; }

    // Milliseconds since an arbitrary start (the system start on the real clock); wraps at 2^32.
    std::uint32_t Ticks();

    // Moves a deterministic clock on by ms (used by headless pauses); the real clock sleeps.
    void Advance(std::uint32_t ms);

    // The runtime's standard generator, reseeded from the tick count.
    void ReseedStandard();
    // A draw 0 <= r < n from the standard generator (0 for n <= 0); no reseeding.
    int StandardRandom(int n);
    std::mt19937& Standard() { return standard_; }

private:
    bool deterministic_ = false;
    std::uint32_t next_ = 0;
    std::mt19937 standard_{5489u};
};

}  // namespace dm
