/*
 * Lets the player pick a mission from a grid and shows the details of the highlighted one beside
 * it. Run fills the grid, draws the first mission and blocks in ShowModal until the form closes.
 * DrawDetails renders into the off-screen panel_, and FormPaint copies that onto the form, so a
 * change of row needs both a new drawing and a repaint. OnSelectClick starts the mission and sets
 * started_, which Run returns.
 */
#include "missions/scenario_screen.h"

#include <string>

#include "actions/actions.h"
#include "data/action_log.h"
#include "data/format.h"
#include "data/world.h"
#include "missions/objective_screen.h"
#include "missions/objective_text.h"
#include "missions/scenarios.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kPanelX = 350, kPanelY = 10, kPanelWidth = 420, kPanelHeight = 590;
// Measured from the panel's left edge, so values start at 350 + 86 = 436 on the form.
constexpr int kValueX = 86;
const char* const kBackground = "\\SLI\\SCR\\FULL\\grad4.JPG";

// clang-format off
const ScenarioScreen::ButtonSpec kButtons[] = {
    // caption    x    y    w    h  hint  handler
    {"Select",  203, 223, 133, 30, "",   &ScenarioScreen::OnSelectClick},
    {"_",       774,   2,  18, 18, "",   &ScenarioScreen::OnMinimizeClick},
};
// clang-format on

}  // namespace

// The controls stand in the order of the kButtons rows; a new button needs an entry in both.
Control& ScenarioScreen::ControlFor(const ButtonSpec& row) {
    Control* const controls[] = {&selectButton, &minimizeButton};
    return RowControl(kButtons, controls, row);
}

ScenarioScreen::ScenarioScreen(World& w) : w_(w) {
    Name = "ScenarioScreen";
    Maximize();
    Color = clBlack;
    selectLabel.SetBounds(25, 10, 0, 0);
    selectLabel.Caption = "Select Mission:";
    selectLabel.Shadow = true;
    selectLabel.Font = MakeFont(11, clYellow, true);
    scenarioGrid.SetBounds(23, 40, 313, 180);
    scenarioGrid.RowHeight = 20;
    scenarioGrid.RowSelect = true;
    scenarioGrid.FixedColor = clSilver;
    scenarioGrid.OnSelectCell = [this](int, int row) {
        OnScenarioGridSelectCell(row);
        return true;
    };
    BindButtonRows(*this, kButtons, &ScenarioScreen::ControlFor);
    selectButton.Default = true;
    selectButton.Font = MakeFont(10, clBlack, true);
    minimizeButton.Font = MakeFont(9, clYellow, true);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // Esc goes back to the menu without starting a mission.
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) Close();
    };
}

bool ScenarioScreen::Run() {
    // Cleared on every visit, so leaving with Esc returns false even after an earlier visit
    // started a mission.
    started_ = false;
    // One row is the title row alone; a filled grid is kept for later visits.
    if (scenarioGrid.RowCount() <= 1) FillGrid();
    // Every visit starts on the first row.
    scenarioGrid.SelectRow(1);
    highlighted_ = 1;
    DrawDetails(highlighted_);
    ShowModal();
    return started_;
}

void ScenarioScreen::FormActivate() {
    App().Present();  // a modal shown from a click would otherwise wait for input to appear
}

void ScenarioScreen::FillGrid() {
    const Font name = ScaledFont(w_, 9, clBlack, true), goal = ScaledFont(w_, 9, clBlack);
    // The first column has no width, yet AddRow must still supply its empty text.
    scenarioGrid.Columns = {GridColumn{"", 0, goal, clSilver}, GridColumn{"No", 44, goal, clSilver},
                            GridColumn{"Mission Name", 135, name, clSilver},
                            GridColumn{"Mission Goal", 108, goal, clSilver}};
    for (GridColumn& c : scenarioGrid.Columns) c.TitleFont = ScaledFont(w_, 9, clBlack, true);
    scenarioGrid.Columns[2].Font = ScaledFont(w_, 10, clBlack, true);
    int shown = 0;
    for (int s = 1; s <= kScenarioRecords; ++s) {
        const TScenario* sc = ScenarioRecord(w_, s);
        // Empty records are left out and the rest numbered in sequence. DrawDetails and
        // OnSelectClick use the grid row as the record number, so the used records have to stand
        // together from 1.
        if (sc == nullptr || sc->number == 0) continue;
        ++shown;
        scenarioGrid.AddRow({"", std::to_string(shown), std::string(sc->name.view()),
                             std::string(MissionTypeName(sc->missionType))});
    }
}

void ScenarioScreen::FormPaint() {
    const Picture& back = SharedPicture(w_.AppDir + kBackground);
    if (!back.Empty()) Canvas.Draw(0, 0, back);
    // panel_ has no size until DrawDetails has run once.
    if (panel_.Width() != 0)
        Canvas.CopyRect(Bounds(kPanelX, kPanelY, kPanelWidth, kPanelHeight), panel_,
                        Bounds(0, 0, kPanelWidth, kPanelHeight));
    DrawImageCredit(Canvas, w_, 2, 5, 587, clBlack);
}

void ScenarioScreen::OnScenarioGridSelectCell(int row) {
    highlighted_ = row;
    // Row 0 is the title row; the panel keeps the last mission drawn.
    if (row == 0) return;
    DrawDetails(row);
    Repaint();
}

void ScenarioScreen::DrawDetails(int s) {
    // Qualified because the form's own Canvas member hides the type's name.
    dm::Canvas& p = panel_;
    if (p.Width() == 0) p.SetSize(kPanelWidth, kPanelHeight, clBlack);
    const Picture& back = SharedPicture(w_.AppDir + kBackground);
    p.Brush.Color = clBlack;
    p.FillRect(Bounds(0, 0, kPanelWidth, kPanelHeight));
    // Shifted by the panel's position, so the picture lines up with the background FormPaint draws
    // around it.
    if (!back.Empty()) p.Draw(-kPanelX, -kPanelY, back);
    const TScenario* sc = ScenarioRecord(w_, s);
    // Returning here leaves the bare background, with nothing of the previously shown mission.
    if (sc == nullptr || sc->number == 0) return;

    DrawYellowLabel(p, w_, 1, 1, "Objective:");
    DrawYellowLabel(p, w_, 1, 27, "Time:");
    DrawYellowLabel(p, w_, 1, 53, "Initial Cash:");
    DrawYellowLabel(p, w_, 1, 115, "Initial Agency Forces:");
    DrawYellowLabel(p, w_, 1, 425, "Initial Agency Stations");

    Picture dollar = SharedPicture(w_.AppDir + "\\SLI\\SCR\\lov\\greenDolar.BMP");
    if (!dollar.Empty()) p.Draw(163, 51, dollar);
    DrawYellowLabel(p, w_, kValueX, 53, FormatMoney(sc->initialCash * 1000));

    // At 336 the target column has 420 - 336 = 84 pixels, to which DrawObjective narrows the card.
    DrawObjective(p, w_, sc->missionType, sc->objectiveTarget, sc->objectiveAmount, false,
                  sc->missionType == 2 ? ScenarioHomeLocation(*sc) : 0, 336, 1, kValueX, 1, sc->missionDays);
    DrawYellowLabel(p, w_, kValueX, 27, SelectionTimeText(sc->missionType, sc->missionDays));

    int x = kSelectionCardsX, y = kSelectionCardsY;
    for (int e = 1; e <= kScenarioEntries; ++e) {
        const TScenarioEscort& unit = sc->escort[static_cast<std::size_t>(e)];
        if (unit.unit == 0) continue;
        // Five cards at a pitch of 84 fill the panel's 420 pixels, so entries 6 and 11 begin new
        // rows. An empty entry takes no space.
        if (e == 6 || e == 11) x = 0, y += 95;
        // Cards 84 apart, one pixel narrower than that so that each shows all of itself.
        DrawUnitCard(p, w_, x, y, unit.unit, kNoSlot, UnitCardRows::ByKind, kSelectionCardPitch - 1);
        x += kSelectionCardPitch;
    }

    x = 1, y = 445;
    for (int e = 1; e <= kScenarioEntries; ++e) {
        const TScenarioStation& st = sc->stations[static_cast<std::size_t>(e)];
        if (st.level == 0) continue;
        // Nine pictures 47 apart start at 1 to 377; a tenth would start at 424, past the panel's
        // 420.
        if (e == 10) x = 0, y += 50;
        const Picture& pic =
            SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(st.level) + ".JPG");
        if (!pic.Empty()) p.StretchDraw(Bounds(x, y, pic.Width() / 4, pic.Height() / 4), pic);
        // Guards the StationKinds index: a higher level gets its picture without a name.
        if (st.level <= 5)
            DrawYellowLabel(p, w_, x, y + 24, std::string(w_.StationKinds[st.level].name.view()), 7);
        x += 47;
    }

    DrawYellowLabel(p, w_, 1, 540, "World Situation:");
    DrawYellowLabel(p, w_, 211, 540, WorldSituationText(sc->worldSituation));
    DrawYellowLabel(p, w_, 1, 557, "Agency Status in The World:");
    DrawYellowLabel(p, w_, 211, 557, AttitudeBiasText(sc->attitudeBias));
}

void ScenarioScreen::OnSelectClick() {
    PlayEffect(w_, kClickEffect);
    const int row = scenarioGrid.Row();
    if (row < 1) return;
    // As the engine's `start`: a new world first, the clock's reading the seed the log replays.
    RecordSeed(w_);
    NewWorld(w_);
    // A failed start still closes the screen, and Run then returns false.
    started_ = act::SelectMission(w_, row);
    ModalResult = mrOk;
    Close();
}

void ScenarioScreen::OnMinimizeClick() {
    App().Minimize();
}

}  // namespace dm
