// One paint of the tutorial window (its widest page, with a picture) and of a quick-help page.
#include <benchmark/benchmark.h>

#include <memory>

#include "actions/wiring.h"
#include "bench_support.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/quick_help_screen.h"
#include "shell/tutorial_screen.h"

namespace dm {
namespace {

std::unique_ptr<World> TutorialWorld() {
    auto w = bench::GameWorld(777);
    StartSelectedMission(*w, 1);
    return w;
}

using bench::OpenBenchWindow;

void BM_PaintTutorialPage(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    auto w = TutorialWorld();
    TutorialPageScreen tut(*w);
    tut.SetStep(52);  // the combat unit page carries the figure of a unit card
    tut.Show();
    for (auto _ : state) tut.Repaint();
    tut.Hide();
}
BENCHMARK(BM_PaintTutorialPage)->Unit(benchmark::kMicrosecond);

void BM_PaintQuickHelp(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    auto w = TutorialWorld();
    QuickHelpScreen help(*w);
    help.Tag = 1;
    help.Show();
    help.FormActivate();
    for (auto _ : state) {
        help.Repaint();
        App().Present(true);
    }
    help.Hide();
}
BENCHMARK(BM_PaintQuickHelp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dm
