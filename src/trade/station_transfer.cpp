/*
 * Fills the station and escort lists from the world's unit slots and moves one unit at a time
 * between them. A unit's `location` decides where it belongs: 0 is with the agency, otherwise it
 * is the number of the country it is posted in. OpenStation reads that once; afterwards both moves
 * keep the lists, `location` and the cargo figures in step and end with RunCheckMission. Their
 * refusals come before the first write to a list or unit, so a refused move leaves both as they
 * were. StationsOverview works apart from the lists, straight from the station records.
 */
#include "trade/station_transfer.h"

#include <algorithm>

#include "data/world.h"
#include "trade/hiring.h"
#include "trade/stations.h"

namespace dm {

namespace {

constexpr int kCell = 1;
constexpr int kBuilding = 3;
constexpr int kOverviewRows = 22;

// Unit slots count from 1, so the 0 of an empty list place fails here, before it can index
// UnitSlots.
bool IsUnitSlot(const World& w, int slot) {
    return slot >= 1 && slot <= kMaxUnitSlots && w.UnitSlots[slot].unit != 0;
}

std::string KindName(const World& w, int kind) {
    return kind >= 1 && kind <= kStationKindCount ? w.StationKinds[kind].name.str() : std::string();
}

}  // namespace

StationTransfer OpenStation(const World& w) {
    StationTransfer lists;
    int here = w.gs.location;
    if (here < 1 || here > kCountryCount) return lists;
    lists.country = here;
    lists.kind = w.Countries[here].stationKind;
    if (lists.kind < 1 || lists.kind > kStationKindCount) {
        lists.kind = 0;
        // Without a station both lists stay empty, the escort too, and kind 0 makes MoveToStation
        // refuse.
        return lists;
    }
    // The size is fixed here: a 0 is a free place, and the moves overwrite places but never add or
    // remove them.
    lists.station.assign(w.StationKinds[lists.kind].capacity, 0);

    std::size_t escort = 0;
    std::size_t posted = 0;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& unit = w.UnitSlots[slot];
        if (unit.unit == 0) continue;
        if (unit.location == 0) {
            // Cargo planes carry the agency; they are never posted at a station.
            bool plane = unit.category == kAirForce && unit.subtype == subtype::kCargoPlane;
            // A unit beyond the last place is left out of the list but keeps its location.
            if (!plane && escort < lists.escort.size()) lists.escort[escort++] = slot;
        } else if (unit.location == here && posted < lists.station.size()) {
            lists.station[posted++] = slot;
        }
    }
    return lists;
}

Verdict StationAdmits(const World& w, int kind, int slot) {
    if (!IsUnitSlot(w, slot) || kind < 1 || kind > kStationKindCount) return Verdict::No();
    int category = w.UnitSlots[slot].category;
    // Kinds 1 to 3 refuse air units and kind 1 refuses army units as well; kinds 4 and 5 pass both
    // tests.
    if (kind <= kBuilding && category == kAirForce)
        return Verdict::No("You can`t have Air unit in " + KindName(w, kind));
    if (kind == kCell && category == kArmyCategory)
        return Verdict::No("You can`t have Army unit in " + KindName(w, kind));
    return Verdict::Yes();
}

Verdict MoveToStation(World& w, StationTransfer& lists, int escortPlace, const TradeHooks& hooks) {
    if (escortPlace < 0 || escortPlace >= kStationEscortPlaces || lists.kind == 0) return Verdict::No();
    int slot = lists.escort[static_cast<std::size_t>(escortPlace)];
    // The list may be older than the world, so the unit must still exist and still be with the
    // agency.
    if (!IsUnitSlot(w, slot) || w.UnitSlots[slot].location != 0) return Verdict::No();
    Verdict admitted = StationAdmits(w, lists.kind, slot);
    if (!admitted) return admitted;

    auto free = std::find(lists.station.begin(), lists.station.end(), 0);
    if (free == lists.station.end()) {
        // The kind name runs straight into "is": that is how the game has always put it.
        return Verdict::No("Maximum capacity for " + KindName(w, lists.kind) + "is " +
                           std::to_string(w.StationKinds[lists.kind].capacity));
    }
    TUnitSlot& unit = w.UnitSlots[slot];
    if (!CargoCapacityFits(CargoCapacityAfter(w, +1, unit.unit, 1, 1, 1))) return Verdict::No(kCargoLimit);
    unit.location = static_cast<std::uint8_t>(lists.country);
    UpdateCargoCapacity(w, +1, unit.unit, 1, 1, 1);  // its cargo space comes back
    *free = slot;
    // The place is emptied, not closed up, so the other units keep their places and the gap can be
    // filled by a later MoveToEscort.
    lists.escort[static_cast<std::size_t>(escortPlace)] = 0;
    RunCheckMission(w, hooks);
    return Verdict::Yes();
}

Verdict MoveToEscort(World& w, StationTransfer& lists, int stationPlace, const TradeHooks& hooks) {
    if (stationPlace < 0 || stationPlace >= static_cast<int>(lists.station.size())) return Verdict::No();
    int slot = lists.station[static_cast<std::size_t>(stationPlace)];
    if (!IsUnitSlot(w, slot) || w.UnitSlots[slot].location != lists.country) return Verdict::No();

    // The first gap is taken, so after some moves the list need no longer be in slot order.
    auto free = std::find(lists.escort.begin(), lists.escort.end(), 0);
    if (free == lists.escort.end()) return Verdict::No(kNoRoomInEscort);
    TUnitSlot& unit = w.UnitSlots[slot];
    const TCatalogueRecord& row = w.Catalogue[unit.unit];
    if (!NeedsNoCargoSpace(w, unit.unit, row.weight)) return Verdict::No(kNoFreeCargoSpace);
    // The sign is the reverse of a move to the station: an ordinary unit takes space (-1), while a
    // cargo plane brings it (+1).
    if (!CargoCapacityFits(CargoCapacityAfter(w, IsCargoPlane(row) ? +1 : -1, unit.unit, 1, 0, 1)))
        return Verdict::No(kCargoLimit);

    unit.location = 0;
    UpdateCargoCapacity(w, IsCargoPlane(row) ? +1 : -1, unit.unit, 1, 0, 1);
    *free = slot;
    lists.station[static_cast<std::size_t>(stationPlace)] = 0;
    RunCheckMission(w, hooks);
    return Verdict::Yes();
}

bool CanScrollStationEscortUp(int scrollOffset) {
    return scrollOffset > 0;
}

bool CanScrollStationEscortDown(const StationTransfer& lists, int scrollOffset) {
    // `last` is one past the last occupied place, so gaps before it still count as rows to scroll
    // through.
    int last = 0;
    for (int i = 0; i < kStationEscortPlaces; ++i) {
        if (lists.escort[static_cast<std::size_t>(i)] != 0) last = i + 1;
    }
    // Eight places, four rows of two, are in view. With the last unit in the ninth place, offset 0
    // gives 0 < 1 and may scroll; offset 1 gives 2 < 1 and may not.
    return 2 * scrollOffset < last - 2 * 4;
}

std::vector<StationOverviewRow> StationsOverview(const World& w) {
    std::vector<StationOverviewRow> rows;
    for (int s = 1; s <= kMaxStations && static_cast<int>(rows.size()) < kOverviewRows; ++s) {
        const TStation& station = w.Stations[s];
        if (station.kind == 0) continue;
        std::int32_t profit = StationProfit(w, station.country, station.kind);
        std::string text = FormatMoney(profit);
        // A profit below 10000 gets two spaces and one below 100000 gets one, so 9500 and 45000
        // end in the same column as a six-digit sum.
        if (profit < 10000) {
            text = "  " + text;
        } else if (profit < 100000) {
            text = " " + text;
        }
        rows.push_back({s, station.country, station.kind, text});
    }
    return rows;
}

int StationsOverviewRowHeight(int rows) {
    // 18 rows of 26 pixels take 468 and 22 rows of 22 take 484, so the table's height hardly
    // grows.
    return rows > 18 ? 22 : 26;
}

}  // namespace dm
