/*
 * Exercises trading over a small hand-made catalogue: building the market, buying into the cargo
 * hold, selling out of it, the refusals and the profit figures, and at the end the texts and
 * colours of item cards. Stock is built from the catalogue for the present country and the visible
 * rows from the stock, so that order has to be kept. Purchases name a market row, sales name a
 * cargo lot, and both kinds of number start at 1. Everything lives in one world, so the tests
 * check that a deal moves cash, free space, rows, stock and hold together. After a lot is written
 * by hand or the country changes, the cargo offers are refreshed before a sale.
 */
#include "trade/market.h"

#include "trade/market_prices.h"
#include "trade/stations.h"
#include "trade_fixture.h"

namespace dm::testing {
namespace {

// Adds a rifle, a tank, a document and a cargo plane, so that the button rules and the views have
// differing goods to tell apart.
class MarketTest : public TradeTest {
protected:
    // These are catalogue numbers, not places in the market; RowOf turns one into the row number
    // that the market calls take.
    static constexpr int kRifle = 62;
    static constexpr int kTank = 256;
    static constexpr int kDoc = 547;
    static constexpr int kPlane = 172;

    void SetUp() override {
        // The tests count from 50,000,000 in cash and 100,000 of free cargo, which this fixture
        // does not set itself; they come with the base.
        TradeTest::SetUp();
        // After the catalogue number come category, subtype, grade, price, weight and the country
        // that offers the goods.
        AddRow(kRifle, kSmallArms, 2, 1, 40'000, 400, kHere);
        AddRow(kTank, kArmyCategory, 6, 2, 2'300'000, 30'000, kHere);
        TCatalogueRecord& doc = AddRow(kDoc, kDocuments, 2, 1, 550'000, 10, kHere);
        doc.isIndividual = 1;
        // The home country is set on the returned record before the stock is built, so that the
        // plane is on offer here.
        AddCargoPlane(kPlane, 2, 530, 1'166'000).homeCountry = kHere;
        BuildMarketStock(w);
        BuildMarketRows(w, MarketView::AllItems);
    }

    // Rows and stock hold separate quantities, so both are written; changing one alone would leave
    // the market at odds with itself. The item has to be among the rows now shown, because the row
    // is written without a check. Quantities are kept in 8 bits: 255 is the highest that fits and
    // 256 would be stored as 0.
    void SetStock(int index, int quantity) {
        w.MarketRows[RowOf(index)].quantity = static_cast<std::uint8_t>(quantity);
        for (int i = 1; i <= w.MarketStock.count(); ++i) {
            if (w.MarketStock[i].index == index)
                w.MarketStock[i].quantity = static_cast<std::uint8_t>(quantity);
        }
    }
};

TEST_F(MarketTest, ViewsShowTheirCategories) {
    // Of the four goods the tank alone is an army item, so the list shrinks to one row.
    BuildMarketRows(w, MarketView::Army);
    ASSERT_EQ(w.MarketRows.count(), 1);
    EXPECT_EQ(w.MarketRows[1].index, kTank);
    // The rows still show the army view here, yet documents count as enabled: the answer does not
    // hang on the rows now on show.
    EXPECT_TRUE(IsViewEnabled(w, MarketView::DocsAndTech));
    EXPECT_FALSE(IsViewEnabled(w, MarketView::Human));
    EXPECT_TRUE(IsViewEnabled(w, MarketView::AllItems));
    BuildMarketRows(w, MarketView::Human);
    EXPECT_EQ(w.MarketRows.count(), 0);
    // Row 1 lies past the end of the empty list, so its buttons must be off whatever an earlier
    // view left there.
    EXPECT_FALSE(MarketButtonsFor(w, 1).buy);
}

TEST_F(MarketTest, ButtonsFollowQuantityAndKind) {
    // Five is enough for one press of the five button and one is not; seven planes show that a
    // plane's buttons are not held back by a lack of stock.
    SetStock(kRifle, 5);
    SetStock(kPlane, 7);
    SetStock(kDoc, 1);
    MarketButtons rifle = MarketButtonsFor(w, RowOf(kRifle));
    EXPECT_TRUE(rifle.buy && rifle.buyFive && !rifle.hire);
    MarketButtons plane = MarketButtonsFor(w, RowOf(kPlane));
    EXPECT_TRUE(!plane.buy && !plane.buyFive && plane.hire);
    MarketButtons doc = MarketButtonsFor(w, RowOf(kDoc));
    EXPECT_TRUE(doc.buy && !doc.buyFive && !doc.hire);
    // With nothing in stock the tank loses the buttons that its kind would otherwise have.
    SetStock(kTank, 0);
    MarketButtons tank = MarketButtonsFor(w, RowOf(kTank));
    EXPECT_TRUE(!tank.buy && !tank.buyFive && !tank.hire);
}

TEST_F(MarketTest, AgencyPeopleGoIntoTheCargoFiveAtATimeOnly) {
    constexpr int kSecretary = 330;
    AddRow(kSecretary, kAgencyPeople, subtype::kSecretary, 1, 20'000, 80, kHere);
    // The secretary joined the catalogue after SetUp built the market, so stock and rows are built
    // again to take her in.
    BuildMarketStock(w);
    BuildMarketRows(w, MarketView::Human);
    ASSERT_GT(RowOf(kSecretary), 0);
    SetStock(kSecretary, 5);
    const int row = RowOf(kSecretary);
    const MarketButtons b = MarketButtonsFor(w, row);
    EXPECT_TRUE(!b.buy && b.buyFive && b.hire);
    EXPECT_FALSE(BuyAsCargo(w, row, 1));
    ASSERT_TRUE(BuyAsCargo(w, row, 5));
    ASSERT_EQ(w.CargoHold.count(), 1);
    EXPECT_EQ(w.CargoHold[1].quantity, 5);
    // Selling out leaves the row in the list at zero, so the row number taken before the purchase
    // still holds.
    EXPECT_EQ(w.MarketRows[row].quantity, 0);
}

TEST_F(MarketTest, BuyingAtOnePriceJoinsOneLotAndANewPriceOpensAnother) {
    SetStock(kRifle, 20);
    int row = RowOf(kRifle);
    // The price is kept now because the rebuild further down replaces it in the row.
    std::int32_t price = w.MarketRows[row].price;
    ASSERT_TRUE(BuyAsCargo(w, row, 1));
    ASSERT_TRUE(BuyAsCargo(w, row, 1));
    ASSERT_EQ(w.CargoHold.count(), 1);
    EXPECT_EQ(w.CargoHold[1].quantity, 2);
    EXPECT_EQ(w.CargoHold[1].price, price);
    // Two rifles of 400 each take 800 of the free space and leave 99,200.
    EXPECT_EQ(w.gs.cash, 50'000'000 - 2 * price);
    EXPECT_EQ(w.gs.freeCargo, 100'000 - 2 * 400);
    EXPECT_EQ(w.MarketRows[row].quantity, 18);
    // Entry 1 of the stock is the rifle: a purchase through the row lowers the stock by the same
    // amount, 20 to 18.
    EXPECT_EQ(w.MarketStock[1].quantity, 18);

    // The night's drift reaches the stock on the next arrival.
    SetCountry(kHere, kNormal, 3);
    // Both lists carry their own prices, so the drift shows in the rows once the stock and then
    // the rows are built again.
    BuildMarketStock(w);
    BuildMarketRows(w, MarketView::AllItems);
    // The rebuild also brings fresh quantities, so twenty is set again. The old row number is
    // kept, as the rifle comes back at the same place.
    SetStock(kRifle, 20);
    std::int32_t newPrice = w.MarketRows[row].price;
    ASSERT_NE(newPrice, price);
    ASSERT_TRUE(BuyAsCargo(w, row, 5));
    ASSERT_EQ(w.CargoHold.count(), 2);
    // The first lot keeps its two rifles at the old price. Goods join a lot when the price is
    // equal too, so the five go into a lot of their own.
    EXPECT_EQ(w.CargoHold[1].quantity, 2);
    EXPECT_EQ(w.CargoHold[2].quantity, 5);
    EXPECT_EQ(w.CargoHold[2].price, newPrice);
    EXPECT_EQ(w.CargoHold[2].offer, newPrice);
}

// The ownership mark sits in the catalogue and not in a market, so it goes with the document from
// country to country. Buying sets it to serving, selling sets it back to free.
TEST_F(MarketTest, ADocumentLeavesEveryMarketWhileTheAgencyHoldsIt) {
    // Builds the stock anew for the present location at each call, so a caller sets the location
    // first and loses the former stock.
    auto stocked = [&] {
        BuildMarketStock(w);
        for (int i = 1; i <= w.MarketStock.count(); ++i) {
            if (w.MarketStock[i].index == kDoc) return true;
        }
        return false;
    };
    ASSERT_TRUE(BuyAsCargo(w, RowOf(kDoc), 1));
    EXPECT_EQ(w.Catalogue[kDoc].ownershipMark, kServing);
    EXPECT_FALSE(stocked());

    w.gs.location = kAbroad;  // sold abroad, it goes home again
    // Offers belong to a country, so the lot needs a new one after the move and before the sale.
    RefreshCargoOffers(w);
    BuildMarketRows(w, MarketView::AllItems);
    ASSERT_TRUE(Sell(w, 1, 1, MarketView::AllItems).verdict);
    EXPECT_EQ(w.Catalogue[kDoc].ownershipMark, kFree);
    // Free again, the document still shows up in its home country and not in this one.
    w.gs.location = kPoor;
    EXPECT_FALSE(stocked());
    w.gs.location = kHere;
    EXPECT_TRUE(stocked());
}

TEST_F(MarketTest, RefusedPurchasesChangeNothing) {
    SetStock(kTank, 3);
    int row = RowOf(kTank);
    // The tank costs 2,300,000 in the catalogue and weighs 30,000. The first case has too little
    // cash, the second lacks a single unit of space. In the third, five tanks would cost
    // 11,500,000 and weigh 150,000, which both fit, so the three in stock are what stops it.
    struct Case {
        const char* what;
        std::int32_t cash, freeCargo;
        int n;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"too little money",      1'000'000, 100'000, 1, kNotEnoughMoney},
        {"too little cargo room", 50'000'000, 29'999, 1, kNotEnoughCargoSpace},
        {"more than the stock",   50'000'000, 900'000, 5, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cash and space are set for each case, while stock and hold are left alone: a refusal
        // that changed them would also show in the cases after it.
        w.gs.cash = c.cash;
        w.gs.freeCargo = c.freeCargo;
        Verdict verdict = BuyAsCargo(w, row, c.n);
        EXPECT_FALSE(verdict);
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(w.gs.cash, c.cash);
        EXPECT_EQ(w.gs.freeCargo, c.freeCargo);
        EXPECT_EQ(w.MarketRows[row].quantity, 3);
        EXPECT_EQ(w.CargoHold.count(), 0);
    }
}

TEST_F(MarketTest, AFullCargoHoldRefusesANewLotButJoinsAnOldOne) {
    SetStock(kRifle, 20);
    int row = RowOf(kRifle);
    ASSERT_TRUE(BuyAsCargo(w, row, 1));
    // The other lots are filled with tanks, which leaves lot 1 as the one lot a rifle can join.
    // The count is set afterwards by hand, since writing entries does not move it.
    for (int i = 2; i <= kListCapacity; ++i) {
        w.CargoHold[i] = w.Catalogue[kTank];
        w.CargoHold[i].quantity = 1;
    }
    w.CargoHold.count() = kListCapacity;
    // Joining lot 1 needs no new entry, so a full hold is no obstacle.
    EXPECT_TRUE(BuyAsCargo(w, row, 1));
    // A price higher by 1 no longer matches lot 1, so the purchase would need a new lot.
    w.MarketRows[row].price += 1;
    std::int32_t cash = w.gs.cash;
    Verdict verdict = BuyAsCargo(w, row, 1);
    EXPECT_FALSE(verdict);
    EXPECT_EQ(verdict.message, kCargoHoldFull);
    EXPECT_EQ(w.gs.cash, cash);
    EXPECT_EQ(w.CargoHold.count(), kListCapacity);
}

TEST_F(MarketTest, SellAllAndTheLotsThatRemainKeepTheirOrder) {
    // Appends lots by hand at count + 1: seven rifles, one tank, one document. No space is taken
    // for them, which matters for the sum further down.
    for (int index : {kRifle, kTank, kDoc}) {
        int lot = w.CargoHold.count() + 1;
        w.CargoHold[lot] = w.Catalogue[index];
        w.CargoHold[lot].quantity = index == kRifle ? 7 : 1;
        w.CargoHold.count() = static_cast<std::uint16_t>(lot);
    }
    // A purchase would have set this mark; the lot was written by hand, so the test sets it.
    w.Catalogue[kDoc].ownershipMark = kServing;
    SetCountry(kHere, kNormal, 2);
    RefreshCargoOffers(w);
    // Offer, cash and stock are read before the sale, which changes them and puts another lot in
    // place 1.
    std::int32_t offer = w.CargoHold[1].offer;
    std::int32_t cash = w.gs.cash;
    int stocked = w.MarketStock[1].quantity;

    SaleResult sale = SellAll(w, 1, MarketView::AllItems);
    ASSERT_TRUE(sale.verdict);
    EXPECT_EQ(w.gs.cash, cash + 7 * offer);
    // Seven rifles give back 2,800, which comes on top of the full 100,000 because the hand-made
    // lots never took any.
    EXPECT_EQ(w.gs.freeCargo, 100'000 + 7 * 400);
    EXPECT_EQ(w.MarketStock[1].quantity, stocked + 7);
    ASSERT_EQ(w.CargoHold.count(), 2);
    // The later lots each move down by one, and the place left at the end, number 3, is cleared.
    EXPECT_EQ(w.CargoHold[1].index, kTank);
    EXPECT_EQ(w.CargoHold[2].index, kDoc);
    EXPECT_EQ(w.CargoHold[3].index, 0);

    // The document is free again and sells back into the market.
    ASSERT_TRUE(Sell(w, 2, 1, MarketView::AllItems).verdict);
    EXPECT_EQ(w.Catalogue[kDoc].ownershipMark, kFree);
}

// Cash and cargo space are signed 32-bit numbers: a sale that would carry either past its end is
// refused with the reason and changes nothing; one that reaches the end exactly goes through.
TEST_F(MarketTest, ASaleBeyondWhatTheGameStoresIsRefused) {
    constexpr std::int32_t kMost = 2'147'483'647;
    // Each case brings one limit close and keeps the other far off with 100. Two rifles give back
    // 800 of space: with room for one the free space starts 400 below the most and would pass it
    // by 400, with room for two it lands on it exactly. The cash works the same way with two
    // offers.
    struct Case {
        const char* what;
        std::int64_t cashRoom;   // how far the cash lies below the most, in offers (two are sold)
        std::int64_t cargoRoom;  // how far the free space lies below the most, in rifles' weight
        const char* refusal;     // null: sold
    } const cases[] = {
        {"the cash would pass the most", 1, 100, kCashLimit},
        {"the cash reaches the most", 2, 100, nullptr},
        {"the free space would pass the most", 100, 1, kCargoLimit},
        {"the free space reaches the most", 100, 2, nullptr},
    };
    for (const Case& c : cases) {
        // A case may have sold the lot or kept it, so each one starts from a new hold.
        w.CargoHold = TCatalogueList{};
        w.CargoHold[1] = w.Catalogue[kRifle];
        w.CargoHold[1].quantity = 2;
        w.CargoHold.count() = 1;
        RefreshCargoOffers(w);
        const std::int32_t offer = w.CargoHold[1].offer;
        ASSERT_GT(offer, 0);
        // The room is a 64-bit number, so the product is worked out in 64 bits and narrowed once
        // the result is known to fit.
        w.gs.cash = static_cast<std::int32_t>(kMost - c.cashRoom * offer);
        w.gs.freeCargo = static_cast<std::int32_t>(kMost - c.cargoRoom * 400);
        const TGameState before = w.gs;

        const SaleResult sale = SellAll(w, 1, MarketView::AllItems);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(sale.verdict) << c.what;
            EXPECT_EQ(sale.verdict.message, c.refusal) << c.what;
            EXPECT_EQ(w.gs.cash, before.cash) << c.what;
            EXPECT_EQ(w.gs.freeCargo, before.freeCargo) << c.what;
            EXPECT_EQ(w.CargoHold[1].quantity, 2) << c.what;
        } else {
            EXPECT_TRUE(sale.verdict) << c.what << ": " << sale.verdict.message;
            // Adding in 64 bits keeps the check itself from overflowing when the cash stands near
            // its limit.
            EXPECT_EQ(std::int64_t{w.gs.cash}, before.cash + 2LL * offer) << c.what;
        }
    }
}

TEST_F(MarketTest, ACountryThatIsNotInterestedBuysNothing) {
    w.CargoHold[1] = w.Catalogue[kTank];
    w.CargoHold[1].quantity = 2;
    w.CargoHold.count() = 1;
    // The tank has grade 2, so the country refuses it; stock and offers are then made for the new
    // location.
    w.gs.location = kPoor;  // level 2 does not deal in grade 2
    BuildMarketStock(w);
    RefreshCargoOffers(w);
    std::int32_t cash = w.gs.cash;
    SaleResult sale = Sell(w, 1, 1, MarketView::AllItems);
    EXPECT_FALSE(sale.verdict);
    EXPECT_EQ(sale.verdict.message, "Bulgaria not interested for this item");
    EXPECT_EQ(w.gs.cash, cash);
    EXPECT_EQ(w.CargoHold[1].quantity, 2);
}

TEST_F(MarketTest, GoodsTheMarketDoesNotStockJoinItAtTheOffer) {
    AddRow(70, kSmallArms, 4, 1, 50'000, 500, kAbroad);  // not offered here
    BuildMarketStock(w);
    BuildMarketRows(w, MarketView::SmallArms);
    // The counts before the sale tell where new goods land: at the next place, count + 1.
    int stock = w.MarketStock.count();
    int rows = w.MarketRows.count();
    w.CargoHold[1] = w.Catalogue[70];
    // The price paid differs from the offer of 50,000, so the test can tell which of the two the
    // market takes over.
    w.CargoHold[1].price = 45'000;
    w.CargoHold[1].quantity = 3;
    w.CargoHold.count() = 1;
    RefreshCargoOffers(w);
    ASSERT_EQ(w.CargoHold[1].offer, 50'000);

    ASSERT_TRUE(Sell(w, 1, 2, MarketView::SmallArms).verdict);
    ASSERT_EQ(w.MarketStock.count(), stock + 1);
    EXPECT_EQ(w.MarketStock[stock + 1].index, 70);
    EXPECT_EQ(w.MarketStock[stock + 1].price, 50'000);
    EXPECT_EQ(w.MarketStock[stock + 1].quantity, 2);
    ASSERT_EQ(w.MarketRows.count(), rows + 1);

    // Buyable back at that price; a second sale adds to the same entry.
    std::int32_t cash = w.gs.cash;
    // Two of three were sold, so one is left at 45,000. The one bought back costs 50,000 and opens
    // a second lot. Selling one from lot 1 then empties it, and the stock goes 2, 1, 2.
    ASSERT_TRUE(BuyAsCargo(w, rows + 1, 1));
    EXPECT_EQ(w.gs.cash, cash - 50'000);
    ASSERT_TRUE(Sell(w, 1, 1, MarketView::SmallArms).verdict);
    EXPECT_EQ(w.MarketStock.count(), stock + 1);
    EXPECT_EQ(w.MarketStock[stock + 1].quantity, 2);

    // Shown in another view, the new stock entry stays out of the rows.
    AddRow(71, kSmallArms, 4, 1, 50'000, 500, kAbroad);
    // The unit bought back has moved down into lot 1, so the next goods go into lot 2.
    w.CargoHold[2] = w.Catalogue[71];
    w.CargoHold[2].quantity = 1;
    w.CargoHold.count() = 2;
    RefreshCargoOffers(w);
    BuildMarketRows(w, MarketView::Army);
    ASSERT_TRUE(Sell(w, 2, 1, MarketView::Army).verdict);
    // The army view still holds the tank alone.
    EXPECT_EQ(w.MarketRows.count(), 1);
}

TEST_F(MarketTest, AFullMarketRefusesGoodsItDoesNotStock) {
    // The free places are filled up with tanks, so goods that are not yet in stock find no entry
    // to join and no place for a new one.
    for (int i = w.MarketStock.count() + 1; i <= kListCapacity; ++i) w.MarketStock[i] = w.Catalogue[kTank];
    w.MarketStock.count() = kListCapacity;
    AddRow(70, kSmallArms, 4, 1, 50'000, 500, kAbroad);
    w.CargoHold[1] = w.Catalogue[70];
    w.CargoHold[1].quantity = 1;
    w.CargoHold.count() = 1;
    RefreshCargoOffers(w);
    SaleResult sale = Sell(w, 1, 1, MarketView::AllItems);
    EXPECT_FALSE(sale.verdict);
    EXPECT_EQ(sale.verdict.message, kMarketFull);
    EXPECT_EQ(w.CargoHold[1].quantity, 1);
}

TEST_F(MarketTest, ProfitCountsCashCargoUnitsAndStations) {
    w.gs.cash = 1'000'000;
    w.gs.initialCapital = 600'000;
    w.CargoHold[1] = w.Catalogue[kRifle];
    // Cargo counts at the price paid, 3 × 30,000 = 90,000, and not at the rifle's catalogue price
    // of 40,000.
    w.CargoHold[1].price = 30'000;
    w.CargoHold[1].quantity = 3;
    w.CargoHold.count() = 1;
    // The odd value would show up in the total if slot 0 were counted.
    w.UnitSlots[0].unit = kRifle;  // the agent is not an asset
    w.UnitSlots[0].value = 999'999;
    w.UnitSlots[4].unit = kTank;
    w.UnitSlots[4].value = 250'000;
    ASSERT_GT(PlaceStation(w, kHere, 1, true), 0);  // a Cell in a level-3 country: 300,000
    // The cash is still 1,000,000 after the station was placed, so its 300,000 adds to the total:
    // 1,640,000 in assets less 600,000 of capital gives 1,040,000.
    EXPECT_EQ(AgencyProfit(w), 1'000'000 + 90'000 + 250'000 + 300'000 - 600'000);
    EXPECT_EQ(ProfitLineText(w), "  Agency Profit: 1,040,000$ ");
}

TEST_F(MarketTest, ASaleReportsItsProfitAndRunsTheMissionCheck) {
    w.CargoHold[1] = w.Catalogue[kRifle];
    w.CargoHold[1].price = 30'000;
    w.CargoHold[1].quantity = 2;
    w.CargoHold.count() = 1;
    RefreshCargoOffers(w);
    std::int32_t offer = w.CargoHold[1].offer;
    int checks = 0;
    TradeHooks hooks;
    // The check runs inside the sale and sets the outcome to won; the sale looks at the outcome
    // afterwards, which is how missionWon comes out true.
    hooks.checkMission = [&](World& world, int unit, int event) {
        ++checks;
        EXPECT_EQ(unit, 0);
        EXPECT_EQ(event, 0);
        world.gs.missionOutcome = kWon;
    };
    SaleResult sale = Sell(w, 1, 1, MarketView::AllItems, hooks);
    EXPECT_TRUE(sale.verdict);
    // The rifle counted as 30,000 while in the hold and turns into the offer in cash, so the
    // difference is the gain.
    EXPECT_EQ(sale.profitGain, offer - 30'000);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(sale.missionWon);
}

TEST(MarketText, ItemCardsTakeTheColoursOfTheMainStrength) {
    // Hard mercenaries have no single colour: a soldier goes with the army, a policeman or an
    // agent with the urban kind, so the subtype has to be looked at.
    struct Case {
        int category, subtype, kind;
    };
    // clang-format off
    const Case cases[] = {
        {kArmyCategory, 6, kArmy}, {kAirForce, subtype::kCargoPlane, kAir},
        {kAgencyPeople, subtype::kEscort, kConvert}, {kAgencyPeople, subtype::kLawyer, kLegal},
        {kHardMercenaries, subtype::kPolice, kUrban}, {kHardMercenaries, subtype::kSoldier, kArmy},
        {kHardMercenaries, subtype::kAgent, kUrban}, {kSmallArms, 1, kLegal}, {kDocuments, 5, kLegal},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ItemCardKind(c.category, c.subtype), c.kind) << c.category << "/" << c.subtype;
}

TEST(MarketText, GradesAndWeights) {
    EXPECT_EQ(GradeStars(0), "");
    EXPECT_EQ(GradeStars(3), "***");
    TCatalogueRecord plane;
    plane.category = kAirForce;
    plane.subtype = subtype::kCargoPlane;
    plane.cargoTonnes = 12;
    // A weight of 20,000 reads as 20 T, a thousand to the tonne. The cargo plane shows its load of
    // 12 instead, and changing the subtype alone switches the text to the weight.
    plane.weight = 20'000;
    EXPECT_EQ(MarketWeightText(plane), "Cargo: 12 T");
    plane.subtype = subtype::kFighter;
    EXPECT_EQ(MarketWeightText(plane), "20 T");
}

}  // namespace
}  // namespace dm::testing
