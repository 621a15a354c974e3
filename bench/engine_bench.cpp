// Whole missions through the headless engine: a bot of random legal moves plays Make Profit
// missions until each one ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/world.h"
#include "engine/bot.h"
#include "engine/session.h"
#include "missions/scenarios.h"

namespace {

constexpr int kMissions = 100;
// Far more than any mission needs; only a bot that never ends a mission would reach it.
constexpr int kCommandsPerMission = 20000;

std::vector<int> MakeProfitScenarios(const dm::World& w) {
    std::vector<int> found;
    for (int s = 1; s <= dm::kScenarioRecords; ++s) {
        const dm::TScenario* r = dm::ScenarioRecord(w, s);
        if (r != nullptr && r->number != 0 && dm::MissionTypeName(r->missionType) == "Make Profit")
            found.push_back(s);
    }
    return found;
}

void BM_EngineMakeProfitMissions(benchmark::State& state) {
    std::int64_t missions = 0;
    std::int64_t commands = 0;
    for (auto _ : state) {
        dm::EngineSession session;
        session.Handle("seed 1");
        const std::vector<int> scenarios = MakeProfitScenarios(session.world());
        if (scenarios.empty()) {
            state.SkipWithError("no Make Profit scenario");
            return;
        }
        dm::RandomBot bot(session, 99);
        for (int m = 0; m < kMissions; ++m) {
            const int s = scenarios[static_cast<std::size_t>(m) % scenarios.size()];
            session.Handle("start " + std::to_string(s) + " " + std::to_string(1 + m % 13) + " Bot|Bench");
            for (int i = 0; i < kCommandsPerMission; ++i) {
                const std::string cmd = bot.Next();
                if (cmd.empty()) break;
                benchmark::DoNotOptimize(session.Handle(cmd));
                ++commands;
            }
            if (session.world().gs.missionOutcome == dm::kRunning) {
                state.SkipWithError("a mission did not end");
                return;
            }
            ++missions;
        }
    }
    state.counters["missions_per_second"] =
        benchmark::Counter(static_cast<double>(missions), benchmark::Counter::kIsRate);
    state.counters["commands_per_mission"] = static_cast<double>(commands) / static_cast<double>(missions);
}
// Real time, as a bot would wait for it.
BENCHMARK(BM_EngineMakeProfitMissions)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
