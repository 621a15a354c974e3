/*
 * Checks how a battle runs: units advancing, striking units or headquarters, women winning over
 * opponents, how the battle ends and the sale of units beyond the cargo space. Most tests place
 * units by hand, run HalfTurn for one side or PlayTurn for both, and read the outcome from the
 * grid, the unit slots and the encounter. What the battle reports arrives through BattleView, Ui
 * and the hooks in BattleContext, which the fixture records. The last test plays whole battles
 * from OpenBattlefield through deployment to the end, checking after each turn that cells and
 * slots agree.
 */
#include "combat/battle_turns.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/battle.h"
#include "combat/computer_side.h"

namespace dm {
namespace {

constexpr int kSoldierRow = 50;
constexpr int kEnemyRow = 60;

// Records what the battle reports.
class RecordingView : public BattleView {
public:
    void UnitSlid(CellPos from, CellPos to, int) override { slides.push_back({from, to}); }
    // Keeps the side whose headquarters is struck, not the striker, so a strike by the agency is
    // recorded as 2.
    void HqHit(int side, int, int, int) override { hqHits.push_back(side); }
    void UnitLeftField(CellPos cell, int) override { left.push_back(cell); }

    std::vector<std::pair<CellPos, CellPos>> slides;
    std::vector<int> hqHits;
    std::vector<CellPos> left;
};

// Keeps prompt codes and messages in the order they come. ShowPrompt answers 0 at once, so a
// battle never waits for a player.
class PromptRecorder : public Ui {
public:
    int ShowPrompt(int code, int, int) override {
        prompts.push_back(code);
        return 0;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    std::vector<int> prompts;
    std::vector<std::string> messages;
};

class TurnTest : public ::testing::Test {
protected:
    // Some tests call this again to start over. It makes a new world but does not empty ui, view,
    // applied or stored, and it leaves a percentDraw set earlier in ctx. A test that counts
    // prompts over several rounds has to clear them itself.
    void SetUp() override {
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(5000);
        w->ui = &ui;
        w->gs.day = 3;
        w->gs.hour = 10;
        w->Encounter = BlankEncounter();
        w->Encounter.combatType = 3;
        w->Encounter.code = 31;
        w->Encounter.side1.points = 40;
        w->Encounter.side2.points = 40;
        for (int row : {kSoldierRow, kEnemyRow}) {
            TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(row)];
            r.index = static_cast<std::uint16_t>(row);
            r.category = kHardMercenaries;
            r.subtype = subtype::kSoldier;
            r.weight = 100;
            r.price = 65000;
            r.strength[kArmy] = 3;
        }
        w->Catalogue[0].index = kEnemyRow;
        ResetBattleGrid(*w);
        ctx.view = &view;
        // The hooks only record. A decided battle shows as its result in applied, and a draw as a
        // higher stored with applied left empty.
        ctx.hooks.applyResult = [this](World&, int result) { applied.push_back(result); };
        ctx.hooks.storeHqPoints = [this](World&) { ++stored; };
    }

    // Takes a real unit slot and ties the cell to it, because damage and experience are written
    // back to the slot. The strength given here goes into the cell alone. The ASSERT leaves just
    // this helper, so after a failure the calling test goes on without the unit.
    void PutPlayer(CellPos p, int strength) {
        const int slot = InsertUnit(*w, kSoldierRow, 0, 0);
        ASSERT_GT(slot, 0);
        TBattleCell& c = CellAt(*w, p);
        c.unit = kSoldierRow;
        c.owner = kPlayerSide;
        c.strength = static_cast<std::uint8_t>(strength);
        c.slot = static_cast<std::uint16_t>(slot);
    }
    void PutEnemy(CellPos p, int strength) {
        TBattleCell& c = CellAt(*w, p);
        c.unit = kEnemyRow;
        c.owner = kComputerSide;
        c.strength = static_cast<std::uint8_t>(strength);
        // Computer units have no entry in UnitSlots. The bare base value means rank 0, since the
        // rank is added to it.
        c.slot = kComputerSlotBase;
    }
    // Changes the catalogue row, so it affects all units of that row at once. EmptyFieldFrom does
    // not undo it, which is why one call before a loop is enough.
    void MakeSecretary(int row) {
        TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(row)];
        r.category = kAgencyPeople;
        r.subtype = subtype::kSecretary;
    }
    // An empty battlefield and no units, on a clock from `start`: a fresh try at a chance.
    void EmptyFieldFrom(std::uint32_t start) {
        ResetBattleGrid(*w);
        // Without this, each try would leave one more unit behind, and PutPlayer needs a free slot
        // every time.
        for (TUnitSlot& s : w->UnitSlots) s = TUnitSlot{};
        w->clock = Clock::Deterministic(start);
    }

    // Declared before the world, which keeps a pointer to it, so that it is destroyed after the
    // world.
    PromptRecorder ui;
    std::unique_ptr<World> w;
    RecordingView view;
    BattleContext ctx;
    std::vector<int> applied;
    int stored = 0;
};

TEST_F(TurnTest, NextCellRunsThroughBothGridsToTheEnemyHq) {
    struct Case {
        int grid, depth, side, nextGrid, nextDepth;
    };
    // Side 1 counts depth down in grid 1 and up in grid 2, and side 2 does the reverse. Depth 3
    // lies behind the rear row and means the headquarters: side 1 goes from {2, 2} to {2, 3}, side
    // 2 from {1, 2} to {1, 3}.
    const Case cases[] = {{1, 2, 1, 1, 1}, {1, 0, 1, 2, 0}, {2, 2, 1, 2, 3},
                          {2, 2, 2, 2, 1}, {2, 0, 2, 1, 0}, {1, 2, 2, 1, 3}};
    for (const Case& c : cases) {
        NextCellResult n = NextCell(*w, c.grid, c.depth, 2, c.side);
        EXPECT_EQ(n.grid, c.nextGrid);
        EXPECT_EQ(n.depth, c.nextDepth);
        EXPECT_FALSE(n.occupied);
    }
    PutEnemy(CellPos{2, 0, 2}, 3);
    EXPECT_TRUE(NextCell(*w, 1, 0, 2, 1).occupied);
}

TEST_F(TurnTest, AnUnopposedUnitStrikesTheEnemyHqAtItsSixthMove) {
    PutPlayer(CellPos{1, 2, 2}, 3);
    // Five half-turns take the unit over both fronts to the enemy's rear row. In the sixth the
    // next depth is 3, so it strikes the headquarters instead of moving on.
    const CellPos path[] = {{1, 1, 2}, {1, 0, 2}, {2, 0, 2}, {2, 1, 2}, {2, 2, 2}};
    for (const CellPos& p : path) {
        HalfTurn(*w, ctx, kPlayerSide);
        EXPECT_EQ(CellAt(*w, p).owner, kPlayerSide);
        EXPECT_EQ(CellAt(*w, p).frameSide, kPlayerSide);  // the ground taken turns blue
        EXPECT_TRUE(view.hqHits.empty());
    }
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 2}).owner, kNoOwner);
    const int slot = CellAt(*w, CellPos{2, 2, 2}).slot;
    HalfTurn(*w, ctx, kPlayerSide);
    ASSERT_EQ(view.hqHits, std::vector<int>{2});
    EXPECT_EQ(CellAt(*w, CellPos{2, 2, 2}).owner, kPlayerSide);  // back in its cell after the strike
    // The five advances and the strike together earn a single point of experience.
    EXPECT_EQ(w->UnitSlots[static_cast<std::size_t>(slot)].experience, 1);
    // No percentDraw is set, so the damage is not known beforehand; the check just rules out a
    // gain in points.
    EXPECT_LE(w->Encounter.side2.points, 40);
}

TEST_F(TurnTest, AnHqStrikeThatEndsTheBattleInLaneOneLeavesLanesTwoAndThreeIdle) {
    PutPlayer(CellPos{2, 2, 1}, 3);
    PutPlayer(CellPos{1, 2, 2}, 3);
    PutPlayer(CellPos{1, 2, 3}, 3);
    w->Encounter.side2.points = 0;  // falls at the first strike, whatever it does
    HalfTurn(*w, ctx, kPlayerSide);
    EXPECT_EQ(w->Encounter.result, kResultVictory);
    // Damage to a headquarters already at 0 must stop there. The points are handled as an unsigned
    // byte, where going below zero would wrap to a high number.
    EXPECT_EQ(w->Encounter.side2.points, 0);
    // Lanes are played in order and a result stops the rest. Both units have free cells ahead, so
    // standing still shows that their lanes were not played.
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 2}).owner, kPlayerSide);
    EXPECT_EQ(CellAt(*w, CellPos{1, 2, 3}).owner, kPlayerSide);
    EXPECT_EQ(view.slides.size(), 2u);  // to the HQ and back, nothing else
}

TEST_F(TurnTest, TenTurnsWithTheHqStandingAreADrawThatAppliesNothing) {
    w->gs.cash = 12345;
    // Runs the turns before the last one, each of which must return Continue without a prompt. The
    // next call is the last turn and decides the draw.
    for (int turn = 1; turn < kMaxTurns; ++turn) ASSERT_EQ(PlayTurn(*w, ctx), TurnEnd::Continue) << turn;
    EXPECT_TRUE(ui.prompts.empty());
    EXPECT_EQ(PlayTurn(*w, ctx), TurnEnd::Draw);
    EXPECT_EQ(ui.prompts, std::vector<int>{115});
    EXPECT_EQ(w->gs.promptParams[0], 115);
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(w->Encounter.result, 0);
    EXPECT_EQ(w->gs.cash, 12345);
    EXPECT_EQ(w->gs.moveOrder, 0);
    // Twenty half-turns of five minutes.
    EXPECT_EQ(w->gs.hour, 11);
    // Twenty times five is 100 minutes, which takes the fixture's 10:00 to 11:40.
    EXPECT_EQ(w->gs.minute, 40);
}

TEST_F(TurnTest, AfterTenTurnsOnlyADefensiveGroupInTheCountryMovesOn) {
    constexpr int kGroup = 4, kStart = 40, kElsewhere = 77;
    struct Case {
        int code;
        bool aggressive;
        std::vector<int> prompts;
        int position;
    };
    // The group moves away for 301 and 304 with aggressive off. Aggressive on keeps it in place
    // for 303, and a station raid, 101, keeps it there even with aggressive off.
    const Case cases[] = {
        {301, false, {115, 110}, kElsewhere},
        {304, false, {115, 110}, kElsewhere},
        {303, true, {115}, kStart},
        {101, false, {115}, kStart},  // a raid on a station: the group stays
    };
    for (const Case& c : cases) {
        SetUp();
        ui.prompts.clear();
        TEnemyGroup& g = w->EnemyGroups[kGroup];
        g.leader = kEnemyRow;
        g.position = kStart;
        g.aggressive = c.aggressive ? 1 : 0;
        w->Encounter.code = static_cast<std::uint16_t>(c.code);
        w->Encounter.group = kGroup;
        w->Encounter.enemyAttacks = g.aggressive;
        // Starting at the last turn lets a single PlayTurn reach the draw.
        w->Encounter.turn = kMaxTurns;
        std::vector<int> asked;
        // The hook stores the group as it is when avoidStations is true and negated when it is
        // false, so comparing with {4} checks both arguments. It refers to this round's list and
        // therefore has to be set anew in each round.
        ctx.hooks.chooseDestination = [&asked](World&, int group, bool avoidStations) {
            asked.push_back(avoidStations ? group : -group);
            return kElsewhere;
        };
        EXPECT_EQ(PlayTurn(*w, ctx), TurnEnd::Draw) << c.code;
        EXPECT_EQ(ui.prompts, c.prompts) << c.code;
        EXPECT_EQ(g.position, c.position) << c.code;
        EXPECT_EQ(asked, c.position == kElsewhere ? std::vector<int>{kGroup} : std::vector<int>{}) << c.code;
    }
}

TEST_F(TurnTest, TheLastTurnWithTheAgencysHqAtZeroIsADefeat) {
    // No unit is placed, so the defeat comes from the points alone: 0 on the agency's side is
    // settled before a draw is considered.
    w->Encounter.side1.points = 0;
    w->Encounter.turn = kMaxTurns;
    EXPECT_EQ(PlayTurn(*w, ctx), TurnEnd::Over);
    EXPECT_EQ(applied, std::vector<int>{kResultDefeat});
}

TEST_F(TurnTest, AVictoryInTheLastHalfTurnIsSettledNotADraw) {
    // A defending agency beating a group: its half-turn is the second one.
    w->Encounter.enemyAttacks = 1;
    w->Encounter.group = 3;
    w->Encounter.code = 303;
    w->Encounter.turn = kMaxTurns;
    w->Encounter.side2.points = 0;
    // The unit stands in the enemy's rear row, one move from a headquarters with no points left,
    // so its strike decides the battle after the computer's half-turn.
    PutPlayer(CellPos{2, 2, 1}, 3);
    EXPECT_EQ(PlayTurn(*w, ctx), TurnEnd::Over);
    EXPECT_EQ(applied, std::vector<int>{kResultVictory});
}

TEST_F(TurnTest, TheAggressorMovesFirstAndABreakthroughMakesItRetreat) {
    w->Encounter.enemyAttacks = 1;
    PutPlayer(CellPos{2, 2, 1}, 3);
    PutEnemy(CellPos{2, 0, 1}, 3);  // already at its front: the planning leaves it there
    ASSERT_EQ(PlayTurn(*w, ctx), TurnEnd::Over);
    ASSERT_FALSE(view.slides.empty());
    // The computer's advance has to be the first slide, since enemyAttacks gives it the first
    // half-turn.
    EXPECT_EQ(view.slides[0], (std::pair<CellPos, CellPos>{{2, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(view.hqHits, std::vector<int>{2});
    // The strike ends the battle as a retreat although the headquarters began the turn with 40
    // points.
    EXPECT_EQ(applied, std::vector<int>{kResultRetreat});
    ASSERT_EQ(view.left.size(), 1u);
    // The enemy had already advanced in the first half-turn, so it leaves from {1, 0, 1} and not
    // from where it was placed.
    EXPECT_EQ(view.left[0], (CellPos{1, 0, 1}));
    EXPECT_EQ(CellAt(*w, CellPos{1, 0, 1}).owner, kNoOwner);
}

TEST_F(TurnTest, ABeatenFrontUnitIsPushedBackOrLeavesTheFieldWhenBlocked) {
    // Pins the draw so that the damage is the same in every run.
    ctx.percentDraw = [] { return 99; };
    // A 100 against D 30: five points of damage, the target in the enemy's front row.
    PutPlayer(CellPos{1, 0, 1}, 10);
    PutEnemy(CellPos{2, 0, 1}, 3);
    HalfTurn(*w, ctx, kPlayerSide);
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).owner, kPlayerSide);
    EXPECT_EQ(CellAt(*w, CellPos{2, 1, 1}).owner, kComputerSide);
    // Five points against a strength of 3 would go below zero, but the unit pushed back keeps 1.
    EXPECT_EQ(CellAt(*w, CellPos{2, 1, 1}).strength, 1);
    // Entry 0 of the log holds the number of entries. It is 0 here because nobody was lost; in the
    // second half it is 1, and entry 1 names the catalogue row of the lost unit.
    EXPECT_EQ(w->EventLog[0].value, 0);

    SetUp();
    ctx.percentDraw = [] { return 99; };
    PutPlayer(CellPos{1, 0, 1}, 10);
    PutEnemy(CellPos{2, 0, 1}, 3);
    PutEnemy(CellPos{2, 1, 1}, 3);
    HalfTurn(*w, ctx, kPlayerSide);
    EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).owner, kPlayerSide);
    EXPECT_EQ(CellAt(*w, CellPos{2, 1, 1}).strength, 3);  // the one behind is untouched
    ASSERT_EQ(w->EventLog[0].value, 1);
    EXPECT_EQ(w->EventLog[1].value, kEnemyRow);
}

TEST_F(TurnTest, AnAgencyUnitStruckByTheComputerKeepsItsDamageInItsSlot) {
    ctx.percentDraw = [] { return 99; };
    PutEnemy(CellPos{2, 0, 2}, 10);
    PutPlayer(CellPos{1, 1, 2}, 5);  // A 100 against D 50: four points, one back for the ratio
    const int slot = CellAt(*w, CellPos{1, 1, 2}).slot;
    // The first half-turn only closes the gap, since {1, 0, 2} is empty. The strike falls in the
    // second.
    HalfTurn(*w, ctx, kComputerSide);
    EXPECT_EQ(CellAt(*w, CellPos{1, 0, 2}).owner, kComputerSide);  // advanced into the empty cell
    HalfTurn(*w, ctx, kComputerSide);
    // Four points less one make three, and 5 - 3 leaves 2. Cell and slot must show the same
    // figure, because the slot is what remains of the unit once the grid is reset.
    EXPECT_EQ(CellAt(*w, CellPos{1, 1, 2}).strength, 2);
    EXPECT_EQ(w->UnitSlots[static_cast<std::size_t>(slot)].strength[kArmy], 2);
}

TEST_F(TurnTest, AWomanWinsOverTheUnitInFrontOfHerAndStaysWhereSheIs) {
    MakeSecretary(kSoldierRow);
    bool converted = false;
    // Winning a unit over depends on chance, so up to 399 clock starts are tried until one
    // succeeds. If none does, the ASSERT after the loop fails.
    for (std::uint32_t start = 1; start < 400 && !converted; ++start) {
        EmptyFieldFrom(start);
        PutPlayer(CellPos{1, 0, 2}, 4);
        PutEnemy(CellPos{2, 0, 2}, 4);
        // Values that a fresh unit would not have, so the checks below can tell a copy of the cell
        // from a new recruit.
        CellAt(*w, CellPos{2, 0, 2}).experience = 45;
        CellAt(*w, CellPos{2, 0, 2}).rank = 2;
        HalfTurn(*w, ctx, kPlayerSide);
        EXPECT_EQ(CellAt(*w, CellPos{1, 0, 2}).unit, kSoldierRow);  // she never moves
        converted = CellAt(*w, CellPos{2, 0, 2}).owner == kPlayerSide;
    }
    ASSERT_TRUE(converted);
    const TBattleCell& c = CellAt(*w, CellPos{2, 0, 2});
    EXPECT_EQ(c.frameSide, kPlayerSide);
    // The unit won over gets a slot of its own, and its number is put in the cell. Strength 4 must
    // come from the cell, as the catalogue's Army strength for this row is 3.
    const TUnitSlot& s = w->UnitSlots[c.slot];
    EXPECT_EQ(s.unit, kEnemyRow);
    // The mark makes ClearOverCapacity sell this unit before the agency's own.
    EXPECT_EQ(s.capturedMark, 1);
    EXPECT_EQ(s.strength[kArmy], 4);
    EXPECT_EQ(s.experience, 45);
    EXPECT_EQ(s.rank, 2);
    EXPECT_EQ(s.location, 0);
}

TEST_F(TurnTest, AComputerWomanTakesTheAgencysUnitAwayFromItsSlot) {
    MakeSecretary(kEnemyRow);
    bool converted = false;
    for (std::uint32_t start = 1; start < 400 && !converted; ++start) {
        EmptyFieldFrom(start);
        PutEnemy(CellPos{2, 0, 1}, 4);
        PutPlayer(CellPos{1, 0, 1}, 4);
        // Read before the half-turn, because a conversion sets the cell's slot to 0 and the number
        // would be lost.
        const int slot = CellAt(*w, CellPos{1, 0, 1}).slot;
        HalfTurn(*w, ctx, kComputerSide);
        converted = CellAt(*w, CellPos{1, 0, 1}).owner == kComputerSide;
        if (converted) {
            EXPECT_EQ(w->UnitSlots[static_cast<std::size_t>(slot)].unit, 0);
            EXPECT_EQ(CellAt(*w, CellPos{1, 0, 1}).slot, 0);
            EXPECT_EQ(CellAt(*w, CellPos{1, 0, 1}).frameSide, kComputerSide);
        } else {
            // A failed try must leave the agency's slot as it was.
            EXPECT_EQ(w->UnitSlots[static_cast<std::size_t>(slot)].unit, kSoldierRow);
        }
    }
    EXPECT_TRUE(converted);
}

TEST_F(TurnTest, UnitsBeyondTheCargoSpaceAreSoldCapturedOnesFirst) {
    PutPlayer(CellPos{1, 0, 1}, 3);
    PutPlayer(CellPos{1, 0, 2}, 3);
    const int captured = CellAt(*w, CellPos{1, 0, 2}).slot;
    w->UnitSlots[static_cast<std::size_t>(captured)].capturedMark = 1;
    // The shortage is 50 and each unit weighs 100, so selling one is enough and the unmarked one
    // stays. Cash then rises by one full price, 65000.
    w->gs.freeCargo = -50;
    w->gs.cash = 0;
    ClearOverCapacity(*w);
    EXPECT_EQ(w->UnitSlots[static_cast<std::size_t>(captured)].unit, 0);
    EXPECT_NE(w->UnitSlots[static_cast<std::size_t>(CellAt(*w, CellPos{1, 0, 1}).slot)].unit, 0);
    EXPECT_EQ(w->gs.cash, 65000);
    EXPECT_GE(w->gs.freeCargo, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // With position 0, rfind matches only at the start, so this is a test for the beginning of the
    // message.
    EXPECT_EQ(ui.messages[0].rfind("No free capacity for:", 0), 0u);
    // The marks are cleared on kept units too, so none is taken for a fresh capture after a later
    // battle.
    for (const TUnitSlot& s : w->UnitSlots) EXPECT_EQ(s.capturedMark, 0);
}

// Whole battles on the real catalogue: whatever happens, the field stays consistent.
void ExpectConsistentField(const World& w) {
    for (int i = 0; i < kBattleCells; ++i) {
        const TBattleCell& c = w.BattleGrid[static_cast<std::size_t>(i)];
        // Checked both ways: an empty cell has no owner, and an occupied one must have one.
        EXPECT_EQ(c.unit == 0, c.owner == kNoOwner) << "cell " << i;
        if (c.owner == kPlayerSide) {
            // These two guard the array access below, so a slot number out of range fails here and
            // is not used as an index. They leave only this function, and the battle goes on.
            ASSERT_GE(c.slot, 1) << "cell " << i;
            ASSERT_LE(c.slot, kMaxUnitSlots) << "cell " << i;
            EXPECT_EQ(w.UnitSlots[c.slot].unit, c.unit) << "cell " << i;
        }
    }
}

TEST(StartedWorldBattleTest, FullBattlesKeepTheFieldConsistentAndEndWithinTenTurns) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(42);
    StartupWorld(*w);
    // Starting the world once and copying it back gives all 24 battles, two kinds with twelve runs
    // each, the same beginning.
    const World fresh = *w;
    struct Kind {
        // forceSubtypes names one enemy subtype for each of three force lines. agency holds three
        // pairs of category and subtype, each hired three times through i % 3, which makes nine
        // units.
        int code, combatType, forceCategory, forceSubtypes[3];
        int agency[3][2];
    };
    const Kind kinds[] = {
        {31,
         3,
         kHardMercenaries,
         {5, 6, 5},
         {{kArmyCategory, 5}, {kHardMercenaries, 6}, {kHardMercenaries, 5}}},
        {46,
         4,
         kHardMercenaries,
         {3, 4, 9},
         {{kAgencyPeople, 1}, {kHardMercenaries, 7}, {kHardMercenaries, 3}}},
    };
    for (const Kind& k : kinds) {
        for (int run = 0; run < 12; ++run) {
            *w = fresh;
            w->clock = Clock::Deterministic(1000u * static_cast<std::uint32_t>(run) + 7);
            w->gs.location = 6;
            // Ample space, so that units won over in battle do not lead to sales for want of room.
            w->gs.freeCargo = 1000000;
            w->gs.danger = static_cast<std::uint8_t>(run % 10);
            for (int i = 0; i < 9; ++i) {
                const int row = UnitChooser(*w, k.agency[i % 3][0], k.agency[i % 3][1], 6);
                ASSERT_NE(row, 0);
                ASSERT_GT(InsertUnit(*w, row, 0, 0), 0);
            }
            // A reference into the world, so e.result after the loop is what the battle wrote
            // there.
            TEncounter& e = w->Encounter;
            e = BlankEncounter();
            e.code = static_cast<std::uint16_t>(k.code);
            e.combatType = static_cast<std::uint8_t>(k.combatType);
            e.country = 6;
            // Runs alternate between the agency and the computer as attacker, and the points set
            // below grow from 4 to 15.
            e.enemyAttacks = static_cast<std::uint8_t>(run % 2);
            e.side1.points = static_cast<std::uint8_t>(4 + run);
            e.side2.points = static_cast<std::uint8_t>(4 + run);
            for (int line = 0; line < 3; ++line) {
                const int row = UnitChooser(*w, k.forceCategory, k.forceSubtypes[line], 6);
                ASSERT_NE(row, 0);
                e.forces[static_cast<std::size_t>(line)] = {static_cast<std::uint8_t>(k.forceCategory), 3,
                                                            static_cast<std::uint16_t>(row)};
            }
            BattleContext ctx;
            DeployStrip strip = OpenBattlefield(*w, ctx);
            EXPECT_EQ(w->gs.combatPhase, kPhaseDeployment);
            ASSERT_EQ(strip.Length(), 9);
            for (int i = 0; i < 9; ++i) {
                // Scrolling to i brings the unit at index i to place 1, so the nine units go one
                // by one to cells 0 to 8, which fill the agency's grid.
                strip.scroll = i;
                ASSERT_EQ(DeployFromStrip(*w, ctx, strip, 1, CellPosOf(i)), "");
            }
            FinishDeployment(*w);
            int turns = 0;
            TurnEnd end = TurnEnd::Continue;
            // The limit of 20 ends a battle that would not finish by itself, and the check on
            // kMaxTurns then reports it.
            while (end == TurnEnd::Continue && turns < 20) {
                end = PlayTurn(*w, ctx);
                ++turns;
                ExpectConsistentField(*w);
            }
            EXPECT_LE(turns, kMaxTurns);
            if (end == TurnEnd::Over)
                EXPECT_TRUE(e.result == kResultDefeat || e.result == kResultVictory ||
                            e.result == kResultRetreat);
            else
                EXPECT_EQ(end, TurnEnd::Draw);
            // No captured mark may be left over, whether the battle was decided or drawn.
            for (const TUnitSlot& s : w->UnitSlots) EXPECT_EQ(s.capturedMark, 0);
        }
    }
}

}  // namespace
}  // namespace dm
