// One paint of each of the agency's asset screens: the escort with a full list, the establish
// screen, the station screen in transfer mode and the overview with its 22 rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/escort_screen.h"
#include "trade/station_buy_screen.h"
#include "trade/station_screen.h"
#include "trade/stations_overview_screen.h"

namespace dm {
namespace {

World& AssetsWorld() {
    static std::unique_ptr<World> w = [] {
        bench::OpenBenchWindow();
        auto world = bench::StartedWorld(1000);
        world->AppDir = DM_GAME_DIR;
        world->gs.location = 12;
        world->gs.cash = 5'000'000;
        InsertUnit(*world, 3, kAgentInsertMode, 0);
        // A dozen units of whatever kinds the catalogue starts with, then stations all over.
        int added = 0;
        for (int row = 1; row <= world->Catalogue[0].index && added < 12; ++row) {
            const TCatalogueRecord& r = world->Catalogue[row];
            if (r.price <= 0 || r.isIndividual || r.category < kArmyCategory) continue;
            if (InsertUnit(*world, row, 0, 0) > 0) ++added;
        }
        PlaceStation(*world, 12, 5, true);
        for (int c = 20; c < 41; ++c) PlaceStation(*world, c, 1 + c % 5, true);
        return world;
    }();
    return *w;
}

void BM_EscortScreenPaint(benchmark::State& state) {
    EscortScreen form(AssetsWorld());
    form.OpenEscort();
    for (auto _ : state) form.Repaint();
}
BENCHMARK(BM_EscortScreenPaint)->Unit(benchmark::kMillisecond);

void BM_StationBuyScreenPaint(benchmark::State& state) {
    StationBuyScreen form(AssetsWorld());
    form.OpenStationBuy();
    for (auto _ : state) form.Repaint();
}
BENCHMARK(BM_StationBuyScreenPaint)->Unit(benchmark::kMillisecond);

void BM_StationScreenPaintInTransferMode(benchmark::State& state) {
    StationScreen form(AssetsWorld());
    form.OpenStationScreen();
    form.OnTransferClick();
    for (auto _ : state) form.Repaint();
}
BENCHMARK(BM_StationScreenPaintInTransferMode)->Unit(benchmark::kMillisecond);

void BM_StationsOverviewPaint(benchmark::State& state) {
    StationsOverviewScreen form(AssetsWorld());
    form.OpenOverview();
    for (auto _ : state) form.Repaint();
}
BENCHMARK(BM_StationsOverviewPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dm
