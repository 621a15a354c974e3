#include "combat/operations.h"

#include "combat/encounter.h"
#include "combat/setup.h"
#include "data/world.h"

namespace dm {

bool OperationAsksFirst(int operation) {
    return operation == code::kCoup || operation == code::kTheft || operation == code::kElimination;
}

OperationDialogText OperationDialogTexts(const World& w, int tag) {
    OperationDialogText t;
    const int operation = tag / 1000;
    const std::string country = CountryName(w, tag % 1000);
    auto& l = t.lines;
    switch (operation) {
        case code::kTheft:
            t.picture = "steal";
            l[0] = "Urban Attack";
            l[1] = "Stealing Technology / Secret Documents";
            l[2] = "Are you ready to steal documents";
            l[3] = "from " + country + " ministry?";
            l[4] = "(" + country + " Government won`t forget this action!)";
            break;
        case code::kElimination:
            t.picture = "murder";
            l[0] = "Urban Attack - Political Elimination";
            l[2] = "Are you ready to eliminate";
            l[3] = country + " Politician?";
            l[4] = "(" + country + " Government won`t forget this action)";
            l[5] = "Reward: Money for job done";
            break;
        case code::kCoup:
            t.picture = "coup";
            t.bodyTop = 90;
            l[0] = "Army Attack - Government Overthrow";
            l[1] = "Ready to overthrow Government of " + country + "?";
            l[3] = "Reward 1: Free Agency " + w.StationKinds[5].name.str() + " in country.";
            l[4] = "Reward 2: 3 Heavy Units; ";
            l[5] = "Reward 3: `Ally` Agency status in " + country;
            break;
        default:
            break;
    }
    return t;
}

std::string OperationRefusal(const World& w, int operation) {
    const int here = w.gs.location;
    if (operation != code::kCoup || here < 1 || here > kCountryCount) return {};
    if (w.Countries[static_cast<std::size_t>(here)].stationKind != 5) return {};
    return "You can`t have coup in " + CountryName(w, here) + ". Agency already has Base here.";
}

bool RunAgencyOperation(World& w, Ui& ui, int operation, const OperationConfirm& confirm) {
    const std::string refusal = OperationRefusal(w, operation);
    if (!refusal.empty()) {
        ui.ShowMessage(refusal, MessageIcon::Information);
        return false;
    }
    if (OperationAsksFirst(operation) && confirm && !confirm(w, OperationDialogTag(operation, w.gs.location)))
        return false;
    PrepareEncounter(w, operation, w.gs.location, w.gs.location);
    RunCombat(w, ui);
    if (w.gs.moveOrder == kLeaveCountry && w.gs.tutorial == 0) w.gs.actionsAllowed = 0;
    return true;
}

}  // namespace dm
