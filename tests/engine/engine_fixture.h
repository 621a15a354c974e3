#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "data/world.h"
#include "engine/session.h"

namespace dm::testing {

inline bool IsOk(const std::string& answer) {
    return answer.rfind(R"({"ok":true)", 0) == 0;
}
inline bool Has(const std::string& answer, const std::string& part) {
    return answer.find(part) != std::string::npos;
}

// Individual rows that more than one slot holds (a scenario may start with one person twice; the
// first of them to leave clears the mark of all).
inline std::set<int> SharedIndividuals(const World& w) {
    std::set<int> seen, shared;
    for (const TUnitSlot& u : w.UnitSlots) {
        if (u.unit == 0 || !w.Catalogue[u.unit].isIndividual) continue;
        if (!seen.insert(u.unit).second) shared.insert(u.unit);
    }
    return shared;
}

// What is wrong with the world's bookkeeping, or an empty text when it all adds up.
inline std::string BrokenInvariant(const World& w, const std::set<int>& shared = {}) {
    const TGameState& gs = w.gs;
    std::int64_t capacity = 0;
    std::int64_t load = 0;
    for (int slot = 0; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0 || u.location != 0) continue;
        const TCatalogueRecord& r = w.Catalogue[u.unit];
        if (IsCargoPlane(r))
            capacity += r.cargoTonnes * 1000;
        else if (r.category != kAirForce || r.subtype == subtype::kAttackHelicopter)
            load += r.weight;
    }
    for (int lot = 1; lot <= w.CargoHold.count(); ++lot)
        load +=
            static_cast<std::int64_t>(w.Catalogue[w.CargoHold[lot].index].weight) * w.CargoHold[lot].quantity;
    if (gs.scenario != 0 && gs.maxCargo != capacity)
        return "maxCargo " + std::to_string(gs.maxCargo) + " but the planes carry " +
               std::to_string(capacity);
    if (gs.scenario != 0 && gs.freeCargo != capacity - load)
        return "freeCargo " + std::to_string(gs.freeCargo) + " but " + std::to_string(capacity - load) +
               " is free";

    for (int slot = 0; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0) continue;
        const TCatalogueRecord& r = w.Catalogue[u.unit];
        if (r.isIndividual && !shared.contains(u.unit) && r.ownershipMark != kServing &&
            r.ownershipMark != kServingCaptured)
            return "slot " + std::to_string(slot) + " holds individual row " + std::to_string(u.unit) +
                   " marked " + std::to_string(r.ownershipMark);
    }
    // The selectable characters are marked as serving from the start, so that no market sells them.
    for (int row = kAgencyCharacters + 1; row <= CatalogueCount(w); ++row) {
        const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
        if (!r.isIndividual || (r.ownershipMark != kServing && r.ownershipMark != kServingCaptured)) continue;
        bool held = false;
        for (const TUnitSlot& u : w.UnitSlots) held = held || u.unit == row;
        for (int lot = 1; lot <= w.CargoHold.count(); ++lot) held = held || w.CargoHold[lot].index == row;
        if (!held)
            return "row " + std::to_string(row) + " is marked as serving but the agency does not hold it";
    }

    for (int c = 1; c <= kCountryCount; ++c) {
        const TCountryRecord& country = w.Countries[static_cast<std::size_t>(c)];
        if (country.stationIndex == 0) {
            if (country.stationKind != 0)
                return "country " + std::to_string(c) + " has a kind but no station";
            continue;
        }
        const TStation& st = w.Stations[country.stationIndex];
        if (st.country != c || st.kind != country.stationKind)
            return "country " + std::to_string(c) + " mirrors its station wrongly";
    }
    for (int k = 1; k <= kMaxStations; ++k) {
        const TStation& st = w.Stations[static_cast<std::size_t>(k)];
        if (st.kind != 0 && w.Countries[st.country].stationIndex != k)
            return "station " + std::to_string(k) + " is not mirrored by its country";
    }

    if (w.CargoHold.count() > kListCapacity || w.MarketStock.count() > kListCapacity ||
        w.MarketRows.count() > kListCapacity)
        return "a list holds more than 250 entries";
    if (w.EventLog[0].value > kEventLogCapacity) return "the event log overflows";
    if (w.NewsList.count > kNewsCapacity || w.EnemyMoves.count > kEnemyGroupCount)
        return "news or moves overflow";
    return {};
}

}  // namespace dm::testing
