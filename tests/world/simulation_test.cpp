/*
 * Runs the end of day ten thousand times on one world and checks after each night that its records
 * still agree. Stations, enemy groups and starting conditions are set up once, then EndOfDay alone
 * moves politics and groups on, with empty hooks so that no encounter interferes. The checks
 * compare the news and move lists with the country and group records they describe.
 */
#include <gtest/gtest.h>

#include "world/end_of_day.h"
#include "world/enemy_groups.h"
#include "world/politics.h"
#include "world_fixture.h"

namespace dm {
namespace {

using testing::MakeWorld;
using testing::SetGroup;

bool IsCountry(int c) {
    return c >= 1 && c <= kCountryCount;
}

TEST(SimulationTest, TenThousandDaysKeepTheWorldConsistent) {
    auto w = MakeWorld(4242);
    w->gs.location = 6;
    for (int s = 1; s <= 5; ++s) w->gs.conditionSeeds[static_cast<std::size_t>(s)] = {3, 0};
    ApplyConditionSeeds(*w);
    for (int c : {4, 26, 51, 83, 106}) ASSERT_NE(PlaceStation(*w, c, c % 5 + 1, true), 0);
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        // Every third group starts with an area code as its position, the others with kAnywhere;
        // every fourth also has a home area.
        SetGroup(*w, g, static_cast<std::uint16_t>(400 + g), g % 3 == 0 ? 151 + g % 13 : kAnywhere,
                 g % 4 == 0 ? 1 : 0);
    }
    // Gives the groups real countries before the first night, since the loop expects each of them
    // to move every time.
    MoveEnemyGroups(*w, true);

    EndOfDayHooks hooks;  // no encounters: the world alone moves on
    Ui ui;
    for (int day = 0; day < 10000; ++day) {
        w->gs.day = static_cast<std::uint16_t>(w->gs.day + 1);
        w->gs.hour = static_cast<std::uint8_t>(day % 24);
        w->gs.minute = static_cast<std::uint8_t>(day % 60);
        w->gs.daysPassed = 1;
        const int result = EndOfDay(*w, ui, hooks);
        SCOPED_TRACE(w->gs.day);

        // With no hooks set, politics is the only thing the result can report, and it must match
        // the news list.
        ASSERT_EQ(result, w->NewsList.count > 0 ? kPoliticsChanged : 0);
        ASSERT_EQ(w->EnemyMoves.count, kEnemyGroupCount) << "every group moves every night, and only once";
        for (int i = 1; i <= w->EnemyMoves.count; ++i) {
            const TEnemyMove& m = w->EnemyMoves.entries[static_cast<std::size_t>(i)];
            ASSERT_TRUE(IsCountry(m.to) && m.to != m.from);
            ASSERT_EQ(w->EnemyGroups[m.group].position, m.to);
        }

        // Each new situation of the day started one country, or two for a pair; a country that
        // took a new situation twice in a day would make the two counts differ.
        int started = 0;
        for (int i = 1; i <= w->NewsList.count; ++i) {
            const TNewsEntry& e = w->NewsList.entries[static_cast<std::size_t>(i)];
            // Only entries that start from normal count. A peace, or a cold war turning into war,
            // starts nothing new.
            if (e.oldStatus == kNormal) started += (e.newStatus == kColdWar || e.newStatus == kWar) ? 2 : 1;
        }
        int changedToday = 0;
        for (int c = 1; c <= kCountryCount; ++c) {
            const TCountryRecord& r = w->Countries[c];
            if (r.statusSince == w->gs.day) ++changedToday;
            const int s = r.politicalStatus;
            ASSERT_LE(s, kWar);
            if (s == kSanctions) {
                ASSERT_TRUE(IsCountry(r.opponent)) << c;
                ASSERT_FALSE(IsProtectedPower(c)) << c;
            }
            if (s == kColdWar || s == kWar) {
                ASSERT_TRUE(IsCountry(r.opponent) && r.opponent != c) << c;
                const TCountryRecord& o = w->Countries[r.opponent];
                ASSERT_EQ(o.politicalStatus, s) << c;
                ASSERT_EQ(o.opponent, c) << c;
            }
        }
        // This also shows that statusSince is set when a situation starts and at no other change.
        ASSERT_EQ(changedToday, started);
    }
}

}  // namespace
}  // namespace dm
