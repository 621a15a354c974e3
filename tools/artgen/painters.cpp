/*
 * Paints the backdrops that fill a whole picture, and the smaller pieces laid over them: chart,
 * plate, banknote and aircraft. The natural surfaces are computed pixel by pixel from noise and
 * packed straight into the picture's rows, between a Flush and a MarkDirty that hand the pixels
 * from cairo to the loop and back. Everything else is drawn as cairo shapes from back to front,
 * with grain or vignette last so that it covers all the layers. Seeds steer noise and random
 * draws, and small offsets to a seed give separate layers their own patterns. The smaller pieces
 * work in the caller's coordinates and leave the rest of the picture alone.
 */
#include "painters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace art {

namespace {
// Packs a colour as opaque alpha, red, green and blue from the top byte down. Each channel is
// rounded and then clamped: 0.5 becomes 128, and 1.2, which would be 306, is held at 255 instead
// of spilling into its neighbour. Full alpha means that no premultiplying is needed.
uint32_t Pack(Rgb c) {
    auto b = [](double v) { return uint32_t(std::clamp(int(std::lround(v * 255)), 0, 255)); };
    return 0xff000000u | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}
}  // namespace

void DuskSky(Picture& p, uint32_t seed, double brightness) {
    Sky(p, Shade(Hex(0x0c1a3a), brightness), Shade(Hex(0x8a5a4a), brightness), p.h() * 0.95, seed,
        brightness < 1.1, 0.7);
}

// The skyline is a height in pixels from the top, and the layers below hang from it at fixed
// distances. It must leave more than 62 pixels beneath it, or the reflections have no range to
// fall in.
void NightCity(Picture& p, uint32_t seed, double skyline, double darkness) {
    Sky(p, Hex(0x03060f), Hex(0x2a2440), skyline, seed, true, 0.35);
    cairo_t* cr = p.cr();
    {  // the moon behind thin cloud
        // The moon has its own generator, so adding or removing draws here does not move the
        // searchlights or reflections. On a picture 800 wide its radius is 20 and its glow reaches
        // 120.
        Rng moon(seed + 7);
        double mx = p.w() * moon.Range(0.6, 0.85), my = skyline * moon.Range(0.15, 0.3), mr = p.w() / 40.0;
        cairo_pattern_t* glow = cairo_pattern_create_radial(mx, my, mr, mx, my, mr * 6);
        cairo_pattern_add_color_stop_rgba(glow, 0, 0.8, 0.85, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.8, 0.85, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
        SetColor(cr, Hex(0xe8ecf0));
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {  // maria
            cairo_arc(cr, mx + moon.Range(-mr, mr) * 0.5, my + moon.Range(-mr, mr) * 0.5,
                      mr * moon.Range(0.15, 0.3), 0, 2 * M_PI);
            SetColor(cr, Hex(0xb8c0c8), 0.7);
            cairo_fill(cr);
        }
    }
    // searchlights
    Rng rng(seed + 1);
    // Each beam leans up to 0.5 radians either side of upright and opens by 0.06 to each side. The
    // wedge is 700 long, but its gradient is already clear at 400 above the skyline, so its far
    // end never shows as an edge.
    for (int i = 0; i < 3; ++i) {
        double x = rng.Range(0.1, 0.9) * p.w(), a = rng.Range(-0.5, 0.5);
        cairo_pattern_t* g = cairo_pattern_create_linear(x, skyline, x + std::sin(a) * 400, skyline - 400);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.85, 1, 0.18);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.85, 1, 0);
        cairo_move_to(cr, x - 3, skyline);
        cairo_line_to(cr, x + std::sin(a - 0.06) * 700, skyline - std::cos(a - 0.06) * 700);
        cairo_line_to(cr, x + std::sin(a + 0.06) * 700, skyline - std::cos(a + 0.06) * 700);
        cairo_line_to(cr, x + 3, skyline);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The paler row goes first and the darker one, placed 40 pixels lower, overlaps it; this gives
    // the depth.
    NightSkyline(p, skyline + 20, p.h() * 0.22, seed + 2, Hex(0x10131c), 0.12);
    NightSkyline(p, skyline + 60, p.h() * 0.3, seed + 3, Hex(0x07090e), 0.2);
    // The river covers whatever the two rows of buildings left below this height. The rectangle is
    // taller than needed and is cut off at the picture's edge.
    FillRect(cr, 0, skyline + 58, p.w(), p.h(), Hex(0x05060a));
    // reflections in the river below
    for (int i = 0; i < 300; ++i) {
        double x = rng.Range(0, p.w()), y = rng.Range(skyline + 62, p.h());
        FillRect(cr, x, y, rng.Range(4, 20), 1, Hex(0xffd070), rng.Range(0.05, 0.25));
    }
    // The band is 40 pixels high and thickest at 0.7 of that, 30 + 28 = 58 below the skyline,
    // which is where the river begins. The haze therefore softens the shoreline.
    cairo_pattern_t* fog = cairo_pattern_create_linear(0, skyline + 30, 0, skyline + 70);
    cairo_pattern_add_color_stop_rgba(fog, 0, 0.5, 0.5, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(fog, 0.7, 0.5, 0.5, 0.6, 0.12);
    cairo_pattern_add_color_stop_rgba(fog, 1, 0.5, 0.5, 0.6, 0);
    cairo_rectangle(cr, 0, skyline + 30, p.w(), 40);
    cairo_set_source(cr, fog);
    cairo_fill(cr);
    cairo_pattern_destroy(fog);
    // The darkness is the opacity of a black sheet over the finished scene: 0 leaves it as it is,
    // 1 hides it. The grain comes afterwards and is not dimmed.
    FillRect(cr, 0, 0, p.w(), p.h(), pal::kBlack, darkness);
    Grain(p, 0.05, seed + 4);
}

// The ground colour is what shows as streets, since blocks are painted smaller than their cells.
// One generator serves the whole layout, so an extra draw anywhere changes everything that follows
// it.
void AerialCity(Picture& p, uint32_t seed, bool night) {
    cairo_t* cr = p.cr();
    Rgb ground = night ? Hex(0x101418) : Hex(0x5a5e60);
    p.Fill(ground);
    Rng rng(seed);
    // blocks between streets
    double y = -rng.Range(0, 40);
    // The rows and the cells in them begin up to 40 pixels outside the picture, so that the blocks
    // at the top and left look cut off instead of lined up with the edge.
    while (y < p.h()) {
        double bh = rng.Range(50, 110);
        double x = -rng.Range(0, 40);
        while (x < p.w()) {
            double bw = rng.Range(60, 140);
            Rgb block =
                night ? Shade(Hex(0x20252c), rng.Range(0.7, 1.3)) : Shade(Hex(0x8a8478), rng.Range(0.8, 1.2));
            bool park = rng.Chance(0.12);
            if (park) block = night ? Hex(0x0e2012) : Hex(0x4e6a34);
            // An inset of 6 on each side leaves streets 12 wide between neighbouring blocks.
            FillRect(cr, x + 6, y + 6, bw - 12, bh - 12, block);
            // cars along the street above the block
            for (double cx = x + rng.Range(0, 20); cx < x + bw; cx += rng.Range(14, 40)) {
                // By day the colour moves in steps added to the whole hex number: one step gives
                // 0x9a4050, four give 0xcaa0e0. At five the blue passes 255 and carries into
                // green, giving 0xdac110.
                Rgb car =
                    night ? Hex(0xffe0a0) : Shade(Hex(0x8a2020 + uint32_t(rng.Int(0, 6)) * 0x102030), 1.0);
                // The two lanes start 0.5 or 3 below the cell's top and a car is 2.5 high, so both
                // end before the block begins at 6. Cars are 6 long and at least 14 apart, so they
                // do not overlap.
                FillRect(cr, cx, y + (rng.Chance(0.5) ? 0.5 : 3), 6, 2.5, car, night ? 0.6 : 0.9);
            }
            if (park) {  // trees
                // One tree for every 120 square pixels, so a cell of 100 by 60 gets 50. Each
                // shadow is drawn just before its tree.
                for (int k = 0; k < int(bw * bh / 120); ++k) {
                    double tx = x + 10 + rng.Range(0, bw - 20), ty = y + 10 + rng.Range(0, bh - 20);
                    double tr = rng.Range(2.5, 5);
                    cairo_arc(cr, tx + 1.5, ty + 1.5, tr, 0, 2 * M_PI);
                    SetColor(cr, pal::kBlack, 0.3);
                    cairo_fill(cr);
                    cairo_arc(cr, tx, ty, tr, 0, 2 * M_PI);
                    SetColor(cr, Shade(block, rng.Range(0.55, 0.9)));
                    cairo_fill(cr);
                }
                // The continue skips the step at the end of the loop, so a park has to advance by
                // itself; otherwise the next block would be painted on top of it.
                x += bw;
                continue;
            }
            // roofs
            int roofs = rng.Int(1, 5);
            // Roofs take at most half the cell each way and stay 8 inside it. Even the smallest
            // cell, 60 by 50, leaves room to place them: 60 - 30 - 16 = 14 across and 50 - 25 - 16
            // = 9 down. They may overlap, the later one on top.
            for (int k = 0; k < roofs; ++k) {
                double rw = rng.Range(14, bw * 0.5), rh = rng.Range(14, bh * 0.5);
                double rx = x + 8 + rng.Range(0, bw - rw - 16), ry = y + 8 + rng.Range(0, bh - rh - 16);
                FillRect(cr, rx + 3, ry + 3, rw, rh, pal::kBlack, 0.35);
                Rgb roof = Shade(block, rng.Range(1.05, 1.3));
                FillRect(cr, rx, ry, rw, rh, roof);
                Bevel(cr, rx, ry, rw, rh, Shade(roof, 1.15), Shade(roof, 0.8), 1);
                if (rw > 20 && rh > 20 && !night) {  // plant on the roof
                    FillRect(cr, rx + rw * 0.3, ry + rh * 0.3, 5, 4, Shade(roof, 0.75));
                    FillRect(cr, rx + rw * 0.6, ry + rh * 0.55, 4, 4, Shade(roof, 0.75));
                }
                if (night && rng.Chance(0.5))  // a lit skylight
                    FillRect(cr, rx + rw * 0.4, ry + rh * 0.4, 3, 3, Hex(0xffd070), 0.7);
            }
            x += bw;
        }
        y += bh;
    }
    // street lights
    if (night) {
        p.Flush();
        // One light for every 600 square pixels, so 600 by 400 gets 400. They are scattered freely
        // and do not follow the streets.
        for (int i = 0; i < p.w() * p.h() / 600; ++i) {
            double lx = rng.Range(0, p.w()), ly = rng.Range(0, p.h());
            cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly, 0, lx, ly, 6);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.4, 0.5);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.4, 0);
            cairo_arc(cr, lx, ly, 6, 0, 2 * M_PI);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    Grain(p, 0.06, seed + 9);
}

void AerialTerrain(Picture& p, uint32_t seed) {
    // Drawing that cairo still holds back must reach the pixels before the rows are written
    // directly.
    p.Flush();
    for (int y = 0; y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        for (int x = 0; x < p.w(); ++x) {
            // Two scales of noise: this one changes over some 250 pixels and chooses between grass
            // and bare earth, while the next changes over about 33 and only varies the brightness.
            double n = Fbm(x * 0.004, y * 0.004, seed, 6);
            double m = Fbm(x * 0.03, y * 0.03, seed + 5, 3);
            // Up to 0.35 the ground is all green and from about 0.8 all tan; a value of 0.6 gives
            // a mix of 0.55.
            Rgb c = Mix(Hex(0x3d4a22), Hex(0x9a8a5a), std::clamp((n - 0.35) * 2.2, 0.0, 1.0));
            // fields: faint stripes
            double field = Noise(x * 0.01, y * 0.01, seed + 9);
            // The stripes depend on x + y and so run diagonally, repeating about every 12.6 pixels
            // along a row. The tint swings between 0 and 0.35.
            if (field > 0.6) c = Mix(c, Hex(0x6a7a3a), 0.35 * (0.5 + 0.5 * std::sin((x + y) * 0.5)));
            c = Shade(c, 0.8 + 0.35 * m);
            row[x] = Pack(c);
        }
    }
    // Tells cairo that the pixels changed behind its back; it has to come before the road is drawn
    // on them.
    p.MarkDirty();
    cairo_t* cr = p.cr();
    Rng rng(seed + 1);
    // a road and a river
    cairo_set_line_width(cr, 7);
    SetColor(cr, Hex(0x8a7a5a), 0.9);
    // Road and river both start and end 10 pixels outside the picture, so the ends of the strokes
    // stay out of sight.
    cairo_move_to(cr, -10, rng.Range(0, p.h()));
    cairo_curve_to(cr, p.w() * 0.3, rng.Range(0, p.h()), p.w() * 0.6, rng.Range(0, p.h()), p.w() + 10,
                   rng.Range(0, p.h()));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 12);
    SetColor(cr, Hex(0x24405a), 0.85);
    cairo_move_to(cr, rng.Range(0, p.w()), -10);
    cairo_curve_to(cr, rng.Range(0, p.w()), p.h() * 0.3, rng.Range(0, p.w()), p.h() * 0.7,
                   rng.Range(0, p.w()), p.h() + 10);
    cairo_stroke(cr);
    // craters
    for (int i = 0; i < 40; ++i) {
        // A dark middle fades through brown to a pale rim of zero opacity, so the circle has no
        // hard edge.
        double cx = rng.Range(0, p.w()), cy = rng.Range(0, p.h()), r = rng.Range(3, 12);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.05, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.2, 0.17, 0.1, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.55, 0.4, 0);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // tree clumps
    for (int i = 0; i < 500; ++i) {
        double cx = rng.Range(0, p.w()), cy = rng.Range(0, p.h());
        // Of 500 tries, those where the noise is below 0.55 are dropped. The trees gather in
        // patches and their number varies with the seed.
        if (Fbm(cx * 0.006, cy * 0.006, seed + 20, 3) < 0.55) continue;
        cairo_arc(cr, cx, cy, rng.Range(2, 5), 0, 2 * M_PI);
        SetColor(cr, Hex(0x1f2a12), 0.85);
        cairo_fill(cr);
    }
    Grain(p, 0.05, seed + 3);
}

void CloudsFromAbove(Picture& p, uint32_t seed) {
    p.Flush();
    for (int y = 0; y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        for (int x = 0; x < p.w(); ++x) {
            double n = Fbm(x * 0.005, y * 0.006, seed, 7);
            // Open sea up to 0.42, full cloud from about 0.75, and a blend between them.
            double cover = std::clamp((n - 0.42) * 3.0, 0.0, 1.0);
            // Samples the same noise 4 pixels to the left and about 3 up, to get a slope for the
            // shading. Where that spot is higher than this one the cloud is lighter; equal values
            // give a shade of 0.975. Seed, scales and octaves must stay the same as for n, or the
            // difference means nothing.
            double lit = Fbm(x * 0.005 - 0.02, y * 0.006 - 0.02, seed, 7);
            Rgb sea = Mix(Hex(0x0d2a4a), Hex(0x1f4f7a), double(y) / p.h());
            Rgb cloud = Shade(Hex(0xb8c4d4), 0.75 + 0.45 * std::clamp((lit - n) * 6 + 0.5, 0.0, 1.0));
            row[x] = Pack(Mix(sea, cloud, cover));
        }
    }
    p.MarkDirty();
    Grain(p, 0.03, seed + 1);
}

// Seams start one panel in, not at the edge: a picture of 300 by 140 gets a single upright seam at
// x = 200 and no level one.
void DarkSteel(Picture& p, uint32_t seed) {
    SteelPlate(p, 0, 0, p.w(), p.h(), Hex(0x2a3340), seed);
    cairo_t* cr = p.cr();
    // panel seams
    for (double x = 200; x < p.w(); x += 200) FillRect(cr, x, 0, 1, p.h(), pal::kBlack, 0.5);
    for (double y = 150; y < p.h(); y += 150) FillRect(cr, 0, y, p.w(), 1, pal::kBlack, 0.5);
    Vignette(p, 0.5);
}

void Wood(Picture& p, Rgb base, uint32_t seed) {
    p.Flush();
    for (int y = 0; y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        for (int x = 0; x < p.w(); ++x) {
            // The warp shifts the phase of the rings, so grain that would repeat evenly every 11
            // rows or so bends and bunches along the board.
            double warp = Fbm(x * 0.004, y * 0.02, seed, 4) * 6;
            double ring = 0.5 + 0.5 * std::sin((y * 0.09 + warp) * 2 * M_PI);
            // Noise stretched along x: slow across the picture, quick from row to row, which reads
            // as fine fibres.
            double fibre = Noise(x * 0.05, y * 1.3, seed + 3);
            // Boards are about 70 rows high, and odd ones are darkened to 0.92. The noise shifts
            // the joints but depends on y alone, so each joint still runs straight across.
            double plank = (int(y / 70.0 + 0.3 * Noise(0, y * 0.01, seed)) % 2) ? 0.92 : 1.0;
            Rgb c = Shade(base, (0.72 + 0.22 * ring + 0.12 * fibre) * plank);
            row[x] = Pack(c);
        }
    }
    p.MarkDirty();
    Vignette(p, 0.5);
}

void BunkerWall(Picture& p, uint32_t seed) {
    p.Flush();
    for (int y = 0; y < p.h(); ++y) {
        uint32_t* row = p.Row(y);
        for (int x = 0; x < p.w(); ++x) {
            double n = Fbm(x * 0.01, y * 0.01, seed, 6);
            double pits = Noise(x * 0.3, y * 0.3, seed + 4);
            // With n at 0.5 the shade is 0.95, and a pit takes it down to 0.75.
            Rgb c = Shade(Hex(0x3b3f3a), 0.7 + 0.5 * n - (pits > 0.93 ? 0.2 : 0));
            row[x] = Pack(c);
        }
    }
    p.MarkDirty();
    cairo_t* cr = p.cr();
    for (double y = 0; y < p.h(); y += 120) FillRect(cr, 0, y, p.w(), 2, pal::kBlack, 0.5);
    // The chart and its grid share one box, so move or resize them together. Both are faint, and
    // the vignette then darkens them along with the wall.
    WorldSketch(cr, p.w() * 0.1, p.h() * 0.12, p.w() * 0.8, p.h() * 0.6, Hex(0x50c060), 0.18);
    MapGrid(cr, p.w() * 0.1, p.h() * 0.12, p.w() * 0.8, p.h() * 0.6, 40, Hex(0x50c060), 0.1);
    Vignette(p, 0.75);
}

// The continents in outline, sketched by hand as (longitude, latitude) pairs: a chart for the wall,
// not a map to navigate by.
void WorldSketch(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
    // clang-format off
    static const std::vector<std::vector<double>> kShapes = {
        {-168,66, -160,70, -140,70, -120,72, -95,72, -80,68, -62,60, -56,52, -66,45, -70,42, -76,35, -81,31,
         -80,25, -84,30, -90,29, -97,26, -97,21, -88,21, -87,15, -83,10, -79,8, -85,11, -92,15, -105,20,
         -112,30, -117,33, -124,40, -124,48, -130,55, -140,60, -152,58, -165,60},                 // north america
        {-50,60, -42,60, -20,70, -20,80, -40,83, -60,80, -70,77, -55,70},                     // greenland
        {-80,8, -75,11, -62,10, -50,2, -35,-5, -38,-13, -40,-22, -48,-26, -58,-35, -65,-42, -68,-52, -72,-53,
         -75,-45, -72,-30, -71,-18, -77,-10, -81,-4, -80,2},                                  // south america
        {-10,36, -9,43, -2,44, -5,48, 2,51, 8,54, 10,57, 5,58, 8,63, 15,68, 25,71, 40,68, 60,70, 80,73, 100,77,
         120,73, 140,72, 160,70, 180,68, 178,64, 160,60, 155,57, 142,50, 140,42, 130,42, 127,38, 122,40,
         121,31, 117,24, 108,21, 106,10, 103,1, 100,7, 98,16, 92,21, 88,22, 80,15, 77,8, 72,20, 66,25, 57,25,
         56,27, 50,30, 48,29, 52,24, 56,26, 59,22, 55,17, 44,12, 43,16, 35,28, 34,31, 36,36, 30,36, 26,38,
         28,41, 24,40, 22,36, 20,40, 14,42, 18,40, 16,38, 12,44, 9,44, 4,43, 3,42, 0,39, -5,36},   // eurasia
        {-17,21, -16,28, -10,30, -6,35, 10,37, 11,33, 20,31, 30,31, 33,31, 35,28, 43,12, 51,12, 44,0, 40,-10,
         40,-15, 35,-24, 33,-28, 27,-34, 20,-35, 18,-30, 12,-17, 13,-10, 9,-1, 9,4, 4,6, -8,5, -13,8, -17,14},
        {114,-22, 122,-18, 130,-12, 137,-12, 142,-11, 146,-19, 153,-26, 150,-37, 145,-39, 138,-35, 131,-31,
         123,-34, 115,-34},                                                                   // australia
        {44,-25, 47,-25, 50,-15, 49,-12, 44,-17},                                             // madagascar
        {-5,50, 1,51, 2,53, -3,59, -6,57, -5,54},                                             // britain
        {130,31, 135,34, 141,37, 142,43, 140,42, 136,36, 131,34},                             // japan
        {95,5, 106,-6, 104,-5, 98,2},  {109,1, 118,7, 119,0, 115,-4, 110,-3},                 // sumatra, borneo
        {131,-1, 141,-3, 150,-10, 141,-9, 137,-5},                                            // new guinea
        {172,-35, 178,-38, 174,-41, 167,-46, 173,-43},                                        // new zealand
        {-24,64, -14,64, -14,66, -22,66},                                                     // iceland
    };
    // clang-format on
    SetColor(cr, c, alpha);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& shape : kShapes) {
        // The list holds longitude and latitude in turn, hence the step of 2. The test on i + 1
        // keeps a list of odd length from being read past its end.
        for (size_t i = 0; i + 1 < shape.size(); i += 2) {
            // Longitudes -180 to 180 span the width, and latitudes 80 down to -60 span the height.
            // In a box of 360 by 140, longitude 0 and latitude 50 land at (180, 30). Points north
            // of 80, as in Greenland, fall slightly above the box.
            double px = x + (shape[i] + 180) / 360 * w, py = y + (80 - shape[i + 1]) / 140 * h;
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
    }
    // All outlines are collected into one path and filled together. A path the caller left
    // unfinished would be filled with them, so start with none.
    cairo_fill(cr);
}

// The glyph is drawn in the current source colour, so that has to be set first; it stays set on
// the picture afterwards.
void Watermark(Picture& p, Glyph g, double x, double y, double w, double h, Rgb c, double alpha) {
    SetColor(p.cr(), c, alpha);
    DrawGlyph(p.cr(), g, x, y, w, h);
}

void Plate(Picture& p, double x, double y, double w, double h, uint32_t seed, const char* title) {
    SteelPlate(p, x, y, w, h, pal::kSteel, seed);
    cairo_t* cr = p.cr();
    Bevel(cr, x, y, w, h, pal::kSteelLight, pal::kSteelDark, 2);
    Rivets(cr, x, y, w, h, 6, pal::kSteelLight);
    // A null or empty title gives a bare plate.
    if (title && *title) {
        // The 16 extra pixels are 8 of padding on each side, which is why the text starts at x +
        // 20 in a label that starts at x + 12.
        double tw = TextWidth(cr, title, Font::SansBold, 11) + 16;
        FillRect(cr, x + 12, y + 3, tw, 15, pal::kDeepNavy);
        StrokeRect(cr, x + 12, y + 3, tw, 15, pal::kGold);
        ShadowText(cr, x + 20, y + 4, title, Font::SansBold, 11, pal::kYellow);
    }
}

void Banknote(Picture& p, double x, double y, double w, double h, Rgb ink, const std::string& value,
              uint32_t seed) {
    cairo_t* cr = p.cr();
    Rgb paper = Mix(Hex(0xd8dcc0), ink, 0.25);
    FillRect(cr, x, y, w, h, paper);
    // guilloche
    cairo_set_line_width(cr, 0.6);
    SetColor(cr, ink, 0.45);
    // Fourteen waves, each a little out of phase with the last. The cosine also changes their
    // height: full at k = 0, nearly flat at k = 5 and almost fully inverted at k = 10, which
    // weaves the net.
    for (int k = 0; k < 14; ++k) {
        for (int i = 0; i <= 80; ++i) {
            double t = i / 80.0;
            double px = x + t * w,
                   py = y + h / 2 + std::sin(t * 12 + k * 0.45) * h * 0.32 * std::cos(k * 0.3);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
    }
    StrokeRect(cr, x + 2, y + 2, w - 4, h - 4, ink, 1.5);
    // portrait oval
    cairo_save(cr);
    // A unit circle stretched into an oval. The scale is undone before the outline is stroked, or
    // the line would be as uneven as the stretch; the path itself survives the restore.
    cairo_translate(cr, x + w * 0.5, y + h * 0.5);
    cairo_scale(cr, h * 0.28, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Shade(paper, 1.1));
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColor(cr, ink, 0.8);
    // Centred by starting 0.2 h left of the middle for a width of 0.4 h. It spans 0.25 to 0.8 of
    // the height, inside the oval's 0.14 to 0.86.
    DrawGlyph(cr, Glyph::Person, x + w * 0.5 - h * 0.2, y + h * 0.25, h * 0.4, h * 0.55);
    // Lettering starts at 26% of the note's height, at least 8, and shrinks by halves until it
    // fits 36% of the width or reaches about 7. A very long value can therefore stay wider than
    // that share.
    double px = std::max(8.0, h * 0.26);
    while (px > 7 && TextWidth(cr, value, Font::SerifBold, px) > w * 0.36) px -= 0.5;
    Text(cr, x + 5, y + 3, value, Font::SerifBold, px, ink);
    // Measured after the shrinking, so that the second copy ends 5 pixels from the right edge.
    double vw = TextWidth(cr, value, Font::SerifBold, px);
    Text(cr, x + w - vw - 5, y + h - px - 5, value, Font::SerifBold, px, ink);
    Rng rng(seed);
    char serial[16];
    std::snprintf(serial, sizeof serial, "DK%06d", rng.Int(0, 999999));
    Text(cr, x + 5, y + h - 12, serial, Font::Mono, 8, pal::kRed);
}

// Drawn nose to the right on a grid 100 wide and 30 high whose top left corner is (x, y). A length
// of 50 halves everything, giving a height of 15.
void CargoPlaneSide(cairo_t* cr, double x, double y, double len, Rgb body, bool facingLeft, uint32_t seed) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (facingLeft) {
        // Moving by the length and then flipping maps x to len - x, so the mirrored plane fills
        // the same box. It must come before the scaling below, because the length is in the
        // caller's units.
        cairo_translate(cr, len, 0);
        cairo_scale(cr, -1, 1);
    }
    double s = len / 100.0;
    cairo_scale(cr, s, s);
    // fuselage
    cairo_move_to(cr, 4, 16);
    cairo_curve_to(cr, 10, 8, 80, 8, 94, 12);
    cairo_curve_to(cr, 100, 14, 100, 20, 94, 22);
    cairo_line_to(cr, 14, 24);
    cairo_curve_to(cr, 6, 24, 2, 20, 4, 16);
    cairo_close_path(cr);
    // Lit from above: the body colour runs from 1.35 times its brightness at the top of the hull
    // to 0.6 at the belly.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 24);
    Rgb a = Shade(body, 1.35), b = Shade(body, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // tail fin and wing
    cairo_move_to(cr, 6, 16);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 8, 0);
    cairo_line_to(cr, 22, 13);
    cairo_close_path(cr);
    SetColor(cr, Shade(body, 0.85));
    cairo_fill(cr);
    // The near wing is painted over the hull and hangs below it, to 30 where the belly ends at 24;
    // its darker shade sets it apart.
    cairo_move_to(cr, 40, 18);
    cairo_line_to(cr, 62, 18);
    cairo_line_to(cr, 44, 30);
    cairo_line_to(cr, 36, 30);
    cairo_close_path(cr);
    SetColor(cr, Shade(body, 0.55));
    cairo_fill(cr);
    // stripe, windows, cockpit
    Rng rng(seed);
    // The seed decides nothing but this, red or blue at even odds, and the mark on the tail
    // repeats the colour.
    Rgb stripe = rng.Chance(0.5) ? Hex(0xc81e1e) : Hex(0x1a3a8a);
    FillRect(cr, 12, 17, 80, 1.6, stripe);
    // Twelve windows, from 26 to 81, ending short of the cockpit glass that starts at 87.
    for (double wx = 26; wx < 84; wx += 5) FillRect(cr, wx, 13, 2, 2, Hex(0x20303a));
    cairo_move_to(cr, 88, 12);
    cairo_line_to(cr, 95, 13);
    cairo_line_to(cr, 92, 15);
    cairo_line_to(cr, 87, 14.5);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x101820));
    cairo_fill(cr);
    FillRect(cr, 4, 2, 3, 3, stripe);  // tail mark
    // Gives the caller back its coordinates and also its source colour, which the save covers too.
    cairo_restore(cr);
}

// Uses the same grid, scaling and mirroring as CargoPlaneSide, but the wing reaches down to 34 and
// the body is one flat colour, so no seed is needed.
void JetSide(cairo_t* cr, double x, double y, double len, Rgb body, bool facingLeft) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (facingLeft) {
        cairo_translate(cr, len, 0);
        cairo_scale(cr, -1, 1);
    }
    double s = len / 100.0;
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, 20);
    cairo_line_to(cr, 6, 4);
    cairo_line_to(cr, 16, 4);
    cairo_line_to(cr, 26, 15);
    cairo_line_to(cr, 80, 15);
    cairo_curve_to(cr, 92, 15, 100, 18, 100, 20);
    cairo_curve_to(cr, 96, 23, 88, 24, 78, 24);
    cairo_line_to(cr, 6, 25);
    cairo_close_path(cr);
    SetColor(cr, body);
    cairo_fill(cr);
    cairo_move_to(cr, 36, 21);
    cairo_line_to(cr, 62, 21);
    cairo_line_to(cr, 40, 34);
    cairo_line_to(cr, 30, 34);
    cairo_close_path(cr);
    SetColor(cr, Shade(body, 0.6));
    cairo_fill(cr);
    // The canopy is a curve closed by a straight line along the spine. It is drawn after the body
    // so that its lower edge is not covered.
    cairo_move_to(cr, 70, 15);
    cairo_curve_to(cr, 74, 9, 84, 9, 88, 16);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x7fc0e0));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
