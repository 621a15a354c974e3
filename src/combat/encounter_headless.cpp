#include "combat/encounter_headless.h"

#include "combat/battle.h"
#include "data/world.h"

namespace dm {

HeadlessOutcome PlayEncounterHeadless(World& w, Ui& ui, CombatContext& ctx, HeadlessChoice choice) {
    HeadlessOutcome out;
    DeployStrip strip = OpenBattlefield(w, ctx.battle);
    EncounterDialog& dialog = ctx.dialog;
    dialog.Open(w);

    if (choice == HeadlessChoice::Decline) dialog.Decline(w);
    if (dialog.Stage() == 1) {
        if (dialog.Bt3().visible) {
            dialog.Ok(w, ui);
        } else {
            dialog.Accept(w, ui);
            // "No" to the no-units warning leaves the question: decline then, or fight anyway.
            if (dialog.Stage() == 1) dialog.Decline(w);
            if (dialog.Stage() == 1) dialog.Accept(w, ui);
        }
    }
    dialog.Click();
    if (dialog.Tag() == kDialogTagDeclined) {
        out.declined = true;
        return out;
    }

    if (!dialog.SkipDeployment()) {
        int next = 0;  // cells of grid 1, front column first
        for (int i = 0; i < strip.Length() && next < 9; ++i) {
            strip.scroll = i;
            const CellPos cell{1, next / 3, next % 3 + 1};
            if (DeployFromStrip(w, ctx.battle, strip, 1, cell).empty()) ++next;
        }
    }
    FinishDeployment(w);

    // Ten turns at most; the guard only protects against a battle that never reports its end.
    while (out.end == TurnEnd::Continue && out.turns <= kMaxTurns) {
        out.end = PlayTurn(w, ctx.battle);
        ++out.turns;
    }
    return out;
}

}  // namespace dm
