#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "data/world.h"
#include "trade/market.h"
#include "trade/market_prices.h"
#include "trade/station_price_list.h"

namespace {

// A started world with the agency in the United States and a station in every fourth country.
std::unique_ptr<dm::World> TradeWorld() {
    auto w = dm::bench::StartedWorld(1000);
    w->gs.location = dm::country::kUnitedStates;
    for (int c = 1; c <= dm::kCountryCount && c / 4 < dm::kMaxStations; c += 4) {
        dm::PlaceStation(*w, c, 1 + c % 5, true);
    }
    return w;
}

// Runs on every arrival.
void BM_BuildMarketStock(benchmark::State& state) {
    auto w = TradeWorld();
    int country = 1;
    for (auto _ : state) {
        w->gs.location = static_cast<std::uint8_t>(country);
        dm::BuildMarketStock(*w);
        benchmark::DoNotOptimize(w->MarketStock.count());
        country = country % dm::kCountryCount + 1;
    }
}
BENCHMARK(BM_BuildMarketStock);

// Runs whenever the market's selected row changes.
void BM_StationPriceList(benchmark::State& state) {
    auto w = TradeWorld();
    dm::BuildMarketStock(*w);
    dm::BuildMarketRows(*w, dm::MarketView::AllItems);
    int row = 1;
    for (auto _ : state) {
        int count = w->MarketRows.count();
        if (count == 0) break;
        auto list = dm::StationPriceList(*w, w->MarketRows[row].index);
        benchmark::DoNotOptimize(list.data());
        row = row % count + 1;
    }
}
BENCHMARK(BM_StationPriceList);

}  // namespace
