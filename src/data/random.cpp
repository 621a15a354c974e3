#include "data/random.h"

#include <chrono>

namespace dm {

void RandomSeed(RandomState& state, std::uint32_t seed) {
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
