/*
 * Paints a finished DailyReport in a window of fixed size and closes on a click or a key.
 * FormPaint draws the frame and headings, then leaves the stations on the right and the news and
 * enemy activity on the left to three helpers. They share one canvas, whose font and pen stay as
 * the last step left them, so a step sets what it needs before drawing. The sums come ready in the
 * report, so a repaint pays nothing.
 */
#include "world/daily_report_screen.h"

#include "data/world.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 515;
constexpr int kHeight = 348;

void Text(dm::Canvas& c, int x, int y, const std::string& text) {
    // The clear brush keeps the letters from painting a background box; it is switched back
    // because the fills use the same brush.
    c.Brush.Clear = true;
    c.TextOut(x, y, text);
    c.Brush.Clear = false;
}

void RightText(dm::Canvas& c, int right, int y, const std::string& text) {
    // The width is measured in the current font, so the caller has to set the font first.
    Text(c, right - c.TextWidth(text), y, text);
}

void HLine(dm::Canvas& c, int x1, int x2, int y, Color colour) {
    c.Pen.Color = colour;
    c.MoveTo(x1, y);
    c.LineTo(x2, y);
}

}  // namespace

DailyReportScreen::DailyReportScreen(World& w, const DailyReport& report) : w_(w), report_(report) {
    Name = "DailyReportScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = clWhite;
    Tag = report.daysPassed;
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    // A report: any of the keys that close a window closes it.
    OnKeyDown = [this](Key k) {
        if (k == Key::Enter || k == Key::Escape || k == Key::Space) FormClick();
    };
}

void DailyReportScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Brush.Color = clBlack;
    c.FillRect(Rect(0, 0, kWidth, 1));
    c.FillRect(Rect(0, 0, 1, kHeight));
    DrawFrameShadow(c, kWidth, kHeight);
    c.Brush.Color = clBlue;
    c.FillRect(Rect(1, kHeight - 25, kWidth - 3, kHeight - 3));

    c.Font = ScaledFont(w_, 11, clYellow, true);
    Text(c, (kWidth - c.TextWidth(report_.objective)) / 2, 324, report_.objective);
    c.Font = ScaledFont(w_, 12, clBlack, true);
    Text(c, 20, 5, report_.title);
    c.Font = ScaledFont(w_, 10, clBlack);
    Text(c, 20, 20, "Daily Report");

    PaintStations();
    // PaintStations leaves the pen gray when it draws no total line, so black is set again. The
    // divider ends at 322, just above the blue band that starts at 348 - 25 = 323.
    c.Pen.Color = clBlack;
    c.MoveTo(317, 15);
    c.LineTo(317, 322);
    PaintNews();
    PaintEnemyActivity();
}

void DailyReportScreen::PaintStations() {
    dm::Canvas& c = Canvas;
    c.Font = ScaledFont(w_, 10, clNavy, true);
    Text(c, 320, 15, std::string("Profit for ") + "Agency" + " " + "Station" + "s");
    c.Font = ScaledFont(w_, 8, clBlack);
    Text(c, 320, 30, "Type");
    Text(c, 380, 30, "Location");
    Text(c, 455, 30, "Daily profit");
    HLine(c, 20, 515, 43, clGray);
    const GamePictureLists& lists = SharedPictureLists();
    const int h = report_.rowHeight;
    int r = 0;
    for (const DailyStationRow& row : report_.stations) {
        ++r;
        // r counts from 1: at height 15 the first row sits at 45, under the heading line at 43,
        // and after 3 rows the total goes to 30 + 4 * 15 = 90.
        int y = 30 + r * h;
        // Kinds start at 1 and the icons at 0. BuildDailyReport skips kind 0, so the index does
        // not fall below 0.
        c.Draw(320, y, lists.stationIcons[row.kind - 1]);
        c.Font = ScaledFont(w_, 8, clBlack);
        Text(c, 335, y, row.kindName);
        c.Font = ScaledFont(w_, 8, clBlack, true);
        Text(c, 380, y, row.countryName);
        c.Font = ScaledFont(w_, 8, clGreen, true);
        RightText(c, 505, y, row.profitText);
    }
    if (report_.total > 0) {
        int y = 30 + (r + 1) * h;
        HLine(c, 320, 515, y, clBlack);
        c.Font = ScaledFont(w_, 8, clBlack, true);
        Text(c, 405, y + 1, "Total:");
        c.Draw(366, y + 2, SharedPicture(w_.AppDir + "\\SLI\\SCR\\LOV\\GREENdolarM.BMP"));
        c.Font = ScaledFont(w_, 8, clGreen, true);
        RightText(c, 505, y + 1, report_.totalText);
    }
}

void DailyReportScreen::PaintNews() {
    dm::Canvas& c = Canvas;
    c.Font = ScaledFont(w_, 10, clNavy, true);
    Text(c, 20, 48, "World News:");
    if (report_.news.empty()) {
        c.Font = ScaledFont(w_, 8, clBlack);
        Text(c, 20, 63, kReportNone);
        return;
    }
    // Entry 13 sits at 48 + 182 = 230 and still fits; entry 14 would be at 244, so at most 13 are
    // drawn.
    int n = 0;
    for (const DailyNewsLine& line : report_.news) {
        ++n;
        // The list stops above the enemy activity rather than running into it.
        if (48 + 14 * n > 240) break;
        HLine(c, 20, 300, 61 + 14 * n, clBlack);
        DrawStatusLabel(c, 20, 50 + 14 * n, 80, line.newStatus, line.label, w_.UiScale);
        c.Font = ScaledFont(w_, 8, clBlack, true);
        Text(c, 104, 48 + 14 * n, line.text);
    }
}

void DailyReportScreen::PaintEnemyActivity() {
    dm::Canvas& c = Canvas;
    c.Font = ScaledFont(w_, 10, clNavy, true);
    Text(c, 20, 255, "Enemy Activity:");
    if (report_.enemyLogEmpty) {
        c.Font = ScaledFont(w_, 8, clBlack);
        Text(c, 20, 255 + report_.rowHeight, kReportNone);
        return;
    }
    if (report_.noRecordedMovement) {
        c.Font = ScaledFont(w_, 8, clBlack);
        Text(c, 10, 269, kNoRecordedMovement);
        return;
    }
    // Each sighting takes two lines, 28 pixels in all: the first starts at 269, the second at 297,
    // and a third would start at 325, so at most two are shown.
    int y = 255;
    for (const DailyEnemyLine& line : report_.enemyMoves) {
        y += 14;
        if (y > 305) break;  // the blue band below holds the objective
        c.Font = ScaledFont(w_, 8, clBlack);
        Text(c, 10, y, line.observerText);
        y += 14;
        c.Font = ScaledFont(w_, 8, clBlack, true);
        Text(c, 30, y - 4, line.moveText);
    }
}

void DailyReportScreen::FormClick() {
    ModalResult = mrOk;
    Close();
}

void ShowDailyReportScreen(World& w, const DailyReport& report) {
    // The form keeps references to w and report; both outlive it, as ShowModal holds this function
    // until the form is closed.
    DailyReportScreen form(w, report);
    form.ShowModal();
}

}  // namespace dm
