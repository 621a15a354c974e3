/*
 * Checks the rules of hiring without a window: HireSelectedRow gets a function that answers for
 * the dialog, and the tests compare cash, stock, cargo space and unit slots before and after. The
 * fixture fills the catalogue, builds the stock of the country from it and then the visible rows
 * from the stock. RowOf turns a catalogue number into a row of that list, which is what the hiring
 * code expects.
 */
#include "trade/hiring.h"

#include "trade/market.h"
#include "trade/market_prices.h"
#include "trade_fixture.h"

namespace dm::testing {
namespace {

class HiringTest : public TradeTest {
protected:
    static constexpr int kPlane = 172;
    static constexpr int kSlowPlane = 166;
    static constexpr int kFighter = 93;
    static constexpr int kGunship = 163;  // an attack helicopter
    static constexpr int kAgent = 361;
    static constexpr int kRifle = 62;

    const std::function<bool(World&, int)> buy = [](World&, int) { return true; };

    void SetUp() override {
        TradeTest::SetUp();
        AddCargoPlane(kPlane, 2, 530, 1'166'000).homeCountry = kHere;
        AddCargoPlane(kSlowPlane, 4, 200, 800'000).homeCountry = kHere;
        AddRow(kFighter, kAirForce, subtype::kFighter, 1, 4'500'000, 7'000, kHere);
        AddRow(kGunship, kAirForce, subtype::kAttackHelicopter, 1, 3'000'000, 7'000, kHere);
        AddRow(kAgent, kHardMercenaries, subtype::kAgent, 2, 112'000, 80, kHere).isIndividual = 1;
        AddRow(kRifle, kSmallArms, 2, 1, 40'000, 400, kHere);
        // The order matters: the rows are taken from the stock, and the stock from the catalogue
        // rows added above. The AllItems view keeps planes, people and arms in one list for RowOf.
        BuildMarketStock(w);
        BuildMarketRows(w, MarketView::AllItems);
    }

    // Puts the planes straight into the slots, without market or payment. Each insert must land in
    // the next slot, so the planes fill the slots from 1 without gaps; atStationSlot picks one
    // that stands abroad, and 0 picks none.
    void FillWithPlanes(int planes, int atStationSlot) {
        for (int slot = 1; slot <= planes; ++slot) {
            ASSERT_EQ(InsertUnit(w, kPlane, 0, slot == atStationSlot ? kAbroad : 0), slot);
        }
    }
};

TEST_F(HiringTest, TenCargoPlanesAreTheLimitWhereverTheyAre) {
    FillWithPlanes(10, 3);
    EXPECT_EQ(CargoPlaneCount(w), 10);
    HireResult refused = HireSelectedRow(w, RowOf(kPlane), buy);
    EXPECT_FALSE(refused.verdict);
    EXPECT_EQ(refused.verdict.message, kMaxCargoPlanesText);
    EXPECT_EQ(CargoPlaneCount(w), 10);
    EXPECT_GT(HireSelectedRow(w, RowOf(kFighter), buy).slot, 0);
}

TEST_F(HiringTest, AircraftFlyThemselvesButAttackHelicoptersTakeCargoSpace) {
    // One short of the gunship's weight of 7,000, so the helicopter is refused, while the fighter
    // of the same weight is hired and leaves the space at 6,999.
    w.gs.freeCargo = 6'999;
    EXPECT_TRUE(NeedsNoCargoSpace(w, kFighter, 7'000));
    EXPECT_FALSE(NeedsNoCargoSpace(w, kGunship, 7'000));
    HireResult helicopter = HireSelectedRow(w, RowOf(kGunship), buy);
    EXPECT_FALSE(helicopter.verdict);
    EXPECT_EQ(helicopter.verdict.message, kNotEnoughCargoSpace);
    HireResult fighter = HireSelectedRow(w, RowOf(kFighter), buy);
    ASSERT_GT(fighter.slot, 0);
    EXPECT_EQ(w.gs.freeCargo, 6'999);

    // Now the helicopter fits and uses up its weight: 10,000 - 7,000 = 3,000.
    w.gs.freeCargo = 10'000;
    ASSERT_GT(HireSelectedRow(w, RowOf(kGunship), buy).slot, 0);
    EXPECT_EQ(w.gs.freeCargo, 3'000);
}

TEST_F(HiringTest, AHiredUnitIsPaidAtTheLocalPriceAndLeavesTheStock) {
    int row = RowOf(kFighter);
    std::int32_t price = w.MarketRows[row].price;
    int stock = w.MarketRows[row].quantity;
    std::int32_t cash = w.gs.cash;
    HireResult hired = HireSelectedRow(w, row, buy);
    ASSERT_GT(hired.slot, 0);
    EXPECT_EQ(w.gs.cash, cash - price);
    EXPECT_EQ(w.MarketRows[row].quantity, stock - 1);
    EXPECT_EQ(w.UnitSlots[hired.slot].unit, kFighter);
    EXPECT_EQ(w.UnitSlots[hired.slot].location, 0);
    EXPECT_EQ(w.UnitSlots[hired.slot].value, price);
    // The piece must leave the stock as well as the visible row; otherwise it would be back when
    // the rows are next built from the stock.
    for (int i = 1; i <= w.MarketStock.count(); ++i) {
        if (w.MarketStock[i].index == kFighter) EXPECT_EQ(w.MarketStock[i].quantity, stock - 1);
    }
}

TEST_F(HiringTest, ACargoPlaneAddsItsCapacityAndMaySlowTheAgency) {
    FillWithPlanes(1, 0);
    ASSERT_EQ(w.gs.speed, 530);
    std::int32_t max = w.gs.maxCargo, free = w.gs.freeCargo;
    ASSERT_GT(HireSelectedRow(w, RowOf(kSlowPlane), buy).slot, 0);
    // The plane's capacity of 4 counts as 4,000 of cargo. The agency then moves at the pace of its
    // slowest cargo plane, here 200 against 530.
    EXPECT_EQ(w.gs.maxCargo, max + 4'000);
    EXPECT_EQ(w.gs.freeCargo, free + 4'000);
    EXPECT_EQ(w.gs.speed, 200);
}

TEST_F(HiringTest, AHiredAgentLeavesHisHomeMarketAndTheLastPieceDisablesTheButtons) {
    int row = RowOf(kAgent);
    ASSERT_EQ(w.MarketRows[row].quantity, 1);
    ASSERT_GT(HireSelectedRow(w, row, buy).slot, 0);
    EXPECT_EQ(w.Catalogue[kAgent].ownershipMark, kServing);
    EXPECT_FALSE(MarketButtonsFor(w, row).hire);
    EXPECT_FALSE(MarketButtonsFor(w, row).buy);
    EXPECT_FALSE(HireSelectedRow(w, row, buy).verdict);
    // A fresh build tests the ownership mark: the row above was merely down to 0 pieces, while the
    // new stock must leave the agent out.
    BuildMarketStock(w);
    for (int i = 1; i <= w.MarketStock.count(); ++i) EXPECT_NE(w.MarketStock[i].index, kAgent);
}

TEST_F(HiringTest, RefusedOrCancelledHiresChangeNothing) {
    struct Case {
        const char* what;
        int index;
        std::int32_t cash;
        bool confirm;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"too little money",       kFighter, 1'000'000,  true,  kNotEnoughMoney},
        {"small arms are cargo",   kRifle,   50'000'000, true,  ""},
        {"the dialog is cancelled", kFighter, 50'000'000, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.gs.cash = c.cash;
        int row = RowOf(c.index);
        int stock = w.MarketRows[row].quantity;
        HireResult result = HireSelectedRow(w, row, [&](World&, int) { return c.confirm; });
        EXPECT_FALSE(result.verdict);
        EXPECT_EQ(result.verdict.message, c.message);
        EXPECT_EQ(w.gs.cash, c.cash);
        EXPECT_EQ(w.MarketRows[row].quantity, stock);
        EXPECT_EQ(w.UnitSlots[1].unit, 0);
    }
}

TEST_F(HiringTest, AllUnitSlotsTakenRefusesTheHire) {
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        // The slots are filled directly, so cash stays untouched, and with small arms, so the
        // limit on cargo planes can't be the reason for the refusal.
        w.UnitSlots[slot].unit = kRifle;
        w.UnitSlots[slot].category = kSmallArms;
    }
    std::int32_t cash = w.gs.cash;
    HireResult result = HireSelectedRow(w, RowOf(kFighter), buy);
    EXPECT_FALSE(result.verdict);
    EXPECT_EQ(result.verdict.message, kNoFreeUnitSlot);
    EXPECT_EQ(w.gs.cash, cash);
}

TEST_F(HiringTest, TheDialogNamesTheRowAndItsPrice) {
    int row = RowOf(kAgent);
    auto lines = HireDialogLines(w, row);
    EXPECT_EQ(lines[0], "You want to buy Row 361");
    EXPECT_EQ(lines[1], "for Agency forces?");
    EXPECT_EQ(lines[2], "Unit price: " + FormatMoney(w.MarketRows[row].price));
}

}  // namespace
}  // namespace dm::testing
