#include "missions/mission_check.h"
#include "trade/market_prices.h"
#include "trade/stations.h"
#include "world/end_of_day.h"

namespace dm {

EndOfDayHooks GameEndOfDayHooks() {
    EndOfDayHooks hooks;
    hooks.rerollPriceDrift = RerollPriceDrift;
    hooks.checkMission = CheckMission;
    hooks.stationProfit = StationProfit;
    // Still to come with the encounter rules: checkStationAttack (CheckStationAttack),
    // prepareEncounter (PrepareEncounter) and runEncounter (the combat screen).
    return hooks;
}

int EndOfDay(World& w, Ui& ui) {
    return EndOfDay(w, ui, GameEndOfDayHooks());
}

}  // namespace dm
