// Sprite sheets: cells read row by row with a 1-pixel gap, so the pitch is the cell size + 1 and a
// sheet of c columns is c × (w + 1) pixels wide.
#include <cmath>
#include <functional>

#include "art.h"
#include "glyphs.h"
#include "modules.h"
#include "sheets.h"

namespace art {

namespace {

using CellFn = std::function<void(Picture&, int index, double x, double y)>;

// Lays out a sheet and calls the cell function once per cell, row by row, with the cell's index
// and its top left corner in sheet pixels. The functions below each supply a SheetSpec and a
// painter that picks glyph and colours by index; StartupProbe alone draws without a sheet. For 28
// by 20 cells in 5 columns, index 7 is row 1, column 2, at (58, 21). Keyed sheets start cleared,
// ignore gap, and are saved with their key and matte colours.
void Sheet(const SheetSpec& sheet, const CellFn& cell, Rgb gap) {
    Picture p(SheetWidth(sheet), SheetHeight(sheet));
    if (sheet.keyed)
        p.Clear();
    else
        p.Fill(gap);
    for (int r = 0; r < sheet.rows; ++r)
        for (int c = 0; c < sheet.cols; ++c) {
            double x = c * (sheet.w + 1), y = r * (sheet.h + 1);
            // The clip keeps a painter out of the gaps and the neighbouring cells. Cairo clips can
            // only shrink, so without the restore the second cell would have nothing left to draw
            // in. The current path is not part of the saved state, so a painter should end with a
            // fill or stroke that uses it up.
            cairo_save(p.cr());
            cairo_rectangle(p.cr(), x, y, sheet.w, sheet.h);
            cairo_clip(p.cr());
            cell(p, r * sheet.cols + c, x, y);
            cairo_restore(p.cr());
        }
    if (sheet.keyed)
        p.SaveKeyedBmp(sheet.path, sheet.key, sheet.matte);
    else
        p.SaveBmp(sheet.path);
}

// A raised button look: a vertical gradient from a lighter to a darker shade of base, with a
// 1-pixel bevel drawn last so that it lies on top.
void Tile(cairo_t* cr, double x, double y, double w, double h, Rgb base) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    Rgb a = Shade(base, 1.25), b = Shade(base, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so the one from the create call has to
    // be dropped here or it leaks.
    cairo_pattern_destroy(g);
    Bevel(cr, x, y, w, h, Shade(base, 1.5), Shade(base, 0.4), 1);
}

// The shadow goes first, one pixel right and down, so the glyph covers most of it. Callers need to
// leave that spare pixel inside the cell, or the clip cuts the shadow off.
void GlyphShadowed(cairo_t* cr, Glyph g, double x, double y, double w, double h, Rgb c) {
    SetColor(cr, pal::kBlack, 0.8);
    DrawGlyph(cr, g, x + 1, y + 1, w, h);
    SetColor(cr, c);
    DrawGlyph(cr, g, x, y, w, h);
}

void MapSymbols() {
    // clang-format off
    static const Glyph kSymbols[20] = {
        Glyph::Plane, Glyph::Jet, Glyph::Helicopter, Glyph::Tank, Glyph::ArmouredCar,
        Glyph::Missile, Glyph::Ship, Glyph::Radar, Glyph::Bank, Glyph::Dollar,
        Glyph::Skull, Glyph::Target, Glyph::Eye, Glyph::Document, Glyph::Star,
        Glyph::Radiation, Glyph::Biohazard, Glyph::Flag, Glyph::Handcuffs, Glyph::Crown,
    };
    // One tile colour per row of the sheet.
    static const uint32_t kTiles[4] = {0x24406a, 0x4f5a2a, 0x6a2420, 0x3a4452};
    // clang-format on
    Sheet(
        kMapSymbols,
        [](Picture& p, int i, double x, double y) {
            // 5 is the sheet's column count, so i / 5 is the row: symbol 7 takes kTiles[1].
            // Changing the columns in kMapSymbols means changing this divisor and the tables too.
            Tile(p.cr(), x, y, 28, 20, Hex(kTiles[i / 5]));
            // Centred in the cell: 5 + 18 + 5 = 28 across and 2 + 16 + 2 = 20 down.
            GlyphShadowed(p.cr(), kSymbols[i], x + 5, y + 2, 18, 16, pal::kYellow);
        },
        pal::kBlack);
}

void SmallSymbols() {
    static const Glyph kSymbols[4] = {Glyph::Plane, Glyph::Star, Glyph::Target, Glyph::Skull};
    static const uint32_t kColours[4] = {0xffff00, 0xffffff, 0xff4020, 0xffd040};
    Sheet(
        kSmallSymbols,
        [](Picture& p, int i, double x, double y) {
            FillRect(p.cr(), x, y, 17, 11, pal::kDeepNavy);
            StrokeRect(p.cr(), x, y, 17, 11, pal::kSteelLight);
            SetColor(p.cr(), Hex(kColours[i]));
            // The 11 by 9 box leaves 3 pixels at each side and 1 above and below, clear of the
            // border.
            DrawGlyph(p.cr(), kSymbols[i], x + 3, y + 1, 11, 9);
        },
        pal::kBlack);
}

// Explosions: 24 frames of a blast growing, burning and turning to smoke.
void Explosions() {
    Sheet(
        kExplosions,
        [](Picture& p, int i, double x, double y) {
            cairo_t* cr = p.cr();
            // Runs from 0 in the first frame to 1 in the last, index 23.
            double t = i / 23.0;
            double cx = x + 21, cy = y + 22;
            // The blast radius grows from 4 to 20 pixels, fast at first: frame 1 is already at
            // about 9. It reaches full size at frame 11, where t * 2.2 passes 1.
            double r = 4 + 16 * std::sqrt(std::min(1.0, t * 2.2));
            // Seeding by frame gives each its own scatter, and a change to one frame's draws
            // leaves the others as they were.
            Rng rng(900 + i);
            // smoke puffs first
            int puffs = 5 + i / 3;
            // From 5 puffs in the first frame to 12 in the last.
            for (int k = 0; k < puffs; ++k) {
                double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, r * 0.45);
                double pr = rng.Range(r * 0.3, r * 0.55);
                double grey = 0.18 + 0.3 * t + rng.Range(-0.05, 0.05);
                // Full strength up to t = 0.8, then thinning to 0.3 in the last frame, so the
                // smoke ends faint.
                double fade = t < 0.8 ? 1.0 : std::max(0.25, 1 - (t - 0.8) * 3.5);
                cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a) - t * 4, pr * (1 + t * 0.25), 0,
                          2 * M_PI);
                cairo_set_source_rgba(cr, grey, grey * 0.95, grey * 0.9, std::min(0.95, 0.35 + t) * fade);
                cairo_fill(cr);
            }
            // the fireball burns out before the smoke clears
            double heat = t < 0.4 ? 1.0 : std::max(0.0, 1 - (t - 0.4) * 2.4);
            // Heat stays at 1 through frame 9 and falls to about 0.08 at frame 18; from frame 19
            // on only smoke is drawn.
            if (heat > 0) {
                for (int k = 0; k < 6; ++k) {
                    double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, r * 0.5);
                    // As the heat drops, the fireballs shrink towards 0.6 of their size as well as
                    // fading.
                    double fr = r * rng.Range(0.4, 0.75) * (0.6 + 0.4 * heat);
                    double fx = cx + d * std::cos(a), fy = cy + d * std::sin(a);
                    cairo_pattern_t* g = cairo_pattern_create_radial(fx, fy, 0, fx, fy, fr);
                    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, heat);
                    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.75, 0.15, heat);
                    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.15, 0.0, 0.9 * heat);
                    cairo_arc(cr, fx, fy, fr, 0, 2 * M_PI);
                    cairo_set_source(cr, g);
                    cairo_fill(cr);
                    cairo_pattern_destroy(g);
                }
                // sparks
                for (int k = 0; k < 10; ++k) {
                    // Sparks lie around the rim, up to 1.1 r from the centre. At full size that is
                    // 22 pixels, more than half the 42-pixel cell, so the sheet's clip trims the
                    // outermost.
                    double a = rng.Range(0, 2 * M_PI), d = r * rng.Range(0.7, 1.1);
                    cairo_rectangle(cr, cx + d * std::cos(a), cy + d * std::sin(a), 2, 2);
                    cairo_set_source_rgba(cr, 1, 0.9, 0.3, heat);
                    cairo_fill(cr);
                }
            }
        },
        pal::kWhite);
}

// Rank insignia: a shoulder board per rank 0..5; the top row for the agency, the lower for the enemy.
void RankInsignia() {
    Sheet(
        kRanks,
        [](Picture& p, int i, double x, double y) {
            cairo_t* cr = p.cr();
            // Six ranks to a row: index 9 is side 1, rank 3.
            int side = i / 6, rank = i % 6;
            Rgb board = side == 0 ? Hex(0x1a2c6a) : Hex(0x7a1010);
            Rgb trim = pal::kGold;
            RoundRect(cr, x + 1, y + 1, 13, 29, 3);
            SetColor(cr, board);
            cairo_fill(cr);
            StrokeRect(cr, x + 1, y + 1, 13, 29, trim, 1);
            cairo_arc(cr, x + 7.5, y + 5, 1.8, 0, 2 * M_PI);  // button
            SetColor(cr, trim);
            cairo_fill(cr);
            // Rank 0 keeps a plain board with its button, ranks 1 to 3 get that many chevrons, and
            // ranks 4 and 5 get one and two stars above a bar.
            if (rank >= 1 && rank <= 3) {
                for (int k = 0; k < rank; ++k) {
                    // Chevrons sit 5 pixels apart; the third starts at 24 and its tip reaches 27,
                    // still inside the board.
                    double cy = y + 14 + k * 5;
                    cairo_move_to(cr, x + 3, cy);
                    cairo_line_to(cr, x + 7.5, cy + 3);
                    cairo_line_to(cr, x + 12, cy);
                    cairo_set_line_width(cr, 1.6);
                    SetColor(cr, trim);
                    cairo_stroke(cr);
                }
            } else if (rank >= 4) {
                for (int k = 0; k < rank - 3; ++k) {
                    SetColor(cr, trim);
                    DrawGlyph(cr, Glyph::Star, x + 3, y + 11 + k * 8, 9, 8);
                }
                // Two stars of height 8 starting at 11 end at 27, so the bar sits right under the
                // second.
                FillRect(cr, x + 3, y + 27, 9, 1, trim);
            }
        },
        pal::kBlack);
}

void Arrows() {
    Sheet(
        kArrows,
        [](Picture& p, int i, double x, double y) {
            cairo_t* cr = p.cr();
            Tile(cr, x, y, 20, 20, Hex(0x24406a));
            // kinds 1 left, 2 up, 3 right, 4 down
            static const double kAngles[4] = {M_PI, -M_PI / 2, 0, M_PI / 2};
            // The origin moves to the cell's centre so that the arrow turns in place; this inner
            // save undoes the move and the turn.
            cairo_save(cr);
            cairo_translate(cr, x + 10, y + 10);
            cairo_rotate(cr, kAngles[i]);
            SetColor(cr, pal::kBlack, 0.8);
            // The shadow is drawn in the turned axes, so its offset turns as well: down and right
            // for the right arrow, up and left for the left one.
            DrawGlyph(cr, Glyph::Arrow, -7, -6, 15, 15);
            SetColor(cr, pal::kYellow);
            DrawGlyph(cr, Glyph::Arrow, -8, -7, 15, 15);
            cairo_restore(cr);
        },
        pal::kBlack);
}

// This list and the colours below are read with the same index, so they must keep the same order
// and match the 5 columns of both station sheets.
const Glyph kStationGlyphs[5] = {Glyph::Tent, Glyph::House, Glyph::Building, Glyph::Tower, Glyph::Fort};
const uint32_t kStationColours[5] = {0xd9cda4, 0xe8c84a, 0x7fd0ff, 0x60e060, 0xff5040};

// Serves both station sheets by taking its sizes from the cell width: the glyph box is 11 pixels
// in a 15-pixel cell and 8 in a 12-pixel one. The width is used for the height too, so the spec
// must have square cells.
void StationIcons(const SheetSpec& sheet) {
    Sheet(
        sheet,
        [&sheet](Picture& p, int i, double x, double y) {
            cairo_t* cr = p.cr();
            double s = sheet.w;
            // The half-pixel inset puts the 1-pixel outline on whole pixels instead of smearing it
            // over two.
            RoundRect(cr, x + 0.5, y + 0.5, s - 1, s - 1, s * 0.2);
            SetColor(cr, pal::kDeepNavy);
            // Keeps the path, so the stroke below outlines the same shape.
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(kStationColours[i]));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // Drawn in the colour still set for the outline, so the two match.
            DrawGlyph(cr, kStationGlyphs[i], x + 2, y + 2, s - 4, s - 4);
        },
        pal::kMagenta);
}

// Unit icons, indexed as the battlefield picks them from category and subtype.
void UnitIcons() {
    // clang-format off
    static const Glyph kIcons[kUnitIconCount] = {
        Glyph::ArmouredCar,  // 0 light armoured vehicle, criminal and police vehicles
        Glyph::Artillery,    // 1 artillery
        Glyph::Tank,         // 2 tank
        Glyph::ArmouredCar,  // 3 heavy armoured vehicle
        Glyph::Missile,      // 4 surface to air
        Glyph::Plane,        // 5 bomber
        Glyph::Jet,          // 6 attacker
        Glyph::Jet,          // 7 fighter
        Glyph::Helicopter,   // 8 attack helicopter
        Glyph::Plane,        // 9 cargo plane
        Glyph::Soldier,      // 10 special soldier
        Glyph::Soldier,      // 11 soldier
        Glyph::Police,       // 12 special police
        Glyph::Skull,        // 13 bodyguard, criminal
        Glyph::Eye,          // 14 police, agent
        Glyph::Lips,         // 15 secretary, escort
        Glyph::Lawyer,       // 16 lawyer
    };
    // Background per icon, in the same order as kIcons; both are sized by kUnitIconCount, which is
    // also the sheet's column count.
    static const uint32_t kBacks[kUnitIconCount] = {
        0x3f4a22, 0x3f4a22, 0x3f4a22, 0x3f4a22, 0x3f4a22,
        0x1d3a66, 0x1d3a66, 0x1d3a66, 0x1d3a66, 0x1d3a66,
        0x3f4a22, 0x3f4a22, 0x505a66, 0x5a1a1a, 0x505a66, 0x6a2a5a, 0x505a66,
    };
    // clang-format on
    Sheet(
        kUnitIcons,
        [](Picture& p, int i, double x, double y) {
            cairo_t* cr = p.cr();
            Tile(cr, x, y, kUnitIcons.w, kUnitIcons.h, Hex(kBacks[i]));
            double gw = kUnitIcons.w - 8, gh = kUnitIcons.h - 5;
            // Icons 3 and 5 use the same glyphs as 0 and 9, so a gold bar tells them apart. It is
            // drawn before the glyph, which may overlap its top.
            bool big = i == 3 || i == 5;  // heavier twins get a bolder mark
            if (big) FillRect(cr, x + 2, y + kUnitIcons.h - 4, kUnitIcons.w - 4, 2, pal::kGold);
            // Icons 10 and 11 share glyph and background, and differ only in this colour.
            GlyphShadowed(cr, kIcons[i], x + 4, y + 2, gw, gh, i == 11 ? pal::kKhakiLight : pal::kYellow);
        },
        pal::kBlack);
}

// A single 16 by 16 picture with a star, centred by 2-pixel margins and saved without a key
// colour.
void StartupProbe() {
    Picture p(16, 16);
    p.Fill(pal::kDeepNavy);
    SetColor(p.cr(), pal::kYellow);
    DrawGlyph(p.cr(), Glyph::Star, 2, 2, 12, 12);
    p.SaveBmp(kStartupProbePath);
}

}  // namespace

void RegisterSprites() {
    AddJob("map symbols", MapSymbols);
    AddJob("small symbols", SmallSymbols);
    AddJob("explosions", Explosions);
    AddJob("ranks", RankInsignia);
    AddJob("arrows", Arrows);
    // StationIcons needs to be told which sheet to draw, so a lambda wraps each call. The specs
    // are namespace constants and need no capture.
    AddJob("station icons", [] { StationIcons(kStationIcons); });
    AddJob("small station icons", [] { StationIcons(kSmallStationIcons); });
    AddJob("unit icons", UnitIcons);
    AddJob("startup probe", StartupProbe);
}

}  // namespace art
