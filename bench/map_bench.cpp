// The map and its dialogs: a full repaint of the world map with the flood fill of every country,
// a continent view in Detail mode, and one paint of each screen a flight passes.
#include <benchmark/benchmark.h>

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

void BM_WorldMapRepaintWithEveryFill(benchmark::State& state) {
    World& w = BenchWorld();
    Tf_mapa map(w);
    map.Show();
    w.gs.mapMode = 1;
    map.SetView(kWorldView);
    for (auto _ : state) {
        map.PaintMap();
        map.Repaint();
    }
    map.Hide();
}
BENCHMARK(BM_WorldMapRepaintWithEveryFill)->Unit(benchmark::kMillisecond);

void BM_ContinentMapRepaintInDetail(benchmark::State& state) {
    World& w = BenchWorld();
    Tf_mapa map(w);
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
    TF_PUT dialog(w, country::kUnitedStates);
    dialog.Show();
    for (auto _ : state) dialog.Repaint();
    dialog.Hide();
}
BENCHMARK(BM_TravelConfirmationPaint)->Unit(benchmark::kMicrosecond);

void BM_FlightAnimationPaint(benchmark::State& state) {
    World& w = BenchWorld();
    TF_LET flight(w, FlightAnimation{kFlightNormal, kLegWhole});
    flight.Show();
    for (auto _ : state) flight.Repaint();
    flight.Hide();
}
BENCHMARK(BM_FlightAnimationPaint)->Unit(benchmark::kMicrosecond);

void BM_DailyReportPaint(benchmark::State& state) {
    World& w = BenchWorld();
    DailyReport report = BuildDailyReport(w, 1, StationProfit);
    TF_noviDan form(w, report);
    form.Show();
    for (auto _ : state) form.Repaint();
    form.Hide();
}
BENCHMARK(BM_DailyReportPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dm
