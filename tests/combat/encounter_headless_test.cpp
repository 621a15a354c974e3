/*
 * Plays a prepared bank robbery from start to finish with no dialog, once fought and once
 * declined, and checks how it ended, the cash and the move order. The fixture seeds a world with a
 * deterministic clock, one agent and known cash. Each test then hires soldiers, prepares the
 * encounter, installs the battle hooks and hands everything to the headless player.
 */
#include "combat/encounter_headless.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/computer_side.h"
#include "combat/setup.h"
#include "data/world.h"

namespace dm {
namespace {

constexpr int kHere = 40;

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(8200);
        StartupWorld(*w);
        NewWorld(*w);
        w->gs.location = kHere;
        w->gs.cash = 10000;
        w->gs.day = 2;
        w->gs.hour = 9;
        w->gs.missionType = 1;
        w->gs.objectiveAmount = 60000;
        w->gs.missionDays = 100;
        w->gs.freeCargo = 1000000;
        w->Countries[kHere].ratings = {1, 1, 1};
        w->Countries[kHere].standing = 0;
        // InsertUnit returns the slot it filled. The agent has to land in slot 0, because the
        // strength set below goes to that slot and hired soldiers are expected above it.
        ASSERT_EQ(
            InsertUnit(*w, UnitChooser(*w, kHardMercenaries, subtype::kSoldier, kHere), kAgentInsertMode, 0),
            0);
        w->UnitSlots[0].strength[kUrban] = 90;
    }

    void HireSoldiers(int n, int strength) {
        const int row = UnitChooser(*w, kHardMercenaries, subtype::kSpecialSoldier, kHere);
        ASSERT_GT(w->Catalogue[row].strength[kUrban], 0);
        for (int i = 0; i < n; ++i) {
            const int slot = InsertUnit(*w, row, 0, 0);
            ASSERT_GT(slot, 0);
            // Written after the insertion, so the test's strength replaces whatever the catalogue
            // row gave the soldier.
            w->UnitSlots[slot].strength[kUrban] = static_cast<std::uint8_t>(strength);
        }
    }

    Ui ui;
    std::unique_ptr<World> w;
};

TEST_F(HeadlessTest, ARobberyFoughtToTheEndPaysTheLoot) {
    HireSoldiers(9, 40);  // far stronger than the bank's guards, within the strike bands
    PrepareEncounter(*w, 42, kHere, kHere);
    // Read before the fight, so the cash check uses the amount PrepareEncounter set.
    const std::int32_t loot = w->Encounter.amount;
    CombatContext ctx;
    ctx.battle.hooks = EncounterBattleHooks();
    const HeadlessOutcome out = PlayEncounterHeadless(*w, ui, ctx, HeadlessChoice::Fight);
    EXPECT_FALSE(out.declined);
    ASSERT_EQ(out.end, TurnEnd::Over);
    EXPECT_EQ(w->Encounter.result, 210);
    EXPECT_EQ(w->gs.cash, 10000 + loot);
    EXPECT_EQ(w->gs.moveOrder, 101);
}

TEST_F(HeadlessTest, ADeclinedRobberyIsCalledOffBeforeAnyDeployment) {
    HireSoldiers(2, 50);
    PrepareEncounter(*w, 42, kHere, kHere);
    CombatContext ctx;
    ctx.battle.hooks = EncounterBattleHooks();
    const HeadlessOutcome out = PlayEncounterHeadless(*w, ui, ctx, HeadlessChoice::Decline);
    EXPECT_TRUE(out.declined);
    EXPECT_EQ(out.turns, 0);
    EXPECT_EQ(w->gs.cash, 10000);
    EXPECT_EQ(w->gs.moveOrder, 0);
}

}  // namespace
}  // namespace dm
