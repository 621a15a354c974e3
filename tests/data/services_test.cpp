/*
 * Pins the exact results of the low-level services: the two random generators, the clock, the text
 * formatters, rounding and the fixed-capacity string. The generators are checked against hand
 * arithmetic and the standard library, the rest against tables of boundary values. Fixed seeds and
 * start ticks make the draws repeat.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

#include "data/world.h"

namespace dm {
namespace {

TEST(RandomTest, OneStepOfTheGeneratorByHand) {
    RandomState s{1, 2, 3, 4, 5};  // x0..x3, carry
    // 2111111111*4 + 1492*3 + 1776*2 + 5115*1 + 5 = 8,444,457,592 = 1 * 2^32 + 4,149,490,296
    const double r = RandomFloat(s);
    // The low 32 bits of the sum become x0 and the high part the carry. The old words move up one
    // place, so the old x3 of 4 drops out, and the result is the new x0 divided by 2^32.
    EXPECT_EQ(s.x0, 4149490296u);
    EXPECT_EQ(s.c, 1u);
    EXPECT_EQ(s.x1, 1u);
    EXPECT_EQ(s.x2, 2u);
    EXPECT_EQ(s.x3, 3u);
    EXPECT_DOUBLE_EQ(r, 4149490296.0 / 4294967296.0);
}

TEST(RandomTest, SeedingWithZeroIsSeedingWithAllBits) {
    RandomState a, b, c;
    RandomSeed(a, 0);
    RandomSeed(b, 4294967295u);
    RandomSeed(c, 1);
    for (int i = 0; i < 5; ++i) {
        const double x = RandomFloat(a);
        EXPECT_EQ(x, RandomFloat(b));
        EXPECT_NE(x, RandomFloat(c));
    }
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    RandomState s;
    RandomSeed(s, 12345);
    std::set<int> percent, drift;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is exclusive: 1 to 101 gives 1 to 100, and 0 to 7 less 3 gives -3 to 3.
        const int p = RandomRange(s, 1, 101);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 100);
        percent.insert(p);
        drift.insert(RandomRange(s, 0, 7) - 3);
    }
    EXPECT_EQ(*percent.begin(), 1);
    EXPECT_EQ(*percent.rbegin(), 100);
    EXPECT_EQ(drift, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(ClockTest, DeterministicClockMovesOneMillisecondPerReadAndPausesMoveEveryClock) {
    Clock clock = Clock::Deterministic(500);
    EXPECT_EQ(clock.Ticks(), 500u);
    EXPECT_EQ(clock.Ticks(), 501u);
    clock.Advance(10);
    // Two reads moved the count from 500 to 502, and the pause adds 10.
    EXPECT_EQ(clock.Ticks(), 512u);
    // A pause moves the real clock on by its length at once: the count is the system's plus the
    // pauses (a sleep of 100 s would have stopped the test).
    Clock real = Clock::Real();
    const std::uint32_t before = real.Ticks();
    real.Advance(100000);
    // Unsigned subtraction stays right if the counter wraps: from 4294967290, a step of 100000
    // reads 99994, and the difference is still 100000.
    const std::uint32_t moved = real.Ticks() - before;
    EXPECT_GE(moved, 100000u);
    EXPECT_LT(moved, 160000u);
    Clock stopped = Clock::Stopped(70);
    EXPECT_EQ(stopped.Ticks(), 70u);
    EXPECT_EQ(stopped.Ticks(), 70u);
    stopped.Advance(1);
    EXPECT_EQ(stopped.Ticks(), 71u);
    Clock a = Clock::Deterministic(9), b = Clock::Deterministic(9);
    a.ReseedStandard();
    b.ReseedStandard();
    EXPECT_EQ(a.StandardRandom(1000000), b.StandardRandom(1000000));
}

// The standard generator builds its state lazily; its numbers must be those of std::mt19937
// however many are drawn after a seed (across the end of the first generation too).
TEST(ClockTest, StandardGeneratorDrawsTheNumbersOfTheMersenneTwister) {
    for (std::uint32_t seed : {0u, 1u, 5489u, 123456789u, 0xFFFFFFFFu}) {
        // The twister keeps 624 words and refills each from the word 397 places on, so after 227
        // words the refill starts reading words it has just made. The counts sit on both sides of
        // 227 and 624.
        for (int draws : {1, 2, 226, 227, 228, 623, 624, 625, 2000}) {
            StandardGenerator ours(seed);
            std::mt19937 standard(seed);
            for (int i = 0; i < draws; ++i) ASSERT_EQ(ours(), standard()) << seed << " draw " << i;
        }
    }
    StandardGenerator reseeded;
    std::mt19937 standard;
    for (int i = 0; i < 700; ++i) ASSERT_EQ(reseeded(), standard());
    // Reseeding after 700 draws falls inside the second generation, so leftover state must be
    // dropped.
    reseeded.seed(42);
    standard.seed(42);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(reseeded(), standard());
}

TEST(FormatTest, MoneyWeightClockAndSpaces) {
    const std::pair<std::int32_t, const char*> money[] = {
        {1234567, "1,234,567$"},
        {0, "0$"},
        {999, "999$"},
        {1000, "1,000$"},
        {-1500, "-1,500$"},
        {INT32_MIN, "-2,147,483,648$"},
        {INT32_MAX, "2,147,483,647$"},
    };
    for (const auto& [dollars, text] : money) EXPECT_EQ(FormatMoney(dollars), text) << dollars;
    const std::pair<std::int32_t, const char*> weights[] = {
        {450, "450 kg"}, {499, "499 kg"}, {500, "0.5 T"},  {960, "1 T"}, {1449, "1.4 T"},
        {1450, "1.5 T"}, {1500, "1.5 T"}, {20000, "20 T"}, {0, "0 kg"},
    };
    for (const auto& [kg, text] : weights) EXPECT_EQ(FormatWeight(kg), text) << kg;
    EXPECT_EQ(FormatClock(0, 5), "00:05");
    EXPECT_EQ(FormatClock(23, 59), "23:59");
    EXPECT_EQ(Spaces(-2), "");
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(3), "   ");
    EXPECT_EQ(Spaces(80).size(), 51u);
}

TEST(FormatTest, RoundingTakesHalvesToTheEvenNeighbour) {
    const std::pair<double, std::int64_t> cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
    EXPECT_EQ(ApplyPercent(250, 1), 2);  // 2.5 -> 2
    EXPECT_EQ(ApplyPercent(350, 1), 4);  // 3.5 -> 4
}

TEST(ShortStringTest, CutsOnAssignment) {
    ShortString<13> name = "A very long country name";
    EXPECT_EQ(name.view(), "A very long c");
    EXPECT_EQ(name.length, 13);
    // A shorter value must reset the length too, or the old tail would still show.
    name = "Peru";
    EXPECT_EQ(name, "Peru");
    ShortString<2> folder = "9ab";
    EXPECT_EQ(folder, "9a");
}

}  // namespace
}  // namespace dm
