#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "trade/trade_result.h"

namespace dm {

struct World;

constexpr int kStationKindCount = 5;  // Cell, House, Building, Complex, Base

// Price and daily profit of a station kind in a country: they depend on its wealth level only.
std::int32_t StationPrice(const World& w, int country, int kind);
std::int32_t StationProfit(const World& w, int country, int kind);
// What moving the country's station up to `kind` costs; the full price where it has none.
std::int32_t UpgradeCost(const World& w, int country, int kind);

// The establish/upgrade screen of the present country.
int PresentStationKind(const World& w);  // 0 when the country has no station
int InitialStationKind(const World& w);  // the present kind + 1, a Base stays a Base
bool CanSelectStationKind(const World& w, int kind);
std::string StationScreenTitle(const World& w);  // "Establish Agency Station" / "Improve ..."
std::string StationBuyCaption(const World& w);   // "BUY" / "IMPROVE"
std::string AdmissionCaption(int kind);          // "(human units only)" ...
std::vector<std::string> StationFeatures(int kind);

// "May I?" and "do it" for BUY / IMPROVE of `kind` in the present country. Paid, the station is
// (re)built with full strengths. The caller then runs the mission check, as the map does.
Verdict CanBuyStation(const World& w, int kind);
Verdict BuyStation(World& w, int kind);

inline constexpr const char* kNoFreeStationRecord = "Your agency cannot run more than 30 stations";

}  // namespace dm
