// The common ground of the benchmarks: a started world, the game's world and the headless window.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "actions/wiring.h"
#include "data/world.h"
#include "platform/application.h"
#include "platform/sound.h"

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
    App().ClickGuardMs = 0;  // the benchmarks post their clicks as a screen opens
    return App().Init("Dravenmark bench");
}

// The page's build has neither threads nor /proc: no idle counts there.
#if !defined(__EMSCRIPTEN__)
// The times the process's threads but the calling one have been switched onto a processor.
inline long long WakeupsOfOthers() {
    const std::string self = std::to_string(gettid());
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream status(task.path() / "status");
        std::string key;
        long long n = 0;
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                status >> n;
                total += n;
            }
        }
    }
    return total;
}

// Wake-ups per second of the game idle on its top form for ms, after a click was heard and has
// played out (the sound device gets its chance to close first). A watcher thread counts them while
// the loop waits, and ends the wait afterwards. Only meaningful on a real display: the headless
// driver is polled.
inline double IdleWakeupsPerSecond(int ms) {
    PlaySound("\\EFF\\1CLICK.wav");
    for (std::uint64_t end = App().Ticks() + 5000; SoundDeviceOpen() && App().Ticks() < end;) App().Step(50);
    App().ProcessMessages();
    std::atomic<bool> done{false};
    double rate = 0;
    std::thread watcher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the loop is waiting by then
        const long long before = WakeupsOfOthers();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        rate = double(WakeupsOfOthers() - before) * 1000.0 / ms;
        done = true;
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    while (!done) App().Step(-1);
    watcher.join();
    return rate;
}

// The benchmark's counter "wakeups_per_second" for the form on top now.
inline void ReportIdleWakeups(benchmark::State& state) {
    double rate = 0;
    for (auto _ : state) rate = IdleWakeupsPerSecond(2000);
    state.counters["wakeups_per_second"] = rate;
}
#endif

inline void HideAllForms() {
    while (App().ActiveForm() != nullptr) App().ActiveForm()->Hide();
}

}  // namespace dm::bench
