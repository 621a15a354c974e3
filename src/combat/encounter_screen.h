// The encounter dialog (EncounterScreen): the question of an encounter, its answer and what follows
// from it, drawn from the rules' dialog state; the confirmation of an agency operation; and the
// way into the battlefield that follows them.
#pragma once

#include <functional>
#include <span>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;
class Ui;
class EncounterDialog;
struct CombatContext;

class EncounterScreen : public Form {
public:
    // `dialog` is the encounter's; an operation dialog (Tag = operation x 1000 + country) needs
    // none.
    EncounterScreen(World& w, Ui& ui, EncounterDialog* dialog = nullptr);

    using ButtonSpec = ButtonRow<EncounterScreen>;
    static std::span<const ButtonSpec> ButtonTable();
    Control& ControlFor(const ButtonSpec& row);

    bool IsOperation() const { return Tag / 1000 >= 37; }

    void FormActivate();
    void FormPaint();
    void FormClick();
    void FormKeyDown(Key k);
    void OnYesClick();
    void OnNoClick();
    void OnOkClick();
    void OnOperationYesClick();
    void OnOperationNoClick();

    Label line1Label{*this}, line2Label{*this}, line3Label{*this}, line4Label{*this}, line5Label{*this};
    Button yesButton{*this}, noButton{*this}, okButton{*this};
    SpeedButton operationYesButton{*this}, operationNoButton{*this};

private:
    // The labels and buttons as the dialog's state has them.
    void ShowState();
    void PaintOperation();
    void Finish();

    World& w_;
    Ui& ui_;
    EncounterDialog* dialog_;
};

// The encounter dialog for the prepared Encounter (the dialog already opened); returns when it
// closes. The dialog's Tag tells whether the player declined.
void ShowEncounterDialog(World& w, Ui& ui, EncounterDialog& dialog);

// The operation dialog for a tag (operation x 1000 + country): true for "Yes".
bool ConfirmOperation(World& w, int tag);

// The combat screen for the prepared Encounter: the dialog, deployment and battle (CombatScreen).
// Returns when the screen has closed; the caller resets the Encounter. `showHelp` opens a
// quick-help page for "?".
// warnOfAgent: the first battle of a mission, where the panel says what the agency's HQ is.
void ShowCombatScreen(World& w, Ui& ui, CombatContext& ctx,
                      std::function<void(World&, int page)> showHelp = {}, bool warnOfAgent = false);

}  // namespace dm
