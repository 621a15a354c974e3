/*
 * Shows a scenario's score table and, after a won mission, enters the new score into it.
 * ShowScoreTables sets Tag and runs the form; its first activation fills the list, has ShowTable
 * load the entries and, for kEnterScore, adds the running game's result. Painting draws only from
 * entries_, so a change there needs a repaint to be seen. Picking a table also writes the running
 * scenario number into the world, which is why browsing ends with NewWorld.
 */
#include "missions/score_screen.h"

#include <algorithm>
#include <string>

#include "data/world.h"
#include "missions/mission_check.h"
#include "missions/submit_screen.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

// clang-format off
const ScoreButtonSpec kButtons[] = {
    // caption                         x    y    w    h   hint                         handler
    {"",                              16,  16, 250,  21, "Choose a score table",      &ScoreScreen::OnTableListChange},
    {"Submit Your Score to the Web", 504,   1, 180,  22, "",                          &ScoreScreen::OnSubmitClick},
    {"Close",                        689,   1,  80,  22, "",                          &ScoreScreen::OnCloseClick},
    {"_",                            772,   1,  20,  22, "",                          &ScoreScreen::OnMinimizeClick},
};
// clang-format on

constexpr const char* kListPrompt = "Select score table";
// Bar 0 carries the column headings and bar k the k-th entry. Bar 1 starts at 66 + 34 = 100, and
// its text is drawn at 68 + 34 = 102, two pixels lower.
constexpr int kBarTop = 66, kBarPitch = 34, kBarHeight = 17;

// Returns an empty string outside 1..kScenarioRecords, so callers need no range check of their
// own.
std::string ScenarioName(const World& w, int scenario) {
    if (scenario < 1 || scenario > kScenarioRecords) return {};
    return std::string(w.Scenarios[static_cast<std::size_t>(scenario)].name.view());
}

}  // namespace

// Records without a number are left out, so a list position and a scenario number can differ. Code
// that handles the list has to translate through this vector.
std::vector<int> ListedScenarios(const World& w) {
    std::vector<int> out;
    for (int s = 1; s <= kScenarioRecords; ++s)
        if (w.Scenarios[static_cast<std::size_t>(s)].number != 0) out.push_back(s);
    return out;
}

ScoreScreen::ScoreScreen(World& w) : w_(w) {
    Name = "ScoreScreen";
    Maximize();
    Color = clBlack;
    for (Label* l : {&titleShadowLabel, &titleLabel}) {
        l->Caption = "Score Table";
        l->Font = MakeFont(16, clBlack, true);
    }
    // The black copy sits one pixel right of and below the yellow title, which makes it look like
    // a shadow.
    titleShadowLabel.SetBounds(345, 8, 0, 0);
    titleLabel.SetBounds(344, 7, 0, 0);
    titleLabel.Font.Color = clYellow;
    scenarioNameLabel.AutoSize = false;
    scenarioNameLabel.SetBounds(281, 36, 248, 22);
    scenarioNameLabel.Alignment = Alignment::Center;
    scenarioNameLabel.Font = MakeFont(12, clWhite, true);
    scenarioNameLabel.Shadow = true;
    BindButtonRows(*this, kButtons, &ScoreScreen::ControlFor);
    submitButton.Font = MakeFont(9, clYellow, true);
    submitButton.Cursor = dm::Cursor::Hand;
    tableList.DropDownCount = 16;
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // Hiding the form rearms FormActivate, so the next showing fills the list and loads its table
    // anew.
    OnHide = [this] { activated_ = false; };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) OnCloseClick();
    };
}

std::span<const ScoreButtonSpec> ScoreScreen::ButtonTable() {
    return kButtons;
}

Control& ScoreScreen::ControlFor(const ScoreButtonSpec& def) {
    // The controls stand in the same order as the rows of kButtons; a row added or moved there
    // needs the same change here.
    Control* const controls[] = {&tableList, &submitButton, &closeButton, &minimizeButton};
    return RowControl(kButtons, controls, def);
}

void ScoreScreen::FormActivate() {
    if (activated_) {
        App().Present();
        return;
    }
    // Set before anything is loaded, so an activation that arrives around one of the message boxes
    // below takes the early return and cannot enter the score twice.
    activated_ = true;
    tableList.Items = {kListPrompt};
    for (int s : ListedScenarios(w_)) tableList.Items.push_back(ScenarioName(w_, s));
    const bool entering = Tag == kEnterScore;
    // The list names the table shown: the first one when browsing, the running scenario's own
    // entry after a won mission.
    const std::vector<int> listed = ListedScenarios(w_);
    const auto own = std::find(listed.begin(), listed.end(), w_.gs.scenario);
    // Item 0 is the prompt, so a scenario at position 4 of the vector is item 5. Browsing, or a
    // scenario that is not listed, leaves the prompt selected.
    tableList.ItemIndex = !entering || own == listed.end() ? 0 : static_cast<int>(own - listed.begin()) + 1;
    // The table is read before the first frame, so that frame shows its entries.
    ShowTable(entering ? w_.gs.scenario : 1);
    // Browsing stops here. The range check protects the index into Scenarios below.
    if (!entering || w_.gs.scenario < 1 || w_.gs.scenario > kScenarioRecords) return;
    // The page computed the score when it was painted; computing it again here keeps the entry right
    // even when the page was never drawn.
    ComputeScore(w_, true);
    const int table = w_.Scenarios[static_cast<std::size_t>(w_.gs.scenario)].scoreTable;
    // EnterScore works on entries_, so the ShowTable call above must already have loaded this same
    // scenario's table.
    const ScoreEntryResult r = EnterScore(App().Paths(), table, entries_, w_.gs);
    Repaint();
    if (!r.saved) MessageBox(r.saved.message, "Score Table", MsgButtons::Ok, MsgIcon::Warning);
}

// Old entries are dropped first, so a scenario outside the range leaves an empty table in memory
// and the caption as it was. Otherwise the screen is repainted and presented before a load failure
// is reported.
void ScoreScreen::ShowTable(int scenario) {
    entries_ = {};
    if (scenario < 1 || scenario > kScenarioRecords) return;
    scenarioNameLabel.Caption = ScenarioName(w_, scenario);
    const int table = w_.Scenarios[static_cast<std::size_t>(scenario)].scoreTable;
    const FileResult r = LoadScoreTable(App().Paths(), table, entries_);
    Repaint();
    App().Present();
    // Shown over the table as it could be read.
    if (!r) MessageBox(r.message, "Score Table", MsgButtons::Ok, MsgIcon::Warning);
}

void ScoreScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    const Picture& back = SharedPicture(w_.AppDir + "\\SLI\\SCR\\full\\NEBOhel.JPG");
    if (!back.Empty()) c.Draw(0, 0, back);
    c.Brush.Color = clSilver;
    for (int i = 0; i <= kScoreEntries; ++i)
        c.FillRect(Rect{2, kBarTop + kBarPitch * i, 798, kBarTop + kBarPitch * i + kBarHeight});

    c.Brush.Clear = true;
    c.Font = ScaledFont(w_, 9, clRed, true);
    c.TextOut(22, kBarTop + 1, "NAME");
    c.TextOut(160, kBarTop + 1, "Agency");
    c.TextOut(340, kBarTop + 1, "TIME");
    c.TextOut(665, kBarTop + 1, "SCORE");
    for (int k = 1; k <= kScoreEntries; ++k) {
        const int y = 68 + kBarPitch * k;
        c.Font = ScaledFont(w_, 10, clRed, true);
        c.TextOut(3, y, std::to_string(k));
        const TScoreEntry& e = entries_[static_cast<std::size_t>(k - 1)];
        // The rank is already drawn at this point, so an unused place still shows its number on
        // the bar.
        if (!IsShownScore(e)) continue;
        c.Font = ScaledFont(w_, 10, clNavy, true);
        c.TextOut(22, y, std::string(e.playerName.view()));
        c.TextOut(160, y, std::string(e.companyName.view()));
        c.Font = ScaledFont(w_, 10, clNavy, false);
        c.TextOut(340, y, std::to_string(e.days) + " Days  " + std::to_string(e.hours) + " Hours");
        c.Font = ScaledFont(w_, 10, clRed, true);
        c.TextOut(665, y, std::to_string(e.score));
    }
}

void ScoreScreen::OnTableListChange() {
    if (tableList.ItemIndex <= 0) return;
    const std::vector<int> listed = ListedScenarios(w_);
    const std::size_t k = static_cast<std::size_t>(tableList.ItemIndex - 1);
    // The position is saved in k before the list returns to its prompt. With the prompt back, the
    // same table can be picked again, and a change event for item 0 ends at the first test.
    tableList.ItemIndex = 0;
    if (k >= listed.size()) return;
    w_.gs.scenario = static_cast<std::uint8_t>(listed[k]);
    ShowTable(listed[k]);
}

void ScoreScreen::OnSubmitClick() {
    PlayEffect(w_, kClickEffect);
    ShowSubmitScreen(w_);
}

void ScoreScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void ScoreScreen::OnMinimizeClick() {
    PlayEffect(w_, kClickEffect);
    App().Minimize();
}

void ShowScoreTables(World& w, int tag) {
    ScoreScreen form(w);
    // Tag must be set before ShowModal, because FormActivate reads it to choose between browsing
    // and entering.
    form.Tag = tag;
    form.ShowModal();
    // Browsing changed the running scenario; after a won mission the map's caller resets the world
    // once the whole mission end is over.
    if (tag == kBrowseScores) NewWorld(w);
}

}  // namespace dm
