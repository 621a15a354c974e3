#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "data/world.h"
#include "persistence/saved_game.h"

namespace dm {
namespace {

std::unique_ptr<World> SavedWorld() {
    auto w = bench::StartedWorld();
    w->gs.location = 6;
    InsertUnit(*w, 1, kAgentInsertMode, 0);
    for (int e = 1; e <= 300; ++e) AppendEvent(*w, 1, e);
    return w;
}

// Writing the whole saved game into memory (the file write itself is the disk's).
void BM_EncodeSavedGame(benchmark::State& state) {
    auto w = SavedWorld();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSavedGame(*w));
}
BENCHMARK(BM_EncodeSavedGame);

// Checking a saved game and taking it over.
void BM_LoadSavedGame(benchmark::State& state) {
    auto w = SavedWorld();
    const Bytes file = EncodeSavedGame(*w);
    for (auto _ : state) benchmark::DoNotOptimize(LoadGameFromBytes(*w, file).ok);
}
BENCHMARK(BM_LoadSavedGame);

}  // namespace
}  // namespace dm
