#include "world/enemy_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "world_fixture.h"

namespace dm {
namespace {

using testing::MakeWorld;
using testing::SetGroup;

TEST(ObserveMoveTest, StationsSeeTheirCountryAndComplexesAndBasesTheNeighbours) {
    auto w = MakeWorld();
    ASSERT_NE(PlaceStation(*w, 9, 5, true), 0);   // a Base in Great Britain
    ASSERT_NE(PlaceStation(*w, 26, 5, true), 0);  // a Base in Russia
    ASSERT_NE(PlaceStation(*w, 4, 1, true), 0);   // a Cell in Denmark
    struct Case {
        int from, to, seen, observer;
    };
    const Case cases[] = {
        {11, 4, 2, 4},  // Spain into the Cell's country: the arrival is seen
        {4, 11, 1, 4},  // leaving it: the departure is seen
        {11, 2, 0, 0},  // a Cell does not watch its neighbours (Sweden lists Denmark)
        {1, 3, 3, 26},  // Norway next to the British Base, Finland next to the Russian one
        {9, 10, 3, 9},  // from the Base's own country to Ireland, which lists it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const MoveSighting s = ObserveMove(*w, c.from, c.to);
        EXPECT_EQ(s.seen, c.seen);
        EXPECT_EQ(s.observer, c.observer);
    }
}

TEST(MoveEnemyGroupsTest, FirstPlacementAvoidsStations) {
    auto w = MakeWorld();
    // Stations everywhere in Europe but Spain (11), and in the two Americas' first countries.
    for (int c = 1; c <= 30; ++c) {
        if (c != 11) {
            ASSERT_NE(PlaceStation(*w, c, 1, true), 0);
        }
    }
    ASSERT_NE(PlaceStation(*w, 31, 1, true), 0);
    for (int g = 1; g <= 10; ++g) SetGroup(*w, g, 500, g % 2 == 0 ? kAnywhere : kAnyCountry);
    SetGroup(*w, 11, 501, 153);  // Germany, Great Britain, Spain, Italy
    SetGroup(*w, 12, 502, 201);  // Europe

    MoveEnemyGroups(*w, true);

    for (int g = 1; g <= 10; ++g) {
        const int p = w->EnemyGroups[g].position;
        EXPECT_TRUE(p >= 1 && p <= kCountryCount) << g;
        EXPECT_FALSE(HasStationIn(*w, p)) << g;
    }
    // Only the two groups given an area move on the first day, out of Spain.
    ASSERT_EQ(w->EnemyMoves.count, 2);
    for (int i = 1; i <= 2; ++i) {
        const TEnemyMove& m = w->EnemyMoves.entries[i];
        EXPECT_EQ(m.group, 10 + i);
        EXPECT_EQ(m.from, 11);
        EXPECT_EQ(w->EnemyGroups[m.group].position, m.to);
        EXPECT_NE(m.to, 11);
    }
}

TEST(ChooseDestinationTest, AvoidingStationsNeverEndsInOne) {
    const std::vector<int> spainsNeighbours = {12, 5};
    std::vector<int> restOfEurope;
    for (int c = 1; c <= 28; ++c) {
        if (c != 11) restOfEurope.push_back(c);
    }
    for (const std::vector<int>* stations :
         std::vector<const std::vector<int>*>{&spainsNeighbours, &restOfEurope}) {
        auto w = MakeWorld();
        for (int c : *stations) ASSERT_NE(PlaceStation(*w, c, 2, true), 0);
        SetGroup(*w, 1, 500, 11, 152);  // in Spain, with a home area
        for (int i = 0; i < 100; ++i) {
            const int d = ChooseDestination(*w, 1, true);
            ASSERT_TRUE(d >= 1 && d <= kCountryCount);
            EXPECT_NE(d, 11);
            EXPECT_FALSE(HasStationIn(*w, d)) << d;
            // While Europe has room the group keeps to its continent.
            if (stations == &spainsNeighbours) {
                EXPECT_EQ(w->Countries[d].continent, 1) << d;
            }
        }
    }
}

}  // namespace
}  // namespace dm
