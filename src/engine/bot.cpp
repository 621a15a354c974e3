/*
 * Chooses the next text command for a game session at random. Next first lets Answer reply to an
 * open step; with none open it returns an empty string when no mission is running, or lets Move
 * pick an action, some of which take their unit slot from AnyUnit. The session is only read here,
 * so the caller has to run each command before asking for another. All draws share one generator
 * through Pick, so adding or reordering a draw shifts the choices after it.
 */
#include "engine/bot.h"

#include <vector>

#include "combat/encounter.h"
#include "data/world.h"
#include "engine/session.h"

namespace dm {

int RandomBot::Pick(int lo, int hi) {
    // Needs lo <= hi, so callers rule out an empty list before drawing an index. The standard
    // leaves the distribution's algorithm to the library, so one seed can give other choices
    // elsewhere.
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

std::string RandomBot::Next() {
    const World& w = session_.world();
    // Tested before the mission outcome, so a step still waiting gets its answer even once the
    // mission is decided.
    if (session_.Await() != Awaiting::None) return Answer();
    if (w.gs.scenario == 0 || w.gs.missionOutcome != kRunning) return {};
    return Move();
}

std::string RandomBot::Answer() {
    switch (session_.Await()) {
        case Awaiting::Prompt:
            return Pick(0, 1) ? "answer yes" : "answer no";
        case Awaiting::Encounter: {
            // One of the buttons the dialog shows, or the click that closes it.
            const EncounterDialog* d = session_.Dialog();
            std::vector<const char*> choices;
            if (d != nullptr) {
                if (d->Bt1().visible && d->Bt1().enabled) choices.push_back("answer yes");
                if (d->Bt2().visible && d->Bt2().enabled) choices.push_back("answer no");
                if (d->Bt3().visible && d->Bt3().enabled) choices.push_back("answer ok");
            }
            // Without a dialog or a usable button there is nothing to draw from, and Pick would be
            // asked for 0..-1.
            if (choices.empty()) return "continue";
            return choices[static_cast<std::size_t>(Pick(0, static_cast<int>(choices.size()) - 1))];
        }
        case Awaiting::Deploy: {
            const std::vector<int>& strip = session_.Strip();
            if (strip.empty() || Pick(0, 4) == 0) return "finishdeploy";
            const int slot = strip[static_cast<std::size_t>(Pick(0, static_cast<int>(strip.size()) - 1))];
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

// A slot 1..239 holding a unit, or 1 when there is none.
int RandomBot::AnyUnit() {
    const World& w = session_.world();
    std::vector<int> held;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot)
        if (w.UnitSlots[static_cast<std::size_t>(slot)].unit != 0) held.push_back(slot);
    if (held.empty()) return 1;
    return held[static_cast<std::size_t>(Pick(0, static_cast<int>(held.size()) - 1))];
}

std::string RandomBot::Move() {
    const World& w = session_.world();
    if (w.gs.actionsAllowed == 0) return "travel " + std::to_string(Pick(1, kCountryCount));
    // A branch whose list is empty falls through to the later tests: r = 3 with no market stock
    // becomes a sale if the hold has cargo, and a flight if not.
    const int r = Pick(0, 19);
    if (r < 5 && w.MarketStock.count() > 0)
        return "buy " + std::to_string(Pick(1, w.MarketStock.count())) + " 1";
    if (r < 9 && w.CargoHold.count() > 0)
        return "sell " + std::to_string(Pick(1, w.CargoHold.count())) + " all";
    if (r == 9 && w.MarketStock.count() > 0) return "hire " + std::to_string(Pick(1, w.MarketStock.count()));
    if (r == 10) return "station " + std::to_string(Pick(1, 2));
    if (r == 11) return "sellunit " + std::to_string(AnyUnit());
    if (r == 12) return "repair " + std::to_string(AnyUnit());
    if (r == 13) {
        const char* ops[] = {"bank", "theft", "murder", "coup"};
        return std::string("op ") + ops[Pick(0, 3)];
    }
    if (r == 14) return "tostation " + std::to_string(AnyUnit());
    if (r == 15) return "toescort " + std::to_string(AnyUnit());
    return "travel " + std::to_string(Pick(1, kCountryCount));
}

}  // namespace dm
