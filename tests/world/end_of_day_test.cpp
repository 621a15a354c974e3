/*
 * Checks what the end of a day does to the world and what the daily report says about it. The
 * first test follows the money from the placed stations through EndOfDay to the cash and the
 * report shown, the second the wording of news and moves. The strike cases replace the encounters
 * with hooks that write to a log, so the order of checks, raids and ambushes can be compared as a
 * list of strings.
 */
#include "world/end_of_day.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actions/wiring.h"
#include "world/daily_report.h"
#include "world_fixture.h"

namespace dm {
namespace {

using testing::MakeWorld;
using testing::SetGroup;
using testing::SetNeighbours;

// Stands in for the real screens: it keeps a copy of the report and counts the mission ends. The
// optional stays empty until a report is shown, which tells "not shown" from "shown but empty".
class RecordingUi : public Ui {
public:
    void ShowDailyReport(World& w, const DailyReport& r) override {
        report = r;
        cashWhenShown = w.gs.cash;
    }
    void ShowMissionEnd(World&) override { ++missionEnds; }

    std::optional<DailyReport> report;
    std::int32_t cashWhenShown = 0;
    int missionEnds = 0;
};

// Not the real income: a number that tells which country and kind were asked for.
std::int32_t FakeProfit(const World&, int country, int kind) {
    // A Cell (kind 1) in Denmark (4) gives 4001.
    return country * 1000 + kind;
}

TEST(EndOfDayTest, PaysTheStationsOnceForEveryDayPassed) {
    struct Station {
        int country, kind;
        std::int32_t dailyIncome;
        const char* kindName;
    };
    struct Case {
        std::vector<Station> stations;
        // The text names the days and the income of one day, not their product: 40,000 + 840,000 =
        // 880,000, earned twice.
        const char* expectedTotal;
    };
    const Case cases[] = {
        // A Cell in Norway (level 4) costs 400,000 and earns 10 %; a Base in France (level 5)
        // costs 6,000,000 and earns 14 %.
        {{{1, 1, 40000, "Cell"}, {5, 5, 840000, "Base"}}, "2x 880,000$"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        auto w = MakeWorld();
        std::int32_t daily = 0;
        for (const Station& s : c.stations) {
            ASSERT_NE(PlaceStation(*w, s.country, s.kind, true), 0);
            daily += s.dailyIncome;
        }
        w->gs.cash = 50000;
        w->gs.missionType = 6;  // Make Profit, running until day 100
        w->gs.missionDays = 100;
        // From day 2 at 22:00 to day 4 at 03:00: one end of day, two days passed.
        w->gs.day = 2;
        w->gs.hour = 22;
        // One day and five hours: 22 + 5 = 27 wraps to 3 o'clock and carries a day, so day 2
        // becomes day 4.
        AdvanceClock(*w, 1, 5, 0);
        ASSERT_EQ(w->gs.daysPassed, 2);

        RecordingUi ui;
        EndOfDay(*w, ui);

        // With both stations this is 50,000 + 2 x 880,000 = 1,810,000; without stations the cash
        // stays as it was.
        EXPECT_EQ(w->gs.cash, 50000 + 2 * daily);
        // The counter has to be used up, or the next call would pay the same days again.
        EXPECT_EQ(w->gs.daysPassed, 0);
        EXPECT_EQ(w->gs.missionOutcome, kRunning);
        ASSERT_TRUE(ui.report);
        const DailyReport& r = *ui.report;
        // The clock already stands on day 4; the title names the day that has finished.
        EXPECT_EQ(r.title, "End of Day 3");
        EXPECT_EQ(r.totalText, c.expectedTotal);
        ASSERT_EQ(r.stations.size(), c.stations.size());
        for (std::size_t i = 0; i < c.stations.size(); ++i) {
            EXPECT_EQ(r.stations[i].country, c.stations[i].country);
            EXPECT_EQ(r.stations[i].profit, c.stations[i].dailyIncome);
            EXPECT_EQ(r.stations[i].kindName, c.stations[i].kindName);
        }
    }
}

TEST(DailyReportTest, NewsAndSeenMovesReadAsTheReportWritesThem) {
    auto w = MakeWorld();
    ASSERT_NE(PlaceStation(*w, 4, 1, true), 0);  // a Cell in Denmark
    w->Catalogue[500].name = "Red Hand";
    SetGroup(*w, 1, 500, 4);
    SetGroup(*w, 2, 500, 4);
    w->EnemyMoves.count = 3;
    w->EnemyMoves.entries[1] = {1, 11, 4, 2, 4};   // Spain to Denmark, arrival seen
    w->EnemyMoves.entries[2] = {2, 4, 12, 1, 4};   // Denmark to Portugal, departure seen
    w->EnemyMoves.entries[3] = {1, 29, 30, 0, 0};  // unseen
    // The news entry holds no second country. "by United States" and "& Syria" in the texts below
    // come from these opponent fields.
    w->Countries[14].opponent = 29;
    w->Countries[57].opponent = 58;
    w->NewsList.count = 3;
    w->NewsList.entries[1] = {1, 14, 0, kSanctions};  // Greece
    w->NewsList.entries[2] = {1, 57, 0, kWar};        // Turkey and Syria
    w->NewsList.entries[3] = {1, 16, kDisorder, kNormal};

    const DailyReport r = BuildDailyReport(*w, 1, FakeProfit);

    ASSERT_EQ(r.news.size(), 3u);
    EXPECT_EQ(r.news[0].text, "in Greece by United States");
    EXPECT_EQ(r.news[0].label, "Sanctions");
    EXPECT_EQ(r.news[1].text, "among Turkey & Syria");
    EXPECT_EQ(r.news[2].text, "situation restored in Bulgaria");
    EXPECT_FALSE(r.enemyLogEmpty);
    EXPECT_FALSE(r.noRecordedMovement);
    // Three moves were recorded, but the one with seen = 0 leaves no line.
    ASSERT_EQ(r.enemyMoves.size(), 2u);
    EXPECT_EQ(r.enemyMoves[0].observerText, "From Denmark Cell:");
    EXPECT_EQ(r.enemyMoves[0].moveText, "Red Hand arrived in Denmark");
    EXPECT_EQ(r.enemyMoves[1].moveText, "Red Hand has left Denmark");

    // The moves stay in the list, marked as seen, yet without the only station the new report
    // shows none of them.
    RemoveStation(*w, 1);
    const DailyReport none = BuildDailyReport(*w, 1, FakeProfit);
    EXPECT_TRUE(none.noRecordedMovement);
    EXPECT_TRUE(none.enemyMoves.empty());
}

// A world of two countries next to each other: every group in the first moves into the second,
// where the agency is.
struct StrikeCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    bool stations = false;            // a Cell in both countries
    bool loseAtCheck = false;         // the first mission check finds the mission lost
    int leaveAfterAmbush = 0;         // this ambush orders the agency out
    int loseInAmbush = 0;             // this ambush kills the agent
    int beatenInRaid = 0;             // this group is beaten raiding the station
    bool leaveOrderStanding = false;  // the arrival left the order to leave the country
    int noAmbush = 0;                 // this group does not ambush
    std::vector<std::string> expected;
};

class StrikeTest : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(StrikeTest, TheEnemyStrikesInOrderUntilTold) {
    const StrikeCase& c = GetParam();
    auto w = MakeWorld();
    // With two countries that border only on each other, a group in country 1 has nowhere to go
    // but 2, so the outcome does not hang on the random draws.
    w->gs.countryCount = 2;
    SetNeighbours(*w, 1, {2});
    SetNeighbours(*w, 2, {1});
    w->gs.location = 2;
    w->gs.daysPassed = 1;
    if (c.leaveOrderStanding) w->gs.moveOrder = 101;
    for (int g = 1; g <= 3; ++g) SetGroup(*w, g, static_cast<std::uint16_t>(500 + g), 1);
    if (c.stations) {
        ASSERT_NE(PlaceStation(*w, 1, 1, true), 0);
        ASSERT_NE(PlaceStation(*w, 2, 1, true), 0);
    }

    std::vector<std::string> log;
    // Shared by the hooks: runEncounter is not told which encounter it runs, so the hook before it
    // leaves the code and the group here.
    int code = 0, group = 0;
    EndOfDayHooks hooks;
    hooks.checkMission = [&](World& world, int, int) {
        log.push_back("check");
        if (c.loseAtCheck) world.gs.missionOutcome = kLost;
    };
    // The nonzero answer brings on a battle. In the expected log country 2 is not asked after
    // country 1 has answered.
    hooks.checkStationAttack = [&](World&, int country) {
        log.push_back("attack " + std::to_string(country));
        code = 202;
        return code;
    };
    hooks.prepareEncounter = [&](World&, int requested, int first, int second) {
        // EXPECT and not ASSERT, since ASSERT leaves with a plain return and this lambda has to
        // return an int.
        EXPECT_EQ(first, 2);
        log.push_back((requested == kEncounterAmbush ? "ambush " : "raid ") + std::to_string(second));
        code = requested;
        group = second;
        // Zero means no encounter, so no "battle" follows: with noAmbush = 1 the log goes from
        // "ambush 1" straight to "ambush 2".
        return requested == kEncounterAmbush && second == c.noAmbush ? 0 : requested;
    };
    hooks.runEncounter = [&](World& world, Ui&) {
        log.push_back("battle");
        // Must stay ahead of the line that sets 101, or it would wipe the order that ambush has
        // just given.
        if (code == kEncounterAmbush) world.gs.moveOrder = 0;  // a group that fights sets the order anew
        // A leader of 0 marks the group as gone. After a beaten raid by group 2 the ambushes
        // therefore run 1, then 3.
        if (code == kEncounterStationRaid && group == c.beatenInRaid) world.EnemyGroups[group].leader = 0;
        if (code == kEncounterAmbush && group == c.leaveAfterAmbush) world.gs.moveOrder = 101;
        if (code == kEncounterAmbush && group == c.loseInAmbush) world.gs.missionOutcome = kLost;
    };

    RecordingUi ui;
    EndOfDay(*w, ui, hooks);

    EXPECT_EQ(log, c.expected);
    // A lost mission is shown once, even where a second check follows the fatal ambush.
    EXPECT_EQ(ui.missionEnds, w->gs.missionOutcome == kLost ? 1 : 0);
    EXPECT_EQ(w->gs.actionsAllowed, c.leaveAfterAmbush != 0 ? 0 : 1);
}

// A mission lost at the first check ends the log there. In the other cases a closing check comes
// last, even when a leave order or a death cuts the ambushes short.
INSTANTIATE_TEST_SUITE_P(
    EndOfDayTest, StrikeTest,
    ::testing::Values(
        StrikeCase{
            .name = "AllThreeAmbush",
            .expected = {"check", "ambush 1", "battle", "ambush 2", "battle", "ambush 3", "battle", "check"}},
        StrikeCase{.name = "LeaveOrderStopsTheAmbushes",
                   .leaveAfterAmbush = 1,
                   .expected = {"check", "ambush 1", "battle", "check"}},
        StrikeCase{.name = "DeathStopsTheAmbushes",
                   .loseInAmbush = 2,
                   .expected = {"check", "ambush 1", "battle", "ambush 2", "battle", "check"}},
        StrikeCase{.name = "AStandingLeaveOrderDoesNotStopTheNextAmbush",
                   .leaveOrderStanding = true,
                   .noAmbush = 1,
                   .expected = {"check", "ambush 1", "ambush 2", "battle", "ambush 3", "battle", "check"}},
        StrikeCase{
            .name = "LostBeforeAnyAttack", .stations = true, .loseAtCheck = true, .expected = {"check"}},
        StrikeCase{.name = "OneStationAttackThenRaidsThenAmbushes",
                   .stations = true,
                   .beatenInRaid = 2,
                   .expected = {"check", "attack 1", "battle", "raid 1", "battle", "raid 2", "battle",
                                "raid 3", "battle", "ambush 1", "battle", "ambush 3", "battle", "check"}}),
    [](const ::testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dm
