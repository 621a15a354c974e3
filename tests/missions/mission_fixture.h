#pragma once

#include <cstdint>
#include <memory>

#include "combat/computer_side.h"
#include "data/world.h"
#include "missions/mission_start.h"
#include "missions/scenarios.h"
#include "trade/market_prices.h"
#include "world/enemy_groups.h"
#include "world/politics.h"

namespace dm::testing {

// A world after the program's start-up, on a deterministic clock starting at `ticks`.
inline std::unique_ptr<World> StartedWorld(std::uint32_t ticks) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(ticks);
    w->hooks.buildScenarioCatalogue = BuildScenarioCatalogue;
    StartupWorld(*w);
    return w;
}

// The mission start wired to the world simulation, the market and the computer side, as the game
// runs it.
inline MissionHooks WorldMissionHooks() {
    MissionHooks h;
    h.randomiseStandings = RandomiseStandings;
    h.setStandings = SetStandings;
    h.applyConditionSeeds = ApplyConditionSeeds;
    h.moveEnemyGroups = MoveEnemyGroups;
    h.buildMarketStock = BuildMarketStock;
    h.unitChooser = [](World& w, int category, int subtype, int country) {
        return static_cast<std::uint16_t>(UnitChooser(w, category, subtype, country));
    };
    return h;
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
