/*
 * Times a whole army battle played without a screen. One world is built up front; each pass puts
 * its units, game state and encounter back, empties the event log, deploys both sides on a reset
 * grid and plays turns until the result is no longer Continue. The restoring and deploying are
 * inside the timed loop, so they count too.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/computer_side.h"
#include "data/world.h"

namespace dm {
namespace {

constexpr int kCountry = 6;

// An army battle in a started world: nine of the agency's units against nine of the country's,
// with headquarters too strong to fall, so it runs its full ten turns.
std::unique_ptr<World> ArmyBattleWorld() {
    auto w = bench::StartedWorld();
    w->gs.location = kCountry;
    w->gs.day = 12;
    w->gs.danger = 3;
    w->gs.freeCargo = 1000000;
    const int agencyUnits[3] = {UnitChooser(*w, kArmyCategory, 5, kCountry),
                                UnitChooser(*w, kHardMercenaries, subtype::kSpecialSoldier, kCountry),
                                UnitChooser(*w, kHardMercenaries, subtype::kSoldier, kCountry)};
    // i % 3 takes the three kinds in turn, so each is inserted three times.
    for (int i = 0; i < 9; ++i) InsertUnit(*w, agencyUnits[i % 3], 0, 0);

    TEncounter& e = w->Encounter;
    e = BlankEncounter();
    e.code = 31;
    e.combatType = 3;
    e.kind = 31;
    e.country = kCountry;
    e.side1.points = 255;
    e.side2.points = 255;
    // Three groups of 3 make up the country's nine.
    e.forces[0] = {kHardMercenaries, 3,
                   static_cast<std::uint16_t>(UnitChooser(*w, kHardMercenaries, 5, kCountry))};
    e.forces[1] = {kHardMercenaries, 3,
                   static_cast<std::uint16_t>(UnitChooser(*w, kHardMercenaries, 6, kCountry))};
    e.forces[2] = {kArmyCategory, 3, static_cast<std::uint16_t>(UnitChooser(*w, kArmyCategory, 4, kCountry))};
    return w;
}

void BM_TenTurnBattleNineAgainstNine(benchmark::State& state) {
    auto w = ArmyBattleWorld();
    // Copied by value before the first battle, so that later passes do not start from the state
    // the previous one left.
    const TUnitSlots slots = w->UnitSlots;
    const TGameState gs = w->gs;
    const TEncounter encounter = w->Encounter;
    BattleContext ctx;  // no view: nothing waits
    int turns = 0;
    for (auto _ : state) {
        w->UnitSlots = slots;
        w->gs = gs;
        w->Encounter = encounter;
        w->EventLog = TEventLog{};

        ResetBattleGrid(*w);
        DeployComputerUnits(*w, ctx);
        DeployStrip strip = DeployableUnits(*w);
        for (int i = 0; i < strip.Length() && i < 9; ++i) {
            // The third argument stays 1 while scroll advances, so successive passes reach
            // successive entries of the strip; i also gives the cell.
            strip.scroll = i;
            DeployFromStrip(*w, ctx, strip, 1, CellPosOf(i));
        }
        FinishDeployment(*w);
        TurnEnd end = TurnEnd::Continue;
        while (end == TurnEnd::Continue) {
            end = PlayTurn(*w, ctx);
            ++turns;
        }
        benchmark::DoNotOptimize(w->BattleGrid);
    }
    // kAvgIterations divides the total by the passes: 500 turns over 50 passes show as 10.
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TenTurnBattleNineAgainstNine);

}  // namespace
}  // namespace dm
