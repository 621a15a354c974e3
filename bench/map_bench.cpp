// The map and its dialogs: a full repaint of the world map with the flood fill of every country,
// a continent view in Detail mode, and one paint of each screen a flight passes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_support.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/stations.h"
#include "travel/confirm_screen.h"
#include "travel/flight_screen.h"
#include "travel/map_screen.h"
#include "world/daily_report_screen.h"

namespace dm {
namespace {

World& BenchWorld() {
    static std::unique_ptr<World> w = [] {
        bench::OpenBenchWindow();
        auto world = bench::StartedWorld(1000);
        world->AppDir = DM_GAME_DIR;
        world->gs.location = country::kFrance;
        for (int c : {6, 29, 51, 83, 116}) PlaceStation(*world, c, 3, true);
        return world;
    }();
    return *w;
}

// The map open on the world view.
struct WorldMapOpen {
    World& w = BenchWorld();
    WorldMapScreen map{w};
    WorldMapOpen() {
        map.Show();
        w.gs.mapMode = 1;
        map.SetView(kWorldView);
    }
    ~WorldMapOpen() { map.Hide(); }
};

void BM_WorldMapRepaintWithEveryFill(benchmark::State& state) {
    WorldMapOpen open;
    for (auto _ : state) {
        open.map.PaintMap();
        open.map.Repaint();
    }
}
BENCHMARK(BM_WorldMapRepaintWithEveryFill)->Unit(benchmark::kMillisecond);

// The world map's repaint (its 118 country fills, painted from the runs found at the view's first
// paint, and everything drawn over them) against one real flood fill of the whole map canvas,
// timed turn about in the same run: the counter "ratio" is repaint time / fill time.
void BM_WorldMapRepaintAgainstOneFill(benchmark::State& state) {
    WorldMapOpen open;
    Canvas whole(600, 552, clWhite);
    whole.Pen.Color = clBlack;
    whole.Brush.Clear = true;
    whole.Rectangle(0, 0, 600, 552);
    whole.Brush.Clear = false;
    using Clock = std::chrono::steady_clock;
    Clock::duration repaint{}, fill{};
    bool flip = false;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        open.map.PaintMap();
        open.map.Repaint();
        const auto t1 = Clock::now();
        whole.Brush.Color = (flip = !flip) ? clRed : clBlue;
        whole.FloodFill(300, 276, clBlack);
        const auto t2 = Clock::now();
        repaint += t1 - t0;
        fill += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["repaint_ms"] = std::chrono::duration<double, std::milli>(repaint).count() / n;
    state.counters["fill_ms"] = std::chrono::duration<double, std::milli>(fill).count() / n;
    state.counters["ratio"] = double(repaint.count()) / double(fill.count());
}
BENCHMARK(BM_WorldMapRepaintAgainstOneFill)->Unit(benchmark::kMillisecond);

#if !defined(__EMSCRIPTEN__)
// The world map open with nothing happening: how often the process wakes (0 is the aim; run under
// a real display, bench/idle_wakeups.sh).
void BM_IdleWakeupsOnTheMap(benchmark::State& state) {
    WorldMapOpen open;
    bench::ReportIdleWakeups(state);
}
BENCHMARK(BM_IdleWakeupsOnTheMap)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

void BM_ContinentMapRepaintInDetail(benchmark::State& state) {
    World& w = BenchWorld();
    WorldMapScreen map(w);
    map.Show();
    w.gs.mapMode = 2;
    map.SetView(1);
    for (auto _ : state) {
        map.PaintMap();
        map.Repaint();
    }
    map.Hide();
}
BENCHMARK(BM_ContinentMapRepaintInDetail)->Unit(benchmark::kMillisecond);

void BM_TravelConfirmationPaint(benchmark::State& state) {
    World& w = BenchWorld();
    TravelConfirmScreen dialog(w, country::kUnitedStates);
    dialog.Show();
    for (auto _ : state) dialog.Repaint();
    dialog.Hide();
}
BENCHMARK(BM_TravelConfirmationPaint)->Unit(benchmark::kMicrosecond);

void BM_FlightAnimationPaint(benchmark::State& state) {
    World& w = BenchWorld();
    FlightScreen flight(w, FlightAnimation{kFlightNormal, kLegWhole});
    flight.Show();
    for (auto _ : state) flight.Repaint();
    flight.Hide();
}
BENCHMARK(BM_FlightAnimationPaint)->Unit(benchmark::kMicrosecond);

void BM_DailyReportPaint(benchmark::State& state) {
    World& w = BenchWorld();
    DailyReport report = BuildDailyReport(w, 1, StationProfit);
    DailyReportScreen form(w, report);
    form.Show();
    for (auto _ : state) form.Repaint();
    form.Hide();
}
BENCHMARK(BM_DailyReportPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dm
