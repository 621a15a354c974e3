#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "data/world.h"

namespace dm {
namespace {

std::unique_ptr<World> BenchWorld() {
    auto w = bench::StartedWorld();
    return w;
}

// A new game rebuilds and redistributes the whole catalogue: it runs behind the mission-end screen.
void BM_NewWorld(benchmark::State& state) {
    auto w = BenchWorld();
    for (auto _ : state) {
        NewWorld(*w);
        benchmark::DoNotOptimize(w->Catalogue[41].sellingCountries);
    }
}
BENCHMARK(BM_NewWorld);

void BM_ResolveLocation(benchmark::State& state) {
    auto w = BenchWorld();
    int code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResolveLocation(*w, 201 + code, code));
        code = (code + 1) % 6;
    }
}
BENCHMARK(BM_ResolveLocation);

void BM_InsertAndDeleteUnit(benchmark::State& state) {
    auto w = BenchWorld();
    for (int i = 0; i < 200; ++i) InsertUnit(*w, 348, 0, 5);
    for (auto _ : state) {
        const int slot = InsertUnit(*w, 188, 0, 0);  // a cargo plane: the speed scan runs
        DeleteUnit(*w, slot);
    }
}
BENCHMARK(BM_InsertAndDeleteUnit);

void BM_FormatMoney(benchmark::State& state) {
    std::int32_t amount = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatMoney(amount));
        amount += 977;
    }
}
BENCHMARK(BM_FormatMoney);

}  // namespace
}  // namespace dm
