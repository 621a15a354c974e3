// The market: one paint of the market screen in its All Items view (both grids, the item card,
// the station prices and the panels), one of the hire dialog and one of the price list alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/market_prices.h"
#include "trade/market_screen.h"
#include "trade/price_list_screen.h"
#include "trade/stations.h"

namespace dm {
namespace {

World& MarketWorld() {
    static std::unique_ptr<World> w = [] {
        bench::OpenBenchWindow();
        auto world = bench::StartedWorld(1000);
        world->AppDir = DM_GAME_DIR;
        world->gs.location = country::kFrance;
        world->gs.cash = 5'000'000;
        world->gs.maxCargo = world->gs.freeCargo = 100'000;
        for (int c : {6, 29, 51, 83, 116}) PlaceStation(*world, c, 3, true);
        BuildMarketStock(*world);
        return world;
    }();
    return *w;
}

// The first row of the stock that BUY takes.
int BuyableRow(World& w) {
    for (int r = 1; r <= w.MarketRows.count(); ++r)
        if (MarketButtonsFor(w, r).buy) return r;
    return 1;
}

void BM_MarketScreenPaint(benchmark::State& state) {
    World& w = MarketWorld();
    MarketScreen market(w);
    market.OpenMarket();
    market.SetView(MarketView::AllItems);
    market.OnMarketGridSelectCell(BuyableRow(w));
    market.Show();
    for (auto _ : state) {
        market.Repaint();
        benchmark::DoNotOptimize(market.Snapshot());
    }
    market.Hide();
}
BENCHMARK(BM_MarketScreenPaint)->Unit(benchmark::kMillisecond);

void BM_HireDialogPaint(benchmark::State& state) {
    World& w = MarketWorld();
    BuildMarketRows(w, MarketView::Human);
    HireScreen dialog(w);
    dialog.Show();
    for (auto _ : state) dialog.Repaint();
    dialog.Hide();
}
BENCHMARK(BM_HireDialogPaint)->Unit(benchmark::kMicrosecond);

void BM_StationPriceListPaint(benchmark::State& state) {
    World& w = MarketWorld();
    BuildMarketRows(w, MarketView::AllItems);
    Canvas c(800, 600, clSilver);
    const int row = w.MarketRows[BuyableRow(w)].index;
    for (auto _ : state) benchmark::DoNotOptimize(DrawStationPrices(c, w, 604, 180, row));
}
BENCHMARK(BM_StationPriceListPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dm
