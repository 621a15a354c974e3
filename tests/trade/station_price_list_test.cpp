/*
 * Checks the list of what an item fetches in the countries with a station: dearest first, the
 * profit counted against the price here, and a zero price at the end for a country that does not
 * deal in it.
 */
#include "trade/station_price_list.h"

#include "trade/market_prices.h"
#include "trade_fixture.h"

namespace dm::testing {
namespace {

using StationPriceListTest = TradeTest;

TEST_F(StationPriceListTest, StationsListThePriceThereAndTheProfitAgainstHere) {
    AddRow(62, kSmallArms, 2, 2, 100'000);          // grade 2: levels 3..5 deal in it
    SetCountry(kAbroad, kCivilWar, -3);             // +20 %, then -3 %: 116,400
    SetCountry(kRich, kSanctions, 0);               // +25 %: 125,000
    ASSERT_GT(PlaceStation(w, kPoor, 1, true), 0);  // level 2: not interested
    ASSERT_GT(PlaceStation(w, kAbroad, 1, true), 0);
    ASSERT_GT(PlaceStation(w, kHere, 1, false), 0);  // the present country
    ASSERT_GT(PlaceStation(w, kRich, 1, true), 0);
    // The present country is set to plain prices, so 100,000 is what the profits are counted from.
    SetCountry(kHere, kNormal, 0);

    std::vector<StationPriceEntry> list = StationPriceList(w, 62);
    // Stops the test on a wrong length, because the loop below reads four entries.
    ASSERT_EQ(list.size(), 4u);
    // For the second line, 100,000 with 20 % more is 120,000, and 3 % off that is 116,400.
    const StationPriceEntry expected[] = {
        {kRich, 125'000, 25'000},
        {kAbroad, 116'400, 16'400},
        {kHere, 100'000, 0},
        {kPoor, 0, 0},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].country, expected[i].country);
        EXPECT_EQ(list[i].price, expected[i].price);
        EXPECT_EQ(list[i].profit, expected[i].profit);
    }
    EXPECT_EQ(StationPriceTitle(w, 62), "Row 62 can be sold for:");
}

TEST_F(StationPriceListTest, WithoutStationsThereIsNoList) {
    AddRow(62, kSmallArms, 2, 1, 100'000);
    EXPECT_TRUE(StationPriceList(w, 62).empty());
}

}  // namespace
}  // namespace dm::testing
