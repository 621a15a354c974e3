// What the agency's trade and asset screens draw alike: filled and framed boxes, and the four
// strengths a station or unit shows, in their order, colours and labels.
#pragma once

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

}  // namespace dm::panel
