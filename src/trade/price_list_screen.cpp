/*
 * Draws a table of station prices for one catalogue row and reports whether there was anything to
 * draw. StationPriceList supplies the entries already sorted by price, DrawStationPrices lays them
 * out on a picture of its own, and the finished picture is copied to the caller's canvas in one
 * go. With an empty list the function returns before it touches that canvas.
 */
#include "trade/price_list_screen.h"

#include "data/world.h"
#include "shell/drawings_ui.h"
#include "trade/station_price_list.h"

namespace dm {

namespace {

const char* const kPanel = "\\SLI\\SCR\\BERZA.BMP";
constexpr int kHeaderY = 34;
constexpr int kRowPitch = 13;
constexpr int kRowLines = 15;
constexpr int kPriceRight = 127;
constexpr int kProfitRight = 187;

// The width is measured in the canvas's current font, so the font must be set before the call.
void RightText(dm::Canvas& c, int right, int y, const std::string& text) {
    c.TextOut(right - c.TextWidth(text), y, text);
}

void Rule(dm::Canvas& c, int y) {
    c.Pen.Color = clSilver;
    c.MoveTo(0, y);
    c.LineTo(kPriceListWidth, y);
}

Color ProfitColour(std::int32_t profit) {
    return profit < 0 ? clRed : profit > 0 ? clGreen : clBlack;
}

}  // namespace

bool DrawStationPrices(dm::Canvas& c, const World& w, int x, int y, int row) {
    const std::vector<StationPriceEntry> list = StationPriceList(w, row);
    if (list.empty()) return false;

    dm::Canvas p(kPriceListWidth, kPriceListHeight, clWhite);
    const Picture& panel = SharedPicture(w.AppDir + kPanel);
    if (!panel.Empty()) p.Draw(0, 0, panel);
    p.Brush.Clear = true;
    p.Font = ScaledFont(w, 8, clWhite, true);
    p.TextOut(3, 18, StationPriceTitle(w, row));

    p.Font = ScaledFont(w, 8, clGray);
    p.TextOut(2, kHeaderY, "Country:");
    RightText(p, kPriceRight, kHeaderY, "Price:");
    RightText(p, kProfitRight, kHeaderY, "Profit:");
    const int firstLine = kHeaderY + 14;
    for (int i = 0; i < kRowLines; ++i) Rule(p, firstLine + i * kRowPitch);

    // Rows start at 49 and step by 13, so the fourteenth, at 218, is the last one above 230; with
    // the list sorted, the entries cut off are the lowest priced.
    int ty = firstLine + 1;
    for (const StationPriceEntry& e : list) {
        if (ty >= kPriceListHeight) break;  // rows below the picture are cut off
        p.Font = ScaledFont(w, 8, clGray);
        p.TextOut(2, ty, CountryName(w, e.country));
        if (e.price < 1) {
            RightText(p, kProfitRight, ty, kNotInterested);
        } else {
            p.Font = ScaledFont(w, 8, clBlack);
            RightText(p, kPriceRight, ty, FormatMoney(e.price));
            p.Font = ScaledFont(w, 8, ProfitColour(e.profit), true);
            RightText(p, kProfitRight, ty, FormatMoney(e.profit));
        }
        ty += kRowPitch;
    }
    c.CopyRect(Bounds(x, y, kPriceListWidth, kPriceListHeight), p,
               Bounds(0, 0, kPriceListWidth, kPriceListHeight));
    return true;
}

}  // namespace dm
