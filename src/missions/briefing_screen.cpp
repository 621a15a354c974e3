/*
 * Shows a full-screen page painted from the World it holds by reference. The constructor hooks the
 * handlers to the form's events; FormPaint then draws the background and dividing line, the left
 * half from the mission fields and the right half from the unit and station tables. Nothing is
 * kept between paints, so a repaint shows the World as it is then. A timer started on activation
 * and stopped on hiding calls OnTutorial, which has to be set before the page is activated.
 */
#include "missions/briefing_screen.h"

#include <string>

#include "data/world.h"
#include "missions/objective_screen.h"
#include "missions/objective_text.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kRightX = 500;

void CourierLine(Canvas& c, const World& w, int x, int y, const std::string& text, int size, bool bold) {
    c.Brush.Clear = true;
    c.Font = ScaledFont(w, size, clYellow, bold);
    // Set after the font, because assigning the whole font would replace the name.
    c.Font.Name = "Courier New";
    ShadowText(c, x, y, text, clYellow);
}

}  // namespace

BriefingScreen::BriefingScreen(World& w) : w_(w) {
    Name = "BriefingScreen";
    Maximize();
    Color = clBlack;
    Cursor = dm::Cursor::Hand;
    OnPaint = [this] { FormPaint(); };
    OnActivate = [this] {
        App().Present();  // a modal shown from a click would otherwise wait for input
        tutorialTimer.SetEnabled(w_.gs.tutorial != 0 && bool(OnTutorial));
    };
    OnHide = [this] { tutorialTimer.SetEnabled(false); };
    tutorialTimer.Interval = 500;
    tutorialTimer.OnTimer = [this] {
        // Switched off before the callback, so it fires once per activation however long
        // OnTutorial runs.
        tutorialTimer.SetEnabled(false);
        if (OnTutorial && Visible()) OnTutorial();
    };
    OnClick = [this] { FormClick(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape || k == Key::Enter || k == Key::Space) FormClick();
    };
}

void BriefingScreen::FormPaint() {
    const Picture& back = SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\MISSION.JPG");
    if (!back.Empty()) Canvas.Draw(0, 0, back);
    Canvas.Pen.Color = clGray;
    Canvas.MoveTo(495, 4);
    Canvas.LineTo(495, 595);
    PaintLeftHalf();
    PaintRightHalf();
    DrawImageCredit(Canvas, w_, 5, 5, 587, clOlive);
}

void BriefingScreen::PaintLeftHalf() {
    dm::Canvas& c = Canvas;
    const TGameState& gs = w_.gs;
    c.Brush.Clear = true;
    c.Font = ScaledFont(w_, 10, clYellow);
    ShadowText(c, 5, 2, "Mission:", clYellow);
    ShadowText(c, 5, 39, "Mission Objective:", clYellow);
    ShadowText(c, 5, 73, "Mission Time:", clYellow);
    c.Font = ScaledFont(w_, 22, clRed, true);
    c.Font.Name = "Courier New";
    ShadowText(c, 5, 10, std::string(gs.missionName.view()), clRed);
    DrawYellowLabel(c, w_, 5, 86, MissionTimeText(gs.missionType, gs.missionDays));
    DrawObjective(c, w_, gs.missionType, gs.objectiveTarget, gs.objectiveAmount, false,
                  ObjectiveHomeLocation(w_), 315, 5, 5, 52, gs.missionDays);

    const BriefingText text = MissionBriefing(w_);
    CourierLine(c, w_, 5, 264, "Mission Briefing", 13, true);
    // Nine lines fit above the notes at 510: the ninth starts at 310 + 23 * 8 = 494, a tenth would
    // start at 517.
    for (std::size_t k = 0; k < text.lines.size(); ++k)
        CourierLine(c, w_, 5, 310 + 23 * static_cast<int>(k), text.lines[k], 10, false);
    for (std::size_t k = 0; k < text.notes.size(); ++k)
        CourierLine(c, w_, 5, 510 + 20 * static_cast<int>(k), text.notes[k], 10, false);
}

void BriefingScreen::PaintRightHalf() {
    dm::Canvas& c = Canvas;
    DrawYellowLabel(c, w_, kRightX, 4, "YOUR AGENCY UNITS");
    DrawYellowLabel(c, w_, kRightX, 20, "-serve for attack, personal protection and station defense", 7,
                    false);
    DrawYellowLabel(c, w_, kRightX, 30, "-units can be purchased/sold/repaired or transferred in stations", 7,
                    false);

    // Counts the cards drawn, not the slots passed, so empty slots leave no gap. The sixth card
    // has shown = 5 and lands at x 575, y 123.
    int shown = 0;
    for (int slot = 1; slot <= kMaxUnitSlots && shown < kBriefingCards; ++slot) {
        const TUnitSlot& u = w_.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit == 0) continue;
        // Four cards to a row 75 apart: each one pixel narrower than that, so none hides the next.
        DrawUnitCard(c, w_, kRightX + kBriefingCardPitch * (shown % 4), 44 + 79 * (shown / 4), u.unit, slot,
                     UnitCardRows::ByKind, kBriefingCardPitch - 1);
        ++shown;
    }
    // Rounded up to whole rows; the station block starts 128 below the top of the last one. Five
    // cards make two rows, so 44 + 79 + 128 = 251. No cards at all give 172, the same as one row.
    const int rows = (shown + 3) / 4;
    const int stationsY = 44 + 79 * (rows > 0 ? rows - 1 : 0) + 128;
    DrawYellowLabel(c, w_, kRightX, stationsY, "YOUR AGENCY STATIONS");
    DrawYellowLabel(c, w_, kRightX, stationsY + 16, "-inform about current market prices in country", 7,
                    false);
    DrawYellowLabel(c, w_, kRightX, stationsY + 26, "-detect enemy movement and earn daily profit", 7, false);

    int column = 0;
    bool secondRow = false;
    for (int record = 1; record <= kMaxStations; ++record) {
        const TStation& st = w_.Stations[static_cast<std::size_t>(record)];
        if (st.kind == 0) continue;
        // The row follows the record number, the column the stations drawn. Records from 9 on use
        // the second row, and the flag lets the column restart just once.
        if (record >= 9 && !secondRow) secondRow = true, column = 0;
        const int x = kRightX + 37 * column;
        const int y = stationsY + 40 + (secondRow ? 50 : 0);
        const Picture& pic =
            SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(st.kind) + ".JPG");
        if (!pic.Empty()) c.StretchDraw(Bounds(x, y, pic.Width() / 4, pic.Height() / 4), pic);
        c.Draw(x, y, CountryFlag(w_, st.country));
        // A kind above 5 takes the name in row 0. Five letters are kept because the next station
        // begins 37 pixels on.
        const std::string kind(w_.StationKinds[st.kind <= 5 ? st.kind : 0].name.view());
        DrawYellowLabel(c, w_, x, y + 26, kind.substr(0, 5), 7);
        ++column;
    }
}

void BriefingScreen::FormClick() {
    Close();
}

}  // namespace dm
