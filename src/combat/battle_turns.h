#pragma once

#include "combat/battle_view.h"
#include "data/world.h"

namespace dm {

// Battle outcomes (Encounter.result).
constexpr int kResultDefeat = 200;   // the agency's HQ has fallen
constexpr int kResultVictory = 210;  // the enemy HQ has fallen
constexpr int kResultRetreat = 220;  // the agency broke through to the aggressor
constexpr int kMaxTurns = 10;

// Where a unit of `side` standing at (grid, depth) of a lane moves next. Depth 3 is the enemy HQ.
struct NextCellResult {
    int grid = 1;
    int depth = 0;
    bool occupied = false;
};
NextCellResult NextCell(const World& w, int grid, int depth, int lane, int side);

// One half-turn of side 1 (the agency) or 2 (the computer): every lane advances that side's
// foremost unit by one cell, fighting, converting or striking the enemy HQ on the way.
void HalfTurn(World& w, BattleContext& ctx, int side);

enum class TurnEnd {
    Continue,  // the player may press "FIGHT" again
    Draw,      // ten turns played with the agency's HQ standing: nothing is applied
    Over,      // decided: Encounter.result is 200, 210 or 220 and the consequences have run
};

// One press of "FIGHT": a half-turn for each side, the aggressor first, five minutes each.
TurnEnd PlayTurn(World& w, BattleContext& ctx);

// The hooks wired to the mission check and the group-move choice; the HQ write-back and the
// consequences are left for the encounter's owner to fill in.
BattleHooks StandardBattleHooks();

// Units beyond what the station (or the cargo hold) can take are sold, captured ones first; the
// captured marks are cleared.
void ClearOverCapacity(World& w);

}  // namespace dm
