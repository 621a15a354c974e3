/*
 * Draws a table of the agency's stations worldwide, with the agency panel and the unit strip
 * below. OpenOverview must run before the form is shown, since it fills `rows_`, which every paint
 * walks from top to bottom. The rows keep the kind and profit text of that moment, while strengths
 * and posted units are read from the world at each paint. One row height, chosen from the number
 * of rows, governs the pictures, bars and thumbnails.
 */
#include "trade/stations_overview_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/panel_drawing_ui.h"

namespace dm {

namespace {

// The whole screen: the 22 rows of 22 pixels end above the escort strip, and the rows that pass
// the agency panel keep their units left of it, so both stay at any number of stations.
constexpr int kLeft = 0, kTop = 0, kWidth = 800, kHeight = 600;
constexpr int kKindX = 5, kLocationX = 110, kProfitX = 262, kStrengthX = 378, kUnitsX = 492;
// A pair of bars is 15 pixels wide (6, a gap of 3, 6), so this pitch leaves 15 pixels between
// pairs.
constexpr int kPairPitch = 30;
constexpr int kPanelX = 600, kPanelY = 415;
constexpr int kStripX = 0, kStripY = 565;

// clang-format off
const OverviewButtonSpec kButtons[] = {
    // caption   x    y    w    h   hint                 handler
    {"_",      700,   4,  20,  20, "Minimize",          &StationsOverviewScreen::OnMinimizeClick},
    {"CLOSE",  724,   4,  60,  20, "Return to the map", &StationsOverviewScreen::OnCloseClick},
};
// clang-format on

using panel::Fill;
using panel::kShownKinds;
using panel::kStrengthColours;
const char* const kStrengthHeads[] = {"Army", "Urban", "Air", "Legal"};

// A row that reaches down beside the agency panel ends left of it.
int RowRight(int y, int height) {
    // A row whose lower edge passes 415 ends at 596; the others run to 792.
    return y + height > kPanelY ? kPanelX - 4 : kWidth - 8;
}

// A small upright bar of `value` steps standing on `bottom`, over a black shadow.
void Bar(dm::Canvas& c, int x, int bottom, int value, dm::Color colour) {
    if (value <= 0) return;
    // Three pixels a step: a value of 4 stands 12 pixels high. The shadow is drawn first, one
    // pixel right and down, so that only its edge shows.
    const int h = 3 * value;
    Fill(c, Rect(x + 1, bottom - h + 1, x + 7, bottom + 1), clBlack);
    Fill(c, Rect(x, bottom - h, x + 6, bottom), colour);
}

}  // namespace

std::span<const OverviewButtonSpec> StationsOverviewScreen::ButtonTable() {
    return kButtons;
}

SpeedButton& StationsOverviewScreen::ButtonFor(const OverviewButtonSpec& def) {
    // The order has to be that of the rows in kButtons, as the two arrays are handed over together
    // to be matched.
    SpeedButton* const buttons[] = {&minimizeButton, &closeButton};
    return RowControl(kButtons, buttons, def);
}

StationsOverviewScreen::StationsOverviewScreen(World& w) : w_(w) {
    Name = "StationsOverviewScreen";
    SetBounds(kLeft, kTop, kWidth, kHeight);
    Color = clBlack;
    BindButtonRows(*this, kButtons, &StationsOverviewScreen::ButtonFor,
                   [this](SpeedButton& b, const OverviewButtonSpec&) {
                       b.Flat = false;
                       b.Font = ScaledFont(w_, 8, clBlack, true);
                   });
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](Key k) {
        // Escape takes the same path as the CLOSE button, click sound included.
        if (k == Key::Escape) OnCloseClick();
    };
}

void StationsOverviewScreen::OpenOverview() {
    rows_ = StationsOverview(w_);
}

void StationsOverviewScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    // The background comes first because it would cover anything drawn earlier; the frame shadow
    // comes last, over the finished picture.
    c.Draw(0, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZA1.JPG"));
    c.Font = ScaledFont(w_, 11, clYellow, true);
    ShadowText(c, 5, 5, std::string("Agency") + " " + "Station" + "s" + " Worldwide", clYellow);
    PaintHeads();
    const int height = StationsOverviewRowHeight(static_cast<int>(rows_.size()));
    int y = kOverviewFirstRow;
    for (const StationOverviewRow& row : rows_) {
        PaintRow(row, y, height);
        y += height;
    }
    DrawAgencyPanel(c, w_, kPanelX, kPanelY);
    DrawUnitStrip(c, w_, kStripX, kStripY, 0);
    DrawFrameShadow(c, Width, Height);
}

void StationsOverviewScreen::PaintHeads() {
    dm::Canvas& c = Canvas;
    c.Font = ScaledFont(w_, 8, clWhite, true);
    ShadowText(c, kKindX, 28, "Station Type", clWhite);
    ShadowText(c, kLocationX, 28, "Location", clWhite);
    ShadowText(c, kProfitX, 28, "Daily Profit", clWhite);
    // "Stength": the heading as the game has always spelt it.
    ShadowText(c, kStrengthX, 24, "Station Stength", clWhite);
    ShadowText(c, kUnitsX, 28, "Units in station", clWhite);
    c.Font = ScaledFont(w_, 7, clSilver);
    for (int i = 0; i < 4; ++i) {
        // The pair spans 15 pixels, so 8 is its middle; half the text width is then taken off to
        // centre the heading.
        const int centre = kStrengthX + kPairPitch * i + 8;  // over the pair of bars
        ShadowText(c, centre - c.TextWidth(kStrengthHeads[i]) / 2, 38, kStrengthHeads[i], clSilver);
    }
    Fill(c, Rect(kKindX, kOverviewFirstRow - 3, kWidth - 8, kOverviewFirstRow - 2), clSilver);
}

void StationsOverviewScreen::PaintRow(const StationOverviewRow& row, int y, int height) {
    dm::Canvas& c = Canvas;
    const TStation& station = w_.Stations[row.station];
    const TStationKind& kind = w_.StationKinds[row.kind];
    // The picture shrinks with the row: 25 pixels high in a row of 26, and 25 * 22 / 26 = 21 in a
    // row of 22.
    c.StretchDraw(Bounds(kKindX, y, 35, 25 * height / 26),
                  SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(row.kind) + ".JPG"));
    c.Font = ScaledFont(w_, 8, clWhite);
    ShadowText(c, kKindX + 40, y + 5, kind.name.str(), clWhite);

    c.Draw(kLocationX, y + 4, CountryFlag(w_, row.country));
    c.Font = ScaledFont(w_, 8, clYellow, true);
    ShadowText(c, kLocationX + 28, y + 5, CountryName(w_, row.country), clYellow);

    dm::Font money = ScaledFont(w_, 9, clLime, true);
    // The spaces that StationsOverview puts before short sums line up only in a fixed-width font.
    money.Name = "Courier New";
    c.Font = money;
    ShadowText(c, kProfitX, y + 4, row.profitText, clLime);

    const int bottom = y + height - 4;
    for (int i = 0; i < 4; ++i) {
        const int x = kStrengthX + kPairPitch * i;
        // `k` picks the strength for this column; heading and colour go by the column `i` itself,
        // so the arrays must keep one order.
        const int k = kShownKinds[i];
        // The left bar is the strength listed for the kind, the right one this station's own, so a
        // shorter right bar shows what it lacks.
        Bar(c, x, bottom, kind.defence[k], kStrengthColours[i]);
        Bar(c, x + 9, bottom, station.defence[k], kStrengthColours[i]);
    }

    const int right = RowRight(y, height);
    PaintUnits(row.country, Rect(kUnitsX, y, right, y + height));
    // The dividing line is the last pixel line of the row and stops where the thumbnails must
    // stop.
    Fill(c, Rect(kKindX, y + height - 1, right, y + height), RGB(70, 70, 90));
}

// The thumbnails of the units posted in a country, as many as the row has room for; the rest are
// counted.
void StationsOverviewScreen::PaintUnits(int country, const Rect& room) {
    dm::Canvas& c = Canvas;
    std::vector<int> slots;
    // The search ends at kStationStripUnits units, so the number after the "+" covers only units
    // found up to that limit.
    for (int s = 1; s <= kMaxUnitSlots && slots.size() < std::size_t(kStationStripUnits); ++s)
        if (w_.UnitSlots[s].unit != 0 && w_.UnitSlots[s].location == country) slots.push_back(s);
    // A row of 26 gives boxes of 24 at a pitch of 27, a row of 22 gives boxes of 20 at a pitch of
    // 23.
    const int box = std::min(25, room.Height() - 2), pitch = box + 3;
    // A full row is 300 pixels wide and fits 11 or 13 boxes; beside the agency panel 104 pixels
    // fit 3 or 4. At least 1 keeps `shown` from going negative.
    const int fits = std::max(1, room.Width() / pitch);
    const bool counted = static_cast<int>(slots.size()) > fits;
    // When not all fit, the last place is given up for the count: with 5 units and 4 places, 3 are
    // drawn and "+2" follows.
    const int shown = counted ? fits - 1 : static_cast<int>(slots.size());
    const int top = room.top + (room.Height() - box) / 2;
    for (int i = 0; i < shown; ++i)
        DrawUnitThumbnail(c, w_, Bounds(room.left + pitch * i, top, box, box), slots[i]);
    if (!counted) return;
    c.Font = ScaledFont(w_, 8, clYellow, true);
    ShadowText(c, room.left + pitch * shown + 2, top + (box - c.TextHeight()) / 2,
               "+" + std::to_string(slots.size() - std::size_t(shown)), clYellow);
}

void StationsOverviewScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void StationsOverviewScreen::OnMinimizeClick() {
    PlayEffect(w_, kClickEffect);
    App().Minimize();
}

void ShowStationsOverview(World& w) {
    StationsOverviewScreen form(w);
    // The rows have to be there before ShowModal, which returns only when the form is closed; the
    // form then ends with this function.
    form.OpenOverview();
    form.ShowModal();
}

}  // namespace dm
