#include "world/end_of_day.h"

#include <algorithm>
#include <limits>

#include "data/world.h"
#include "world/enemy_groups.h"
#include "world/politics.h"

namespace dm {

namespace {

bool MissionOver(const World& w) {
    return w.gs.missionOutcome == kWon || w.gs.missionOutcome == kLost;
}

void CheckMissionNow(World& w, const EndOfDayHooks& hooks) {
    if (hooks.checkMission) hooks.checkMission(w, 0, 0);
}

bool Prepare(World& w, const EndOfDayHooks& hooks, int code, int first, int second) {
    return hooks.prepareEncounter && hooks.prepareEncounter(w, code, first, second) != 0;
}

void RunEncounter(World& w, Ui& ui, const EndOfDayHooks& hooks) {
    if (hooks.runEncounter) hooks.runEncounter(w, ui);
}

bool GroupInUse(const World& w, int g) {
    return g >= 1 && g <= kEnemyGroupCount && w.EnemyGroups[static_cast<std::size_t>(g)].leader != 0;
}

void Pay(World& w, std::int64_t amount) {
    // Many days of many stations must not wrap the cash round.
    const std::int64_t cash = static_cast<std::int64_t>(w.gs.cash) + amount;
    w.gs.cash = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        cash, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void EnemyStrikes(World& w, Ui& ui, const EndOfDayHooks& hooks) {
    const int count = std::min<int>(w.gs.countryCount, kCountryCount);

    // At most one station attack a night: the first station country, in country order, that
    // the enemy picks.
    for (int c = 1; c <= count; ++c) {
        if (w.Countries[static_cast<std::size_t>(c)].stationKind == 0) continue;
        if (hooks.checkStationAttack && hooks.checkStationAttack(w, c) != 0) {
            RunEncounter(w, ui, hooks);
            break;
        }
    }

    // Groups that arrived in a station country raid it, whether a station saw them or not.
    for (int i = 1; i <= w.EnemyMoves.count; ++i) {
        const TEnemyMove& move = w.EnemyMoves.entries[static_cast<std::size_t>(i)];
        if (!GroupInUse(w, move.group)) continue;  // beaten in an earlier raid tonight
        if (move.to < 1 || move.to > count || w.Countries[move.to].stationKind == 0) continue;
        if (Prepare(w, hooks, kEncounterStationRaid, move.to, move.group)) RunEncounter(w, ui, hooks);
    }

    // Groups that arrived where the agency is ambush it, one after the other, until a fight
    // ends the mission or orders the agency out of the country.
    if (w.gs.missionOutcome != kWon) {
        for (int i = 1; i <= w.EnemyMoves.count; ++i) {
            const TEnemyMove& move = w.EnemyMoves.entries[static_cast<std::size_t>(i)];
            if (!GroupInUse(w, move.group) || move.to != w.gs.location) continue;
            // Only a fight can stop the ambushes: a leave order still standing from the arrival
            // does not keep the next group away.
            if (!Prepare(w, hooks, kEncounterAmbush, w.gs.location, move.group)) continue;
            RunEncounter(w, ui, hooks);
            if (MissionOver(w)) break;
            if (w.gs.moveOrder == kLeaveCountry) {
                w.gs.actionsAllowed = 0;
                break;
            }
        }
    }

    CheckMissionNow(w, hooks);
}

}  // namespace

int EndOfDay(World& w, Ui& ui, const EndOfDayHooks& hooks) {
    if (hooks.rerollPriceDrift) hooks.rerollPriceDrift(w);
    const int days = w.gs.daysPassed;
    w.gs.daysPassed = 0;
    const bool changed = PoliticalDay(w);
    MoveEnemyGroups(w, false);

    // The income is paid here, once, and not by the painting of the report.
    const DailyReport report = BuildDailyReport(w, days, hooks.stationProfit);
    Pay(w, report.payment);
    ui.ShowDailyReport(w, report);

    CheckMissionNow(w, hooks);
    if (!MissionOver(w)) EnemyStrikes(w, ui, hooks);
    if (MissionOver(w)) ui.ShowMissionEnd(w);
    return changed ? kPoliticsChanged : 0;
}

}  // namespace dm
