/*
 * Turns the prepared Encounter and its row in the encounter table into titles, dialog lines and
 * decisions. EncounterDialog is a small state machine: Open puts the question at stage 1, Accept
 * leads to stage 2, Decline to stage 3, while Ok leaves the stage at 1 and sets a flag. Click then
 * tells whether the dialog may close. A decline writes its effect into the World at once, while a
 * battle's outcome comes back later through the hooks, and both end in ApplyMoveOrder. RunCombat
 * ties the dialog and battle together and blanks the Encounter afterwards.
 */
#include "combat/encounter.h"

#include <algorithm>

#include "combat/battle_turns.h"
#include "combat/consequences.h"
#include "combat/encounter_table.h"
#include "data/world.h"
#include "world/enemy_groups.h"

namespace dm {

namespace {

constexpr const char* kAgency = "Agency";

// Shortens to at most n bytes; a text that already fits comes back unchanged.
std::string Cut(std::string text, std::size_t n) {
    if (text.size() > n) text.resize(n);
    return text;
}

// Groups count from 1, so 0 ("no group") and numbers past the table give null, which callers must
// test for.
const TEnemyGroup* GroupOf(const World& w, int g) {
    if (g < 1 || g > kEnemyGroupCount) return nullptr;
    return &w.EnemyGroups[static_cast<std::size_t>(g)];
}

// False when the encounter has no group, so such an encounter gets its row's ordinary dialog.
bool GroupAggressive(const World& w) {
    const TEnemyGroup* g = GroupOf(w, w.Encounter.group);
    return g != nullptr && g->aggressive != 0;
}

// The station an encounter is about, or null.
const TStation* StationOf(const World& w) {
    const int s = w.Encounter.station;
    if (s < 1 || s > kMaxStations) return nullptr;
    return &w.Stations[static_cast<std::size_t>(s)];
}

// Kinds run from 1 to 5; a number outside that gives an empty name instead of reading past the
// table.
std::string StationKindName(const World& w, int kind) {
    if (kind < 1 || kind > 5) return {};
    return w.StationKinds[static_cast<std::size_t>(kind)].name.str();
}

std::string EncounterStationKind(const World& w) {
    const TStation* s = StationOf(w);
    return s ? StationKindName(w, s->kind) : std::string();
}

std::string EncounterStationCountry(const World& w) {
    const TStation* s = StationOf(w);
    return s ? CountryName(w, s->country) : std::string();
}

// How the encounter's country sees the agency, for the border's question.
std::string Unwelcome(const World& w, int standing) {
    const std::string country = CountryName(w, w.Encounter.country);
    // The two bands meet without a gap: -34 still means arrest, -33 already reads "At this
    // moment". The last sentence is left for values below -120 or above 120.
    if (standing >= -120 && standing <= -34) return country + " wants to arrest you.";
    if (standing >= -33 && standing <= 120) return "At this moment, you are not welcome in " + country;
    return "You are not welcome in " + country;
}

// The dialog of the encounter's row: a group's own when it attacks.
const DialogRule& DialogOf(const World& w) {
    const EncounterRow& row = EncounterRowOf(w.Encounter.code);
    // Both conditions must hold: a row without an aggressive dialog uses its ordinary one even
    // when the group attacks.
    return row.aggressiveDialog != nullptr && GroupAggressive(w) ? *row.aggressiveDialog : row.dialog;
}

}  // namespace

std::string EncounterText(const World& w, std::string_view text) {
    const TEncounter& e = w.Encounter;
    return FillIn(text, [&](std::string_view word) -> std::string {
        // An encounter without a valid country counts as standing 0 and never indexes Countries.
        const int standing =
            e.country >= 1 && e.country <= kCountryCount ? w.Countries[e.country].standing : 0;
        if (word == "country") return CountryName(w, e.country);
        if (word == "country16") return CountryName(w, e.country).substr(0, 16);
        if (word == "other") return CountryName(w, e.otherCountry);
        if (word == "money") return FormatMoney(e.amount);
        if (word == "bank") return NationalBankName(w, e.country);
        if (word == "station") return EncounterStationKind(w);
        if (word == "stationCountry") return EncounterStationCountry(w);
        if (word == "base") return StationKindName(w, 5);
        if (word == "unwelcome") return Unwelcome(w, standing);
        if (word == "standing") return StandingText(standing);
        return "{" + std::string(word) + "}";  // a word the table should not use: shown as it is
    });
}

// ---- Combat title ----

CombatTitleText CombatTitle(const World& w) {
    const TEncounter& e = w.Encounter;
    CombatTitleText t;
    if (e.group != 0) {
        // A group's kind of combat, and its leader on the side line.
        const TEnemyGroup* g = GroupOf(w, e.group);
        // A missing group or a leader outside the catalogue leaves the name empty, and the side
        // line is then just "Attacker:" or "Defender:".
        const int leader = g ? g->leader : 0;
        const std::string unit = leader >= 1 && leader <= kCatalogueCapacity
                                     ? w.Catalogue[static_cast<std::size_t>(leader)].name.str()
                                     : "";
        // The prefix has 9 characters and the name at most 30, so this line reaches 39 at most and
        // the cut to 50 below matters only for texts from the table.
        t.sideLine = std::string(GroupAggressive(w) ? "Attacker:" : "Defender:") + Cut(unit, 30);
        // A kind without a class row leaves the title empty.
        if (const GroupClassRow* groupClass = GroupClassOf(e.kind)) t.title = groupClass->title;
    } else {
        const EncounterRow& row = EncounterRowOf(e.code);
        t.title = row.title;
        t.sideLine = EncounterText(w, row.sideLine);
    }
    t.title = Cut(t.title, 50);
    t.sideLine = Cut(t.sideLine, 50);
    return t;
}

// ---- Move order ----

int EncounterMoveOrder(int c, bool enemyAttacks) {
    const EncounterRow& row = EncounterRowOf(c);
    return enemyAttacks ? row.orderWhenAttacked : row.orderOtherwise;
}

// Modes 1 and 4 ignore result, so a decline can leave it at its default. In mode 3 a result other
// than the three battle results changes nothing, and neither does an unknown mode.
void ApplyMoveOrder(World& w, int mode, int result) {
    switch (mode) {
        case 1:
            w.gs.moveOrder = kStay;
            break;
        case 4:
            w.gs.moveOrder = static_cast<std::uint8_t>(
                EncounterMoveOrder(w.Encounter.code, w.Encounter.enemyAttacks != 0));
            break;
        case 3:
            if (result == kResultDefeat) DefeatConsequences(w);
            if (result == kResultVictory) VictoryConsequences(w);
            if (result == kResultRetreat) RetreatConsequences(w);
            break;
        default:
            break;
    }
}

// ---- The encounter dialog ----

std::string NoUnitsWarning(const World& w) {
    const TEncounter& e = w.Encounter;
    // The station's kind comes from Encounter.station but the country from Encounter.country, not
    // from the station's own record.
    if (e.atStation != 0)
        return std::string("You don`t have any units in") + "\n" + kAgency + " " + EncounterStationKind(w) +
               " in " + CountryName(w, e.country) + "\n" + "to deploy for this type of combat." + "\n" +
               "Are you sure you want to fight?";
    return std::string("You don`t have any units to deploy for this type of combat.") + "\n" +
           "Are you sure you want to fight?";
}

void EncounterDialog::SetLine(int line, const std::string& text) {
    // Lines count from 1 to 5 and the index is not checked, so callers must stay in that range.
    // Longer text is cut to kDialogLineLength.
    lines_[static_cast<std::size_t>(line - 1)] = Cut(text, kDialogLineLength);
}

void EncounterDialog::ClearLines() {
    lines_.fill(std::string());
}

int EncounterDialog::LineSize(int line) const {
    return stage_ == 3 && line == 4 ? 7 : 10;
}

std::string EncounterDialog::PictureName(const World& w) const {
    switch (w.Encounter.combatType) {
        case 3:
            return "porLAND";
        case 4:
            return "porCITY2";
        case 5:
            return "porSKY";
        default:
            return "porCITY";
    }
}

void EncounterDialog::Open(World& w) {
    // Everything a former encounter may have left is reset, so one dialog object can be opened
    // again; effectDone_ above all, or the next decline would have no effect.
    tag_ = kDialogTagEncounter;
    stage_ = 1;
    declined_ = false;
    effectDone_ = false;
    unitWarningShown_ = false;
    skipDeployment_ = false;
    okPressed_ = false;
    BuildQuestion(w);

    const TEncounter& e = w.Encounter;
    const TEnemyGroup* g = GroupOf(w, e.group);
    const bool armyGroup =
        (IsGroupRaidCode(e.code) || IsGroupHereCode(e.code)) && g != nullptr && g->groupClass == 31;
    // The condition covers both parts: yellow when the row asks for it or when an army group is
    // met, otherwise black.
    colour_ = EncounterRowOf(e.code).yellowLines || armyGroup ? LabelColour::Yellow : LabelColour::Black;
}

void EncounterDialog::BuildQuestion(const World& w) {
    const DialogRule& rule = DialogOf(w);
    ClearLines();
    bt1_ = {true, true, "YES"};
    // In the tutorial this button is shown but disabled, and Decline then returns without doing
    // anything.
    bt2_ = {true, w.gs.tutorial == 0, "NO"};
    bt3_ = {false, true, "OK"};

    const CombatTitleText title = CombatTitle(w);
    // The title and side line go in first as defaults. A question entry that is not empty replaces
    // its line, entry 0 the title and entry 1 the side line; an empty entry leaves the default
    // standing.
    SetLine(1, title.title);
    SetLine(2, title.sideLine);
    for (std::size_t i = 0; i < rule.question.size(); ++i)
        if (*rule.question[i] != '\0') SetLine(static_cast<int>(i) + 1, EncounterText(w, rule.question[i]));
    if (rule.okOnly) {
        // Hiding both buttons also blocks Accept and Decline, which test visibility, so Ok is the
        // way on.
        bt1_.visible = false;
        bt2_.visible = false;
        bt3_.visible = true;
    } else {
        bt1_.caption = rule.accept;
        bt2_.caption = rule.decline;
    }
}

void EncounterDialog::BuildAccepted(const World& w) {
    ClearLines();
    bt1_.visible = false;
    bt2_.visible = false;
    SetLine(4, "(Click to continue)");
    SetLine(2, DialogOf(w).accepted);
}

void EncounterDialog::BuildDeclined(World& w) {
    TEncounter& e = w.Encounter;
    const DialogRule& rule = DialogOf(w);
    // Paint calls this again at stage 3, so everything down to the effectDone_ test must give the
    // same state each time it runs.
    stage_ = 3;
    e.result = kResultDeclined;
    bt1_.visible = false;
    bt2_.visible = false;
    declined_ = true;
    ClearLines();
    for (std::size_t i = 0; i < rule.declined.size(); ++i)
        if (*rule.declined[i] != '\0') SetLine(static_cast<int>(i) + 1, rule.declined[i]);
    // Written after the table's lines, so it replaces a fourth declined line if the row has one.
    SetLine(4, "Click to continue");

    // Without this test each repaint would charge the player and move the group again. The payment
    // is worked out in 64 bits and then clamped, so a large amount cannot wrap around: cash 100
    // less 250 leaves -150.
    if (effectDone_) return;
    effectDone_ = true;

    // What the player pays is taken as asked; the cash may go below zero.
    if (rule.declinePays) w.gs.cash = ClampInt32(std::int64_t{w.gs.cash} - e.amount);
    if (rule.declineMovesGroup) {
        // A group with nowhere to go stays where it is.
        const int to = ChooseDestination(w, e.group, true);
        if (to != 0) w.EnemyGroups[e.group].position = static_cast<std::uint8_t>(to);
    }
    // Mode 4 takes the order from the encounter's row, which depends on whether the enemy attacks.
    ApplyMoveOrder(w, rule.declineStays ? 1 : 4);
}

void EncounterDialog::Accept(World& w, Ui& ui) {
    if (stage_ != 1 || !bt1_.visible || !bt1_.enabled) return;
    if (!unitWarningShown_ && w.Encounter.playerUnitCount == 0) {
        // Set before asking, so the warning comes once per Open. After a "No" the stage is still
        // 1, and the next press accepts without asking; PlayEncounterHeadless relies on this when
        // declining is disabled.
        unitWarningShown_ = true;
        if (!ui.AskYesNo(NoUnitsWarning(w))) return;  // the question stays
        skipDeployment_ = true;
    }
    stage_ = 2;
    BuildAccepted(w);
}

void EncounterDialog::Decline(World& w) {
    // Stage 3 fails this test, so a second press cannot decline twice.
    if (stage_ != 1 || !bt2_.visible || !bt2_.enabled) return;
    BuildDeclined(w);
}

bool EncounterDialog::Ok(World& w, Ui& ui) {
    if (stage_ != 1 || !bt3_.visible || okPressed_) return false;
    if (w.Encounter.playerUnitCount == 0) {
        // There is no choice here, so the player is only told, not asked, and the battle goes
        // ahead without deployment.
        ui.ShowMessage(kNoUnitsForCombat, MessageIcon::Information);
        skipDeployment_ = true;
    }
    // The stage stays 1 after OK; this flag is what lets Click close the dialog and makes a second
    // press return false.
    okPressed_ = true;
    bt3_.visible = false;
    return true;
}

void EncounterDialog::Paint(World& w) {
    // Stage 1 is not rebuilt: the question's lines stand as Open made them.
    if (stage_ == 2) BuildAccepted(w);
    if (stage_ == 3) BuildDeclined(w);
}

bool EncounterDialog::Click() {
    // While a choice is open a click beside the buttons must not close the dialog. An OK dialog
    // has neither button, hence the separate test below.
    if (bt1_.visible || bt2_.visible) return false;
    if (stage_ == 1 && !okPressed_) return false;  // the OK button has not been pressed yet
    if (declined_) tag_ = kDialogTagDeclined;
    return true;
}

// ---- The combat screen ----

BattleHooks EncounterBattleHooks() {
    // Starts from the standard hooks and replaces two, so a battle's result reaches ApplyMoveOrder
    // in mode 3 and runs its consequences.
    BattleHooks hooks = StandardBattleHooks();
    hooks.storeHqPoints = StoreHqPoints;
    hooks.applyResult = [](World& w, int result) { ApplyMoveOrder(w, 3, result); };
    return hooks;
}

void RunCombat(World& w, Ui& ui) {
    CombatContext context;
    context.battle.hooks = EncounterBattleHooks();
    ui.RunEncounter(w, context);
    // Blanked only after the screen has returned, since dialog and battle read the Encounter
    // throughout. Whatever a caller needs from it must be taken before RunCombat.
    w.Encounter = BlankEncounter();
}

}  // namespace dm
