// What the agency's trade and asset screens draw alike: filled and framed boxes, and the four
// strengths a station or unit shows, in their order, colours and labels.
#pragma once

#include <cstddef>

#include "data/catalogue.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"

namespace dm::panel {

inline constexpr int kShownKinds[] = {kArmy, kUrban, kAir, kLegal};
inline constexpr Color kStrengthColours[] = {clGreen, clGray, clBlue, clWhite};
inline constexpr const char* kStrengthNames[] = {"Army:", "Urban:", "Air:", "Legal:"};

inline void Fill(Canvas& c, const Rect& r, Color colour) {
    c.Brush.Clear = false;
    c.Brush.Color = colour;
    c.FillRect(r);
}

// A frame `width` pixels thick, growing outwards from `r`.
inline void Frame(Canvas& c, const Rect& r, Color colour, int width) {
    c.Brush.Clear = false;
    c.Brush.Color = colour;
    for (int i = 0; i < width; ++i) c.FrameRect(Rect(r.left - i, r.top - i, r.right + i, r.bottom + i));
}

// Puts up a screen's raised buttons from its table: each in its place, with its caption, hint and
// handler, in `font`.
template <typename FormT, typename Row, std::size_t N>
void SetUpButtons(FormT& form, const Row (&table)[N], const Font& font) {
    for (const Row& row : table) {
        SpeedButton& b = form.ButtonFor(row);
        b.SetBounds(row.x, row.y, row.w, row.h);
        b.Caption = row.caption;
        b.Hint = row.hint;
        b.Flat = false;
        b.Font = font;
        b.OnClick = [&form, handler = row.handler] { (form.*handler)(); };
    }
}

}  // namespace dm::panel
