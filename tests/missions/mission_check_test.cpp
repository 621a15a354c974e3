/*
 * Checks how a mission is decided and scored, on a small world with four catalogue rows, an agent
 * in slot 0 and a cargo plane in slot 1. The first tests set an objective with Mission, pass
 * CheckMission a destroyed row and an event code, and read the outcome back from the game state.
 * The later ones fill the event log through AppendEvent and compare what ComputeScore, ScoreLine
 * and CollectStatistics make of it. The outcome stays in the world between calls, so a new case in
 * the same test has to go through Mission again.
 */
#include <gtest/gtest.h>

#include "data/world.h"
#include "mission_fixture.h"
#include "missions/mission_check.h"

namespace dm {
namespace {

using testing::AddRow;
using testing::BareWorld;

// Catalogue rows, used both as the unit number in a slot and as the destroyed row given to
// CheckMission, where 0 stands for nothing destroyed.
constexpr int kAgentRow = 5;
constexpr int kTargetRow = 27;
constexpr int kPlaneRow = 170;
constexpr int kTankRow = 256;

class MissionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = BareWorld();
        AddRow(*w, kAgentRow, kHardMercenaries, subtype::kAgent, "Agent");
        AddRow(*w, kTargetRow, kHardMercenaries, subtype::kCriminal, "Baron");
        AddRow(*w, kPlaneRow, kAirForce, subtype::kCargoPlane, "Beechcraft").price = 900000;
        AddRow(*w, kTankRow, kArmyCategory, 6, "Abrams").price = 3120000;
        w->UnitSlots[0].unit = kAgentRow;
        w->UnitSlots[1].unit = kPlaneRow;
        // The slot carries its own category and subtype, so copying it to another slot gives a
        // second cargo plane.
        w->UnitSlots[1].category = kAirForce;
        w->UnitSlots[1].subtype = subtype::kCargoPlane;
        w->gs.day = 1;
    }
    // Sets the objective and puts the outcome back to running. The day, hour, cash and event log
    // are left alone, so a later case in the same test inherits them.
    void Mission(int type, int target, int amount, int days) {
        w->gs.missionType = static_cast<std::uint8_t>(type);
        w->gs.objectiveTarget = static_cast<std::uint16_t>(target);
        w->gs.objectiveAmount = static_cast<std::uint16_t>(amount);
        w->gs.missionDays = static_cast<std::uint16_t>(days);
        w->gs.missionOutcome = kRunning;
    }
    int Outcome() const { return w->gs.missionOutcome; }
    std::unique_ptr<World> w;
};

TEST_F(MissionCheckTest, MakeProfitEndsAfterItsLastDayAndNeverFails) {
    Mission(6, 0, 0, 5);
    // Day 5 at 23 hours still belongs to a five-day mission; day 6 is the first moment past it.
    w->gs.day = 5;
    w->gs.hour = 23;
    CheckMission(*w, 0, kNoEvent);
    EXPECT_EQ(Outcome(), kRunning);
    w->gs.day = 6;
    CheckMission(*w, 0, kNoEvent);
    EXPECT_EQ(Outcome(), kWon);
    EXPECT_EQ(MissionEndTitle(*w, true), "END OF MISSION");
    EXPECT_EQ(MissionEndTitle(*w, false), "STATISTICS");
}

TEST_F(MissionCheckTest, QuickProfitIsWonOnReachingTheProfitWhateverTheDay) {
    Mission(1, 0, 3300, 30);
    w->gs.initialCapital = 1000000;
    // The objective amount counts thousands, so 3300 asks for a profit of 3,300,000 over the
    // initial capital. This cash is 1 short of it.
    w->gs.cash = 1000000 + 3299999;
    w->gs.day = 400;
    CheckMission(*w, 0, kNoEvent);
    EXPECT_EQ(Outcome(), kRunning) << "no time limit";
    w->gs.cash += 1;
    CheckMission(*w, 0, kNoEvent);
    EXPECT_EQ(Outcome(), kWon);
    EXPECT_EQ(MissionEndTitle(*w, true), "VICTORY");
}

TEST_F(MissionCheckTest, FindAndDestroyIsWonByTheTargetsDestructionAndLostOnTime) {
    Mission(2, kTargetRow, 1, 3);
    // Destroying some other row must not count as the target.
    CheckMission(*w, kTankRow, kNoEvent);
    EXPECT_EQ(Outcome(), kRunning);
    CheckMission(*w, kTargetRow, kNoEvent);
    EXPECT_EQ(Outcome(), kWon);

    Mission(2, kTargetRow, 1, 3);
    // Three days are allowed, so day 4 is too late even though nothing was destroyed.
    w->gs.day = 4;
    CheckMission(*w, 0, kNoEvent);
    EXPECT_EQ(Outcome(), kLost);
    EXPECT_EQ(MissionEndTitle(*w, true), "DEFEAT");
    // A defeat gives way to a later victory.
    CheckMission(*w, kTargetRow, kNoEvent);
    EXPECT_EQ(Outcome(), kWon);
}

TEST_F(MissionCheckTest, TheAgentsDeathAndTheLastCargoPlaneLoseTheMission) {
    Mission(6, 0, 0, 10);
    CheckMission(*w, kAgentRow, kNoEvent);
    EXPECT_EQ(Outcome(), kLost);

    Mission(6, 0, 0, 10);
    CheckMission(*w, kPlaneRow, kNoEvent);  // the one plane, still in its slot
    EXPECT_EQ(Outcome(), kLost);

    Mission(6, 0, 0, 10);
    w->UnitSlots[7] = w->UnitSlots[1];
    w->UnitSlots[7].location = 44;  // a second plane, at a station
    CheckMission(*w, kPlaneRow, kNoEvent);
    EXPECT_EQ(Outcome(), kRunning);
}

TEST_F(MissionCheckTest, NothingDestroyedBeforeTheAgentIsChosenIsNoDeath) {
    Mission(6, 0, 0, 10);
    // An empty agent slot holds 0, the same value that reports nothing destroyed. Comparing the
    // two without a check for 0 would announce the agent's death.
    w->UnitSlots[0].unit = 0;
    CheckMission(*w, 0, kNoEvent);
    EXPECT_EQ(Outcome(), kRunning);
}

TEST_F(MissionCheckTest, OtherObjectivesByTheirEvents) {
    struct Case {
        int type, target, amount, event, location, stationsOfKind;
        int outcome;
    };
    const Case cases[] = {
        {3, 2, 2, kNoEvent, 9, 1, kRunning},           // Establish 2 Houses, one built
        {3, 2, 2, kNoEvent, 9, 2, kWon},               // two built
        {4, 13, 0, kBankRobbedHere, 13, 0, kWon},      // Rob a Bank in Italy, robbed in Italy
        {4, 13, 0, kBankRobbedHere, 12, 0, kRunning},  // robbed elsewhere
        {4, 13, 0, kGovernmentOverthrownHere, 13, 0, kRunning},
        {7, 38, 0, kGovernmentOverthrownHere, 38, 0, kWon},
        {7, 38, 0, kBankRobbedHere, 38, 0, kRunning},
        {5, kTargetRow, 0, kNoEvent, 9, 0, kRunning},  // Find & Rescue is decided in battle
    };
    for (const Case& c : cases) {
        Mission(c.type, c.target, c.amount, 20);
        // Rewrites the kind of every station, so that a case does not count Houses left by the one
        // before it.
        for (int k = 1; k <= kMaxStations; ++k) w->Stations[k].kind = k <= c.stationsOfKind ? 2 : 0;
        w->Stations[5].kind = 1;  // a Cell does not count for Houses
        w->gs.location = static_cast<std::uint8_t>(c.location);
        CheckMission(*w, 0, c.event);
        EXPECT_EQ(Outcome(), c.outcome) << "type " << c.type << " event " << c.event;
    }
}

// ---- The score ----

TEST_F(MissionCheckTest, TheTimeBonusCountsOnlyOnTheEndPageOfAWonMission) {
    Mission(2, kTargetRow, 1, 10);
    w->gs.missionOutcome = kWon;
    MissionScore s = ComputeScore(*w, true);
    // Day 1 at hour 0 leaves all 10 x 24 = 240 hours, at 5 points each.
    EXPECT_EQ(s.timeValue, 1200);
    EXPECT_EQ(s.score, 1200);
    // ComputeScore also stores the score in the game state, besides returning it.
    EXPECT_EQ(w->gs.score, 1200);
    EXPECT_EQ(ScoreLine(s), "SCORE = (5) 0$/10.000 + (6) 0$/100.000  +(Time Bonus:)1200 = 1200");

    EXPECT_EQ(ComputeScore(*w, false).score, 0) << "the statistics page never adds it";
    EXPECT_EQ(ScoreLine(ComputeScore(*w, false)), "SCORE = (5) 0$/10.000 + (6) 0$/100.000   = 0");
    w->gs.missionOutcome = kLost;
    EXPECT_EQ(ComputeScore(*w, true).score, 0);

    w->gs.missionOutcome = kWon;
    // On day 11, 240 hours have gone and none are left. Day 14 would give -72 hours, or -360
    // points, without the lower limit.
    w->gs.day = 11;
    EXPECT_EQ(ComputeScore(*w, true).timeValue, 0);
    w->gs.day = 14;
    EXPECT_EQ(ComputeScore(*w, true).timeValue, 0) << "never below 0";
}

TEST_F(MissionCheckTest, QuickProfitLosesThreePointsAnHour) {
    Mission(1, 0, 100, 30);
    w->gs.initialCapital = 0;
    w->gs.cash = 1000000;
    w->gs.missionOutcome = kWon;
    w->gs.day = 3;
    w->gs.hour = 5;  // 53 hours
    const MissionScore s = ComputeScore(*w, true);
    // Two full days and 5 hours make 53 hours, and 53 x 3 = 159. The 1,000,000 profit brings 100
    // points, one for each 10,000.
    EXPECT_EQ(s.timeValue, -159);
    EXPECT_EQ(s.score, 100 - 159);
    EXPECT_EQ(ScoreLine(s), "SCORE = (5) 1,000,000$/10.000 + (6) 0$/100.000  - (Time Penalty)159 = -59");
}

TEST_F(MissionCheckTest, ProfitAndDestroyedValueTruncateTowardZero) {
    Mission(6, 0, 0, 10);
    w->gs.initialCapital = 15000;
    EXPECT_EQ(ComputeScore(*w, false).profit, -15000);
    // -15,000 / 10,000 is cut to -1, not rounded down to -2, and -9,999 gives 0.
    EXPECT_EQ(ComputeScore(*w, false).score, -1);
    w->gs.initialCapital = 9999;
    EXPECT_EQ(ComputeScore(*w, false).score, 0);

    w->gs.initialCapital = 0;
    ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, kTankRow));
    // A robbery between two destroyed units must add nothing to the destroyed value.
    ASSERT_TRUE(AppendEvent(*w, kBankRobbed, 13));
    ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, kPlaneRow));
    const MissionScore s = ComputeScore(*w, false);
    EXPECT_EQ(s.destroyedValue, 3120000 + 900000);
    // 4,020,000 / 100,000 is 40.2, cut to 40; cash and initial capital are equal, so profit adds
    // nothing.
    EXPECT_EQ(s.score, 40);
}

TEST_F(MissionCheckTest, OnlyThe141FirstDestroyedUnitsAreValuedAndTheLogStopsAt500) {
    Mission(6, 0, 0, 10);
    for (int i = 0; i < 140; ++i) ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, kPlaneRow));
    ASSERT_TRUE(AppendEvent(*w, kBankRobbed, 13));
    ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, kTankRow));  // the 141st
    // 140 planes, one bank, one tank and these 358 tanks fill the log to exactly 500 entries.
    for (int i = 0; i < 358; ++i) ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, kTankRow));
    EXPECT_FALSE(AppendEvent(*w, kEnemyUnitDestroyed, kTankRow)) << "a full log takes no more";
    // Entry 0 holds the number of events logged, so the events themselves start at 1.
    EXPECT_EQ(w->EventLog[0].value, 500);
    // The limit of 141 counts destroyed units, not log entries: the first tank is the 142nd entry
    // because of the bank, yet its price is included.
    EXPECT_EQ(ComputeScore(*w, false).destroyedValue, 140LL * 900000 + 3120000);
}

TEST_F(MissionCheckTest, ADestroyedValueAboveTwoBillionIsWrittenInFull) {
    Mission(6, 0, 0, 10);
    w->Catalogue[kTankRow].price = 81120000;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, kTankRow));
    const MissionScore s = ComputeScore(*w, false);
    // 30 x 81,120,000 does not fit a signed 32-bit integer, whose largest value is 2,147,483,647,
    // so the sum needs a 64-bit type.
    EXPECT_EQ(s.destroyedValue, 2433600000LL);
    EXPECT_EQ(s.score, 24336);
    EXPECT_EQ(ScoreLine(s), "SCORE = (5) 0$/10.000 + (6) 2,433,600,000$/100.000   = 24336");
}

TEST_F(MissionCheckTest, TheStatisticsPageShows140DestroyedUnitsAnd50Banks) {
    w->gs.cash = 700000;
    w->gs.initialCapital = 2000000;
    // Differs from the catalogue price of 900,000, which shows that the statistics use the value
    // kept in the slot.
    w->UnitSlots[1].value = 850000;
    w->CargoHold.count() = 2;
    w->CargoHold[1].price = 30000;
    w->CargoHold[1].quantity = 4;
    w->CargoHold[2].price = 1000;
    w->CargoHold[2].quantity = 3;
    // The 141st unit is a tank, so a plane at the end of the list proves that the list was cut at
    // 140.
    for (int i = 0; i < 141; ++i)
        ASSERT_TRUE(AppendEvent(*w, kEnemyUnitDestroyed, i < 140 ? kPlaneRow : kTankRow));
    for (int c = 1; c <= 51; ++c) ASSERT_TRUE(AppendEvent(*w, kBankRobbed, c));
    const MissionStatistics st = CollectStatistics(*w);
    EXPECT_EQ(st.initialCapital, 2000000);
    EXPECT_EQ(st.cash, 700000);
    // 4 x 30,000 + 3 x 1,000.
    EXPECT_EQ(st.cargoValue, 123000);
    EXPECT_EQ(st.unitsValue, 850000);
    EXPECT_EQ(st.stationsValue, 0);
    ASSERT_EQ(st.destroyedUnits.size(), 140u);
    EXPECT_EQ(st.destroyedUnits.back(), kPlaneRow);
    ASSERT_EQ(st.banksRobbed.size(), 50u);
    EXPECT_EQ(st.banksRobbed.front(), 1);
    EXPECT_EQ(st.banksRobbed.back(), 50);
    // The destroyed value covers one unit more than the pictures.
    EXPECT_EQ(ComputeScore(*w, false).destroyedValue, 140LL * 900000 + 3120000);
}

}  // namespace
}  // namespace dm
