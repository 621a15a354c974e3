#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dm {
namespace {

std::vector<std::uint32_t> Scaled(const Picture& canvas, int w, int h) {
    std::vector<std::uint32_t> out(std::size_t(w) * std::size_t(h), 0);
    ScaleSharp(canvas, out.data(), w * 4, Rect(0, 0, w, h));
    return out;
}

// A whole multiple is nearest neighbour: each canvas pixel becomes a square of its own colour.
TEST(SharpScaling, AWholeMultipleRepeatsEveryPixel) {
    Picture canvas(80, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) canvas.SetPixel(x, y, RGB(3 * x, 4 * y, (x * y) & 255));
    const auto out = Scaled(canvas, 240, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(out[std::size_t(y) * 240 + std::size_t(x)], canvas.Row(y / 3)[x / 3]) << x << "," << y;
}

// Between whole multiples (1.5 x, 1.8 x, 2.125 x) every canvas column keeps at least one window
// column of its own colour, and at most one mixed column lies between two neighbours: one-pixel
// lines stay whole and sharp, none is drawn wider than the next by more than that column. (Below
// 1.5 x a canvas pixel is too narrow for that: some are only mixed.)
TEST(SharpScaling, AFractionalScaleKeepsEveryPixelAndMixesOnlyAtTheEdges) {
    Picture canvas(800, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 800; ++x) canvas.SetPixel(x, y, x % 2 == 0 ? clWhite : clBlack);
    for (int width : {1200, 1440, 1700}) {
        const auto out = Scaled(canvas, width, 4);
        std::vector<int> pure(800, 0);
        int mixedRun = 0;
        for (int o = 0; o < width; ++o) {
            const std::uint32_t p = out[std::size_t(o)] & 0xFFFFFF;
            // The canvas column under the middle of window column o.
            const int x = int((2LL * o + 1) * 800 / (2LL * width));
            if (p == 0xFFFFFF || p == 0) {
                ASSERT_EQ(p, canvas.Row(0)[x] & 0xFFFFFF) << width << " column " << o;
                ++pure[std::size_t(x)];
                mixedRun = 0;
            } else {
                ASSERT_LE(++mixedRun, 1) << width << " column " << o;
            }
        }
        for (int x = 0; x < 800; ++x) {
            EXPECT_GE(pure[std::size_t(x)], 1) << width << " canvas column " << x;
            EXPECT_LE(pure[std::size_t(x)], (width + 799) / 800) << width << " canvas column " << x;
        }
    }
}

// A window this large is drawn by bands of rows side by side: every row must come out, and each
// as the canvas gives it.
TEST(SharpScaling, ALargeWindowIsDrawnWholeRowByRow) {
    Picture canvas(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) canvas.SetPixel(x, y, RGB(x & 255, y & 255, (x / 256) * 64 + y / 256));
    const auto doubled = Scaled(canvas, 1600, 1200);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            ASSERT_EQ(doubled[std::size_t(y) * 1600 + std::size_t(x)], canvas.Row(y / 2)[x / 2])
                << x << "," << y;
    // At 1.8 x, a canvas whose rows are all alike gives rows all like the one of a single row.
    Picture row(800, 1), rows(800, 600);
    for (int x = 0; x < 800; ++x) row.SetPixel(x, 0, RGB(x & 255, 255 - (x & 255), x / 4));
    for (int y = 0; y < 600; ++y) std::copy(row.Row(0), row.Row(0) + 800, rows.Row(y));
    const auto one = Scaled(row, 1440, 1);
    const auto all = Scaled(rows, 1440, 1080);
    for (int y = 0; y < 1080; ++y)
        ASSERT_TRUE(std::equal(one.begin(), one.end(), all.begin() + std::ptrdiff_t(y) * 1440))
            << "row " << y;
}

}  // namespace
}  // namespace dm
