/*
 * Adds up the agency's holdings from the World's tables. MissionAgencyProfit calls
 * MissionStationValue for its station part, and neither changes the World.
 */
#include "missions/mission_assets.h"

#include <array>

#include "data/world.h"

namespace dm {

std::int32_t MissionStationValue(const World& w, int country, int kind) {
    static constexpr std::array<int, 6> kPriceBase = {0, 500, 1000, 1500, 3000, 6000};
    if (country < 1 || country > kCountryCount || kind < 1 || kind > 5) return 0;
    const int level = w.Countries[static_cast<std::size_t>(country)].wealthLevel;
    // Level 3 and kind 2 give 3 * 0.2 * 1000 * 1000 = 600000; rounding drops the remainder that
    // 0.2 leaves in floating point.
    return static_cast<std::int32_t>(
        RoundHalfEven(level * 0.2 * kPriceBase[static_cast<std::size_t>(kind)] * 1000.0));
}

std::int32_t MissionAgencyProfit(const World& w) {
    // Summed in 64 bits, as price times quantity can pass the 32-bit range.
    std::int64_t worth = w.gs.cash;
    for (int i = 1; i <= w.CargoHold.count() && i <= kListCapacity; ++i) {
        worth += static_cast<std::int64_t>(w.CargoHold[i].price) * w.CargoHold[i].quantity;
    }
    for (int k = 1; k <= kMaxStations; ++k) {
        const TStation& s = w.Stations[static_cast<std::size_t>(k)];
        if (s.kind != 0) worth += MissionStationValue(w, s.country, s.kind);
    }
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit != 0) worth += u.value;
    }
    return static_cast<std::int32_t>(worth - w.gs.initialCapital);
}

}  // namespace dm
