#pragma once

// The end of the day: the world moves on, the report is shown and paid, the enemy strikes.

#include <cstdint>
#include <functional>

#include "data/encounter_codes.h"
#include "world/daily_report.h"

namespace dm {

struct World;
class Ui;

// The steps of the end of day that belong to other parts of the game. An unset hook does
// nothing (no drift, no mission check, no attack, stations earn nothing), so a test fakes only
// what it looks at.
struct EndOfDayHooks {
    std::function<void(World&)> rerollPriceDrift;
    std::function<void(World&, int unit, int event)> checkMission;
    // Whether the enemy attacks the station in `country` today: 0, or the encounter code with
    // the encounter already prepared.
    std::function<int(World&, int country)> checkStationAttack;
    // Prepares an encounter (101 a group raids a station, 44 a group ambushes the agency);
    // returns the code, 0 for no encounter.
    std::function<int(World&, int code, int first, int second)> prepareEncounter;
    // The combat screen for the prepared encounter, shown modally.
    std::function<void(World&, Ui&)> runEncounter;
    StationProfitFn stationProfit;
};

// The encounters the end of day asks for.
constexpr int kEncounterStationRaid = code::kGroupRaid;
constexpr int kEncounterAmbush = code::kGroupHere;
constexpr int kPoliticsChanged = 100;

// Runs once when a flight has crossed midnight (gs.daysPassed not 0): drift, politics, group
// moves, the report with the stations' income paid once for every day passed, the mission check,
// the station attacks, the raids, the ambushes, the check again and, when it ended, the
// mission-end screen. Returns 100 when some country's political status changed, else 0.
int EndOfDay(World& w, Ui& ui, const EndOfDayHooks& hooks);

}  // namespace dm
