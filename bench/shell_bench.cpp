// The start of the game up to the menu's first frame, and one paint of each start-up screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/wiring.h"
#include "bench_support.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/game_ui.h"

namespace dm {
namespace {

struct Started {
    std::unique_ptr<World> world = bench::GameWorld(777);
    ShellState shell;
    std::unique_ptr<GameScreens> screens;

    Started() {
        shell.modeScreenDone = true;
        screens = std::make_unique<GameScreens>(*world, shell);
    }
    ~Started() {
        screens.reset();
        bench::HideAllForms();
    }
};

using bench::OpenBenchWindow;

// The rules started, every start-up screen created and the menu's first frame composed (the
// window itself is opened once, outside the measurement).
void BM_StartToMenuFirstFrame(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    for (auto _ : state) {
        Started s;
        s.screens->menuScreen.Show();
        App().Present(true);
        benchmark::DoNotOptimize(App().Screen().Pixel(400, 300));
    }
}
BENCHMARK(BM_StartToMenuFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PaintMenu(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    Started s;
    s.screens->menuScreen.Show();
    for (auto _ : state) s.screens->menuScreen.Repaint();
}
BENCHMARK(BM_PaintMenu)->Unit(benchmark::kMillisecond);

void BM_PaintScenarioSelection(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    Started s;
    ScenarioScreen& f = s.screens->scenarioScreen;
    f.Show();
    int row = 1;
    for (auto _ : state) {
        f.OnScenarioGridSelectCell(row);  // the details panel and the screen
        row = row % 34 + 1;
    }
    f.Hide();
}
BENCHMARK(BM_PaintScenarioSelection)->Unit(benchmark::kMillisecond);

void BM_PaintCharacterSelection(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    Started s;
    StartSelectedMission(*s.world, 2);
    CharacterScreen& f = s.screens->characterScreen;
    f.Show();
    for (auto _ : state) f.Repaint();
    f.Hide();
}
BENCHMARK(BM_PaintCharacterSelection)->Unit(benchmark::kMillisecond);

void BM_PaintBriefing(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    Started s;
    StartSelectedMission(*s.world, 3);
    InsertUnit(*s.world, 2, kAgentInsertMode, 0);
    BriefingScreen& f = s.screens->briefingScreen;
    f.Show();
    for (auto _ : state) f.Repaint();
    f.Hide();
}
BENCHMARK(BM_PaintBriefing)->Unit(benchmark::kMillisecond);

// The map's "Exit" confirmed, to the menu's first frame: from the first frame after the question
// closed (the map still showing) to the first with the menu, the world reset in between.
void BM_MapExitToMenuFirstFrame(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    Started s;
    s.screens->menuScreen.Show();
    App().ProcessMessages();
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<std::string, Clock::time_point>> frames;
    App().OnFramePresented = [&] {
        frames.emplace_back(App().ActiveForm() != nullptr ? App().ActiveForm()->Name : "", Clock::now());
    };
    for (auto _ : state) {
        state.PauseTiming();
        StartSelectedMission(*s.world, 2);
        s.screens->menuScreen.Hide();
        frames.clear();
        App().PostClick(718 + 14, 390 + 10);  // Exit
        App().PostKey(Key::Enter);            // Yes
        state.ResumeTiming();
        s.screens->PlayMission();
        App().ProcessMessages();
        auto asked = std::find_if(frames.rbegin(), frames.rend(),
                                  [](const auto& f) { return f.first == "MessageBox"; });
        auto menu =
            std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.first == "MenuScreen"; });
        if (asked == frames.rend() || asked == frames.rbegin() || menu == frames.end()) {
            App().OnFramePresented = nullptr;
            return state.SkipWithError("the map did not close to the menu");
        }
        const auto closed = std::prev(asked.base()) + 1;  // the first frame after the question
        state.SetIterationTime(std::chrono::duration<double>(menu->second - closed->second).count());
    }
    App().OnFramePresented = nullptr;
}
BENCHMARK(BM_MapExitToMenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PaintPrompt(benchmark::State& state) {
    if (!OpenBenchWindow()) return state.SkipWithError("no window");
    Started s;
    PromptScreen& f = s.screens->promptScreen;
    s.world->gs.promptParams[0] = 100;
    f.Show();
    for (auto _ : state) f.Repaint();
    f.Hide();
}
BENCHMARK(BM_PaintPrompt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dm
