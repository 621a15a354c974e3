#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench_support.h"
#include "combat/combat_screen.h"
#include "combat/computer_side.h"
#include "combat/encounter.h"
#include "combat/encounter_screen.h"
#include "combat/operations.h"
#include "combat/setup.h"
#include "data/ui.h"
#include "data/world.h"
#include "platform/application.h"

namespace dm {
namespace {

// A world in the game directory with an air encounter prepared and a few fighters to deploy.
std::unique_ptr<World> EncounterWorld() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::OpenBenchWindow();
    App().InstantPause = true;
    auto w = bench::StartedWorld(1);
    NewWorld(*w);
    w->AppDir = DM_GAME_DIR;
    w->gs.location = 40;
    InsertUnit(*w, UnitChooser(*w, kHardMercenaries, subtype::kSoldier, 40), kAgentInsertMode, 0);
    const int fighter = UnitChooser(*w, kAirForce, subtype::kFighter, 40);
    for (int i = 0; i < 4; ++i) InsertUnit(*w, fighter, 0, 0);
    w->gs.freeCargo = 1000000;
    PrepareEncounter(*w, code::kAirForce, 40, 40);
    return w;
}

// The battlefield shown with both sides deployed.
struct DeployedBattle {
    std::unique_ptr<World> w = EncounterWorld();
    Ui ui;
    CombatContext ctx;
    CombatScreen screen{*w, ui, ctx};
    DeployedBattle() {
        screen.Show();
        screen.startTimer.SetEnabled(false);
        DeployStrip strip = DeployableUnits(*w);
        for (int lane = 1; lane <= 3; ++lane) DeployFromStrip(*w, ctx.battle, strip, lane, {1, 0, lane});
        screen.Repaint();
    }
    ~DeployedBattle() { screen.Hide(); }
};

// One paint of the battlefield with both sides deployed.
void BM_BattlefieldPaint(benchmark::State& state) {
    DeployedBattle b;
    for (auto _ : state) {
        b.screen.Repaint();
        benchmark::DoNotOptimize(b.screen.Canvas.Bitmap().Pixel(400, 300));
    }
}
BENCHMARK(BM_BattlefieldPaint)->Unit(benchmark::kMillisecond);

// The battlefield waiting for the player's move: how often the process wakes (0 is the aim; run
// under a real display, bench/idle_wakeups.sh).
void BM_IdleWakeupsOnTheBattlefield(benchmark::State& state) {
    DeployedBattle b;
    bench::ReportIdleWakeups(state);
}
BENCHMARK(BM_IdleWakeupsOnTheBattlefield)->Iterations(1)->Unit(benchmark::kMillisecond);

// One paint of the encounter dialog's question.
void BM_EncounterDialogPaint(benchmark::State& state) {
    auto w = EncounterWorld();
    Ui ui;
    EncounterDialog dialog;
    dialog.Open(*w);
    EncounterScreen form(*w, ui, &dialog);
    form.Show();
    for (auto _ : state) {
        form.Repaint();
        benchmark::DoNotOptimize(form.Canvas.Bitmap().Pixel(100, 100));
    }
    form.Hide();
}
BENCHMARK(BM_EncounterDialogPaint)->Unit(benchmark::kMillisecond);

// One paint of the operation dialog of a coup.
void BM_OperationDialogPaint(benchmark::State& state) {
    auto w = EncounterWorld();
    Ui ui;
    EncounterScreen form(*w, ui);
    form.Tag = OperationDialogTag(37, 40);
    form.Show();
    for (auto _ : state) {
        form.Repaint();
        benchmark::DoNotOptimize(form.Canvas.Bitmap().Pixel(100, 100));
    }
    form.Hide();
}
BENCHMARK(BM_OperationDialogPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dm
