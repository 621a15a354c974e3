#include "trade/market_prices.h"

#include <algorithm>

#include "trade_fixture.h"

namespace dm::testing {
namespace {

using MarketPricesTest = TradeTest;

struct PriceCase {
    const char* what;
    int category, subtype, grade;
    std::int32_t base;
    int home;      // the row's home country
    int location;  // where the agency stands
    int country;   // the priced country
    int status, drift;
    std::int32_t expected;
};

TEST_F(MarketPricesTest, WorkedPrices) {
    // clang-format off
    const PriceCase cases[] = {
        {"normal, no drift: the base price",      1, 1, 1, 100'000, 0, kHere, kHere,   kNormal, 0,  100'000},
        {"drift -3",                              1, 1, 1, 100'000, 0, kHere, kHere,   kNormal, -3,  97'000},
        {"tank at war, drift +3",                 2, 6, 1, 100'000, 0, kHere, kHere,   kWar,    3,  144'200},
        {"disorder marks small arms up 30 %",     1, 4, 1, 100'000, 0, kHere, kHere,   kDisorder, 0, 130'000},
        {"documents are cheaper in war",          7, 1, 1, 100'000, 0, kHere, kHere,   kWar,    0,   90'000},
        {"domestic discount 0.9",                 1, 1, 1, 100'000, kHere, kHere, kHere, kNormal, 0,  90'000},
        {"domestic discount of documents 0.8",    7, 2, 1, 100'000, kHere, kHere, kHere, kNormal, 0,  80'000},
        {"home country priced from abroad",       1, 1, 1, 100'000, kHere, kAbroad, kHere, kNormal, 0, 100'000},
        {"abroad priced from the home country",   1, 1, 1, 100'000, kHere, kHere, kAbroad, kNormal, 0, 100'000},
        {"discount, then markup, then drift",     2, 6, 1, 100'000, kHere, kHere, kHere, kWar,    -3, 122'220},
    };
    // clang-format on
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        AddRow(50, c.category, c.subtype, c.grade, c.base, 100, c.home);
        w.gs.location = static_cast<std::uint8_t>(c.location);
        SetCountry(c.country, c.status, c.drift);
        EXPECT_EQ(CountryPrice(w, 50, c.base, c.country, c.subtype, c.category), c.expected);
        SetCountry(c.country, kNormal, 0);
    }
}

TEST_F(MarketPricesTest, CountriesDealOnlyInTheGradesOfTheirLevel) {
    const int byLevel[] = {0, kPoorest, kPoor, kHere, kAbroad, kRich};
    // priced[grade][level]
    const bool priced[4][6] = {
        {false, true, true, false, false, false},
        {false, true, true, true, true, true},
        {false, false, false, true, true, true},
        {false, false, false, false, false, true},
    };
    for (int grade = 0; grade <= 3; ++grade) {
        AddRow(60 + grade, kSmallArms, 1, grade, 30'000);
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(::testing::Message() << "grade " << grade << ", level " << level);
            EXPECT_EQ(CountryPrice(w, 60 + grade, byLevel[level]) != 0, priced[grade][level]);
        }
    }
    // Agency people and individuals are priced everywhere, whatever their grade.
    AddRow(70, kAgencyPeople, subtype::kLawyer, 0, 80'000);
    TCatalogueRecord& agent = AddRow(71, kHardMercenaries, subtype::kAgent, 3, 124'000, 80, kRich);
    agent.isIndividual = 1;
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(CountryPrice(w, 70, byLevel[level]), 80'000);
        EXPECT_EQ(CountryPrice(w, 71, byLevel[level]), 124'000);
    }
}

TEST_F(MarketPricesTest, WhichMarketsStockARow) {
    TCatalogueRecord& agent = AddRow(80, kHardMercenaries, subtype::kAgent, 2, 100'000, 80, kHere);
    agent.isIndividual = 1;
    TCatalogueRecord& cheap = AddRow(81, kSmallArms, 1, 0, 24'000, 100, kPoorest);
    cheap.sellingCountries = {kPoor, 0, 0, 0, 0};
    AddRow(82, kArmyCategory, 6, 3, 2'600'000, 30'000, kRich);
    AddRow(83, kHardMercenaries, subtype::kCriminal, 1, 30'000, 80, kHere);
    AddRow(84, kHardMercenaries, subtype::kBodyguard, 1, 30'000, 90, 0);
    AddRow(85, kHardMercenaries, subtype::kBodyguard, 0, 25'500, 90, 0);

    struct Case {
        int row, location;
        bool offered;
    };
    // clang-format off
    const Case cases[] = {
        {80, kHere, true},  {80, kAbroad, false},   // an individual only at home
        {81, kPoor, true},  {81, kPoorest, false},  // grade 0: its markets, not its home
        {82, kRich, true},  {82, kAbroad, false},   // grade 3: only at home
        {83, kHere, false},                         // criminals are never for sale
        {84, kAbroad, true}, {85, kAbroad, false},  // bodyguards wherever the grade suits
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " in " << c.location);
        w.gs.location = static_cast<std::uint8_t>(c.location);
        EXPECT_EQ(IsOfferedHere(w, c.row), c.offered);
    }
    // Serving the agency (or withheld), the individual leaves its home market too.
    w.gs.location = kHere;
    for (std::uint8_t mark : {kServing, kServingCaptured, kWithheld}) {
        agent.ownershipMark = mark;
        EXPECT_FALSE(IsOfferedHere(w, 80));
    }
}

TEST_F(MarketPricesTest, StockQuantitiesVaryWithinTheirRange) {
    AddRow(90, kSmallArms, 1, 1, 30'000);  // "Hand Gun", base quantity 14
    AddRow(91, kDocuments, 1, 1, 1'500'000);
    int low = 255, high = 0;
    for (int draw = 0; draw < 300; ++draw) {
        int q = StockQuantity(w, 90, kRich);  // level 5, +30 %
        low = std::min(low, q);
        high = std::max(high, q);
        EXPECT_EQ(StockQuantity(w, 91, kRich), 1);
    }
    EXPECT_GE(low, 9);
    EXPECT_LE(high, 27);
    EXPECT_LT(low, high);  // two arrivals need not find the same stock

    // Half the stock of a country at war, never less than nothing.
    SetCountry(kHere, kWar, 0);
    for (int draw = 0; draw < 100; ++draw) {
        int q = StockQuantity(w, 90, kHere);
        EXPECT_GE(q, 3);
        EXPECT_LE(q, 11);
    }
}

TEST_F(MarketPricesTest, MarketStockIsBuiltInCatalogueOrderAtLocalPrices) {
    AddRow(100, kSmallArms, 1, 1, 30'000, 100, kHere);
    AddRow(101, kSmallArms, 1, 1, 40'000, 100, kAbroad);  // offered elsewhere only
    AddRow(102, kArmyCategory, 6, 2, 2'300'000, 30'000, kHere);
    TCatalogueRecord& doc = AddRow(103, kDocuments, 2, 1, 550'000, 10, kHere);
    doc.isIndividual = 1;
    SetCountry(kHere, kWar, 2);

    BuildMarketStock(w);
    ASSERT_EQ(w.MarketStock.count(), 3);
    EXPECT_EQ(w.MarketStock[1].index, 100);
    EXPECT_EQ(w.MarketStock[2].index, 102);
    EXPECT_EQ(w.MarketStock[3].index, 103);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w.MarketStock[i].price, CountryPrice(w, w.MarketStock[i].index, kHere));
        EXPECT_GT(w.MarketStock[i].quantity, 0);
    }
    EXPECT_EQ(w.MarketStock[3].quantity, 1);

    // A document serving the agency is gone on the next build.
    doc.ownershipMark = kServing;
    BuildMarketStock(w);
    EXPECT_EQ(w.MarketStock.count(), 2);

    // Listed for a market that does not deal in its grade, a row is not given away at 0.
    TCatalogueRecord& listed = AddRow(105, kMassDestruction, 1, 0, 320'000, 1000, 162);
    listed.sellingCountries = {kHere, 0, 0, 0, 0};
    BuildMarketStock(w);
    EXPECT_EQ(w.MarketStock.count(), 2);

    // Rows whose home is "no place" are not for sale where there is no country.
    AddRow(104, kSmallArms, 1, 1, 30'000, 100, 0);
    w.gs.location = 0;
    BuildMarketStock(w);
    EXPECT_EQ(w.MarketStock.count(), 0);
}

TEST_F(MarketPricesTest, DriftStaysWithinThreePercentAndOffersFollowTheLocation) {
    RerollPriceDrift(w);
    bool varied = false;
    for (int c = 1; c <= kCountryCount; ++c) {
        EXPECT_GE(w.Countries[c].priceDrift, -3);
        EXPECT_LE(w.Countries[c].priceDrift, 3);
        varied = varied || w.Countries[c].priceDrift != w.Countries[1].priceDrift;
    }
    EXPECT_TRUE(varied);

    AddRow(110, kSmallArms, 1, 1, 100'000);
    w.CargoHold[1] = w.Catalogue[110];
    w.CargoHold[1].quantity = 2;
    w.CargoHold.count() = 1;
    SetCountry(kHere, kNormal, -3);
    RefreshCargoOffers(w);
    EXPECT_EQ(w.CargoHold[1].offer, 97'000);
    w.gs.location = kPoorest;  // grade 1 is priced there too
    SetCountry(kPoorest, kCivilWar, 0);
    RefreshCargoOffers(w);
    EXPECT_EQ(w.CargoHold[1].offer, 120'000);
}

}  // namespace
}  // namespace dm::testing
