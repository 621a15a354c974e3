#pragma once

#include <cstdint>

namespace dm {

// The game's own generator: a multiply-with-carry generator with four lags and a carry.
// Nearly every decision reseeds it from the tick count plus a mixture of the decision's inputs.
struct RandomState {
    std::uint32_t x0 = 0, x1 = 0, x2 = 0, x3 = 0, c = 0;
};

void RandomSeed(RandomState& state, std::uint32_t seed);
double RandomFloat(RandomState& state);               // in [0, 1)
int RandomRange(RandomState& state, int lo, int hi);  // lo <= r < hi for hi > lo

// The "runtime's standard generator": the 32-bit Mersenne twister, draw for draw the numbers of
// std::mt19937. The game reseeds it before nearly every decision and then draws a few numbers, so
// the state is built only as far as the draws so far need it, not 624 words at every seed.
class StandardGenerator {
public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    explicit StandardGenerator(result_type seed = 5489u) { this->seed(seed); }
    void seed(result_type seed);
    result_type operator()();

private:
    static constexpr int kWords = 624;
    void SeedUpTo(int index);  // the seeded words up to this one
    void Twist(int index);     // the next generation's word at this index, in place
    std::uint32_t words_[kWords];
    int seeded_ = 0;   // words of the seeding made so far
    int twisted_ = 0;  // words of the first generation made so far
    int next_ = 0;     // the word the next draw tempers
    bool first_ = true;
};

// The millisecond tick count and the "runtime's standard generator" that a few decisions use.
// The game runs on the real clock: the system's count plus the length of every pause so far, so
// that a pause moves the count on without the program sleeping (draws seeded from the count on
// either side of a pause differ). Tests and the headless engine use a deterministic clock that
// starts at a given value and moves on by 1 ms at every read, so a seeded run repeats exactly; a
// stopped clock stands still but for its pauses, as a real one does when a loop of draws falls
// within one millisecond.
class Clock {
public:
    Clock() = default;  // real
    static Clock Real();
    static Clock Deterministic(std::uint32_t start);
    static Clock Stopped(std::uint32_t at);

    bool IsDeterministic() const { return kind_ == Kind::Deterministic; }

    // Milliseconds since an arbitrary start (the system start on the real clock); wraps at 2^32.
    std::uint32_t Ticks();
    // What the next Ticks() returns, without moving a deterministic clock on.
    std::uint32_t Peek() const;

    // Moves the count on by ms at once; nothing waits.
    void Advance(std::uint32_t ms) { offset_ += ms; }

    // The runtime's standard generator, reseeded from the tick count.
    void ReseedStandard();
    // A draw 0 <= r < n from the standard generator (0 for n <= 0); no reseeding.
    int StandardRandom(int n);
    StandardGenerator& Standard() { return standard_; }

private:
    enum class Kind { Real, Deterministic, Stopped };
    Kind kind_ = Kind::Real;
    std::uint32_t offset_ = 0;  // the start value, the reads and the pauses of a non-real clock
    StandardGenerator standard_;
};

}  // namespace dm
