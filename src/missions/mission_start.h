#pragma once

// Turning a scenario into the starting game state.

#include <cstdint>
#include <functional>

namespace dm {

struct World;

// Steps of the mission start that belong to other subsystems: the politics and the enemy groups
// of the world simulation, the market of the trade rules and the computer side's unit chooser.
// An unset hook is skipped, so a test can start a mission with only the parts it looks at.
struct MissionHooks {
    // Every country's standing drawn around gs.attitudeBias.
    std::function<void(World&)> randomiseStandings;
    // The standing of a country, a region's or a continent's countries drawn around a centre.
    std::function<void(World&, int locationCode, int centre)> setStandings;
    // The political conditions that gs.conditionSeeds asks for.
    std::function<void(World&)> applyConditionSeeds;
    // The market of the country the agency is in (gs.location).
    std::function<void(World&)> buildMarketStock;
    // The first placement of the enemy groups (placing = true).
    std::function<void(World&, bool placing)> moveEnemyGroups;
    // A catalogue row of a category and subtype suited to a country (0 = none).
    std::function<std::uint16_t(World&, int category, int subtype, int country)> unitChooser;
};

// The five (count, continent) pairs for political statuses 1..5 of a world situation code.
struct ConditionSeedCounts {
    int counts[5] = {0, 0, 0, 0, 0};
    int warContinent = 0;  // the continent of status 5; 0 = any
};
ConditionSeedCounts ConditionSeedsFor(int worldSituation);

// Builds the starting game state of scenario s (1..34) on a clean world (after NewWorld or
// StartupWorld). Returns false, changing nothing, for a record without a scenario.
bool StartMission(World& w, int s, const MissionHooks& hooks = {});

// The player confirms grid row `row` of the scenario selection: row 1 is the tutorial mission and
// turns the tutorial on, any other row turns it off; then the mission starts.
bool SelectScenario(World& w, int row, const MissionHooks& hooks = {});

// gs.initialCapital := cash + the catalogue prices of the units in slots 1..239 + the stations'
// values.
void ComputeInitialCapital(World& w);

// Where station entry `location` of a scenario is placed: the country itself for a code up to
// 150; otherwise a random country of the area that has no station and a standing of at least -30.
// After a bounded number of draws, the first country of the area without a station.
int PickStationCountry(World& w, int location);

}  // namespace dm
