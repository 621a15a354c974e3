/*
 * Shows the agency's station in a country and moves units between it and the escort.
 * OpenStationScreen fills lists_, which holds the unit slots of both sides, and resets the mode,
 * scroll row and selection; it must run before the form is shown. Clicks and buttons change that
 * state and call Repaint, and FormPaint draws from it and then sets the buttons to match. In
 * transfer mode a click picks one unit, and OnMoveClick hands its place to the trade actions.
 * VisitOrEstablishStation chooses between this screen and the purchase screen.
 */
#include "trade/station_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actions/actions.h"
#include "combat/combat_picture_screen.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/panel_drawing_ui.h"
#include "trade/station_buy_screen.h"
#include "trade/stations.h"

namespace dm {

namespace {

// The whole screen, so that the agency panel stands where it does on the map, under the escort.
constexpr int kWidth = 800, kHeight = 600;
constexpr int kPlace = 74;
// The station's places: two columns in a panel at (300, 15).
constexpr int kStationX = 300, kStationY = 15, kStationW = 168;
constexpr int kStationPitchX = 84, kStationPitchY = 76;
// The escort in transfer mode: two columns, four rows visible, 10 pixels apart.
constexpr int kEscortX = 602, kEscortY = 0, kEscortW = 174, kEscortH = 415;
constexpr int kEscortPitch = 84;
constexpr int kEscortRows = 4;
// Comes to 5 + 4 * 84 = 341 pixels, which ends above the scroll buttons at y = 352, so the copies
// made during a slide do not draw over them.
constexpr int kEscortShown = 5 + kEscortRows * kEscortPitch;  // the band of the panel the rows fill
// The transfer panel, left of the escort.
constexpr int kTransferX = 478, kTransferY = 15, kTransferW = 120, kTransferH = 265;
constexpr int kPanelX = 600, kPanelY = 415;
constexpr int kSlideSteps = 3;
constexpr int kSlidePause = 100;

// clang-format off
const StationButtonSpec kButtons[] = {
    // caption             x    y    w    h   hint                                 handler
    {"Transfer Units",    12, 402,  96,  25, "Move units from escort to station", &StationScreen::OnTransferClick},
    {"Improve Station",  112, 402, 104,  25, "Buy bigger station",                &StationScreen::OnImproveClick},
    {"Close",            220, 402,  60,  25, "Return to the map",                 &StationScreen::OnCloseClick},
    {"Quick Help",       284, 402,  76,  25, "Quick Help",                        &StationScreen::OnHelpClick},
    {"_",                364, 402,  24,  25, "Minimize",                          &StationScreen::OnMinimizeClick},
    {"",                 493, 245,  89,  25, "Move unit to/from Station",         &StationScreen::OnMoveClick},
    {"Up",               612, 352,  74,  24, "Scroll the escort up",              &StationScreen::OnUpClick},
    {"Down",             692, 352,  74,  24, "Scroll the escort down",            &StationScreen::OnDownClick},
};
// clang-format on

using panel::Fill;
using panel::Frame;
using panel::kShownKinds;
using panel::kStrengthColours;
using panel::kStrengthNames;

// An empty place: a box with a cross.
void EmptyPlace(dm::Canvas& c, const Rect& r, dm::Color box, dm::Color cross) {
    Fill(c, r, box);
    c.Pen.Color = cross;
    c.Pen.Width = 1;
    c.MoveTo(r.left + 6, r.top + 6);
    c.LineTo(r.right - 6, r.bottom - 6);
    c.MoveTo(r.right - 7, r.top + 6);
    c.LineTo(r.left + 5, r.bottom - 6);
    Frame(c, r, cross, 1);
}

// Rounds up so that an odd last place gets a row of its own: 5 places need 3 rows.
int StationRows(int capacity) {
    return (capacity + 1) / 2;
}

std::string KindName(const World& w, int kind) {
    return kind >= 1 && kind <= kStationKindCount ? w.StationKinds[kind].name.str() : std::string();
}

}  // namespace

std::span<const StationButtonSpec> StationScreen::ButtonTable() {
    return kButtons;
}

SpeedButton& StationScreen::ButtonFor(const StationButtonSpec& def) {
    SpeedButton* const buttons[] = {&transferButton, &improveButton, &closeButton, &helpButton,
                                    &minimizeButton, &moveButton,    &upButton,    &downButton};
    return RowControl(kButtons, buttons, def);
}

// Places run left to right, then down: place 3 is in the right column of the second row, at x =
// 300 + 5 + 84 = 389, y = 15 + 4 + 76 = 95.
Rect StationScreen::StationPlaceRect(int i) {
    return Bounds(kStationX + 5 + kStationPitchX * (i % 2), kStationY + 4 + kStationPitchY * (i / 2), kPlace,
                  kPlace);
}

// The offset is the first row shown. Place 5 lies in row 2, so at offset 1 it is drawn one row
// down, at y = 5 + 84 = 89; a place in a row before the offset would come out above the panel.
Rect StationScreen::EscortPlaceRect(int i, int offset) {
    return Bounds(kEscortX + 5 + kEscortPitch * (i % 2), kEscortY + 5 + kEscortPitch * (i / 2 - offset),
                  kPlace, kPlace);
}

StationScreen::StationScreen(World& w, StationScreenHooks hooks) : w_(w), hooks_(std::move(hooks)) {
    Name = "StationScreen";
    SetBounds(0, 0, kWidth, kHeight);
    Color = clBlack;
    BindButtonRows(*this, kButtons, &StationScreen::ButtonFor,
                   [this](SpeedButton& b, const StationButtonSpec&) {
                       b.Flat = false;
                       b.Font = ScaledFont(w_, 8, clBlack, true);
                   });
    tutorialTimer.Interval = 2000;
    tutorialTimer.OnTimer = [this] { OnTutorialTimer(); };
    OnPaint = [this] { FormPaint(); };
    OnMouseDown = [this](MouseButton b, int x, int y) { FormMouseDown(b, x, y); };
    // Stops a page that is still due from opening after the screen has been closed.
    OnHide = [this] { tutorialTimer.SetEnabled(false); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) OnCloseClick();
        if (k == Key::F1) PressControl(helpButton);
    };
    helpButton.Hint += " (F1)";
}

// Used for the first showing and again after an upgrade, so it puts mode, scroll row and selection
// back to their start. The timer runs only when the tutorial is on and there is a page hook for it
// to call.
void StationScreen::OpenStationScreen() {
    lists_ = OpenStation(w_);
    transfer_ = false;
    offset_ = 0;
    ClearSelection();
    transferButton.Caption = "Transfer Units";
    tutorialTimer.SetEnabled(w_.gs.tutorial != 0 && bool(hooks_.showTutorialPage));
}

// ---- Paint ----

void StationScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Draw(0, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZA1.JPG"));
    PaintFigures();
    c.Draw(284, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\BZrmLEFT.BMP"));
    PaintStationPlaces();
    if (transfer_) {
        PaintTransferPanel();
        Fill(c, Bounds(kEscortX, kEscortY, kEscortW, kEscortH), clNavy);
        PaintEscortPlaces(c, offset_, kEscortRows);
        c.Draw(kEscortX + kEscortW, kEscortY, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\BZrmRGT.BMP"));
    }
    DrawAgencyPanel(c, w_, kPanelX, kPanelY);
    DrawFrameShadow(c, Width, Height);
    // Button states follow from the state just painted, so a handler that changes it needs only to
    // call Repaint.
    RefreshButtons();
}

void StationScreen::PaintFigures() {
    dm::Canvas& c = Canvas;
    if (lists_.kind == 0) return;
    const int kind = lists_.kind;
    const std::string name = KindName(w_, kind);
    const Rect picture = Bounds(12, 12, 112, 80);
    Frame(c, picture, clSilver, 2);
    c.StretchDraw(picture, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(kind) + ".JPG"));

    c.Font = ScaledFont(w_, 11, clYellow, true);
    ShadowText(c, 134, 12, CountryName(w_, lists_.country), clYellow);
    c.Font = ScaledFont(w_, 9, clWhite, true);
    ShadowText(c, 134, 36, std::string("Agency") + " " + name, clWhite);
    ShadowText(c, 134, 54, "Station No " + std::to_string(w_.Countries[lists_.country].stationIndex),
               clWhite);

    ShadowText(c, 12, 106, "Profit per day:", clWhite);
    c.Draw(116, 109, SharedPicture(w_.AppDir + "\\SLI\\SCR\\lov\\GREENdolarM.BMP"));
    c.Font = ScaledFont(w_, 10, clLime, true);
    ShadowText(c, 136, 105, FormatMoney(StationProfit(w_, lists_.country, kind)), clLime);

    c.Font = ScaledFont(w_, 9, clWhite, true);
    ShadowText(c, 12, 132, name + " " + "Capacity:", clWhite);
    ShadowText(c, 150, 132, std::to_string(w_.StationKinds[kind].capacity) + " Units", clYellow);

    ShadowText(c, 12, 162, "Station Strength:", clWhite);
    const int station = w_.Countries[lists_.country].stationIndex;
    const TStation& s = w_.Stations[station];
    for (int i = 0; i < 4; ++i) {
        const int y = 184 + 22 * i;
        const int k = kShownKinds[i];
        c.Font = ScaledFont(w_, 8, clWhite, true);
        ShadowText(c, 20, y, kStrengthNames[i], clWhite);
        ShadowText(c, 70, y, std::to_string(s.defence[k]) + "/" + std::to_string(s.fullDefence[k]), clYellow);
        // The full strength as dark blocks, the present one over it in the kind's colour.
        DrawPips(c, 110, y + 3, 12, RGB(60, 60, 60), s.fullDefence[k], 2, 9);
        DrawPips(c, 110, y + 3, 12, kStrengthColours[i], s.defence[k], 2, 9);
    }
}

void StationScreen::PaintStationPlaces() {
    dm::Canvas& c = Canvas;
    const int places = static_cast<int>(lists_.station.size());
    if (places == 0) return;
    // The panel grows with the station: 5 places give 3 rows and 4 + 3 * 76 = 232 pixels.
    const int height = 4 + StationRows(places) * kStationPitchY;
    Fill(c, Bounds(kStationX, kStationY, kStationW, height), clNavy);
    Frame(c, Bounds(kStationX, kStationY, kStationW, height), clSilver, 1);
    c.Draw(kStationX + (kStationW - 82) / 2, 432,
           SharedPicture(w_.AppDir + "\\SLI\\SCR\\baz\\BZlabH.BMP", clWhite));
    for (int i = 0; i < places; ++i) {
        const Rect r = StationPlaceRect(i);
        const int slot = lists_.station[static_cast<std::size_t>(i)];
        if (slot == 0) {
            EmptyPlace(c, r, clGray, clSilver);
        } else {
            CombatPicture(c, r.left, r.top, w_, w_.UnitSlots[slot].unit, 0, slot, 1, 0);
        }
        // The frame is drawn after the picture and grows outwards, so it covers the picture's edge
        // and one pixel around it.
        if (i == stationPlace_) Frame(c, r, clRed, 2);
    }
}

// `rows` rows of the escort's places from row `offset` on.
void StationScreen::PaintEscortPlaces(dm::Canvas& c, int offset, int rows) const {
    // Two places to a row: offset 1 with 4 rows covers places 2 to 9, cut short at
    // kStationEscortPlaces. The canvas is a parameter because Slide draws the same rows onto a
    // picture of its own.
    for (int i = offset * 2; i < kStationEscortPlaces && i < (offset + rows) * 2; ++i) {
        const Rect r = EscortPlaceRect(i, offset);
        const int slot = lists_.escort[static_cast<std::size_t>(i)];
        if (slot == 0) {
            EmptyPlace(c, r, clBlue, clYellow);
        } else {
            CombatPicture(c, r.left, r.top, w_, w_.UnitSlots[slot].unit, 0, slot, 1, 0);
        }
        if (i == escortPlace_) Frame(c, r, clRed, 2);
    }
}

void StationScreen::PaintTransferPanel() {
    dm::Canvas& c = Canvas;
    // The plate's title and window, then plain plate where its own arrows were: the card and
    // the arrows that say which way the unit goes stand there.
    const Picture& plate = SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\bzTRAN.BMP");
    c.CopyRect(Bounds(kTransferX, kTransferY, kTransferW, 131), plate, Bounds(0, 0, kTransferW, 131));
    // Repeats a strip of the plate, taken at y = 185, down to the bottom edge: it is laid at 131,
    // 156, 181, 206 and 231, the last one cut to 245 - 231 = 14 pixels so that it ends where the
    // bottom edge begins.
    for (int y = 131; y < kTransferH - 20; y += 25) {
        const int h = std::min(25, kTransferH - 20 - y);
        c.CopyRect(Bounds(kTransferX, kTransferY + y, kTransferW, h), plate, Bounds(0, 185, kTransferW, h));
    }
    c.CopyRect(Bounds(kTransferX, kTransferY + kTransferH - 20, kTransferW, 20), plate,
               Bounds(0, kTransferH - 20, kTransferW, 20));
    int slot = 0;
    int side = 0;  // 1 the arrows point to the station, 2 to the escort
    // At most one of the two places is set, because a click clears both before setting one; which
    // one it is also gives the direction.
    if (escortPlace_ >= 0) {
        slot = lists_.escort[static_cast<std::size_t>(escortPlace_)];
        side = 1;
    } else if (stationPlace_ >= 0) {
        slot = lists_.station[static_cast<std::size_t>(stationPlace_)];
        side = 2;
    }
    if (slot == 0) {
        c.Font = ScaledFont(w_, 8, clYellow, true);
        ShadowText(c, kTransferX + 20, kTransferY + 62, "Click a unit", clYellow);
        ShadowText(c, kTransferX + 20, kTransferY + 78, "to move it", clYellow);
        return;
    }
    const int row = w_.UnitSlots[slot].unit;
    CombatPicture(c, kTransferX + 23, kTransferY + 41, w_, row, 0, slot, 1, 0);
    DrawUnitCard(c, w_, kTransferX + 10, kTransferY + 134, row, slot);
    // Five arrows towards where the unit goes: the station lies left, the escort right.
    for (int i = 0; i < 5; ++i) {
        const int x = kTransferX + 14 + 20 * i;
        DrawPointer(c, side == 1 ? x : x + 14, kTransferY + 218, 14, clYellow, side);
    }
}

// ---- Input ----

void StationScreen::FormMouseDown(MouseButton b, int x, int y) {
    if (b != MouseButton::Left || !transfer_) return;
    // Only the rows on view are tested, with the rectangles they were painted in, so a place
    // scrolled out of sight cannot be hit.
    for (int i = offset_ * 2; i < kStationEscortPlaces && i < (offset_ + kEscortRows) * 2; ++i) {
        const int slot = lists_.escort[static_cast<std::size_t>(i)];
        if (!EscortPlaceRect(i, offset_).Contains(x, y)) continue;
        // A unit counts as the escort's while its location is 0. A free place, or a slot whose
        // unit is elsewhere, ends the click and keeps the earlier selection.
        if (slot == 0 || w_.UnitSlots[slot].location != 0) return;
        // Clearing comes first: it drops a selection on the other side and empties the button's
        // caption, which is then written anew.
        ClearSelection();
        escortPlace_ = i;
        moveButton.Caption = "Move to station";
        Repaint();
        return;
    }
    for (int i = 0; i < static_cast<int>(lists_.station.size()); ++i) {
        const int slot = lists_.station[static_cast<std::size_t>(i)];
        if (!StationPlaceRect(i).Contains(x, y)) continue;
        // A unit in the station carries the station's country as its location; anything else is
        // ignored as above.
        if (slot == 0 || w_.UnitSlots[slot].location != lists_.country) return;
        ClearSelection();
        stationPlace_ = i;
        moveButton.Caption = "Move to escort";
        Repaint();
        return;
    }
}

void StationScreen::RefreshButtons() {
    moveButton.Visible = transfer_;
    upButton.Visible = transfer_;
    downButton.Visible = transfer_;
    moveButton.Enabled = escortPlace_ >= 0 || stationPlace_ >= 0;
    upButton.Enabled = CanScrollStationEscortUp(offset_);
    downButton.Enabled = CanScrollStationEscortDown(lists_, offset_);
}

void StationScreen::ClearSelection() {
    escortPlace_ = -1;
    stationPlace_ = -1;
    moveButton.Caption.clear();
}

bool StationScreen::CloseIfMissionOver() {
    if (w_.gs.missionOutcome == kRunning) return false;
    Close();
    return true;
}

// ---- Handlers ----

void StationScreen::OnTutorialTimer() {
    tutorialTimer.SetEnabled(false);  // once a visit
    if (w_.gs.tutorial != 0 && hooks_.showTutorialPage) hooks_.showTutorialPage(w_, kStationTutorialPage);
}

void StationScreen::OnTransferClick() {
    PlayEffect(w_, kClickEffect);
    // The scroll offset is left alone, so the escort reappears at the row it was scrolled to; the
    // selection is dropped both on entering and on leaving.
    transfer_ = !transfer_;
    transferButton.Caption = transfer_ ? "Done Transfer" : "Transfer Units";
    ClearSelection();
    Repaint();
}

void StationScreen::OnImproveClick() {
    PlayEffect(w_, kClickEffect);
    // A result of 1 means a purchase, and with it a mission check, so the outcome is tested next,
    // before the lists are built again for a screen that is closing.
    if (ShowStationBuyScreen(w_, hooks_.trade) != 1) return;
    if (CloseIfMissionOver()) return;
    // Re-opened in place, out of transfer mode: a bigger kind has more places. The tutorial's page
    // is not shown again.
    const bool tutorialPending = tutorialTimer.Enabled();
    // This call turns the timer on whenever the tutorial runs with a page hook, so its earlier
    // state is put back afterwards: off if the page has been shown, on if it was still due.
    OpenStationScreen();
    tutorialTimer.SetEnabled(tutorialPending);
    Repaint();
}

void StationScreen::OnHelpClick() {
    PlayEffect(w_, kClickEffect);
    if (hooks_.showHelp) hooks_.showHelp(w_, kStationHelpPage);
}

void StationScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void StationScreen::OnMinimizeClick() {
    PlayEffect(w_, kClickEffect);
    App().Minimize();
}

void StationScreen::OnMoveClick() {
    PlayEffect(w_, kClickEffect);
    Verdict moved = Verdict::No();
    if (escortPlace_ >= 0) {
        moved = act::PostToStation(w_, lists_, escortPlace_, hooks_.trade);
    } else if (stationPlace_ >= 0) {
        moved = act::TakeBack(w_, lists_, stationPlace_, hooks_.trade);
    } else {
        return;
    }
    if (!moved && !moved.message.empty()) UiOf(w_).ShowMessage(moved.message, MessageIcon::Warning);
    // A refused unit stays selected. After a move the old index may stand for another unit or a
    // free place, so it is dropped.
    if (moved) ClearSelection();
    Repaint();
    // Either action may have ended the mission, in which case the screen closes after this last
    // repaint.
    CloseIfMissionOver();
}

void StationScreen::OnUpClick() {
    PlayEffect(w_, kClickEffect);
    // Slide checks no limits itself: at offset 0 a step up would make PaintEscortPlaces start at
    // place -2, outside the list.
    if (CanScrollStationEscortUp(offset_)) Slide(-1);
}

void StationScreen::OnDownClick() {
    PlayEffect(w_, kClickEffect);
    if (CanScrollStationEscortDown(lists_, offset_)) Slide(+1);
}

// Three steps of a third of a row each, then the list at its new place.
void StationScreen::Slide(int direction) {
    const int from = offset_, to = offset_ + direction;
    const int top = std::min(from, to);
    // The rows drawn onto a picture of their own, one row taller than the panel shows.
    dm::Canvas rows(kEscortW, kEscortShown + kEscortPitch, clNavy);
    // PaintEscortPlaces works in screen coordinates, so the origin is moved by the panel's corner
    // while it draws and then set back, as the copies below count from the picture's own corner.
    rows.SetOrigin(-kEscortX, -kEscortY);
    PaintEscortPlaces(rows, top, kEscortRows + 1);
    rows.SetOrigin(0, 0);
    for (int step = 1; step <= kSlideSteps; ++step) {
        // y is the top of the window onto the five rows. Down from row 0 gives 28, 56, 84; up from
        // row 1 starts at 84 and gives 56, 28, 0. At y = 84 the window ends at 84 + 341 = 425,
        // exactly the height of the picture.
        const int y = (from - top) * kEscortPitch + (to - from) * kEscortPitch * step / kSlideSteps;
        Canvas.CopyRect(Bounds(kEscortX, kEscortY, kEscortW, kEscortShown), rows,
                        Bounds(0, y, kEscortW, kEscortShown));
        App().Pause(kSlidePause);  // a slide of the list: no time of the game's clock
    }
    // The repaint draws the list at its final row and updates the scroll buttons for the new
    // offset.
    offset_ = to;
    Repaint();
}

void ShowStationScreen(World& w, const StationScreenHooks& hooks) {
    StationScreen form(w, hooks);
    form.OpenStationScreen();
    // The lists are filled by OpenStationScreen, so this test must follow it; without a station
    // the form is not shown.
    if (form.Lists().kind == 0) return;
    form.ShowModal();
}

void VisitOrEstablishStation(World& w, const StationScreenHooks& hooks) {
    if (PresentStationKind(w) != 0) {
        ShowStationScreen(w, hooks);
        return;
    }
    // A purchase here does not lead on to the station screen; the result is dropped and control
    // goes back to the caller.
    ShowStationBuyScreen(w, hooks.trade);
}

}  // namespace dm
