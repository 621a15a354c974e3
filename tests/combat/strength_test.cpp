#include "combat/strength.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/battle.h"

namespace dm {
namespace {

PercentDraw Always(int value) {
    return [value] { return value; };
}

TEST(StrikePowerTest, ExperienceAddsATenthPerPointOnTopOfTenTimesTheStrength) {
    EXPECT_EQ(StrikePower(3, 0), 30);
    EXPECT_EQ(StrikePower(3, 45), 43);  // 135 / 10 = 13
    EXPECT_EQ(StrikePower(1, 121), 22);
    EXPECT_EQ(StrikePower(0, 100), 0);
}

TEST(StrikeResultTest, BandsExtraPointAndRatioRule) {
    struct Case {
        int attack, defence, draw, expected;
    };
    // clang-format off
    const Case cases[] = {
        // equal powers: one point with a chance of 50 % (draws 0..50); ratio 100 adds nothing
        {10, 10, 50, -1}, {10, 10, 51, 0},
        // diff 5 at ratio 150: the band's point is given back
        {15, 10, 0, 0},
        // diff 10 (q = 1, 20 %) at ratio 200
        {20, 10, 20, -1}, {20, 10, 21, 0},
        // diff 25 (q = 2, 33 %) at ratio 125: no ratio point
        {125, 100, 33, -3}, {125, 100, 34, -2},
        // diff 50 (q = 5, 20 %) at ratio 500
        {60, 10, 0, -5}, {60, 10, 99, -4},
        // diff 61..900: -5; q 9..200: 20 %
        {500, 100, 99, -5}, {500, 100, 0, -6},
        // above 900 nothing from the bands, q = 95 still 20 %
        {1000, 50, 99, 0}, {1000, 50, 0, -1},
        // q above 200: nothing at all
        {2200, 100, 0, 0},
        // the weaker striker: 40 %, 30 %, 15 %, 5 %, never below -900
        {10, 25, 40, -1}, {10, 25, 41, 0},
        {10, 35, 30, -1}, {10, 35, 31, 0},
        {10, 45, 15, -1}, {10, 45, 16, 0},
        {10, 500, 5, -1}, {10, 500, 6, 0},
        {10, 1000, 0, 0},
        // an HQ without points: the ratio rule adds nothing
        {50, 0, 99, -4},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(StrikeResult(c.attack, c.defence, Always(c.draw)), c.expected)
            << "A " << c.attack << " D " << c.defence << " draw " << c.draw;
    }
}

class FightTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(1000);
        w->Encounter.combatType = 3;  // army
        for (int row : {50, 60}) {
            TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(row)];
            r.index = static_cast<std::uint16_t>(row);
            r.category = kHardMercenaries;
            r.subtype = subtype::kSoldier;
        }
        w->Catalogue[0].index = 60;
        ResetBattleGrid(*w);
    }

    void Put(CellPos p, int owner, int strength, int experience) {
        TBattleCell& c = CellAt(*w, p);
        c.unit = owner == kPlayerSide ? 50 : 60;
        c.owner = static_cast<std::uint8_t>(owner);
        c.strength = static_cast<std::uint8_t>(strength);
        c.experience = static_cast<std::uint16_t>(experience);
    }

    std::unique_ptr<World> w;
    BattleContext ctx;
};

TEST_F(FightTest, WhatBecomesOfTheTargetDependsOnItsDepth) {
    struct Case {
        int depth, strength, attackerStrength, attackerExperience, draw;
        int outcome, strengthAfter, damage;
    };
    // clang-format off
    const Case cases[] = {
        // 5 damage: A 100 against D 30, diff 70, no extra point, ratio above 300
        {0, 3, 10, 0, 99, kBeatenDown, 1, 5},   // the front row is only beaten down
        {2, 3, 10, 0, 99, kDestroyed,  0, 5},   // the rear row is destroyed
        // 1 damage: A 11 against D 10
        {1, 1, 1, 10, 99, kDestroyed,  0, 1},   // middle row, already at 1
        // 2 damage: A 40 against D 20, diff 20 with the extra point, ratio 200 gives one back
        {1, 2, 4, 0, 0,   kBeatenDown, 1, 2},   // middle row with 2: beaten down
        // 2 damage against 5: A 66 against D 50
        {1, 5, 6, 10, 99, kSurvived,   3, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetUp();
        const CellPos attacker{1, 0, 1}, target{2, c.depth, 1};
        Put(attacker, kPlayerSide, c.attackerStrength, c.attackerExperience);
        Put(target, kComputerSide, c.strength, 0);
        ctx.percentDraw = Always(c.draw);
        FightOutcome f = ResolveFight(*w, ctx, attacker, target);
        EXPECT_EQ(f.outcome, c.outcome) << "depth " << c.depth << " strength " << c.strength;
        EXPECT_EQ(f.damage, c.damage) << "depth " << c.depth << " strength " << c.strength;
        EXPECT_EQ(CellAt(*w, target).strength, c.strengthAfter) << "depth " << c.depth;
    }
}

TEST_F(FightTest, ADestroyedComputerUnitIsLoggedAndCheckedAndItsCellEmptied) {
    const CellPos attacker{1, 0, 1}, target{2, 2, 1};
    Put(attacker, kPlayerSide, 10, 0);
    Put(target, kComputerSide, 3, 0);
    CellAt(*w, target).rank = 2;
    int checkedUnit = -1;
    ctx.hooks.checkMission = [&](World&, int unit, int) { checkedUnit = unit; };
    ctx.percentDraw = Always(99);
    ASSERT_EQ(ResolveFight(*w, ctx, attacker, target).outcome, kDestroyed);
    EXPECT_EQ(checkedUnit, 60);
    ASSERT_EQ(w->EventLog[0].value, 1);
    EXPECT_EQ(w->EventLog[1].kind, kEnemyUnitDestroyed);
    EXPECT_EQ(w->EventLog[1].value, 60);
    const TBattleCell& c = CellAt(*w, target);
    EXPECT_EQ(c.unit, 0);
    EXPECT_EQ(c.owner, kNoOwner);
    EXPECT_EQ(c.rank, 2);  // rank and experience stay behind in the cell
}

TEST_F(FightTest, ExperienceGainsGoToTheSlotForAgencyUnitsAndToTheCellOtherwise) {
    struct Case {
        int outcome, damage, gain;
    };
    const Case cases[] = {{kDestroyed, 0, 3}, {kDestroyed, 5, 3},  {kSurvived, 0, 0},
                          {kSurvived, 1, 1},  {kBeatenDown, 2, 2}, {kBeatenDown, 6, 2}};
    for (const Case& c : cases) {
        SetUp();
        TUnitSlot& slot = w->UnitSlots[3];
        slot.unit = 50;
        slot.experience = 19;
        Put(CellPos{1, 0, 1}, kPlayerSide, 2, 0);
        CellAt(*w, CellPos{1, 0, 1}).slot = 3;
        Put(CellPos{2, 0, 1}, kComputerSide, 2, 39);
        GainExperience(*w, CellPos{1, 0, 1}, c.outcome, c.damage);
        GainExperience(*w, CellPos{2, 0, 1}, c.outcome, c.damage);
        EXPECT_EQ(slot.experience, 19 + c.gain);
        EXPECT_EQ(slot.rank, (19 + c.gain) / 20);
        EXPECT_EQ(CellAt(*w, CellPos{1, 0, 1}).rank, (19 + c.gain) / 20);
        EXPECT_EQ(CellAt(*w, CellPos{1, 0, 1}).experience, 0);
        EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).experience, 39 + c.gain);
        EXPECT_EQ(CellAt(*w, CellPos{2, 0, 1}).rank, (39 + c.gain) / 20);
    }
}

TEST_F(FightTest, AWomanNeverWinsOverAnAircraft) {
    TCatalogueRecord& jet = w->Catalogue[60];
    jet.category = kAirForce;
    jet.subtype = subtype::kFighter;
    Put(CellPos{1, 0, 1}, kPlayerSide, 200, 100);  // overwhelmingly stronger
    Put(CellPos{2, 0, 1}, kComputerSide, 1, 0);
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(ConversionSucceeds(*w, CellPos{1, 0, 1}, CellPos{2, 0, 1}));
}

TEST_F(FightTest, AgainstAnEqualOpponentAWomanWinsOverAboutTwentyTwoPercent) {
    EXPECT_EQ(ConversionThreshold(0), 23);  // draws 1..22 of 1..100
    Put(CellPos{1, 0, 1}, kPlayerSide, 4, 0);
    Put(CellPos{2, 0, 1}, kComputerSide, 4, 0);
    const int trials = 5000;
    int won = 0;
    for (int i = 0; i < trials; ++i)
        won += ConversionSucceeds(*w, CellPos{1, 0, 1}, CellPos{2, 0, 1}) ? 1 : 0;
    EXPECT_NEAR(won / static_cast<double>(trials), 0.22, 0.02);
}

TEST(ConversionThresholdTest, BandsByPowerDifference) {
    const std::pair<int, int> cases[] = {{-901, 0}, {-900, 8}, {-50, 8}, {-49, 11}, {-5, 20},  {-4, 23},
                                         {5, 23},   {6, 26},   {50, 39}, {51, 43},  {900, 43}, {901, 0}};
    for (auto [diff, threshold] : cases) EXPECT_EQ(ConversionThreshold(diff), threshold) << diff;
}

}  // namespace
}  // namespace dm
