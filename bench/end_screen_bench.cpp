// One paint of each end screen: the end-of-mission page of a played mission, the score table and
// the score submission.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "actions/wiring.h"
#include "bench_support.h"
#include "data/world.h"
#include "missions/mission_end_screen.h"
#include "missions/score_screen.h"
#include "missions/submit_screen.h"
#include "persistence/character_choice.h"
#include "platform/application.h"

namespace dm {
namespace {

// The member initializer starts the world before the constructor body runs, so the mission calls
// below already have the game's rules and data.
struct PlayedMission {
    std::unique_ptr<World> world = bench::GameWorld(4242);

    PlayedMission() {
        StartSelectedMission(*world, 3);
        ConfirmCharacter(*world, 3, "Bench Player", "Bench Agency");
        // A long war record: a full page of destroyed units and robbed banks.
        for (int k = 0; k < 140; ++k) AppendEvent(*world, kEnemyUnitDestroyed, 200 + k % 90);
        // One robbery for each of the codes 1 to 30.
        for (int k = 0; k < 30; ++k) AppendEvent(*world, kBankRobbed, 1 + k);
        // Set by hand, because no turns are played here that could decide the mission.
        world->gs.missionOutcome = kWon;
    }
};

// Only the writable path moves to the temporary directory; the game's files still come from
// DM_GAME_DIR. A directory left by an earlier run is reused.
bool InitWindow() {
    const auto writable = std::filesystem::temp_directory_path() / "dm_end_screen_bench";
    std::filesystem::create_directories(writable);
    return bench::OpenBenchWindow(writable.string());
}

// The window is opened before the world and the form are made, and Tag is set before Show. The
// form is built on m's world, so m is declared first and destroyed last. Only Repaint is timed.
template <typename FormType>
void PaintOnce(benchmark::State& state, int tag) {
    if (!InitWindow()) return state.SkipWithError("no window");
    PlayedMission m;
    FormType form(*m.world);
    form.Tag = tag;
    form.Show();
    for (auto _ : state) form.Repaint();
    form.Hide();
}

void BM_PaintMissionEndPage(benchmark::State& state) {
    PaintOnce<MissionEndScreen>(state, kMissionEndPage);
}
BENCHMARK(BM_PaintMissionEndPage)->Unit(benchmark::kMillisecond);

void BM_PaintScoreTable(benchmark::State& state) {
    PaintOnce<ScoreScreen>(state, kBrowseScores);
}
BENCHMARK(BM_PaintScoreTable)->Unit(benchmark::kMillisecond);

void BM_PaintScoreSubmission(benchmark::State& state) {
    PaintOnce<ScoreSubmitScreen>(state, 0);
}
BENCHMARK(BM_PaintScoreSubmission)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dm
