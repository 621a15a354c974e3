/*
 * Checks the rules behind the escort screen on a small hand-made catalogue, so that the sums can
 * be worked out by hand: who is listed, what a repair costs, what a sale brings and when it is
 * refused. RepairSelectedUnit and SellSelectedUnit ask through the world's user interface, and the
 * scripted one here returns the set answer and keeps the questions and messages for the checks.
 * The last case needs no world and tests only the geometry of the list.
 */
#include "trade/escort.h"

#include <string>
#include <vector>

#include "data/ui.h"
#include "trade_fixture.h"

namespace dm::testing {
namespace {

// Answers every prompt with a fixed button and remembers what was asked and said.
class ScriptedUi : public Ui {
public:
    int answer = 0;
    std::vector<Prompt> prompts;
    std::vector<std::string> messages;

    int ShowPrompt(int code, int p1, int p2) override {
        prompts.push_back({code, p1, p2});
        return answer;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
};

class EscortTest : public TradeTest {
protected:
    static constexpr int kSoldier = 348;
    static constexpr int kTank = 256;
    static constexpr int kPlane = 172;
    static constexpr int kBigPlane = 184;

    ScriptedUi ui;

    // The base fixture must run first, as the rows are added to the world it prepares. The tank's
    // strengths add up to 11 + 8 + 1 = 20, the whole against which its repairs are priced.
    void SetUp() override {
        TradeTest::SetUp();
        w.ui = &ui;
        TCatalogueRecord& soldier = AddRow(kSoldier, kHardMercenaries, subtype::kSoldier, 1, 120'000, 100);
        soldier.strength[kArmy] = 2;
        soldier.strength[kUrban] = 2;
        TCatalogueRecord& tank = AddRow(kTank, kArmyCategory, 6, 2, 2'000'000, 30'000);
        tank.strength[kArmy] = 11;
        tank.strength[kUrban] = 8;
        tank.strength[kAir] = 1;
        AddCargoPlane(kPlane, 2, 530);
        AddCargoPlane(kBigPlane, 40, 560);
    }

    int Insert(int row, int location = 0) {
        int slot = InsertUnit(w, row, 0, location);
        EXPECT_GT(slot, 0);
        return slot;
    }
};

TEST_F(EscortTest, OnlyUnitsWithTheAgencyAreListed) {
    w.UnitSlots[0].unit = kSoldier;  // the agent
    int first = Insert(kSoldier);
    Insert(kTank, kAbroad);
    int third = Insert(kPlane);
    std::vector<EscortEntry> list = BuildEscortList(w);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].slot, first);
    EXPECT_EQ(list[1].slot, third);
    EXPECT_EQ(list[1].row, kPlane);
}

TEST_F(EscortTest, RepairCostsTheShareOfStrengthLost) {
    int slot = Insert(kTank);
    EXPECT_FALSE(CanRepair(w, slot));
    EXPECT_EQ(RepairCost(w, slot), 0);
    w.UnitSlots[slot].strength[kArmy] = 1;  // 10 of 20 lost
    EXPECT_TRUE(CanRepair(w, slot));
    // 10 of 20 strength points are gone, so half the price of 2,000,000 is due; one more point
    // lost makes it 11 / 20, or 1,100,000.
    EXPECT_EQ(RepairCost(w, slot), 1'000'000);
    w.UnitSlots[slot].strength[kUrban] = 7;  // 11 of 20
    EXPECT_EQ(RepairCost(w, slot), 1'100'000);
}

TEST_F(EscortTest, RepairAsksThenPaysOrRefuses) {
    int slot = Insert(kTank);
    w.UnitSlots[slot].strength[kArmy] = 1;
    // One below the repair cost, which matters only after YES: the NO that comes first must leave
    // no message, so the count of one further down covers both attempts.
    w.gs.cash = 999'999;

    ui.answer = 2;  // NO
    EXPECT_FALSE(RepairSelectedUnit(w, slot));
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].code, kPromptRepairUnit);
    EXPECT_EQ(ui.prompts[0].p1, kTank);
    EXPECT_EQ(ui.prompts[0].p2, 1'000'000);
    EXPECT_EQ(w.gs.promptParams[0], kPromptRepairUnit);

    ui.answer = kPromptYes;
    EXPECT_FALSE(RepairSelectedUnit(w, slot));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kNotEnoughMoneyForRepair);
    EXPECT_EQ(w.gs.cash, 999'999);
    EXPECT_EQ(w.UnitSlots[slot].strength[kArmy], 1);

    w.gs.cash = 1'500'000;
    EXPECT_TRUE(RepairSelectedUnit(w, slot));
    EXPECT_EQ(w.gs.cash, 500'000);
    EXPECT_EQ(w.UnitSlots[slot].strength, w.Catalogue[kTank].strength);
    EXPECT_FALSE(CanRepair(w, slot));
}

TEST_F(EscortTest, AUnitSellsForSeventyPercentOfItsCatalogueprice) {
    int slot = Insert(kSoldier);
    w.UnitSlots[slot].value = 100'000;  // what was paid plays no part
    // 70 percent of the catalogue price of 120,000; the 100,000 paid would have given 70,000.
    EXPECT_EQ(SellPrice(w, slot), 84'000);
    std::int32_t cash = w.gs.cash;
    std::int32_t free = w.gs.freeCargo;

    ui.answer = kPromptYes;
    UnitSaleResult sale = SellSelectedUnit(w, slot);
    ASSERT_TRUE(sale.verdict);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].code, kPromptSellUnit);
    EXPECT_EQ(ui.prompts[0].p2, 84'000);
    EXPECT_EQ(w.gs.cash, cash + 84'000);
    EXPECT_EQ(w.gs.freeCargo, free + 100);
    EXPECT_EQ(w.UnitSlots[slot].unit, 0);
}

TEST_F(EscortTest, ASaleThatWouldCarryTheCashPastItsEndIsRefusedBeforeTheQuestion) {
    const int slot = Insert(kSoldier);
    // The sale brings 84,000, so the first amount would pass the 32-bit limit by one and the
    // second by the full price. SellUnit is tried as well, because it must refuse on its own
    // account too.
    for (const std::int32_t cash : {2'147'483'647 - 84'000 + 1, 2'147'483'647}) {
        w.gs.cash = cash;
        ui.prompts.clear();
        ui.messages.clear();
        ui.answer = kPromptYes;
        EXPECT_FALSE(SellSelectedUnit(w, slot).verdict) << cash;
        EXPECT_TRUE(ui.prompts.empty()) << cash;
        ASSERT_EQ(ui.messages.size(), 1u) << cash;
        EXPECT_EQ(ui.messages[0], kCashLimit);
        EXPECT_EQ(w.gs.cash, cash);
        EXPECT_EQ(w.UnitSlots[slot].unit, kSoldier);
        EXPECT_FALSE(SellUnit(w, slot).verdict) << cash;
    }
    w.gs.cash = 2'147'483'647 - 84'000;  // exactly to the end
    EXPECT_TRUE(SellSelectedUnit(w, slot).verdict);
    EXPECT_EQ(w.gs.cash, 2'147'483'647);
}

TEST_F(EscortTest, CargoPlanesThatCarryTheAgencyCannotBeSold) {
    int only = Insert(kPlane);
    EXPECT_EQ(SaleQuestion(w, only).code, kPromptOnlyCargoPlane);

    // Two planes, but the other could not take what this one carries.
    int big = Insert(kBigPlane);
    // The big plane carries 40,000, one more than the free cargo space, so the remaining plane
    // could not take over its load. YES does not help.
    w.gs.freeCargo = 39'999;
    EXPECT_EQ(SaleQuestion(w, big).code, kPromptNoCargoSpace);
    ui.answer = kPromptYes;
    std::int32_t cash = w.gs.cash;
    EXPECT_FALSE(SellSelectedUnit(w, big).verdict);
    EXPECT_EQ(w.gs.cash, cash);
    EXPECT_EQ(w.UnitSlots[big].unit, kBigPlane);

    // Exactly enough: the sale takes 40,000 from the free space and leaves 0, and the speed falls
    // to 530, that of the plane still there.
    w.gs.freeCargo = 40'000;
    ASSERT_TRUE(SellSelectedUnit(w, big).verdict);
    EXPECT_EQ(w.gs.freeCargo, 0);
    EXPECT_EQ(w.gs.speed, 530);
}

TEST_F(EscortTest, ASaleRunsTheMissionCheck) {
    int slot = Insert(kSoldier);
    TradeHooks hooks;
    hooks.checkMission = [](World& world, int, int) { world.gs.missionOutcome = kWon; };
    // The hook marks the mission as won, and SellUnit has to pass that on in its result.
    UnitSaleResult sale = SellUnit(w, slot, hooks);
    EXPECT_TRUE(sale.verdict);
    EXPECT_TRUE(sale.missionWon);
}

// Entries run left to right, two to a row: x 30 and 150 fall in the two columns and y 130 in the
// second row, so (30, 130) is entry 3. An offset of 2 skips two rows, or four entries, and turns
// the first place into entry 5. Presses beside or below the pictures give 0.
TEST(EscortList, PressesFindTheirEntry) {
    struct Case {
        int x, y, offset, entry;
    };
    // clang-format off
    const Case cases[] = {
        {30, 30, 0, 1}, {150, 30, 0, 2}, {30, 130, 0, 3}, {150, 540, 0, 12},
        {30, 30, 2, 5}, {16, 30, 0, 0}, {210, 30, 0, 0}, {30, 641, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " offset " << c.offset);
        EXPECT_EQ(EscortEntryAt(c.x, c.y, c.offset), c.entry);
    }
    EXPECT_EQ(EscortPicturePlace(4, 0).x, 131);
    EXPECT_EQ(EscortPicturePlace(4, 0).y, 131);
    EXPECT_FALSE(CanScrollEscortUp(0));
    // 11 entries make six rows; with five in view, one step down shows the last row and ends the
    // scrolling.
    EXPECT_TRUE(CanScrollEscortDown(0, 11));
    EXPECT_FALSE(CanScrollEscortDown(1, 11));
}

}  // namespace
}  // namespace dm::testing
