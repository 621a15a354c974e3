/*
 * Checks the goods and units a new world starts with: the category table and the prices derived
 * from it, the numbered catalogue rows, the countries that sell each row, and whether the
 * scenarios' requests can be met. Most tests build a world with StartedWorld and only read it,
 * walking the rows by number and testing rules that must hold for whole ranges. Two go into the
 * build itself: one changes a row between BuildCatalogue and FinishCatalogue, the other runs
 * DistributeCatalogue again on a stopped clock. Row numbers are fixed throughout, so moving a row
 * in the catalogue breaks expectations in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "data/world.h"

namespace dm {
namespace {

// Runs StartupWorld but not NewWorld, so the tests see the catalogue before a game has begun. The
// clock must be set first, because the random draws during startup take their seeds from it.
std::unique_ptr<World> StartedWorld(std::uint32_t clockStart = 1000) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(clockStart);
    StartupWorld(*w);
    return w;
}

TEST(CategoryTableTest, DerivedPricesMatchTheTable) {
    auto w = StartedWorld();
    struct Case {
        int category, subtype;
        std::array<std::int32_t, 4> prices;
    };
    // The second price is the base and the others are shares of it. In categories 1, 2, 3 and 7
    // they are 80, 115 and 130 percent: 45000 gives 36000, 51750 and 58500. In category 5 they are
    // 85, 112 and 124 percent: 30000 gives 25500, 33600 and 37200.
    const Case cases[] = {
        {1, 3, {36000, 45000, 51750, 58500}},              // Sniper Rifle
        {2, 5, {640000, 800000, 920000, 1040000}},         // Hvy Arm.Vehicle
        {3, 7, {4480000, 5600000, 6440000, 7280000}},      // Bomber
        {5, 1, {25500, 30000, 33600, 37200}},              // Bodyguard
        {5, 4, {55250, 65000, 72800, 80600}},              // Special Police
        {7, 2, {440000, 550000, 632500, 715000}},          // State Secret
        {7, 5, {12000000, 15000000, 17250000, 19500000}},  // Space Program
    };
    for (const Case& c : cases) {
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(SubtypePrice(*w, c.category, c.subtype, g), c.prices[static_cast<std::size_t>(g)])
                << c.category << "/" << c.subtype << " grade " << g;
        }
    }
    // Names are compared letter for letter as the table holds them, and the entries expected to be
    // empty must stay nameless.
    EXPECT_EQ(SubtypeOf(*w, 1, 5).name, "Sub Mashine Gun");
    EXPECT_EQ(SubtypeOf(*w, 3, 4).strengthByGrade[kUrban][3], 9);
    EXPECT_TRUE(w->CategoryTable[6].name.empty());
    EXPECT_EQ(w->CategoryTable[5].name, "Mecenairy hard");
    EXPECT_TRUE(w->CategoryTable[8].subtypes[1].name.empty());
    EXPECT_TRUE(SubtypeOf(*w, 6, 4).name.empty());
    EXPECT_EQ(w->StationKinds[5].name, "Base");
    EXPECT_EQ(w->StationKinds[5].capacity, 10);
    EXPECT_EQ(w->StationKinds[4].defence, (StrengthVector{{0, 4, 5, 5, 5}}));
}

TEST(CatalogueTest, SampleRowsAfterInitialisation) {
    auto w = StartedWorld();
    struct Sample {
        int row;
        const char* name;
        int category, subtype, home;
        StrengthVector strength;
        std::int32_t weight, price;
        int grade, tonnes, speed, individual;
    };
    // A row's price need not be the table's figure. Row 229, at grade 0, costs 512000, four fifths
    // of the 640000 that category 2, subtype 5 has at that grade. Cargo planes are priced by speed
    // and load instead: row 166 is 200 mph x 1000 x 1 t = 200000.
    const Sample samples[] = {
        {41, "Beretta M85", 1, 1, 13, {{0, 0, 1, 1, 0}}, 100, 30000, 1, 0, 0, 0},
        {166, "Cessna 172", 3, 2, 29, {{0, 0, 0, 0, 1}}, 20000, 200000, 0, 1, 200, 0},
        {172, "Learjet 35", 3, 2, 29, {{0, 0, 0, 0, 2}}, 20000, 1166000, 1, 2, 530, 0},
        {202, "Wolf", 2, 4, 6, {{0, 0, 5, 4, 0}}, 1500, 460000, 2, 0, 0, 0},
        {229, "BTR-40", 2, 5, 26, {{0, 0, 6, 5, 0}}, 5000, 512000, 0, 0, 0, 0},
        {256, "Abrams M1A1", 2, 6, 29, {{0, 0, 13, 10, 0}}, 43000, 3120000, 3, 0, 0, 0},
        {512, "Dysentery", 6, 1, 155, {{0, 0, 7, 10, 0}}, 1000, 400000, 1, 0, 0, 0},
        {576, "Space Shuttle", 7, 5, 29, {{0, 0, 0, 0, 0}}, 45000, 25350000, 3, 0, 0, 1},
    };
    for (const Sample& s : samples) {
        const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(s.row)];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(r.index, s.row);
        EXPECT_EQ(r.name, s.name);
        EXPECT_EQ(r.category, s.category);
        EXPECT_EQ(r.subtype, s.subtype);
        EXPECT_EQ(r.homeCountry, s.home);
        EXPECT_EQ(r.strength, s.strength);
        EXPECT_EQ(r.weight, s.weight);
        EXPECT_EQ(r.price, s.price);
        EXPECT_EQ(r.grade, s.grade);
        EXPECT_EQ(r.cargoTonnes, s.tonnes);
        EXPECT_EQ(r.speed, s.speed);
        EXPECT_EQ(r.isIndividual, s.individual);
    }
    // The worked example of the cargo-plane price: grade 1, 400 mph, 2 t.
    EXPECT_EQ(w->Catalogue[169].name, "Cessna 550");
    // 1.1 x 400 x 1000 x 2 = 880000, where 1.1 is the factor for grade 1.
    EXPECT_EQ(w->Catalogue[169].price, 880000);
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

TEST(CatalogueTest, RowsAndMarksFollowTheLayout) {
    auto w = StartedWorld();
    EXPECT_EQ(CatalogueCount(*w), 597);
    for (int i = 1; i <= 597; ++i) {
        const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
        // Rows 14 to 20 and 34 to 40 are gaps. They are recognised by an index of 0, while a
        // filled row carries its own number, so loops over the catalogue must test the index
        // before using a row.
        const bool empty = (i >= 14 && i <= 20) || (i >= 34 && i <= 40);
        ASSERT_EQ(r.index, empty ? 0 : i) << i;
        if (empty) continue;
        EXPECT_FALSE(r.name.empty()) << i;
        EXPECT_LE(r.grade, 3) << i;
        EXPECT_EQ(r.offer, 0) << i;
        EXPECT_EQ(r.quantity, 0) << i;
        if (r.category == kDocuments) EXPECT_EQ(r.strength, StrengthVector{}) << i;
        // Only cargo planes have a load, and it is at least 1 tonne; the other branch holds all
        // remaining rows to 0. The speed limits matter to the price, which is worked out from
        // speed and load.
        if (IsCargoPlane(r)) {
            EXPECT_EQ(r.price % 100, 0) << i;
            EXPECT_GE(r.speed, 200) << i;
            EXPECT_LE(r.speed, 560) << i;
            EXPECT_GE(r.cargoTonnes, 1) << i;
            EXPECT_LE(r.cargoTonnes, 140) << i;
        } else {
            EXPECT_EQ(r.cargoTonnes, 0) << i;
        }
        // Every strength is a small absolute number: a wrapped negative adjustment would show as ~255.
        for (int k = 0; k < kStrengthKinds; ++k) EXPECT_LE(r.strength[k], 20) << i;
    }
    // The first thirteen rows are in service from the start and need at least 1 point in each of
    // the three kinds checked here.
    for (int i = 1; i <= 13; ++i) {
        const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.ownershipMark, kServing) << i;
        EXPECT_TRUE(r.category == kAgencyPeople || r.category == kHardMercenaries) << i;
        for (int k : {kLegal, kArmy, kUrban}) EXPECT_GE(r.strength[k], 1) << i;
    }
    // Of the thirteen withheld rows, exactly one may be below grade 3; the count is compared after
    // the loop.
    int belowThree = 0;
    for (int i = 21; i <= 33; ++i) {
        const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.ownershipMark, kWithheld) << i;
        EXPECT_TRUE(r.subtype == subtype::kCriminal || r.subtype == subtype::kAgent ||
                    r.subtype == subtype::kSoldier);
        if (r.grade != 3) ++belowThree;
    }
    EXPECT_EQ(belowThree, 1);
    // These rows and the free ones below lie on both sides of the borders at 404/405, 461/462,
    // 467/468 and 501/502, so a range that is off by one row is noticed.
    for (int i : {397, 404, 462, 467, 502, 511})
        EXPECT_EQ(w->Catalogue[static_cast<std::size_t>(i)].ownershipMark, kWithheld) << i;
    for (int i : {405, 461, 468, 501})
        EXPECT_EQ(w->Catalogue[static_cast<std::size_t>(i)].ownershipMark, kFree) << i;
    EXPECT_EQ(w->Catalogue[140].name, "SU-15  Flagon");
    EXPECT_EQ(w->Catalogue[502].name, "Politician1");
    EXPECT_EQ(w->Catalogue[597].name, "Iraq N.P.");
}

TEST(CatalogueTest, RussianCargoPlanesCostAFifthLess) {
    // The build steps are called one by one so that a row can be changed in between.
    // FinishCatalogue works out the price, so a home country set after it would have no effect on
    // the figure.
    auto w = std::make_unique<World>();
    BuildCategoryTable(*w);
    BuildCatalogue(*w);
    // This row normally costs 1166000 with home country 29, so the changed home alone accounts for
    // the difference.
    w->Catalogue[172].homeCountry = country::kRussia;  // Learjet 35: 1.1 x 530 mph x 1000 x 2 t
    FinishCatalogue(*w);
    EXPECT_EQ(w->Catalogue[172].price, 932800);  // round(1,166,000 x 0.8)
    // An-26 Curl: grade 0, 270 mph, 8 t, Russian: 2,160,000 x 0.8
    EXPECT_EQ(w->Catalogue[195].price, 1728000);
}

TEST(CatalogueTest, MarketCountriesByGrade) {
    auto w = StartedWorld();
    int checked = 0;
    for (int i = 41; i <= 597; ++i) {
        const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
        if (r.index == 0 || r.isIndividual) continue;
        const bool tradeGood = r.category == kSmallArms || r.category == kArmyCategory ||
                               r.category == kAirForce || r.category == kMassDestruction;
        // The set removes repeats while filled counts each entry that is not 0. If the two sizes
        // differ, a country is listed twice.
        std::set<int> markets;
        int filled = 0;
        for (std::uint8_t c : r.sellingCountries) {
            if (c == 0) continue;
            ++filled;
            markets.insert(c);
        }
        EXPECT_EQ(static_cast<int>(markets.size()), filled) << "duplicate market in row " << i;
        // Grade 3 goods, and rows outside the four trade categories, must have no selling country
        // at all.
        if (!tradeGood || r.grade == 3) {
            EXPECT_EQ(filled, 0) << i;
            continue;
        }
        if (r.homeCountry >= 1 && r.homeCountry <= 117) {
            // Counts the countries that could sell the row: those that have its home country as
            // patron and are interested in it. The home country itself is left out.
            int clients = 0;
            for (int c = 1; c <= 117; ++c) {
                if (c != r.homeCountry && w->Countries[static_cast<std::size_t>(c)].patron == r.homeCountry &&
                    IsInterested(*w, i, c)) {
                    ++clients;
                }
            }
            // The grade limits how many of those clients become markets: 4, 2 or 1 for grades 0, 1
            // and 2. A grade 1 row with five clients gets two markets, and with one client just
            // that one.
            const int allowed = r.grade == 0 ? 4 : r.grade == 1 ? 2 : 1;
            EXPECT_EQ(filled, std::min(clients, allowed)) << i;
            for (int c : markets) {
                EXPECT_EQ(w->Countries[static_cast<std::size_t>(c)].patron, r.homeCountry) << i;
                EXPECT_TRUE(IsInterested(*w, i, c)) << i;
            }
            ++checked;
        } else if (r.homeCountry >= 151 && r.homeCountry <= 163) {
            // The first five members of the region, whatever the grade.
            std::vector<int> expected;
            // Home numbers 151 to 163 are regions, where neither patron nor interest is asked.
            for (int c = 1; c <= 117 && expected.size() < 5; ++c) {
                if (IsRegionMember(*w, r.homeCountry, c)) expected.push_back(c);
            }
            // The set is in ascending order and expected was filled in ascending order, so the two
            // can be compared directly. A region with fewer than five members gives a shorter list
            // on both sides.
            EXPECT_EQ(std::vector<int>(markets.begin(), markets.end()), expected) << i;
        }
    }
    // Without this the test would pass even if no row had reached the check against the clients.
    EXPECT_GT(checked, 0);
}

// The rows drawn at random are kept apart by a pause of 1 ms each: on a clock that stands still
// (every row drawn within one millisecond) the pauses alone must give each row a seed other than
// its neighbour's, and nothing waits for them.
TEST(CatalogueTest, EveryRowDrawnAtRandomIsSeededApartFromTheRowBefore) {
    auto w = StartedWorld();
    constexpr std::uint32_t kStart = 5000;
    // Startup has already distributed the rows once. On the stopped clock only the pauses move the
    // ticks, so the distance from kStart tells how many rows are done.
    w->clock = Clock::Stopped(kStart);
    std::map<std::uint32_t, std::uint32_t> firstSeed;  // of each row, by the pauses before it
    // One row may seed more than once. try_emplace keeps the first seed for each tick count and
    // ignores the rest, so the map ends up with one entry per row.
    w->hooks.seeded = [&](std::uint32_t seed) { firstSeed.try_emplace(w->clock.Ticks() - kStart, seed); };
    DistributeCatalogue(*w);
    EXPECT_EQ(w->clock.Ticks() - kStart, 262u);
    // The size has to be certain before the loop, since firstSeed[row] would insert a 0 for a
    // missing row. The keys run from 0 to 261 because the last pause has no row after it.
    ASSERT_EQ(firstSeed.size(), 262u);
    // Only neighbours must differ; rows further apart may share a seed.
    for (std::uint32_t row = 1; row < 262; ++row) EXPECT_NE(firstSeed[row], firstSeed[row - 1]) << row;
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// The fallbacks of the scenarios' random unit requests must each find a unit in the catalogue.
TEST(CataloguePromiseTest, EveryRandomUnitRequestOfTheScenariosHasCandidates) {
    auto w = StartedWorld();
    struct Request {
        int category, subtype, gradeMin, gradeMax, nationality;  // nationality 0: not asked
    };
    // Each row is category, subtype, lowest and highest grade, and nationality. Both grade limits
    // are included.
    const Request byGrade[] = {
        {5, 5, 1, 2, 0},  {5, 5, 2, 3, 0},  {5, 5, 0, 1, 0},  {5, 5, 0, 3, 0},   // Soldier
        {5, 6, 1, 2, 0},  {5, 6, 2, 3, 0},  {5, 6, 0, 1, 0},                     // Special soldier
        {5, 1, 0, 1, 0},  {5, 1, 1, 3, 0},  {5, 1, 0, 2, 0},  {5, 1, 2, 3, 0},   // Bodyguard
        {3, 6, 1, 2, 29},                                                        // Attacker, United States
        {3, 5, 1, 1, 29}, {3, 5, 2, 3, 29}, {3, 5, 1, 2, 29}, {3, 5, 2, 3, 26},  // Fighter
        {3, 4, 1, 2, 29},                                                        // Attack helicop.
    };
    for (const Request& q : byGrade) {
        int found = 0;
        for (int i = 1; i <= 597; ++i) {
            const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
            // Gaps cannot be drawn, and units in service or withheld do not count as candidates,
            // so a request they alone would satisfy must fail here.
            if (r.index == 0 || r.ownershipMark == kServing || r.ownershipMark == kWithheld) continue;
            if (r.category != q.category || r.subtype != q.subtype) continue;
            if (r.grade < q.gradeMin || r.grade > q.gradeMax) continue;
            if (q.nationality != 0) {
                // A unit fits the nationality if it was made there or is sold there. Empty market
                // entries are skipped.
                bool made = r.homeCountry == q.nationality;
                for (std::uint8_t c : r.sellingCountries) made = made || (c != 0 && c == q.nationality);
                if (!made) continue;
            }
            ++found;
        }
        EXPECT_GT(found, 0) << q.category << "/" << q.subtype << " grades " << q.gradeMin << "-" << q.gradeMax
                            << " from " << q.nationality;
    }
    struct PlaneRequest {
        int tonnesMin, tonnesMax;
        bool russian;
    };
    // The load limits are included, so the first request accepts exactly 2 tonnes.
    const PlaneRequest planes[] = {{2, 2, false},  {8, 12, true}, {7, 9, false},
                                   {8, 12, false}, {3, 5, false}, {12, 25, false}};
    for (const PlaneRequest& q : planes) {
        int found = 0;
        for (int i = 1; i <= 597; ++i) {
            const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
            if (r.index == 0 || !IsCargoPlane(r)) continue;
            if (r.cargoTonnes < q.tonnesMin || r.cargoTonnes > q.tonnesMax) continue;
            // The origin must match both ways: a request that is not Russian rejects Russian
            // planes. The two requests for 8 to 12 tonnes therefore each need a plane of their
            // own.
            if ((r.homeCountry == country::kRussia) != q.russian) continue;
            ++found;
        }
        EXPECT_GT(found, 0) << q.tonnesMin << "-" << q.tonnesMax << (q.russian ? " Russian" : "");
    }
}

TEST(CataloguePromiseTest, NearlyEveryCountryHasTradeGoods) {
    auto w = StartedWorld();
    int without = 0;
    for (int c = 1; c <= 117; ++c) {
        bool any = false;
        // The loop ends at the first suitable row, since one is enough for the country. It starts
        // at 41, past the gaps and the first units.
        for (int i = 41; i <= 597 && !any; ++i) {
            const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
            if (r.index == 0 || r.isIndividual || r.category == kAgencyPeople ||
                r.category == kHardMercenaries || r.category == kDocuments) {
                continue;
            }
            const bool listed = std::find(r.sellingCountries.begin(), r.sellingCountries.end(), c) !=
                                r.sellingCountries.end();
            const bool home = r.homeCountry == c;
            // Grade 0 is bought only where it is listed, grades 1 and 2 also in the home country,
            // and grade 3 only at home, which fits MarketCountriesByGrade, where grade 3 rows have
            // no markets.
            any = r.grade == 0 ? listed : r.grade <= 2 ? (listed || home) : home;
        }
        if (!any) ++without;
    }
    EXPECT_LE(without, 12);  // at most a tenth of the markets without arms to buy
}

}  // namespace
}  // namespace dm
