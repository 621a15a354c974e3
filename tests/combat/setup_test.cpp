/*
 * Checks how an encounter comes about: the random checks that answer with an encounter code, the
 * money demanded, the strength of the enemy force and the record that PrepareEncounter fills in.
 * The fixture starts a game in a fresh World on a deterministic clock and gives two countries the
 * same middling values, so a test changes just the fields its case depends on. Where an outcome is
 * random, it is drawn many times and checked as a set or a range. Inputs and results both live in
 * the World, so a value set for one expectation still holds for those after it until it is written
 * again.
 */
#include "combat/setup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "combat/encounter.h"
#include "data/world.h"
#include "trade/stations.h"

namespace dm {
namespace {

constexpr int kHere = 40;
constexpr int kThere = 41;

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        // The clock is fixed before StartupWorld runs, so that anything drawn from it while the
        // world is built comes out the same on every run.
        w->clock = Clock::Deterministic(9000);
        StartupWorld(*w);
        NewWorld(*w);
        // These values go in after NewWorld so that nothing it writes can replace them. Expected
        // figures rest on them: day 4 makes the 500-a-day demand 2000, and a tenth of 50000 cash
        // is 5000.
        w->gs.location = kHere;
        w->gs.day = 4;
        w->gs.hour = 7;
        w->gs.cash = 50000;
        // Levelling both countries keeps their start data out of the results. With ratings of 3
        // and no danger, for example, the criminals' share is (3 + 3 + 0) / 12, half the cash.
        for (int c : {kHere, kThere}) {
            w->Countries[c].ratings = {3, 3, 3};
            w->Countries[c].wealthLevel = 3;
            w->Countries[c].standing = 0;
            w->Countries[c].politicalStatus = kNormal;
        }
    }

    // Adds one lot to the hold. The count is raised first and then used as the index, so lots are
    // numbered from 1 and an empty hold has a count of 0.
    void CarryWmd() {
        TCargoLot& lot = w->CargoHold[++w->CargoHold.count()];
        lot.index = 500;
        lot.category = kMassDestruction;
        lot.price = 1000;
        lot.quantity = 1;
    }

    // Every distinct answer of a check over many draws.
    template <typename F>
    std::set<int> Answers(F check) {
        // 1200 draws step the game time through each minute of hours 0 to 19 once. The set drops
        // repeats, so comparing it for equality fails both for a missing answer and for an
        // unexpected one. Afterwards the time stays at 19:59, and a caller that depends on the
        // hour must set it again.
        std::set<int> seen;
        for (int i = 0; i < 1200; ++i) {
            w->gs.minute = static_cast<std::uint8_t>(i % 60);
            w->gs.hour = static_cast<std::uint8_t>(i / 60 % 24);
            seen.insert(check());
        }
        return seen;
    }

    std::unique_ptr<World> w;
};

TEST_F(SetupTest, AtDangerNineEveryArrivalInAHostileCountryMeetsTheArmyOrTheWmdSearch) {
    // Expecting a set of one member is strict: a single quiet draw, answered with 0, would add a
    // second member and fail the test.
    w->gs.danger = 9;
    w->Countries[kThere].standing = -80;
    EXPECT_EQ(Answers([&] { return CheckTravelAttack(*w, kArrivalCheck, kThere, kThere); }),
              std::set<int>{31});
    // The check fills in the encounter as well, so these fields hold what the last draw left.
    EXPECT_EQ(w->Encounter.code, 31);
    EXPECT_EQ(w->Encounter.country, kThere);
    // This cargo changes the answer under the same danger and standing, so it must not be loaded
    // before the army's case above.
    CarryWmd();
    EXPECT_EQ(Answers([&] { return CheckTravelAttack(*w, kArrivalCheck, kThere, kThere); }),
              std::set<int>{45});
    // And every flight towards it is intercepted.
    EXPECT_EQ(Answers([&] { return CheckTravelAttack(*w, kFlightCheck, kHere, kThere); }), std::set<int>{54});
}

TEST_F(SetupTest, QuietChecksAtDangerZero) {
    // A standing beyond the classes leaves only the customs' wealth bonus (5 at level 3).
    w->Countries[kThere].standing = 125;
    EXPECT_EQ(Answers([&] { return CheckTravelAttack(*w, kArrivalCheck, kThere, kThere); }),
              (std::set<int>{0, 21}));
    EXPECT_EQ(Answers([&] { return CheckTravelAttack(*w, kFlightCheck, kHere, kThere); }), std::set<int>{0});
    // The cold-war check has no chance of its own.
    w->Countries[kThere].standing = -80;
    w->Countries[kThere].politicalStatus = kColdWar;
    const std::set<int> cold = Answers([&] { return CheckTravelAttack(*w, kFlightCheck, kHere, kThere); });
    // Only these two codes matter here, so membership is tested instead of the whole set.
    EXPECT_EQ(cold.count(53), 0u);
    EXPECT_TRUE(cold.count(54));  // the hostile air force still flies
    // A neutral country of wealth 5: police on 1..9, customs on 10..22; never the army.
    w->Countries[kThere].standing = 0;
    w->Countries[kThere].wealthLevel = 5;
    w->Countries[kThere].politicalStatus = kNormal;
    // Draws 1 to 22 are already shared out between 46 and 21, so a limit of 18 leaves the
    // criminals no draw of their own. The higher draws give 0.
    EXPECT_EQ(Answers([&] { return CheckTravelAttack(*w, kArrivalCheck, kThere, kThere); }),
              (std::set<int>{0, 21, 46}));  // the criminals' 18 lies under customs' 23
}

TEST_F(SetupTest, StationAttackersFitTheStation) {
    w->gs.danger = 9;
    w->Countries[kThere].standing = -80;
    w->Countries[kThere].ratings[1] = 5;
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        w->Countries[kThere].stationKind = static_cast<std::uint8_t>(kind);
        const std::set<int> seen = Answers([&] { return CheckStationAttack(*w, kThere); });
        // Kinds 1 to 3 must bring 204 but neither 203 nor 205; kinds 4 and 5 the other way round.
        // Further codes may turn up and are left unchecked.
        const bool big = kind >= 4;
        EXPECT_EQ(seen.count(204), big ? 0u : 1u);
        EXPECT_EQ(seen.count(203), big ? 1u : 0u);
        EXPECT_EQ(seen.count(205), big ? 1u : 0u);
    }
}

TEST_F(SetupTest, DemandedAmounts) {
    // Customs: a tenth of the cargo's worth.
    TCargoLot& lot = w->CargoHold[++w->CargoHold.count()];
    lot.index = 100;
    lot.price = 4000;
    lot.quantity = 7;
    // 4000 x 7 is 28000, and a tenth of that is 2800. The 50000 in cash plays no part while there
    // is cargo.
    EXPECT_EQ(DemandedAmount(*w, 21, kHere), 2800);
    // An empty hold: a tenth of the cash; no cash either: 500 a day.
    w->CargoHold.count() = 0;
    EXPECT_EQ(DemandedAmount(*w, 21, kHere), 5000);
    w->gs.cash = 0;
    EXPECT_EQ(DemandedAmount(*w, 21, kHere), 2000);
    // Criminals: (6 - r0 + 6 - r1 + danger) / 12 of the cash, never above it.
    w->gs.cash = 30000;
    EXPECT_EQ(DemandedAmount(*w, 43, kHere), 15000);
    w->gs.danger = 9;
    // (3 + 3 + 9) / 12 is more than 1 and would ask for 37500, so the demand stops at the 30000 in
    // hand.
    EXPECT_EQ(DemandedAmount(*w, 43, kHere), 30000);
    // At a station: its profit times 2..4 by the hour; the criminals add 700 an hour.
    w->Countries[kHere].stationKind = 3;
    const std::int32_t profit = StationProfit(*w, kHere, 3);
    // The products below need a real profit: at 0 they would prove nothing, and a small demand may
    // be replaced by a random amount, as the next test shows.
    ASSERT_GT(profit, 1000);
    w->gs.hour = 4;
    // Hour 4 gives the factor 3; for code 206 the surcharge is 4 x 700 = 2800.
    EXPECT_EQ(DemandedAmount(*w, 202, kHere), profit * 3);
    EXPECT_EQ(DemandedAmount(*w, 206, kHere), profit * 3 + 2800);
}

TEST_F(SetupTest, SmallDemandsBecomeARandomEvenThousand) {
    w->gs.cash = 100;  // the criminals' 500 floor
    w->gs.day = 1;     // customs: 500 for an empty hold and a tiny purse
    // Half of about 100 for code 43 and 500 for code 21 on day 1 are both too small to stand, so a
    // random amount takes their place. The 2000 asked on day 4 in the test before was kept.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        w->gs.cash = 100 + (i % 3);
        seen.insert(DemandedAmount(*w, 43, kHere));
        w->gs.cash = 0;
        seen.insert(DemandedAmount(*w, 21, kHere));
    }
    // The 400 draws together must reach all five amounts and nothing else.
    EXPECT_EQ(seen, (std::set<int>{2000, 4000, 6000, 8000, 10000}));
}

TEST_F(SetupTest, JobValueIsAMultipleOfAHundredWithinThirtyPercent) {
    w->Countries[kHere].politicalStatus = kDisorder;
    // The full value in hundreds: (567000 - 3000) / 100 = 5640. Times a percentage it is money
    // again, so the limits below are 394800 and 733200.
    const std::int64_t base = (27 * 21000 - 3000) / 100;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t v = JobValue(*w, kHere);
        EXPECT_EQ(v % 100, 0);
        EXPECT_GE(v, base * 70);
        EXPECT_LE(v, base * 130);
    }
}

TEST_F(SetupTest, ForceLevelBounds) {
    // ForceLevel is given the code but no country, so the country has to be in the encounter
    // before the draws begin.
    auto levels = [&](int code) {
        w->Encounter.country = kHere;
        return Answers([&] { return ForceLevel(*w, code); });
    };
    w->Countries[kHere].ratings = {1, 1, 1};
    EXPECT_EQ(levels(21), (std::set<int>{1}));  // customs may send a single lawyer
    EXPECT_EQ(levels(202), (std::set<int>{1}));
    EXPECT_EQ(levels(31), (std::set<int>{2}));  // nobody else comes alone
    EXPECT_EQ(levels(54), (std::set<int>{2}));
    w->Countries[kHere].ratings = {5, 5, 5};
    // The same ratings of 5 that take code 37 to the top leave the criminals near the bottom.
    EXPECT_EQ(levels(43), (std::set<int>{2, 3}));  // the criminals' class has no level 1
    EXPECT_EQ(levels(37), (std::set<int>{9}));     // capped, and no random step for a coup
    // Danger is raised last because it stays in the world and would shift the levels expected
    // above.
    w->gs.danger = 9;
    EXPECT_EQ(levels(21), (std::set<int>{9}));
}

TEST(ForceTableTest, EveryClassHasEveryLevelButTheCriminalsFirst) {
    // Counts rows for each pair of class and level, since one level may list several compositions.
    std::map<std::pair<int, int>, int> rows;
    for (const ForceRow& r : ForceTable()) {
        ++rows[{r.forceClass, r.level}];
        int filled = 0;
        for (int c : r.counts) filled += c != 0;
        EXPECT_LE(filled, 3) << "class " << int(r.forceClass) << " level " << int(r.level);
        EXPECT_GT(filled, 0);
        // Each place with units needs a slot that names a category, or nothing would say what to
        // fill it with.
        for (int s = 0; s < 6; ++s)
            if (r.counts[s] != 0) EXPECT_NE(ForceSlots(r.forceClass)[s].category, 0);
    }
    // count() is used because rows[...] would insert a missing pair and hide the gap at class 40,
    // level 1. That gap is why the criminals' level must start at 2 in ForceLevelBounds.
    for (int cls : {20, 30, 37, 40, 42, 45, 50})
        for (int level = 1; level <= 9; ++level)
            EXPECT_EQ(rows.count({cls, level}), cls == 40 && level == 1 ? 0u : 1u) << cls << "/" << level;
    EXPECT_EQ((rows[{37, 6}]), 3);  // one composition listed twice
    EXPECT_EQ((rows[{45, 4}]), 4);
}

TEST_F(SetupTest, ComputerForceFollowsATableRow) {
    w->gs.danger = 2;
    for (int code : {21, 31, 42, 43, 46, 54}) {
        SCOPED_TRACE(code);
        PrepareEncounter(*w, code, kHere, kHere);
        const std::array<ForceSlot, 6> slots = ForceSlots(ForceClass(code));
        int units = 0;
        for (const TForceLine& line : w->Encounter.forces) {
            if (line.count == 0) continue;
            units += line.count;
            // The unit number indexes the catalogue next, so the test stops here if a line has a
            // count but no unit.
            ASSERT_NE(line.unit, 0);
            const TCatalogueRecord& row = w->Catalogue[line.unit];
            EXPECT_EQ(row.category, line.category);
            // A match with any slot of the class is enough; the line need not sit at the same
            // position as its slot.
            bool slotOfClass = false;
            for (const ForceSlot& s : slots)
                slotOfClass |= s.category == row.category && s.subtype == row.subtype;
            EXPECT_TRUE(slotOfClass) << row.name.str();
        }
        // The loop skips empty lines, so a force with nothing in it would otherwise pass.
        EXPECT_GT(units, 0);
    }
}

TEST_F(SetupTest, GroupForceIsTheGroupsOwn) {
    TEnemyGroup& g = w->EnemyGroups[4];
    g.groupClass = 41;
    g.leader = 300;
    g.position = kHere;
    g.aggressive = 1;
    g.lines[0] = {2, 5, 3, 1, 310};
    g.lines[2] = {1, 5, 2, 1, 320};
    EXPECT_EQ(PrepareEncounter(*w, code::kGroupHere, kHere, 4), code::kGroupHere);
    const TEncounter& e = w->Encounter;
    // The last digit follows the group's class, not its index: class 41 gives 304 here, while
    // group 2 of class 31 gives 303 in SituationFields.
    EXPECT_EQ(e.code, 304);
    EXPECT_EQ(e.forces[0].unit, 310);
    EXPECT_EQ(e.forces[0].count, 2);
    EXPECT_EQ(e.forces[1].count, 0);
    EXPECT_EQ(e.forces[2].unit, 320);
    EXPECT_EQ(e.side2.pictureId, 300);
    EXPECT_EQ(e.side2.name1.view(), w->Catalogue[300].name.view().substr(0, 20));
}

TEST_F(SetupTest, SituationFields) {
    w->Countries[kThere].politicalStatus = kWar;
    w->Countries[kThere].opponent = 12;
    w->Countries[kThere].stationKind = 2;
    w->Countries[kThere].stationIndex = 6;
    TEnemyGroup& g = w->EnemyGroups[2];
    g.groupClass = 31;
    g.leader = 300;
    g.position = kThere;

    struct Case {
        // In the group rows, 44 and 101, b is the group's index and the country is the group's
        // position: row 44 passes kHere and ends at kThere. Elsewhere a and b are countries and
        // the code decides which one counts: 21 takes a, 45 takes b, and 53 takes b's opponent,
        // 12.
        int code, a, b;
        // In each row the type is the tens digit of the kind: code 203 has kind 31 and so type 3.
        int finalCode, type, kind, country, other, mode, attacks, atStation, station, group;
    };
    // clang-format off
    const Case cases[] = {
        // code  a      b       final type kind country other   mode att st station group
        {21,  kHere, kThere, 21,  2, 21, kHere,  0,      1, 0, 0, 0, 0},
        {31,  kHere, kThere, 31,  3, 31, kHere,  0,      1, 1, 0, 0, 0},
        {37,  kHere, kThere, 37,  3, 37, kThere, 0,      1, 0, 0, 0, 0},
        {42,  kHere, kHere,  42,  4, 42, kHere,  0,      1, 0, 0, 0, 0},
        {45,  kHere, kThere, 45,  4, 45, kThere, 0,      1, 1, 0, 0, 0},
        {53,  kHere, kThere, 53,  5, 53, 12,     kThere, 1, 1, 0, 0, 0},
        {54,  kHere, kThere, 54,  5, 54, kThere, kThere, 1, 1, 0, 0, 0},
        {203, kThere, kThere, 203, 3, 31, kThere, 0,     2, 1, 1, 6, 0},
        {205, kThere, kThere, 205, 5, 51, kThere, 0,     2, 1, 1, 6, 0},
        {44,  kHere, 2,      303, 3, 31, kThere, 0,      1, 0, 0, 0, 2},
        {101, kThere, 2,     103, 3, 31, kThere, 0,      2, 0, 1, 6, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code asked for is returned even when the encounter is stored under another, as with
        // 44 and 303. The cases share one world, so each call must also overwrite what the last
        // one left: row 44 expects station 0 right after row 205 set it to 6.
        EXPECT_EQ(PrepareEncounter(*w, c.code, c.a, c.b), c.code);
        const TEncounter& e = w->Encounter;
        EXPECT_EQ(e.code, c.finalCode);
        EXPECT_EQ(e.combatType, c.type);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.country, c.country);
        EXPECT_EQ(e.otherCountry, c.other);
        EXPECT_EQ(e.mode, c.mode);
        EXPECT_EQ(e.enemyAttacks, c.attacks);
        EXPECT_EQ(e.atStation, c.atStation);
        EXPECT_EQ(e.station, c.station);
        EXPECT_EQ(e.group, c.group);
        EXPECT_EQ(e.turn, 1);
    }
}

TEST_F(SetupTest, HeadquartersOfBothSides) {
    w->gs.names[0] = "Agent Smith";
    // InsertUnit answers 0 on success. The strengths are written after it and differ, so the
    // points reveal which kind was read: urban 17 for code 42, air 4 for code 54.
    ASSERT_EQ(InsertUnit(*w, 1, kAgentInsertMode, 0), 0);
    w->UnitSlots[0].strength[kUrban] = 17;
    w->UnitSlots[0].strength[kAir] = 4;

    PrepareEncounter(*w, 42, kHere, kHere);
    EXPECT_EQ(w->Encounter.side1.name1, "Agent Smith");
    EXPECT_EQ(w->Encounter.side1.points, 17);
    EXPECT_EQ(w->Encounter.side2.name1, "Bank of");
    EXPECT_EQ(w->Encounter.side2.name2, CountryName(*w, kHere).substr(0, 20));
    EXPECT_EQ(w->Encounter.side2.pictureKind, 2);
    EXPECT_EQ(w->Encounter.side2.pictureId, 20);
    // Integer division makes this 1 + 3 = 4.
    EXPECT_EQ(w->Encounter.side2.points, 3 / 2 + 3);

    // In the air without a cargo plane the agent is the HQ, under the row's name.
    PrepareEncounter(*w, 54, kHere, kThere);
    EXPECT_EQ(w->Encounter.side1.name1, w->Catalogue[w->UnitSlots[0].unit].name.view());
    EXPECT_EQ(w->Encounter.side1.points, 4);
    EXPECT_EQ(w->Encounter.side1.planeSlot, 0);
    EXPECT_EQ(w->Encounter.side2.name1, "Wing");
    EXPECT_EQ(w->Encounter.side2.name2, "Command");
}

TEST_F(SetupTest, TheEnemyHqIsNamedAndPicturedByTheSituation) {
    // Unequal ratings show which ones count: (4 + 5) / 2 rounds down to 4, while a pair that
    // included the 2 would give 3.
    w->Countries[kHere].ratings = {2, 4, 5};
    w->Countries[kHere].stationKind = 4;
    w->Countries[kHere].stationIndex = 3;
    w->Stations[3].country = kHere;
    w->Stations[3].kind = 4;
    // Each defence value is different, so a wrong index shows: code 203 has combat type 3 and must
    // read defence[2], which is 7.
    w->Stations[3].defence = {0, 6, 7, 8, 9};
    const std::string army = "HQ " + CountryName(*w, kHere).substr(0, 16);
    constexpr int kByUnit = -1;  // the pictured unit's strength in the battle's kind
    struct Case {
        int code;
        std::string name1, name2;
        int category, subtype, points;
    };
    const Case cases[] = {
        {21, "Chief", "Lawyer ", kAgencyPeople, subtype::kLawyer, (4 + 5) / 2},
        {31, army, "", kArmyCategory, 5, kByUnit},
        {37, "HQ Base", "Commander", kArmyCategory, 5, (4 + 5) / 2},
        {43, "Gang", "Boss", kHardMercenaries, subtype::kCriminal, kByUnit},
        {46, "Police", "Chief", kHardMercenaries, subtype::kPolice, kByUnit},
        {47, "Ministry", "Security", kHardMercenaries, subtype::kPolice, (4 + 5) / 2},
        {48, "Politician", "", kAgencyPeople, subtype::kPolitician, kByUnit},
        {202, "Lawyer", "", kAgencyPeople, subtype::kLawyer, kByUnit},
        {203, army, "", kArmyCategory, 5, kByUnit},
        {204, "Police", "Chief", kHardMercenaries, subtype::kPolice, kByUnit},
        {205, "Wing", "Command", kAirForce, subtype::kFighter, kByUnit},
        {206, "Criminal", "Boss", kHardMercenaries, subtype::kCriminal, kByUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code is taken as given: 204 is prepared at this station of kind 4, although
        // CheckStationAttack answers with it only for kinds 1 to 3.
        PrepareEncounter(*w, c.code, kHere, kHere);
        const TEncounter& e = w->Encounter;
        EXPECT_EQ(e.side2.name1.str(), c.name1);
        EXPECT_EQ(e.side2.name2.str(), c.name2);
        EXPECT_EQ(e.side2.pictureKind, 1);
        // With pictureKind 1 the id is a catalogue row. The test does not fix which row, only its
        // category and subtype, and kByUnit reads the strength from whichever one was picked.
        const TCatalogueRecord& row = w->Catalogue[e.side2.pictureId];
        EXPECT_EQ(row.category, c.category);
        EXPECT_EQ(row.subtype, c.subtype);
        EXPECT_EQ(e.side2.points, c.points == kByUnit ? row.strength[e.combatType - 1] : c.points);
        // At a station its defence of the battle's kind is the agency's HQ.
        if (c.code > 200) {
            EXPECT_EQ(e.side1.pictureKind, 2);
            // This is the station's kind, 4, and not its index, 3.
            EXPECT_EQ(e.side1.pictureId, 4);
            EXPECT_EQ(e.side1.points, w->Stations[3].defence[e.combatType - 1]);
        }
    }
}

TEST_F(SetupTest, LargestCargoPlaneWhereverPosted) {
    // With no plane in the slots the answer is 0.
    EXPECT_EQ(LargestCargoPlane(*w), 0);
    auto plane = [&](int slot, int tonnes, int location) {
        TUnitSlot& s = w->UnitSlots[slot];
        s.unit = 200;
        s.category = kAirForce;
        s.subtype = subtype::kCargoPlane;
        s.cargoTonnes = static_cast<std::uint8_t>(tonnes);
        s.location = static_cast<std::uint8_t>(location);
    };
    plane(3, 20, 0);
    plane(5, 40, kHere);  // at a station
    plane(8, 40, 0);
    // Slots 5 and 8 tie at 40 tonnes and the lower slot wins. Being posted at kHere does not rule
    // slot 5 out.
    EXPECT_EQ(LargestCargoPlane(*w), 5);
}

}  // namespace
}  // namespace dm
