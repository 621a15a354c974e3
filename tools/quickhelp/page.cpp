/*
 * Lays out a help page around a screen picture and writes a page as a 256-colour GIF. ComposePage
 * shrinks the screen, frames its regions and numbers them to match the legend, so the screen has
 * to be drawn before the frames. WriteGif counts the colours in coarse bins, lets Palette choose
 * up to 256 of them, maps the pixels to the nearest and passes the rows to giflib. The drawing
 * helpers share the canvas's brush, pen and font and leave them changed, so a caller sets what it
 * needs before drawing or measuring.
 */
#include "page.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace qhelp {

namespace {

using dm::Bounds;
using dm::Canvas;
using dm::Color;
using dm::MakeFont;
using dm::Picture;
using dm::Rect;
using dm::RGB;

// Where the screen stands on the page, and how much it is shrunk.
constexpr int kScreenX = 12, kScreenY = 44, kScreenW = 480, kScreenH = 360;
constexpr int kLegendX = kScreenX + kScreenW + 12;

constexpr Color kDeepNavy = RGB(16, 24, 48), kPlate = RGB(28, 36, 48), kGold = RGB(200, 160, 60);
constexpr Color kYellow = RGB(255, 230, 60), kKhaki = RGB(217, 205, 164), kRed = RGB(200, 30, 30);

// Maps an x on the 800 pixel wide screen to the page, rounding down: 590 becomes 12 + 354 = 366.
// ScreenY does the same for a height of 600.
int ScreenX(int x) {
    return kScreenX + x * kScreenW / 800;
}
int ScreenY(int y) {
    return kScreenY + y * kScreenH / 600;
}

void Fill(Canvas& c, const Rect& r, Color colour) {
    c.Brush.Clear = false;
    c.Brush.Color = colour;
    c.FillRect(r);
}

void Frame(Canvas& c, const Rect& r, Color colour, int width) {
    // Ring i lies i pixels inside r, so a thicker frame grows inwards and never past the region's
    // bounds.
    for (int i = 0; i < width; ++i) Fill(c, Rect(r.left + i, r.top + i, r.right - i, r.top + i + 1), colour);
    for (int i = 0; i < width; ++i)
        Fill(c, Rect(r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i), colour);
    for (int i = 0; i < width; ++i)
        Fill(c, Rect(r.left + i, r.top + i, r.left + i + 1, r.bottom - i), colour);
    for (int i = 0; i < width; ++i)
        Fill(c, Rect(r.right - i - 1, r.top + i, r.right - i, r.bottom - i), colour);
}

void Text(Canvas& c, int x, int y, const std::string& text, const dm::Font& font, bool shadow = true) {
    c.Brush.Clear = true;
    if (shadow) {
        c.Font = font;
        c.Font.Color = dm::clBlack;
        c.TextOut(x + 1, y + 1, text);
    }
    // The font is set again because the shadow pass changed the canvas font's colour to black.
    c.Font = font;
    c.TextOut(x, y, text);
    c.Brush.Clear = false;
}

// A number in a red disc with a yellow rim, centred on (x, y).
void Callout(Canvas& c, int x, int y, int n) {
    c.Pen.Color = dm::clBlack;
    c.Brush.Clear = false;
    c.Brush.Color = dm::clBlack;
    // The black disc is the same size as the red one but one pixel down and right, so it shows as
    // a shadow.
    c.Ellipse(x - 8, y - 8, x + 10, y + 10);
    c.Pen.Color = kYellow;
    c.Brush.Color = kRed;
    c.Ellipse(x - 9, y - 9, x + 9, y + 9);
    const dm::Font font = MakeFont(9, kYellow, true);
    // The font must be on the canvas before the number is measured for centring.
    c.Font = font;
    const std::string s = std::to_string(n);
    Text(c, x - c.TextWidth(s) / 2, y - c.TextHeight(s) / 2, s, font, false);
}

// The screen at 60 %, each pixel of the page the average of the screen's pixels under it, so that
// thin lines and small text stay visible.
void DrawShrunk(Canvas& c, const Picture& screen) {
    for (int y = 0; y < kScreenH; ++y) {
        // The source range of a page row is half open and ends where the next begins, so no screen
        // pixel is skipped or counted twice. Columns work alike: page columns 0, 1 and 2 average
        // screen columns 0, 1 to 2 and 3 to 4. The max keeps a range from being empty, which would
        // make n zero in the division below. The screen is taken to be 800 by 600.
        const int y0 = y * 600 / kScreenH, y1 = std::max(y0 + 1, (y + 1) * 600 / kScreenH);
        for (int x = 0; x < kScreenW; ++x) {
            const int x0 = x * 800 / kScreenW, x1 = std::max(x0 + 1, (x + 1) * 800 / kScreenW);
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Color p = screen.Pixel(sx, sy);
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            c.SetPixel(kScreenX + x, kScreenY + y, RGB(r / n, g / n, b / n));
        }
    }
}

// A small five-pointed star, the tips' bullet.
void Star(Canvas& c, int cx, int cy) {
    // Offsets from the centre, alternating between tips and the notches between them, starting at
    // the top.
    static const dm::Point kPoints[] = {{0, -6}, {2, -2}, {6, -2}, {3, 1},   {4, 6},
                                        {0, 3},  {-4, 6}, {-3, 1}, {-6, -2}, {-2, -2}};
    dm::Point pts[10];
    for (int i = 0; i < 10; ++i) pts[i] = {cx + kPoints[i].x, cy + kPoints[i].y};
    c.Pen.Color = kYellow;
    c.Brush.Clear = false;
    c.Brush.Color = kYellow;
    c.Polygon(pts, 10);
}

}  // namespace

Canvas ComposePage(const Page& page, const Picture& screen) {
    Canvas c(kPageWidth, kPageHeight, kPlate);
    // A brushed plate: faint rows of lighter and darker lines.
    for (int y = 0; y < kPageHeight; y += 3) Fill(c, Rect(0, y, kPageWidth, y + 1), RGB(33, 42, 55));
    Fill(c, Rect(0, 0, kPageWidth, 36), kDeepNavy);
    Fill(c, Rect(0, 36, kPageWidth, 38), kGold);
    Text(c, 12, 8, "QUICK HELP: " + page.title, MakeFont(13, kYellow, true));

    DrawShrunk(c, screen);
    Frame(c, Rect(kScreenX - 1, kScreenY - 1, kScreenX + kScreenW + 1, kScreenY + kScreenH + 1),
          RGB(150, 160, 170), 1);

    // The legend beside the screen, its panel darkened.
    const Rect legend(kLegendX - 4, kScreenY, kPageWidth - 8, kScreenY + kScreenH);
    Fill(c, legend, RGB(14, 18, 26));
    const dm::Font legendFont = MakeFont(8, kKhaki);
    c.Font = legendFont;
    // The top of the next legend line; it moves down as the texts are laid out.
    int ly = kScreenY + 8;
    for (std::size_t i = 0; i < page.regions.size(); ++i) {
        const Region& r = page.regions[i];
        // An area of (20, 28, 590, 540) on the screen is framed at (24, 60, 366, 368) on the page.
        const Rect shown(ScreenX(r.area.left), ScreenY(r.area.top), ScreenX(r.area.right),
                         ScreenY(r.area.bottom));
        Frame(c, shown, kYellow, 2);
        // The number on the frame's top left corner, as little over the screen as it can be.
        Callout(c, std::clamp(shown.left, kScreenX + 9, kScreenX + kScreenW - 9),
                std::clamp(shown.top, kScreenY + 9, kScreenY + kScreenH - 9), int(i + 1));
        // The same number stands beside the legend text, which is what ties it to its frame.
        Callout(c, kLegendX + 8, ly + 7, int(i + 1));
        // Callout leaves its own font on the canvas, so the legend's is put back before the text
        // is wrapped.
        c.Font = legendFont;
        for (const std::string& line : dm::WrapText(c, r.text, legend.right - (kLegendX + 22) - 4)) {
            Text(c, kLegendX + 22, ly, line, legendFont, false);
            ly += 14;
        }
        // A text of three lines takes 3 * 14 + 6 = 48 pixels. The panel is 360 tall and ly is not
        // checked against it, so the regions' texts have to fit.
        ly += 6;
    }

    // Tips start at y 416 and are 18 apart. Four end with one at 470, clear of the closing line at
    // 500.
    int ty = kScreenY + kScreenH + 12;
    for (const std::string& tip : page.tips) {
        Star(c, 20, ty + 8);
        Text(c, 32, ty, tip, MakeFont(9, kKhaki, true));
        ty += 18;
    }
    const dm::Font small = MakeFont(8, RGB(170, 178, 186));
    const std::string close = "Click anywhere to close this page.  MORE HELP opens the full guide.";
    c.Font = small;
    Text(c, (kPageWidth - c.TextWidth(close)) / 2, 500, close, small, false);
    return c;
}

namespace {

// A box of the colour cube (5 bits a channel) and the pixels in it.
struct Box {
    int lo[3], hi[3];  // inclusive bounds, 0..31
    long long count = 0;
};

// Packs three 5-bit channels into an index from 0 to 32767: (1, 2, 3) gives 1024 + 64 + 3 = 1091.
int BinOf(int r, int g, int b) {
    return (r << 10) | (g << 5) | b;
}

// 256 colours for a picture by median cut: the box with the most pixels (among those that can be
// split) is cut across its longest side where half its pixels lie on either side, until there are
// 256 boxes; each colour is the average of its box's pixels. Deterministic, and kinder to the
// screens' dark gradients than giflib's own quantiser.
std::vector<Color> Palette(const std::vector<long long>& counts,
                           const std::vector<std::array<long long, 3>>& sums) {
    // Recounts a box and shrinks it to the bins in use. Afterwards both end slices of each side
    // hold pixels, which the cut below relies on. An empty box keeps its bounds.
    auto tighten = [&](Box& b) {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        b.count = 0;
        for (int r = b.lo[0]; r <= b.hi[0]; ++r)
            for (int g = b.lo[1]; g <= b.hi[1]; ++g)
                for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
                    const long long n = counts[std::size_t(BinOf(r, g, bl))];
                    if (n == 0) continue;
                    b.count += n;
                    const int v[3] = {r, g, bl};
                    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
                }
        if (b.count > 0)
            for (int k = 0; k < 3; ++k) b.lo[k] = lo[k], b.hi[k] = hi[k];
    };
    std::vector<Box> boxes(1, Box{{0, 0, 0}, {31, 31, 31}, 0});
    tighten(boxes[0]);
    while (boxes.size() < 256) {
        int best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            // A box of a single bin cannot be cut, however many pixels it holds.
            const bool splittable = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
            // The strict comparison leaves a tie with the earlier box, which keeps the result
            // repeatable.
            if (splittable && (best < 0 || b.count > boxes[std::size_t(best)].count)) best = int(i);
        }
        // A picture with fewer than 256 bins in use ends here, with a shorter palette.
        if (best < 0) break;
        Box& b = boxes[std::size_t(best)];
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (b.hi[k] - b.lo[k] > b.hi[axis] - b.lo[axis]) axis = k;
        // The plane where half the box's pixels lie below.
        std::vector<long long> along(32, 0);
        // Counts the box's pixels in each slice across the chosen axis.
        for (int r = b.lo[0]; r <= b.hi[0]; ++r)
            for (int g = b.lo[1]; g <= b.hi[1]; ++g)
                for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
                    const int v[3] = {r, g, bl};
                    along[std::size_t(v[axis])] += counts[std::size_t(BinOf(r, g, bl))];
                }
        long long below = 0;
        int cut = b.lo[axis];
        // The loop stops short of the last slice, so the upper box always keeps at least one. With
        // 10, 50 and 40 pixels in slices 4, 5 and 6, the sum reaches 60 of 100 at 5: the lower box
        // takes 4 and 5, the upper 6.
        for (int v = b.lo[axis]; v < b.hi[axis]; ++v) {
            below += along[std::size_t(v)];
            cut = v;
            if (below * 2 >= b.count) break;
        }
        // Copied before b is narrowed, so that it still has the old upper bound.
        Box upper = b;
        b.hi[axis] = cut;
        upper.lo[axis] = cut + 1;
        tighten(b);
        tighten(upper);
        // The push may move the vector's storage and leave b dangling, so b must not be used after
        // it.
        boxes.push_back(upper);
    }
    std::vector<Color> palette;
    for (const Box& b : boxes) {
        long long n = 0, t[3] = {0, 0, 0};
        for (int r = b.lo[0]; r <= b.hi[0]; ++r)
            for (int g = b.lo[1]; g <= b.hi[1]; ++g)
                for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
                    const std::size_t i = std::size_t(BinOf(r, g, bl));
                    n += counts[i];
                    // The sums hold full 8-bit values, so a box filled by one flat colour gives
                    // back exactly that colour and not the middle of its bin.
                    for (int k = 0; k < 3; ++k) t[k] += sums[i][std::size_t(k)];
                }
        // Only a picture without pixels leaves a box empty; skipping it avoids a division by zero.
        if (n > 0) palette.push_back(RGB(int(t[0] / n), int(t[1] / n), int(t[2] / n)));
    }
    return palette;
}

}  // namespace

bool WriteGif(const Picture& picture, const std::string& path) {
    const int w = picture.Width(), h = picture.Height();
    std::vector<long long> counts(32768, 0);
    std::vector<std::array<long long, 3>> sums(32768, {0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color p = picture.Pixel(x, y);
            // Dropping the low three bits gives the 32 steps a channel that Palette works on: 200
            // becomes 25.
            const std::size_t bin = std::size_t(BinOf(p.r >> 3, p.g >> 3, p.b >> 3));
            ++counts[bin];
            sums[bin][0] += p.r, sums[bin][1] += p.g, sums[bin][2] += p.b;
        }
    const std::vector<Color> palette = Palette(counts, sums);
    // Each pixel takes the nearest colour of the palette (looked up once per exact colour).
    std::map<std::uint32_t, GifByteType> nearest;
    auto indexOf = [&](Color p) {
        // One lookup both finds a known colour and reserves a place for a new one, so the palette
        // is searched only when the colour is fresh.
        const auto [it, fresh] = nearest.try_emplace(p.Argb(), GifByteType(0));
        if (fresh) {
            long best = -1;
            for (std::size_t i = 0; i < palette.size(); ++i) {
                const long dr = p.r - palette[i].r, dg = p.g - palette[i].g, db = p.b - palette[i].b;
                // A difference of 10 costs 400 in green, 200 in red and 100 in blue.
                const long d = 2 * dr * dr + 4 * dg * dg + db * db;  // the eye sees green best
                // The index fits a byte because the palette has at most 256 entries. The first of
                // equally near colours wins.
                if (best < 0 || d < best) best = d, it->second = GifByteType(i);
            }
        }
        return it->second;
    };
    std::vector<GifByteType> index(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            index[std::size_t(y) * std::size_t(w) + std::size_t(x)] = indexOf(picture.Pixel(x, y));
    // GIF colour tables have a power of two entries, so a shorter palette is filled up with black,
    // which no pixel refers to.
    std::vector<GifColorType> map(256, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        map[i] = {GifByteType(palette[i].r), GifByteType(palette[i].g), GifByteType(palette[i].b)};

    int error = 0;
    // The false lets giflib overwrite an existing file.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) return false;
    ColorMapObject* colourMap = GifMakeMapObject(256, map.data());
    // Chooses the GIF89 header. It has to come before the screen descriptor, because the header is
    // written with that.
    EGifSetGifVersion(gif, true);
    // The image gets no colour table of its own and uses the one given for the whole screen. A
    // failure skips the calls after it.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, colourMap) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, index.data() + std::size_t(y) * std::size_t(w), w) != GIF_ERROR;
    // Giflib made its own copy for the screen descriptor, so this one is released whether or not
    // the writing worked.
    GifFreeMapObject(colourMap);
    // The close stands before ok in the condition so that it runs even after a failed write; an
    // earlier failure is still returned.
    ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
    return ok;
}

}  // namespace qhelp
