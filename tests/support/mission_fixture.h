// A mission started on a real scenario of the generated game directory, with the game's own
// wiring: the common ground of the tests that play a scenario as the player meets it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "actions/wiring.h"
#include "data/world.h"
#include "missions/mission_start.h"
#include "missions/scenarios.h"

namespace dm::testing {

// Starts scenario `scenario` on `w` after the program's start-up, on a deterministic clock from
// `ticks`: the agent of catalogue row 3 (one of the selectable characters) hired, the player and
// the agency named, AppDir at the generated game directory. Every step runs even when one fails.
inline ::testing::AssertionResult StartTestMission(World& w, int scenario = 2, std::uint32_t ticks = 5000) {
    w.clock = Clock::Deterministic(ticks);
    w.hooks.buildScenarioCatalogue = BuildScenarioCatalogue;
    StartupWorld(w);
    const bool started = StartMission(w, scenario, GameMissionHooks());
    const int agentSlot = InsertUnit(w, 3, kAgentInsertMode, 0);
    w.gs.names[0] = "Ana Kovac";
    w.gs.names[1] = "Northwind Ltd";
    w.AppDir = DM_GAME_DIR;
    if (started && agentSlot == 0) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failed = ::testing::AssertionFailure();
    if (!started) failed << "scenario " << scenario << " did not start. ";
    if (agentSlot != 0) failed << "the agent went to slot " << agentSlot << ", not 0.";
    return failed;
}

inline std::unique_ptr<World> MissionWorld(int scenario = 2, std::uint32_t ticks = 5000) {
    auto w = std::make_unique<World>();
    EXPECT_TRUE(StartTestMission(*w, scenario, ticks));
    return w;
}

// The first catalogue row of a category and subtype that the market can sell (priced, not a
// person), or 0.
inline int FindRow(const World& w, int category, int sub) {
    for (int r = 1; r <= w.Catalogue[0].index; ++r) {
        const TCatalogueRecord& row = w.Catalogue[r];
        if (row.category == category && row.subtype == sub && row.price > 0 && !row.isIndividual) return r;
    }
    return 0;
}

}  // namespace dm::testing
