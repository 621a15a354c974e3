/*
 * Draws the map screen's side panel and the title plate over it with cairo, and returns both as
 * plain pictures. PaintPanel lays its shapes from back to front, so the order of its blocks is the
 * stacking order, and ToPicture copies the pixels out while the surface is still alive. PaintTitle
 * starts from a transparent surface and needs the finished panel, because it blends its soft edges
 * with the panel's pixels. The alpha left after drawing decides which title pixels stay pure
 * white, so a background fill there would cover the panel.
 */
#include "panel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace mapgen {

namespace {

// Owns a cairo surface and its drawing context. The surface member must stay declared before cr,
// because members are initialised in that order and cr is created from it. Copying is deleted,
// since two owners would both destroy the same handles.
struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    Surface(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

void Rgb255(cairo_t* cr, int r, int g, int b, double a = 1.0) {
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// A plate with a light upper-left and a dark lower-right edge; sunken swaps them.
void Plate(cairo_t* cr, double x, double y, double w, double h, bool sunken) {
    // The edges are filled rectangles one pixel wide on whole coordinates, so they stay sharp
    // where a stroke would straddle two pixels. The second pair is drawn last and wins the two
    // corners it shares with the first.
    Rgb255(cr, sunken ? 8 : 96, sunken ? 12 : 110, sunken ? 18 : 128);
    cairo_rectangle(cr, x, y, w, 1);
    cairo_rectangle(cr, x, y, 1, h);
    cairo_fill(cr);
    Rgb255(cr, sunken ? 96 : 8, sunken ? 110 : 12, sunken ? 128 : 18);
    cairo_rectangle(cr, x, y + h - 1, w, 1);
    cairo_rectangle(cr, x + w - 1, y, 1, h);
    cairo_fill(cr);
}

void Rivet(cairo_t* cr, double x, double y) {
    // The small inner circle sits one pixel up and left of the centre, which puts the highlight on
    // the same side as a raised plate's light edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 1, y - 1, 0.5, x, y, 3);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.78, 0.82);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.19, 0.24);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context keeps its own reference to the source pattern, so ours can be dropped here.
    cairo_pattern_destroy(p);
}

Picture ToPicture(cairo_surface_t* s) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Picture p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // ARGB32 is one native-endian 32-bit word a pixel with alpha on top. The alpha is
            // dropped, which suits only an opaque drawing: PaintPanel covers the whole surface
            // first. Rows are stepped by stride, in bytes, and not by the width.
            const auto v = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
            p.at(x, y) = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v)};
        }
    }
    return p;
}

}  // namespace

Picture PaintPanel() {
    Surface s(kPanelWidth, kPanelHeight);
    cairo_t* cr = s.cr;

    // Brushed dark steel, a little lighter at the top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kPanelHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.20, 0.24, 0.31);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.09, 0.11, 0.16);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int y = 0; y < kPanelHeight; ++y) {
        // Fixed streaks, so every build draws the same brushing.
        const double a = 0.025 + 0.025 * std::sin(y * 1.7) * std::sin(y * 0.31);
        // The product of the sines lies between -1 and 1, so the alpha runs from 0 to 0.05; the
        // max catches rounding below zero.
        Rgb255(cr, 255, 255, 255, std::max(0.0, a));
        cairo_rectangle(cr, 0, y, kPanelWidth, 1);
        cairo_fill(cr);
    }
    Plate(cr, 0, 0, kPanelWidth, kPanelHeight, false);

    // Title well behind the plate of lamV2L.
    Rgb255(cr, 14, 20, 34);
    cairo_rectangle(cr, 6, 6, kPanelWidth - 12, kTitleHeight - 8);
    cairo_fill(cr);
    Plate(cr, 6, 6, kPanelWidth - 12, kTitleHeight - 8, true);

    // The country box: the screen writes navy text here, so it is a light khaki card.
    Rgb255(cr, 206, 200, 168);
    // The card spans x 8 to 192 and y 106 to 234. Its sunken edge is drawn one pixel further out,
    // so it takes nothing from the card.
    cairo_rectangle(cr, 8, 106, 184, 128);
    cairo_fill(cr);
    Rgb255(cr, 176, 168, 132);
    cairo_rectangle(cr, 8, 106, 184, 6);
    cairo_fill(cr);
    Plate(cr, 7, 105, 186, 130, true);

    // The action buttons sit in a dark olive tray.
    Rgb255(cr, 38, 44, 30);
    cairo_rectangle(cr, 10, 236, 180, 176);
    cairo_fill(cr);
    Rgb255(cr, 255, 255, 255, 0.04);
    for (int y = 238; y < 410; y += 4) {
        cairo_rectangle(cr, 11, y, 178, 1);
        cairo_fill(cr);
    }
    Plate(cr, 10, 236, 180, 176, true);

    // The agency panel's seat.
    Rgb255(cr, 12, 16, 26);
    // The height is 600 - 418 = 182, which ends the seat at y 596 and leaves the same 4 pixels
    // below it as at its sides.
    cairo_rectangle(cr, 4, 414, kPanelWidth - 8, kPanelHeight - 418);
    cairo_fill(cr);
    Plate(cr, 4, 414, kPanelWidth - 8, kPanelHeight - 418, true);

    // Three pairs of rivets at y 100, 234 and 414, mirrored at x 4 and 196.
    for (double y : {100.0, 240.0 - 6, 412.0 + 2}) {
        Rivet(cr, 4, y);
        Rivet(cr, kPanelWidth - 4, y);
    }
    return ToPicture(s.surface);
}

Picture PaintTitle(const Picture& panel) {
    // A new image surface is fully transparent, and the blend at the end relies on that.
    Surface s(kPanelWidth, kTitleHeight);
    cairo_t* cr = s.cr;
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    // A small globe of meridians and parallels.
    const double cx = 34, cy = 44, r = 22;
    Rgb255(cr, 30, 62, 104);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    Rgb255(cr, 232, 200, 40);
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    for (double k : {-0.66, -0.33, 0.0, 0.33, 0.66}) {
        const double yy = cy + k * r;
        // Half the chord of the circle at that height: for k = 0.66 it is 22 * 0.751, about 16.5
        // pixels.
        const double half = r * std::sqrt(1 - k * k);
        cairo_move_to(cr, cx - half, yy);
        cairo_line_to(cr, cx + half, yy);
    }
    cairo_stroke(cr);
    for (double k : {0.35, 0.7}) {
        // The scale applies only while the path is built, giving an ellipse 22 tall and k * 22
        // wide from its centre. It is undone before the stroke so that the line keeps an even
        // width.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, k, 1);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);

    // Each line is set as large as fits the width beside the globe.
    auto text = [cr](const char* t, double x, double y, double size, int r8, int g8, int b8) {
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, t, &e);
        if (e.x_advance > 124) cairo_set_font_size(cr, size * 124 / e.x_advance);
        // A black copy one pixel down and right goes first, as the shadow under the coloured text.
        Rgb255(cr, 0, 0, 0);
        cairo_move_to(cr, x + 1, y + 1);
        cairo_show_text(cr, t);
        Rgb255(cr, r8, g8, b8);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, t);
    };
    text("DRAVENMARK", 64, 38, 22, 255, 214, 0);
    text("SITUATION MAP", 65, 55, 12, 214, 206, 170);
    Rgb255(cr, 190, 30, 30);
    cairo_rectangle(cr, 65, 63, 124, 13);
    cairo_fill(cr);
    text("EYES ONLY", 98, 74, 10, 255, 240, 200);

    // Blend onto the panel where the plate covers it; white elsewhere.
    cairo_surface_flush(s.surface);
    const int stride = cairo_image_surface_get_stride(s.surface);
    const unsigned char* data = cairo_image_surface_get_data(s.surface);
    Picture out(kPanelWidth, kTitleHeight, Rgb{255, 255, 255});
    for (int y = 0; y < kTitleHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) {
            const auto v = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
            const int a = v >> 24;
            // Untouched pixels keep the white that out was filled with, the mark for where the
            // panel shows through.
            if (a == 0) continue;
            // The plate shares the panel's top left corner, so coordinates match. The panel must
            // be at least as large as the plate, as at() checks no bounds.
            const Rgb under = panel.at(x, y);
            // Premultiplied source over the panel pixel.
            auto over = [a](int src, int dst) { return std::min(254, src + dst * (255 - a) / 255); };
            // With alpha 128, a source of 60 over 100 gives 60 + 100 * 127 / 255 = 109. The cap of
            // 254 keeps drawn pixels from becoming pure white, which would be taken for the
            // see-through mark.
            out.at(x, y) = {static_cast<std::uint8_t>(over((v >> 16) & 0xff, under.r)),
                            static_cast<std::uint8_t>(over((v >> 8) & 0xff, under.g)),
                            static_cast<std::uint8_t>(over(v & 0xff, under.b))};
        }
    }
    return out;
}

}  // namespace mapgen
