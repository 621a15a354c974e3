/*
 * Draws pictograms as flat silhouettes in whatever source colour or pattern the caller has set on
 * the cairo context. Shapes are laid out on a 100 by 100 grid with y growing downwards; DrawGlyph
 * fits that grid into the caller's box and Draw picks the shapes. Poly, Box, Disc and Star only
 * extend the current path, so a fill must follow them, while Ring and Line stroke at once. Details
 * such as windows and eye sockets are erased rather than painted, which relies on DrawGlyph
 * rendering into a separate group first.
 */
#include "glyphs.h"

#include "art.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Appends a closed polygon from x, y pairs without filling it, so several shapes can share one
// fill. At least one pair is required, since the first two values are read before the loop; a lone
// trailing value is ignored.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
    auto it = xy.begin();
    cairo_move_to(cr, it[0], it[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, it[i], it[i + 1]);
    cairo_close_path(cr);
}
void Box(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
}
void Disc(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo would join the previous shape's current point to the start of
    // the arc with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}
// Strokes a circle centred on radius r, so r = 22 with lw = 9 covers radii 17.5 to 26.5. It
// discards any path still pending, and cairo_restore does not bring a path back, so fill earlier
// shapes before calling it.
void Ring(cairo_t* cr, double x, double y, double r, double lw) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
}
// Drops any pending path, as Ring does. The round caps add lw / 2 beyond both end points.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double lw) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}
void Star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Ten vertices 36 degrees apart, starting straight up because y grows downwards. Even ones
        // lie on the outer radius and odd ones at 0.42 of it, which forms the five points.
        double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.42 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Expects the grid transform, the source and an empty path to be set up by DrawGlyph; a leftover
// path would be swept into the first fill. Cases that cut holes switch to CLEAR, which erases only
// inside the filled shape, then go back to OVER so that later fills paint again.
void Draw(cairo_t* cr, Glyph g) {
    switch (g) {
        case Glyph::Plane:
            // The plane, jet and missile outlines are mirrored about x = 50: a vertex moved on one
            // side needs its partner at 100 - x moved too.
            Poly(cr, {50, 6,  56, 14, 56, 40, 96, 58, 96, 66, 56, 58, 55, 82, 70, 92, 70, 97,
                      50, 92, 30, 97, 30, 92, 45, 82, 44, 58, 4,  66, 4,  58, 44, 40, 44, 14});
            cairo_fill(cr);
            Box(cr, 22, 50, 8, 10), Box(cr, 70, 50, 8, 10);
            cairo_fill(cr);
            break;
        case Glyph::Jet:
            Poly(cr, {50, 2,  56, 22, 57, 44, 92, 72, 92, 80, 58, 70, 58, 84, 72, 95, 72, 99,
                      50, 94, 28, 99, 28, 95, 42, 84, 42, 70, 8,  80, 8,  72, 43, 44, 44, 22});
            cairo_fill(cr);
            break;
        case Glyph::Helicopter:
            Box(cr, 4, 22, 92, 5);   // rotor
            Box(cr, 47, 26, 6, 12);  // mast
            cairo_fill(cr);
            cairo_save(cr);
            cairo_translate(cr, 38, 56);
            // Stretches a unit disc into an ellipse spanning x 8 to 68 and y 38 to 74. The path
            // keeps its shape after the restore, so the tail can be added in plain grid units and
            // filled with it.
            cairo_scale(cr, 30, 18);
            Disc(cr, 0, 0, 1);
            cairo_restore(cr);
            Poly(cr, {60, 48, 96, 50, 96, 58, 62, 64});  // tail boom
            Poly(cr, {90, 38, 98, 38, 96, 58, 90, 58});  // fin
            cairo_fill(cr);
            Box(cr, 14, 80, 50, 4), Box(cr, 22, 72, 4, 9), Box(cr, 50, 72, 4, 9);  // skids
            cairo_fill(cr);
            break;
        case Glyph::Tank:
            RoundRect(cr, 6, 58, 88, 26, 12);
            cairo_fill(cr);
            Poly(cr, {14, 58, 24, 44, 78, 44, 88, 58});
            cairo_fill(cr);
            RoundRect(cr, 32, 30, 34, 16, 6);
            cairo_fill(cr);
            Box(cr, 62, 34, 36, 6);
            cairo_fill(cr);
            break;
        case Glyph::ArmouredCar:
            Poly(cr, {6, 70, 10, 50, 24, 40, 70, 40, 86, 50, 96, 56, 96, 70});
            cairo_fill(cr);
            Box(cr, 40, 30, 20, 12), Box(cr, 56, 33, 26, 4);
            cairo_fill(cr);
            Disc(cr, 22, 74, 11), Disc(cr, 50, 74, 11), Disc(cr, 78, 74, 11);
            cairo_fill(cr);
            break;
        case Glyph::Missile:
            Poly(cr, {50, 2,  58, 16, 58, 74, 72, 92, 72, 98, 58, 90,
                      50, 96, 42, 90, 28, 98, 28, 92, 42, 74, 42, 16});
            cairo_fill(cr);
            break;
        case Glyph::Artillery:
            Disc(cr, 34, 74, 16);
            cairo_fill(cr);
            Poly(cr, {30, 60, 94, 22, 98, 30, 40, 72});
            Poly(cr, {10, 88, 40, 66, 46, 74, 18, 94});
            cairo_fill(cr);
            break;
        case Glyph::Pistol:
            Poly(cr, {8, 28, 92, 28, 92, 46, 52, 46, 48, 54, 40, 54, 36, 88, 16, 88, 22, 46, 8, 46});
            cairo_fill(cr);
            break;
        case Glyph::Rifle:
            Poly(cr, {2,  42, 20, 36, 64, 36, 64, 32, 98, 32, 98, 40, 66, 42,
                      56, 48, 50, 64, 42, 64, 42, 50, 26, 52, 6,  62, 2,  56});
            cairo_fill(cr);
            break;
        case Glyph::Person:
        case Glyph::Soldier:
        case Glyph::Police:
        case Glyph::Woman:
            Disc(cr, 50, 22, 14);
            cairo_fill(cr);
            if (g == Glyph::Woman) {
                Poly(cr, {36, 40, 64, 40, 84, 98, 16, 98});
            } else {
                Poly(cr, {26, 42, 74, 42, 84, 98, 16, 98});
            }
            cairo_fill(cr);
            if (g == Glyph::Soldier) {
                // The helmet is an ellipse from x 30 to 70, wider than the head's 36 to 64, so a
                // brim shows in a one-colour silhouette.
                cairo_save(cr);
                cairo_translate(cr, 50, 14);
                cairo_scale(cr, 20, 9);
                Disc(cr, 0, 0, 1);
                cairo_restore(cr);
                cairo_fill(cr);
            }
            if (g == Glyph::Police) {
                Poly(cr, {32, 4, 68, 4, 74, 14, 26, 14});
                cairo_fill(cr);
            }
            break;
        case Glyph::Lawyer:  // a gavel
            cairo_save(cr);
            cairo_translate(cr, 50, 50);
            // With y downwards a negative angle turns anticlockwise, here about 34 degrees. Head
            // and handle share the tilted frame; the block below is drawn after the restore and
            // stays level.
            cairo_rotate(cr, -0.6);
            RoundRect(cr, -30, -32, 44, 22, 5);
            cairo_fill(cr);
            Box(cr, -12, -12, 8, 50);
            cairo_fill(cr);
            cairo_restore(cr);
            Box(cr, 50, 84, 44, 10);
            cairo_fill(cr);
            break;
        case Glyph::Car:
            Poly(cr, {4, 72, 6, 56, 22, 52, 34, 36, 66, 36, 80, 52, 96, 56, 96, 72});
            cairo_fill(cr);
            Disc(cr, 26, 74, 10), Disc(cr, 74, 74, 10);
            cairo_fill(cr);
            break;
        case Glyph::Star:
            // The centre sits below 50 because a five-pointed star reaches less far down than up:
            // with r = 46 it spans y 8 to about 91.
            Star(cr, 50, 54, 46);
            cairo_fill(cr);
            break;
        case Glyph::Dollar:
            cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 100);
            {
                cairo_text_extents_t e;
                cairo_text_extents(cr, "$", &e);
                // Centres the inked box rather than the advance width. With x_bearing 5 and width
                // 50 the origin lands at 20 and the ink runs from 25 to 75.
                cairo_move_to(cr, 50 - e.width / 2 - e.x_bearing, 50 - e.height / 2 - e.y_bearing);
                cairo_text_path(cr, "$");
                cairo_fill(cr);
            }
            break;
        case Glyph::Skull:
            cairo_save(cr);
            cairo_translate(cr, 50, 40);
            cairo_scale(cr, 38, 34);
            Disc(cr, 0, 0, 1);
            cairo_restore(cr);
            Box(cr, 30, 60, 40, 22);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            Disc(cr, 36, 42, 9), Disc(cr, 64, 42, 9);
            Poly(cr, {50, 54, 56, 66, 44, 66});
            // The tooth gaps end at y = 82, the jaw's lower edge, so they open downwards as slots.
            Box(cr, 40, 74, 3, 8), Box(cr, 49, 74, 3, 8), Box(cr, 58, 74, 3, 8);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case Glyph::Bank:
            Poly(cr, {50, 4, 96, 28, 4, 28});
            Box(cr, 8, 30, 84, 6), Box(cr, 4, 86, 92, 10);
            // Columns start at x = 12, 29, 46, 63 and 80; the last ends at 88, inside the 8 to 92
            // beam above.
            for (int i = 0; i < 5; ++i) Box(cr, 12 + i * 17, 40, 8, 44);
            cairo_fill(cr);
            break;
        case Glyph::Document:
            Poly(cr, {16, 4, 66, 4, 84, 22, 84, 96, 16, 96});
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // Text lines alternate between 48 and 36 wide, at y = 30 to 80 in steps of 10.
            for (int i = 0; i < 6; ++i) Box(cr, 26, 30 + i * 10, i % 2 ? 36 : 48, 4);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case Glyph::Radiation:
            Disc(cr, 50, 50, 9);
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 3;
                cairo_new_sub_path(cr);
                cairo_arc(cr, 50, 50, 46, a - 0.52, a + 0.52);
                // The inner arc must run backwards to close the blade; cairo_arc would go the long
                // way round. Each blade spans about 60 degrees, leaving equal gaps, and starts at
                // radius 15, clear of the hub's 9.
                cairo_arc_negative(cr, 50, 50, 15, a + 0.52, a - 0.52);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case Glyph::Biohazard:
            for (int i = 0; i < 3; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 3;
                // The ring centres lie 20 from the middle, within the stroked band of 17.5 to
                // 26.5, so all three rings overlap there.
                Ring(cr, 50 + 20 * std::cos(a), 50 + 20 * std::sin(a), 22, 9);
            }
            Disc(cr, 50, 50, 8);
            cairo_fill(cr);
            break;
        case Glyph::Eye:
            cairo_move_to(cr, 2, 50);
            cairo_curve_to(cr, 30, 14, 70, 14, 98, 50);
            cairo_curve_to(cr, 70, 86, 30, 86, 2, 50);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            Disc(cr, 50, 50, 20);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            // Needs OVER again to paint the pupil inside the erased iris, leaving a clear band 9
            // wide.
            Disc(cr, 50, 50, 11);
            cairo_fill(cr);
            break;
        case Glyph::Target:
            Ring(cr, 50, 50, 40, 8), Ring(cr, 50, 50, 20, 8);
            Line(cr, 50, 0, 50, 100, 6), Line(cr, 0, 50, 100, 50, 6);
            break;
        case Glyph::Radar:
            cairo_new_sub_path(cr);
            // Angles grow clockwise on screen, so this arc bulges downwards; closing it adds the
            // chord that forms the dish's flat face.
            cairo_arc(cr, 40, 40, 40, 0.2, 2.3);
            cairo_close_path(cr);
            cairo_fill(cr);
            Box(cr, 44, 50, 8, 40), Box(cr, 24, 88, 48, 8);
            cairo_fill(cr);
            break;
        case Glyph::Ship:
            Poly(cr, {2, 58, 98, 58, 84, 84, 14, 84});
            Box(cr, 30, 40, 34, 18), Box(cr, 44, 22, 8, 18);
            cairo_fill(cr);
            break;
        case Glyph::Flag:
            Box(cr, 14, 6, 6, 92);
            Poly(cr, {20, 8, 90, 20, 20, 52});
            cairo_fill(cr);
            break;
        case Glyph::Arrow:
            Poly(cr, {4, 36, 52, 36, 52, 12, 96, 50, 52, 88, 52, 64, 4, 64});
            cairo_fill(cr);
            break;
        case Glyph::House:
            Poly(cr, {50, 10, 94, 46, 84, 46, 84, 92, 16, 92, 16, 46, 6, 46});
            cairo_fill(cr);
            break;
        case Glyph::Building:
            Box(cr, 18, 8, 64, 88);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c) Box(cr, 26 + c * 18, 16 + r * 15, 10, 8);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case Glyph::Tower:
            Box(cr, 4, 40, 30, 56), Box(cr, 36, 8, 28, 88), Box(cr, 66, 30, 30, 66);
            cairo_fill(cr);
            break;
        case Glyph::Fort:
            Box(cr, 6, 40, 88, 56);
            // The battlements reach down to y = 42, past the wall top at 40, so the shared fill
            // leaves no seam.
            for (int i = 0; i < 5; ++i) Box(cr, 6 + i * 20, 26, 10, 16);
            Poly(cr, {50, 2, 64, 10, 50, 18});
            Box(cr, 48, 2, 3, 26);
            cairo_fill(cr);
            break;
        case Glyph::Tent:
            Poly(cr, {50, 10, 96, 92, 4, 92});
            cairo_fill(cr);
            break;
        case Glyph::Handcuffs:
            Ring(cr, 28, 60, 20, 9), Ring(cr, 72, 60, 20, 9);
            Line(cr, 44, 44, 56, 44, 8);
            break;
        case Glyph::Lips:
            cairo_move_to(cr, 2, 50);
            cairo_curve_to(cr, 20, 22, 40, 24, 50, 36);
            cairo_curve_to(cr, 60, 24, 80, 22, 98, 50);
            cairo_curve_to(cr, 75, 86, 25, 86, 2, 50);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Glyph::Crown:
            Poly(cr, {6, 84, 6, 30, 28, 54, 50, 16, 72, 54, 94, 30, 94, 84});
            cairo_fill(cr);
            break;
    }
}

}  // namespace

// Fits the glyph into the box at one scale and centres it, keeping its proportions: a 64 by 32 box
// gives s = 0.32 and a 16 unit margin left and right. Both w and h must be positive, as a zero
// scale puts the cairo context into an error state. The caller's colour, transform and other state
// are restored, but its current path is lost.
void DrawGlyph(cairo_t* cr, Glyph g, double x, double y, double w, double h) {
    // Drawn in a group of its own so the cut-outs never punch through what lies below.
    double s = std::min(w, h) / 100.0;
    // cairo_get_source only lends the pattern, so a reference is held until the matching destroy
    // at the end.
    cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr));
    cairo_save(cr);
    cairo_push_group(cr);
    // Set before the translate and scale because cairo fixes a pattern to the transform in force
    // at this call; a gradient thus stays in the caller's coordinates instead of shrinking with
    // the glyph.
    cairo_set_source(cr, source);
    cairo_translate(cr, x + (w - 100 * s) / 2, y + (h - 100 * s) / 2);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    Draw(cr, g);
    cairo_new_path(cr);
    // Popping also undoes the glyph transform, so the finished group is painted back at its own
    // place with its holes left transparent.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(source);
}

}  // namespace art
