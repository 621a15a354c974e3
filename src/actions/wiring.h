// The one place where the rule subsystems are joined: every hook struct of the rules filled with
// the real steps, so the game, the headless engine and the tests play by the same wiring.
#pragma once

#include "combat/battle_view.h"
#include "missions/mission_start.h"
#include "trade/trade_result.h"
#include "travel/travel.h"
#include "world/end_of_day.h"

namespace dm {

struct World;
class Ui;

// Installs the world's own hooks (scenario catalogue, price drift). Call before StartupWorld.
// The shell's own hook (clearShellFlags) is the launcher's.
void InstallGameRules(World& w);

// The hook sets the rules take as parameters, wired as the game plays them.
MissionHooks GameMissionHooks();
TradeHooks GameTradeHooks();
BattleHooks GameBattleHooks();
// The night without the enemy's strikes: price drift, station income, the mission check.
EndOfDayHooks GameEndOfDayHooks();
// The whole night: the above with the station attacks, group raids and ambushes and the combat
// screen for each.
EndOfDayHooks GameDayHooks();

// The rules' sequences played with the game's own steps.
int EndOfDay(World& w, Ui& ui);  // the night without the enemy's strikes
TravelOutcome Travel(World& w, Ui& ui, int destination);
TravelOutcome Travel(World& w, int destination);  // through the world's Ui

// Starts scenario row `row` of the selection (row 1: the tutorial) with the game's wiring.
bool StartSelectedMission(World& w, int row);

}  // namespace dm
