/*
 * Carries out an operation the agency starts itself, from the refusal check through the optional
 * question to the fight and its move order. RunAgencyOperation returns false before any encounter
 * is prepared, and true once combat has run, whoever won. The question's picture and texts come
 * from the operation's table row.
 */
#include "combat/operations.h"

#include "combat/encounter.h"
#include "combat/encounter_table.h"
#include "combat/setup.h"
#include "data/world.h"

namespace dm {

bool OperationAsksFirst(int operation) {
    return *EncounterRowOf(operation).operation.picture != '\0';
}

OperationDialogText OperationDialogTexts(const World& w, int tag) {
    const OperationQuestion& question = EncounterRowOf(tag / 1000).operation;
    const std::string country = CountryName(w, tag % 1000);
    OperationDialogText t;
    t.picture = question.picture;
    t.bodyTop = question.bodyTop;
    for (std::size_t i = 0; i < t.lines.size(); ++i)
        t.lines[i] = FillIn(question.lines[i], [&](std::string_view word) {
            // A word other than these two gets its braces back and shows up unfilled.
            return word == "base"      ? w.StationKinds[5].name.str()
                   : word == "country" ? country
                                       : "{" + std::string(word) + "}";
        });
    return t;
}

std::string OperationRefusal(const World& w, int operation) {
    const int here = w.gs.location;
    // A location outside 1 to kCountryCount counts as no refusal, which keeps the array index
    // below in range.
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
    // An empty `confirm` skips the question and counts as a yes.
    if (OperationAsksFirst(operation) && confirm && !confirm(w, OperationDialogTag(operation, w.gs.location)))
        return false;
    PrepareEncounter(w, operation, w.gs.location, w.gs.location);
    RunCombat(w, ui);
    ApplyLeaveOrder(w);
    return true;
}

void ApplyLeaveOrder(World& w) {
    if (w.gs.moveOrder == kLeaveCountry && w.gs.tutorial == 0) w.gs.actionsAllowed = 0;
}

}  // namespace dm
