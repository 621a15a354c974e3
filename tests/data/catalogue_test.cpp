#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "data/world.h"

namespace dm {
namespace {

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
    EXPECT_EQ(w->Catalogue[169].price, 880000);
}

}  // namespace
}  // namespace dm
