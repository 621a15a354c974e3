/*
 * Paints the statistics page, which also serves as the end-of-mission page; Tag tells the two
 * apart. ShowMissionEndScreen builds the form, sets Tag and the help callback and runs it modally.
 * FormPaint puts the mission and money blocks at fixed places, then lets stations, units,
 * destroyed units and banks flow down the page, each starting at the y the one before returned.
 * The figures come from CollectStatistics and ComputeScore and are worked out again on each paint,
 * and ComputeScore writes the score back to the World.
 */
#include "missions/mission_end_screen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/format.h"
#include "data/geography.h"
#include "data/world.h"
#include "missions/mission_check.h"
#include "missions/objective_screen.h"
#include "missions/objective_text.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

// clang-format off
const EndButtonSpec kButtons[] = {
    // caption  x    y   w   h   hint          handler
    {"?",      664,  2, 22, 20, "Quick Help", &MissionEndScreen::OnHelpClick},
    {"Close",  689,  2, 80, 20, "",           &MissionEndScreen::OnCloseClick},
    {"_",      772,  2, 22, 20, "",           &MissionEndScreen::OnMinimizeClick},
};
// clang-format on

// Shared with the other screens' labels.
constexpr const char* kAgencyWord = "Agency";
constexpr const char* kStationWord = "Station";

constexpr int kLeftX = 5;
constexpr int kRightX = 405;
constexpr int kValueRight = 792;
constexpr int kFlowTop = 206;    // where the rows of pictures begin
constexpr int kFlowLimit = 562;  // the score line is below
// Pitch times count has to stay within the 800-pixel page: 5 + 31 * 25 = 780 for stations and 5 +
// 28 * 28 = 789 for units. A unit box is 3 narrower than its pitch, which leaves the gap between
// boxes.
constexpr int kStationPitch = 31, kStationsPerRow = 25;
constexpr int kUnitBox = 25, kUnitPitch = 28, kUnitsPerRow = 28;

std::string Money(std::int64_t value) {
    return FormatMoneyWide(value);
}

// Leaves its font and brush set on the canvas, so a caller that draws in another style has to set
// its own afterwards.
void WhiteText(Canvas& c, const World& w, int x, int y, const std::string& text, int size = 9,
               bool bold = false) {
    c.Brush.Clear = true;
    c.Font = ScaledFont(w, size, clWhite, bold);
    ShadowText(c, x, y, text, clWhite);
}

// A picture shrunk to fit a box, centred in it.
void DrawFitted(Canvas& c, const Picture& p, const Rect& box) {
    // Also keeps a zero width or height out of the divisions below.
    if (p.Empty()) return;
    // The 1.0 keeps small pictures from being enlarged. A 100 by 50 picture in a 25 by 25 box gets
    // scale 0.25 and becomes 25 by 12, placed 6 below the top of the box.
    const double scale = std::min(
        {1.0, static_cast<double>(box.Width()) / p.Width(), static_cast<double>(box.Height()) / p.Height()});
    // At least one pixel, as a very long, thin picture could otherwise be cut down to nothing.
    const int w = std::max(1, static_cast<int>(p.Width() * scale));
    const int h = std::max(1, static_cast<int>(p.Height() * scale));
    c.StretchDraw(Bounds(box.left + (box.Width() - w) / 2, box.top + (box.Height() - h) / 2, w, h), p);
}

// Rounds up: 26 items at 25 a row need (26 + 24) / 25 = 2 rows. No items give 0, so callers that
// keep space for an empty row raise it to 1.
int RowsFor(std::size_t count, int perRow) {
    return static_cast<int>((count + static_cast<std::size_t>(perRow) - 1) /
                            static_cast<std::size_t>(perRow));
}

}  // namespace

MissionEndScreen::MissionEndScreen(World& w) : w_(w) {
    Name = "MissionEndScreen";
    Maximize();
    Color = clBlack;
    resultLabel.AutoSize = false;
    resultLabel.SetBounds(200, 2, 400, 34);
    resultLabel.Alignment = Alignment::Center;
    resultLabel.Font = MakeFont(20, clYellow, true);
    resultLabel.Shadow = true;
    BindButtonRows(*this, kButtons, &MissionEndScreen::ControlFor);
    helpButton.Font = MakeFont(10, clYellow, true);
    helpButton.Cursor = dm::Cursor::Hand;
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape || k == Key::Enter) OnCloseClick();
        if (k == Key::F1) PressControl(helpButton);
    };
    // Added to the hint rather than replacing it, so this has to come after the button rows are
    // bound.
    helpButton.Hint += " (F1)";
}

std::span<const EndButtonSpec> MissionEndScreen::ButtonTable() {
    return kButtons;
}

Control& MissionEndScreen::ControlFor(const EndButtonSpec& def) {
    // In the same order as the rows of kButtons; a button added there needs its control at the
    // same place here.
    Control* const controls[] = {&helpButton, &closeButton, &minimizeButton};
    return RowControl(kButtons, controls, def);
}

// The title and the help button are set here and not in the constructor, because Tag and showHelp
// are assigned only after construction.
void MissionEndScreen::FormActivate() {
    resultLabel.Caption = MissionEndTitle(w_, Tag == kMissionEndPage);
    helpButton.Enabled = static_cast<bool>(showHelp);
    App().Present();  // shown from a click, the page would otherwise wait for input
}

void MissionEndScreen::FormPaint() {
    const Picture& back = SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\" + "grad3" + ".JPG");
    if (!back.Empty()) Canvas.Draw(0, 0, back);
    PaintMission();
    PaintMoney();
    // Many rows can push the flow past kFlowLimit. The clip cuts it off there, so it cannot run
    // into the score line, which is drawn after the clip is lifted.
    Canvas.SetClip(Bounds(0, kFlowTop, 800, kFlowLimit - kFlowTop));
    // With nothing to show, the sections start at 206, 279, 344 and 435; each extra row of
    // stations moves the later ones down by 36, each extra row of units by 28.
    int y = PaintStations(kFlowTop);
    y = PaintUnits(y);
    y = PaintDestroyed(y);
    PaintBanks(y);
    Canvas.ResetClip();
    PaintScore();
    DrawImageCredit(Canvas, w_, 1, 5, 587, clBlue);
}

void MissionEndScreen::PaintMission() {
    dm::Canvas& c = Canvas;
    const TGameState& gs = w_.gs;
    WhiteText(c, w_, kLeftX, 40, "Mission:", 10);
    WhiteText(c, w_, kLeftX, 56, std::string(gs.missionName.view()), 12, true);
    WhiteText(c, w_, kLeftX, 86, "Mission Objective:", 10);
    DrawObjective(c, w_, gs.missionType, gs.objectiveTarget, gs.objectiveAmount, false,
                  ObjectiveHomeLocation(w_), 290, 40, kLeftX, 102, gs.missionDays);
    WhiteText(c, w_, kLeftX, 134, "Mission Time:", 10);
    WhiteText(c, w_, kLeftX, 150, MissionTimeText(gs.missionType, gs.missionDays), 11, true);
}

void MissionEndScreen::ValueLine(int y, const std::string& label, std::int64_t value, dm::Color colour) {
    dm::Canvas& c = Canvas;
    WhiteText(c, w_, kRightX, y, label, 10, true);
    // The font has to be set before TextWidth is asked, since the width that puts the value's
    // right edge at kValueRight depends on it.
    c.Font = ScaledFont(w_, 10, colour, true);
    const std::string text = Money(value);
    ShadowText(c, kValueRight - c.TextWidth(text), y, text, colour);
}

void MissionEndScreen::PaintMoney() {
    const MissionStatistics st = CollectStatistics(w_);
    const std::string agency = kAgencyWord;
    ValueLine(40, "(IAC) Initial " + agency + " Capital:", st.initialCapital, clRed);
    WhiteText(Canvas, w_, kRightX, 57, "(Cash + Units + Stations)", 8);
    ValueLine(84, "(1) " + agency + " Cash:", st.cash, clLime);
    ValueLine(104, "(2) " + agency + " Cargo Value:", st.cargoValue, clLime);
}

int MissionEndScreen::PaintStations(int y) {
    dm::Canvas& c = Canvas;
    WhiteText(c, w_, kLeftX, y, std::string(kAgencyWord) + " " + kStationWord + "s", 10, true);
    int shown = 0;
    const int top = y + 17;
    for (int record = 1; record <= kMaxStations; ++record) {
        const TStation& st = w_.Stations[static_cast<std::size_t>(record)];
        if (st.kind == 0) continue;
        // Placed by the number shown, not the record, so empty records leave no gap. The 26th
        // station starts the second row, 36 lower: 22 for the picture and the rest for the
        // country's letters.
        const int x = kLeftX + kStationPitch * (shown % kStationsPerRow);
        const int py = top + 36 * (shown / kStationsPerRow);
        const Picture& pic =
            SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(st.kind) + ".JPG");
        if (!pic.Empty()) c.StretchDraw(Bounds(x, py, kStationPitch - 1, 22), pic);
        const Picture& flag = CountryFlag(w_, st.country);
        // Drawn after the station picture, as it lies over its top left corner.
        if (!flag.Empty()) c.StretchDraw(Bounds(x, py, 14, 10), flag);
        c.Font = ScaledFont(w_, 7, clYellow, true);
        ShadowText(c, x + 2, py + 22, CountryName(w_, st.country).substr(0, 3), clYellow);
        ++shown;
    }
    // An empty list still takes one row, so the value line never lands on the heading.
    const int bottom = top + 36 * std::max(1, RowsFor(static_cast<std::size_t>(shown), kStationsPerRow));
    ValueLine(bottom, "(3) Stations value:", CollectStatistics(w_).stationsValue, clLime);
    return bottom + 20;
}

int MissionEndScreen::PaintUnits(int y) {
    dm::Canvas& c = Canvas;
    WhiteText(c, w_, kLeftX, y, std::string(kAgencyWord) + " Units", 10, true);
    int shown = 0;
    const int top = y + 17;
    // Slot 0, which MissionLost compares with the destroyed unit as the agent's own, is neither
    // shown here nor part of the units' value.
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w_.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0) continue;
        const Rect box = Bounds(kLeftX + kUnitPitch * (shown % kUnitsPerRow),
                                top + kUnitPitch * (shown / kUnitsPerRow), kUnitBox, kUnitBox);
        c.Brush.Color = clBlack;
        // Filled first, since a fitted picture may leave part of its box uncovered.
        c.FillRect(box);
        DrawFitted(c, UnitPicture(w_, u.unit), box);
        ++shown;
    }
    const int bottom = top + kUnitPitch * std::max(1, RowsFor(static_cast<std::size_t>(shown), kUnitsPerRow));
    ValueLine(bottom, "(4) " + std::string(kAgencyWord) + " Units value:", CollectStatistics(w_).unitsValue,
              clLime);
    return bottom + 20;
}

int MissionEndScreen::PaintDestroyed(int y) {
    dm::Canvas& c = Canvas;
    // Only the profit and the destroyed value are used here, and neither depends on Tag; the time
    // value matters to PaintScore alone.
    const MissionScore s = ComputeScore(w_, Tag == kMissionEndPage);
    c.Brush.Color = clGreen;
    c.FillRect(Bounds(2, y, 796, 19));
    WhiteText(c, w_, kLeftX, y + 2, "(5) Profit: (1+2+3+4-IAC)", 10, true);
    c.Font = ScaledFont(w_, 10, clWhite, true);
    const std::string profit = Money(s.profit);
    ShadowText(c, kValueRight - c.TextWidth(profit), y + 2, profit, clWhite);

    const MissionStatistics st = CollectStatistics(w_);
    const int title = y + 26;
    WhiteText(c, w_, kLeftX, title, "Enemy units destroyed", 10, true);
    const int top = title + 17;
    // The list holds at most 140 units, which is exactly five rows of 28. The value below comes
    // from ComputeScore, which counts up to 141, so it can include one unit more than the pictures
    // show.
    for (std::size_t k = 0; k < st.destroyedUnits.size(); ++k) {
        const int i = static_cast<int>(k);
        const Rect box = Bounds(kLeftX + kUnitPitch * (i % kUnitsPerRow),
                                top + kUnitPitch * (i / kUnitsPerRow), kUnitBox, kUnitBox);
        c.Brush.Color = clMaroon;
        c.FillRect(box);
        DrawFitted(c, UnitPicture(w_, st.destroyedUnits[k]), box);
    }
    const int bottom = top + kUnitPitch * std::max(1, RowsFor(st.destroyedUnits.size(), kUnitsPerRow));
    ValueLine(bottom, "(6) Value of destroyed units", s.destroyedValue, clLime);
    return bottom + 20;
}

int MissionEndScreen::PaintBanks(int y) {
    dm::Canvas& c = Canvas;
    const MissionStatistics st = CollectStatistics(w_);
    WhiteText(c, w_, kLeftX, y, "Banks robbed:", 10, true);
    const Picture& bank = SharedPicture(w_.AppDir + "\\SLI\\SCR\\LOV\\D100.JPG");
    for (std::size_t k = 0; k < st.banksRobbed.size(); ++k) {
        const int i = static_cast<int>(k);
        const int country = st.banksRobbed[k];
        const Rect box = Bounds(kLeftX + kStationPitch * (i % kStationsPerRow),
                                y + 17 + 36 * (i / kStationsPerRow), kStationPitch - 1, 22);
        if (!bank.Empty()) c.StretchDraw(box, bank);
        c.Brush.Color = clYellow;
        c.FrameRect(box);
        const Picture& flag = CountryFlag(w_, country);
        // Set in by one pixel so that the yellow frame stays visible around the flag.
        if (!flag.Empty()) c.StretchDraw(Bounds(box.left + 1, box.top + 1, 14, 10), flag);
        c.Font = ScaledFont(w_, 7, clYellow, true);
        ShadowText(c, box.left + 2, box.bottom, CountryName(w_, country).substr(0, 3), clYellow);
    }
    // Unlike the sections above, no robbed banks means no row is reserved, as no value line
    // follows.
    return y + 17 + 36 * RowsFor(st.banksRobbed.size(), kStationsPerRow);
}

void MissionEndScreen::PaintScore() {
    dm::Canvas& c = Canvas;
    // Computed with the same Tag as the figures above, so the line agrees with them; the time
    // value appears only on the end page of a won mission.
    const std::string line = ScoreLine(ComputeScore(w_, Tag == kMissionEndPage));
    c.Brush.Clear = true;
    c.Font = ScaledFont(w_, 11, clYellow, true);
    // A little above the usual 580: drawn there, the line would run into the image credit below.
    ShadowText(c, 400 - c.TextWidth(line) / 2, 566, line, clYellow);
}

void MissionEndScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void MissionEndScreen::OnMinimizeClick() {
    PlayEffect(w_, kClickEffect);
    // Minimizes the whole application; the page stays open behind it.
    App().Minimize();
}

void MissionEndScreen::OnHelpClick() {
    PlayEffect(w_, kClickEffect);
    // The callback may be empty, in which case FormActivate has also disabled the button.
    if (showHelp) showHelp(w_, kMissionEndHelpPage);
}

// Returns once the page is closed. The form keeps a reference to the World, which has to outlive
// the call; an empty showHelp is allowed.
void ShowMissionEndScreen(World& w, int tag, std::function<void(World&, int)> showHelp) {
    MissionEndScreen form(w);
    form.Tag = tag;
    form.showHelp = std::move(showHelp);
    form.ShowModal();
}

}  // namespace dm
