// The one place where the rule subsystems are joined: every hook struct of the rules filled with
// the real steps, so the game, the headless engine and the tests play by the same wiring.
#pragma once

#include "combat/battle_view.h"
#include "missions/mission_start.h"
#include "trade/trade_result.h"
#include "world/end_of_day.h"

namespace dm {

struct World;

// Installs the world's own hooks (scenario catalogue, price drift). Call before StartupWorld.
// The hooks that only a screen can fill (pictures, map tables, shell flags) are left as they are.
void InstallGameRules(World& w);

// The hook sets the rules take as parameters, wired as the game plays them.
MissionHooks GameMissionHooks();
TradeHooks GameTradeHooks();
BattleHooks GameBattleHooks();
EndOfDayHooks GameDayHooks();

// Starts scenario row `row` of the selection (row 1: the tutorial) with the game's wiring.
bool StartSelectedMission(World& w, int row);

}  // namespace dm
