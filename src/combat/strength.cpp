/*
 * Turns strike powers into damage and applies it to the battle cells. ResolveFight and HitDamage
 * feed two powers to StrikeResult, which combines a fixed band, a random draw and a ratio rule.
 * ResolveFight then writes the result into the target cell and clears the cell if the unit is
 * destroyed, while HitDamage leaves the HQ's points to its caller. GainExperience is a separate
 * step fed with a fight's outcome and damage. Conversions use the same strike powers but their own
 * threshold table and a freshly seeded draw.
 */
#include "combat/strength.h"

#include <cstdlib>

#include "combat/battle.h"

namespace dm {

namespace {

// "A chance of p %": a draw 0..99 at most p, so p + 1 cases out of 100.
bool Chance(const PercentDraw& draw, int percent) {
    return draw() <= percent;
}

bool IsLawyer(const TCatalogueRecord& row) {
    return row.category == kAgencyPeople && row.subtype == subtype::kLawyer;
}

}  // namespace

PercentDraw StandardPercentDraw(World& w) {
    return [&w] { return w.clock.StandardRandom(100); };
}

// Example: 60 against 35 differs by 25, so the band gives -2. The quotient 2 allows a further
// point on a draw of 0..33, and the ratio of 171 gives one back, so the result is -2 or -1.
int StrikeResult(int attack, int defence, const PercentDraw& draw) {
    const int diff = attack - defence;
    int r = 0;
    if (diff > 0) {
        if (diff <= 15)
            r = -1;
        else if (diff <= 30)
            r = -2;
        else if (diff <= 45)
            r = -3;
        else if (diff <= 60)
            r = -4;
        else if (diff <= 900)
            r = -5;
        const int q = diff / 10;
        // A difference of 1..9 has quotient 0 and makes no draw here, so the number of draws used
        // depends on the powers.
        if (q == 1 || q == 3 || q == 5 || q == 7 || (q >= 9 && q <= 200)) {
            if (Chance(draw, 20)) --r;
        } else if (q == 2 || q == 4 || q == 6 || q == 8) {
            if (Chance(draw, 33)) --r;
        }
    } else {
        // Stays -1 for a striker more than 900 weaker, who then neither draws nor does damage.
        int percent = -1;
        if (diff >= -9)
            percent = 50;
        else if (diff >= -19)
            percent = 40;
        else if (diff >= -29)
            percent = 30;
        else if (diff >= -39)
            percent = 15;
        else if (diff >= -900)
            percent = 5;
        if (percent >= 0 && Chance(draw, percent)) r = -1;
    }
    // A striker between one and a half and three times as strong loses a point to this rule. An
    // HQ with no points left has no ratio: nothing is added.
    if (defence != 0) {
        const double ratio = 100.0 * attack / defence;
        if (ratio >= 150.0 && ratio <= 300.0) ++r;
    }
    return r;
}

// A draw set in the battle context takes precedence; the world's clock serves when it is empty.
int StrikeResult(World& w, BattleContext& ctx, int attack, int defence) {
    return StrikeResult(attack, defence, ctx.percentDraw ? ctx.percentDraw : StandardPercentDraw(w));
}

int FightExplosionRow(const TCatalogueRecord& a) {
    if (a.category == kAgencyPeople && a.subtype == subtype::kLawyer) return 1;
    if (a.category == kAgencyPeople && (a.subtype == subtype::kSecretary || a.subtype == subtype::kEscort))
        return 2;
    if (a.category == kHardMercenaries &&
        (a.subtype == subtype::kSpecialPolice || a.subtype == subtype::kSoldier ||
         a.subtype == subtype::kSpecialSoldier))
        return 3;
    return 0;
}

// Differs from the fight rows in two ways: attack helicopters also get row 3, and so does the
// whole subtype range from police to special soldier.
int HqExplosionRow(const TCatalogueRecord& a) {
    if (a.category == kAgencyPeople && a.subtype == subtype::kLawyer) return 1;
    if (a.category == kAgencyPeople && (a.subtype == subtype::kSecretary || a.subtype == subtype::kEscort))
        return 2;
    if (a.category == kAirForce && a.subtype == subtype::kAttackHelicopter) return 3;
    if (a.category == kHardMercenaries && a.subtype >= subtype::kPolice &&
        a.subtype <= subtype::kSpecialSoldier)
        return 3;
    return 0;
}

FightOutcome ResolveFight(World& w, BattleContext& ctx, CellPos attacker, CellPos target) {
    TBattleCell& a = CellAt(w, attacker);
    TBattleCell& t = CellAt(w, target);
    const TCatalogueRecord& attackerRow = w.Catalogue[a.unit];
    PlayEffect(w, a.unit);
    ctx.View().Explosion(target, FightExplosionRow(attackerRow),
                         IsLawyer(attackerRow) ? kLawyerFramePause : kFightFramePause);

    const int r =
        StrikeResult(w, ctx, StrikePower(a.strength, a.experience), StrikePower(t.strength, t.experience));
    FightOutcome result;
    result.damage = std::abs(r);

    if (t.strength - result.damage > 0) {
        result.outcome = kSurvived;
        t.strength = static_cast<std::uint8_t>(t.strength - result.damage);
    } else if (target.depth == 0) {
        result.outcome = kBeatenDown;  // the front row is never destroyed, only beaten down
        t.strength = 1;
    } else if (target.depth == 1 && t.strength >= 2) {
        // Depth 1 saves a unit only once: strength 4 hit for 5 drops to 1, but a unit already at 1
        // is destroyed by its next damage.
        result.outcome = kBeatenDown;
        t.strength = 1;
    } else {
        result.outcome = kDestroyed;
    }

    if (result.outcome != kDestroyed) {
        ctx.View().CellChanged(target);
        return result;
    }

    // Kept because the event and the mission check need the catalogue row, and the cell is emptied
    // below.
    const int row = t.unit;
    if (t.owner == kComputerSide) AppendEvent(w, kEnemyUnitDestroyed, row);
    // The mission check comes first: a destroyed last cargo plane is still counted there.
    if (ctx.hooks.checkMission) ctx.hooks.checkMission(w, row, 0);
    if (t.owner == kPlayerSide && t.slot >= 1 && t.slot <= kMaxUnitSlots) DeleteUnit(w, t.slot);
    t.strength = 0;
    t.slot = 0;
    t.unit = 0;
    t.owner = kNoOwner;
    ctx.View().CellChanged(target);
    return result;
}

// Treats the HQ as a unit with strength equal to its points and experience 10, so 4 points defend
// with 44.
int HitDamage(World& w, BattleContext& ctx, CellPos attacker, int points) {
    const TBattleCell& a = CellAt(w, attacker);
    return StrikeResult(w, ctx, StrikePower(a.strength, a.experience), StrikePower(points, 10));
}

// For an agency unit the slot holds the running total and the cell receives only the new rank.
// Other cells keep their own total. Each 20 points make a rank, so 39 is rank 1 and 40 is rank 2.
void GainExperience(World& w, CellPos cell, int outcome, int damage) {
    const int gain = outcome == kDestroyed ? 3 : (damage >= 2 ? 2 : damage);
    TBattleCell& c = CellAt(w, cell);
    if (c.owner == kPlayerSide && c.slot >= 1 && c.slot <= kMaxUnitSlots) {
        TUnitSlot& s = w.UnitSlots[c.slot];
        s.experience = static_cast<std::uint16_t>(s.experience + gain);
        s.rank = static_cast<std::uint8_t>(s.experience / 20);
        c.rank = s.rank;
        return;
    }
    c.experience = static_cast<std::uint16_t>(c.experience + gain);
    c.rank = static_cast<std::uint8_t>(c.experience / 20);
}

// The bands join without gaps over -900..900. Outside them the threshold is 0, which no draw from
// 1 up can get below.
int ConversionThreshold(int diff) {
    struct Band {
        int low, high, threshold;
    };
    // clang-format off
    static constexpr Band kBands[] = {
        {-900, -50,  8}, {-49, -40, 11}, {-39, -30, 14}, {-29, -20, 16}, {-19, -10, 18},
        {  -9,  -5, 20}, { -4,   5, 23}, {  6,  10, 26}, { 11,  20, 29}, { 21,  30, 32},
        {  31,  40, 35}, { 41,  50, 39}, { 51, 900, 43},
    };
    // clang-format on
    for (const Band& b : kBands)
        if (diff >= b.low && diff <= b.high) return b.threshold;
    return 0;
}

bool ConversionSucceeds(World& w, CellPos woman, CellPos target) {
    const TBattleCell& a = CellAt(w, woman);
    const TBattleCell& t = CellAt(w, target);
    if (w.Catalogue[t.unit].category == kAirForce) return false;  // aircraft are never won over
    const int diff = StrikePower(a.strength, a.experience) - StrikePower(t.strength, t.experience);
    const int threshold = ConversionThreshold(diff);
    // Equal powers give threshold 23, so draws 1..22 succeed, 22 cases in 100.
    RandomSeed(w, Ticks(w) + w.gs.day + w.gs.hour + 7u * w.gs.minute);
    return RandomRange(w, 1, 101) < threshold;
}

}  // namespace dm
