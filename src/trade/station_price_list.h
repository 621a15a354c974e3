#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dm {

struct World;

// One line of the price list: what the row fetches in a station's country and the profit
// against its price here (0 where that country is not interested).
struct StationPriceEntry {
    int country = 0;
    std::int32_t price = 0;
    std::int32_t profit = 0;
};

constexpr int kStationPriceEntries = 40;
inline constexpr const char* kNotInterested = "(Not interested)";

// The price list of catalogue row `row` over the stations in use, highest price first.
std::vector<StationPriceEntry> StationPriceList(const World& w, int row);
// The list's title: row name + " can be sold for:".
std::string StationPriceTitle(const World& w, int row);

}  // namespace dm
