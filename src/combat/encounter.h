#pragma once

// Encounters: the combat title, the encounter dialog as a state machine the
// screen only draws, the move order an encounter leaves behind, and running the combat screen.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "combat/battle_view.h"
#include "data/encounter_codes.h"

namespace dm {

struct World;
class Ui;

// The dialog's result when the player declined (Encounter.result).
constexpr int kResultDeclined = 20;

// ---- Combat title ----

struct CombatTitleText {
    std::string title;     // at most 50 characters
    std::string sideLine;  // at most 50 characters
};
CombatTitleText CombatTitle(const World& w);

// A text of the encounter table (combat/encounter_table.h) with the words of the present
// Encounter filled in; a word the table does not know stays in its braces.
std::string EncounterText(const World& w, std::string_view text);

// ---- Move order ----

// The order an encounter leaves for the map: 0 stay, 100 return, 101 leave at once, 200 a station
// encounter is over.
int EncounterMoveOrder(int code, bool enemyAttacks);
// Mode 1: stay. Mode 4: the encounter's own order. Mode 3: the battle is over with `result`
// (200, 210, 220) and its consequences run; the order is left to them.
void ApplyMoveOrder(World& w, int mode, int result = 0);

// ---- The encounter dialog ----

constexpr int kDialogLineLength = 60;
constexpr int kDialogTagEncounter = 1;
constexpr int kDialogTagDeclined = 100;

struct DialogButton {
    bool visible = false;
    bool enabled = true;
    std::string caption;
};

enum class LabelColour { Black, Yellow };

// The state of the encounter dialog. The screen draws lines, colours, buttons and the
// picture, and forwards the clicks; everything the dialog decides happens here.
class EncounterDialog {
public:
    // The dialog opens for the prepared Encounter (its playerUnitCount already counted).
    void Open(World& w);

    // "YES"/"Fight"/...: accepts. With no units to deploy the first press asks through the Ui
    // whether to fight anyway; "No" leaves the question on screen.
    void Accept(World& w, Ui& ui);
    // "NO"/"Pay"/"Runaway"/...: declines, applying the decline's effect once.
    void Decline(World& w);
    // "OK" where there is no choice: true, the dialog closes and the battle goes ahead.
    bool Ok(World& w, Ui& ui);
    // A repaint builds the present stage's lines again (never its effect twice).
    void Paint(World& w);
    // A click on the form or a label: true when the dialog closes. After a decline the tag
    // becomes 100.
    bool Click();

    int Stage() const { return stage_; }
    int Tag() const { return tag_; }
    bool Declined() const { return declined_; }
    // The player fights without units: the combat screen hides its deployment controls.
    bool SkipDeployment() const { return skipDeployment_; }

    const std::array<std::string, 5>& Lines() const { return lines_; }
    // Font size of the labels in points before UiScale: 10, line 4 of stage 3 at 7.
    int LineSize(int line) const;
    LabelColour Colour() const { return colour_; }
    const DialogButton& Bt1() const { return bt1_; }
    const DialogButton& Bt2() const { return bt2_; }
    const DialogButton& Bt3() const { return bt3_; }
    // "porCITY", "porLAND", "porCITY2", "porSKY" (+ ".JPG" in \SLI\SCR\POR\).
    std::string PictureName(const World& w) const;

private:
    void SetLine(int line, const std::string& text);
    void ClearLines();
    void BuildQuestion(const World& w);
    void BuildAccepted(const World& w);
    void BuildDeclined(World& w);

    int tag_ = kDialogTagEncounter;
    int stage_ = 1;
    bool declined_ = false;
    bool effectDone_ = false;
    bool unitWarningShown_ = false;
    bool skipDeployment_ = false;
    bool okPressed_ = false;
    std::array<std::string, 5> lines_{};
    LabelColour colour_ = LabelColour::Black;
    DialogButton bt1_, bt2_, bt3_;
};

// The warning when the player accepts without units to deploy.
std::string NoUnitsWarning(const World& w);
inline constexpr const char* kNoUnitsForCombat = "You don`t have any units for this type of combat.";

// ---- The combat screen ----

// What the combat screen (Ui::RunEncounter) works with: the dialog it shows first and the
// battle's surroundings, whose hooks carry the game's mission check, HQ write-back and
// consequences. The screen sets battle.view to itself.
struct CombatContext {
    EncounterDialog dialog;
    BattleContext battle;
};

// The battle's hooks as the game plays it.
BattleHooks EncounterBattleHooks();

// Shows the combat screen for the prepared Encounter and resets the Encounter when it closes.
void RunCombat(World& w, Ui& ui);

}  // namespace dm
