#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "combat/setup.h"
#include "data/world.h"
#include "travel/travel.h"

namespace dm {
namespace {

// 10,000 arrivals in countries of every standing and wealth, at a middling danger, with
// weapons of mass destruction in the hold; every hit also prepares its encounter.
void BM_ArrivalChecks(benchmark::State& state) {
    auto w = bench::StartedWorld();
    NewWorld(*w);
    w->gs.danger = 3;
    w->gs.cash = 250000;
    TCargoLot& lot = w->CargoHold[++w->CargoHold.count()];
    lot.index = 1;
    lot.category = kMassDestruction;
    lot.price = 90000;
    lot.quantity = 2;
    for (int c = 1; c <= kCountryCount; ++c)
        w->Countries[c].standing = static_cast<std::int8_t>((c * 37) % 241 - 120);

    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) {
            const int country = 1 + i % kCountryCount;
            w->gs.location = static_cast<std::uint8_t>(country);
            hits += CheckTravelAttack(*w, kArrivalCheck, country, country) != 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ArrivalChecks)->Unit(benchmark::kMillisecond);

// The confirmation's distance and flight time for every pair of countries.
void BM_FlightTimes(benchmark::State& state) {
    auto w = bench::StartedWorld();
    w->gs.speed = 450;
    for (auto _ : state) {
        int minutes = 0;
        for (int a = 1; a <= kCountryCount; ++a)
            for (int b = 1; b <= kCountryCount; ++b)
                minutes += FlightTime(CountryDistance(*w, a, b), w->gs.speed).TotalMinutes();
        benchmark::DoNotOptimize(minutes);
    }
}
BENCHMARK(BM_FlightTimes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dm
