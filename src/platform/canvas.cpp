/*
 * Draws lines, shapes, flood fills, text and pictures straight into a canvas's 32-bit bitmap.
 * Drawing calls other than FillRuns take coordinates relative to the origin, which is added once
 * before the pixel helpers work in bitmap coordinates. Lines, outlines and plain fills end in Plot
 * or HLine, which cut to Effective, the bitmap narrowed by the clip; flood fills, glyphs and
 * pictures take that same rectangle and write rows themselves. The clip is stored already shifted,
 * so moving the origin later does not move it. On an empty bitmap nothing is drawn.
 */
#include "platform/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/fonts.h"

namespace dm {
namespace {

// Weights each channel by the source's alpha, rounding down: white at alpha 128 over black gives
// 255 * 128 / 255 = 128. A mixed pixel comes out opaque whatever alpha dst had.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    std::uint32_t na = 255 - a;
    std::uint32_t r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na) / 255;
    std::uint32_t g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na) / 255;
    std::uint32_t b = ((src & 0xFF) * a + (dst & 0xFF) * na) / 255;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The two loops every screen spends most of its drawing in: a run of one colour, and a row of
// a picture copied opaque. Four pixels a step where the processor has SSE2.
void FillRun(std::uint32_t* out, int n, std::uint32_t colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(int(colour));
    // A run may start at any column, so the store has to be the unaligned kind.
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), c);
#endif
    // Finishes from where the vector loop stopped: of 10 pixels, 8 are done by then and 2 are
    // left. Without SSE2 it does the whole run.
    for (; i < n; ++i) out[i] = colour;
}

void CopyOpaque(std::uint32_t* out, const std::uint32_t* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Setting the top byte makes each pixel opaque and ignores the source's own alpha, so even an
    // alpha 0 pixel replaces what was there.
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(v, opaque));
    }
#endif
    for (; i < n; ++i) out[i] = in[i] | 0xFF000000u;
}

// A row of a picture drawn over the canvas: pixels of the key colour (when keyed) are left out,
// opaque ones copied, others blended.
void DrawOver(std::uint32_t* out, const std::uint32_t* in, int n, bool keyed, std::uint32_t key) {
    int i = 0;
#if defined(__SSE2__)
    // Four at a time while the four are opaque or keyed, which all but a few pictures' are.
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF), alphaBits = _mm_set1_epi32(int(0xFF000000u));
    // Pixels are compared with their alpha masked off, so key must arrive with a zero top byte or
    // nothing would match.
    const __m128i keyColour = _mm_set1_epi32(int(key));
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i skip =
            keyed ? _mm_cmpeq_epi32(_mm_and_si128(v, colourBits), keyColour) : _mm_setzero_si128();
        const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(v, alphaBits), alphaBits);
        // The mask has one bit per byte, so 0xFFFF means all four pixels are keyed or opaque.
        // Otherwise the loop ends before writing these four, and the plain loop below takes them
        // and the rest of the row.
        if (_mm_movemask_epi8(_mm_or_si128(skip, opaque)) != 0xFFFF) break;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        // Where skip is all ones the canvas pixel is written back unchanged; elsewhere the
        // picture's pixel goes in.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, v)));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t px = in[i];
        if (keyed && (px & 0xFFFFFF) == key) continue;
        out[i] = (px >> 24) == 255 ? px : Blend(out[i], px);
    }
}

}  // namespace

Font MakeFont(int size, Color color, bool bold, std::string name) {
    Font f;
    f.Name = std::move(name);
    f.Size = size;
    f.Color = color;
    f.Bold = bold;
    return f;
}

Canvas::Canvas(int width, int height, Color fill) {
    SetSize(width, height, fill);
}

// The clip is dropped with the old bitmap, but the origin, the pen position and the drawing tools
// carry over.
void Canvas::SetSize(int width, int height, Color fill) {
    bitmap_ = Picture(width, height, fill);
    clipped_ = false;
}

void Canvas::SetClip(const Rect& r) {
    clip_ = r.Offset(ox_, oy_);
    clipped_ = true;
}

void Canvas::ResetClip() {
    clipped_ = false;
}

void Canvas::IntersectClip(const Rect& r) {
    const Rect limit = r.Offset(ox_, oy_);
    // With no clip in force clip_ may still hold an old rectangle, so it is replaced then, not
    // intersected.
    clip_ = clipped_ ? clip_.Intersect(limit) : limit;
    clipped_ = true;
}

Rect Canvas::Effective() const {
    Rect all(0, 0, bitmap_.Width(), bitmap_.Height());
    return clipped_ ? all.Intersect(clip_) : all;
}

void Canvas::Plot(int x, int y, Color c) {
    if (Effective().Contains(x, y)) bitmap_.Row(y)[x] = c.Argb();
}

// Both ends are drawn while e.right is excluded, hence the - 1. On a canvas 10 wide without a
// clip, -5 to 20 becomes 0 to 9, and FillRun gets 10 pixels.
void Canvas::HLine(int x1, int x2, int y, Color c) {
    Rect e = Effective();
    if (y < e.top || y >= e.bottom) return;
    x1 = std::max(x1, e.left);
    x2 = std::min(x2, e.right - 1);
    if (x2 < x1) return;
    FillRun(bitmap_.Row(y) + x1, x2 - x1 + 1, c.Argb());
}

void Canvas::ThickPlot(int x, int y, int width, Color c) {
    if (width <= 1) {
        Plot(x, y, c);
        return;
    }
    // The square is centred for odd widths and leans up and left for even ones: width 3 covers -1
    // to 1, width 2 covers -1 to 0.
    int lo = -(width / 2), hi = lo + width - 1;
    for (int dy = lo; dy <= hi; ++dy) HLine(x + lo, x + hi, y + dy, c);
}

void Canvas::SetPixel(int x, int y, Color c) {
    if (!bitmap_.Empty()) Plot(x + ox_, y + oy_, c);
}

void Canvas::LineTo(int x, int y) {
    if (bitmap_.Empty()) return;
    int x0 = penPos_.x + ox_, y0 = penPos_.y + oy_;
    int x1 = x + ox_, y1 = y + oy_;
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Integer line stepping: dy is kept negative, and err decides whether x, y or both advance.
    // From (0,0) to (4,2), err starts at 4 - 2 = 2 and the pixels drawn are (0,0), (1,1), (2,1)
    // and (3,2).
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        ThickPlot(x0, y0, Pen.Width, Pen.Color);
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
    // Stored without the origin, as MoveTo does, because the next LineTo adds it again.
    penPos_ = {x, y};
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (bitmap_.Empty()) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    x1 += ox_, x2 += ox_, y1 += oy_, y2 += oy_;
    if (!Brush.Clear) {
        for (int y = y1; y < y2; ++y) HLine(x1, x2 - 1, y, Brush.Color);
    }
    int w = std::max(1, Pen.Width);
    // Each turn draws a frame one pixel further in, so a thick outline grows inwards and stays
    // inside the rectangle. It stops when the sides meet: a box 4 high with a pen of 3 gets two
    // frames.
    for (int i = 0; i < w && x1 + i < x2 - i && y1 + i < y2 - i; ++i) {
        HLine(x1 + i, x2 - 1 - i, y1 + i, Pen.Color);
        HLine(x1 + i, x2 - 1 - i, y2 - 1 - i, Pen.Color);
        for (int y = y1 + i; y < y2 - i; ++y) {
            Plot(x1 + i, y, Pen.Color);
            Plot(x2 - 1 - i, y, Pen.Color);
        }
    }
}

void Canvas::FillRect(const Rect& r) {
    if (bitmap_.Empty()) return;
    for (int y = r.top; y < r.bottom; ++y) HLine(r.left + ox_, r.right - 1 + ox_, y + oy_, Brush.Color);
}

void Canvas::FrameRect(const Rect& r) {
    if (bitmap_.Empty() || r.Empty()) return;
    Rect a = r.Offset(ox_, oy_);
    HLine(a.left, a.right - 1, a.top, Brush.Color);
    HLine(a.left, a.right - 1, a.bottom - 1, Brush.Color);
    for (int y = a.top; y < a.bottom; ++y) {
        Plot(a.left, y, Brush.Color);
        Plot(a.right - 1, y, Brush.Color);
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (bitmap_.Empty()) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    x1 += ox_, x2 += ox_, y1 += oy_, y2 += oy_;
    // The centre is that of the pixels covered, x1 to x2 - 1. For a box from 0 to 4 it is 1.5 with
    // a radius of 2, so the top row has half = 1.32 and spans columns 1 to 2.
    const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    const int rows = y2 - y1;
    // The span of each row; a pixel is on the outline when a 4-neighbour lies outside.
    std::vector<int> left(std::size_t(rows) + 2, 1), right(std::size_t(rows) + 2, 0);
    for (int i = 0; i < rows; ++i) {
        double dy = (y1 + i - cy) / ry;
        double half = dy * dy <= 1 ? rx * std::sqrt(1 - dy * dy) : -1;
        if (half < 0) continue;
        left[std::size_t(i) + 1] = int(std::ceil(cx - half));
        right[std::size_t(i) + 1] = int(std::floor(cx + half));
    }
    for (int i = 0; i < rows; ++i) {
        std::size_t k = std::size_t(i) + 1;
        int l = left[k], r = right[k];
        if (l > r) continue;
        if (!Brush.Clear) HLine(l, r, y1 + i, Brush.Color);
        for (int x = l; x <= r; ++x) {
            bool edge = x == l || x == r || x < left[k - 1] || x > right[k - 1] || x < left[k + 1] ||
                        x > right[k + 1];
            if (edge) ThickPlot(x, y1 + i, Pen.Width, Pen.Color);
        }
    }
}

void Canvas::Polygon(const Point* points, int count) {
    if (bitmap_.Empty() || count < 2) return;
    if (!Brush.Clear && count >= 3) {
        int ymin = points[0].y, ymax = points[0].y;
        for (int i = 1; i < count; ++i)
            ymin = std::min(ymin, points[i].y), ymax = std::max(ymax, points[i].y);
        std::vector<int> xs;
        for (int y = ymin; y <= ymax; ++y) {
            xs.clear();
            // Sampling halfway between whole rows means no corner lies on the scan line. Each edge
            // is either crossed or missed, level edges never match, and the division below cannot
            // be by zero.
            double fy = y + 0.5;
            for (int i = 0; i < count; ++i) {
                Point a = points[i], b = points[(i + 1) % count];
                if ((a.y <= fy && b.y > fy) || (b.y <= fy && a.y > fy)) {
                    // For the edge (0,0) to (4,8) at y = 3, the crossing is 3.5 * 4 / 8 = 1.75,
                    // rounded to column 2.
                    xs.push_back(int(std::lround(a.x + (fy - a.y) * (b.x - a.x) / double(b.y - a.y))));
                }
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit, so parts enclosed twice by a
            // self-crossing outline stay unfilled.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                HLine(xs[i] + ox_, xs[i + 1] + ox_, y + oy_, Brush.Color);
        }
    }
    Point keep = penPos_;
    // Starting at the last point closes the outline, and each corner LineTo leaves out is drawn as
    // the start of the next side. The caller's pen position is put back afterwards.
    MoveTo(points[count - 1].x, points[count - 1].y);
    for (int i = 0; i < count; ++i) LineTo(points[i].x, points[i].y);
    penPos_ = keep;
}

namespace {

// Walks the 4-connected region around (x, y), inside e, of pixels that are not the border colour,
// and hands each row's run of it to onRun(y, left, right), every pixel once. onRun may paint the
// run: only pixels not yet visited are looked at. Visited marks rather than colours end the walk,
// so a region already partly in the fill colour is still walked completely. One buffer serves
// every walk: a pixel is visited when its mark is this walk's number, so nothing is cleared
// between walks (a world map repaint makes over a hundred of them).
template <class OnRun>
void WalkRegion(const Picture& bitmap, const Rect& e, int x, int y, std::uint32_t border, OnRun&& onRun) {
    struct Marks {
        std::vector<std::uint32_t> marks;
        std::vector<Point> stack;
        std::uint32_t generation = 0;
    };
    // Kept per thread and reused, so onRun must not start another walk: that would replace the
    // stack and the walk number still in use here.
    thread_local Marks m;
    const int w = e.Width();
    const std::size_t area = std::size_t(w) * std::size_t(e.Height());
    if (m.marks.size() < area) m.marks.resize(area, 0);
    // New marks are 0, so 0 can never be a walk's number. When the counter wraps, old marks could
    // match again and are cleared once.
    if (++m.generation == 0) {
        std::fill(m.marks.begin(), m.marks.end(), 0);
        m.generation = 1;
    }
    const std::uint32_t visited = m.generation;
    // The pointer is shifted by e.left so that marks are indexed by bitmap column, just like the
    // pixel rows.
    auto markRow = [&](int py) { return &m.marks[std::size_t(py - e.top) * std::size_t(w)] - e.left; };
    std::vector<Point>& stack = m.stack;
    stack.assign(1, Point{x, y});
    while (!stack.empty()) {
        Point p = stack.back();
        stack.pop_back();
        const std::uint32_t* row = bitmap.Row(p.y);
        std::uint32_t* mark = markRow(p.y);
        // A waiting pixel may have been covered meanwhile by a run reached another way, so it is
        // tested again here.
        if (mark[p.x] == visited || (row[p.x] & 0xFFFFFF) == border) continue;
        int l = p.x, r = p.x;
        while (l > e.left && mark[l - 1] != visited && (row[l - 1] & 0xFFFFFF) != border) --l;
        while (r + 1 < e.right && mark[r + 1] != visited && (row[r + 1] & 0xFFFFFF) != border) ++r;
        for (int i = l; i <= r; ++i) mark[i] = visited;
        onRun(p.y, l, r);
        for (int ny : {p.y - 1, p.y + 1}) {
            if (ny < e.top || ny >= e.bottom) continue;
            const std::uint32_t* nrow = bitmap.Row(ny);
            const std::uint32_t* nmark = markRow(ny);
            bool run = false;
            // One starting pixel is pushed per open stretch, as the walk widens it both ways when
            // popped, even beyond l and r. For l = 2, r = 9 and a border pixel at 5, columns 2 and
            // 6 are pushed.
            for (int i = l; i <= r; ++i) {
                bool o = nmark[i] != visited && (nrow[i] & 0xFFFFFF) != border;
                if (o && !run) stack.push_back({i, ny});
                run = o;
            }
        }
    }
}

}  // namespace

void Canvas::FloodFill(int x, int y, Color borderColor) {
    if (bitmap_.Empty()) return;
    x += ox_, y += oy_;
    const Rect e = Effective();
    // WalkRegion reads its first pixel unchecked, so a start outside the clip or the bitmap has to
    // end here.
    if (!e.Contains(x, y)) return;
    const std::uint32_t fill = Brush.Color.Argb();
    WalkRegion(bitmap_, e, x, y, borderColor.Argb() & 0xFFFFFF,
               [&](int py, int l, int r) { FillRun(bitmap_.Row(py) + l, r - l + 1, fill); });
}

std::vector<PixelRun> Canvas::FloodRuns(int x, int y, Color borderColor) const {
    std::vector<PixelRun> runs;
    if (bitmap_.Empty()) return runs;
    x += ox_, y += oy_;
    const Rect e = Effective();
    if (!e.Contains(x, y)) return runs;
    WalkRegion(bitmap_, e, x, y, borderColor.Argb() & 0xFFFFFF, [&](int py, int l, int r) {
        // Runs are recorded with the origin already added and cut to the present clip, which is
        // why FillRuns adds no origin.
        runs.push_back({py, l, r});
    });
    return runs;
}

void Canvas::FillRuns(std::span<const PixelRun> runs) {
    if (bitmap_.Empty()) return;
    for (const PixelRun& r : runs) HLine(r.left, r.right, r.y, Brush.Color);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
    // The rectangle is far larger than any ordinary canvas, so in effect only the clip already in
    // force limits the text.
    TextRect(Rect(-1000000, -1000000, 1000000, 1000000), x, y, text);
}

void Canvas::TextRect(const Rect& r, int x, int y, std::string_view text) {
    if (bitmap_.Empty()) return;
    bool keep = clipped_;
    Rect keepClip = clip_;
    Rect limit = r.Offset(ox_, oy_);
    // The clip is narrowed for this call only, so the background and glyphs obey both limits. An
    // early return added below would have to restore it too.
    clip_ = clipped_ ? clip_.Intersect(limit) : limit;
    clipped_ = true;
    if (!Brush.Clear) {
        int w = TextWidth(text), h = TextHeight();
        for (int row = 0; row < h; ++row) HLine(x + ox_, x + ox_ + w - 1, y + oy_ + row, Brush.Color);
    }
    if (SDL_Surface* s = RenderText(Font, text)) {
        Rect e = Effective();
        int dx = x + ox_, dy = y + oy_;
        for (int sy = 0; sy < s->h; ++sy) {
            int ty = dy + sy;
            if (ty < e.top || ty >= e.bottom) continue;
            // SDL gives the pitch in bytes and may pad rows, so the row is found by byte offset
            // before the cast to pixels.
            auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                               sy * s->pitch);
            std::uint32_t* dst = bitmap_.Row(ty);
            // Limits the text's columns to those visible: with dx = -3 and e.left = 0, the first
            // column read is 3.
            int from = std::max(0, e.left - dx), to = std::min(s->w, e.right - dx);
            for (int sx = from; sx < to; ++sx) dst[dx + sx] = Blend(dst[dx + sx], src[sx]);
        }
    }
    clip_ = keepClip;
    clipped_ = keep;
}

int Canvas::TextWidth(std::string_view text) {
    return FontTextWidth(Font, text);
}
int Canvas::TextHeight(std::string_view) {
    return FontHeight(Font);
}

void Canvas::Blit(const Rect& dest, const Picture& p, const Rect& src, bool mirrored, bool transparency) {
    if (bitmap_.Empty() || p.Empty() || dest.Empty() || src.Empty()) return;
    Rect d = dest.Offset(ox_, oy_);
    Rect e = Effective().Intersect(d);
    if (e.Empty()) return;
    const bool keyed = transparency && p.Transparent;
    const std::uint32_t key = p.TransparentColor.Argb() & 0xFFFFFF;
    const int sw = src.Width(), sh = src.Height(), dw = d.Width(), dh = d.Height();
    // A mirrored copy takes the general loop below even at equal size, since its columns run
    // backwards.
    if (sw == dw && sh == dh && !mirrored) {
        // Same size: straight row copies, the common case of backgrounds and form canvases.
        const int x0 = std::max(e.left, d.left - src.left),
                  x1 = std::min(e.right, d.left - src.left + p.Width());
        for (int y = e.top; y < e.bottom; ++y) {
            int sy = src.top + (y - d.top);
            if (sy < 0 || sy >= p.Height() || x0 >= x1) continue;
            // Shifted so that canvas columns index the picture: with d.left = 10 and src.left = 4,
            // canvas column 12 reads column 6.
            const std::uint32_t* srow = p.Row(sy) + (src.left - d.left);
            std::uint32_t* drow = bitmap_.Row(y);
            if (!transparency) {
                CopyOpaque(drow + x0, srow + x0, x1 - x0);
            } else {
                DrawOver(drow + x0, srow + x0, x1 - x0, keyed, key);
            }
        }
        return;
    }
    for (int y = e.top; y < e.bottom; ++y) {
        // Nearest-pixel scaling, rounded down: 3 rows stretched to 6 read rows 0, 0, 1, 1, 2, 2.
        // The product is formed in 64 bits so that large sizes do not overflow.
        int sy = src.top + int((long long)(y - d.top) * sh / dh);
        if (sy < 0 || sy >= p.Height()) continue;
        const std::uint32_t* srow = p.Row(sy);
        std::uint32_t* drow = bitmap_.Row(y);
        for (int x = e.left; x < e.right; ++x) {
            int off = int((long long)(x - d.left) * sw / dw);
            // Mirroring counts back from the last source column, as src.right itself is excluded.
            int sx = mirrored ? src.right - 1 - off : src.left + off;
            if (sx < 0 || sx >= p.Width()) continue;
            std::uint32_t s = srow[sx];
            if (!transparency) {
                drow[x] = s | 0xFF000000u;
            } else if (!(keyed && (s & 0xFFFFFF) == key)) {
                drow[x] = Blend(drow[x], s);
            }
        }
    }
}

void Canvas::Draw(int x, int y, const Picture& p) {
    Blit(Bounds(x, y, p.Width(), p.Height()), p, Rect(0, 0, p.Width(), p.Height()), false, true);
}

void Canvas::DrawMirrored(int x, int y, const Picture& p) {
    Blit(Bounds(x, y, p.Width(), p.Height()), p, Rect(0, 0, p.Width(), p.Height()), true, true);
}

void Canvas::StretchDraw(const Rect& dest, const Picture& p) {
    Blit(dest, p, Rect(0, 0, p.Width(), p.Height()), false, true);
}

// Only the source's bitmap is passed on, so its origin and clip play no part, and sourceRect
// counts from the bitmap's corner.
void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect) {
    CopyRect(dest, source.bitmap_, sourceRect);
}

void Canvas::CopyRect(const Rect& dest, const Picture& source, const Rect& sourceRect) {
    if (&source == &bitmap_ && dest.Intersects(sourceRect)) {
        Picture copy = source;  // overlapping copy within one canvas
        Blit(dest, copy, sourceRect, false, false);
        return;
    }
    Blit(dest, source, sourceRect, false, false);
}

}  // namespace dm
