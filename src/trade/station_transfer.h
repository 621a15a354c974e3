#pragma once

#include <array>
#include <string>
#include <vector>

#include "trade/trade_result.h"

namespace dm {

struct World;

constexpr int kStationEscortPlaces = 50;

inline constexpr const char* kNoRoomInEscort = "THERE IS NO ROOM FOR UNIT IN ESCORT";
inline constexpr const char* kNoFreeCargoSpace = "No free cargo space";

// The two lists of the station screen of the present country. A place holds a unit slot or 0.
struct StationTransfer {
    int country = 0;
    int kind = 0;  // 0 when the present country has no station
    // The units with the agency, except cargo planes, in slot order.
    std::array<int, kStationEscortPlaces> escort{};
    // As many places as the kind holds, filled with the units posted here, in slot order.
    std::vector<int> station;
};
StationTransfer OpenStation(const World& w);

// Whether the kind admits the unit in unit slot `slot` (the refusal says why), and the moves.
Verdict StationAdmits(const World& w, int kind, int slot);
Verdict MoveToStation(World& w, StationTransfer& lists, int escortPlace, const TradeHooks& hooks = {});
Verdict MoveToEscort(World& w, StationTransfer& lists, int stationPlace, const TradeHooks& hooks = {});

// Scrolling the escort list by rows of two.
bool CanScrollStationEscortUp(int scrollOffset);
bool CanScrollStationEscortDown(const StationTransfer& lists, int scrollOffset);

// The overview of all stations: one row per station record in use, in record order, at most 22.
struct StationOverviewRow {
    int station = 0;
    int country = 0;
    int kind = 0;
    std::string profitText;  // StationProfit, padded to line up in the fixed-width font
};
std::vector<StationOverviewRow> StationsOverview(const World& w);
int StationsOverviewRowHeight(int rows);  // 22 when more than 18 stations, else 26

}  // namespace dm
