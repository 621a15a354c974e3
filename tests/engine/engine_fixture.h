/*
 * Gives the engine tests their common tools: matching answers as text, checking a world's
 * bookkeeping and playing a session through its modal steps. Player sends each command through Do,
 * which keeps the answer and shows it to an optional watcher; Decline and Fight are built on Do
 * and repeat until no step is open. BrokenInvariant works on the world alone and recomputes from
 * the slots, lots and stations what the game state claims. SharedIndividuals supplies the rows its
 * ownership check has to leave out.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "combat/encounter.h"
#include "data/world.h"
#include "engine/session.h"

namespace dm::testing {

// Searching backwards from position 0 can match only at the very start, so an "ok":true deeper in
// the answer does not count.
inline bool IsOk(const std::string& answer) {
    return answer.rfind(R"({"ok":true)", 0) == 0;
}
inline bool Has(const std::string& answer, const std::string& part) {
    return answer.find(part) != std::string::npos;
}

// Individual rows that more than one slot holds (a scenario may start with one person twice; the
// first of them to leave clears the mark of all).
inline std::set<int> SharedIndividuals(const World& w) {
    // Inserting a row that was seen before reports false, and that is how the second holder of a
    // row is noticed.
    std::set<int> seen, shared;
    for (const TUnitSlot& u : w.UnitSlots) {
        if (u.unit == 0 || !w.Catalogue[u.unit].isIndividual) continue;
        if (!seen.insert(u.unit).second) shared.insert(u.unit);
    }
    return shared;
}

// What is wrong with the world's bookkeeping, or an empty text when it all adds up.
inline std::string BrokenInvariant(const World& w, const std::set<int>& shared = {}) {
    // The checks run in a fixed order and the first that fails is reported, so later ones may be
    // broken as well. Nothing is changed.
    const TGameState& gs = w.gs;
    std::int64_t capacity = 0;
    std::int64_t load = 0;
    for (int slot = 0; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        // Skips empty slots and units with a location other than 0; neither their capacity nor
        // their weight counts.
        if (u.unit == 0 || u.location != 0) continue;
        const TCatalogueRecord& r = w.Catalogue[u.unit];
        // Cargo planes give room and the rest take it up. Tonnes are multiplied by 1000 to match
        // the weights: a plane of 20 tonnes adds 20000. Air force units that are neither cargo
        // planes nor attack helicopters add nothing to either side.
        if (IsCargoPlane(r))
            capacity += r.cargoTonnes * 1000;
        else if (r.category != kAirForce || r.subtype == subtype::kAttackHelicopter)
            load += r.weight;
    }
    for (int lot = 1; lot <= w.CargoHold.count(); ++lot)
        load +=
            static_cast<std::int64_t>(w.Catalogue[w.CargoHold[lot].index].weight) * w.CargoHold[lot].quantity;
    // Capacity and load are compared only once a scenario is set.
    if (gs.scenario != 0 && gs.maxCargo != capacity)
        return "maxCargo " + std::to_string(gs.maxCargo) + " but the planes carry " +
               std::to_string(capacity);
    // With a capacity of 20000 and a load of 1500, freeCargo has to be 18500.
    if (gs.scenario != 0 && gs.freeCargo != capacity - load)
        return "freeCargo " + std::to_string(gs.freeCargo) + " but " + std::to_string(capacity - load) +
               " is free";

    for (int slot = 0; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0) continue;
        const TCatalogueRecord& r = w.Catalogue[u.unit];
        // A person in a slot must carry one of the two serving marks. Shared rows are exempt, as
        // the mark may be gone while another slot still holds them.
        if (r.isIndividual && !shared.contains(u.unit) && r.ownershipMark != kServing &&
            r.ownershipMark != kServingCaptured)
            return "slot " + std::to_string(slot) + " holds individual row " + std::to_string(u.unit) +
                   " marked " + std::to_string(r.ownershipMark);
    }
    // The selectable characters are marked as serving from the start, so that no market sells them.
    for (int row = kAgencyCharacters + 1; row <= CatalogueCount(w); ++row) {
        // The opposite direction: a row marked as serving must be found in a unit slot or among
        // the cargo lots.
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
        // Index 0 stands for no station, and the kind stored with the country must then be 0 too.
        if (country.stationIndex == 0) {
            if (country.stationKind != 0)
                return "country " + std::to_string(c) + " has a kind but no station";
            continue;
        }
        const TStation& st = w.Stations[country.stationIndex];
        if (st.country != c || st.kind != country.stationKind)
            return "country " + std::to_string(c) + " mirrors its station wrongly";
    }
    // The other way round: a station in use must be the one its country points to. Two stations
    // naming the same country fail here, since the country can hold only one index.
    for (int k = 1; k <= kMaxStations; ++k) {
        const TStation& st = w.Stations[static_cast<std::size_t>(k)];
        if (st.kind != 0 && w.Countries[st.country].stationIndex != k)
            return "station " + std::to_string(k) + " is not mirrored by its country";
    }

    if (w.CargoHold.count() > kListCapacity || w.MarketStock.count() > kListCapacity ||
        w.MarketRows.count() > kListCapacity)
        return "a list holds more than 250 entries";
    // Entry 0 of the event log holds the number of entries, not an event.
    if (w.EventLog[0].value > kEventLogCapacity) return "the event log overflows";
    if (w.NewsList.count > kNewsCapacity || w.EnemyMoves.count > kEnemyGroupCount)
        return "news or moves overflow";
    return {};
}

// A session played command by command, with the ways of answering its modal steps the tests use.
struct Player {
    EngineSession s;
    // The latest answer given through Do. Commands sent straight to the session leave it alone.
    std::string last;
    // Sees every command and its answer.
    std::function<void(const std::string& command, const std::string& answer)> watch;

    // The watcher receives a reference to last, so calling Do from inside it would change the
    // answer it is reading.
    std::string Do(const std::string& cmd) {
        last = s.Handle(cmd);
        if (watch) watch(cmd, last);
        return last;
    }
    World& W() { return s.world(); }

    // Answers every open step the cautious way: declines where the dialog offers it, otherwise
    // fights with nothing deployed.
    void Decline() {
        // The limit of 100 rounds keeps a step that never closes from hanging the test; the step
        // may then still be open on return.
        for (int guard = 0; s.Await() != Awaiting::None && guard < 100; ++guard) {
            switch (s.Await()) {
                case Awaiting::Prompt:
                    Do("answer no");
                    break;
                case Awaiting::Encounter: {
                    const EncounterDialog& d = *s.Dialog();
                    // The second button declines, but only if it is enabled. Otherwise the notice
                    // is confirmed, or the encounter accepted when that is all there is, which can
                    // lead to the deployment and battle cases below.
                    if (d.Bt2().visible && d.Bt2().enabled)
                        Do("answer no");
                    else if (d.Bt3().visible)
                        Do("answer ok");
                    else if (d.Bt1().visible)
                        Do("answer yes");
                    else
                        Do("continue");
                    break;
                }
                case Awaiting::Deploy:
                    Do("finishdeploy");
                    break;
                case Awaiting::Battle:
                    Do("fight");
                    break;
                case Awaiting::None:
                    break;
            }
        }
    }

    // Accepts the encounter, deploys every unit the strip offers front rows first and fights to the
    // end. Returns Encounter.result as the last fight left it (0 for a declined dialog).
    int Fight() {
        int result = 0;
        for (int guard = 0; s.Await() != Awaiting::None && guard < 100; ++guard) {
            switch (s.Await()) {
                case Awaiting::Prompt:
                    Do("answer yes");
                    break;
                case Awaiting::Encounter: {
                    const EncounterDialog& d = *s.Dialog();
                    Do(d.Bt1().visible ? "answer yes" : d.Bt3().visible ? "answer ok" : "continue");
                    break;
                }
                case Awaiting::Deploy: {
                    // Cells 0 to 8 run row by row: cell 4 gives row 4 / 3 = 1 and column 4 % 3 + 1
                    // = 2. The strip is read anew for each placement, and a refusal ends the
                    // placing instead of trying the remaining cells.
                    int cell = 0;
                    while (!s.Strip().empty() && cell < 9 && s.Await() == Awaiting::Deploy) {
                        Do("place " + std::to_string(s.Strip().front()) + " " + std::to_string(cell / 3) +
                           " " + std::to_string(cell % 3 + 1));
                        ++cell;
                        if (!IsOk(last)) break;
                    }
                    Do("finishdeploy");
                    break;
                }
                case Awaiting::Battle:
                    Do("fight");
                    // An ending that shows neither 210 nor 220 is reported as 200. The check for
                    // 220 comes second and so overrides the other two.
                    if (Has(last, R"("end":"over")")) result = Has(last, R"("result":210)") ? 210 : 200;
                    if (Has(last, R"("end":"over")") && Has(last, R"("result":220)")) result = 220;
                    break;
                case Awaiting::None:
                    break;
            }
        }
        return result;
    }
};

}  // namespace dm::testing
