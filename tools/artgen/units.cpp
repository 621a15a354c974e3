// Unit pictures: one 100 × 100 JPEG per filled catalogue row, at
// SLI/ROB/<pictureFolder>/<pictureName>.bin, and BLANK.bin. Each subtype has its own silhouette on
// its own backdrop; the row number seeds colours, markings and details so rows of one subtype differ.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art.h"
#include "data/world.h"
#include "glyphs.h"
#include "modules.h"
#include "painters.h"
#include "unit_rows.h"

namespace art {

namespace {

// The side of each picture in pixels. It sizes the canvas and the felt, while the drawing code
// below uses literal coordinates from 0 to 100, so changing this value alone would not scale the
// artwork.
constexpr int kSize = 100;

// ---- backdrops ----------------------------------------------------------------------------------

void SkyBackdrop(Picture& p, Rng& rng) {
    // The random fraction slides the upper sky between two blues, and the lower colour stays
    // fixed.
    Rgb top = Mix(Hex(0x2a5a9a), Hex(0x6a8ab0), rng.Real());
    Sky(p, top, Hex(0xd8e0e8), 100, uint32_t(rng.Next()), false, rng.Range(0.3, 0.9));
}

// One coin toss picks green or sandy ground, and the terrain is then given a darker and a lighter
// shade of that same colour.
void FieldBackdrop(Picture& p, Rng& rng) {
    Sky(p, Hex(0x7a9ac0), Hex(0xd8d8d0), 62, uint32_t(rng.Next()), false, 0.5);
    Rgb ground = rng.Chance(0.5) ? Hex(0x5a6a30) : Hex(0x9a8a5a);
    Terrain(p, 60, Shade(ground, 0.8), Shade(ground, 1.1), uint32_t(rng.Next()));
}

// Fills the whole picture with a soft spotlight. The light starts from a small circle slightly
// above the middle and darkens towards a circle of radius 75 around the centre. The corners lie
// about 70.7 from the centre, so they still fall inside the gradient.
void StudioBackdrop(Picture& p, Rgb c) {
    cairo_t* cr = p.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(50, 40, 5, 50, 50, 75);
    Rgb a = Shade(c, 1.3), b = Shade(c, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // cairo_set_source takes its own reference to the pattern, so this only gives up the one held
    // here.
    cairo_pattern_destroy(g);
}

// The foam of a gun case.
void FeltBackdrop(Picture& p, Rng& rng) {
    SteelPlate(p, 0, 0, kSize, kSize, Mix(Hex(0x7a7c6a), Hex(0x8a8472), rng.Real()), uint32_t(rng.Next()));
    cairo_t* cr = p.cr();
    // Lays the dimples in staggered rows six units apart. The row at y = 3 gives int(3) / 6 % 2 =
    // 0 and starts at x = 3, the row at y = 9 gives 1 and starts at x = 6, and the row at y = 15
    // starts at 3 again.
    for (double y = 3; y < kSize; y += 6)
        for (double x = (int(y) / 6 % 2) * 3 + 3; x < kSize; x += 6) {
            cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
            SetColor(cr, pal::kBlack, 0.12);
            cairo_fill(cr);
        }
    Vignette(p, 0.45);
}

// ---- colour schemes -----------------------------------------------------------------------------

struct Scheme {
    // The main paint of a vehicle, then the two colours that alternate in its blotches. The dark
    // one also serves for barrels, launchers and similar fittings.
    Rgb base, second, dark;
};

// Spends one random draw to choose a whole row, so the three colours always belong together. The
// bounds of that draw are the first and last index of the table and must follow it when a scheme
// is added or removed.
Scheme Camo(Rng& rng) {
    // clang-format off
    static const uint32_t kSchemes[][3] = {
        {0x4f5a2a, 0x7d7a45, 0x2a2f18},  // woodland olive
        {0xb8a070, 0x8a7048, 0x5a4a30},  // desert
        {0x6a7066, 0x8a9088, 0x3a3f3a},  // urban grey
        {0x3a4a2a, 0x5a4a30, 0x1f2515},  // forest
        {0xc8c8c0, 0x9a9a98, 0x5a5a5a},  // winter
        {0x5a6a70, 0x7a8890, 0x30383f},  // naval grey
    };
    // clang-format on
    auto& s = kSchemes[rng.Int(0, 5)];
    return {Hex(s[0]), Hex(s[1]), Hex(s[2])};
}

// Scatters eight ellipses whose centres fall inside the given box. Their radii reach up to 10
// across and 5 down, and nothing clips them, so paint can extend that far beyond the box. Callers
// therefore choose a box smaller than the area they want covered, and paint plain parts such as
// glass and barrels afterwards.
void CamoBlotches(cairo_t* cr, Rng& rng, const Scheme& s, double x, double y, double w, double h) {
    for (int i = 0; i < 8; ++i) {
        double cx = x + rng.Range(0, w), cy = y + rng.Range(0, h);
        // An ellipse is a unit circle drawn under a scaled transform. Cairo converts path points
        // as they are added, so restoring before the fill keeps the shape while later drawing gets
        // its normal coordinates back. The same pattern is used for ellipses throughout.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rng.Range(4, 10), rng.Range(2, 5));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        // Odd blotches take the second colour and even ones the dark colour, four of each.
        SetColor(cr, i % 2 ? s.second : s.dark, 0.85);
        cairo_fill(cr);
    }
}

// Sets a vertical gradient as the current source, light at y0 and dark at y1, and paints nothing
// itself. The caller builds a path and then calls cairo_fill. The gradient follows the transform
// in force at this call, so on a tilted aircraft or gun the shading tilts with the body.
void Shaded(cairo_t* cr, Rgb c, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb a = Shade(c, 1.3), b = Shade(c, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
}

// Draws one of four emblems centred on (x, y) and reaching about r to each side. The star and the
// number use a further random draw and the other two do not, so the vehicle painters call this
// after all their other draws, where the difference cannot disturb another detail.
void Marking(cairo_t* cr, Rng& rng, double x, double y, double r) {
    switch (rng.Int(0, 3)) {
        case 0:  // roundel
            // The three discs are painted from the largest to the smallest, each leaving a ring of
            // the previous one visible.
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            SetColor(cr, Hex(0x1a3a8a));
            cairo_fill(cr);
            cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
            SetColor(cr, pal::kWhite);
            cairo_fill(cr);
            cairo_arc(cr, x, y, r * 0.3, 0, 2 * M_PI);
            SetColor(cr, pal::kRed);
            cairo_fill(cr);
            break;
        case 1:  // star
            SetColor(cr, rng.Chance(0.5) ? pal::kRed : pal::kWhite);
            DrawGlyph(cr, Glyph::Star, x - r, y - r, 2 * r, 2 * r);
            break;
        case 2:  // cross
            FillRect(cr, x - r, y - r * 0.3, 2 * r, r * 0.6, pal::kBlack);
            FillRect(cr, x - r * 0.3, y - r, r * 0.6, 2 * r, pal::kBlack);
            FillRect(cr, x - r * 0.7, y - r * 0.12, r * 1.4, r * 0.24, pal::kWhite);
            break;
        default: {  // a number
            // Room for two digits and the terminator. The range 10 to 99 keeps the text at exactly
            // two digits.
            char n[4];
            std::snprintf(n, sizeof n, "%d", rng.Int(10, 99));
            Text(cr, x - r, y - r, n, Font::SansBold, r * 1.8, pal::kWhite);
        }
    }
}

// The width is the full width of the ellipse, while its height is fixed at three units above and
// below y. It goes down before the vehicle so that wheels and tracks cover its middle.
void GroundShadow(cairo_t* cr, double cx, double y, double w) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, w / 2, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, pal::kBlack, 0.35);
    cairo_fill(cr);
}

void Wheel(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0x151515));
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.45, 0, 2 * M_PI);
    SetColor(cr, Hex(0x5a5a55));
    cairo_fill(cr);
}

// ---- ground vehicles (side view, facing right) --------------------------------------------------

void DrawTank(cairo_t* cr, Rng& rng) {
    // Cairo keeps no depth, so parts are painted from back to front: shadow, running gear, hull,
    // turret, camouflage, then gun and fittings. Moving a block changes what hides what, and also
    // shifts every random choice made after it.
    Scheme s = Camo(rng);
    GroundShadow(cr, 50, 82, 86);
    // tracks
    RoundRect(cr, 8, 64, 82, 17, 8);
    SetColor(cr, Hex(0x1c1c1a));
    cairo_fill(cr);
    int wheels = rng.Int(5, 7);
    // Divides a fixed span of 66 by the gaps, so the first wheel is at x = 16 and the last at x =
    // 82 whatever the count. Five wheels sit 16.5 apart. Seven sit 11 apart, which is exactly two
    // radii, so they touch without overlapping.
    for (int i = 0; i < wheels; ++i) Wheel(cr, 16 + i * (66.0 / (wheels - 1)), 73, 5.5);
    // hull
    cairo_move_to(cr, 6, 64);
    // The lower edge of the hull reaches y = 66 and the track starts at 64, so the hull overlaps
    // the track and no backdrop shows between them.
    cairo_line_to(cr, 12, 52);
    cairo_line_to(cr, 88, 52);
    cairo_line_to(cr, 96, 60);
    cairo_line_to(cr, 92, 66);
    cairo_line_to(cr, 8, 66);
    cairo_close_path(cr);
    Shaded(cr, s.base, 52, 66);
    cairo_fill(cr);
    // turret
    double tw = rng.Range(30, 40), tx = rng.Range(30, 40);
    cairo_move_to(cr, tx, 52);
    cairo_line_to(cr, tx + 4, 40);
    cairo_line_to(cr, tx + tw, 39);
    cairo_line_to(cr, tx + tw + 8, 46);
    cairo_line_to(cr, tx + tw + 6, 52);
    cairo_close_path(cr);
    Shaded(cr, s.base, 39, 52);
    cairo_fill(cr);
    // One pass covers hull and turret together so the pattern runs across both. It comes before
    // the gun and hatch, which stay in plain dark paint.
    CamoBlotches(cr, rng, s, 12, 40, 80, 24);
    // barrel
    double len = rng.Range(30, 44);
    // The barrel starts at tx + tw + 4 and its length is capped at 96 - tx - tw, so it can end no
    // further right than x = 100. With tx and tw both 40 it starts at 84 and is cut to 16. With
    // both at 30 it starts at 64 and has room for 36.
    FillRect(cr, tx + tw + 4, 43, std::min(len, 96 - tx - tw), 3, s.dark);
    // The muzzle piece ends at the barrel tip or at x = 96, whichever is further left, so it stays
    // whole inside the picture. A tip at 94 puts it from 89 to 94, and a barrel that runs to 100
    // carries it from 91 to 96.
    if (rng.Chance(0.6)) FillRect(cr, std::min(96.0, tx + tw + 4 + len) - 5, 42, 5, 5, s.dark);
    // hatch, antenna, reactive armour
    FillRect(cr, tx + 8, 36, 10, 4, s.dark);
    // The foot of the antenna is fixed to the turret and its top lands between y = 14 and y = 24.
    cairo_move_to(cr, tx + 6, 38);
    cairo_line_to(cr, tx + 2, 14 + rng.Range(0, 10));
    SetColor(cr, pal::kBlack);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Blocks six wide at a pitch of seven leave a one-unit gap between neighbours. The loop gives
    // eleven of them, from x = 14 to a last one at 84.
    if (rng.Chance(0.5))
        for (double x = 14; x < 86; x += 7) FillRect(cr, x, 53, 6, 5, Shade(s.base, 0.85));
    Marking(cr, rng, tx + tw / 2, 46, 3.5);
}

// Draws both light and heavy vehicles from one outline. The heavy flag raises the roof from y = 48
// to 42, moves the front of the roofline, swaps the windscreen for vision slits, allows tracks or
// more axles and makes a turret likelier.
void DrawArmouredCar(cairo_t* cr, Rng& rng, bool heavy) {
    Scheme s = Camo(rng);
    // The axle count is drawn for every heavy vehicle, including one that turns out to be tracked
    // and then ignores it.
    int axles = heavy ? rng.Int(3, 4) : 2;
    // A light vehicle stops at the first test and spends no random draw here, so its later choices
    // come from a different point in the sequence than those of a heavy one.
    bool tracked = heavy && rng.Chance(0.3);
    GroundShadow(cr, 50, 82, 84);
    double top = heavy ? 42 : 48;
    cairo_move_to(cr, 6, 72);
    cairo_line_to(cr, 8, top + 8);
    cairo_line_to(cr, heavy ? 20 : 30, top);
    cairo_line_to(cr, 80, top);
    cairo_line_to(cr, 94, top + 12);
    cairo_line_to(cr, 94, 72);
    cairo_close_path(cr);
    Shaded(cr, s.base, top, 72);
    cairo_fill(cr);
    CamoBlotches(cr, rng, s, 10, top, 80, 26);
    if (!heavy) {  // windscreen of a light vehicle
        cairo_move_to(cr, 32, top + 2);
        cairo_line_to(cr, 50, top + 2);
        cairo_line_to(cr, 50, top + 11);
        cairo_line_to(cr, 27, top + 11);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x20303a));
        cairo_fill(cr);
    } else {
        // Five slits at x = 24, 36, 48, 60 and 72, placed relative to the roof so they move with
        // it.
        for (double x = 24; x < 80; x += 12) FillRect(cr, x, top + 8, 6, 3, Hex(0x151a1f));
    }
    if (tracked) {
        RoundRect(cr, 8, 68, 84, 14, 7);
        SetColor(cr, Hex(0x1c1c1a));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) Wheel(cr, 15 + i * 14, 75, 5);
    } else {
        // The axles share a span of 64 from x = 18 to x = 82. Two axles sit at the ends, and four
        // sit about 21.3 apart. The count must stay at two or more because the gap is divided by
        // axles - 1.
        for (int i = 0; i < axles; ++i) Wheel(cr, 18 + i * (64.0 / (axles - 1)), 74, heavy ? 8 : 9);
    }
    if (rng.Chance(heavy ? 0.8 : 0.5)) {  // a turret or a gun mount
        double tx = rng.Range(40, 55);
        // The box runs from nine units above the roofline to one unit below it, so it sits into
        // the hull with no gap. The gun starts two units inside the box for the same reason, and
        // at its longest ends at x = 99.
        RoundRect(cr, tx, top - 9, 20, 10, 3);
        SetColor(cr, s.base);
        cairo_fill(cr);
        FillRect(cr, tx + 18, top - 6, rng.Range(14, 26), 2.5, s.dark);
    }
    if (rng.Chance(0.5)) {
        cairo_move_to(cr, 82, top);
        cairo_line_to(cr, 86, top - 22);
        SetColor(cr, pal::kBlack);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    Marking(cr, rng, 70, top + 14, 4);
}

// Draws a missile carrier in one of two forms, wheeled with a cab or tracked without one. The
// launcher is built flat in its own coordinates and then raised as a whole by a rotation.
void DrawSam(cairo_t* cr, Rng& rng) {
    Scheme s = Camo(rng);
    GroundShadow(cr, 50, 82, 84);
    bool tracked = rng.Chance(0.4);
    // chassis
    RoundRect(cr, 6, 58, 88, 14, 3);
    Shaded(cr, s.base, 58, 72);
    cairo_fill(cr);
    if (!tracked) {  // the cab
        RoundRect(cr, 74, 44, 20, 16, 3);
        Shaded(cr, s.base, 44, 60);
        cairo_fill(cr);
        FillRect(cr, 84, 47, 8, 6, Hex(0x20303a));
        // Two wheels stand under the launcher at the rear and one under the cab, which leaves the
        // middle of the chassis open.
        for (double x : {14.0, 30.0, 80.0}) Wheel(cr, x, 74, 7);
    } else {
        RoundRect(cr, 6, 68, 88, 13, 6);
        SetColor(cr, Hex(0x1c1c1a));
        cairo_fill(cr);
        // The six road wheels come after the dark track band, which would otherwise hide them.
        for (int i = 0; i < 6; ++i) Wheel(cr, 13 + i * 15, 75, 4.5);
    }
    // launcher with missiles at an angle
    int missiles = rng.Int(2, 4);
    // The y axis points down, so a negative angle lifts the right-hand end. The range is about 20
    // to 43 degrees above level.
    double angle = -rng.Range(0.35, 0.75);
    cairo_save(cr);
    // Makes the pivot at (30, 56) the origin, just above the chassis top at y = 58. Everything up
    // to the matching restore is measured along and across the launch rail.
    cairo_translate(cr, 30, 56);
    cairo_rotate(cr, angle);
    FillRect(cr, -6, -2, 50, 4, s.dark);
    for (int i = 0; i < missiles; ++i) {
        // Missiles stack away from the rail at -5, -10, -15 and -20. Each body is four units thick
        // at a pitch of five, which leaves a thin line between them.
        double y = -5 - i * 5;
        RoundRect(cr, -4, y - 2, 46, 4, 2);
        SetColor(cr, Mix(pal::kWhite, s.second, 0.3));
        cairo_fill(cr);
        // The nose is left as an open path, since cairo_fill closes it with a straight line along
        // the front of the body.
        cairo_move_to(cr, 42, y - 2);
        cairo_line_to(cr, 48, y);
        cairo_line_to(cr, 42, y + 2);
        SetColor(cr, pal::kRed);
        cairo_fill(cr);
        FillRect(cr, -4, y - 3.5, 5, 7, s.dark);
    }
    cairo_restore(cr);
    if (rng.Chance(0.5)) {  // radar dish
        SetColor(cr, s.second);
        DrawGlyph(cr, Glyph::Radar, 58, 30, 18, 28);
    }
    Marking(cr, rng, 20, 65, 3);
}

// Draws a car or, when the name contains "Motor" with that exact capital, a motorcycle with rider.
// The police flag decides paint, window tint and lights for a car. The motorcycle takes only its
// paint from the flag and carries its rider and lights either way.
void DrawCivilianCar(cairo_t* cr, Rng& rng, bool police, const std::string& name) {
    bool bike = name.find("Motor") != std::string::npos;
    GroundShadow(cr, 50, 80, bike ? 50 : 88);
    // clang-format off
    static const uint32_t kCrime[] = {0x101010, 0x2a2a30, 0x4a0a10, 0x1a2a4a, 0x3a3a3a, 0x0a2a1a, 0x5a5a60};
    // clang-format on
    Rgb body = police ? (rng.Chance(0.5) ? Hex(0xe8e8ec) : Hex(0x1a2a6a)) : Hex(kCrime[rng.Int(0, 6)]);
    if (bike) {
        // The wheels come first so that the frame stroked between their hubs lies over them.
        Wheel(cr, 28, 70, 11), Wheel(cr, 74, 70, 11);
        cairo_move_to(cr, 28, 70);
        cairo_line_to(cr, 46, 54);
        cairo_line_to(cr, 66, 54);
        cairo_line_to(cr, 74, 70);
        SetColor(cr, body);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // No colour is set for the seat because the source is still the body colour used for the
        // frame.
        RoundRect(cr, 40, 48, 26, 8, 3);
        cairo_fill(cr);
        SetColor(cr, Hex(0x202830));
        DrawGlyph(cr, Glyph::Police, 40, 20, 26, 34);
        FillRect(cr, 62, 40, 6, 4, pal::kRed);
        FillRect(cr, 68, 40, 6, 4, Hex(0x2050ff));
        // Leaves early, so none of the car parts below are drawn over the motorcycle.
        return;
    }
    // A taller roof is reserved for civilian cars, and a police car spends no random draw on it.
    bool suv = !police && rng.Chance(0.4);
    double roof = suv ? 40 : 46;
    cairo_move_to(cr, 4, 72);
    cairo_line_to(cr, 5, 58);
    cairo_line_to(cr, 24, 55);
    cairo_line_to(cr, 34, roof);
    cairo_line_to(cr, 70, roof);
    cairo_line_to(cr, 82, 55);
    cairo_line_to(cr, 96, 58);
    cairo_line_to(cr, 96, 72);
    cairo_close_path(cr);
    Shaded(cr, body, roof, 72);
    cairo_fill(cr);
    // windows
    cairo_move_to(cr, 36, roof + 2);
    // Both panes go into one path and are filled together. The first ends at x = 52 and the second
    // starts at x = 55, and the body colour between them forms the door pillar.
    cairo_line_to(cr, 52, roof + 2);
    cairo_line_to(cr, 52, 55);
    cairo_line_to(cr, 28, 55);
    cairo_close_path(cr);
    cairo_move_to(cr, 55, roof + 2);
    cairo_line_to(cr, 68, roof + 2);
    cairo_line_to(cr, 78, 55);
    cairo_line_to(cr, 55, 55);
    cairo_close_path(cr);
    SetColor(cr, police ? Hex(0x5a7080) : Hex(0x0a0c10));
    cairo_fill(cr);
    Wheel(cr, 24, 72, 8.5), Wheel(cr, 78, 72, 8.5);
    FillRect(cr, 92, 60, 4, 3, Hex(0xfff0b0));
    if (police) {
        // The red and blue lamps meet at x = 52, near the middle of the roof, and rest on the
        // roofline whatever its height.
        FillRect(cr, 44, roof - 5, 8, 5, pal::kRed);
        FillRect(cr, 52, roof - 5, 8, 5, Hex(0x2050ff));
        // The red component tells the two police paints apart: 0xe8 is about 0.91 and 0x1a about
        // 0.10. A pale car gets dark blue stripe and lettering and a dark car gets white, so the
        // word stays readable on both.
        FillRect(cr, 8, 62, 86, 3, body.r > 0.5 ? Hex(0x1a2a6a) : pal::kWhite);
        Text(cr, 40, 58, "POLICE", Font::SansBold, 7, body.r > 0.5 ? Hex(0x1a2a6a) : pal::kWhite);
    } else if (rng.Chance(0.5)) {
        FillRect(cr, 6, 63, 88, 1, Hex(0xc0a040));  // a gold pinstripe
    }
}

// ---- aircraft -----------------------------------------------------------------------------------

void DrawFighter(cairo_t* cr, Rng& rng, bool attacker) {
    Scheme s = Camo(rng);
    // Replaces the camouflage with greys for about four aircraft in ten. Camo has already made its
    // draw by then, so the draws that follow start from the same point either way.
    if (rng.Chance(0.4)) s = {Hex(0x8a949c), Hex(0xa8b0b8), Hex(0x4a5258)};  // air superiority grey
    cairo_save(cr);
    // Moving the origin to (50, 52), rotating and moving back tilts the whole aircraft about its
    // own middle. Negative angles lift the nose, which points right, so most tilts show a climb.
    // The matching restore is at the very end so that the stores and marking tilt too.
    cairo_translate(cr, 50, 52);
    cairo_rotate(cr, rng.Range(-0.18, 0.05));
    cairo_translate(cr, -50, -52);
    bool twinTail = rng.Chance(0.45);
    double noseLen = rng.Range(12, 20);
    // wing seen below the fuselage
    double sweep = attacker ? rng.Range(6, 14) : rng.Range(14, 26);
    // A larger sweep carries the wing tip further back. A sweep of 20 on a fighter puts the tip
    // between x = 24 and x = 40. A sweep of 10 on an attacker puts it between 30 and 44, with the
    // front corner two units lower. The fuselage drawn next hides the root.
    cairo_move_to(cr, 40, 54);
    cairo_line_to(cr, 64, 54);
    cairo_line_to(cr, 48 - sweep * 0.4, 66 + (attacker ? 2 : 0));
    cairo_line_to(cr, 36 - sweep * 0.6, 66);
    cairo_close_path(cr);
    SetColor(cr, Shade(s.base, 0.7));
    cairo_fill(cr);
    // fuselage
    cairo_move_to(cr, 8, 50);
    cairo_line_to(cr, 14, 46);
    // noseLen moves only the point where the straight spine turns into the nose curve, between x =
    // 74 and x = 75.6. The tip itself stays at x = 98.
    cairo_line_to(cr, 78 - noseLen * 0.2, 45);
    cairo_curve_to(cr, 90, 46, 96, 49, 98, 51);
    cairo_curve_to(cr, 94, 53, 88, 56, 76, 56);
    cairo_line_to(cr, 10, 57);
    cairo_close_path(cr);
    Shaded(cr, s.base, 44, 57);
    cairo_fill(cr);
    CamoBlotches(cr, rng, s, 14, 45, 60, 11);
    // tail
    cairo_move_to(cr, 12, 47);
    cairo_line_to(cr, 10 + rng.Range(0, 6), 26 + rng.Range(0, 8));
    cairo_line_to(cr, 22, 28 + rng.Range(0, 6));
    cairo_line_to(cr, 32, 46);
    cairo_close_path(cr);
    Shaded(cr, s.base, 26, 47);
    cairo_fill(cr);
    // The second fin is a flat, darker shape painted over the first and set further forward, so
    // the two read as a pair at slightly different depths.
    if (twinTail) {
        cairo_move_to(cr, 18, 46);
        cairo_line_to(cr, 18, 32);
        cairo_line_to(cr, 26, 33);
        cairo_line_to(cr, 36, 46);
        cairo_close_path(cr);
        SetColor(cr, Shade(s.base, 0.75));
        cairo_fill(cr);
    }
    // tailplane, canopy, intake, nozzle
    cairo_move_to(cr, 8, 53);
    cairo_line_to(cr, 26, 53);
    cairo_line_to(cr, 12, 60);
    cairo_line_to(cr, 6, 60);
    cairo_close_path(cr);
    SetColor(cr, Shade(s.base, 0.8));
    cairo_fill(cr);
    // The curve bulges above the spine and the closing line runs along y = 46, so the glass
    // appears set into the fuselage. Its own gradient gives a pale top and a dark base, which
    // Shaded could not do with a single colour.
    cairo_move_to(cr, 64, 46);
    cairo_curve_to(cr, 68, 38, 78, 38, 84, 46);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 38, 0, 46);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.9, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.3, 0.4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    FillRect(cr, 50, 50, 12, 5, Hex(0x101418));
    FillRect(cr, 6, 49, 4, 6, Hex(0x302a28));
    // stores
    int stores = attacker ? rng.Int(3, 5) : rng.Int(1, 3);
    // Stores hang seven units apart from x = 34. Five bombs therefore end at x = 69.
    for (int i = 0; i < stores; ++i) {
        double x = 34 + i * 7;
        if (attacker) {
            RoundRect(cr, x, 61, 7, 4, 2);
            SetColor(cr, Hex(0x3a3f30));
        } else {
            // The white body is painted at once, while the red tip is left as a path. Both
            // branches hand an unfilled path and its colour to the one cairo_fill after them.
            FillRect(cr, x, 62, 10, 1.6, pal::kWhite);
            SetColor(cr, pal::kRed);
            cairo_rectangle(cr, x + 9, 62, 2, 1.6);
        }
        cairo_fill(cr);
    }
    // The point (24, 36) lies in the area of the tail fin, and the call is still inside the tilted
    // frame, so the emblem leans with the aircraft.
    Marking(cr, rng, 24, 36, 3.5);
    cairo_restore(cr);
}

// Draws a gunship facing right with fixed body lines. The random choices go into the paint, the
// undercarriage and the emblem. The translucent rotor discs stand for blades in motion.
void DrawHelicopter(cairo_t* cr, Rng& rng) {
    Scheme s = Camo(rng);
    double cx = 46;
    // rotor blur
    cairo_save(cr);
    cairo_translate(cr, cx, 30);
    // The disc is 88 wide and only six high, a circle seen almost edge on. It reaches from x = 2
    // to x = 90 around the mast.
    cairo_scale(cr, 44, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x202020), 0.45);
    cairo_fill(cr);
    FillRect(cr, cx - 2, 30, 4, 10, Hex(0x202020));
    // body
    cairo_move_to(cr, 20, 50);
    cairo_curve_to(cr, 24, 38, 60, 36, 72, 44);
    cairo_curve_to(cr, 80, 50, 76, 62, 66, 64);
    cairo_line_to(cr, 26, 62);
    cairo_close_path(cr);
    Shaded(cr, s.base, 36, 64);
    cairo_fill(cr);
    // tail boom and rotor
    cairo_move_to(cr, 24, 48);
    cairo_line_to(cr, 2, 46);
    cairo_line_to(cr, 2, 51);
    cairo_line_to(cr, 24, 56);
    cairo_close_path(cr);
    SetColor(cr, s.base);
    cairo_fill(cr);
    // This disc is partly beyond the left edge, since its centre is at x = 4 and its radius is 7.
    // The canvas cuts off the rest.
    cairo_arc(cr, 4, 44, 7, 0, 2 * M_PI);
    SetColor(cr, Hex(0x202020), 0.4);
    cairo_fill(cr);
    // The blotches go down before the canopy and the wing, which keeps the glass and the weapons
    // free of camouflage.
    CamoBlotches(cr, rng, s, 24, 40, 46, 20);
    // tandem canopy
    cairo_move_to(cr, 50, 42);
    cairo_curve_to(cr, 58, 36, 70, 38, 74, 47);
    cairo_line_to(cr, 52, 48);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x203848));
    cairo_fill(cr);
    // stub wing with rocket pods, chin gun, skids or wheels
    FillRect(cr, 36, 54, 20, 3, s.dark);
    // Both pods are added to one path and filled together by the single cairo_fill below.
    RoundRect(cr, 36, 57, 9, 5, 2);
    RoundRect(cr, 47, 57, 9, 5, 2);
    SetColor(cr, Hex(0x2a2a2a));
    cairo_fill(cr);
    FillRect(cr, 72, 60, 12, 2, Hex(0x151515));
    // Either a long skid on two struts or a pair of wheels. The struts run from y = 62 to y = 72,
    // exactly where the skid begins.
    if (rng.Chance(0.5)) {
        FillRect(cr, 26, 72, 48, 2.5, Hex(0x202020));
        FillRect(cr, 34, 62, 2, 10, Hex(0x202020));
        FillRect(cr, 62, 62, 2, 10, Hex(0x202020));
    } else {
        Wheel(cr, 32, 68, 4), Wheel(cr, 64, 68, 4);
    }
    Marking(cr, rng, 34, 52, 3);
}

// Sorts the load into four size classes and derives the whole aircraft from the class: length,
// height, wing position, tail, engines and windows. Loads up to 3 give class 0, up to 12 class 1,
// up to 50 class 2 and anything above class 3. A load of zero also falls in class 0.
void DrawCargoPlane(cairo_t* cr, Rng& rng, int tonnes) {
    int cls = tonnes <= 3 ? 0 : tonnes <= 12 ? 1 : tonnes <= 50 ? 2 : 3;
    // clang-format off
    static const uint32_t kLiveries[] = {0xe8e8ec, 0xf0f0e8, 0xd8dce0, 0x9aa4aa, 0x6a7468};
    static const uint32_t kStripes[] = {0xc81e1e, 0x1a3a8a, 0x2a8a3a, 0xe8a020, 0x202020};
    // clang-format on
    Rgb body = Hex(kLiveries[cls == 3 ? rng.Int(3, 4) : rng.Int(0, 2)]);
    // The stripe comes from the same five colours for every class. The body colour does not: class
    // 3 uses the last two liveries and the smaller classes the first three.
    Rgb stripe = Hex(kStripes[rng.Int(0, 4)]);
    // A load of 40 gives class 2, so the aircraft is 84 long and 14.4 high, which puts its left
    // end at x = 8 and its top at y = 42.8. Class 3 reaches a length of 96, close to the full
    // width, so a larger class would not fit these formulas.
    double len = 60 + cls * 12, h = 8 + cls * 3.2;
    double x0 = 50 - len / 2, y0 = 50 - h / 2;
    // The smallest and the largest class carry the wing on top of the fuselage. The other two
    // carry it low, and only they show a far wing below the body.
    bool highWing = cls == 0 || cls == 3;
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -rng.Range(0.02, 0.12));
    cairo_translate(cr, -50, -50);
    // The far wing is darker and goes down before the fuselage, which covers its root and makes it
    // look further away.
    if (!highWing) {  // far wing
        cairo_move_to(cr, x0 + len * 0.42, y0 + h * 0.7);
        cairo_line_to(cr, x0 + len * 0.62, y0 + h * 0.7);
        cairo_line_to(cr, x0 + len * 0.4, y0 + h + 8 + cls * 2);
        cairo_line_to(cr, x0 + len * 0.32, y0 + h + 8 + cls * 2);
        cairo_close_path(cr);
        SetColor(cr, Shade(body, 0.6));
        cairo_fill(cr);
    }
    // fuselage
    cairo_move_to(cr, x0, y0 + h * 0.3);
    cairo_line_to(cr, x0 + len * 0.85, y0);
    cairo_curve_to(cr, x0 + len * 0.97, y0, x0 + len + 2, y0 + h * 0.6, x0 + len, y0 + h * 0.8);
    cairo_line_to(cr, x0 + len * 0.1, y0 + h);
    cairo_close_path(cr);
    Shaded(cr, body, y0, y0 + h);
    cairo_fill(cr);
    // tail: T-tail for jets and the big lifters
    double finH = h * 1.6 + 4;
    // The fin grows with the body height. In class 3 it is about 32 units tall and its top is near
    // y = 9, still inside the picture.
    cairo_move_to(cr, x0 + 2, y0 + h * 0.3);
    cairo_line_to(cr, x0 - 2, y0 - finH);
    cairo_line_to(cr, x0 + 6, y0 - finH);
    cairo_line_to(cr, x0 + len * 0.2, y0 + 1);
    cairo_close_path(cr);
    SetColor(cr, Shade(body, 0.9));
    cairo_fill(cr);
    // Puts a tailplane across the top of the fin for classes 1 and 3. The stripe on the fin is
    // painted after it and starts three units below the top.
    if (cls == 1 || cls == 3) FillRect(cr, x0 - 6, y0 - finH, 16, 2.5, Shade(body, 0.75));
    FillRect(cr, x0 + 1, y0 - finH + 3, 4, finH * 0.5, stripe);
    // near wing
    double wy = highWing ? y0 + 1 : y0 + h * 0.65;
    // The root follows wy, near the top of the body for a high wing and about two thirds of the
    // way down for a low one. The underwing engines use the same value and so move with the wing.
    cairo_move_to(cr, x0 + len * 0.42, wy);
    cairo_line_to(cr, x0 + len * 0.64, wy);
    cairo_line_to(cr, x0 + len * 0.5, wy + 4 + cls);
    cairo_line_to(cr, x0 + len * 0.38, wy + 4 + cls);
    cairo_close_path(cr);
    SetColor(cr, Shade(body, 0.75));
    cairo_fill(cr);
    // engines
    if (cls == 0) {
        FillRect(cr, x0 + len + 1, y0 + h * 0.2, 1.2, h * 0.8, Hex(0x303030));  // propeller
    } else if (cls == 1) {
        RoundRect(cr, x0 + len * 0.12, y0 - 2, 12, 5, 2.5);
        SetColor(cr, Shade(body, 0.7));
        cairo_fill(cr);
    } else {
        // The second pod of class 3 sits 8 percent of the length further back and one unit lower.
        // At a length of 96 they start at about x = 48 and x = 40.
        int engines = cls == 3 ? 2 : 1;
        for (int i = 0; i < engines; ++i) {
            RoundRect(cr, x0 + len * (0.48 - i * 0.08), wy + 3 + i, 10, 5, 2.5);
            SetColor(cr, Shade(body, 0.55));
            cairo_fill(cr);
        }
    }
    // livery stripe, windows, cockpit
    FillRect(cr, x0 + len * 0.1, y0 + h * 0.55, len * 0.86, 1.4, stripe);
    // Class 3 gets no cabin windows. For the others the number of windows follows from the length,
    // because the spacing is fixed at 3.5.
    if (cls != 3)
        for (double x = x0 + len * 0.25; x < x0 + len * 0.8; x += 3.5)
            FillRect(cr, x, y0 + h * 0.3, 1.5, 1.5, Hex(0x202830));
    cairo_move_to(cr, x0 + len * 0.9, y0 + h * 0.15);
    cairo_line_to(cr, x0 + len * 0.98, y0 + h * 0.4);
    cairo_line_to(cr, x0 + len * 0.88, y0 + h * 0.4);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x101820));
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- small arms (side view on felt) -------------------------------------------------------------

void DrawGun(cairo_t* cr, Rng& rng, int subtype) {
    // Metal and grip are chosen before the seed is taken, so they lie outside the part that is
    // replayed and hold for both passes.
    Rgb metal = Mix(Hex(0x25282c), Hex(0x9a9ca0), rng.Range(0, 0.7));
    Rgb grip = rng.Chance(0.5) ? Hex(0x6a4228) : Hex(0x282828);
    // Draws one number to serve as the seed for everything that follows. Each pass starts a fresh
    // generator from it and so makes the same choices in the same order.
    const uint64_t seed = rng.Next();
    rng = Rng(seed);
    // a soft shadow on the foam, then the gun itself
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        // The first pass is shifted right and down by a few units and becomes the shadow, and the
        // second draws the gun in its true place on top.
        cairo_translate(cr, 50 + (pass == 0 ? 2.5 : 0), 50 + (pass == 0 ? 3 : 0));
        cairo_rotate(cr, rng.Range(-0.2, 0.05));
        cairo_scale(cr, subtype == 1 ? 1.25 : 1.08, subtype == 1 ? 1.25 : 1.08);
        cairo_translate(cr, -50, -50);
        if (pass == 0) {
            // Sends the shadow pass to a temporary layer instead of the picture. The gun is drawn
            // there in full colour, but only its coverage is used in the end.
            cairo_push_group(cr);
        }
        if (subtype == 1) {  // hand gun
            // The slide is centred on x = 50 and all other parts are measured from its left end,
            // so the grip and guard stay attached at any length.
            double l = rng.Range(52, 70);
            RoundRect(cr, 50 - l / 2, 36, l, 14, 2);
            Shaded(cr, metal, 36, 50);
            cairo_fill(cr);
            // Five grooves, at 4, 6.5, 9, 11.5 and 14 units from the rear of the slide.
            for (double x = 50 - l / 2 + 4; x < 50 - l / 2 + 16; x += 2.5)
                FillRect(cr, x, 38, 1, 8, Shade(metal, 0.6));
            cairo_move_to(cr, 50 - l / 2 + 4, 50);
            cairo_line_to(cr, 50 - l / 2 + 20, 50);
            cairo_line_to(cr, 50 - l / 2 + 16, 78);
            cairo_line_to(cr, 50 - l / 2 + 1, 78);
            cairo_close_path(cr);
            Shaded(cr, grip, 50, 78);
            cairo_fill(cr);
            // With y pointing down, the arc from 0 to pi is the lower half of the circle, which
            // hangs below the slide.
            cairo_arc(cr, 50 - l / 2 + 27, 54, 5, 0, M_PI);  // trigger guard
            SetColor(cr, metal);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if (rng.Chance(0.3))
                FillRect(cr, 50 + l / 2, 40, rng.Range(10, 18), 7, Hex(0x101010));  // suppressor
        } else {
            // Subtype 6 gets the ammunition box, belt and bipod, and subtype 4 the curved
            // magazine. Every other long gun gets a plain straight magazine. Both special kinds
            // also get a handguard over the barrel.
            bool mg = subtype == 6, assault = subtype == 4;
            // The machine gun has a fixed length and the others vary from 78 to 90. Parts placed
            // by x0 plus a constant keep their size, while the receiver, barrel and bipod scale
            // with the length.
            double l = mg ? 92 : rng.Range(78, 90), x0 = 50 - l / 2;
            // stock
            cairo_move_to(cr, x0, 44);
            cairo_line_to(cr, x0 + 20, 42);
            cairo_line_to(cr, x0 + 22, 50);
            cairo_line_to(cr, x0, 58);
            cairo_close_path(cr);
            Shaded(cr, rng.Chance(0.5) ? grip : metal, 42, 58);
            cairo_fill(cr);
            // receiver and barrel
            RoundRect(cr, x0 + 20, 40, l * 0.42, 10, 2);
            Shaded(cr, metal, 40, 50);
            cairo_fill(cr);
            FillRect(cr, x0 + 20 + l * 0.42, 43, l * 0.5, 3.5, Shade(metal, 0.8));
            if (assault || mg)
                FillRect(cr, x0 + 22 + l * 0.42, 40, l * 0.2, 9, Shade(grip, 1.1));  // handguard
            // grip and magazine
            cairo_move_to(cr, x0 + 26, 50);
            cairo_line_to(cr, x0 + 33, 50);
            cairo_line_to(cr, x0 + 30, 64);
            cairo_line_to(cr, x0 + 24, 64);
            cairo_close_path(cr);
            SetColor(cr, grip);
            cairo_fill(cr);
            if (assault) {
                cairo_move_to(cr, x0 + 37, 50);
                cairo_curve_to(cr, x0 + 38, 60, x0 + 42, 66, x0 + 48, 70);
                cairo_line_to(cr, x0 + 54, 66);
                cairo_curve_to(cr, x0 + 48, 62, x0 + 45, 56, x0 + 45, 50);
                cairo_close_path(cr);
                SetColor(cr, Shade(metal, 0.7));
                cairo_fill(cr);
            } else if (mg) {
                FillRect(cr, x0 + 34, 50, 12, 10, Hex(0x3a4a2a));  // ammunition box
                for (double x = x0 + 30; x < x0 + 46; x += 3)
                    FillRect(cr, x, 48, 2, 3, Hex(0xc8a040));  // belt
                // Two legs start from the same point under the barrel as separate subpaths, and
                // one stroke draws both.
                cairo_move_to(cr, x0 + l * 0.8, 46);
                cairo_line_to(cr, x0 + l * 0.74, 70);
                cairo_move_to(cr, x0 + l * 0.8, 46);
                cairo_line_to(cr, x0 + l * 0.88, 70);
                SetColor(cr, Shade(metal, 0.7));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            } else {
                FillRect(cr, x0 + 37, 50, 6, 12, Shade(metal, 0.7));
            }
            // The machine gun is excluded before the draw is made. The two small blocks fill the
            // space between the scope and the receiver top at y = 40.
            if (!mg && rng.Chance(0.5)) {  // a scope
                RoundRect(cr, x0 + 26, 33, 26, 5, 2.5);
                SetColor(cr, Hex(0x101010));
                cairo_fill(cr);
                FillRect(cr, x0 + 34, 38, 2, 2, Hex(0x101010));
                FillRect(cr, x0 + 44, 38, 2, 2, Hex(0x101010));
            }
        }
        if (pass == 0) {
            // Takes the finished layer back as a pattern and paints even black through its
            // opacity. Overlapping parts of the gun therefore give one uniform shadow and do not
            // darken each other, as they would if each were painted translucent.
            cairo_pattern_t* shape = cairo_pop_group(cr);
            SetColor(cr, pal::kBlack, 0.35);
            cairo_mask(cr, shape);
            cairo_pattern_destroy(shape);
        }
        cairo_restore(cr);
        // The generator belongs to the caller, so it too is left at the start of this seed after
        // the last pass. Any choice added to the drawing after this loop would repeat values
        // already used for the gun.
        rng = Rng(seed);  // the gun repeats the shadow's shape exactly
    }
}

// ---- people -------------------------------------------------------------------------------------

enum class Role {
    // The order of the roles carries no meaning, because the code names or compares them and never
    // uses their numeric values.
    Secretary,
    Escort,
    Lawyer,
    Politician,
    Bodyguard,
    Criminal,
    Police,
    SpecialPolice,
    Soldier,
    SpecialSoldier,
    Agent,
    Dictator,
    Warlord,
    DrugLord,
};

// The invented people of the catalogue carry a given name first; a portrait must agree with it.
// Rows named by rank or role ("Corporal II", "Politician3") have none and are drawn either way.
std::optional<bool> FemaleGivenName(const std::string& name) {
    // Both lists are built once and then kept. A given name belongs in one of them only; if it
    // were in both, the women's list would win because it is tested first.
    static const std::set<std::string> kWomen = {
        "Alina", "Anouk", "Carla", "Dora",  "Elke",  "Fleur", "Hanna",  "Ilona", "Ines",  "Irina", "Jana",
        "Kira",  "Leila", "Lidia", "Livia", "Maren", "Marta", "Mirela", "Nadia", "Nika",  "Odile", "Paula",
        "Petra", "Rina",  "Selma", "Siri",  "Sonja", "Talia", "Tessa",  "Vera",  "Wilma", "Yara"};
    static const std::set<std::string> kMen = {
        "Adrian", "Anton", "Boris", "Bruno",   "Caspar", "Cyril",  "Dario", "Dmitar",
        "Elias",  "Emil",  "Felix", "Filip",   "Goran",  "Gustav", "Hugo",  "Isak",
        "Jakob",  "Jonas", "Karel", "Kasimir", "Leon",   "Lukas",  "Marek", "Matteo",
        "Niko",   "Nils",  "Oskar", "Pavel",   "Rafael", "Tomas",  "Viktor"};
    // Takes the text before the first space. A name without a space is used whole, since find then
    // returns npos and substr accepts that as "to the end". "Corporal II" is looked up as
    // "Corporal", matches neither list and gives no answer.
    const std::string given = name.substr(0, name.find(' '));
    if (kWomen.count(given)) return true;
    if (kMen.count(given)) return false;
    return std::nullopt;
}

// Turns a catalogue category and subtype into a role. Category 4 is settled first and ignores the
// target flag, then targets are handled, then the ordinary subtypes. Only targets other than
// subtype 5 use a random draw, so for the rest the role leaves the generator untouched.
Role RoleOf(int category, int subtype, bool target, Rng& rng) {
    if (category == 4) {
        const Role kRoles[] = {Role::Secretary, Role::Escort, Role::Lawyer, Role::Politician};
        // Clamping keeps the index inside the four entries: subtype 0 or below gives Secretary,
        // and anything above 4 gives Politician.
        return kRoles[std::clamp(subtype, 1, 4) - 1];
    }
    if (target) {
        if (subtype == 5) return Role::Dictator;
        if (subtype == 7) return rng.Chance(0.5) ? Role::Dictator : Role::Agent;
        return rng.Chance(0.5) ? Role::Warlord : Role::DrugLord;
    }
    // DrawUnitPicture sends subtypes 8 and 9 of category 5 to the vehicle painter, so the default
    // here mainly serves subtype 7.
    switch (subtype) {
        case 1:
            return Role::Bodyguard;
        case 2:
            return Role::Criminal;
        case 3:
            return Role::Police;
        case 4:
            return Role::SpecialPolice;
        case 5:
            return Role::Soldier;
        case 6:
            return Role::SpecialSoldier;
        default:
            return Role::Agent;
    }
}

// Builds a head-and-shoulders picture in layers: backdrop, hair behind the shoulders, torso, chest
// details, head, face, then headwear or hair, and earrings last. Role and sex decide which parts
// appear, and the generator decides their variations. A draw inserted in the middle changes all
// later features of the portraits that pass through it.
void Portrait(Picture& p, Rng& rng, Role role, bool female) {
    cairo_t* cr = p.cr();
    // backdrop by role
    Rgb back = role == Role::Soldier || role == Role::SpecialSoldier || role == Role::Warlord ? Hex(0x4a5a30)
               : role == Role::Police || role == Role::SpecialPolice                          ? Hex(0x2a3a6a)
               : role == Role::Criminal || role == Role::DrugLord                             ? Hex(0x5a2a20)
               : role == Role::Secretary || role == Role::Escort                              ? Hex(0x6a3a5a)
               : role == Role::Dictator                                                       ? Hex(0x7a1a1a)
                                                                                              : Hex(0x3a4656);
    StudioBackdrop(p, Shade(back, rng.Range(0.8, 1.2)));
    // clang-format off
    static const uint32_t kSkins[] = {0xf0d0b0, 0xe0b890, 0xc89870, 0xa87450, 0x7a5030, 0x5a3a22};
    static const uint32_t kHair[] = {0x1a1410, 0x3a2a1a, 0x6a4a2a, 0xa07a40, 0xd8c080, 0x8a8a8a, 0x6a2a1a};
    // clang-format on
    Rgb skin = Hex(kSkins[rng.Int(0, 5)]);
    Rgb hair = Hex(kHair[rng.Int(0, 6)]);
    // headW and headH are half the width and half the height of the head, as they serve as radii.
    // Almost everything on the face is placed from the centre (cx, cy), so the sideways shift of
    // up to three units moves the whole person together.
    double headW = rng.Range(15, 18), headH = rng.Range(19, 22), cx = 50 + rng.Range(-3, 3), cy = 42;
    // clothing
    Rgb cloth;
    // Covers every role and has no default. A new role needs a case here, or its clothing keeps
    // whatever colour a fresh Rgb holds.
    switch (role) {
        case Role::Secretary:
            cloth = Mix(Hex(0xe8e0f0), Hex(0x8a3a5a), rng.Real());
            break;
        case Role::Escort:
            cloth = Hex(rng.Chance(0.5) ? 0x8a0a1a : 0x101010);
            break;
        case Role::Lawyer:
            cloth = Mix(Hex(0x2a2a30), Hex(0x3a3a50), rng.Real());
            break;
        case Role::Politician:
            cloth = Hex(0x1a1a2a);
            break;
        case Role::Bodyguard:
            cloth = Hex(0x101010);
            break;
        case Role::Criminal:
            cloth = Mix(Hex(0x3a2a1a), Hex(0x202020), rng.Real());
            break;
        case Role::Police:
            cloth = Hex(0x1a2a5a);
            break;
        case Role::SpecialPolice:
            cloth = Hex(0x15181c);
            break;
        case Role::Soldier:
        case Role::Warlord:
            cloth = Hex(0x4a5228);
            break;
        case Role::SpecialSoldier:
            cloth = Hex(0x3a4020);
            break;
        case Role::Agent:
            cloth = Mix(Hex(0x8a7a5a), Hex(0x2a2a2a), rng.Real());
            break;
        case Role::Dictator:
            cloth = Hex(rng.Chance(0.5) ? 0x3a4a2a : 0x5a6a7a);
            break;
        case Role::DrugLord:
            cloth = Hex(rng.Chance(0.5) ? 0xe8e4d8 : 0x6a1a1a);
            break;
    }
    // The long hair has to be painted now, so that the neck, the shoulders and the head cover its
    // middle and leave only the sides showing.
    if (female && (role == Role::Secretary || role == Role::Escort) && rng.Chance(0.7)) {
        // long hair behind the shoulders
        RoundRect(cr, cx - headW - 4, cy - headH * 0.6, headW * 2 + 8, headH * 2.2, 12);
        SetColor(cr, hair);
        cairo_fill(cr);
    }
    // neck and shoulders
    FillRect(cr, cx - 6, cy + headH * 0.7, 12, 14, Shade(skin, 0.85));
    cairo_move_to(cr, cx - 40, 100);
    cairo_curve_to(cr, cx - 38, 74, cx - 20, 68, cx, 68);
    cairo_curve_to(cr, cx + 20, 68, cx + 38, 74, cx + 40, 100);
    cairo_close_path(cr);
    Shaded(cr, cloth, 66, 100);
    cairo_fill(cr);
    // role details on the chest
    switch (role) {
        // These four share a white shirt front and a tie. The V is painted over the clothing, and
        // the tie over the V.
        case Role::Lawyer:
        case Role::Politician:
        case Role::Bodyguard:
        case Role::Agent:
            cairo_move_to(cr, cx - 9, 68);
            cairo_line_to(cr, cx, 84);
            cairo_line_to(cr, cx + 9, 68);
            cairo_close_path(cr);
            SetColor(cr, pal::kWhite);
            cairo_fill(cr);
            cairo_move_to(cr, cx - 2.5, 70);
            cairo_line_to(cr, cx + 2.5, 70);
            cairo_line_to(cr, cx + 3.5, 90);
            cairo_line_to(cr, cx, 94);
            cairo_line_to(cr, cx - 3.5, 90);
            cairo_close_path(cr);
            // A bodyguard's tie is black and uses no random draw, while the others toss between
            // red and blue.
            SetColor(cr, role == Role::Bodyguard ? pal::kBlack : Hex(rng.Chance(0.5) ? 0x8a1a1a : 0x1a3a8a));
            cairo_fill(cr);
            if (role == Role::Politician) {
                SetColor(cr, pal::kRed);
                DrawGlyph(cr, Glyph::Flag, cx + 14, 76, 6, 6);
            }
            if (role == Role::Agent) {  // trench coat lapels
                cairo_move_to(cr, cx - 10, 68);
                cairo_line_to(cr, cx - 4, 90);
                cairo_line_to(cr, cx - 22, 78);
                cairo_close_path(cr);
                // The second lapel is a separate closed shape in the same path, mirrored about cx,
                // and one fill paints both.
                cairo_move_to(cr, cx + 10, 68);
                cairo_line_to(cr, cx + 4, 90);
                cairo_line_to(cr, cx + 22, 78);
                cairo_close_path(cr);
                SetColor(cr, Shade(cloth, 1.2));
                cairo_fill(cr);
            }
            break;
        case Role::Police:
        case Role::Dictator:
            // Three buttons, at y = 76, 84 and 92. Police and dictators share the uniform and
            // differ only in the star or the medal ribbons below.
            for (double y = 76; y < 98; y += 8) {
                cairo_arc(cr, cx, y, 1.5, 0, 2 * M_PI);
                SetColor(cr, pal::kGold);
                cairo_fill(cr);
            }
            FillRect(cr, cx - 36, 72, 14, 3, pal::kGold);
            FillRect(cr, cx + 22, 72, 14, 3, pal::kGold);
            if (role == Role::Police) {
                SetColor(cr, pal::kGold);
                DrawGlyph(cr, Glyph::Star, cx + 12, 78, 8, 8);
            } else {
                for (int i = 0; i < rng.Int(3, 6); ++i)
                    FillRect(cr, cx - 20 + i * 4, 80, 3, 6, Hex(i % 2 ? 0xc81e1e : 0xe8c84a));
            }
            break;
        case Role::Secretary:
        case Role::Escort:
            cairo_move_to(cr, cx - 10, 68);
            cairo_curve_to(cr, cx - 6, 80, cx + 6, 80, cx + 10, 68);
            cairo_close_path(cr);
            SetColor(cr, skin);
            cairo_fill(cr);
            // Nine beads hang on a parabola. The outermost, at i = 4, add nothing and sit at y =
            // 74, while the middle one adds 16 * 0.25 = 4 and sits at y = 78.
            for (int i = -4; i <= 4; ++i) {  // necklace
                cairo_arc(cr, cx + i * 2.2, 74 + (16 - i * i) * 0.25, 0.9, 0, 2 * M_PI);
                SetColor(cr, pal::kWhite);
                cairo_fill(cr);
            }
            break;
        case Role::Criminal:
        case Role::DrugLord:
            cairo_move_to(cr, cx - 10, 68);
            cairo_line_to(cr, cx, 82);
            cairo_line_to(cr, cx + 10, 68);
            cairo_close_path(cr);
            SetColor(cr, role == Role::DrugLord ? Hex(0x1a1a1a) : skin);
            cairo_fill(cr);
            if (role == Role::DrugLord || rng.Chance(0.5)) {
                // The angles cut a little off both ends of the lower half circle, so the chain
                // reads as hanging from the neck.
                cairo_arc(cr, cx, 72, 7, 0.3, M_PI - 0.3);
                SetColor(cr, pal::kGold);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
            break;
        default:  // soldiers and special police: straps and pouches
            FillRect(cr, cx - 20, 68, 4, 32, Shade(cloth, 0.6));
            FillRect(cr, cx + 16, 68, 4, 32, Shade(cloth, 0.6));
            FillRect(cr, cx - 14, 84, 10, 8, Shade(cloth, 0.75));
            FillRect(cr, cx + 4, 84, 10, 8, Shade(cloth, 0.75));
            break;
    }
    // head
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, headW, headH);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The inner circle is shifted up and to the left of the head's centre, which puts the
    // highlight there and lets the far side fall into shade.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 5, cy - 6, 2, cx, cy, headH * 1.1);
    Rgb hi = Shade(skin, 1.15), lo = Shade(skin, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Both ears go into one path. Cairo joins the second arc to the first with a straight line,
    // but each arc starts and ends at the same height, so that line and the closing one coincide
    // and enclose no area across the face.
    cairo_arc(cr, cx - headW, cy + 1, 3, 0, 2 * M_PI);
    cairo_arc(cr, cx + headW, cy + 1, 3, 0, 2 * M_PI);
    SetColor(cr, Shade(skin, 0.85));
    cairo_fill(cr);
    // Special police are masked every time and a warlord about half the time. The flag later
    // suppresses the nose, mouth, moustache and beard, and a masked warlord's helmet.
    bool masked = role == Role::SpecialPolice || (role == Role::Warlord && rng.Chance(0.5));
    if (masked) {  // balaclava with an eye slit
        cairo_save(cr);
        cairo_translate(cr, cx, cy - 1);
        // One unit wider and two units taller than the head in each radius, so no skin shows round
        // the edge of the mask.
        cairo_scale(cr, headW + 1, headH + 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, role == Role::Warlord ? Hex(0x2a2a22) : Hex(0x101214));
        cairo_fill(cr);
        // Paints a strip of skin back over the mask from y = cy - 6 to cy + 2. The eyes are
        // centred at cy - 3 and so fall within it.
        FillRect(cr, cx - headW * 0.75, cy - 6, headW * 1.5, 8, skin);
    }
    // eyes, brows, nose, mouth
    double ey = cy - 3;
    // The role is tested before each draw, so bodyguards always wear dark glasses and spend no
    // draw on them, and roles not listed here spend none either.
    bool shades = role == Role::Bodyguard || (role == Role::Agent && rng.Chance(0.6)) ||
                  (role == Role::DrugLord && rng.Chance(0.5)) || (role == Role::Dictator && rng.Chance(0.3));
    // Dark glasses replace the eyes entirely. The iris colour and the clear glasses are then not
    // drawn from the generator.
    if (shades) {
        RoundRect(cr, cx - 13, ey - 3, 11, 6, 2);
        RoundRect(cr, cx + 2, ey - 3, 11, 6, 2);
        SetColor(cr, Hex(0x050505));
        cairo_fill(cr);
        FillRect(cr, cx - 2, ey - 2, 4, 1.2, Hex(0x050505));
    } else {
        // clang-format off
        static const uint32_t kIris[] = {0x3a2a1a, 0x2a4a7a, 0x3a6a3a, 0x5a5a5a};
        // clang-format on
        Rgb iris = Hex(kIris[rng.Int(0, 3)]);
        for (double ex : {cx - 7.0, cx + 7.0}) {
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            cairo_scale(cr, 3.6, 2.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColor(cr, Hex(0xf4f0ea));
            cairo_fill(cr);
            cairo_arc(cr, ex, ey, 1.7, 0, 2 * M_PI);
            SetColor(cr, iris);
            cairo_fill(cr);
            cairo_arc(cr, ex, ey, 0.8, 0, 2 * M_PI);
            SetColor(cr, pal::kBlack);
            cairo_fill(cr);
            // A dark line along the upper edge of the eye, as wide as the eye itself.
            if (female) FillRect(cr, ex - 3.6, ey - 2.6, 7.2, 1, pal::kBlack);
        }
        // The draw comes first, so it is made for lawyers as well. A lawyer passes both tests and
        // always gets glasses. Others need 0.2 and then 0.5, which is about one in ten of those
        // without dark glasses.
        if (rng.Chance(0.2) || role == Role::Lawyer) {  // glasses
            if (role == Role::Lawyer || rng.Chance(0.5)) {
                cairo_set_line_width(cr, 0.9);
                SetColor(cr, Hex(0x202020));
                cairo_arc(cr, cx - 7, ey, 4.6, 0, 2 * M_PI);
                cairo_stroke(cr);
                cairo_arc(cr, cx + 7, ey, 4.6, 0, 2 * M_PI);
                cairo_stroke(cr);
            }
        }
    }
    if (!masked || true) {
        // Shifts the outer and inner ends of the brows in opposite directions. With 1.5 the outer
        // ends are at ey - 6.5 and the inner ones at ey - 3.5, so the brows slope down to the nose
        // and look stern. With -0.5 the inner ends are slightly higher.
        double browTilt =
            (role == Role::Criminal || role == Role::Warlord || role == Role::Dictator) ? 1.5 : -0.5;
        cairo_set_line_width(cr, female ? 1.0 : 1.8);
        SetColor(cr, Shade(hair, 0.8));
        cairo_move_to(cr, cx - 11, ey - 5 - browTilt);
        cairo_line_to(cr, cx - 3, ey - 5 + browTilt);
        cairo_move_to(cr, cx + 3, ey - 5 + browTilt);
        cairo_line_to(cr, cx + 11, ey - 5 - browTilt);
        cairo_stroke(cr);
    }
    if (!masked) {
        cairo_move_to(cr, cx, ey + 2);
        cairo_line_to(cr, cx - 2.5, ey + 9);
        cairo_line_to(cr, cx + 1.5, ey + 9.5);
        SetColor(cr, Shade(skin, 0.65));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Moves the two middle control points of the mouth. Positive values push them down the
        // page, so the corners sit higher and the mouth smiles, and negative values turn it down.
        // A value of 2 lowers the middle of the curve by 1.5 units.
        double smile = (role == Role::Secretary || role == Role::Escort || role == Role::Politician) ? 2.0
                       : role == Role::Criminal || role == Role::Warlord                             ? -1.0
                                                                                                     : 0.5;
        cairo_move_to(cr, cx - 6, ey + 14);
        cairo_curve_to(cr, cx - 2, ey + 14 + smile, cx + 2, ey + 14 + smile, cx + 6, ey + 14);
        SetColor(cr, female ? Hex(0xb01830) : Shade(skin, 0.5));
        cairo_set_line_width(cr, female ? 2.4 : 1.3);
        cairo_stroke(cr);
        if (!female && rng.Chance(role == Role::Dictator || role == Role::DrugLord ? 0.8 : 0.25)) {
            cairo_move_to(cr, cx - 7, ey + 12);
            cairo_curve_to(cr, cx - 3, ey + 9, cx + 3, ey + 9, cx + 7, ey + 12);
            SetColor(cr, hair);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        // The lower half of an ellipse starting at cy + 12, just under the mouth at cy + 11, so
        // the beard leaves the lips visible. Every unmasked warlord has one.
        if (!female && (role == Role::Warlord || (role == Role::Criminal && rng.Chance(0.5)))) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy + 12);
            cairo_scale(cr, headW * 0.85, 9);
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
            cairo_restore(cr);
            SetColor(cr, hair, 0.85);
            cairo_fill(cr);
        }
        if (role == Role::Criminal && rng.Chance(0.4)) {  // a scar
            cairo_move_to(cr, cx + 8, ey + 2);
            cairo_line_to(cr, cx + 12, ey + 10);
            SetColor(cr, Hex(0x8a3a3a));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // hair and headwear
    auto cap = [&](Rgb c, double peak) {
        // Shared by the roles that wear a cap. The arc from pi to 2 pi is the upper half of an
        // ellipse and forms the crown, and a darker band closes it below.
        cairo_save(cr);
        cairo_translate(cr, cx, cy - headH * 0.55);
        cairo_scale(cr, headW * 1.1, headH * 0.5);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, c);
        cairo_fill(cr);
        FillRect(cr, cx - headW * 1.1, cy - headH * 0.6, headW * 2.2, 4, Shade(c, 0.7));
        // A peak of zero leaves the visor out, as for the close-fitting cap of the special police.
        // Otherwise the value is the depth of the visor.
        if (peak > 0) {
            cairo_save(cr);
            cairo_translate(cr, cx + 3, cy - headH * 0.45);
            cairo_scale(cr, headW * 1.1, peak);
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
            cairo_restore(cr);
            SetColor(cr, Hex(0x101010));
            cairo_fill(cr);
        }
    };
    switch (role) {
        case Role::Police:
            cap(Hex(0x1a2a5a), 3), FillRect(cr, cx - 3, cy - headH - 2, 6, 5, pal::kGold);
            break;
        case Role::Soldier:
        case Role::Warlord:
            // A masked warlord keeps the balaclava as his headwear and gets no helmet. Soldiers
            // are never masked and always wear one.
            if (!masked) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy - headH * 0.35);
                cairo_scale(cr, headW * 1.25, headH * 0.85);
                cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
                cairo_restore(cr);
                SetColor(cr, Hex(0x4a5228));
                cairo_fill(cr);
                FillRect(cr, cx - headW * 1.3, cy - headH * 0.4, headW * 2.6, 3, Hex(0x2a3018));
            }
            break;
        case Role::SpecialSoldier:
            cairo_save(cr);
            // The ellipse is shifted three units to the left so that the beret hangs to one side.
            cairo_translate(cr, cx - 3, cy - headH * 0.75);
            cairo_scale(cr, headW * 1.2, headH * 0.35);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColor(cr, Hex(rng.Chance(0.5) ? 0x6a1a1a : 0x2a3a1a));
            cairo_fill(cr);
            // The band is translucent, because it lies over a face that is already finished and
            // should not erase it.
            FillRect(cr, cx - headW * 0.7, cy + 2, headW * 1.4, 3, Hex(0x2a3018), 0.7);  // face paint
            break;
        case Role::SpecialPolice:
            cap(Hex(0x101214), 0);
            FillRect(cr, cx - 6, cy + headH * 0.8 + 4, 12, 3, pal::kWhite);
            Text(cr, cx - 8, 80, "SWAT", Font::SansBold, 7, pal::kWhite);
            break;
        case Role::Dictator:
            // Uses a darker shade of the clothing chosen earlier, so the cap matches the uniform
            // whichever of the two colours was drawn.
            cap(Shade(cloth, 0.9), 3.5);
            FillRect(cr, cx - headW, cy - headH * 0.62, headW * 2, 2, pal::kGold);
            SetColor(cr, pal::kGold);
            DrawGlyph(cr, Glyph::Star, cx - 3, cy - headH - 6, 7, 7);
            break;
        case Role::Agent:
            if (rng.Chance(0.6)) {  // fedora
                cairo_save(cr);
                cairo_translate(cr, cx, cy - headH * 0.55);
                cairo_scale(cr, headW * 1.7, 3.5);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                SetColor(cr, Hex(0x2a2620));
                cairo_fill(cr);
                // The crown is filled without setting a colour, since the source is still that of
                // the brim.
                RoundRect(cr, cx - headW * 0.85, cy - headH * 1.2, headW * 1.7, headH * 0.7, 4);
                cairo_fill(cr);
                FillRect(cr, cx - headW * 0.85, cy - headH * 0.7, headW * 1.7, 2.5, Hex(0x6a1a1a));
                // Leaves the switch with the hat on. An agent without one continues into the
                // default case below and gets ordinary hair.
                break;
            }
            [[fallthrough]];
        default:
            if (masked) break;
            {
                int style = rng.Int(0, 2);  // women: long, bob, bun; men: short, receding, side parting
                // Changes the hair colour only from this point on. The brows and any moustache are
                // already painted and keep the first colour.
                if (role == Role::Politician && rng.Chance(0.5)) hair = Hex(0x9a9a9a);
                SetColor(cr, hair);
                if (!female && style == 1) {  // receding: only the sides
                    FillRect(cr, cx - headW - 1, cy - headH * 0.45, 5, headH * 0.6, hair);
                    FillRect(cr, cx + headW - 4, cy - headH * 0.45, 5, headH * 0.6, hair);
                } else {
                    cairo_save(cr);
                    cairo_translate(cr, cx + (style == 2 && !female ? 2 : 0), cy - headH * 0.45);
                    cairo_scale(cr, headW * 1.05, headH * (female ? 0.75 : 0.6));
                    // The angles run slightly past a half circle at both ends, so the hair dips a
                    // little below the middle of its ellipse at the temples.
                    cairo_arc(cr, 0, 0, 1, M_PI * 0.95, M_PI * 2.05);
                    cairo_restore(cr);
                    cairo_fill(cr);
                }
                if (!female && style == 2)
                    FillRect(cr, cx - headW * 0.4, cy - headH * 0.95, 1.2, 6, Shade(hair, 1.4));
                if (female) {
                    // The side strands are shorter for style 1. With a head height of 20 they are
                    // 18 units long, against 26 for style 0.
                    double len = style == 1 ? headH * 0.9 : headH * 1.3;
                    if (style != 2) {
                        FillRect(cr, cx - headW - 2, cy - headH * 0.5, 5, len, hair);
                        FillRect(cr, cx + headW - 3, cy - headH * 0.5, 5, len, hair);
                    } else {  // a bun on top
                        cairo_arc(cr, cx, cy - headH * 1.05, headW * 0.45, 0, 2 * M_PI);
                        SetColor(cr, hair);
                        cairo_fill(cr);
                    }
                }
            }
            // Bodyguards have no case of their own above and so reach this point with their hair
            // done. The wire runs from the ear down towards the collar.
            if (role == Role::Bodyguard) {  // earpiece
                cairo_move_to(cr, cx + headW, cy + 2);
                cairo_curve_to(cr, cx + headW + 3, cy + 10, cx + headW, cy + 18, cx + headW - 2, cy + 26);
                SetColor(cr, Hex(0xd0d0d0));
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
            break;
    }
    // An escort wears them without a draw being spent, and other women in about three pictures out
    // of ten. They come last so that hair at the sides does not cover them.
    if (female && (role == Role::Escort || rng.Chance(0.3))) {  // earrings
        cairo_arc(cr, cx - headW, cy + 6, 1.4, 0, 2 * M_PI);
        cairo_arc(cr, cx + headW, cy + 6, 1.4, 0, 2 * M_PI);
        SetColor(cr, pal::kGold);
        cairo_fill(cr);
    }
}

// ---- weapons of mass destruction and documents --------------------------------------------------

// A typed label with the row's name, shrunk to fit, so rows of one kind are told apart.
void NameTag(cairo_t* cr, double x, double y, double w, double h, const std::string& name, Rgb ink, Rgb paper,
             double alpha = 1.0) {
    // An alpha of zero leaves out both the paper and its frame and writes only the text, for
    // callers that have already drawn a box.
    if (alpha > 0) {
        FillRect(cr, x, y, w, h, paper, alpha);
        StrokeRect(cr, x, y, w, h, Shade(paper, 0.6), 0.8);
    }
    // The text starts three units smaller than the box height and shrinks in steps of 0.5 until it
    // fits with two units to spare at each side, but never below 5. In a box 12 high it can go
    // from 9 down to 5. A name that is still too wide is drawn at 5 and runs over both edges
    // equally, because it is centred.
    double px = h - 3;
    while (px > 5 && TextWidth(cr, name, Font::SansBold, px) > w - 4) px -= 0.5;
    double tw = TextWidth(cr, name, Font::SansBold, px);
    Text(cr, x + (w - tw) / 2, y + (h - px) / 2 - 1, name, Font::SansBold, px, ink);
}

// Draws vials for subtype 1 and shells for any other subtype, each on its own tint. The liquid
// colour is chosen once, so all containers in a picture match.
void DrawWmd(Picture& p, Rng& rng, int subtype, const std::string& name) {
    cairo_t* cr = p.cr();
    StudioBackdrop(p, subtype == 1 ? Hex(0x2a4a2a) : Hex(0x4a4a1a));
    // Each stripe is a slanted block seven units wide at a pitch of 14, so the gaps equal the
    // stripes. Starting left of the picture and ending right of it covers the slanted ends at both
    // edges.
    for (double x = -20; x < 120; x += 14) {  // hazard stripes along the bottom
        cairo_move_to(cr, x, 100);
        cairo_line_to(cr, x + 7, 86);
        cairo_line_to(cr, x + 14, 86);
        cairo_line_to(cr, x + 7, 100);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xe8c020));
        cairo_fill(cr);
    }
    Rgb liquid = subtype == 1 ? Mix(Hex(0x50e050), Hex(0xc0e040), rng.Real())
                              : Mix(Hex(0xe0d040), Hex(0xe08030), rng.Real());
    if (subtype == 1) {  // vials in a rack
        int vials = rng.Int(3, 5);
        for (int i = 0; i < vials; ++i) {
            // Centres the row for any count at a pitch of 16. Three vials start at x = 28, 44 and
            // 60, and five run from 12 to 76. Each vial draws its own filling level.
            double x = 50 - vials * 8 + i * 16 + 2, fill = rng.Range(0.4, 0.85);
            RoundRect(cr, x, 28, 11, 48, 5);
            SetColor(cr, Hex(0xd8e8e8), 0.5);
            cairo_fill(cr);
            // The liquid is measured from the bottom up. A filling of 0.5 starts at y = 52 and is
            // 23 high, so it ends at y = 75, one unit inside the glass. The lower end is the same
            // for every level.
            RoundRect(cr, x + 1, 28 + 48 * (1 - fill), 9, 48 * fill - 1, 4);
            SetColor(cr, liquid, 0.9);
            cairo_fill(cr);
            FillRect(cr, x - 1, 24, 13, 5, Hex(0x8a1a1a));
        }
        // The rail of the rack is painted after the vials and crosses in front of them.
        FillRect(cr, 8, 66, 84, 6, Hex(0x505860));
        SetColor(cr, pal::kBlack);
        DrawGlyph(cr, Glyph::Biohazard, 38, 2, 24, 22);
    } else {  // gas shells
        int shells = rng.Int(2, 3);
        for (int i = 0; i < shells; ++i) {
            // Centres the shells at a pitch of 26 with a width of 20. Two start at x = 27 and 53,
            // and three at 14, 40 and 66.
            double x = 50 - shells * 13 + i * 26 + 3;
            cairo_move_to(cr, x, 82);
            cairo_line_to(cr, x, 40);
            // The second control point coincides with the end point at (x + 10, 16), and the next
            // curve mirrors this, so the two sides meet in a point.
            cairo_curve_to(cr, x, 24, x + 10, 16, x + 10, 16);
            cairo_curve_to(cr, x + 10, 16, x + 20, 24, x + 20, 40);
            cairo_line_to(cr, x + 20, 82);
            cairo_close_path(cr);
            Shaded(cr, Hex(0x5a6a50), 16, 82);
            cairo_fill(cr);
            FillRect(cr, x, 50, 20, 4, liquid);
            FillRect(cr, x, 58, 20, 2, liquid);
            FillRect(cr, x, 78, 20, 4, Hex(0xb08a40));
        }
        SetColor(cr, pal::kBlack, 0.85);
        DrawGlyph(cr, Glyph::Skull, 76, 4, 20, 20);
    }
    // The label comes last, since it covers the middle of the hazard stripes.
    NameTag(cr, 14, 86, 72, 12, name, pal::kBlack, Hex(0xf0ecdc));
}

// Chooses a scene by subtype: 1 a blueprint, 2 and 4 a folder, 3 a code book, 5 a spacecraft and
// anything else the nuclear emblem. Subtypes 1, 2 and 4 place the name inside their scene, and the
// others get a strip after the switch.
void DrawDocument(Picture& p, Rng& rng, int subtype, const std::string& name) {
    cairo_t* cr = p.cr();
    switch (subtype) {
        case 1: {  // technology: a blueprint of an aircraft
            p.Fill(Hex(0x14336a));
            MapGrid(cr, 0, 0, 100, 100, 10, Hex(0x8ab0e0), 0.3);
            cairo_set_line_width(cr, 1.2);
            SetColor(cr, Hex(0xe0ecff));
            cairo_save(cr);
            cairo_translate(cr, 50, 50);
            // A quarter turn anticlockwise with a small random lean. The following shift by -40
            // and scale of 0.8 shrink the 100-unit glyph to 80 units centred on the middle of the
            // picture.
            cairo_rotate(cr, -M_PI / 2 + rng.Range(-0.2, 0.2));
            cairo_translate(cr, -40, -40);
            cairo_scale(cr, 0.8, 0.8);
            Glyph g = rng.Chance(0.7) ? Glyph::Jet : Glyph::Helicopter;
            SetColor(cr, Hex(0xe0ecff), 0.25);
            DrawGlyph(cr, g, 0, 0, 100, 100);
            cairo_restore(cr);
            StrokeRect(cr, 4, 4, 92, 92, Hex(0xe0ecff), 1);
            // Covers the grid and part of the aircraft in the corner, so the name has a plain
            // background to stand on.
            FillRect(cr, 60, 84, 34, 10, Hex(0x14336a));
            StrokeRect(cr, 60, 84, 34, 10, Hex(0xe0ecff), 0.8);
            NameTag(cr, 61, 85, 32, 8, name, Hex(0xe0ecff), Hex(0x14336a), 0);
            break;
        }
        case 2:
        case 4: {  // a secret file folder
            p.Fill(Hex(0x3a2a1a));
            SteelPlate(p, 0, 0, 100, 100, Hex(0x4a3424), uint32_t(rng.Next()));
            cairo_save(cr);
            // Everything up to the restore is measured from the middle of the folder, so shadow,
            // tab, stamp and label turn with it.
            cairo_translate(cr, 50, 52);
            cairo_rotate(cr, rng.Range(-0.15, 0.15));
            FillRect(cr, -36, -40, 72, 82, pal::kBlack, 0.4);
            Rgb folder = rng.Chance(0.5) ? Hex(0xd8b870) : Hex(0xc8a060);
            FillRect(cr, -38, -44, 30, 8, folder);
            FillRect(cr, -38, -38, 74, 80, folder);
            // Tilts only the stamp against the folder. The opposite rotation below takes the tilt
            // back, which leaves the name label level with the folder's edges.
            cairo_rotate(cr, -0.3);
            StrokeRect(cr, -28, -8, 58, 16, pal::kRed, 2);
            Text(cr, -25, -6, "SECRET", Font::SansBold, 12, pal::kRed);
            cairo_rotate(cr, 0.3);
            NameTag(cr, -30, 20, 60, 11, name, pal::kBlack, Hex(0xf4f0e4));
            cairo_restore(cr);
            break;
        }
        case 3: {  // documentation: a code book and a tape reel
            StudioBackdrop(p, Hex(0x2a3040));
            FillRect(cr, 14, 20, 50, 64, Mix(Hex(0x6a1a1a), Hex(0x1a2a5a), rng.Real()));
            FillRect(cr, 16, 22, 4, 60, Hex(0x3a0a0a));
            Text(cr, 24, 30, "CODE", Font::SansBold, 10, pal::kGold);
            char n[8];
            // Padding to three digits keeps the printed number the same width over the whole range
            // from 1 to 999.
            std::snprintf(n, sizeof n, "%03d", rng.Int(1, 999));
            Text(cr, 24, 44, n, Font::Mono, 10, pal::kGold);
            cairo_arc(cr, 72, 64, 20, 0, 2 * M_PI);
            SetColor(cr, Hex(0x8a8a90));
            cairo_fill(cr);
            cairo_arc(cr, 72, 64, 14, 0, 2 * M_PI);
            SetColor(cr, Hex(0x3a2a1a));
            cairo_fill(cr);
            cairo_arc(cr, 72, 64, 4, 0, 2 * M_PI);
            SetColor(cr, Hex(0xc0c0c8));
            cairo_fill(cr);
            break;
        }
        case 5: {  // space programme: a rocket under the stars
            Sky(p, Hex(0x02040a), Hex(0x1a2a4a), 100, uint32_t(rng.Next()), true, 0);
            // A name containing "Sat", with that capital, shows a satellite, and any other name in
            // this subtype shows a rocket.
            if (name.find("Satel") != std::string::npos || name.find("Sat") != std::string::npos) {
                // a satellite over the rim of the earth
                cairo_arc(cr, 50, 190, 110, M_PI, 2 * M_PI);
                // The planet is a circle of radius 110 centred far below the picture at y = 190.
                // Its highest point is at y = 80 and it falls to about 92 at the side edges.
                SetColor(cr, Hex(0x1f4f8a));
                cairo_fill(cr);
                cairo_save(cr);
                cairo_translate(cr, 50 + rng.Range(-8, 8), 42);
                cairo_rotate(cr, rng.Range(-0.5, 0.5));
                Rgb panel = Mix(Hex(0x1a3a8a), Hex(0x3a2a6a), rng.Real());
                // Draws the two wings as mirror images, from -40 to -12 and from 12 to 40, with a
                // cell line every seven units. Short struts fill the space between each wing and
                // the body, which spans -8 to 8.
                for (int side : {-1, 1}) {
                    FillRect(cr, side < 0 ? -40 : 12, -7, 28, 14, panel);
                    for (double gx = 0; gx < 28; gx += 7)
                        FillRect(cr, (side < 0 ? -40 : 12) + gx, -7, 1, 14, Hex(0x8ab0e0), 0.6);
                    FillRect(cr, side < 0 ? -12 : 8, -1, 4, 2, Hex(0xc0c0c0));
                }
                RoundRect(cr, -8, -10, 16, 20, 3);
                SetColor(cr, Hex(0xd8b040));
                cairo_fill(cr);
                cairo_arc(cr, 0, -14, 5, M_PI, 2 * M_PI);
                SetColor(cr, Hex(0xe8e8e8));
                cairo_fill(cr);
                cairo_restore(cr);
                break;
            }
            cairo_save(cr);
            cairo_translate(cr, 50 + rng.Range(-10, 10), 50);
            cairo_rotate(cr, rng.Range(-0.3, 0.3));
            // This number only decides whether boosters are fitted, for about half of the rockets.
            // The main body is 12 units wide in either case.
            double girth = rng.Range(5, 9);
            FillRect(cr, -6, -36, 12, 60, Hex(0xe8e8ec));
            if (girth > 7) {  // boosters
                FillRect(cr, -11, -10, 5, 34, Hex(0xd0d0d4));
                FillRect(cr, 6, -10, 5, 34, Hex(0xd0d0d4));
            }
            FillRect(cr, -6, -20 + rng.Range(0, 20), 12, 3, rng.Chance(0.5) ? Hex(0x202020) : pal::kRed);
            cairo_move_to(cr, -6, -36);
            cairo_line_to(cr, 0, -48);
            cairo_line_to(cr, 6, -36);
            cairo_close_path(cr);
            SetColor(cr, pal::kRed);
            cairo_fill(cr);
            // Two open fin shapes share one path, and the fill closes each along the side of the
            // body. The flame below is made the same way from a single shape.
            cairo_move_to(cr, -6, 14);
            cairo_line_to(cr, -14, 26);
            cairo_line_to(cr, -6, 24);
            cairo_move_to(cr, 6, 14);
            cairo_line_to(cr, 14, 26);
            cairo_line_to(cr, 6, 24);
            SetColor(cr, Hex(0x8a8a90));
            cairo_fill(cr);
            cairo_move_to(cr, -5, 24);
            cairo_line_to(cr, 0, 44);
            cairo_line_to(cr, 5, 24);
            SetColor(cr, Hex(0xffa020));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
        default: {  // nuclear programme
            p.Fill(Hex(0x1a2418));
            MapGrid(cr, 0, 0, 100, 100, 10, Hex(0x60c060), 0.2);
            SetColor(cr, Hex(0xe8d040));
            DrawGlyph(cr, Glyph::Radiation, 18, 18, 64, 64);
            cairo_set_line_width(cr, 1.2);
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 50, 50);
                // The three orbits are 60 degrees apart, each turned by up to 0.3 radians more so
                // that the pattern is not quite regular.
                cairo_rotate(cr, i * M_PI / 3 + rng.Range(0, 0.3));
                cairo_scale(cr, 44, 14);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // The restore has to come before the stroke. The pen is shaped by the transform in
                // force when stroking, so the scale of 44 by 14 would otherwise turn the 1.2 line
                // into a broad, uneven band.
                cairo_restore(cr);
                SetColor(cr, Hex(0x80e080), 0.6);
                cairo_stroke(cr);
            }
        }
    }
    if (subtype == 3 || subtype >= 5) NameTag(cr, 4, 88, 92, 10, name, pal::kWhite, pal::kBlack, 0.55);
}

}  // namespace

// Paints one row's picture onto p and leaves saving to the caller. Category 1 is guns, 2 ground
// vehicles, 3 aircraft, 4 and 5 people with a few vehicles, 6 weapons of mass destruction and the
// rest documents. Backdrop and subject share one generator, so a change in the number of draws a
// backdrop makes also alters what stands in front of it.
void DrawUnitPicture(Picture& p, const UnitRow& row) {
    // The seed depends on the row number alone, so a row gets the same picture in every run and
    // whichever job draws it. Renumbering the catalogue would change the pictures.
    Rng rng(uint64_t(row.index) * 7919 + 17);
    cairo_t* cr = p.cr();
    // Compared with the folder exactly as the catalogue spells it, in capitals. UnitPicturePath
    // lowers the case only in its own copy, so the row still holds the original here.
    bool target = row.folder == "9E";
    switch (row.category) {
        case 1:
            FeltBackdrop(p, rng);
            DrawGun(cr, rng, row.subtype);
            break;
        case 2:
            FieldBackdrop(p, rng);
            // Subtype 6 is a tank and 1 a missile carrier. All others are armoured cars, and only
            // subtype 4 gets the light form.
            if (row.subtype == 6)
                DrawTank(cr, rng);
            else if (row.subtype == 1)
                DrawSam(cr, rng);
            else
                DrawArmouredCar(cr, rng, row.subtype != 4);
            break;
        case 3:
            SkyBackdrop(p, rng);
            if (row.subtype == 4 || row.subtype == 1)
                DrawHelicopter(cr, rng);
            else if (row.subtype == 5)
                DrawFighter(cr, rng, false);
            else if (row.subtype == 6 && row.name.find("AC130") == std::string::npos)
                DrawFighter(cr, rng, true);
            else
                DrawCargoPlane(cr, rng, row.subtype == 2 ? row.tonnes : 60);
            break;
        case 4:
        case 5:
            // These two subtypes of category 5 are vehicles and not people. Subtype 9 is the
            // police version.
            if (row.category == 5 && (row.subtype == 8 || row.subtype == 9)) {
                FieldBackdrop(p, rng);
                FillRect(cr, 0, 70, 100, 30, Hex(0x303236));  // the street
                FillRect(cr, 0, 84, 100, 2, Hex(0xd8d0a0), 0.7);
                DrawCivilianCar(cr, rng, row.subtype == 9, row.name);
            } else {
                Role role = RoleOf(row.category, row.subtype, target, rng);
                // The first guess. In category 4, subtypes 1 and 2 are women without a draw and
                // the others in about one case out of three. In category 5 it is one in five.
                bool female = row.category == 4 ? (row.subtype <= 2 || rng.Chance(0.35)) : rng.Chance(0.2);
                // A recognised given name overrides the guess. The draw above has been made by
                // then, so adding a name to the lists changes the sex but not the point from which
                // Portrait draws.
                if (const auto named = FemaleGivenName(row.name)) female = *named;
                // Comes after the name check and so overrides even a woman's given name for these
                // three roles.
                if (role == Role::Dictator || role == Role::Warlord || role == Role::DrugLord) female = false;
                Portrait(p, rng, role, female);
                if (target) {  // the wanted poster's frame
                    // The frame and banner are painted over the finished portrait, so they cover
                    // whatever reaches the top edge.
                    StrokeRect(cr, 0, 0, 100, 100, pal::kRed, 3);
                    FillRect(cr, 0, 0, 100, 11, pal::kRed);
                    CentredText(cr, 50, 0, "WANTED", Font::SansBold, 9, pal::kWhite, false);
                }
            }
            break;
        case 6:
            DrawWmd(p, rng, row.subtype, row.name);
            break;
        default:
            DrawDocument(p, rng, row.subtype, row.name);
            break;
    }
    // Applied last so that the noise lies over subject, backdrop and frame alike. It has its own
    // seed from the row number and does not depend on how many draws were made before.
    Grain(p, 0.04, uint32_t(row.index));
}

namespace {

// Makes the one picture that belongs to no row. It uses no random numbers and saves its own file,
// under a fixed name directly in the picture folder. The file holds JPEG data despite its
// extension, as the others do.
void Blank() {
    Picture p(kSize, kSize);
    StudioBackdrop(p, Hex(0x3a4452));
    cairo_t* cr = p.cr();
    SetColor(cr, Hex(0x8a94a0), 0.5);
    DrawGlyph(cr, Glyph::Person, 25, 15, 50, 60);
    CentredText(cr, 50, 78, "NO PICTURE", Font::SansBold, 11, pal::kKhakiLight);
    StrokeRect(cr, 0, 0, 100, 100, pal::kSteelLight, 2);
    p.SaveJpeg("SLI/ROB/BLANK.bin", 90);
}

}  // namespace

namespace {
// Catalogue text is one byte a character (Windows-1252); cairo draws UTF-8. The letters the names use
// are those of Latin-1.
std::string ToUtf8(const std::string& bytes) {
    // Bytes below 0x80 are copied, and each higher byte becomes the two-byte UTF-8 form of the
    // character with the same number. For 0xFC the first byte is 0xC0 | 3 = 0xC3 and the second
    // 0x80 | 0x3C = 0xBC, which is ü. The loop variable must be unsigned, or high bytes could
    // compare as negative and be copied unchanged.
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
}  // namespace

// Builds the catalogue in a temporary world and copies out the rows that have a picture. The
// returned rows hold their own strings, so they remain valid after the world is destroyed at the
// end of the call.
std::vector<UnitRow> CatalogueRows() {
    auto world = std::make_unique<dm::World>();
    dm::BuildCategoryTable(*world);
    dm::BuildCatalogue(*world);
    dm::FinishCatalogue(*world);
    std::vector<UnitRow> rows;
    // Records are counted from 1 up to and including the count, so entry 0 is never read.
    for (int i = 1; i <= dm::CatalogueCount(*world); ++i) {
        const dm::TCatalogueRecord& r = world->Catalogue[i];
        // Skips unfilled records, marked by index 0, and filled ones without a picture name, which
        // would have no file name to save under.
        if (r.index == 0 || r.pictureName.str().empty()) continue;
        // The values are matched to the fields of UnitRow by position. The first four are all
        // integers, so a changed field order there would compile and silently mix them up. Only
        // the name is converted to UTF-8 because it is drawn as text, while folder and picture go
        // into file paths as they are.
        rows.push_back({r.index, r.category, r.subtype, r.cargoTonnes, ToUtf8(r.name.str()),
                        r.pictureFolder.str(), r.pictureName.str()});
    }
    return rows;
}

// Gives the output path below the working directory. Folder "9A" with picture "X" becomes
// SLI/ROB/9a/X.bin: the folder is lowered and the picture name keeps its case. A row without a
// folder is placed directly in SLI/ROB.
std::string UnitPicturePath(const UnitRow& row) {
    // Folders differing only by case ("9a" agents, "9A" lawyers) share one folder on disk: the game
    // matches path components without regard to case, and the picture names never collide.
    std::string folder = row.folder;
    // The cast to unsigned char is required, because std::tolower has undefined behaviour for
    // negative values other than EOF and a plain char can be negative.
    for (char& c : folder) c = char(std::tolower(static_cast<unsigned char>(c)));
    return "SLI/ROB/" + (folder.empty() ? "" : folder + "/") + row.picture + ".bin";
}

// Adds one job for the blank picture and sixteen for the rows. The catalogue is read here, at
// registration, and not inside the jobs.
void RegisterUnits() {
    AddJob("blank unit", Blank);
    // Static storage keeps the rows alive after this function returns, when the jobs run, and lets
    // the lambda use them without a capture. The jobs only read them.
    static std::vector<UnitRow> rows = CatalogueRows();
    // A handful of jobs, each a slice of the rows, keeps every core busy.
    const size_t kSlices = 16;
    for (size_t s = 0; s < kSlices; ++s)
        AddJob("unit pictures", [s] {
            // Each job takes every sixteenth row from its own start, so no row is done twice or
            // left out. With 40 rows, job 0 takes rows 0, 16 and 32 and job 8 takes 8 and 24.
            // Neighbouring rows go to different jobs, which spreads groups of costly pictures.
            // With fewer than sixteen rows the last jobs do nothing.
            for (size_t i = s; i < rows.size(); i += kSlices) {
                Picture p(kSize, kSize);
                DrawUnitPicture(p, rows[i]);
                p.SaveJpeg(UnitPicturePath(rows[i]), 88);
            }
        });
}

}  // namespace art
