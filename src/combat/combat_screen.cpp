/*
 * Runs a battle as a modal window: it shows the battlefield, takes the player's moves and animates
 * what the rules report. Activation attaches the screen as the battle's view and opens the field,
 * and a timer then brings up the encounter dialog; until that is answered, field clicks and the
 * deploy and fight buttons do nothing. Afterwards the combat phase in the World decides what a
 * click means: dragging from the strip while deploying, rearranging units and fighting later on.
 * Moves go to the rules, which call back into the view methods here while they run. Each drawing
 * reads the units afresh from the World, and animations replay a saved picture of the scene with
 * only the moving parts drawn on top.
 */
#include "combat/combat_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "actions/actions.h"
#include "combat/battle_turns.h"
#include "combat/combat_picture_screen.h"
#include "combat/encounter.h"
#include "combat/encounter_screen.h"
#include "data/ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kStripWidth = 416, kStripHeight = 100;
// Both the drawing of the strip and the test of which place was clicked use this height, so the
// two stay in step.
constexpr int kStripPictureY = 478;
constexpr int kPanelX = 599, kPanelY = 492;
constexpr int kSlidePixelsPerStep = 18;
// The number of frames of a slide follows from its length: 180 pixels take 10 steps.
constexpr int kStripSlidePause = 200;
constexpr int kBattlefieldHelpPage = 2;

// clang-format off
const CombatScreen::ButtonSpec kButtons[] = {
    // caption          x    y    w    h   hint                                            handler                              shown
    {"<<",            440, 476,  36,  46, "Earlier units (Left arrow)",                   &CombatScreen::OnStripLeftClick,    CombatScreen::Shown::Deploying},
    {">>",            440, 526,  36,  46, "More units (Right arrow)",                     &CombatScreen::OnStripRightClick,   CombatScreen::Shown::Deploying},
    {"Finish Deploy", 483, 491,  81,  40, "No more units: arrange them and fight",        &CombatScreen::OnFinishDeployClick, CombatScreen::Shown::Deploying},
    {"FIGHT",         483, 491,  81,  40, "Play one turn of the battle (Space or Enter)", &CombatScreen::OnFightClick,        CombatScreen::Shown::Fighting},
    {"?",             772, 576,  20,  20, "Quick Help (F1)",                              &CombatScreen::OnHelpClick,         CombatScreen::Shown::Always},
};
// clang-format on

void Fill(dm::Canvas& c, const Rect& r, Color colour) {
    c.Brush.Color = colour;
    c.FillRect(r);
}

void TransparentText(dm::Canvas& c, int x, int y, const std::string& text) {
    c.Brush.Clear = true;
    c.TextOut(x, y, text);
    c.Brush.Clear = false;
}

Color SideColour(int side) {
    return side == kComputerSide ? clRed : clBlue;
}

// A building with columns, for a headquarters whose picture is missing (the bank has none).
void DrawPillaredHall(dm::Canvas& c, int x, int y) {
    Fill(c, Bounds(x, y, 50, 50), RGB(70, 90, 120));
    c.Pen.Color = RGB(60, 60, 60);
    c.Brush.Color = RGB(225, 220, 205);
    const Point roof[] = {{x + 4, y + 17}, {x + 25, y + 5}, {x + 46, y + 17}};
    c.Polygon(roof, 3);
    Fill(c, Bounds(x + 5, y + 18, 41, 3), RGB(225, 220, 205));
    for (int i = 0; i < 5; ++i) Fill(c, Bounds(x + 7 + 8 * i, y + 22, 4, 18), RGB(235, 232, 220));
    Fill(c, Bounds(x + 3, y + 40, 45, 4), RGB(200, 195, 180));
    Fill(c, Bounds(x + 1, y + 44, 49, 4), RGB(180, 175, 160));
}

// Where a unit stands when it is in a cell, or at the HQ it strikes (depth 3).
std::pair<int, int> PlaceOf(CellPos p) {
    // The HQ box has one height for all lanes, so the lane plays no part at depth 3.
    if (p.depth == kHqDepth) return {kHqStrikeX[p.grid], kHqBoxY};
    return {CellScreenX(p), CellScreenY(p)};
}

void StyleLabel(Label& l, const World& w, int x, int y, int size, Color colour) {
    l.Left = x;
    l.Top = y;
    l.Font = ScaledFont(w, size, colour, true);
    l.Shadow = true;
}

}  // namespace

std::span<const CombatScreen::ButtonSpec> CombatScreen::ButtonTable() {
    return kButtons;
}

SpeedButton& CombatScreen::ButtonFor(const ButtonSpec& row) {
    // The controls stand in the same order as the rows of kButtons; a new row needs its control at
    // the same place here.
    SpeedButton* const buttons[] = {&stripLeftButton, &stripRightButton, &finishDeployButton, &fightButton,
                                    &helpButton};
    return RowControl(kButtons, buttons, row);
}

CombatScreen::CombatScreen(World& w, Ui& ui, CombatContext& ctx) : w_(w), ui_(ui), ctx_(ctx) {
    Name = "CombatScreen";
    SetBounds(0, 0, 800, 600);
    Color = clBlack;
    BindButtonRows(*this, kButtons, &CombatScreen::ButtonFor, [&w](SpeedButton& b, const ButtonSpec&) {
        b.Flat = false;
        b.Transparent = false;
        b.Font = ScaledFont(w, 9, clBlack, true);
    });
    // This has to follow the binding, whose callback gives each button the 9 point font and would
    // overwrite the larger red one.
    fightButton.Font = ScaledFont(w, 12, clRed, true);

    StyleLabel(turnLabel, w, 600, 449, 10, clYellow);
    StyleLabel(stripTitleLabel, w, 20, 584, 8, clYellow);
    StyleLabel(instruction1Label, w, 60, 400, 10, clYellow);
    StyleLabel(instruction2Label, w, 60, 420, 10, clYellow);
    StyleLabel(clickToFightLabel, w, 470, 420, 10, clYellow);
    instruction1Label.Caption = " (1) Drag your units from the strip onto the blue fields ";
    instruction2Label.Caption = " then press Finish Deploy ";
    clickToFightLabel.Caption = " (2) Click to begin fight ";
    for (int side : {kPlayerSide, kComputerSide}) {
        // Over the box, its names and its points: where the player looks to learn what it is.
        headquartersLabels[side].SetBounds(kHqBoxX[side], kHqBoxY, 52, 96);
        headquartersLabels[side].AutoSize = false;
    }

    startTimer.Interval = 10;
    startTimer.OnTimer = [this] { OnStartTimer(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnMouseDown = [this](MouseButton b, int x, int y) { FormMouseDown(b, x, y); };
    OnMouseMove = [this](int x, int y) { FormMouseMove(x, y); };
    OnMouseUp = [this](MouseButton b, int x, int y) { FormMouseUp(b, x, y); };
    OnKeyDown = [this](Key k) { FormKeyDown(k); };
}

// ---- Opening and the dialog ----

void CombatScreen::FormActivate() {
    if (opened_) return;  // a window over the screen closed
    opened_ = true;
    // The view must be attached before OpenBattlefield, which already reports the computer's
    // deployment to it.
    ctx_.battle.view = this;
    // The help callback is read here and not in the constructor, because ShowCombatScreen sets it
    // only once the screen has been built.
    helpButton.Enabled = static_cast<bool>(showHelp);
    stripTitleLabel.Caption = StripTitle(w_);
    for (int side : {kPlayerSide, kComputerSide}) headquartersLabels[side].Hint = HeadquartersHint(w_, side);
    turnLabel.Caption = "Turn " + std::to_string(w_.Encounter.turn);
    // The controls stay off while the field is opened: the strip is not filled yet, and redraws
    // during that time paint a black area in its place.
    ShowDeployControls(false);
    strip_ = OpenBattlefield(w_, ctx_.battle);
    ShowDeployControls(true);
    // The computer's deployment drew the field before the strip existed; the encounter dialog
    // opens over the finished screen.
    DrawScene();
    startTimer.SetEnabled(true);
}

void CombatScreen::OnStartTimer() {
    // Stopping the timer before the modal dialog opens makes it fire once; dialogShown_, set
    // before the dialog appears, turns away a second call.
    startTimer.SetEnabled(false);
    if (dialogShown_) return;
    ShowDialog();
    AfterDialog();
}

void CombatScreen::ShowDialog() {
    dialogShown_ = true;
    ctx_.dialog.Open(w_);
    ShowEncounterDialog(w_, ui_, ctx_.dialog);
}

// Three ways lead on from the answer. Declining closes the screen with mrCancel and shows no
// tutorial page, skipping the deployment goes straight on to the next phase, and otherwise the
// strip stays up for the player to deploy from.
void CombatScreen::AfterDialog() {
    dialogAnswered_ = true;
    if (ctx_.dialog.Tag() == kDialogTagDeclined) {
        ModalResult = mrCancel;
        Close();
        return;
    }
    if (ctx_.dialog.SkipDeployment()) {
        ShowDeployControls(false);
        FinishDeployment(w_);
    }
    DrawScene();
    ui_.ShowTutorialPage(w_, 50);  // the tutorial's combat pages
}

// Exactly one of the two button groups is visible at a time, which matters because Finish Deploy
// and FIGHT occupy the same rectangle. Rows marked Always are left alone. The flag also tells
// painting and mouse input whether the strip is in use.
void CombatScreen::ShowDeployControls(bool on) {
    deployControls_ = on;
    for (const ButtonSpec& s : kButtons) {
        if (s.shown == Shown::Deploying) ButtonFor(s).Visible = on;
        if (s.shown == Shown::Fighting) ButtonFor(s).Visible = !on;
    }
    instruction1Label.Visible = instruction2Label.Visible = clickToFightLabel.Visible = on;
}

// ---- Painting ----

void CombatScreen::FormPaint() {
    DrawScene();
}

void CombatScreen::DrawScene() {
    DrawScene(Overlay{});
}

// Paints the whole screen from back to front. The overlay names units that are away from their
// cells: DrawCell leaves those out, and DrawOverlay puts them at their current place at the end,
// above everything else.
void CombatScreen::DrawScene(const Overlay& moving) {
    dm::Canvas& c = Canvas;
    Overlay overlay = moving;
    // A unit waiting at an HQ joins the floating ones on every redraw; otherwise it would jump
    // back to its cell in the middle of the strike.
    if (parked_) overlay.floating.push_back(*parked_);
    const Picture& back = SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\" +
                                        BattleBackgroundName(w_.Encounter.combatType) + ".JPG");
    if (!back.Empty())
        c.Draw(0, 0, back);
    else
        Fill(c, Rect(0, 0, 800, 600), RGB(40, 50, 60));
    DrawField(overlay);
    DrawHq(kPlayerSide);
    DrawHq(kComputerSide);
    DrawBottom();
    DrawHeader();
    DrawOverlay(overlay);
}

void CombatScreen::DrawOverlay(const Overlay& overlay) {
    dm::Canvas& c = Canvas;
    for (const Floating& f : overlay.floating) {
        // A floating entry holds just a cell and a position; the unit itself is looked up in that
        // cell, which must therefore hold it for as long as it moves. Owners 1 and 2 become the
        // picture's sides 0 and 1.
        const TBattleCell& cell = CellAt(w_, f.cell);
        CombatPicture(c, f.x, f.y, w_, cell.unit, cell.strength, cell.slot, 0, cell.owner - 1);
    }
    if (overlay.blast != nullptr) {
        c.SetClip(overlay.blastClip);
        c.Draw(overlay.blastX, overlay.blastY, *overlay.blast);
        c.ResetClip();
    }
    // A dragX_ of -1 means that nothing is being dragged. Two nested frames of 50 and 48 pixels
    // give a line two pixels thick, centred on the pointer.
    if (dragX_ >= 0 && (dragPlace_ || dragCell_)) {
        c.Brush.Color = clRed;
        c.FrameRect(Bounds(dragX_ - 25, dragY_ - 25, 50, 50));
        c.FrameRect(Bounds(dragX_ - 24, dragY_ - 24, 48, 48));
    }
}

void CombatScreen::DrawField(const Overlay& overlay) {
    dm::Canvas& c = Canvas;
    for (int i = 0; i < kBattleCells; ++i) DrawCell(CellPosOf(i), overlay);
    // The outline around each side's front column, bulging with its middle lane.
    c.Pen.Width = 2;
    for (int side = 1; side <= 2; ++side) {
        const int top = CellScreenY({side, 0, 1}) - 5,
                  bottom = CellScreenY({side, 0, 3}) + kUnitPictureHeight + 5;
        // The outer edge lies on the left for side 1 and on the right for side 2, so the same five
        // points give two mirrored shapes.
        const int outer = side == 1 ? CellScreenX({1, 0, 1}) - 5 : CellScreenX({2, 0, 1}) + kCellSize + 5;
        const int inner = side == 1 ? CellScreenX({1, 0, 1}) + kCellSize + 5 : CellScreenX({2, 0, 1}) - 5;
        const int bulge = side == 1 ? CellScreenX({1, 0, 2}) + kCellSize + 5 : CellScreenX({2, 0, 2}) - 5;
        const int middle = CellScreenY({side, 0, 2}) + kUnitPictureHeight / 2;
        const Point pts[] = {{outer, top}, {inner, top}, {bulge, middle}, {inner, bottom}, {outer, bottom}};
        c.Pen.Color = SideColour(side);
        // Starting at the last point lets the five lines that follow close the outline.
        c.MoveTo(pts[4].x, pts[4].y);
        for (const Point& p : pts) c.LineTo(p.x, p.y);
    }
    c.Pen.Width = 1;
}

void CombatScreen::DrawCell(CellPos p, const Overlay& overlay) {
    dm::Canvas& c = Canvas;
    const TBattleCell& cell = CellAt(w_, p);
    const int x = CellScreenX(p), y = CellScreenY(p);
    // A cell a unit has left shows the battlefield's own background, which the scene has just
    // drawn: the tiles of one shared picture matched none of the four backgrounds.
    const bool floating = std::any_of(overlay.floating.begin(), overlay.floating.end(),
                                      [&](const Floating& f) { return f.cell == p; });
    // The frame takes its colour from the cell's frameSide, while the picture below takes its side
    // from the unit's owner; the two are separate values.
    c.Pen.Color = cell.frameSide == kComputerSide ? clRed : clBlue;
    c.Brush.Clear = true;
    c.Rectangle(x - 1, y - 1, x + kCellSize + 1, y + kUnitPictureHeight + 1);
    c.Brush.Clear = false;
    // A floating unit is still stored in its cell, so without this test it would appear twice
    // during a slide.
    if (IsOccupied(cell) && !floating)
        CombatPicture(c, x, y, w_, cell.unit, cell.strength, cell.slot, 0, cell.owner - 1);
}

void CombatScreen::DrawHq(int side) {
    dm::Canvas& c = Canvas;
    const TSide& s = side == kPlayerSide ? w_.Encounter.side1 : w_.Encounter.side2;
    const int x = kHqBoxX[side], y = kHqBoxY;
    const dm::Color colour = SideColour(side);
    Fill(c, Bounds(x, y, 52, 52), colour);
    const Picture* picture = nullptr;
    // Kind 1 is a picture from the unit catalogue and needs an id other than 0; kind 2 is a
    // numbered picture file. When there is no picture to show, kind 2 gets the drawn hall and the
    // others keep the plain square in the side's colour.
    if (s.pictureKind == 1 && s.pictureId != 0)
        picture = &UnitPicture(w_, s.pictureId);
    else if (s.pictureKind == 2)
        picture = &SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(s.pictureId) + ".JPG");
    if (picture != nullptr && !picture->Empty()) {
        // Scaling to 50 by 50 and drawing one pixel in leaves a thin rim of the side's colour
        // around the picture.
        dm::Canvas scaled(50, 50, clBlack);
        scaled.StretchDraw(Bounds(0, 0, 50, 50), *picture);
        side == kPlayerSide ? c.Draw(x + 1, y + 1, scaled.Bitmap())
                            : c.DrawMirrored(x + 1, y + 1, scaled.Bitmap());
    } else if (s.pictureKind == 2) {
        DrawPillaredHall(c, x + 1, y + 1);
    }
    const std::string name1 = s.name1.str(), name2 = s.name2.str();
    // One name longer than 8 characters makes both lines small and light, so that they match.
    const bool small = name1.size() > 8 || name2.size() > 8;
    Fill(c, Bounds(x, y + 54, 52, 10), colour);
    if (!name2.empty()) Fill(c, Bounds(x, y + 66, 52, 10), colour);
    c.Font = ScaledFont(w_, small ? 7 : 8, clYellow, !small);
    // The clip reaches 20 pixels past the box on either side, so a name wider than the box can
    // overhang evenly: one 80 pixels wide starts 14 pixels to the left of it.
    c.SetClip(Bounds(x - 20, y + 50, 92, 30));
    TransparentText(c, x + (52 - c.TextWidth(name1)) / 2, y + 52, name1);
    if (!name2.empty()) TransparentText(c, x + (52 - c.TextWidth(name2)) / 2, y + 64, name2);
    c.ResetClip();
    const StrengthBoxColours colours = CombatTypeColours(w_.Encounter.combatType);
    Fill(c, Bounds(x + 15, y + 80, 22, 16), colours.box);
    c.Font = ScaledFont(w_, 13, clBlack, true);
    const std::string points = std::to_string(s.points);
    // The start shifts with the number of digits to keep the points roughly centred: 7 starts at x
    // + 20, 42 at x + 15 and 100 at x + 11.
    const int px = x + 15 + (s.points < 10 ? 5 : 0) + (s.points >= 100 ? -4 : 0);
    TransparentText(c, px + 1, y + 79, points);
    c.Font.Color = colours.number;
    TransparentText(c, px, y + 78, points);
}

void CombatScreen::DrawBottom() {
    dm::Canvas& c = Canvas;
    Fill(c, Rect(0, 465, 800, 600), RGB(128, 128, 128));
    c.Draw(0, 448, SharedPicture(w_.AppDir + "\\SLI\\SCR\\ramComDep.BMP", clWhite));
    // The phase alone is not enough: while the field is being opened the controls are off, and the
    // strip must not be drawn.
    if (w_.gs.combatPhase == kPhaseDeployment && deployControls_)
        DrawStrip();
    else
        Fill(c, Rect(18, 473, 437, 574), clBlack);
    DrawClock(c, w_, 483, 535, true);
    c.Draw(483, 464, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\BZlabH.BMP", clWhite));
    c.Draw(566, 477, SharedPicture(w_.AppDir + "\\SLI\\SCR\\COMram.JPG"));
    DrawPanel();
}

void CombatScreen::DrawStrip(int shift) {
    dm::Canvas& c = Canvas;
    const Rect area = Bounds(kStripX, kStripY, kStripWidth, kStripHeight);
    Fill(c, area, clGray);
    c.Brush.Color = clBlue;
    c.FrameRect(area);
    c.SetClip(area);
    // While the strip is shifted, one more place is drawn on the side where a gap would open:
    // place 0 on the left for a positive shift, one past the last on the right for a negative one.
    // The clip trims what sticks out.
    for (int i = 1 - (shift > 0 ? 1 : 0); i <= kStripPlaces + (shift < 0 ? 1 : 0); ++i) {
        const int x = kStripX + kStripPitch * (i - 1) + shift;
        const int index = strip_.scroll + i - 1;
        // A place before the start or past the end of the strip counts as slot 0 and is drawn as
        // an empty blue frame.
        const int slot =
            index >= 0 && index < strip_.Length() ? strip_.slots[static_cast<std::size_t>(index)] : 0;
        if (slot != 0) {
            CombatPicture(c, x, kStripPictureY, w_, w_.UnitSlots[slot].unit, StripStrength(w_, slot), slot, 0,
                          0);
        } else {
            c.Brush.Color = clBlue;
            c.FrameRect(Bounds(x, kStripPictureY, kCellSize, kCellSize));
        }
    }
    c.ResetClip();
}

void CombatScreen::DrawPanel() {
    dm::Canvas& c = Canvas;
    // The cell is checked again on each drawing, because the unit in it may have moved or been
    // destroyed since the panel was set. Without a unit the panel shows the warning about the
    // agent, if one was asked for, or nothing.
    if (!panel_ || !IsOccupied(CellAt(w_, *panel_))) {
        if (!warnOfAgent) return;
        const Rect area = Bounds(kPanelX, kPanelY, 180, 78);
        Fill(c, area, clNavy);
        c.Font = ScaledFont(w_, 8, clYellow, true);
        c.SetClip(area);
        int y = kPanelY + 4;
        for (const std::string& line : WrapText(c, AgentWarning(w_), area.Width() - 10)) {
            TransparentText(c, kPanelX + 5, y, line);
            y += c.TextHeight();
        }
        c.ResetClip();
        return;
    }
    const TBattleCell& cell = CellAt(w_, *panel_);
    CombatPicture(c, kPanelX + 2, kPanelY + 2, w_, cell.unit, cell.strength, cell.slot, 1, cell.owner - 1);
    // Only the player's units with an index from 1 to kMaxUnitSlots pass their slot to the card.
    // The agency's own agent, with slot 0, and the computer's units get kNoSlot.
    const int slot =
        cell.owner == kPlayerSide && cell.slot >= 1 && cell.slot <= kMaxUnitSlots ? cell.slot : kNoSlot;
    DrawUnitCard(c, w_, kPanelX + 78, kPanelY + 2, cell.unit, slot);
}

void CombatScreen::DrawHeader() {
    dm::Canvas& c = Canvas;
    const CombatTitleText title = CombatTitle(w_);
    // Each title is drawn in black first and then in yellow one pixel up and to the left, so the
    // black remains as a shadow.
    c.Font = ScaledFont(w_, 8, clBlack, true);
    TransparentText(c, 8, 2, title.title);
    TransparentText(c, 474, 2, title.sideLine);
    c.Font.Color = clYellow;
    TransparentText(c, 7, 1, title.title);
    TransparentText(c, 473, 1, title.sideLine);
}

// ---- Input ----

std::optional<int> CombatScreen::StripPlaceAt(int x, int y) const {
    // The left edge has to be tested before the division: one pixel left of the strip gives -1,
    // which divides to 0 and would count as place 1.
    if (y < kStripPictureY || y >= kStripPictureY + kUnitPictureHeight || x < kStripX) return std::nullopt;
    const int place = (x - kStripX) / kStripPitch + 1;
    // A point in the gap between two pictures belongs to no place.
    if (place > kStripPlaces || (x - kStripX) % kStripPitch >= kCellSize) return std::nullopt;
    return place;
}

// Starts a drag. During deployment only a strip place that holds a unit can be picked up; during
// arrangement it is a unit on the field, which also becomes the one shown in the panel. In other
// phases the click is ignored.
void CombatScreen::FormMouseDown(MouseButton b, int x, int y) {
    if (b != MouseButton::Left || !dialogAnswered_) return;
    if (w_.gs.combatPhase == kPhaseDeployment && deployControls_) {
        const auto place = StripPlaceAt(x, y);
        if (place && strip_.SlotAtPlace(*place) != 0) {
            dragPlace_ = place;
            dragX_ = x, dragY_ = y;
        }
        return;
    }
    if (w_.gs.combatPhase != kPhaseArrangement) return;
    const auto cell = CellUnderPoint(x, y);
    if (!cell) return;
    // An empty answer means that the cell may be picked up; any other text is the reason to show
    // the player. An empty cell that gets through is dropped by the test further down.
    const std::string refusal = CanPickUp(w_, *cell);
    if (!refusal.empty()) {
        Message(refusal);
        return;
    }
    if (!IsOccupied(CellAt(w_, *cell))) return;
    panel_ = cell;
    dragCell_ = cell;
    dragX_ = x, dragY_ = y;
    DrawScene();
}

void CombatScreen::FormMouseMove(int x, int y) {
    if (dragPlace_ || dragCell_) {
        dragX_ = x, dragY_ = y;
        DrawScene();
        return;
    }
    // Hovering shows the unit's card; leaving it shows the empty panel again.
    const auto cell = CellUnderPoint(x, y);
    const std::optional<CellPos> shown = cell && IsOccupied(CellAt(w_, *cell)) ? cell : std::nullopt;
    // The scene is redrawn only when the card changes, not on each movement of the mouse, as it
    // has to be during a drag.
    if (shown == panel_) return;
    panel_ = shown;
    DrawScene();
}

void CombatScreen::FormMouseUp(MouseButton b, int x, int y) {
    if (b != MouseButton::Left) return;
    // The drag is copied and cleared before the rules are called, because they redraw the screen
    // through the view and would otherwise still show the drag frame. A release outside the cells
    // simply ends the drag.
    const auto place = dragPlace_;
    const auto from = dragCell_;
    dragPlace_.reset();
    dragCell_.reset();
    dragX_ = dragY_ = -1;
    const auto cell = CellUnderPoint(x, y);
    std::string refusal;
    if (place && cell) refusal = act::Deploy(w_, ctx_.battle, strip_, *place, *cell);
    if (from && cell && !(*from == *cell)) {
        refusal = act::Arrange(w_, ctx_.battle, *from, *cell);
        // After a successful move the panel follows the unit to its new cell; after a refusal it
        // stays where it was.
        if (refusal.empty()) panel_ = cell;
    }
    // Redrawing first removes the drag frame before a refusal message covers the screen.
    DrawScene();
    if (!refusal.empty()) Message(refusal);
}

void CombatScreen::Message(const std::string& text) {
    ui_.ShowMessage(text, MessageIcon::Information);
}

// ---- Buttons ----

void CombatScreen::OnStripLeftClick() {
    PlayEffect(w_, kClickEffect);
    // At the end of the strip nothing moves and no time is spent. Otherwise the strip has already
    // scrolled here, and one picture drawn half a place short of its resting position suggests the
    // movement.
    if (!strip_.ScrollBack()) return;
    DrawStrip(-kStripPitch / 2);
    App().Pause(kStripSlidePause);
    DrawScene();
}

void CombatScreen::OnStripRightClick() {
    PlayEffect(w_, kClickEffect);
    if (!strip_.ScrollOn()) return;
    DrawStrip(kStripPitch / 2);
    App().Pause(kStripSlidePause);
    DrawScene();
}

void CombatScreen::OnFinishDeployClick() {
    // A click or a key that came before the encounter's question was answered waits for it: the
    // deployment follows the answer, here as in the engine.
    if (!dialogAnswered_) return;
    PlayEffect(w_, kClickEffect);
    ShowDeployControls(false);
    act::FinishDeploy(w_);
    DrawScene();
    ui_.ShowTutorialPage(w_, 55);  // the tutorial's pages on winning and moving
}

void CombatScreen::OnFightClick() {
    if (!dialogAnswered_) return;
    PlayEffect(w_, kClickEffect);
    if (w_.gs.combatPhase != kPhaseArrangement) return;
    fightButton.Enabled = false;  // one turn at a time, however often it is clicked meanwhile
    // The whole turn, animations included, runs inside this call, through the view methods further
    // down.
    const TurnEnd end = act::Fight(w_, ctx_.battle);
    fightButton.Enabled = true;
    DrawScene();
    // A draw and a decided battle both close the screen with mrOk; mrCancel comes only from
    // declining the dialog.
    if (end == TurnEnd::Continue) return;
    ModalResult = mrOk;
    Close();
}

// Space or Enter is FIGHT; the arrows scroll the strip; F1 is the quick help.
void CombatScreen::FormKeyDown(Key k) {
    if (k == Key::Space || k == Key::Enter) PressControl(fightButton);
    if (k == Key::Left) PressControl(stripLeftButton);
    if (k == Key::Right) PressControl(stripRightButton);
    if (k == Key::F1) PressControl(helpButton);
}

void CombatScreen::OnHelpClick() {
    PlayEffect(w_, kClickEffect);
    if (showHelp) showHelp(w_, kBattlefieldHelpPage);
}

// ---- The battle's animations ----

void CombatScreen::BeginAnimation(const Overlay& still) {
    // Everything but what moves is drawn once; each frame starts from that picture.
    Overlay hidden;
    hidden.floating = still.floating;
    // The units keep their entries, so their cells are drawn empty, but they are placed far off
    // the canvas. The saved picture therefore shows no trace of them.
    for (Floating& f : hidden.floating) f.x = f.y = -1000;
    DrawScene(hidden);
    base_.SetSize(Width, Height);
    base_.CopyRect(Bounds(0, 0, Width, Height), Canvas, Bounds(0, 0, Width, Height));
}

void CombatScreen::Frame(const Overlay& overlay, int pauseMs) {
    // Copying the saved picture back wipes the previous frame. A unit parked at an HQ is already
    // part of that picture and needs no entry in the overlay.
    Canvas.CopyRect(Bounds(0, 0, Width, Height), base_, Bounds(0, 0, Width, Height));
    DrawOverlay(overlay);
    App().Pause(pauseMs);
}

// Moves several units at once; movers and ends belong together by index. Each mover names the cell
// that holds the unit now, which need not be the cell it appears to start from.
void CombatScreen::Slide(std::vector<Floating> movers, std::vector<std::pair<int, int>> ends,
                         int stepPauseMs) {
    int distance = 0;
    for (std::size_t i = 0; i < movers.size(); ++i)
        distance = std::max(
            {distance, std::abs(ends[i].first - movers[i].x), std::abs(ends[i].second - movers[i].y)});
    // The longest way along either axis sets the number of steps, so all movers arrive together. A
    // distance of 100 gives 5 steps of 20 pixels, and a very short one still gets a single frame.
    const int steps = std::max(1, distance / kSlidePixelsPerStep);
    std::vector<std::pair<int, int>> starts;
    for (const Floating& f : movers) starts.emplace_back(f.x, f.y);
    Overlay first;
    first.floating = movers;
    BeginAnimation(first);
    for (int s = 1; s <= steps; ++s) {
        Overlay overlay;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const auto [sx, sy] = starts[i];
            // Each position is worked out from the start and not from the previous frame, so
            // rounding does not add up and the last step lands exactly on the end.
            movers[i].x = sx + (ends[i].first - sx) * s / steps;
            movers[i].y = sy + (ends[i].second - sy) * s / steps;
            overlay.floating.push_back(movers[i]);
        }
        Frame(overlay, stepPauseMs);
    }
}

void CombatScreen::UnitSlid(CellPos from, CellPos to, int stepPauseMs) {
    // Into a cell the rules have already moved the unit; to the HQ and back it stays in its cell.
    const CellPos holder = to.depth == kHqDepth ? from : to;
    const auto [fx, fy] = PlaceOf(from);
    // The parked copy must go before the way back begins, or the unit would be seen at the HQ and
    // on the move at once.
    if (from.depth == kHqDepth) parked_.reset();
    Slide({{holder, fx, fy}}, {PlaceOf(to)}, stepPauseMs);
    // A unit that struck an HQ stays there through the blast.
    if (to.depth == kHqDepth) parked_ = Floating{holder, PlaceOf(to).first, PlaceOf(to).second};
    DrawScene();
}

void CombatScreen::UnitsSwapped(CellPos a, CellPos b, int stepPauseMs) {
    const auto [ax, ay] = PlaceOf(a);
    const auto [bx, by] = PlaceOf(b);
    // The exchange has already been made in the World, so the unit that appears to leave a is
    // looked up in b, and the other way round.
    Slide({{b, ax, ay}, {a, bx, by}}, {{bx, by}, {ax, ay}}, stepPauseMs);
    DrawScene();
}

void CombatScreen::Explosion(CellPos target, int explosionRow, int framePauseMs) {
    const GamePictureLists& lists = SharedPictureLists();
    BeginAnimation(Overlay{});
    Overlay overlay;
    const int x = CellScreenX(target), y = CellScreenY(target);
    overlay.blastX = x + 15;
    overlay.blastY = y + 20;
    overlay.blastClip = Bounds(x, y, kCellSize, kUnitPictureHeight);
    for (int f = 0; f < kExplosionFrames; ++f) {
        // Each explosion row has six consecutive frames in the list, so row 2 uses pictures 12 to
        // 17.
        overlay.blast = &lists.explosions[explosionRow * kExplosionFrames + f];
        Frame(overlay, framePauseMs);
    }
    DrawScene();
}

void CombatScreen::Conversion(CellPos /*woman*/, CellPos target, int framePauseMs) {
    // A woman's charm looks like her strike: the explosions of her row over the target.
    constexpr int kCharmRow = 2;
    Explosion(target, kCharmRow, framePauseMs);
}

void CombatScreen::HqHit(int side, int explosionRow, int framePauseMs, int afterPauseMs) {
    const GamePictureLists& lists = SharedPictureLists();
    BeginAnimation(Overlay{});
    Overlay overlay;
    // Over the HQ's picture, inside it.
    overlay.blastX = kHqBoxX[side] + 11;
    overlay.blastY = kHqBoxY + 11;
    overlay.blastClip = Bounds(kHqBoxX[side] + 1, kHqBoxY + 1, 50, 50);
    for (int f = 0; f < kExplosionFrames; ++f) {
        overlay.blast = &lists.explosions[explosionRow * kExplosionFrames + f];
        Frame(overlay, framePauseMs);
    }
    // An empty overlay removes the last explosion frame and holds the plain scene for the closing
    // pause.
    Frame(Overlay{}, afterPauseMs);
}

// A full redraw is enough for this and the similar reports, since the points and cells are read
// from the World each time and no copy has to be updated.
void CombatScreen::HqPointsChanged(int /*side*/) {
    DrawScene();
}

void CombatScreen::CellChanged(CellPos /*cell*/) {
    DrawScene();
}

void CombatScreen::UnitLeftField(CellPos cell, int stepPauseMs) {
    const auto [x, y] = PlaceOf(cell);
    // The unit slides level to x 800, just past the right edge, and must stay in its cell until
    // this returns. No redraw follows, so the last frame stands until the next drawing.
    Slide({{cell, x, y}}, {{800, y}}, stepPauseMs);
}

void CombatScreen::ClockChanged() {
    DrawScene();
}

void CombatScreen::TurnChanged(int turn) {
    turnLabel.Caption = "Turn " + std::to_string(turn);
}

void ShowCombatScreen(World& w, Ui& ui, CombatContext& ctx, std::function<void(World&, int)> showHelp,
                      bool warnOfAgent) {
    CombatScreen screen(w, ui, ctx);
    // Both settings have to be in place before ShowModal, because activation and painting read
    // them.
    screen.showHelp = std::move(showHelp);
    screen.warnOfAgent = warnOfAgent;
    screen.ShowModal();
    // The screen is a local object and the context belongs to the caller, so a pointer left behind
    // would dangle. With null, the context falls back to its silent view.
    ctx.battle.view = nullptr;
}

}  // namespace dm
