/*
 * Plays a battle turn by turn on the shared grid. In a half-turn the foremost unit of a side in
 * each lane steps forward, strikes the enemy headquarters, converts or fights, depending on what
 * lies ahead and what kind of unit it is. Each step changes the world and reports to the view as
 * it goes. A strike on a headquarters may set the Encounter's result, which stops the half-turn
 * and then the turn. Once the battle is decided, units beyond capacity are sold before the result
 * goes to its hook.
 */
#include "combat/battle_turns.h"

#include <algorithm>

#include "combat/battle.h"
#include "combat/computer_side.h"
#include "combat/strength.h"
#include "data/encounter_codes.h"
#include "data/prompt_codes.h"
#include "missions/mission_check.h"
#include "world/enemy_groups.h"

namespace dm {

namespace {

TSide& SideRecord(World& w, int side) {
    return side == 1 ? w.Encounter.side1 : w.Encounter.side2;
}

// The half-turn's move into an empty cell: every field but position and tile goes along; the
// cell left behind keeps the mover's frame colour, so the frames show the ground a side has taken.
void AdvanceUnit(World& w, CellPos from, CellPos to) {
    TBattleCell& a = CellAt(w, from);
    TBattleCell& b = CellAt(w, to);
    // Saved first, because the whole-cell copy below overwrites them with those of the cell left
    // behind.
    const std::uint16_t x = b.x, y = b.y;
    const std::uint8_t tile = b.tile;
    b = a;
    b.x = x;
    b.y = y;
    b.tile = tile;
    a.unit = 0;
    a.strength = 0;
    a.rank = 0;
    a.planMark = 0;
    a.slot = 0;
    a.experience = 0;
    a.owner = kNoOwner;
}

void MoveAndShow(World& w, BattleContext& ctx, CellPos from, CellPos to) {
    AdvanceUnit(w, from, to);
    ctx.View().UnitSlid(from, to, kSlideStepPause);
}

// The acting unit of a lane: the one of `side` furthest toward the enemy.
bool ForemostUnit(const World& w, int side, int lane, CellPos& found) {
    // 3 - side turns 1 into 2 and 2 into 1.
    const int enemy = 3 - side;
    // On enemy ground depth 2 is the rear and so the furthest advance; on the side's own ground
    // depth 0 is the front. A unit at enemy depth 0 therefore acts before one at its own depth 0.
    for (int depth = 2; depth >= 0; --depth) {
        if (CellAt(w, CellPos{enemy, depth, lane}).owner == side) {
            found = CellPos{enemy, depth, lane};
            return true;
        }
    }
    for (int depth = 0; depth <= 2; ++depth) {
        if (CellAt(w, CellPos{side, depth, lane}).owner == side) {
            found = CellPos{side, depth, lane};
            return true;
        }
    }
    return false;
}

// The headquarters lies at kHqDepth, beyond the grid, and has no cell. The unit slides there and
// back only in the view, while its cell stays where it is.
void StrikeHq(World& w, BattleContext& ctx, CellPos from, int side) {
    const int enemy = 3 - side;
    const CellPos hq{enemy, kHqDepth, from.lane};
    TBattleCell& c = CellAt(w, from);
    TSide& struck = SideRecord(w, enemy);
    ctx.View().UnitSlid(from, hq, kSlideStepPause);
    PlayEffect(w, c.unit);
    ctx.View().HqHit(enemy, HqExplosionRow(w.Catalogue[c.unit]), kHqFramePause, kHqAfterPause);
    const int before = struck.points;
    // The result of HitDamage is added, so a loss is negative. With 40 points, a hit of -55 gives
    // -15, which is held at 0, and the view is told of a loss of 40.
    const int points = struck.points + HitDamage(w, ctx, from, struck.points);
    struck.points = static_cast<std::uint8_t>(std::clamp(points, 0, 255));
    ctx.View().HqPointsChanged(enemy);
    if (c.owner == kPlayerSide && c.slot >= 1 && c.slot <= kMaxUnitSlots) {
        // The rank follows at the next fight, as it always has.
        TUnitSlot& s = w.UnitSlots[c.slot];
        s.experience = static_cast<std::uint16_t>(s.experience + 1);
    }
    ctx.View().UnitSlid(hq, from, kSlideStepPause);
    ctx.View().StrikeSettled(from, hq, before - struck.points, struck.points == 0 ? kDestroyed : kSurvived);

    TEncounter& e = w.Encounter;
    // A later test overrides an earlier one. When the enemy attacks without a group, a single
    // strike by a player unit gives a retreat, even if it took the last point.
    if (e.side1.points == 0) e.result = kResultDefeat;
    if (e.side2.points == 0) e.result = kResultVictory;
    if (e.enemyAttacks != 0 && c.owner == kPlayerSide && e.group == 0) e.result = kResultRetreat;
}

// The woman stays in her cell and the target changes sides where it stands. Either way
// ConversionSettled is reported last, with whether it worked.
void Convert(World& w, BattleContext& ctx, CellPos woman, CellPos target, int side) {
    PlayEffect(w, CellAt(w, woman).unit);
    ctx.View().Conversion(woman, target, kConversionFramePause);
    if (!ConversionSucceeds(w, woman, target)) {
        ctx.View().ConversionSettled(woman, target, false);
        return;
    }
    TBattleCell& t = CellAt(w, target);
    if (side == kPlayerSide) {
        const TEncounter& e = w.Encounter;
        const int location = e.atStation != 0 && e.station >= 1 && e.station <= kMaxStations
                                 ? w.Stations[e.station].country
                                 : 0;
        // The slot is taken before the cell is touched, so a full agency leaves the target exactly
        // as it was.
        const int slot = InsertUnit(w, t.unit, 0, location);
        if (slot == kNoFreeSlot) {  // no room in the agency: the unit stays with the enemy
            ctx.View().ConversionSettled(woman, target, false);
            return;
        }
        TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
        const int kind = BattleKind(w);
        // The unit joins with the strength it has left on the field, not a fresh one.
        if (kind >= 0) s.strength[kind] = t.strength;
        s.rank = t.rank;
        s.experience = t.experience;
        // Makes ClearOverCapacity sell this unit ahead of older ones if there is no room; the mark
        // is cleared there.
        s.capturedMark = 1;
        t.slot = static_cast<std::uint16_t>(slot);
        t.owner = kPlayerSide;
        t.frameSide = kPlayerSide;
    } else {
        // The agency loses the unit for good. The slot must be deleted while the cell still holds
        // its number.
        if (t.slot >= 1 && t.slot <= kMaxUnitSlots) DeleteUnit(w, t.slot);
        t.slot = 0;
        t.owner = kComputerSide;
        t.frameSide = kComputerSide;
    }
    ctx.View().CellChanged(target);
    ctx.View().ConversionSettled(woman, target, true);
}

void Fight(World& w, BattleContext& ctx, CellPos from, NextCellResult next, int side) {
    const CellPos target{next.grid, next.depth, from.lane};
    // These are read before any move, since afterwards the attacker may stand in the target cell
    // and its old cell be empty. A secretary never comes here, so a woman here is an escort.
    const bool attackerIsWoman = IsWoman(w.Catalogue[CellAt(w, from).unit]);
    const int defenderSlot = CellAt(w, target).owner == kPlayerSide ? CellAt(w, target).slot : 0;
    const bool targetIsComputer = CellAt(w, target).owner == kComputerSide;

    FightOutcome fight = ResolveFight(w, ctx, from, target);
    GainExperience(w, from, fight.outcome, fight.damage);
    GainExperience(w, target, fight.outcome, fight.damage);
    // Read now, because the moves below may put the attacker's strength into this cell.
    const int strengthLeft = CellAt(w, target).strength;

    int r = fight.outcome;
    if (r == kBeatenDown) {
        // The beaten unit falls back one step in the attacker's direction. A computer unit hit at
        // depth 0 of its own grid goes to depth 1; at depth 2 only the headquarters lies behind
        // it, so it has no room.
        const NextCellResult beyond = NextCell(w, next.grid, next.depth, from.lane, side);
        if (beyond.depth != kHqDepth && !beyond.occupied) {
            // The beaten unit has to move first, or the attacker's move would overwrite it.
            MoveAndShow(w, ctx, target, CellPos{beyond.grid, beyond.depth, from.lane});
            MoveAndShow(w, ctx, from, target);
        } else {
            // No room to fall back: the beaten unit leaves the field. A computer unit counts as
            // destroyed; an agency unit keeps its slot.
            r = kDestroyed;
            if (targetIsComputer) {
                // Taken from the cell before the attacker moves in and replaces the unit there.
                const int row = CellAt(w, target).unit;
                AppendEvent(w, kEnemyUnitDestroyed, row);
                if (ctx.hooks.checkMission) ctx.hooks.checkMission(w, row, 0);
            }
            MoveAndShow(w, ctx, from, target);
        }
    } else if (r == kDestroyed) {
        MoveAndShow(w, ctx, from, target);
    }
    ctx.View().StrikeSettled(from, target, fight.damage, r);

    // An agency unit that held out or fell back carries its losses over to its slot. An escort's
    // attack wears down Convert, any other the battle's kind. A unit driven off for lack of room
    // has become kDestroyed by now, so its slot strength is not changed here.
    if (side == kComputerSide && (r == kBeatenDown || r == kSurvived) && defenderSlot >= 1 &&
        defenderSlot <= kMaxUnitSlots) {
        const int kind = attackerIsWoman ? kConvert : BattleKind(w);
        if (kind >= 0)
            w.UnitSlots[static_cast<std::size_t>(defenderSlot)].strength[kind] =
                static_cast<std::uint8_t>(strengthLeft);
    }
}

}  // namespace

// One step forward for a side: from depth 0 of its own grid it crosses to depth 0 of the enemy's.
// The headquarters is never reported as occupied, since it has no cell to look up. Fight also uses
// this to find where a beaten unit can fall back.
NextCellResult NextCell(const World& w, int grid, int depth, int lane, int side) {
    NextCellResult next;
    const int enemy = 3 - side;
    if (grid == side) {
        next.grid = depth == 0 ? enemy : side;
        next.depth = depth == 0 ? 0 : depth - 1;
    } else {
        next.grid = enemy;
        next.depth = depth + 1;  // from the enemy's rear (2) on to its HQ (3)
    }
    next.occupied = next.depth < kHqDepth && IsOccupied(CellAt(w, CellPos{next.grid, next.depth, lane}));
    return next;
}

void HalfTurn(World& w, BattleContext& ctx, int side) {
    // One unit acts per lane, and lanes go in order, so lane 1 can end the battle before lanes 2
    // and 3 act.
    for (int lane = 1; lane <= 3; ++lane) {
        CellPos from;
        if (!ForemostUnit(w, side, lane, from)) continue;
        const NextCellResult next = NextCell(w, from.grid, from.depth, lane, side);
        if (next.depth == kHqDepth) {
            StrikeHq(w, ctx, from, side);
            if (w.Encounter.result >= kResultDefeat) return;  // the remaining lanes do not act
            continue;
        }
        const CellPos to{next.grid, next.depth, lane};
        if (!next.occupied) {
            MoveAndShow(w, ctx, from, to);
            continue;
        }
        const TCatalogueRecord& row = w.Catalogue[CellAt(w, from).unit];
        // A secretary tries to convert whatever stands ahead, while every other unit, escorts
        // included, fights.
        if (row.category == kAgencyPeople && row.subtype == subtype::kSecretary)
            Convert(w, ctx, from, to, side);
        else
            Fight(w, ctx, from, next, side);
    }
}

TurnEnd PlayTurn(World& w, BattleContext& ctx) {
    TEncounter& e = w.Encounter;
    e.result = 0;
    // The attacker moves first.
    const int first = e.enemyAttacks != 0 ? kComputerSide : kPlayerSide;
    const int second = 3 - first;

    auto halfTurn = [&](int side) {
        // The computer plans just before its own half-turn, so when it goes second it sees what
        // the player's units have done.
        if (side == kComputerSide) PlanComputerMoves(w, ctx);
        HalfTurn(w, ctx, side);
        AdvanceClock(w, 0, 0, 5);
        ctx.View().ClockChanged();
    };

    halfTurn(first);
    // A battle decided in the first half-turn skips the second one, and the turn number stays as
    // it was.
    if (e.result < kResultDefeat) {
        halfTurn(second);
        e.turn = static_cast<std::uint8_t>(e.turn + 1);
        ctx.View().TurnChanged(e.turn);
        // A battle decided in the last half-turn is settled like any other, not as a draw.
        if (e.result < kResultDefeat && e.turn > kMaxTurns) {
            Ui& ui = UiOf(w);
            w.gs.promptParams = {kPromptLastTurn, 0, 0, 0};
            ui.ShowPrompt(kPromptLastTurn, 0, 0);
            // Only a group that is not aggressive withdraws after an undecided last turn.
            if (IsGroupHereCode(e.code) && e.group >= 1 && e.group <= kEnemyGroupCount &&
                w.EnemyGroups[e.group].aggressive == 0) {
                w.gs.promptParams = {kPromptEnemyLeft, 0, 0, 0};
                ui.ShowPrompt(kPromptEnemyLeft, 0, 0);
                // A group with nowhere to go stays where it is.
                const int to =
                    ctx.hooks.chooseDestination ? ctx.hooks.chooseDestination(w, e.group, true) : 0;
                if (to != 0) w.EnemyGroups[e.group].position = static_cast<std::uint8_t>(to);
            }
            ClearOverCapacity(w);
            if (ctx.hooks.storeHqPoints) ctx.hooks.storeHqPoints(w);
            // With no points left on the agency's side the battle is lost after all; the result
            // set below makes it go on to the common settlement.
            if (e.side1.points != 0) return TurnEnd::Draw;
            e.result = kResultDefeat;
        }
        if (e.result < kResultDefeat) return TurnEnd::Continue;
    }

    ClearOverCapacity(w);
    // After a retreat the computer's units leave the field. The view is told of each one while its
    // cell still holds the unit.
    if (e.result == kResultRetreat) {
        for (int i = 0; i < kBattleCells; ++i) {
            TBattleCell& c = w.BattleGrid[static_cast<std::size_t>(i)];
            if (c.owner != kComputerSide) continue;
            ctx.View().UnitLeftField(CellPosOf(i), kSlideStepPause);
            c.unit = 0;
            c.strength = 0;
            c.rank = 0;
            c.slot = 0;
            c.experience = 0;
            c.planMark = 0;
            c.owner = kNoOwner;
        }
    }
    if (ctx.hooks.applyResult) ctx.hooks.applyResult(w, e.result);
    return TurnEnd::Over;
}

// Sets only the mission check and the choice of destination. PlayTurn tests each hook before
// calling it, so storing headquarters points and applying the result happen only if the caller
// adds those hooks.
BattleHooks StandardBattleHooks() {
    BattleHooks hooks;
    hooks.checkMission = [](World& w, int unit, int event) { CheckMission(w, unit, event); };
    hooks.chooseDestination = [](World& w, int group, bool avoidStations) {
        return ChooseDestination(w, group, avoidStations);
    };
    return hooks;
}

// Sells units until the station, or the travelling agency's cargo space, can hold the rest. Units
// captured in this battle go first.
void ClearOverCapacity(World& w) {
    Ui& ui = UiOf(w);
    const TEncounter& e = w.Encounter;
    auto sell = [&](int slot, const std::string& where) {
        const int row = w.UnitSlots[static_cast<std::size_t>(slot)].unit;
        const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
        ui.ShowMessage("No free capacity for:" + Cut(r.name.view(), 46) + "\n" + where + "Unit sold for " +
                       FormatMoney(r.price));
        // Added in 64 bits so the sum cannot overflow before it is clamped.
        w.gs.cash = ClampInt32(std::int64_t{w.gs.cash} + r.price);
        DeleteUnit(w, slot);
    };
    // The first captured slot among those that qualify, else the first that qualifies.
    auto pick = [&](auto qualifies) {
        // Stays 0 when no slot qualifies.
        int first = 0;
        for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
            const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
            if (s.unit == 0 || !qualifies(s)) continue;
            if (s.capturedMark != 0) return slot;
            if (first == 0) first = slot;
        }
        return first;
    };

    if (e.atStation != 0) {
        const int station = e.station;
        if (station >= 1 && station <= kMaxStations && w.Stations[station].kind >= 1 &&
            w.Stations[station].kind <= 5) {
            const int country = w.Stations[station].country;
            const TStationKind& kind = w.StationKinds[w.Stations[station].kind];
            auto here = [&](const TUnitSlot& s) { return s.location == country; };
            int count = 0;
            for (int slot = 1; slot <= kMaxUnitSlots; ++slot)
                if (w.UnitSlots[static_cast<std::size_t>(slot)].unit != 0 && here(w.UnitSlots[slot])) ++count;
            const std::string where = "in " + CountryName(w, country) + " " + kind.name.str() + "\n";
            // The count uses the same test as pick, so there is a unit for each sale: seven units
            // with a capacity of five means two are sold.
            for (; count > kind.capacity; --count) sell(pick(here), where);
        }
    } else {
        // Only a unit that takes cargo space frees any: selling a plane would make it worse.
        auto takesSpace = [&](const TUnitSlot& s) {
            if (s.location != 0) return false;
            // Of the air force only attack helicopters may be sold here.
            if (s.category == kAirForce && s.subtype != subtype::kAttackHelicopter) return false;
            return w.Catalogue[s.unit].weight > 0;
        };
        // Ends when freeCargo is no longer negative or when nothing that takes space is left to
        // sell.
        while (w.gs.freeCargo < 0) {
            const int slot = pick(takesSpace);
            if (slot == 0) break;
            sell(slot, "");
        }
    }
    // Cleared in every slot, so that in the next battle only new captures are sold first.
    for (TUnitSlot& s : w.UnitSlots) s.capturedMark = 0;
}

}  // namespace dm
