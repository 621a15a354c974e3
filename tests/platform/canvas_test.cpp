#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace dm {
namespace {

constexpr Color kBack = clWhite;
constexpr Color kBorder = clRed;
constexpr Color kFill = clBlue;

TEST(CanvasFloodFill, FillsExactlyTheRegionInsideAClosedBorder) {
    Canvas c(40, 30, kBack);
    c.Pen.Color = kBorder;
    c.Brush.Clear = true;
    c.Rectangle(5, 5, 20, 15);  // frame x 5..19, y 5..14
    c.Brush.Clear = false;
    c.Brush.Color = kFill;
    c.FloodFill(10, 10, kBorder);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool frame = (x == 5 || x == 19) && y >= 5 && y <= 14;
            frame = frame || ((y == 5 || y == 14) && x >= 5 && x <= 19);
            bool inside = x > 5 && x < 19 && y > 5 && y < 14;
            Color want = frame ? kBorder : inside ? kFill : kBack;
            ASSERT_EQ(c.Pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(CanvasFloodFill, DoesNotLeakThroughDiagonalSteps) {
    // A diamond of diagonal lines: its pixels touch only at corners, which a 4-connected fill
    // must treat as closed.
    Canvas c(41, 41, kBack);
    c.Pen.Color = kBorder;
    c.MoveTo(20, 0);
    c.LineTo(40, 20);
    c.LineTo(20, 40);
    c.LineTo(0, 20);
    c.LineTo(20, 0);
    c.Brush.Color = kFill;
    c.FloodFill(20, 20, kBorder);
    EXPECT_EQ(c.Pixel(20, 20), kFill);
    EXPECT_EQ(c.Pixel(20, 2), kFill);  // just below the top corner
    EXPECT_EQ(c.Pixel(0, 0), kBack);   // outside corners untouched
    EXPECT_EQ(c.Pixel(40, 40), kBack);
    EXPECT_EQ(c.Pixel(5, 5), kBack);
}

TEST(CanvasFloodFill, FillsARegionThatAlreadyHoldsTheFillColour) {
    // A stripe of the fill colour across the region must not stop the fill.
    Canvas c(30, 30, kBack);
    c.Pen.Color = kBorder;
    c.Brush.Clear = true;
    c.Rectangle(0, 0, 30, 30);
    c.Brush.Clear = false;
    c.Brush.Color = kFill;
    c.FillRect(Rect(1, 14, 29, 16));
    c.FloodFill(5, 5, kBorder);
    EXPECT_EQ(c.Pixel(5, 25), kFill);
    EXPECT_EQ(c.Pixel(28, 28), kFill);
}

TEST(CanvasFloodFill, StartingOnTheBorderFillsNothing) {
    Canvas c(10, 10, kBorder);
    c.Brush.Color = kFill;
    c.FloodFill(3, 3, kBorder);
    EXPECT_EQ(c.Pixel(3, 3), kBorder);
}

// The fills share their visited marks: what one fill visited must not stop the next, on the same
// canvas, on one of another size, or within a clip.
TEST(CanvasFloodFill, EachFillOfManyFillsItsWholeRegion) {
    Canvas big(60, 50, kBack), small(7, 9, kBack);
    for (int round = 0; round < 3; ++round) {
        for (Canvas* c : {&big, &small}) {
            const Color colour = round % 2 == 0 ? kFill : clGreen;
            c->Brush.Color = colour;
            c->FloodFill(2, 3, kBorder);
            for (int y = 0; y < c->Height(); ++y)
                for (int x = 0; x < c->Width(); ++x)
                    ASSERT_EQ(c->Pixel(x, y), colour) << round << ": " << x << "," << y;
        }
    }
    big.SetClip(Rect(10, 10, 30, 20));
    big.Brush.Color = clYellow;
    big.FloodFill(15, 15, kBorder);
    big.ResetClip();
    EXPECT_EQ(big.Pixel(10, 10), clYellow);
    EXPECT_EQ(big.Pixel(29, 19), clYellow);
    EXPECT_EQ(big.Pixel(30, 19), kFill);  // outside the clip, as the round before left it
    EXPECT_EQ(big.Pixel(9, 15), kFill);
}

// The runs of a fill, found once, paint what the fill itself paints, under an origin and a clip,
// after the region was painted over in another colour, and leave the canvas alone when found.
TEST(CanvasFloodFill, KeptRunsPaintWhatTheFillPaints) {
    struct Case {
        const char* name;
        Point origin;
        bool clipped;
        Rect clip;  // in the origin's coordinates
        Point seed;
    };
    const Case cases[] = {
        {"whole canvas", {0, 0}, false, {}, {3, 3}},
        {"inside the ring", {0, 0}, false, {}, {20, 15}},
        {"shifted origin", {4, 2}, false, {}, {16, 13}},
        {"clipped across the ring", {0, 0}, true, Rect(8, 6, 33, 20), {20, 15}},
        {"shifted and clipped", {-3, 1}, true, Rect(0, 0, 25, 18), {6, 5}},
        {"seed on the border", {0, 0}, false, {}, {10, 10}},
        {"seed outside the clip", {0, 0}, true, Rect(0, 0, 5, 5), {20, 15}},
    };
    auto drawing = [] {
        // A ring with a gap on its right, a diagonal across it and the corner, and a stripe of
        // the fill colour through the gap.
        Canvas c(48, 32, kBack);
        c.Pen.Color = kBorder;
        c.Brush.Clear = true;
        c.Rectangle(10, 10, 30, 22);
        c.Pen.Color = kBack;
        c.MoveTo(29, 14);
        c.LineTo(29, 17);
        c.Pen.Color = kBorder;
        c.MoveTo(0, 31);
        c.LineTo(31, 0);
        c.Brush.Clear = false;
        c.Brush.Color = kFill;
        c.FillRect(Rect(12, 15, 40, 17));
        return c;
    };
    const Canvas original = drawing();
    for (const Case& k : cases) {
        Canvas flooded = drawing(), kept = drawing();
        for (Canvas* c : {&flooded, &kept}) {
            c->SetOrigin(k.origin.x, k.origin.y);
            if (k.clipped) c->SetClip(k.clip);
        }
        const std::vector<PixelRun> runs = kept.FloodRuns(k.seed.x, k.seed.y, kBorder);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_EQ(kept.Bitmap().Pixel(x, y), original.Bitmap().Pixel(x, y)) << k.name << ": found";
        kept.Brush.Color = clGreen;
        kept.FillRuns(runs);
        kept.Brush.Color = clYellow;
        kept.FillRuns(runs);
        flooded.Brush.Color = clYellow;
        flooded.FloodFill(k.seed.x, k.seed.y, kBorder);
        int filled = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                ASSERT_EQ(kept.Bitmap().Pixel(x, y), flooded.Bitmap().Pixel(x, y))
                    << k.name << " at " << x << "," << y;
                filled += flooded.Bitmap().Pixel(x, y) == clYellow;
            }
        EXPECT_EQ(filled == 0, runs.empty()) << k.name;
    }
}

Picture Sprite() {
    // 3 x 2: the left column magenta (the key), the rest distinct colours.
    Picture p(3, 2);
    p.SetPixel(0, 0, clFuchsia);
    p.SetPixel(1, 0, clGreen);
    p.SetPixel(2, 0, clYellow);
    p.SetPixel(0, 1, clFuchsia);
    p.SetPixel(1, 1, clNavy);
    p.SetPixel(2, 1, clRed);
    return p;
}

TEST(CanvasDraw, TransparentColourLeavesTheBackground) {
    Picture p = Sprite();
    p.SetTransparentColor(clFuchsia);
    Canvas c(10, 10, clGray);
    c.Draw(4, 4, p);
    EXPECT_EQ(c.Pixel(4, 4), clGray);
    EXPECT_EQ(c.Pixel(4, 5), clGray);
    EXPECT_EQ(c.Pixel(5, 4), clGreen);
    EXPECT_EQ(c.Pixel(6, 5), clRed);
    // Without transparency the key colour is drawn like any other.
    p.Transparent = false;
    c.Draw(4, 4, p);
    EXPECT_EQ(c.Pixel(4, 4), clFuchsia);
}

// A long row is drawn several pixels at a time: the key colour, a translucent pixel among opaque
// ones and an odd end must come out as they do one by one.
TEST(CanvasDraw, ALongRowKeepsItsKeyTranslucencyAndEnd) {
    Picture p(13, 1, clGreen);
    p.SetTransparentColor(clFuchsia);
    for (int x : {0, 5, 6, 12}) p.SetPixel(x, 0, clFuchsia);
    p.Row(0)[9] = 0x80FF0000u;  // red at half alpha
    Canvas c(20, 2, clBlue);
    c.Draw(3, 0, p);
    for (int x = 0; x < 20; ++x) {
        const int px = x - 3;
        Color want = clBlue;
        if (px >= 0 && px < 13 && px != 0 && px != 5 && px != 6 && px != 12) want = clGreen;
        if (px == 9) want = RGB(128, 0, 127);
        EXPECT_EQ(c.Pixel(x, 0), want) << x;
    }
    p.Transparent = false;  // drawn opaque: the key colour too, and every pixel made opaque
    c.Draw(3, 1, p);
    EXPECT_EQ(c.Pixel(8, 1), clFuchsia);
    EXPECT_EQ(c.Bitmap().Row(1)[12] >> 24, 0xFFu);
    EXPECT_EQ(c.Pixel(2, 1), clBlue);
}

TEST(CanvasDraw, MirroredDrawFlipsLeftToRight) {
    Picture p = Sprite();
    p.SetTransparentColor(clFuchsia);
    Canvas c(10, 10, clGray);
    c.DrawMirrored(0, 0, p);
    EXPECT_EQ(c.Pixel(0, 0), clYellow);
    EXPECT_EQ(c.Pixel(1, 0), clGreen);
    EXPECT_EQ(c.Pixel(2, 0), clGray);  // the key column, now on the right, stays transparent
    EXPECT_EQ(c.Pixel(0, 1), clRed);
}

TEST(CanvasDraw, StretchAndCopyRectScaleByNearestPixel) {
    Picture p = Sprite();
    Canvas c(12, 8, clGray);
    c.StretchDraw(Rect(0, 0, 6, 4), p);
    EXPECT_EQ(c.Pixel(2, 0), clGreen);
    EXPECT_EQ(c.Pixel(3, 1), clGreen);
    EXPECT_EQ(c.Pixel(5, 3), clRed);
    EXPECT_EQ(c.Pixel(6, 0), clGray);
    Canvas d(4, 4, clBlack);
    d.CopyRect(Rect(0, 0, 2, 2), c, Rect(4, 2, 6, 4));
    EXPECT_EQ(d.Pixel(0, 0), clRed);
    EXPECT_EQ(d.Pixel(1, 1), clRed);
    EXPECT_EQ(d.Pixel(2, 2), clBlack);
}

TEST(CanvasDraw, ClipAndOriginLimitDrawing) {
    Canvas c(20, 20, clWhite);
    c.SetOrigin(5, 5);
    c.SetClip(Rect(0, 0, 4, 4));
    c.Brush.Color = clBlack;
    c.FillRect(Rect(-10, -10, 30, 30));
    EXPECT_EQ(c.Pixel(0, 0), clBlack);  // canvas pixel (5, 5)
    EXPECT_EQ(c.Pixel(3, 3), clBlack);
    EXPECT_EQ(c.Pixel(4, 4), clWhite);
    EXPECT_EQ(c.Pixel(-1, -1), clWhite);
}

TEST(CanvasShapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas c(10, 10, clWhite);
    c.Pen.Color = clBlack;
    c.Brush.Color = clYellow;
    c.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Pixel(1, 1), clBlack);
    EXPECT_EQ(c.Pixel(5, 4), clBlack);  // right and bottom edges are x2-1, y2-1
    EXPECT_EQ(c.Pixel(6, 5), clWhite);
    EXPECT_EQ(c.Pixel(3, 2), clYellow);
}

TEST(CanvasShapes, EllipseStaysInsideItsBox) {
    Canvas c(30, 20, clWhite);
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    c.Ellipse(5, 2, 25, 18);
    EXPECT_EQ(c.Pixel(15, 10), clRed);  // centre
    EXPECT_EQ(c.Pixel(5, 2), clWhite);  // box corners are outside the ellipse
    EXPECT_EQ(c.Pixel(24, 17), clWhite);
    EXPECT_EQ(c.Pixel(5, 10), clBlack);  // leftmost point of the outline
    EXPECT_EQ(c.Pixel(4, 10), clWhite);
}

TEST(CanvasText, TextOutPaintsTheBrushBehindTheTextUnlessClear) {
    Canvas c(200, 40, clWhite);
    c.Font = MakeFont(12, clBlack);
    c.Brush.Color = clYellow;
    int w = c.TextWidth("Cash");
    int h = c.TextHeight();
    EXPECT_EQ(h, 18);  // 12 points at 96 dpi in Liberation Sans
    c.TextOut(10, 10, "Cash");
    EXPECT_EQ(c.Pixel(10, 10), clYellow);
    EXPECT_EQ(c.Pixel(10 + w - 1, 10 + h - 1), clYellow);
    EXPECT_EQ(c.Pixel(10 + w + 1, 10), clWhite);
    c.Brush.Clear = true;
    c.TextOut(100, 10, "Cash");
    EXPECT_EQ(c.Pixel(100, 10), clWhite);
    bool ink = false;
    for (int y = 10; y < 10 + h; ++y) {
        for (int x = 100; x < 100 + w; ++x) ink = ink || c.Pixel(x, y) != clWhite;
    }
    EXPECT_TRUE(ink);
}

TEST(CanvasText, WindowsCodePageTextIsMeasuredAsItsCharacters) {
    Canvas c(10, 10);
    c.Font = MakeFont(10);
    // 0xE9 is e-acute, 0x80 the euro sign; each must draw as one glyph, not as a broken byte.
    EXPECT_GT(c.TextWidth("\xE9"), 0);
    EXPECT_EQ(c.TextWidth("\xE9\xE9"), 2 * c.TextWidth("\xE9"));
    EXPECT_GT(c.TextWidth("\x80"), 0);
    Font bold = MakeFont(10, clBlack, true);
    c.Font = bold;
    int boldWidth = c.TextWidth("Market");
    c.Font = MakeFont(10);
    EXPECT_GT(boldWidth, c.TextWidth("Market"));
}

}  // namespace
}  // namespace dm
