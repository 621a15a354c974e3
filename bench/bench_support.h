// The common ground of the benchmarks: a started world, the game's world and the headless window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/world.h"
#include "platform/application.h"
#include "shell/wiring.h"

namespace dm::bench {

// A world after the program's start-up, on a deterministic clock from `ticks`.
inline std::unique_ptr<World> StartedWorld(std::uint32_t ticks = 1) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(ticks);
    StartupWorld(*w);
    return w;
}

// The game's world as the program starts it: the game's rules installed, started on a
// deterministic clock from `ticks`, on the generated game directory.
inline std::unique_ptr<World> GameWorld(std::uint32_t ticks) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(ticks);
    InstallGameRules(*w);
    StartupWorld(*w);
    w->AppDir = DM_GAME_DIR;
    return w;
}

// The window on the generated game directory (opened once; a later call only sets the paths).
inline bool OpenBenchWindow(const std::string& writable = DM_GAME_DIR) {
    App().SetPaths(PathResolver(DM_GAME_DIR, writable));
    return App().Init("Dravenmark bench");
}

inline void HideAllForms() {
    while (App().ActiveForm() != nullptr) App().ActiveForm()->Hide();
}

}  // namespace dm::bench
