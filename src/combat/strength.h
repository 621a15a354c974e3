#pragma once

#include <functional>

#include "combat/battle_view.h"
#include "data/world.h"

namespace dm {

// The draw from the runtime's standard generator of the world's clock.
PercentDraw StandardPercentDraw(World& w);

// How hard a unit of strength S and experience factor F strikes.
constexpr int StrikePower(int strength, int experience) {
    return strength * experience / 10 + 10 * strength;
}

// The signed result of a strike of power A at power D: normally -6..0 (damage), at most +1.
int StrikeResult(int attack, int defence, const PercentDraw& draw);
int StrikeResult(World& w, BattleContext& ctx, int attack, int defence);

// Outcomes of a fight.
constexpr int kDestroyed = 0;
constexpr int kBeatenDown = 1;
constexpr int kSurvived = 2;

struct FightOutcome {
    int outcome = kSurvived;
    int damage = 0;
};

// Explosion rows of the picture list by the striking unit.
int FightExplosionRow(const TCatalogueRecord& attacker);
int HqExplosionRow(const TCatalogueRecord& attacker);

// One fight: the attacker's sound and explosion, the damage, and what becomes of the target by
// its depth; a destroyed target is logged (computer units), checked against the mission and, for
// an agency unit, deleted from its slot.
FightOutcome ResolveFight(World& w, BattleContext& ctx, CellPos attacker, CellPos target);

// The change of an HQ's points P struck by the unit in `attacker` (the caller keeps them >= 0).
int HitDamage(World& w, BattleContext& ctx, CellPos attacker, int points);

// Experience from a fight, for the attacker's and the target's cell alike.
void GainExperience(World& w, CellPos cell, int outcome, int damage);

// The threshold t of a conversion by the difference of the two strike powers; success is a draw
// 1..100 below t.
int ConversionThreshold(int diff);
bool ConversionSucceeds(World& w, CellPos woman, CellPos target);

}  // namespace dm
