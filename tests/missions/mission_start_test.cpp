#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actions/wiring.h"
#include "data/world.h"
#include "mission_fixture.h"
#include "missions/mission_start.h"
#include "missions/scenarios.h"

namespace dm {
namespace {

using testing::StartedWorld;

bool InArea(const World& w, int code, int country) {
    if (country < 1 || country > kCountryCount) return false;
    if (code == 0 || code == 250) return true;
    if (code <= 150) return code == country;
    if (code <= 200) return IsRegionMember(w, code, country);
    return w.Countries[country].continent == code - 200;
}

// What a station of a kind is worth in a country of wealth level L: L x 100,000 for a Cell up to
// L x 1,200,000 for a Base.
std::int64_t StationWorth(const World& w, int country, int kind) {
    static constexpr std::array<std::int64_t, 6> kPerLevel = {0, 100000, 200000, 300000, 600000, 1200000};
    return w.Countries[country].wealthLevel * kPerLevel[static_cast<std::size_t>(kind)];
}

class StartEveryScenario : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(StartEveryScenario, BuildsTheStartingStateOfTheScenario) {
    for (int s = 1; s <= 34; ++s) {
        auto w = StartedWorld(GetParam() + 1000 * static_cast<std::uint32_t>(s));
        const TScenario sc = w->Scenarios[s];
        SCOPED_TRACE(sc.name.str());
        ASSERT_TRUE(StartMission(*w, s, GameMissionHooks()));
        const TGameState& gs = w->gs;

        EXPECT_EQ(gs.cash, sc.initialCash * 1000);
        EXPECT_EQ(gs.missionType, sc.missionType);
        EXPECT_EQ(gs.missionDays, sc.missionDays);
        EXPECT_EQ(gs.objectiveTarget, sc.objectiveTarget);
        EXPECT_EQ(gs.objectiveAmount, sc.objectiveAmount);
        EXPECT_EQ(gs.briefingVariant, sc.briefingVariant);
        EXPECT_EQ(gs.missionName.view(), sc.name.view());
        EXPECT_EQ(gs.scenario, s);
        EXPECT_EQ(gs.missionOutcome, 0);
        EXPECT_TRUE(InArea(*w, sc.startArea, gs.location)) << int(gs.location);

        // Stations: one record per level entry, in entry order, each in its area, one per country.
        std::vector<int> levels;
        for (int k = 1; k <= kScenarioEntries; ++k) {
            if (sc.stations[k].level != 0) levels.push_back(sc.stations[k].level);
        }
        std::set<int> stationCountries;
        for (int k = 1; k <= kMaxStations; ++k) {
            const TStation& st = w->Stations[k];
            if (static_cast<std::size_t>(k) > levels.size()) {
                EXPECT_EQ(st.kind, 0) << "station " << k;
                continue;
            }
            EXPECT_EQ(st.kind, levels[static_cast<std::size_t>(k - 1)]) << "station " << k;
            EXPECT_TRUE(InArea(*w, sc.stations[k].location, st.country)) << "station " << k;
            EXPECT_EQ(w->Countries[st.country].stationIndex, k);
            stationCountries.insert(st.country);
        }
        EXPECT_EQ(stationCountries.size(), levels.size());

        // Units: cargo planes first, then every entry with the agency or at its station.
        std::multiset<std::pair<int, int>> expected;  // (row, location)
        int planes = 0;
        for (int k = 1; k <= kScenarioEntries; ++k) {
            const TScenarioEscort& e = sc.escort[k];
            if (e.unit == 0) continue;
            const bool plane = IsCargoPlane(w->Catalogue[e.unit]);
            planes += plane;
            const bool posted = !plane && e.station != 0 && e.station <= static_cast<int>(levels.size());
            expected.insert({e.unit, posted ? w->Stations[e.station].country : 0});
        }
        std::multiset<std::pair<int, int>> actual;
        for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
            const TUnitSlot& u = w->UnitSlots[slot];
            if (u.unit == 0) continue;
            actual.insert({u.unit, u.location});
            EXPECT_EQ(IsCargoPlane(w->Catalogue[u.unit]), slot <= planes) << "slot " << slot;
        }
        EXPECT_EQ(actual, expected);

        // The initial capital: cash, the units at their catalogue prices and the stations.
        std::int64_t capital = gs.cash;
        for (const auto& [row, location] : expected) capital += w->Catalogue[row].price;
        for (int k = 1; k <= static_cast<int>(levels.size()); ++k) {
            capital += StationWorth(*w, w->Stations[k].country, w->Stations[k].kind);
        }
        EXPECT_EQ(gs.initialCapital, capital);

        // Every mission starts with the escort inside its planes' load.
        EXPECT_GE(gs.freeCargo, 0);
        EXPECT_LE(gs.freeCargo, gs.maxCargo);

        // Standings drawn within bounds; groups copied and placed away from the stations.
        for (int c = 1; c <= kCountryCount; ++c) {
            EXPECT_GE(w->Countries[c].standing, -100) << "country " << c;
            EXPECT_LE(w->Countries[c].standing, 100) << "country " << c;
        }
        for (int g = 1; g <= kEnemyGroupCount; ++g) {
            const TEnemyGroup& group = w->EnemyGroups[g];
            EXPECT_EQ(group.leader, sc.groups[g].leader) << "group " << g;
            if (group.leader == 0) continue;
            EXPECT_GE(group.position, 1) << "group " << g;
            EXPECT_LE(group.position, kCountryCount) << "group " << g;
            // A group placed anywhere stays where it was put, away from the stations; a group put
            // into an area has made its first move from there and may stand anywhere.
            if (sc.groups[g].position == 0) {
                EXPECT_EQ(w->Countries[group.position].stationIndex, 0) << "group " << g;
            }
            for (const TEnemyLine& line : group.lines) {
                if (line.category == 0) continue;
                ASSERT_NE(line.unitType, 0) << "group " << g;
                EXPECT_EQ(w->Catalogue[line.unitType].category, line.category) << "group " << g;
                EXPECT_EQ(w->Catalogue[line.unitType].subtype, line.subtype) << "group " << g;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StartEveryScenario, ::testing::Values(1u, 77777u, 123456789u));

// The hooks see the state each step has built so far, and get the scenario's arguments.
TEST(StartMission, CallsTheWorldStepsInOrderWithTheirArguments) {
    auto w = StartedWorld(555);
    std::vector<std::string> calls;
    MissionHooks h;
    h.randomiseStandings = [&](World& world) {
        calls.push_back("standings bias " + std::to_string(world.gs.attitudeBias));
    };
    h.setStandings = [&](World&, int code, int centre) {
        calls.push_back("set " + std::to_string(code) + " " + std::to_string(centre));
    };
    h.applyConditionSeeds = [&](World& world) {
        std::string seeds = "seeds";
        for (int s = 1; s <= 5; ++s) {
            seeds += " " + std::to_string(world.gs.conditionSeeds[s].count) + "/" +
                     std::to_string(world.gs.conditionSeeds[s].parameter);
        }
        calls.push_back(seeds);
    };
    h.buildMarketStock = [&](World& world) {
        calls.push_back("market " + std::to_string(world.gs.location));
    };
    h.moveEnemyGroups = [&](World& world, bool placing) {
        calls.push_back("groups " + std::to_string(placing) + " leader " +
                        std::to_string(world.EnemyGroups[1].leader));
    };
    h.unitChooser = [&](World&, int category, int subtype, int country) {
        calls.push_back("choose " + std::to_string(category) + "/" + std::to_string(subtype) + " for " +
                        std::to_string(country));
        return static_cast<std::uint16_t>(category * 100 + subtype);
    };

    // Central Intelligence: eight attitude settings and no group. Its last setting is replaced by one
    // for anywhere, and the two free entries get a zero value for a continent and a code whose high
    // bytes are to be ignored.
    w->Scenarios[13].attitudes[7] = {250, 40};
    w->Scenarios[13].attitudes[8] = {201, 0};
    w->Scenarios[13].attitudes[9] = {0x300 + 29, 50};
    ASSERT_TRUE(StartMission(*w, 13, h));
    const std::vector<std::string> expected13 = {
        "standings bias -10", "set 202 100",      "set 203 100", "set 151 -50", "set 26 -100",
        "set 38 -100",        "set 81 -40",       "set 87 -100", "set 29 50",   "seeds 5/0 3/0 3/0 2/0 3/0",
        "market 29",          "groups 1 leader 0"};
    EXPECT_EQ(calls, expected13);

    calls.clear();
    NewWorld(*w);
    ASSERT_TRUE(StartMission(*w, 34, h));  // two groups; world situation 10
    const std::vector<std::string> expected34 = {"standings bias -20",
                                                 "set 66 -100",
                                                 "set 73 -10",
                                                 "set 59 100",
                                                 "seeds 5/0 3/0 3/0 2/0 3/0",
                                                 "market " + std::to_string(w->gs.location),
                                                 "groups 1 leader 33",
                                                 "choose 5/8 for 26",
                                                 "choose 2/4 for 26",
                                                 "choose 5/2 for 26",
                                                 "choose 2/4 for 26",
                                                 "choose 3/4 for 26",
                                                 "choose 2/5 for 26"};
    EXPECT_EQ(calls, expected34);
    EXPECT_EQ(w->EnemyGroups[1].lines[0].unitType, 508);
    EXPECT_EQ(w->EnemyGroups[2].lines[2].unitType, 205);
}

TEST(StartMission, WorldSituationCodesSeedThePoliticalConditions) {
    struct Case {
        int code;
        std::array<int, 5> counts;
        int warContinent;
    };
    const Case cases[] = {
        {5, {3, 2, 2, 2, 2}, 0},   {10, {5, 3, 3, 2, 3}, 0},  {20, {6, 3, 4, 3, 4}, 0},
        {23, {2, 1, 12, 1, 2}, 0}, {25, {2, 1, 2, 1, 12}, 0}, {425, {2, 1, 2, 1, 5}, 4},
        {525, {2, 1, 1, 1, 3}, 5}, {625, {2, 1, 2, 1, 5}, 6}, {7, {0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const ConditionSeedCounts seeds = ConditionSeedsFor(c.code);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(seeds.counts[i], c.counts[static_cast<std::size_t>(i)]) << c.code;
        EXPECT_EQ(seeds.warContinent, c.warContinent) << c.code;
    }
    // Asia in Flames: its wars are drawn in Asia.
    auto w = StartedWorld(99);
    ASSERT_TRUE(StartMission(*w, 20));
    EXPECT_EQ(w->gs.conditionSeeds[5].count, 3);
    EXPECT_EQ(w->gs.conditionSeeds[5].parameter, 5);
    EXPECT_EQ(w->gs.conditionSeeds[4].parameter, 0);
}

TEST(StartMission, EscortUnitsAreTheSameAtEveryStartOfARun) {
    auto w = StartedWorld(31337);
    auto rows = [&] {
        std::multiset<int> r;
        for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
            if (w->UnitSlots[slot].unit != 0) r.insert(w->UnitSlots[slot].unit);
        }
        return r;
    };
    ASSERT_TRUE(StartMission(*w, 33, GameMissionHooks()));  // all but one entry drawn at random
    const auto first = rows();
    NewWorld(*w);
    ASSERT_TRUE(StartMission(*w, 33, GameMissionHooks()));
    EXPECT_EQ(rows(), first);
}

TEST(StartMission, AStationNumberWithoutAStationLeavesTheUnitWithTheAgency) {
    auto w = StartedWorld(2024);
    ASSERT_TRUE(StartMission(*w, 18, GameMissionHooks()));  // BND: an agent posted to station 19 of 8
    const int agent = w->Scenarios[18].escort[10].unit;
    ASSERT_EQ(w->Scenarios[18].escort[10].station, 19);
    bool found = false;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        if (w->UnitSlots[slot].unit == agent) {
            found = true;
            EXPECT_EQ(w->UnitSlots[slot].location, 0);
        }
    }
    EXPECT_TRUE(found);
}

// Planes are all taken in with the agency before the stations exist; a station number on a plane's
// entry must not add the plane a second time.
TEST(StartMission, ACargoPlaneWithAStationNumberJoinsTheAgencyOnce) {
    auto w = StartedWorld(2025);
    TScenarioEscort& plane = w->Scenarios[1].escort[8];  // Tutorial Mission: its one C-130J
    ASSERT_TRUE(IsCargoPlane(w->Catalogue[plane.unit]));
    plane.station = 3;
    ASSERT_TRUE(StartMission(*w, 1, GameMissionHooks()));
    int copies = 0;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        if (w->UnitSlots[slot].unit != plane.unit) continue;
        ++copies;
        EXPECT_EQ(slot, 1);
        EXPECT_EQ(w->UnitSlots[slot].location, 0);
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(w->gs.maxCargo, w->Catalogue[plane.unit].cargoTonnes * 1000);
}

TEST(StartMission, AContinentStartDrawsItsCountryAnew) {
    std::set<int> starts;
    for (std::uint32_t t = 1; t <= 8; ++t) {
        auto w = StartedWorld(t * 7919);
        ASSERT_TRUE(StartMission(*w, 2));  // Deep Undercover starts somewhere in Europe
        EXPECT_EQ(w->Countries[w->gs.location].continent, 1);
        starts.insert(w->gs.location);
    }
    EXPECT_GT(starts.size(), 1u);
}

TEST(StartMission, TheFirstRowStartsTheTutorial) {
    auto w = StartedWorld(12);
    ASSERT_TRUE(SelectScenario(*w, 1));
    EXPECT_EQ(w->gs.tutorial, 1);
    EXPECT_EQ(w->gs.scenario, 1);
    NewWorld(*w);
    w->gs.tutorial = 1;
    ASSERT_TRUE(SelectScenario(*w, 6));
    EXPECT_EQ(w->gs.tutorial, 0);
    EXPECT_EQ(w->gs.scenario, 6);
}

TEST(StartMission, ARecordWithoutAScenarioStartsNothing) {
    auto w = StartedWorld(8);
    const TGameState before = w->gs;
    EXPECT_FALSE(StartMission(*w, 35));
    EXPECT_FALSE(StartMission(*w, 0));
    EXPECT_FALSE(StartMission(*w, 41));
    EXPECT_EQ(w->gs.cash, before.cash);
    EXPECT_EQ(w->gs.location, before.location);
    EXPECT_EQ(w->UnitSlots[1].unit, 0);
}

TEST(StartMission, AStationAreaWithoutAFittingCountryTakesItsFirstFreeCountry) {
    auto w = StartedWorld(4);
    for (int c = 1; c <= kCountryCount; ++c) w->Countries[c].standing = -100;  // hostile everywhere
    const int first = PickStationCountry(*w, 206);
    EXPECT_EQ(w->Countries[first].continent, 6);
    for (int c = 1; c < first; ++c) EXPECT_NE(w->Countries[c].continent, 6) << c;
    PlaceStation(*w, first, 1, true);
    const int second = PickStationCountry(*w, 206);
    EXPECT_NE(second, first);
    EXPECT_EQ(w->Countries[second].continent, 6);
    EXPECT_EQ(PickStationCountry(*w, 59), 59);  // a country is taken as it is
}

}  // namespace
}  // namespace dm
