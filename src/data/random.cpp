/*
 * Produces the game's random numbers from two separate generators and supplies the millisecond
 * count that can seed them. RandomSeed spreads one 32-bit seed over the five state words,
 * RandomFloat moves them on by one step, and RandomRange scales that result. The standard
 * generator seeds and twists its words on demand during the first generation, then a whole block
 * at a time. The clock owns one such generator and seeds it from its own count, so on a
 * deterministic clock a reseed also moves the time on by 1 ms.
 */
#include "data/random.h"

#include <algorithm>
#include <chrono>

namespace dm {

void RandomSeed(RandomState& state, std::uint32_t seed) {
    // The shifts and XORs below turn zero into zero, so a zero seed would leave the whole state
    // zero and draw nothing but 0. Seed 0 therefore gives the same sequence as 0xFFFFFFFF.
    std::uint32_t s = seed == 0 ? 0xFFFFFFFFu : seed;
    std::uint32_t* words[5] = {&state.x0, &state.x1, &state.x2, &state.x3, &state.c};
    for (std::uint32_t* word : words) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        *word = s;
    }
    // The first results of a fresh seed are poorly mixed; the game throws them away.
    for (int i = 0; i < 19; ++i) RandomFloat(state);
}

double RandomFloat(RandomState& state) {
    // The four multipliers add up to 2111119494, below 2^32, so the sum with its carry cannot
    // overflow 64 bits. The low half becomes the new x0 and the high half the next carry.
    std::uint64_t sum =
        2111111111ull * state.x3 + 1492ull * state.x2 + 1776ull * state.x1 + 5115ull * state.x0 + state.c;
    state.x3 = state.x2;
    state.x2 = state.x1;
    state.x1 = state.x0;
    state.x0 = static_cast<std::uint32_t>(sum);
    state.c = static_cast<std::uint32_t>(sum >> 32);
    return state.x0 * (1.0 / 4294967296.0);
}

int RandomRange(RandomState& state, int lo, int hi) {
    // The integer part, truncated toward zero as the game's runtime did.
    return lo + static_cast<int>(RandomFloat(state) * (static_cast<double>(hi) - lo));
}

void StandardGenerator::seed(result_type seed) {
    words_[0] = seed;
    seeded_ = 1;
    twisted_ = 0;
    next_ = 0;
    first_ = true;
}

void StandardGenerator::SeedUpTo(int index) {
    for (; seeded_ <= index; ++seeded_) {
        const std::uint32_t prev = words_[seeded_ - 1];
        words_[seeded_] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(seeded_);
    }
}

void StandardGenerator::Twist(int i) {
    constexpr int kShift = 397;
    const std::uint32_t y = (words_[i] & 0x80000000u) | (words_[(i + 1) % kWords] & 0x7FFFFFFFu);
    words_[i] = words_[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908B0DFu : 0u);
}

StandardGenerator::result_type StandardGenerator::operator()() {
    if (next_ == kWords) {
        // Past the first generation every word is made at once, as the standard does it.
        first_ = false;
        for (int i = 0; i < kWords; ++i) Twist(i);
        next_ = 0;
    }
    if (first_) {
        // A word of the first generation needs the seeded words up to 397 places on.
        SeedUpTo(std::min(kWords - 1, next_ + 397));
        // Words must be twisted in index order: from index 227 on, the word 397 places ahead wraps
        // round to one already twisted, as 227 + 397 = 624 reads word 0.
        for (; twisted_ <= next_; ++twisted_) Twist(twisted_);
    }
    std::uint32_t y = words_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

Clock Clock::Real() {
    return Clock();
}

Clock Clock::Deterministic(std::uint32_t start) {
    Clock clock;
    clock.kind_ = Kind::Deterministic;
    clock.offset_ = start;
    return clock;
}

Clock Clock::Stopped(std::uint32_t at) {
    Clock clock;
    clock.kind_ = Kind::Stopped;
    clock.offset_ = at;
    return clock;
}

std::uint32_t Clock::Ticks() {
    switch (kind_) {
        case Kind::Deterministic:
            return offset_++;
        case Kind::Stopped:
            return offset_;
        case Kind::Real:
            break;
    }
    return Peek();
}

std::uint32_t Clock::Peek() const {
    if (kind_ != Kind::Real) return offset_;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count()) +
           offset_;
}

void Clock::ReseedStandard() {
    standard_.seed(Ticks());
}

int Clock::StandardRandom(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(standard_() % static_cast<std::uint32_t>(n));
}

}  // namespace dm
