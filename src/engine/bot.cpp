#include "engine/bot.h"

#include "data/world.h"
#include "engine/session.h"

namespace dm {

int RandomBot::Pick(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

std::string RandomBot::Next() {
    const World& w = session_.world();
    if (session_.Await() != Awaiting::None) return Answer();
    if (w.gs.scenario == 0 || w.gs.missionOutcome != kRunning) return {};
    return Move();
}

std::string RandomBot::Answer() {
    const World& w = session_.world();
    switch (session_.Await()) {
        case Awaiting::Prompt:
            return Pick(0, 1) ? "answer yes" : "answer no";
        case Awaiting::Encounter: {
            const int r = Pick(0, 3);
            return r == 0 ? "answer yes" : r == 1 ? "answer no" : r == 2 ? "answer ok" : "continue";
        }
        case Awaiting::Deploy: {
            if (Pick(0, 3) == 0) return "finishdeploy";
            const int slot = Pick(1, 12);
            if (w.UnitSlots[static_cast<std::size_t>(slot)].unit == 0) return "finishdeploy";
            return "place " + std::to_string(slot) + " " + std::to_string(Pick(0, 2)) + " " +
                   std::to_string(Pick(1, 3));
        }
        case Awaiting::Battle:
            if (Pick(0, 5) == 0)
                return "swap " + std::to_string(Pick(0, 2)) + " " + std::to_string(Pick(1, 3)) + " " +
                       std::to_string(Pick(0, 2)) + " " + std::to_string(Pick(1, 3));
            return "fight";
        case Awaiting::None:
            break;
    }
    return "state";
}

std::string RandomBot::Move() {
    const World& w = session_.world();
    const int r = Pick(0, 19);
    if (r < 5 && w.MarketStock.count() > 0)
        return "buy " + std::to_string(Pick(1, w.MarketStock.count())) + " 1";
    if (r < 9 && w.CargoHold.count() > 0)
        return "sell " + std::to_string(Pick(1, w.CargoHold.count())) + " all";
    if (r == 9 && w.MarketStock.count() > 0) return "hire " + std::to_string(Pick(1, w.MarketStock.count()));
    if (r == 10) return "station " + std::to_string(Pick(1, 2));
    if (r == 11) return "sellunit " + std::to_string(Pick(1, 12));
    if (r == 12) return "repair " + std::to_string(Pick(1, 12));
    if (r == 13) {
        const char* ops[] = {"bank", "theft", "murder", "coup"};
        return std::string("op ") + ops[Pick(0, 3)];
    }
    if (r == 14) return "tostation " + std::to_string(Pick(1, 12));
    if (r == 15) return "toescort " + std::to_string(Pick(1, 12));
    return "travel " + std::to_string(Pick(1, kCountryCount));
}

}  // namespace dm
