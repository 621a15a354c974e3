/*
 * Checks the country table, the region codes drawn from it and the text lookups. Each test builds
 * its own world through one fixture, which starts a deterministic clock at a fixed value and then
 * runs the country and region-set builders, so a test may edit country records without touching
 * the others. Random lookups are sampled many times and compared as sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/world.h"

namespace dm {
namespace {

std::unique_ptr<World> GeographyWorld() {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(4242);
    BuildCountries(*w);
    BuildRegionSets(*w);
    return w;
}

// The third argument cycles through 0 to 4, so the default 300 draws give each value 60 tries. A
// set comparison fails both when a wrong country turns up and when an expected one is missed, so
// large sets need many draws.
std::set<int> Draws(World& w, int code, int times = 300) {
    std::set<int> seen;
    for (int i = 0; i < times; ++i) seen.insert(ResolveLocation(w, code, i % 5));
    return seen;
}

TEST(GeographyTest, CountriesContinentsAndPatrons) {
    auto w = GeographyWorld();
    EXPECT_EQ(w->gs.countryCount, 117);
    int perContinent[7] = {};
    int perPatron[120] = {};
    for (int i = 1; i <= 117; ++i) {
        const TCountryRecord& c = w->Countries[static_cast<std::size_t>(i)];
        ++perContinent[c.continent];
        ++perPatron[c.patron];
        for (std::uint8_t n : c.neighbours) EXPECT_NE(n, i) << "country lists itself: " << i;
        EXPECT_NE(c.neighbours[0], 0) << i;
    }
    // Slot 0 is left out of the comparison. The six counts add up to 117, so no country can have
    // continent 0.
    EXPECT_EQ((std::vector<int>(perContinent + 1, perContinent + 7)),
              (std::vector<int>{28, 15, 13, 18, 17, 26}));
    EXPECT_EQ(perPatron[29], 52);
    EXPECT_EQ(perPatron[26], 39);
    EXPECT_EQ(perPatron[5], 15);
    EXPECT_EQ(perPatron[9], 11);
    EXPECT_EQ(CountryName(*w, 106), "Nigeria ");
    EXPECT_EQ(CountryName(*w, 48), "New Zealend");
    EXPECT_EQ(w->Countries[91].worldPoint, (MapPoint{577, 412}));
    EXPECT_EQ(w->Countries[91].mapPoint, (MapPoint{545, 516}));
    EXPECT_EQ(LabelPoint(39), (MapPoint{442, 10}));
    EXPECT_EQ(LabelPoint(116), (MapPoint{316, 500}));
    EXPECT_EQ(LabelPoint(29), MapPoint{});
    EXPECT_EQ(w->Countries[6].neighbours, (std::array<std::uint8_t, 8>{5, 7, 8, 28, 27, 4, 20, 0}));
}

TEST(GeographyTest, ResolveLocation) {
    auto w = GeographyWorld();
    EXPECT_EQ(Draws(*w, 26), (std::set<int>{3, 21, 22, 23, 24}));  // Russia: a neighbour, never itself
    for (int code : {164, 118, 207, 255, 150}) EXPECT_EQ(Draws(*w, code, 20), std::set<int>{0}) << code;
    std::set<int> southAmerica = Draws(*w, 203);
    // Thirteen is the count of continent 3 in the table test. With the membership check below, it
    // proves that the draws cover the whole continent.
    EXPECT_EQ(southAmerica.size(), 13u);
    for (int c : southAmerica) EXPECT_EQ(w->Countries[static_cast<std::size_t>(c)].continent, 3);
    EXPECT_EQ(Draws(*w, 154), (std::set<int>{1, 2, 3, 4}));
    for (int code : {0, 250}) {
        for (int c : Draws(*w, code, 50)) {
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 117);
        }
    }
}

TEST(GeographyTest, Names) {
    auto w = GeographyWorld();
    const std::pair<int, const char*> places[] = {
        {0, "Whole World"}, {14, "Europe/Middle East"},
        {20, "N.America/"}, {36, " S.America/Africa"},
        {206, "Africa"},    {203, " S.America"},
        {18, "Europe/"},    {5, ""},
        {150, ""},          {207, ""},
    };
    for (const auto& [code, name] : places) EXPECT_EQ(LocationName(code), name) << code;
    EXPECT_EQ(ContinentName(0), "");
    EXPECT_EQ(ContinentName(4), "Middle East");
    EXPECT_EQ(StandingText(34), "Ally");
    EXPECT_EQ(StandingText(33), "Neutral");
    EXPECT_EQ(StandingText(-33), "Neutral");
    EXPECT_EQ(StandingText(-34), "State Enemy");
    EXPECT_EQ(StandingText(120), "Ally");
    EXPECT_EQ(StandingText(121), "");
    EXPECT_EQ(StatusText(3), "Cold war");
    EXPECT_EQ(StatusText(6), "");
    EXPECT_EQ(NationalBankName(*w, 3), "Central Bank of Finland");
    EXPECT_EQ(NationalBankName(*w, 13), "Banca d Italia");
    EXPECT_EQ(NationalBankName(*w, 20), "Schweizerische Nationalbank");
    w->Countries[62].politicalStatus = kSanctions;
    // The opponent is a country number, and the label takes its name from the table: 29 gives
    // "United States".
    w->Countries[62].opponent = 29;
    EXPECT_EQ(StatusLabelText(*w, 62), "Sanctions by United States");
    w->Countries[58].politicalStatus = kWar;
    w->Countries[58].opponent = 59;
    EXPECT_EQ(StatusLabelText(*w, 58), "War vs Israel");
}

}  // namespace
}  // namespace dm
