/*
 * Checks the battlefield around the fighting itself: resetting cells, converting between cells and
 * screen points, choosing which units may be deployed, placing and moving them, and the rank and
 * strengths shown for a unit. Units enter the world through InsertUnit, DeployableUnits gathers
 * their slots into a strip, DeployFromStrip puts them on cells, and FinishDeployment opens the
 * arrangement phase, in which ArrangeDrop moves them. Placing and moving report a refusal as
 * message text, and an empty string means success.
 */
#include "combat/battle.h"

#include <gtest/gtest.h>

#include <memory>

namespace dm {
namespace {

constexpr int kSoldier = 50, kSecretary = 51, kCargoSmall = 52, kCargoBig = 53, kFighter = 54, kLawyer = 55;

class BattleGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(1000);
        // The strengths stand in a set order: Convert first, Legal second, Army third. Combat type
        // 2 reads Legal and type 3 reads Army, so the soldier can fight type 3 with 3 while the
        // secretary, with 0 there, can not.
        Row(kSoldier, kHardMercenaries, subtype::kSoldier, {0, 0, 3, 2, 0});
        Row(kSecretary, kAgencyPeople, subtype::kSecretary, {4, 1, 0, 0, 0});
        Row(kCargoSmall, kAirForce, subtype::kCargoPlane, {0, 0, 0, 0, 2}).cargoTonnes = 4;
        Row(kCargoBig, kAirForce, subtype::kCargoPlane, {0, 0, 0, 0, 3}).cargoTonnes = 40;
        Row(kFighter, kAirForce, subtype::kFighter, {0, 0, 7, 5, 10});
        Row(kLawyer, kAgencyPeople, subtype::kLawyer, {0, 5, 0, 0, 0});
        w->Catalogue[0].index = kLawyer;
        w->Encounter = BlankEncounter();
        w->Encounter.combatType = 3;
        ResetBattleGrid(*w);
    }

    // Returns the record by reference so that a caller can set one more field, as the two cargo
    // planes do with cargoTonnes.
    TCatalogueRecord& Row(int row, int category, int sub, std::array<std::uint8_t, 5> strength) {
        TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(row)];
        r.index = static_cast<std::uint16_t>(row);
        r.category = static_cast<std::uint8_t>(category);
        r.subtype = static_cast<std::uint8_t>(sub);
        r.strength.v = strength;
        r.weight = 80;
        return r;
    }

    // Returns the number of the unit slot, not the catalogue row. Location 0 is where the strip
    // looks while the encounter is not at a station.
    int Hire(int row, int location = 0) { return InsertUnit(*w, row, 0, location); }

    std::unique_ptr<World> w;
    BattleContext ctx;
};

TEST_F(BattleGridTest, ResetClearsEveryCellAndFixesItsPlace) {
    // The cell is dirtied first, so the loop proves that old data is cleared and not just that a
    // new world starts empty.
    w->BattleGrid[4].unit = 9;
    w->BattleGrid[4].experience = 30;
    ResetBattleGrid(*w);
    for (int i = 0; i < kBattleCells; ++i) {
        const TBattleCell& c = w->BattleGrid[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.unit, 0);
        EXPECT_EQ(c.experience, 0);
        EXPECT_EQ(c.tile, kResetTile);
        EXPECT_EQ(c.owner, kNoOwner);
        EXPECT_EQ(c.frameSide, CellPosOf(i).grid);
    }
    // The rear of grid 1 is at the left edge, the fronts face each other; the middle lane bulges.
    struct Case {
        CellPos p;
        int x, y;
    };
    // One depth step is 111 pixels and one lane step is 125: in grid 1 x goes from 56 at depth 2
    // to 278 at depth 0. Lane 2 lies 26 pixels nearer the other grid, 304 against 278 and 420
    // against 446.
    const Case cases[] = {{{1, 2, 1}, 56, 31},  {{1, 0, 3}, 278, 281}, {{1, 0, 2}, 304, 156},
                          {{2, 0, 1}, 446, 31}, {{2, 0, 2}, 420, 156}, {{2, 2, 3}, 668, 281}};
    for (const Case& c : cases) {
        EXPECT_EQ(CellScreenX(c.p), c.x);
        EXPECT_EQ(CellScreenY(c.p), c.y);
        // A point 73 pixels right of and below the cell's position must lead back to the same
        // cell.
        EXPECT_EQ(CellUnderPoint(c.x + 73, c.y + 73), c.p);
    }
    EXPECT_FALSE(CellUnderPoint(10, 10).has_value());
}

TEST_F(BattleGridTest, TheStripListsOnlyTheUnitsOfTheSceneThatCanFightThisCombat) {
    const int soldier = Hire(kSoldier);
    const int secretary = Hire(kSecretary);
    const int posted = Hire(kSoldier, 7);
    Hire(kLawyer);  // no Army strength
    DeployStrip escort = DeployableUnits(*w);
    EXPECT_EQ(escort.slots, (std::vector<int>{soldier}));
    // Besides returning the strip, DeployableUnits writes its length into the encounter.
    EXPECT_EQ(w->Encounter.playerUnitCount, 1);

    w->Encounter.combatType = 2;  // legal: lawyers and women
    EXPECT_EQ(DeployableUnits(*w).slots.size(), 2u);
    EXPECT_EQ(DeployableUnits(*w).slots[0], secretary);

    w->Encounter.combatType = 3;
    // At a station the scene becomes the station's country. That is 7 here, so the soldier posted
    // there is listed and the one at location 0 drops out.
    w->Encounter.atStation = 1;
    w->Encounter.station = 2;
    w->Stations[2].country = 7;
    w->Stations[2].kind = 1;
    EXPECT_EQ(DeployableUnits(*w).slots, (std::vector<int>{posted}));
}

TEST_F(BattleGridTest, InTheAirTheLargestCargoPlaneCarriesTheAgencyAndNeverFights) {
    w->Encounter.combatType = 5;
    const int big = Hire(kCargoBig);
    const int fighter = Hire(kFighter);
    EXPECT_EQ(DeployableUnits(*w).slots, (std::vector<int>{fighter}));  // a single plane never
    const int small = Hire(kCargoSmall);
    // 40 tonnes beat 4, so the big plane stays out of the strip and the small one may now fight
    // beside the fighter.
    EXPECT_EQ(LargestCargoPlaneWithAgency(*w), big);
    EXPECT_EQ(DeployableUnits(*w).slots, (std::vector<int>{fighter, small}));
}

TEST_F(BattleGridTest, DeploymentRefusesRedAndOccupiedFieldsAndAWomanBringsHerConvertStrength) {
    w->Encounter.combatType = 2;
    Hire(kSecretary);
    Hire(kLawyer);
    DeployStrip strip = DeployableUnits(*w);
    ASSERT_EQ(strip.Length(), 2);
    // Strip places count from 1. A refusal leaves the unit at its place; a success sets the place
    // to 0 without moving the others up, so the lawyer is still at place 2 below.
    EXPECT_EQ(DeployFromStrip(*w, ctx, strip, 1, CellPos{2, 0, 1}), kOnlyBlueFields);
    EXPECT_NE(strip.SlotAtPlace(1), 0);  // still in the strip
    EXPECT_EQ(DeployFromStrip(*w, ctx, strip, 1, CellPos{1, 0, 1}), "");
    EXPECT_EQ(strip.SlotAtPlace(1), 0);
    const TBattleCell& c = CellAt(*w, CellPos{1, 0, 1});
    // The cell's unit is the catalogue row, not the slot number.
    EXPECT_EQ(c.unit, kSecretary);
    EXPECT_EQ(c.strength, 4);  // Convert, not her Legal 1
    EXPECT_EQ(c.owner, kPlayerSide);
    EXPECT_EQ(DeployFromStrip(*w, ctx, strip, 2, CellPos{1, 0, 1}), kAlreadyDeployed);
    EXPECT_EQ(DeployFromStrip(*w, ctx, strip, 2, CellPos{1, 2, 3}), "");
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 3}).strength, 5);
}

TEST_F(BattleGridTest, ArrangingSwapsMovesOrRefuses) {
    DeployStrip strip;
    // The strip is filled by hand because DeployableUnits would leave out the secretary, who has
    // no Army strength for combat type 3.
    strip.slots = {Hire(kSoldier), Hire(kSecretary)};
    ASSERT_EQ(DeployFromStrip(*w, ctx, strip, 1, CellPos{1, 0, 1}), "");
    ASSERT_EQ(DeployFromStrip(*w, ctx, strip, 2, CellPos{1, 0, 2}), "");
    FinishDeployment(*w);
    EXPECT_EQ(w->gs.combatPhase, kPhaseArrangement);

    // A drop on an occupied blue cell swaps the two units, and a drop on an empty one moves the
    // unit and frees its old cell.
    EXPECT_EQ(ArrangeDrop(*w, ctx, CellPos{1, 0, 1}, CellPos{1, 0, 2}), "");
    EXPECT_EQ(CellAt(*w, CellPos{1, 0, 1}).unit, kSecretary);
    EXPECT_EQ(CellAt(*w, CellPos{1, 0, 2}).unit, kSoldier);
    EXPECT_EQ(ArrangeDrop(*w, ctx, CellPos{1, 0, 2}, CellPos{1, 2, 2}), "");
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 2}).unit, kSoldier);
    EXPECT_EQ(CellAt(*w, CellPos{1, 0, 2}).owner, kNoOwner);
    // Source and target are the same cell here, so clearing the source after the move would lose
    // the unit.
    EXPECT_EQ(ArrangeDrop(*w, ctx, CellPos{1, 2, 2}, CellPos{1, 2, 2}), "");
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 2}).unit, kSoldier);
    EXPECT_EQ(ArrangeDrop(*w, ctx, CellPos{1, 2, 2}, CellPos{2, 0, 2}), kOnlyMoveOnBlue);
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 2}).unit, kSoldier);

    CellAt(*w, CellPos{2, 1, 1}).unit = kSoldier;
    CellAt(*w, CellPos{2, 1, 1}).owner = kComputerSide;
    EXPECT_EQ(CanPickUp(*w, CellPos{2, 1, 1}), kCantMoveEnemy);
    EXPECT_EQ(CanPickUp(*w, CellPos{1, 2, 2}), "");
}

TEST_F(BattleGridTest, ThePictureTakesRankAndStrengthsFromTheSlotTheComputerOrTheAgent) {
    const int slot = Hire(kSoldier);
    // Rank follows from experience: 65 gives 3, and the agent's 41 further down gives 2.
    w->UnitSlots[static_cast<std::size_t>(slot)].experience = 65;
    w->UnitSlots[static_cast<std::size_t>(slot)].strength[kArmy] = 1;  // damaged
    EXPECT_EQ(CombatPictureRank(*w, kSoldier, slot), 3);
    EXPECT_EQ(CombatPictureStrengths(*w, kSoldier, slot)[kArmy], 1);
    // For a computer unit the slot value itself carries the rank, here 4 above the base. Its
    // strengths come from the catalogue, so Army is 3 and not the damaged 1.
    EXPECT_EQ(CombatPictureRank(*w, kSoldier, kComputerSlotBase + 4), 4);
    EXPECT_EQ(CombatPictureStrengths(*w, kSoldier, kComputerSlotBase + 4)[kArmy], 3);
    InsertUnit(*w, kLawyer, kAgentInsertMode, 0);
    w->UnitSlots[0].experience = 41;
    EXPECT_EQ(CombatPictureRank(*w, kLawyer, 0), 2);
    EXPECT_EQ(CombatPictureRank(*w, kSoldier, 0), 0);  // a catalogue row shown without a slot
}

TEST_F(BattleGridTest, TheStripScrollsOnlyWithinItsUnits) {
    DeployStrip strip;
    strip.slots = {1, 2, 3, 4, 5};
    EXPECT_FALSE(strip.ScrollBack());
    // Five units on four visible places allow one step. After it, unit 5 is at place 4 and the
    // next step is refused.
    EXPECT_TRUE(strip.ScrollOn());
    EXPECT_EQ(strip.SlotAtPlace(4), 5);
    EXPECT_FALSE(strip.ScrollOn());
    EXPECT_TRUE(strip.ScrollBack());
    EXPECT_EQ(strip.SlotAtPlace(1), 1);
}

}  // namespace
}  // namespace dm
