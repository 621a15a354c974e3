/*
 * Fills the rules' hook structs with the functions that carry out each step, then hands them to
 * the rules' own sequences. The world's hooks are written in place, while the other sets are built
 * afresh for each call, so changing a returned set affects no later caller.
 */
#include "actions/wiring.h"

#include "combat/battle_turns.h"
#include "combat/computer_side.h"
#include "combat/encounter.h"
#include "combat/setup.h"
#include "data/world.h"
#include "missions/mission_check.h"
#include "missions/scenarios.h"
#include "trade/market_prices.h"
#include "trade/stations.h"
#include "world/enemy_groups.h"
#include "world/politics.h"

namespace dm {

void InstallGameRules(World& w) {
    w.hooks.buildScenarioCatalogue = BuildScenarioCatalogue;
    // The end-of-day set holds this step separately, so a replacement must go into both.
    w.hooks.rerollPriceDrift = RerollPriceDrift;
}

MissionHooks GameMissionHooks() {
    MissionHooks h;
    h.randomiseStandings = RandomiseStandings;
    h.setStandings = SetStandings;
    h.applyConditionSeeds = ApplyConditionSeeds;
    h.moveEnemyGroups = MoveEnemyGroups;
    h.buildMarketStock = BuildMarketStock;
    h.unitChooser = [](World& w, int category, int subtype, int country) {
        // The cast keeps the low 16 bits: 65537 would arrive as 1.
        return static_cast<std::uint16_t>(UnitChooser(w, category, subtype, country));
    };
    return h;
}

TradeHooks GameTradeHooks() {
    TradeHooks h;
    h.checkMission = CheckMission;
    return h;
}

BattleHooks GameBattleHooks() {
    return EncounterBattleHooks();
}

EndOfDayHooks GameEndOfDayHooks() {
    EndOfDayHooks hooks;
    hooks.rerollPriceDrift = RerollPriceDrift;
    hooks.checkMission = CheckMission;
    hooks.stationProfit = StationProfit;
    return hooks;
}

EndOfDayHooks GameDayHooks() {
    // Building on the end-of-day set means a step added there reaches travel too.
    EndOfDayHooks hooks = GameEndOfDayHooks();
    hooks.checkStationAttack = CheckStationAttack;
    hooks.prepareEncounter = PrepareEncounter;
    hooks.runEncounter = RunCombat;
    return hooks;
}

int EndOfDay(World& w, Ui& ui) {
    // The third argument picks the rules' overload; without it this function would call itself
    // endlessly.
    return EndOfDay(w, ui, GameEndOfDayHooks());
}

TravelOutcome Travel(World& w, Ui& ui, int destination) {
    return Travel(w, ui, destination, GameDayHooks());
}

TravelOutcome Travel(World& w, int destination) {
    return Travel(w, UiOf(w), destination);
}

bool StartSelectedMission(World& w, int row) {
    return SelectScenario(w, row, GameMissionHooks());
}

}  // namespace dm
