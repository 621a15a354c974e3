// What a saved game must agree with beyond the range of each field: the state play leaves behind.
// A file that passes every field's range can still hold a game no play reaches (free cargo above
// the planes' capacity, a unit posted where no station stands, a station stronger than its kind),
// and the rules trust these relations; such a file is refused rather than played.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/world.h"
#include "persistence/saved_game.h"

namespace dm {
namespace {

const TCatalogueRecord& RowOf(const SavedGame& s, int row) {
    return s.Catalogue[static_cast<std::size_t>(row)];
}

// The most a market can ask or pay for a row: its catalogue price with the largest political
// markup (40 %) and price drift (3 %), each rounded; the home discount only lowers it.
std::int64_t HighestPrice(const TCatalogueRecord& row) {
    return static_cast<std::int64_t>(row.price) * 3 / 2 + 3;
}

bool InPriceRange(std::int64_t price, const TCatalogueRecord& row) {
    return price >= 0 && price <= HighestPrice(row);
}

bool SelfFlying(const TCatalogueRecord& row) {
    return row.category == kAirForce && row.subtype != subtype::kAttackHelicopter;
}

std::string Slot(int s) {
    return "unit slot " + std::to_string(s);
}

std::string CheckUnits(const SavedGame& s) {
    for (int slot = 0; slot < kSavedUnitSlots; ++slot) {
        const TUnitSlot& u = s.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0) {
            // A freed slot is all zero (its two unused fields are kept as found).
            if (u.strength != StrengthVector{} || u.category != 0 || u.subtype != 0 || u.location != 0 ||
                u.experience != 0 || u.rank != 0 || u.cargoTonnes != 0 || u.value != 0)
                return Slot(slot) + " is free but holds a unit's values";
            continue;
        }
        const TCatalogueRecord& row = RowOf(s, u.unit);
        if (u.category != row.category || u.subtype != row.subtype || u.cargoTonnes != row.cargoTonnes)
            return Slot(slot) + " does not match its catalogue row";
        if (!InPriceRange(u.value, row)) return Slot(slot) + " holds a value of " + std::to_string(u.value);
        if (u.location != 0 && s.Countries[u.location].stationIndex == 0)
            return Slot(slot) + " is posted in a country where the agency has no station";
    }
    return {};
}

std::string CheckCargo(const SavedGame& s) {
    const int count = s.CargoHold.count();
    for (int lot = 1; lot <= kSavedCargoLots - 1; ++lot) {
        const TCargoLot& l = s.CargoHold[lot];
        if (lot > count) {
            if (l.index != 0) return "cargo lot " + std::to_string(lot) + " lies beyond the lot count";
            continue;
        }
        if (l.index == 0) return "cargo lot " + std::to_string(lot) + " is empty";
        const TCatalogueRecord& row = RowOf(s, l.index);
        if (!InPriceRange(l.price, row) || !InPriceRange(l.offer, row))
            return "cargo lot " + std::to_string(lot) + " holds a price no market asks";
    }
    return {};
}

// Cargo capacity and speed follow from what travels with the agency.
std::string CheckCapacity(const SavedGame& s) {
    std::int64_t capacity = 0, load = 0;
    int slowest = kNoPlaneSpeed;
    bool plane = false;
    for (int slot = 0; slot < kSavedUnitSlots; ++slot) {
        const TUnitSlot& u = s.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0 || u.location != 0) continue;
        const TCatalogueRecord& row = RowOf(s, u.unit);
        if (IsCargoPlane(row)) {
            capacity += row.cargoTonnes * 1000;
            if (slot >= 1) {  // as SlowestCargoPlane counts them
                plane = true;
                slowest = std::min<int>(slowest, row.speed);
            }
        } else if (!SelfFlying(row)) {
            load += row.weight;
        }
    }
    for (int lot = 1; lot <= s.CargoHold.count(); ++lot) {
        const TCargoLot& l = s.CargoHold[lot];
        load += static_cast<std::int64_t>(RowOf(s, l.index).weight) * l.quantity;
    }
    const TGameState& gs = s.gs;
    if (gs.maxCargo != capacity)
        return "a cargo capacity of " + std::to_string(gs.maxCargo) + " kg where the planes carry " +
               std::to_string(capacity) + " kg";
    if (gs.freeCargo > gs.maxCargo || gs.freeCargo < capacity - load)
        return "a free cargo capacity of " + std::to_string(gs.freeCargo) + " kg of " +
               std::to_string(gs.maxCargo) + " kg";
    // Without a plane the speed is that of a new game (1) or of the last plane gone (3000).
    if (plane ? gs.speed != slowest : gs.speed != 1 && gs.speed != kNoPlaneSpeed)
        return "a speed of " + std::to_string(gs.speed) + " mph";
    return {};
}

std::string CheckStations(const World& w, const SavedGame& s) {
    for (int k = 1; k <= kMaxStations; ++k) {
        const TStation& st = s.Stations[static_cast<std::size_t>(k)];
        const std::string which = "station " + std::to_string(k);
        if (st.kind == 0) {
            if (st.country != 0 || st.fullDefence != StrengthVector{} || st.defence != StrengthVector{})
                return which + " is free but holds a station's values";
            continue;
        }
        if (st.country == 0) return which + " stands in no country";
        if (s.Countries[st.country].stationIndex != k || s.Countries[st.country].stationKind != st.kind)
            return which + " is not the station of its country";
        if (st.fullDefence != w.StationKinds[st.kind].defence) return which + " has another kind's defence";
        for (int kind = 0; kind < kStrengthKinds; ++kind) {
            if (st.defence[kind] > st.fullDefence[kind])
                return which + " has a defence of " + std::to_string(st.defence[kind]) + " over its full " +
                       std::to_string(st.fullDefence[kind]);
        }
    }
    for (int c = 1; c <= kCountryCount; ++c) {
        const TCountryRecord& country = s.Countries[static_cast<std::size_t>(c)];
        const bool mirrored = country.stationIndex == 0
                                  ? country.stationKind == 0
                                  : s.Stations[country.stationIndex].country == c &&
                                        s.Stations[country.stationIndex].kind == country.stationKind;
        if (!mirrored) return CountryName(w, c) + " names a station that is not there";
        if (country.statusSince > s.gs.day) return CountryName(w, c) + " changed its status after today";
    }
    return {};
}

std::string CheckGroups(const SavedGame& s) {
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        const TEnemyGroup& group = s.EnemyGroups[static_cast<std::size_t>(g)];
        if (group.leader != 0 && group.groupClass == 0)
            return "enemy group " + std::to_string(g) + " has a leader but no kind of fight";
    }
    return {};
}

// The mission's own values are the scenario's, as the mission start copied them.
std::string CheckMission(const World& w, const SavedGame& s) {
    const TGameState& gs = s.gs;
    const TScenario& sc = w.Scenarios[gs.scenario];
    if (sc.number == 0) return "a scenario this game does not have";
    if (gs.missionType != sc.missionType || gs.objectiveTarget != sc.objectiveTarget ||
        gs.objectiveAmount != sc.objectiveAmount || gs.missionDays != sc.missionDays ||
        gs.attitudeBias != sc.attitudeBias)
        return "a mission that is not scenario " + std::to_string(gs.scenario);
    return {};
}

}  // namespace

std::string ImpossibleState(const World& w, const SavedGame& saved) {
    for (const std::string& why : {CheckMission(w, saved), CheckStations(w, saved), CheckUnits(saved),
                                   CheckCargo(saved), CheckCapacity(saved), CheckGroups(saved)}) {
        if (!why.empty()) return why;
    }
    return {};
}

}  // namespace dm
