#include "trade/stations_overview_screen.h"

#include <string>

#include "data/drawings_ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/panel_drawing_ui.h"

namespace dm {

namespace {

// Down to the bottom of the screen, so all 22 rows of 22 pixels fit under the heads.
constexpr int kLeft = 0, kTop = 38, kWidth = 790, kHeight = 562;
constexpr int kKindX = 5, kLocationX = 110, kProfitX = 262, kStrengthX = 378, kUnitsX = 492;
constexpr int kPairPitch = 30;
// The agency panel and the escort strip, shown where the rows leave them room.
constexpr int kPanelX = 572, kPanelY = 304;
constexpr int kStripX = 2, kStripY = 512;

// clang-format off
const OverviewButtonSpec kButtons[] = {
    // caption   x    y    w    h   hint                 handler
    {"_",      700,   4,  20,  20, "Minimize",          &TF_Baza3::sbtMinimizeClick},
    {"CLOSE",  724,   4,  60,  20, "Return to the map", &TF_Baza3::sbtCLOSEClick},
};
// clang-format on

using panel::Fill;
using panel::kShownKinds;
using panel::kStrengthColours;
const char* const kStrengthHeads[] = {"Army", "Urban", "Air", "Legal"};

// A small upright bar of `value` steps standing on `bottom`, over a black shadow.
void Bar(dm::Canvas& c, int x, int bottom, int value, dm::Color colour) {
    if (value <= 0) return;
    const int h = 3 * value;
    Fill(c, Rect(x + 1, bottom - h + 1, x + 7, bottom + 1), clBlack);
    Fill(c, Rect(x, bottom - h, x + 6, bottom), colour);
}

}  // namespace

std::span<const OverviewButtonSpec> TF_Baza3::ButtonTable() {
    return kButtons;
}

SpeedButton& TF_Baza3::ButtonFor(const OverviewButtonSpec& def) {
    return def.handler == &TF_Baza3::sbtMinimizeClick ? sbtMinimize : sbtCLOSE;
}

TF_Baza3::TF_Baza3(World& w) : w_(w) {
    Name = "TF_Baza3";
    SetBounds(kLeft, kTop, kWidth, kHeight);
    Color = clBlack;
    panel::SetUpButtons(*this, kButtons, ScaledFont(w_, 8, clBlack, true));
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) sbtCLOSEClick();
    };
}

void TF_Baza3::OpenOverview() {
    rows_ = StationsOverview(w_);
}

void TF_Baza3::FormPaint() {
    dm::Canvas& c = Canvas;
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
    if (y <= kPanelY) DrawAgencyPanel(c, w_, kPanelX, kPanelY);
    if (y <= kStripY - 15) DrawUnitStrip(c, w_, kStripX, kStripY, 0);
    DrawFrameShadow(c, Width, Height);
}

void TF_Baza3::PaintHeads() {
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
        const int centre = kStrengthX + kPairPitch * i + 8;  // over the pair of bars
        ShadowText(c, centre - c.TextWidth(kStrengthHeads[i]) / 2, 38, kStrengthHeads[i], clSilver);
    }
    Fill(c, Rect(kKindX, kOverviewFirstRow - 3, kWidth - 8, kOverviewFirstRow - 2), clSilver);
}

void TF_Baza3::PaintRow(const StationOverviewRow& row, int y, int height) {
    dm::Canvas& c = Canvas;
    const TStation& station = w_.Stations[row.station];
    const TStationKind& kind = w_.StationKinds[row.kind];
    c.StretchDraw(Bounds(kKindX, y, 35, 25 * height / 26),
                  SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(row.kind) + ".JPG"));
    c.Font = ScaledFont(w_, 8, clWhite);
    ShadowText(c, kKindX + 40, y + 5, kind.name.str(), clWhite);

    c.Draw(kLocationX, y + 4, CountryFlag(w_, row.country));
    c.Font = ScaledFont(w_, 8, clYellow, true);
    ShadowText(c, kLocationX + 28, y + 5, CountryName(w_, row.country), clYellow);

    dm::Font money = ScaledFont(w_, 9, clLime, true);
    money.Name = "Courier New";
    c.Font = money;
    ShadowText(c, kProfitX, y + 4, row.profitText, clLime);

    const int bottom = y + height - 4;
    for (int i = 0; i < 4; ++i) {
        const int x = kStrengthX + kPairPitch * i;
        const int k = kShownKinds[i];
        Bar(c, x, bottom, kind.defence[k], kStrengthColours[i]);
        Bar(c, x + 9, bottom, station.defence[k], kStrengthColours[i]);
    }

    // The thumbnails of the units posted there, as under the other screens, kept to the row.
    c.SetClip(Rect(kUnitsX, y, kWidth - 4, y + height));
    DrawUnitStrip(c, w_, kUnitsX - 28, y + 11, row.country);
    c.ResetClip();
    Fill(c, Rect(kKindX, y + height - 1, kWidth - 8, y + height), RGB(70, 70, 90));
}

void TF_Baza3::sbtCLOSEClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void TF_Baza3::sbtMinimizeClick() {
    PlayEffect(w_, kClickEffect);
    App().Minimize();
}

void ShowStationsOverview(World& w) {
    TF_Baza3 form(w);
    form.OpenOverview();
    form.ShowModal();
}

}  // namespace dm
