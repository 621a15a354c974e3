/*
 * Times the end of a game day, one at a time and a thousand in a row, on a world put together as
 * if in mid-mission. Both benchmarks build that world and the hooks once, before the timed loop,
 * so each day starts from the state the previous one left. The day counter is stepped before every
 * EndOfDay call.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "actions/wiring.h"
#include "bench_support.h"
#include "data/world.h"
#include "world/end_of_day.h"
#include "world/enemy_groups.h"
#include "world/politics.h"

namespace dm {
namespace {

// A started world in mid-mission: troubled countries, a few stations, twenty groups.
std::unique_ptr<World> MidMissionWorld() {
    auto w = bench::StartedWorld();
    w->gs.location = 6;
    w->gs.missionType = 6;
    w->gs.missionDays = 60000;
    for (int s = 1; s <= 5; ++s) w->gs.conditionSeeds[static_cast<std::size_t>(s)] = {4, 0};
    ApplyConditionSeeds(*w);
    // The third argument varies with the country: 4 gives 5, 26 gives 2, 83 gives 4.
    for (int c : {4, 26, 51, 83, 106, 29, 9}) PlaceStation(*w, c, c % 5 + 1, true);
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        TEnemyGroup& group = w->EnemyGroups[static_cast<std::size_t>(g)];
        group.groupClass = 11;
        group.leader = static_cast<std::uint16_t>(400 + g);
        // Groups 4, 8, 12 and so on get 1, the others 0.
        group.homeArea = static_cast<std::uint8_t>(g % 4 == 0 ? 1 : 0);
    }
    MoveEnemyGroups(*w, true);
    return w;
}

void NextDay(World& w) {
    // Stays in 1..50000, which fits 16 bits: 49999 becomes 50000, then 50000 wraps to 1.
    w.gs.day = static_cast<std::uint16_t>(w.gs.day % 50000 + 1);
    w.gs.daysPassed = 1;
}

void BM_EndOfDay(benchmark::State& state) {
    auto w = MidMissionWorld();
    const EndOfDayHooks hooks = GameEndOfDayHooks();
    Ui ui;  // no screens
    for (auto _ : state) {
        NextDay(*w);
        benchmark::DoNotOptimize(EndOfDay(*w, ui, hooks));
    }
}
BENCHMARK(BM_EndOfDay);

void BM_ThousandDays(benchmark::State& state) {
    auto w = MidMissionWorld();
    const EndOfDayHooks hooks = GameEndOfDayHooks();
    Ui ui;
    for (auto _ : state) {
        for (int day = 0; day < 1000; ++day) {
            NextDay(*w);
            EndOfDay(*w, ui, hooks);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThousandDays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dm
