/*
 * Checks how political situations start, change and end. Single draws of DailyStatusChange are
 * counted against a table of chances, whole days of PoliticalDay are examined through the news
 * list and the country records, and StartCondition is tested for whom it may pick. Random
 * behaviour is made repeatable by the clock's start value, so a test can search for a fitting
 * start or replay the draws on a copy of the clock.
 */
#include "world/politics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "world_fixture.h"

namespace dm {
namespace {

using testing::MakeWorld;

// The daily chances for one status, in percent. Where turnsPercent is 0, turnsInto has no meaning.
struct DailyCase {
    int status;
    int endsPercent;
    int turnsPercent;
    int turnsInto;
};

// The daily change table, checked over many seeded draws: each outcome within one percentage
// point of its chance (several standard deviations at this many draws).
TEST(DailyStatusChangeTest, FollowsTheDailyTable) {
    constexpr int kDraws = 20000;
    const DailyCase cases[] = {
        {kDisorder, 5, 10, kCivilWar}, {kSanctions, 7, 0, 0},  {kColdWar, 2, 4, kWar},
        {kCivilWar, 7, 0, 0},          {kWar, 5, 2, kColdWar},
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(c.status);
        auto w = MakeWorld(77);
        int ended = 0, turned = 0;
        for (int i = 0; i < kDraws; ++i) {
            // France (5) against Germany (6).
            w->Countries[5].politicalStatus = w->Countries[6].politicalStatus =
                static_cast<std::uint8_t>(c.status);
            w->Countries[5].opponent = 6;
            w->Countries[6].opponent = 5;
            const StatusChange change = DailyStatusChange(*w, 5);
            ASSERT_EQ(change.oldStatus, c.status);
            ASSERT_EQ(w->Countries[5].politicalStatus, change.newStatus);
            // Cold war and war belong to a pair, so the opponent's record has to follow; the other
            // statuses concern one country.
            if (c.status == kColdWar || c.status == kWar) {
                ASSERT_EQ(w->Countries[6].politicalStatus, change.newStatus) << "both sides change";
            }
            if (change.newStatus == kNormal) {
                ++ended;
                EXPECT_EQ(change.followUp,
                          (c.status == kColdWar || c.status == kWar) ? FollowUp::kPeace : FollowUp::kEnded);
            } else if (change.changed()) {
                ++turned;
                EXPECT_EQ(change.newStatus, c.turnsInto);
                EXPECT_EQ(change.followUp, FollowUp::kNone);
            }
        }
        // At a chance of 10 % the standard deviation over 20,000 draws is sqrt(0.1 x 0.9 / 20000),
        // about 0.21 points, so a tolerance of 1.0 is more than four of them.
        EXPECT_NEAR(100.0 * ended / kDraws, c.endsPercent, 1.0);
        EXPECT_NEAR(100.0 * turned / kDraws, c.turnsPercent, 1.0);
    }
}

TEST(PoliticalDayTest, AWarThatEndsGivesPeaceAndANewPairElsewhere) {
    // Search the deterministic clock for a day on which the war ends.
    for (std::uint32_t start = 1; start < 5000; ++start) {
        // A new world for each start value, so nothing carries over from a day that did not fit.
        auto w = MakeWorld(start);
        w->gs.day = 7;
        w->Countries[16].politicalStatus = w->Countries[17].politicalStatus = kWar;  // Bulgaria, Romania
        w->Countries[16].opponent = 17;
        w->Countries[17].opponent = 16;
        const bool changed = PoliticalDay(*w);
        // Wanted: Bulgaria's own draw ends the war.
        if (w->NewsList.count == 0 || w->NewsList.entries[1].country != 16 ||
            w->Countries[16].politicalStatus != kNormal)
            continue;

        EXPECT_TRUE(changed);
        EXPECT_EQ(w->Countries[17].politicalStatus, kNormal);
        // One entry for the peace and one for the new pair. Romania's return to normal gets no
        // entry of its own.
        ASSERT_EQ(w->NewsList.count, 2);
        const TNewsEntry& peace = w->NewsList.entries[1];
        EXPECT_EQ(peace.country, 16);
        EXPECT_EQ(peace.oldStatus, kWar);
        EXPECT_EQ(peace.newStatus, kNormal);

        const TNewsEntry& fresh = w->NewsList.entries[2];
        EXPECT_EQ(fresh.oldStatus, kNormal);
        ASSERT_TRUE(fresh.newStatus == kColdWar || fresh.newStatus == kWar);
        const TCountryRecord& a = w->Countries[fresh.country];
        ASSERT_NE(fresh.country, 16);
        ASSERT_NE(fresh.country, 17);
        EXPECT_EQ(a.politicalStatus, fresh.newStatus);
        EXPECT_EQ(a.statusSince, 7);
        const TCountryRecord& b = w->Countries[a.opponent];
        EXPECT_NE(a.opponent, 16);
        EXPECT_NE(a.opponent, 17);
        EXPECT_EQ(b.politicalStatus, fresh.newStatus);
        // The two records must point at each other; the news names only one of the pair.
        EXPECT_EQ(b.opponent, fresh.country);
        // The first fitting day is enough. FAIL is reached only when no start value gives one.
        return;
    }
    FAIL() << "the war never ended";
}

TEST(PoliticalDayTest, APeacefulWorldStaysCalm) {
    auto w = MakeWorld();
    // Only the count is set. PoliticalDay has to clear it even on a day without any change.
    w->NewsList.count = 3;  // yesterday's news
    EXPECT_FALSE(PoliticalDay(*w));
    EXPECT_EQ(w->NewsList.count, 0);
}

TEST(StartConditionTest, SanctionsNeverHitAProtectedPowerAndGiveUpWhenNoneIsLeft) {
    auto w = MakeWorld();
    for (int day = 1; day <= 600; ++day) {
        // The day moves on with each call, and 600 calls are far more than there are countries to
        // sanction, so the candidates run out.
        w->gs.day = static_cast<std::uint16_t>(day);
        StartCondition(*w, kSanctions, 0);
    }
    EXPECT_EQ(StartCondition(*w, kSanctions, 0), 0) << "no country is left to sanction";
    for (int c = 1; c <= kCountryCount; ++c) {
        const TCountryRecord& r = w->Countries[c];
        if (IsProtectedPower(c)) {
            EXPECT_EQ(r.politicalStatus, kNormal) << c;
        } else {
            EXPECT_EQ(r.politicalStatus, kSanctions) << c;
            EXPECT_TRUE(r.opponent == 29 || r.opponent == 5 || r.opponent == 9 || r.opponent == 26) << c;
        }
    }
}

// The sanctioning power is seeded from the number that picked the candidate, not from the extra
// draw made after it. The same clock, replayed, tells which power that has to be.
TEST(StartConditionTest, TheSanctioningPowerIsSeededFromTheCandidatesNumber) {
    constexpr std::uint8_t kPowers[4] = {29, 5, 9, 26};
    for (std::uint32_t start : {1000u, 4321u, 77777u, 123456u, 9999999u, 31337u}) {
        SCOPED_TRACE(start);
        auto w = MakeWorld(start);
        w->gs.countryCount = 1;  // Norway, or nothing: 0 and 2 are drawn and passed over
        // A copy taken before StartCondition runs, so the replay sees the same ticks and leaves
        // the world's clock untouched.
        Clock clock = w->clock;
        RandomState random;
        clock.ReseedStandard();
        int number = 0;
        do {
            number = clock.StandardRandom(1000);
            RandomSeed(random, clock.Ticks() + static_cast<std::uint32_t>(number) + 1);
        } while (RandomRange(random, 0, 2) != 1);
        clock.ReseedStandard();
        // The result is thrown away, but the draw must be made to keep the copy in step with the
        // real run.
        clock.StandardRandom(1000);
        clock.Advance(1);  // Pause (1)
        // Uses the number left by the loop's last round, the one that picked country 1.
        RandomSeed(random, clock.Ticks() + 300u * static_cast<std::uint32_t>(number + 1));
        const std::uint8_t power = kPowers[RandomRange(random, 0, 4)];

        ASSERT_EQ(StartCondition(*w, kSanctions, 0), 1);
        EXPECT_EQ(w->Countries[1].opponent, power);
    }
}

TEST(StartConditionTest, KeepsToTheContinentAndPassesOverCountriesChangedToday) {
    auto w = MakeWorld();
    w->gs.day = 4;
    // Every South American country but Peru (50) and its neighbour Ecuador (49) changed today.
    for (int c = 1; c <= kCountryCount; ++c) {
        // A country whose statusSince is today is passed over, which leaves only 49 and 50 to
        // choose from.
        if (w->Countries[c].continent == 3 && c != 49 && c != 50) w->Countries[c].statusSince = 4;
    }
    const int first = StartCondition(*w, kColdWar, 3);
    ASSERT_TRUE(first == 49 || first == 50);
    EXPECT_EQ(w->Countries[first].opponent, first == 49 ? 50 : 49);
    // The pair formed above now counts as changed today as well, so the same day offers no
    // candidate and the result is 0.
    EXPECT_EQ(StartCondition(*w, kDisorder, 3), 0) << "nothing left on the continent";
}

TEST(SetStandingsTest, DrawsWithinFortyFiveOfTheCentre) {
    struct Case {
        int centre, low, high;
    };
    // The offsets run from -45 to +44 and the sum is cut to -100..99: 80 gives 35 to 124, cut to
    // 99, and -90 gives -135, cut to -100, to -46.
    for (const Case c : {Case{80, 35, 99}, Case{-90, -100, -46}, Case{0, -45, 44}}) {
        SCOPED_TRACE(c.centre);
        auto w = MakeWorld();
        int lowest = 127, highest = -128;
        // 40 rounds over 26 countries are 1,040 draws, enough to come within 5 of both ends.
        for (int round = 0; round < 40; ++round) {
            SetStandings(*w, 206, c.centre);  // the 26 countries of Africa
            for (int t = 92; t <= 117; ++t) {
                lowest = std::min<int>(lowest, w->Countries[t].standing);
                highest = std::max<int>(highest, w->Countries[t].standing);
            }
        }
        EXPECT_GE(lowest, c.low);
        EXPECT_LE(highest, c.high);
        EXPECT_LE(lowest, c.low + 5) << "the draws cover the range";
        EXPECT_GE(highest, c.high - 5);
        EXPECT_EQ(w->Countries[1].standing, 0) << "Norway is not in Africa";
    }
}

}  // namespace
}  // namespace dm
