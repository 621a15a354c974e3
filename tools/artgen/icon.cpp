// The game's icon: a cargo plane over the globe on the navy badge of the menus, drawn at every
// size it is shown at (the desktop's 16 to 256 pixels, the window's 64) rather than scaled.
#include <cmath>
#include <string>

#include "art.h"
#include "glyphs.h"
#include "modules.h"

namespace art {
namespace {

void PaintIcon(Picture& p) {
    const double s = p.w();
    cairo_t* cr = p.cr();
    p.Clear();
    const double m = s * 0.04, side = s - 2 * m, line = std::max(1.0, s * 0.035);

    RoundRect(cr, m, m, side, side, s * 0.2);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, m, 0, m + side);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.17, 0.36);
    cairo_pattern_add_color_stop_rgb(sky, 1, pal::kDeepNavy.r, pal::kDeepNavy.g, pal::kDeepNavy.b);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    SetColor(cr, pal::kGold);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);

    // The globe, with its meridians and parallels where there is room for them.
    const double cx = s / 2, cy = s / 2, radius = s * 0.31;
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    SetColor(cr, pal::kSteel);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::kSteelLight);
    cairo_set_line_width(cr, line * 0.7);
    cairo_stroke(cr);
    if (s >= 32) {
        cairo_save(cr);
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_clip(cr);
        SetColor(cr, pal::kSteelLight, 0.55);
        cairo_set_line_width(cr, std::max(0.75, s * 0.012));
        for (double k : {-0.5, 0.0, 0.5}) {
            cairo_move_to(cr, cx - radius, cy + k * radius);
            cairo_line_to(cr, cx + radius, cy + k * radius);
        }
        for (double k : {0.35, 0.75}) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, k, 1);
            cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        cairo_move_to(cr, cx, cy - radius);
        cairo_line_to(cr, cx, cy + radius);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // The plane, climbing to the upper right, with a dark edge that keeps it apart from the globe.
    const double plane = s * 0.62;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, M_PI / 4);
        const double grow = pass == 0 ? line * 1.6 : 0;
        SetColor(cr, pass == 0 ? pal::kDeepNavy : pal::kGold);
        DrawGlyph(cr, Glyph::Plane, -plane / 2 - grow / 2, -plane / 2 - grow / 2, plane + grow, plane + grow);
        cairo_restore(cr);
    }
}

}  // namespace

void RegisterIcons(const std::string& desktopIconDir) {
    AddJob("window icon", [] {
        Picture p(64, 64);
        PaintIcon(p);
        p.SaveTransparentGif("SLI/ICON.GIF", pal::kDeepNavy);
    });
    if (desktopIconDir.empty()) return;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        AddJob("icon " + std::to_string(size), [size, desktopIconDir] {
            Picture p(size, size);
            PaintIcon(p);
            const std::string n = std::to_string(size);
            p.SavePng(desktopIconDir + "/" + n + "x" + n + ".png");
        });
    }
}

}  // namespace art
