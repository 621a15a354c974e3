#pragma once

#include <cstdint>
#include <memory>

#include "data/world.h"
#include "missions/mission_start.h"
#include "missions/scenarios.h"

namespace dm::testing {

// A world after the program's start-up, on a deterministic clock starting at `ticks`.
inline std::unique_ptr<World> StartedWorld(std::uint32_t ticks) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(ticks);
    w->hooks.buildScenarioCatalogue = BuildScenarioCatalogue;
    StartupWorld(*w);
    return w;
}

// An empty world whose catalogue holds only the rows a test writes.
inline std::unique_ptr<World> BareWorld() {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(1000);
    w->gs.countryCount = kCountryCount;
    return w;
}

inline TCatalogueRecord& AddRow(World& w, int row, int category, int subtype, const char* name,
                                int grade = 1) {
    TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
    r = TCatalogueRecord{};
    r.index = static_cast<std::uint16_t>(row);
    r.category = static_cast<std::uint8_t>(category);
    r.subtype = static_cast<std::uint8_t>(subtype);
    r.name = name;
    r.grade = static_cast<std::uint8_t>(grade);
    if (row > w.Catalogue[0].index) w.Catalogue[0].index = static_cast<std::uint16_t>(row);
    return r;
}

}  // namespace dm::testing
