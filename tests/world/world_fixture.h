/*
 * Builds small worlds for the tests: MakeWorld fills the tables on a fixed clock, and the two
 * setters then overwrite single countries or enemy groups.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "data/world.h"

namespace dm::testing {

// A world with its countries, regions and station kinds, on a deterministic clock.
inline std::unique_ptr<World> MakeWorld(std::uint32_t clockStart = 1000) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(clockStart);
    BuildCategoryTable(*w);
    BuildCountries(*w);
    BuildRegionSets(*w);
    return w;
}

inline void SetNeighbours(World& w, int country, std::initializer_list<int> neighbours) {
    auto& list = w.Countries[static_cast<std::size_t>(country)].neighbours;
    // Zeros first, so no neighbour from the built tables remains behind a shorter list.
    list.fill(0);
    std::size_t i = 0;
    for (int n : neighbours) list[i++] = static_cast<std::uint8_t>(n);
}

inline void SetGroup(World& w, int g, std::uint16_t leader, int position, int homeArea = 0) {
    TEnemyGroup& group = w.EnemyGroups[static_cast<std::size_t>(g)];
    group.groupClass = 11;
    group.leader = leader;
    // Kept in one byte; besides a country it may be an area code such as 201.
    group.position = static_cast<std::uint8_t>(position);
    group.homeArea = static_cast<std::uint8_t>(homeArea);
}

}  // namespace dm::testing
