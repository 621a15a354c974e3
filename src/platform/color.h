// Colours, rectangles and points of the drawing layer, in the framework's terms: RGB(r, g, b),
// the named colours (clNavy, clYellow, ...) and Rect(left, top, right, bottom) with exclusive
// right and bottom edges.
#pragma once

#include <algorithm>
#include <cstdint>

namespace dm {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Color&) const = default;
    // 0xAARRGGBB with full alpha, the pixel format of every surface of the layer.
    constexpr std::uint32_t Argb() const { return 0xFF000000u | (r << 16) | (g << 8) | b; }
    static constexpr Color FromArgb(std::uint32_t p) {
        return Color{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
};

constexpr Color RGB(int r, int g, int b) {
    return Color{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
}

inline constexpr Color clBlack = RGB(0, 0, 0);
inline constexpr Color clMaroon = RGB(128, 0, 0);
inline constexpr Color clGreen = RGB(0, 128, 0);
inline constexpr Color clOlive = RGB(128, 128, 0);
inline constexpr Color clNavy = RGB(0, 0, 128);
inline constexpr Color clPurple = RGB(128, 0, 128);
inline constexpr Color clTeal = RGB(0, 128, 128);
inline constexpr Color clGray = RGB(128, 128, 128);
inline constexpr Color clSilver = RGB(192, 192, 192);
inline constexpr Color clRed = RGB(255, 0, 0);
inline constexpr Color clLime = RGB(0, 255, 0);
inline constexpr Color clYellow = RGB(255, 255, 0);
inline constexpr Color clBlue = RGB(0, 0, 255);
inline constexpr Color clFuchsia = RGB(255, 0, 255);
inline constexpr Color clAqua = RGB(0, 255, 255);
inline constexpr Color clWhite = RGB(255, 255, 255);
// The system colours of the classic desktop look, used by the stock controls.
inline constexpr Color clBtnFace = RGB(212, 208, 200);
inline constexpr Color clBtnShadow = RGB(128, 128, 128);
inline constexpr Color clBtnHighlight = RGB(255, 255, 255);
inline constexpr Color clHighlight = RGB(10, 36, 106);
inline constexpr Color clInfoBk = RGB(255, 255, 225);

struct Point {
    int x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr Rect Intersect(const Rect& o) const {
        return Rect(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                    std::min(bottom, o.bottom));
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersect(o).Empty(); }
    constexpr Rect Offset(int dx, int dy) const { return Rect(left + dx, top + dy, right + dx, bottom + dy); }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect Bounds(int x, int y, int w, int h) {
    return Rect(x, y, x + w, y + h);
}

}  // namespace dm
