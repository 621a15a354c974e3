#include "missions/mission_start.h"

#include "data/world.h"
#include "trade/stations.h"

namespace dm {
namespace {

// The draws of a station's country are repeated while the country is taken or hostile; the
// bound keeps an area without a fitting country from stopping the mission start.
constexpr int kStationCountryDraws = 500;

bool InArea(const World& w, int code, int country) {
    if (code == kAnywhere || code == kAnyCountry) return true;
    if (code >= kFirstRegion && code <= 200) return IsRegionMember(w, code, country);
    if (code >= kFirstContinent && code <= 206) {
        return w.Countries[static_cast<std::size_t>(country)].continent == code - 200;
    }
    return code == country;
}

// The first country of an area, or the first one without a station.
int FirstCountryOf(const World& w, int code, bool withoutStation) {
    for (int c = 1; c <= kCountryCount; ++c) {
        if (!InArea(w, code, c)) continue;
        if (withoutStation && w.Countries[static_cast<std::size_t>(c)].stationIndex != 0) continue;
        return c;
    }
    return 0;
}

int StartCountry(World& w, int area) {
    if (area >= 1 && area <= 150) return area;
    int c = ResolveLocation(w, area, 0);
    if (c < 1 || c > kCountryCount) c = FirstCountryOf(w, area, false);
    return c;
}

void SetConditionSeeds(World& w, int worldSituation) {
    const ConditionSeedCounts seeds = ConditionSeedsFor(worldSituation);
    for (int status = 1; status <= 5; ++status) {
        TConditionSeed& seed = w.gs.conditionSeeds[static_cast<std::size_t>(status)];
        seed.count = static_cast<std::uint8_t>(seeds.counts[status - 1]);
        seed.parameter = static_cast<std::uint8_t>(status == 5 ? seeds.warContinent : 0);
    }
}

void InsertEscort(World& w, int row, int location) {
    if (row != 0) InsertUnit(w, row, 0, location);
}

}  // namespace

ConditionSeedCounts ConditionSeedsFor(int worldSituation) {
    switch (worldSituation) {
        case 5:
            return {{3, 2, 2, 2, 2}, 0};
        case 10:
            return {{5, 3, 3, 2, 3}, 0};
        case 20:
            return {{6, 3, 4, 3, 4}, 0};
        case 23:
            return {{2, 1, 12, 1, 2}, 0};
        case 25:
            return {{2, 1, 2, 1, 12}, 0};
        case 425:
            return {{2, 1, 2, 1, 5}, 4};
        case 525:
            return {{2, 1, 1, 1, 3}, 5};
        case 625:
            return {{2, 1, 2, 1, 5}, 6};
        default:
            return {};
    }
}

int PickStationCountry(World& w, int location) {
    if (location >= 1 && location <= 150) return location;
    for (int attempt = 0; attempt < kStationCountryDraws; ++attempt) {
        const int c = ResolveLocation(w, location, attempt);
        if (c < 1 || c > kCountryCount) continue;
        const TCountryRecord& country = w.Countries[static_cast<std::size_t>(c)];
        if (country.stationIndex == 0 && country.standing >= -30) return c;
    }
    return FirstCountryOf(w, location, true);
}

bool StartMission(World& w, int s, const MissionHooks& hooks) {
    if (s < 1 || s > kScenarioRecords || w.Scenarios[static_cast<std::size_t>(s)].number == 0) return false;
    const TScenario& sc = w.Scenarios[static_cast<std::size_t>(s)];

    // 1. The starting country.
    w.gs.location = static_cast<std::uint8_t>(StartCountry(w, sc.startArea));

    // 2. The political conditions the world starts with.
    SetConditionSeeds(w, sc.worldSituation);

    // 3, 4. Standings: around the bias everywhere, then the scenario's own settings.
    w.gs.attitudeBias = sc.attitudeBias;
    if (hooks.randomiseStandings) hooks.randomiseStandings(w);
    for (const TAttitudeSetting& a : sc.attitudes) {
        if (a.value == 0) continue;
        const int code = a.location & 0xFF;
        if (code == kAnywhere || code == kAnyCountry || code > 210) continue;
        if (hooks.setStandings) hooks.setStandings(w, code, a.value);
    }

    // 5, 6. Cargo planes first, then the rest of the escort that travels with the agency.
    for (int k = 1; k <= kScenarioEntries; ++k) {
        const int row = sc.escort[static_cast<std::size_t>(k)].unit;
        if (row != 0 && IsCargoPlane(w.Catalogue[static_cast<std::size_t>(row)])) InsertEscort(w, row, 0);
    }
    for (int k = 1; k <= kScenarioEntries; ++k) {
        const TScenarioEscort& e = sc.escort[static_cast<std::size_t>(k)];
        if (e.unit != 0 && !IsCargoPlane(w.Catalogue[e.unit]) && e.station == 0) InsertEscort(w, e.unit, 0);
    }

    // 7. The stations, in entry order: the k-th one placed is station record k.
    for (int k = 1; k <= kScenarioEntries; ++k) {
        const TScenarioStation& st = sc.stations[static_cast<std::size_t>(k)];
        if (st.level == 0) continue;
        const int country = PickStationCountry(w, st.location);
        if (country != 0) PlaceStation(w, country, st.level, true);
    }

    // 8. Units posted at stations; a station number that names no station leaves the unit with the
    // agency. Cargo planes were all inserted in step 5 and are not inserted a second time.
    for (int k = 1; k <= kScenarioEntries; ++k) {
        const TScenarioEscort& e = sc.escort[static_cast<std::size_t>(k)];
        if (e.unit == 0 || e.station == 0 || IsCargoPlane(w.Catalogue[e.unit])) continue;
        int location = 0;
        if (e.station <= kMaxStations && w.Stations[e.station].kind != 0)
            location = w.Stations[e.station].country;
        InsertEscort(w, e.unit, location);
    }

    // 9. The mission's name and number.
    w.gs.missionName = sc.name.view();
    w.gs.scenario = static_cast<std::uint8_t>(s);

    // 10. The political conditions, then the market where the agency is.
    if (hooks.applyConditionSeeds) hooks.applyConditionSeeds(w);
    if (hooks.buildMarketStock) hooks.buildMarketStock(w);

    // 11. Cash and the objective.
    w.gs.cash = sc.initialCash * 1000;
    w.gs.missionType = sc.missionType;
    w.gs.objectiveTarget = sc.objectiveTarget;
    w.gs.objectiveAmount = sc.objectiveAmount;
    w.gs.missionDays = sc.missionDays;
    w.gs.briefingVariant = sc.briefingVariant;

    // 12, 13. The enemy groups, copied and placed.
    for (int g = 1; g <= kEnemyGroupCount; ++g) w.EnemyGroups[static_cast<std::size_t>(g)] = TEnemyGroup{};
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        w.EnemyGroups[static_cast<std::size_t>(g)] = sc.groups[static_cast<std::size_t>(g)];
    }
    if (hooks.moveEnemyGroups) hooks.moveEnemyGroups(w, true);

    // 14. The unit type of every line of every group.
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        TEnemyGroup& group = w.EnemyGroups[static_cast<std::size_t>(g)];
        for (TEnemyLine& line : group.lines) {
            if (line.category == 0 || !hooks.unitChooser) continue;
            line.unitType = hooks.unitChooser(w, line.category, line.subtype, group.nationality);
        }
    }

    // 15. What the agency is worth at the start.
    ComputeInitialCapital(w);
    return true;
}

bool SelectScenario(World& w, int row, const MissionHooks& hooks) {
    w.gs.tutorial = row == 1 ? 1 : 0;
    return StartMission(w, row, hooks);
}

void ComputeInitialCapital(World& w) {
    std::int64_t capital = w.gs.cash;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const int row = w.UnitSlots[static_cast<std::size_t>(slot)].unit;
        if (row != 0) capital += w.Catalogue[static_cast<std::size_t>(row)].price;
    }
    for (int k = 1; k <= kMaxStations; ++k) {
        const TStation& st = w.Stations[static_cast<std::size_t>(k)];
        if (st.kind != 0) capital += StationPrice(w, st.country, st.kind);
    }
    w.gs.initialCapital = static_cast<std::int32_t>(capital);
}

}  // namespace dm
