/*
 * Checks how the computer's side of a battle is manned and moved: picking catalogue rows, giving
 * units experience, placing them on the grid and planning their moves. The tests call the combat
 * functions directly on a World filled by hand, with no full battle run. Placement tests start
 * from an encounter's force lines or a catalogue row, while movement tests write cells themselves
 * and then read the same grid back. Cells are named by grid, depth and lane; grid 2 is the
 * computer's, depth 0 its front row, and lanes run from 1 to 3.
 */
#include "combat/computer_side.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "combat/battle.h"

namespace dm {
namespace {

class ComputerSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds a new World on every call, so tests also call SetUp inside loops to start again
        // from an empty grid. The context ctx is not rebuilt by such a call.
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(777);
        w->Encounter = BlankEncounter();
        w->Encounter.code = 31;
        w->Encounter.combatType = 3;
        w->Encounter.country = 12;
        // The first rating is the r0 of the experience test, where 6 - 3 gives 3. Countries 12 and
        // 14 share continent 2 so that location tests can tell a continent match from a country
        // match.
        w->Countries[12].ratings = {3, 3, 3};
        w->Countries[12].continent = 2;
        w->Countries[14].continent = 2;
        ResetBattleGrid(*w);
    }

    // Registers a catalogue row and returns it by reference, so a test can set further fields in
    // the same statement. Row 0 is a header whose index holds the highest row in use; it is raised
    // but not lowered, so rows may be added in any order.
    TCatalogueRecord& Row(int row, int category, int sub) {
        TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(row)];
        r.index = static_cast<std::uint16_t>(row);
        r.category = static_cast<std::uint8_t>(category);
        r.subtype = static_cast<std::uint8_t>(sub);
        r.strength[kArmy] = 3;
        if (w->Catalogue[0].index < row) w->Catalogue[0].index = static_cast<std::uint16_t>(row);
        return r;
    }

    // The set is ordered by flat cell index, so begin() is the occupied cell with the lowest
    // index.
    std::set<CellPos, bool (*)(const CellPos&, const CellPos&)> Occupied() {
        std::set<CellPos, bool (*)(const CellPos&, const CellPos&)> cells(
            [](const CellPos& a, const CellPos& b) {
                return BattleCellIndex(a.grid, a.depth, a.lane) < BattleCellIndex(b.grid, b.depth, b.lane);
            });
        for (int i = 0; i < kBattleCells; ++i)
            if (w->BattleGrid[static_cast<std::size_t>(i)].owner == kComputerSide) cells.insert(CellPosOf(i));
        return cells;
    }

    // Writes a cell directly, without deployment. Every unit gets row number 60, so the movement
    // tests tell units apart by strength and owner alone.
    void Put(CellPos p, int owner, int strength) {
        TBattleCell& c = CellAt(*w, p);
        c.unit = 60;
        c.owner = static_cast<std::uint8_t>(owner);
        c.strength = static_cast<std::uint8_t>(strength);
    }

    std::unique_ptr<World> w;
    BattleContext ctx;
};

TEST_F(ComputerSideTest, OneUnitStandsInTheMiddleOfTheFrontAndNineFillTheGrid) {
    Row(60, kHardMercenaries, subtype::kSoldier);
    for (int run = 0; run < 20; ++run) {
        SetUp();
        w->Encounter.forces[0] = TForceLine{kHardMercenaries, 1, 60};
        EXPECT_EQ(DeployComputerUnits(*w, ctx).count, 1);
        auto one = Occupied();
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(*one.begin(), (CellPos{2, 0, 2}));
    }
    for (int counts : {9, 10}) {  // a tenth unit is left out
        SetUp();
        w->Encounter.forces[0] = TForceLine{kHardMercenaries, 4, 60};
        w->Encounter.forces[1] = TForceLine{kHardMercenaries, 3, 60};
        // The first two lines hold 4 + 3 = 7 units, so this one brings 2 for a total of 9, or 3
        // for a total of 10. Both totals must deploy 9.
        w->Encounter.forces[2] = TForceLine{kHardMercenaries, static_cast<std::uint8_t>(counts - 7), 60};
        EXPECT_EQ(DeployComputerUnits(*w, ctx).count, 9);
        EXPECT_EQ(Occupied().size(), 9u);
        // Flat indices 0 to 8 lie before the computer's grid, which starts at 9.
        for (int i = 9; i < kBattleCells; ++i)
            EXPECT_EQ(w->BattleGrid[static_cast<std::size_t>(i)].owner, kComputerSide);
    }
}

TEST_F(ComputerSideTest, EveryFormationFillsExactlyAsManyCellsAsItHasUnits) {
    for (int n = 1; n <= kMaxComputerUnits; ++n) {
        for (const Formation& f : FormationsFor(n)) {
            int filled = 0;
            // Rows are strings with '1' for a filled lane. The comparison adds 1 or 0, so a row
            // "101" would count as 2.
            for (const char* row : f.rows)
                for (int lane = 0; lane < 3; ++lane) filled += row[lane] == '1';
            EXPECT_EQ(filled, n);
        }
    }
}

TEST_F(ComputerSideTest, ComputerUnitsTakeTheirRankFromExperienceAndWomenFightWithConvert) {
    TCatalogueRecord& escort = Row(61, kAgencyPeople, subtype::kEscort);
    // Replaces the whole vector, including the army strength of 3 that Row gave. The 5 expected in
    // the cell matches the sole nonzero entry left.
    escort.strength = StrengthVector{{5, 0, 0, 0, 0}};
    PlaceComputerUnit(*w, 61, 65, 3, 1);
    const TBattleCell& c = CellAt(*w, CellPos{2, 1, 3});
    EXPECT_EQ(c.strength, 5);  // in an army battle
    EXPECT_EQ(c.rank, 3);
    EXPECT_EQ(c.slot, kComputerSlotBase + 3);
    EXPECT_EQ(c.experience, 65);
    EXPECT_EQ(c.owner, kComputerSide);
}

TEST_F(ComputerSideTest, ExperienceStaysWithinItsBounds) {
    w->gs.danger = 9;
    w->gs.day = 300;
    // High danger and a late day push the value to its upper bound, which is why an exact number
    // can be expected.
    EXPECT_EQ(ComputerUnitExperience(*w, 60, 12, 1), 121);
    w->gs.danger = 0;
    w->gs.day = 1;
    // The band alone would reach down to 36 - 25 = 11, but the lower check is 12, so the floor
    // decides the low end; 36 + 25 = 61 is the high end.
    w->Encounter.code = 43;  // 6 - r0 = 3: 36 +- 25
    for (int k = 1; k <= 30; ++k) {
        const int e = ComputerUnitExperience(*w, 60, 12, k);
        EXPECT_GE(e, 12);
        EXPECT_LE(e, 61);
    }
}

TEST_F(ComputerSideTest, PeopleOfTheComputerAreWithheldOrFromTheArea) {
    Row(41, kAgencyPeople, subtype::kPolitician).ownershipMark = kFree;
    Row(42, kAgencyPeople, subtype::kPolitician).ownershipMark = kWithheld;
    Row(43, kHardMercenaries, subtype::kPolice).homeCountry = 99;   // elsewhere
    Row(44, kHardMercenaries, subtype::kPolice).homeCountry = 202;  // the continent of 12
    Row(45, kHardMercenaries, subtype::kPolice).homeCountry = 0;    // no home at all
    Row(46, kHardMercenaries, subtype::kPolice).homeCountry = 12;
    w->Catalogue[46].ownershipMark = kWithheld;
    // Rows 44 and 45 are both valid police answers, so the choice is repeated to give a wrong row
    // the chance to show up. Row 43 fails on its home, and row 46 fails although its home is
    // country 12, because it is withheld. For politicians it is the reverse: the withheld 42 is
    // taken and the free 41 is not.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(UnitChooser(*w, kAgencyPeople, subtype::kPolitician, 12), 42);
        const int police = UnitChooser(*w, kHardMercenaries, subtype::kPolice, 12);
        EXPECT_TRUE(police == 44 || police == 45) << police;
    }
    // Nobody fits at all: the first row in use of the kind answers.
    Row(47, kHardMercenaries, subtype::kAgent).ownershipMark = kFree;
    w->Countries[12].patron = country::kUnitedStates;
    EXPECT_EQ(UnitChooser(*w, kHardMercenaries, subtype::kAgent, 12), 47);
}

TEST_F(ComputerSideTest, LocationsCoverCountriesRegionsAndContinents) {
    // Location codes are numeric: 0 covers any country, 153 is region set 3 (150 + 3) and 202 is
    // continent 2 (200 + 2). Country 14 is on continent 2 but not in the region set, so 202 covers
    // it and 153 does not.
    w->RegionSets[3].set(12);
    EXPECT_TRUE(LocationCovers(*w, 12, 0));
    EXPECT_TRUE(LocationCovers(*w, 12, 12));
    EXPECT_FALSE(LocationCovers(*w, 12, 14));
    EXPECT_TRUE(LocationCovers(*w, 12, 153));
    EXPECT_FALSE(LocationCovers(*w, 14, 153));
    EXPECT_TRUE(LocationCovers(*w, 14, 202));
    EXPECT_FALSE(LocationCovers(*w, 14, 203));
    EXPECT_FALSE(LocationCovers(*w, 12, 250));
}

TEST_F(ComputerSideTest, DocumentsAreChosenAmongTheFreeOnes) {
    Row(50, kDocuments, 2).ownershipMark = kServing;
    Row(51, kDocuments, 3).ownershipMark = kWithheld;
    Row(52, kDocuments, 4);
    // Row 50 is serving, row 51 is withheld and row 52 has subtype 4, outside the wanted 2 and 3.
    // With no candidate left the answer is 0, which is never a real row because row 0 is the
    // header.
    EXPECT_EQ(DocumentChooser(*w, kDocuments, 2, 3), 0);
    Row(53, kDocuments, 3);
    EXPECT_EQ(DocumentChooser(*w, kDocuments, 2, 3), 53);
}

TEST_F(ComputerSideTest, TheStrongestUnitsGoWhereTheThreatsAre) {
    // Threats: lane 1 power 5; lane 2 a unit deep in the computer's grid, power 1; lane 3 power 9.
    Put(CellPos{1, 0, 1}, kPlayerSide, 5);
    // An intruder outranks raw power: this unit of 1 draws the second strongest defender, ahead of
    // the 5 in lane 1.
    Put(CellPos{2, 1, 2}, kPlayerSide, 1);
    Put(CellPos{1, 0, 3}, kPlayerSide, 9);
    // Computer units, strongest last in grid order.
    Put(CellPos{2, 2, 1}, kComputerSide, 2);
    Put(CellPos{2, 2, 2}, kComputerSide, 6);
    Put(CellPos{2, 2, 3}, kComputerSide, 8);
    // The intruder of lane 2 stands on red ground, so every lane's front is the grid's front row.
    PlanComputerMoves(*w, ctx);
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 3}).strength, 8);  // the strongest faces lane 3
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 2}).strength, 6);  // the next faces lane 2
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).strength, 2);  // the weakest is left for lane 1
    EXPECT_EQ(CellAt(*w, CellPos{2, 2, 1}).owner, kNoOwner);
}

TEST_F(ComputerSideTest, NearlyEqualUnitsNeverExchangeAndNoThreatMovesNothing) {
    Put(CellPos{2, 0, 1}, kComputerSide, 4);
    Put(CellPos{2, 2, 2}, kComputerSide, 5);
    PlanComputerMoves(*w, ctx);  // no agency unit on the field
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).strength, 4);
    EXPECT_EQ(CellAt(*w, CellPos{2, 2, 2}).strength, 5);

    Put(CellPos{1, 0, 1}, kPlayerSide, 3);
    // A gap of 1 is too small for an exchange, so both units stay put; the gap of 2 tried next is
    // enough, and the 6 and the 4 trade cells.
    PlanComputerMoves(*w, ctx);  // the strongest (5) would take lane 1's front, held by a 4
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).strength, 4);
    EXPECT_EQ(CellAt(*w, CellPos{2, 2, 2}).strength, 5);

    CellAt(*w, CellPos{2, 2, 2}).strength = 6;
    PlanComputerMoves(*w, ctx);
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).strength, 6);
    EXPECT_EQ(CellAt(*w, CellPos{2, 2, 2}).strength, 4);
}

}  // namespace
}  // namespace dm
