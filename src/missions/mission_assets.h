#pragma once

// The agency's worth as the mission measures it.

#include <cstdint>

namespace dm {

struct World;

// What a station of `kind` is worth in `country`: the country's wealth level x 0.2 x the kind's
// price base x 1000.
std::int32_t MissionStationValue(const World& w, int country, int kind);

// cash + cargo (price paid x pieces) + stations + the units' own values in slots 1..239 - the
// initial capital.
std::int32_t MissionAgencyProfit(const World& w);

}  // namespace dm
