/*
 * Paints the recurring pieces of the game's screens on a canvas: unit cards and thumbnails,
 * labels, the clock, the country and agency panels. Panels are put together from the smaller
 * pieces, a card from strength rows and a row from pips, placed from the corner the caller gives.
 * Pictures come from one cache, filled on first use and kept. Text is measured in the canvas's
 * current font, so a font must be set before a width is asked for. Brush, pen and clip are put
 * back after drawing, while the font stays as last set.
 */
#include "shell/drawings_ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "data/world.h"
#include "platform/picture.h"
#include "trade/market.h"

namespace dm {

namespace {

Color ToColor(Rgb c) {
    return RGB(c.r, c.g, c.b);
}

// Holds what has been loaded so far. The map's keys are game paths, or "unit:" keys made by
// UnitPicture. Entries are not removed, and a std::map does not move its nodes, so references
// handed out stay valid as more pictures arrive.
struct PictureCache {
    GamePictureLists lists;
    bool listsLoaded = false;
    std::map<std::string, Picture> pictures;
};

PictureCache& Cache() {
    static PictureCache cache;
    return cache;
}

// Text without a background in the canvas's font.
void PlainText(Canvas& c, int x, int y, const std::string& text) {
    bool clear = c.Brush.Clear;
    c.Brush.Clear = true;
    c.TextOut(x, y, text);
    c.Brush.Clear = clear;
}

void Box(Canvas& c, int x1, int y1, int x2, int y2, Color fill) {
    Brush saved = c.Brush;
    c.Brush.Color = fill;
    c.FillRect(Rect(x1, y1, x2, y2));
    c.Brush = saved;
}

void Line(Canvas& c, int x1, int y1, int x2, int y2, Color colour) {
    Pen saved = c.Pen;
    c.Pen.Color = colour;
    c.Pen.Width = 1;
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    c.Pen = saved;
}

// A picture drawn halved (or quartered) and centred in a box, smaller still where the box is.
void DrawThumbnail(Canvas& c, const Picture& p, const Rect& box, int divisor) {
    // An empty picture leaves the box as it is; the max below keeps a tiny picture at least one
    // pixel wide and high.
    if (p.Empty()) return;
    int w = std::max(1, p.Width() / divisor), h = std::max(1, p.Height() / divisor);
    const int larger = std::max(w, h), room = std::min(box.Width(), box.Height());
    // Up to 4 pixels too many are tolerated and cut off by the clip, which spares a slight overlap
    // the rescaling. Example: a 100x60 picture with divisor 2 gives 50x30; in a 25x25 box 50 > 29,
    // so it becomes 25x15 and is centred 5 pixels down.
    if (larger > room + 4) w = std::max(1, w * room / larger), h = std::max(1, h * room / larger);
    int x = box.left + (box.Width() - w) / 2, y = box.top + (box.Height() - h) / 2;
    const Canvas::ClipState clip = c.SaveClip();
    c.IntersectClip(box);
    c.StretchDraw(Bounds(x, y, w, h), p);
    c.RestoreClip(clip);
}

struct RowColours {
    Color band, text;
    const char* label;
};

// A kind not listed gets the Legal row, so kLegal itself arrives through the default.
RowColours StrengthRowColours(int kind) {
    switch (kind) {
        case kArmy:
            return {clGreen, clYellow, "Army"};
        case kUrban:
            return {clSilver, clBlack, "Urban"};
        case kAir:
            return {clAqua, clNavy, "A i r"};
        case kConvert:
            return {clFuchsia, clBlack, "Convert"};
        default:
            return {clWhite, clBlack, "Legal"};
    }
}

// One strength row of a card `width` wide: the label on its band, a line to the value box at the
// right edge, the full strength in thin pips and the current strength in tall ones.
void DrawStrengthRow(Canvas& c, const World& w, int x, int y, int kind, int full, int current,
                     int width = kUnitCardWidth) {
    RowColours rc = StrengthRowColours(kind);
    const int valueLeft = x + width - 16;
    Box(c, x + 1, y + 1, x + 38, y + 11, rc.band);
    c.Font = ScaledFont(w, 7, rc.text);
    PlainText(c, x + 2, y, rc.label);
    Line(c, x + 38, y + 11, x + width - 3, y + 11, rc.band);
    // The width follows the full strength and serves both rows of pips, so that they stay aligned
    // and can be compared one above the other.
    int pipWidth = full >= 13 ? 2 : 3;
    // Pips stop short of the value box. In a row 100 wide the box starts at 84, leaving 43 pixels:
    // ten pips of width 3 with their gap, or fourteen of width 2. Strength beyond that shows only
    // in the number.
    int fits = std::max(0, (valueLeft - 1 - (x + 40)) / (pipWidth + 1));
    DrawPips(c, x + 40, y + 0, pipWidth, rc.band, std::min(full, fits), 1, 3);
    DrawPips(c, x + 40, y + 3, pipWidth, rc.band, std::min(current, fits), 1, 8);
    Box(c, valueLeft, y + 1, valueLeft + 13, y + 11, clBlack);
    c.Font = ScaledFont(w, 9, clYellow, true);
    std::string value = std::to_string(current);
    PlainText(c, valueLeft + (13 - c.TextWidth(value)) / 2, y - 2, value);
}

// The largest of the given sizes at which `text` fits in `room` pixels (the smallest otherwise).
Font FittingFont(Canvas& c, const World& w, const std::string& text, int room, Color colour, bool bold,
                 std::initializer_list<int> sizes) {
    Font f;
    // Sizes must be listed from large to small, since the first that fits ends the search. The
    // canvas needs the font set for the measurement and keeps the last one tried, which is also
    // the one returned.
    for (int size : sizes) {
        f = ScaledFont(w, size, colour, bold);
        c.Font = f;
        if (c.TextWidth(text) <= room) break;
    }
    return f;
}

}  // namespace

// ---- Pictures loaded once ----

const GamePictureLists& SharedPictureLists() {
    PictureCache& cache = Cache();
    if (!cache.listsLoaded) {
        LoadGamePictureLists(cache.lists);
        // Set whatever the load brought, so the lists are read once and a failure is not repeated
        // on each redraw.
        cache.listsLoaded = true;
    }
    return cache.lists;
}

// The path alone is the key, so the transparent colour takes effect on the call that first loads
// the picture and is ignored on later ones. A picture that fails to load is cached too, and the
// file is not tried again at the next redraw.
const Picture& SharedPicture(const std::string& gamePath, std::optional<Color> transparent) {
    auto& pictures = Cache().pictures;
    auto it = pictures.find(gamePath);
    if (it == pictures.end()) {
        Picture p;
        p.LoadFromFile(gamePath);
        if (transparent) p.SetTransparentColor(*transparent);
        it = pictures.emplace(gamePath, std::move(p)).first;
    }
    return it->second;
}

const Picture& UnitPicture(const World& w, int row) {
    static const Picture none;
    // Row 0 marks an empty unit slot and lands here: it yields an empty picture, which
    // DrawThumbnail skips.
    if (row < 1 || row > kCatalogueCapacity) return none;
    const TCatalogueRecord& r = w.Catalogue[row];
    // The prefix keeps these entries apart from the plain paths of SharedPicture. Catalogue rows
    // with the same folder and name share one picture.
    std::string key = "unit:" + r.pictureFolder.str() + "/" + r.pictureName.str();
    auto& pictures = Cache().pictures;
    auto it = pictures.find(key);
    if (it == pictures.end())
        it = pictures.emplace(key, LoadUnitPicture(r.pictureFolder.view(), r.pictureName.view())).first;
    return it->second;
}

const Picture& CountryFlag(World& w, int country) {
    static const Picture none;
    if (country < 1 || country > kCountryCount) return none;
    TCountryRecord& c = w.Countries[country];
    // Zero means no flag chosen yet. The choice is written to the country's record, so later calls
    // show the same flag; this is why the world is not const here and in the panels that show a
    // flag.
    if (c.flagIndex == 0) {
        // Drawn aside from the game's generator and without reading its clock: a flag the screens
        // show must not change the chances the rules draw next (the engine shows none).
        RandomState pick;
        // The country's number goes into the seed so that countries first shown at the same clock
        // reading start from different seeds: country 1 adds 3, country 2 adds 6.
        RandomSeed(pick, w.clock.Peek() + 3 * static_cast<std::uint32_t>(country));
        c.flagIndex = static_cast<std::uint8_t>(RandomRange(pick, 1, 51));
    }
    // The stored index counts from 1, the list from 0.
    return SharedPictureLists().flags[c.flagIndex - 1];
}

// ---- Small pieces ----

Font ScaledFont(const World& w, int n, Color colour, bool bold) {
    // Rounds to the nearest whole size, halves upward: 7 at a scale of 1.5 is 10.5 and becomes 11.
    return MakeFont(static_cast<int>(std::lround(n * w.UiScale)), colour, bold);
}

// The shadow goes first, one pixel right and down, so that the text covers it. Both colours are
// set here, so the colour the font had before does not matter; afterwards the font keeps `colour`.
void ShadowText(Canvas& c, int x, int y, const std::string& text, Color colour, Color shadow) {
    c.Font.Color = shadow;
    PlainText(c, x + 1, y + 1, text);
    c.Font.Color = colour;
    PlainText(c, x, y, text);
}

void DrawPips(Canvas& c, int x, int y, int width, Color colour, int count, int gap, int height) {
    Brush saved = c.Brush;
    Pen savedPen = c.Pen;
    // A pip starts width + gap after the last one: width 3 and gap 1 give x, x + 4, x + 8. The
    // black copy, one pixel right and down, must come before the coloured one, or it would hide
    // most of it. A count of zero or less draws nothing.
    for (int i = 0; i < count; ++i) {
        int px = x + i * (width + gap);
        c.Brush.Color = clBlack;
        c.FillRect(Bounds(px + 1, y + 1, width, height));
        c.Brush.Color = colour;
        c.FillRect(Bounds(px, y, width, height));
    }
    c.Brush = saved;
    c.Pen = savedPen;
}

void DrawPointer(Canvas& c, int x, int y, int size, Color colour, int side) {
    // The tip is at (x, y) and the body extends to the right for side 1, to the left otherwise, so
    // side 1 points left. With size 10 the base stands 10 pixels away and runs from y - 5 to y +
    // 5.
    int dx = side == 1 ? size : -size;
    Point points[] = {{x, y}, {x + dx, y - size / 2}, {x + dx, y + size / 2}};
    Brush saved = c.Brush;
    Pen savedPen = c.Pen;
    c.Brush.Color = colour;
    c.Brush.Clear = false;
    c.Pen.Color = clBlack;
    c.Polygon(points, 3);
    c.Brush = saved;
    c.Pen = savedPen;
}

void DrawShadedPanel(Canvas& c, const Rect& r) {
    // Pixels are read and written only within the canvas, so a panel may hang over its edge. The
    // shading works on what is already there: the background must be painted first, and a second
    // call on the same place darkens it again.
    const Rect inside = r.Intersect(Rect(0, 0, c.Width(), c.Height()));
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            const Color p = c.Pixel(x, y);
            // A quarter of the picture's light, a touch of blue: dark glass over the picture.
            c.SetPixel(x, y, RGB(p.r / 4, p.g / 4, p.b / 4 + 12));
        }
    Brush saved = c.Brush;
    c.Brush.Color = RGB(150, 130, 70);
    c.FrameRect(r);
    c.Brush = saved;
}

void DrawFrameShadow(Canvas& c, int width, int height) {
    Box(c, 0, height - 3, width, height, clBlack);
    Box(c, width - 3, 0, width, height, clBlack);
}

std::string ImageCreditText(int n) {
    // The backgrounds are the game's own paintings; the lines say which series each is from.
    static const char* const kCredits[] = {
        " Image Credit: Dravenmark art department, Skies series",
        " Image Credit: Dravenmark art department, Cities series",
        " Image Credit: Dravenmark art department, Field Units series",
        " Image Credit: Dravenmark art department, Agents series",
        " Image Credit: Dravenmark art department, Archive series",
    };
    // Numbers outside 1..5 give an empty text.
    if (n < 1 || n > 5) return {};
    return kCredits[n - 1];
}

void DrawImageCredit(Canvas& c, const World& w, int n, int x, int y, Color colour) {
    const std::string text = ImageCreditText(n);
    // The font comes before the measurement, because the ground examined for contrast is exactly
    // the area the text will cover.
    c.Font = ScaledFont(w, 7, colour);
    const Rect ground = Bounds(x, y, c.TextWidth(text), c.TextHeight(text));
    const ReadableStyle style = ReadableOnGround(c, ground, colour);
    // The plate is painted after the ground was judged and before the text, with 2 pixels to spare
    // at either side.
    if (style.plate) Box(c, ground.left - 2, ground.top, ground.right + 2, ground.bottom, kLabelPlate);
    c.Font.Color = style.text;
    PlainText(c, x, y, text);
}

ClockReading ClockNow(const World& w) {
    return {w.gs.day, w.gs.hour, w.gs.minute};
}

void DrawClock(Canvas& c, const World& w, int x, int y, bool frame, std::optional<ClockReading> shown) {
    // A reading passed in replaces the game's own time, so a caller can show another moment
    // without touching the world.
    const ClockReading t = shown.value_or(ClockNow(w));
    // The position (0, 1) is a code for the clock's usual place, not a real coordinate.
    if (x == 0 && y == 1) x = 715, y = 490;
    if (frame) c.Draw(x, y, SharedPicture(w.AppDir + "\\SLI\\SCR\\TRAM.bmp"));
    Box(c, x + 8, y + 18, x + 73, y + 32, clBlack);
    c.Font = ScaledFont(w, 11, clYellow, true);
    // Keeps the day roughly centred by its digits: one digit moves 8 pixels right, two move 4,
    // three start at the left.
    int dayX = x + 8 + (t.day < 10 ? 8 : t.day < 100 ? 4 : 0);
    PlainText(c, dayX, y + 16, std::to_string(t.day));
    PlainText(c, x + 37, y + 16, FormatClock(t.hour, t.minute));
}

// ---- Readable text ----

double RelativeLuminance(Color c) {
    // sRGB channels to linear light, once for all 256 values.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear[c.r] + 0.7152 * linear[c.g] + 0.0722 * linear[c.b];
}

double ContrastRatio(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

double ContrastRatio(Color a, Color b) {
    return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}

Color ReadableOn(Color background, Color preferred) {
    if (ContrastRatio(preferred, background) >= kReadableContrast) return preferred;
    // Takes the better of the two extremes. On a background of luminance 0.5 black reaches 0.55 /
    // 0.05 = 11 and white 1.05 / 0.55, about 1.9, so black is chosen.
    return ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack : clWhite;
}

// Looks for a text colour that stands out from both the darkest and the lightest pixel under the
// text, trying the preferred colour, then white, then black. When none does, it asks for a plate
// and picks the colour to suit that; painting the plate is left to the caller.
ReadableStyle ReadableOnGround(const Canvas& c, const Rect& ground, Color preferred) {
    // Both start outside the range 0..1, so the first pixel counted replaces them, and a negative
    // `lightest` afterwards means that none was counted.
    double darkest = 2, lightest = -1;
    const Rect r = ground.Intersect(Rect(0, 0, c.Width(), c.Height()));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Color p = c.Pixel(x, y);
            if (p == clBlack) continue;
            const double l = RelativeLuminance(p);
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    for (Color candidate : {preferred, clWhite, clBlack}) {
        // With nothing but black pixels, or a ground wholly off the canvas, there is nothing to
        // compare and the preferred colour is taken at once.
        if (lightest < 0) return {candidate, false};
        const double l = RelativeLuminance(candidate);
        if (std::min(ContrastRatio(l, darkest), ContrastRatio(l, lightest)) >= kReadableContrast)
            return {candidate, false};
    }
    return {ReadableOn(kLabelPlate, preferred), true};
}

// ---- Labels and panels ----

void DrawStatusLabel(Canvas& c, int x, int y, int width, int status, const std::string& text,
                     double uiScale) {
    LabelColours lc = StatusColours(status);
    Box(c, x, y, x + width, y + 14, ToColor(lc.background));
    Line(c, x, y + 14, x + width, y + 14, clBlack);
    // The table's text colour is kept if it reads well on its own background, otherwise black or
    // white replaces it. The font must be set before the line below centres the text by its width.
    c.Font = MakeFont(static_cast<int>(std::lround(8 * uiScale)),
                      ReadableOn(ToColor(lc.background), ToColor(lc.text)), true);
    PlainText(c, x + (width - c.TextWidth(text)) / 2, y, text);
}

// Works like DrawStatusLabel, but takes both the colours and the words from the standing.
void DrawStandingLabel(Canvas& c, int x, int y, int width, int standing, double uiScale) {
    LabelColours lc = StandingColours(standing);
    std::string text = StandingText(standing);
    Box(c, x, y, x + width, y + 14, ToColor(lc.background));
    Line(c, x, y + 14, x + width, y + 14, clBlack);
    c.Font = MakeFont(static_cast<int>(std::lround(8 * uiScale)),
                      ReadableOn(ToColor(lc.background), ToColor(lc.text)), true);
    PlainText(c, x + (width - c.TextWidth(text)) / 2, y, text);
}

void DrawCountryPanel(Canvas& c, World& w, int x, int y, int country) {
    if (country < 1 || country > kCountryCount) return;
    const TCountryRecord& rec = w.Countries[country];
    c.Draw(x, y + 2, CountryFlag(w, country));
    c.Font = ScaledFont(w, 11, clYellow, true);
    ShadowText(c, x + 25, y, CountryName(w, country), clYellow);
    c.Font = ScaledFont(w, 8, clNavy, true);
    ShadowText(c, x, y + 22, "Country Level:", clWhite);
    // Pips 7 wide with a gap of 3 stand 10 pixels apart, so level 3 puts them at x + 90, x + 100
    // and x + 110.
    DrawPips(c, x + 90, y + 26, 7, clYellow, rec.wealthLevel, 3, 7);
    c.Font = ScaledFont(w, 8, clWhite, true);
    ShadowText(c, x, y + 38, "Country Political Status: ", clWhite);
    DrawStatusLabel(c, x, y + 53, 170, rec.politicalStatus, StatusLabelText(w, country), w.UiScale);
    c.Font = ScaledFont(w, 8, clWhite, true);
    ShadowText(c, x, y + 70, "Agency Status in Country:", clWhite);
    DrawStandingLabel(c, x, y + 85, 170, rec.standing, w.UiScale);
}

void DrawAgencyPanel(Canvas& c, World& w, int x, int y, std::optional<ClockReading> clock) {
    // X and Y are the corner of the grey area inside the frame picture; the rest of the panel is
    // laid out from them.
    const int X = x + 13, Y = y + 20;
    c.Draw(x, y, SharedPicture(w.AppDir + "\\SLI\\SCR\\LABEL\\RAMme.BMP", clWhite));
    Box(c, X, Y, X + 200, Y + 180, clGray);

    // The agent's picture in its black box.
    Rect photo = Bounds(X + 133, Y + 1, 50, 50);
    Box(c, photo.left, photo.top, photo.right, photo.bottom, clBlack);
    // Slot 0 holds the agent, whose picture, rank and strengths are all read from there.
    const Picture& agent = UnitPicture(w, w.UnitSlots[0].unit);
    DrawThumbnail(c, agent, photo, agent.Width() > 55 ? 2 : 1);

    c.Font = ScaledFont(w, 9, clNavy, true);
    for (int i = 0; i < 2; ++i) {
        std::string name = w.gs.names[i].str();
        // Yellow first, then navy one pixel right and down on top, which leaves a light edge at
        // the upper left of the letters.
        c.Font.Color = clYellow;
        PlainText(c, X + 2, Y + 2 + 15 * i, name);
        c.Font.Color = clNavy;
        PlainText(c, X + 3, Y + 3 + 15 * i, name);
    }

    Box(c, X + 2, Y + 35, X + 129, Y + 51, clYellow);
    c.Font = ScaledFont(w, 7, clBlack);
    PlainText(c, X + 3, Y + 34, "Cash");
    c.Font = ScaledFont(w, 12, clBlack, true);
    PlainText(c, X + 28, Y + 33, FormatMoney(w.gs.cash));

    c.Draw(X + 115, Y + 1, SharedPictureLists().rankInsignia[w.UnitSlots[0].rank]);

    struct Gauge {
        int left, right;
        Color colour;
        const char* title;
        std::string value;
    };
    const Gauge gauges[] = {
        {X + 1, X + 61, clGreen, "Free Cargo", FormatWeight(w.gs.freeCargo)},
        {X + 63, X + 123, clNavy, "Max. Cargo", FormatWeight(w.gs.maxCargo)},
        {X + 125, X + 185, clBlue, "Speed", std::to_string(w.gs.speed) + "mph"},
    };
    for (const Gauge& g : gauges) {
        Box(c, g.left, Y + 106, g.right, Y + 134, g.colour);
        c.Font = ScaledFont(w, 8, clYellow);
        PlainText(c, g.left + 2, Y + 105, g.title);
        c.Font = ScaledFont(w, 11, clWhite, true);
        PlainText(c, g.left + 2, Y + 116, g.value);
    }

    // Without a cargo plane there is no capacity: the bar shows no free room rather than a
    // division by zero.
    Box(c, X + 2, Y + 137, X + 122, Y + 145, clRed);
    if (w.gs.maxCargo > 0) {
        // The conversion to double keeps the division from being cut to a whole number, and the
        // clamp keeps the lime part within the red bar's 120 pixels. Example: 30 free of 40 is
        // 0.75, so 90 pixels are lime.
        double share = std::clamp(double(w.gs.freeCargo) / w.gs.maxCargo, 0.0, 1.0);
        int free = static_cast<int>(RoundHalfEven(share * 120));
        Box(c, X + 2, Y + 137, X + 2 + free, Y + 145, clLime);
    }

    c.Font = ScaledFont(w, 8, clYellow);
    ShadowText(c, X + 2, Y + 150, "You are in:", clYellow);
    c.Draw(X + 59, Y + 151, CountryFlag(w, w.gs.location));
    c.Font = ScaledFont(w, 8, clYellow, true);
    ShadowText(c, X + 85, Y + 150, CountryName(w, w.gs.location), clYellow);

    DrawAgentCard(c, w, X + 1, Y + 55, w.UnitSlots[0].unit);
    DrawClock(c, w, X + 102, Y + 55, true, clock);
}

std::vector<Rect> EscortStripPlaces(int x, int y, int count) {
    // Up to twelve thumbnails run beside the tab; more start right after its caption and stand
    // closer, so that all twenty fit in the strip.
    constexpr int kWideLeft = 236, kNarrowLeft = 76, kRight = 598, kPitch = 28;
    count = std::clamp(count, 0, kEscortStripUnits);
    int left = kWideLeft, pitch = kPitch;
    // Twelve units end at 236 + 336 + 25 = 597 and still fit; thirteen would end at 625 and switch
    // to the narrow layout.
    if (kWideLeft + kPitch * count + 25 > kRight) {
        left = kNarrowLeft;
        // The pitch shrinks only when needed: 13 units could have 497 / 13 = 38 and keep 28, while
        // 20 get 497 / 20 = 24.
        pitch = std::min(kPitch, (kRight - kNarrowLeft - 25) / std::max(1, count));
    }
    // Leaves at least 2 pixels between boxes: a pitch of 24 gives boxes of 22, which the line
    // below moves down by 1 to keep them centred in the row.
    const int box = std::min(25, pitch - 2);
    std::vector<Rect> places;
    for (int i = 1; i <= count; ++i)
        places.push_back(Bounds(x + left + pitch * i, y - 11 + (25 - box) / 2, box, box));
    return places;
}

void DrawUnitStrip(Canvas& c, World& w, int x, int y, int place) {
    const bool escort = place == 0;
    std::vector<int> slots;
    const std::size_t limit = escort ? kEscortStripUnits : kStationStripUnits;
    // Starts at 1 because slot 0 is the agent. The scan ends once the strip is full, so further
    // units at the place are not shown.
    for (int s = 1; s <= kMaxUnitSlots && slots.size() < limit; ++s) {
        const TUnitSlot& u = w.UnitSlots[s];
        if (u.unit != 0 && u.location == place) slots.push_back(s);
    }
    std::vector<Rect> places;
    if (escort) {
        c.Draw(x, y - 15, SharedPicture(w.AppDir + "\\SLI\\SCR\\LABEL\\labESC.BMP", clWhite));
        std::string title = "  Agency Escort Units  ";
        c.Font = ScaledFont(w, 8, clYellow);
        Box(c, x + 27, y + 22, x + 27 + c.TextWidth(title), y + 22 + c.TextHeight(title), clBlue);
        PlainText(c, x + 27, y + 22, title);
        // The slot list was limited to the same maximum that EscortStripPlaces clamps to, so there
        // is one place per slot for the loop at the end.
        places = EscortStripPlaces(x, y, static_cast<int>(slots.size()));
    } else {
        for (std::size_t i = 1; i <= slots.size(); ++i)
            places.push_back(Bounds(x + 28 * int(i), y - 11, 25, 25));
    }
    std::string profit = ProfitLineText(w);
    c.Font = ScaledFont(w, 8, clYellow);
    // The width is needed first because the line is set flush right, ending at x + 577.
    int pw = c.TextWidth(profit);
    Box(c, x + 577 - pw, y + 22, x + 577, y + 22 + c.TextHeight(profit), clGreen);
    PlainText(c, x + 577 - pw, y + 22, profit);

    for (std::size_t i = 0; i < slots.size(); ++i) DrawUnitThumbnail(c, w, places[i], slots[i]);
}

void DrawUnitThumbnail(Canvas& c, const World& w, const Rect& box, int slot) {
    Box(c, box.left, box.top, box.right, box.bottom, clBlack);
    if (slot < 0 || slot >= kUnitSlotRecords) return;
    const Picture& p = UnitPicture(w, w.UnitSlots[slot].unit);
    // Larger pictures are quartered and smaller ones halved, so that both come near the 25-pixel
    // box: 100 wide gives 25, and so does 50.
    DrawThumbnail(c, p, box, p.Width() >= 56 ? 4 : 2);
}

// Chooses the strength kind that colours a card's heading and, on a short card, the rows shown.
// Agency people up to subtype 2 are Convert and the others Legal; hard mercenaries of subtypes 4
// to 6 are Army and the others Urban. Unlisted categories count as Army.
int UnitCardKind(int category, int subtype) {
    switch (category) {
        case kArmyCategory:
            return kArmy;
        case kAirForce:
            return kAir;
        case kAgencyPeople:
            return subtype <= 2 ? kConvert : kLegal;
        case kHardMercenaries:
            return (subtype >= 4 && subtype <= 6) ? kArmy : kUrban;
        default:
            return kArmy;
    }
}

// Draws a catalogue row as a card. With a valid slot the current strengths and the experience come
// from that slot; with one out of range, such as -1, the catalogue's strengths stand for both and
// the experience is 0. An invalid row draws nothing, and returns before the clip is changed.
void DrawUnitCard(Canvas& c, const World& w, int x, int y, int row, int slot, UnitCardRows rows, int width) {
    if (row < 1 || row > kCatalogueCapacity) return;
    const TCatalogueRecord& r = w.Catalogue[row];
    const bool hasSlot = slot >= 0 && slot < kUnitSlotRecords;
    const StrengthVector& full = r.strength;
    const StrengthVector& current = hasSlot ? w.UnitSlots[slot].strength : r.strength;
    const int experience = hasSlot ? w.UnitSlots[slot].experience : 0;
    // Everything of a card stays inside it, so that cards laid closer than their width do not
    // hide each other's values.
    const Canvas::ClipState clip = c.SaveClip();
    c.IntersectClip(Bounds(x, y, width, kUnitCardHeight));

    Box(c, x, y, x + width, y + kUnitCardHeight, clBlue);
    Box(c, x, y + 25, x + width - 1, y + kUnitCardHeight - 1, clNavy);

    int kind = UnitCardKind(r.category, r.subtype);
    RowColours kc = StrengthRowColours(kind);
    const int band = width - 16;
    Box(c, x + 1, y + 1, x + band, y + 12, kc.band);
    const std::string subtypeName(SubtypeName(w, row));
    // "Transport helicop." is too long for the band at 8 points; narrow cards step down further.
    c.Font = FittingFont(c, w, subtypeName, band - 3, kc.text, false, {8, 7, 6});
    PlainText(c, x + 3, y, subtypeName);
    const std::string name = r.name.str();
    c.Font = FittingFont(c, w, name, width - 4, clYellow, true, {8, 7});
    // The last resort for a name still too wide in bold at the smallest size; what then sticks out
    // is cut by the clip.
    if (c.TextWidth(name) > width - 4) c.Font.Bold = false;
    PlainText(c, x + 2, y + 11, name);

    std::vector<int> kinds;
    if (rows == UnitCardRows::AllFour)
        kinds = {kArmy, kUrban, kLegal, kConvert};
    else if (kind == kConvert || kind == kLegal)
        kinds = {kind};
    else
        kinds = {kArmy, kUrban, kAir};
    int rowY = y + 25;
    for (int k : kinds) {
        DrawStrengthRow(c, w, x, rowY, k, full[k], current[k], width);
        // Four rows at a pitch of 10 start at 25, 35, 45 and 55. Three at 12 start at 25, 37 and
        // 49, which leaves the space from 60 down for the caption and value.
        rowY += rows == UnitCardRows::AllFour ? 10 : 12;
    }
    if (rows != UnitCardRows::AllFour) {
        // The value at its place on a full card, the caption just left of it on a narrow one.
        const bool cargo = IsCargoPlane(r);
        const std::string caption = cargo ? "Cargo:" : "Experience:";
        const std::string value = cargo ? std::to_string(r.cargoTonnes) + " T" : std::to_string(experience);
        // A cargo load needs more room than an experience number because of its " T".
        const int valueX = x + width - (cargo ? 37 : 19);
        c.Font = ScaledFont(w, 7, clWhite);
        // Example: on a card 70 wide the experience value starts at 51, so a caption 45 wide moves
        // from 30 to 51 - 1 - 45 = 5. The max below stops it at the card's left edge.
        const int captionX = std::min(x + (cargo ? 33 : 30), valueX - 1 - c.TextWidth(caption));
        PlainText(c, std::max(x + 1, captionX), y + 62, caption);
        c.Font = ScaledFont(w, 8, clYellow, true);
        // A long value moves left to end 2 pixels before the card's edge: 18 pixels on a card 70
        // wide start at 50 instead of 51.
        PlainText(c, std::min(valueX, x + width - 2 - c.TextWidth(value)), y + 60, value);
    }
    c.RestoreClip(clip);
}

void DrawAgentCard(Canvas& c, const World& w, int x, int y, int row) {
    // The height fits four rows at a pitch of 12: the last starts at 36 and its band ends at 47.
    // An invalid row leaves just this ground.
    Box(c, x, y, x + kUnitCardWidth, y + 47, clNavy);
    if (row < 1 || row > kCatalogueCapacity) return;
    const StrengthVector& full = w.Catalogue[row].strength;
    const StrengthVector& slot = w.UnitSlots[0].strength;
    // A slot whose strengths are all zero is taken as not filled in, and the catalogue's full
    // strengths are shown instead. A single value above zero is enough for the slot to be used as
    // it stands.
    const bool slotBlank = std::all_of(slot.v.begin(), slot.v.end(), [](std::uint8_t s) { return s == 0; });
    const StrengthVector& current = slotBlank ? full : slot;
    const int kinds[] = {kArmy, kUrban, kLegal, kConvert};
    for (int i = 0; i < 4; ++i)
        DrawStrengthRow(c, w, x, y + 12 * i, kinds[i], full[kinds[i]], current[kinds[i]]);
}

}  // namespace dm
