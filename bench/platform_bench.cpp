// Platform speed: a full frame painted and presented, a large flood fill, short text draws, and the
// CPU the message loop takes while nothing happens.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include "bench_support.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/grid.h"

namespace dm {
namespace {

bool Ready() {
    static bool ok = bench::OpenBenchWindow();
    return ok;
}

// A screen like the market: a picture background, a grid and a column of buttons.
class BenchForm : public Form {
public:
    BenchForm() {
        background = Picture(800, 600, clNavy);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) background.SetPixel(x, y, RGB(x & 255, y & 255, (x ^ y) & 255));
        }
        OnPaint = [this] { Canvas.Draw(0, 0, background); };
        grid.SetBounds(9, 69, 498, 233);
        grid.Columns.resize(3);
        for (auto& c : grid.Columns) c.Width = 150, c.Font = MakeFont(9, clBlack, true);
        for (int i = 0; i < 30; ++i) grid.AddRow({"Item " + std::to_string(i), "1,250$", "12"});
        for (int i = 0; i < 8; ++i) {
            buttons[i].SetBounds(600, 40 + 40 * i, 150, 30);
            buttons[i].Caption = "Button " + std::to_string(i);
            buttons[i].Font = MakeFont(10, clYellow, true);
        }
    }
    Picture background;
    Grid grid{*this};
    SpeedButton buttons[8] = {SpeedButton{*this}, SpeedButton{*this}, SpeedButton{*this}, SpeedButton{*this},
                              SpeedButton{*this}, SpeedButton{*this}, SpeedButton{*this}, SpeedButton{*this}};
};

void BM_PaintAndPresentFrame(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no window");
    BenchForm f;
    f.Show();
    int i = 0;
    for (auto _ : state) {
        f.Canvas.SetPixel(0, 0, RGB(i++ & 255, 0, 0));  // a change, so the frame is presented
        f.Repaint();
        App().Present(true);
    }
    f.Hide();
}
BENCHMARK(BM_PaintAndPresentFrame)->Unit(benchmark::kMillisecond);

// The same frame shown on a 1920 x 1080 screen: sharp scaling to 1440 x 1080 (arg 0) or the
// pixel-perfect 1 x in its letterbox (arg 1).
void BM_PresentFrameOnAFullHdScreen(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no window");
    BenchForm f;
    f.Show();
    SDL_SetWindowSize(App().Window(), 1920, 1080);
    App().SetScaling(state.range(0) == 0 ? Scaling::Sharp : Scaling::PixelPerfect);
    App().ProcessMessages();
    int i = 0;
    for (auto _ : state) {
        f.Canvas.SetPixel(0, 0, RGB(i++ & 255, 0, 0));
        App().Present(true);
    }
    App().SetScaling(Scaling::Sharp);
    SDL_SetWindowSize(App().Window(), 800, 600);
    App().ProcessMessages();
    f.Hide();
}
BENCHMARK(BM_PresentFrameOnAFullHdScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FloodFill600x552(benchmark::State& state) {
    Canvas c(600, 552, clWhite);
    c.Pen.Color = clBlack;
    c.Brush.Clear = true;
    c.Rectangle(0, 0, 600, 552);
    c.Brush.Clear = false;
    bool flip = false;
    for (auto _ : state) {
        c.Brush.Color = flip ? clRed : clBlue;
        flip = !flip;
        c.FloodFill(300, 276, clBlack);
    }
}
BENCHMARK(BM_FloodFill600x552)->Unit(benchmark::kMillisecond);

void BM_TextOut100(benchmark::State& state) {
    Canvas c(800, 600, clWhite);
    c.Font = MakeFont(9, clBlack, true);
    c.Brush.Clear = true;
    const char* words[10] = {"Cash", "Speed", "Free Cargo", "Max. Cargo", "You are in:",
                             "Army", "Urban", "Legal",      "Convert",    "Experience:"};
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) c.TextOut(10 + (i % 5) * 150, 10 + (i / 5) * 25, words[i % 10]);
    }
}
BENCHMARK(BM_TextOut100)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One second of the loop with a form showing and no input; the counter is CPU time / wall time.
void BM_IdleLoopCpu(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no window");
    BenchForm f;
    f.Show();
    App().ProcessMessages();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        double c0 = CpuSeconds();
        std::uint64_t t0 = App().Ticks(), end = t0 + 1000;
        while (App().Ticks() < end) App().Step(int(end - App().Ticks()));
        cpu += CpuSeconds() - c0;
        wall += double(App().Ticks() - t0) / 1000.0;
    }
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
    f.Hide();
}
BENCHMARK(BM_IdleLoopCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dm
