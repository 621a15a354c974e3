// Screen backgrounds, panels, frames, labels and button pictures. Sizes follow the screens that
// draw them; decorations drawn "white transparent" keep white for the see-through parts only.
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "glyphs.h"
#include "modules.h"
#include "painters.h"

namespace art {

namespace {

// Paints the game's screen art in code and saves it as JPEG and BMP files at fixed paths.
// RegisterScreens passes each painter to AddJob with a label, and a painter hands nothing to the
// others: it creates its own Picture, draws on it from back to front and saves it under its own
// file names. Later strokes cover earlier ones, so the order of calls inside a painter is part of
// the picture. Randomness comes from literal seeds, which pick the texture and scatter. Opaque
// pictures go out through SaveJpeg or SaveBmp, white-keyed ones through SaveSeeThrough, and
// pictures with soft edges through SaveKeyedBmp with their key and blend colours.
constexpr Rgb kKeyWhite = pal::kWhite;

// Decorations drawn with white as their see-through colour. A picture drawn "transparently" takes its
// bottom-left pixel as that colour, so that pixel is white too.
void SaveSeeThrough(Picture& p, const std::string& rel) {
    // Runs after the caller's drawing because steel often reaches this corner, as in the bars and
    // the battlefield strip; without it the steel's own colour would become the see-through one.
    // Rows count downward, so h - 1 is the bottom row.
    FillRect(p.cr(), 0, p.h() - 1, 1, 1, kKeyWhite);
    p.SaveBmp(rel);
}

// ---- full-screen backgrounds -------------------------------------------------------------------

void MainMenu() {
    Picture p(800, 600);
    // The city goes down first because the tower, the menu column and the bars are laid over it.
    NightCity(p, 11, 360, 0.0);
    cairo_t* cr = p.cr();
    // the lattice tower over the river
    SetColor(cr, Hex(0x06070b));
    // The outline mirrors around x = 350: feet at 300 and 400, waist at 336 and 364, tip at 350.
    // Move a point on one side and its partner must move too.
    cairo_move_to(cr, 300, 420);
    cairo_line_to(cr, 336, 300);
    cairo_line_to(cr, 346, 150);
    cairo_line_to(cr, 350, 60);
    cairo_line_to(cr, 354, 150);
    cairo_line_to(cr, 364, 300);
    cairo_line_to(cr, 400, 420);
    cairo_line_to(cr, 380, 420);
    // Cuts the arch between the legs. With the ends at y 420 and both control points at 380, the
    // curve peaks three quarters of the way up, at y 390.
    cairo_curve_to(cr, 370, 380, 330, 380, 320, 420);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The fill above has consumed the tower's path, so this arc starts a fresh one and no line
    // joins it to the tower. The light sits at y 58, just over the tip at 60.
    cairo_arc(cr, 350, 58, 2, 0, 2 * M_PI);
    SetColor(cr, pal::kAlert);
    cairo_fill(cr);
    // left menu column and the mosaic frame
    FillRect(cr, 0, 0, 250, 600, Hex(0x0b1426), 0.55);
    // A two pixel rule on the column's right edge: it covers x 248 to 250, where the 250 wide
    // column ends.
    FillRect(cr, 248, 0, 2, 600, pal::kGold, 0.5);
    FillRect(cr, 470, 133, 172, 172, pal::kBlack, 0.55);
    StrokeRect(cr, 470, 133, 172, 172, pal::kSteelLight, 2);
    FillRect(cr, 0, 552, 800, 48, Hex(0x0b1426), 0.8);
    FillRect(cr, 0, 552, 800, 2, pal::kGold, 0.6);
    // Grain comes after the panels so that they take the same texture as the city behind them.
    Grain(p, 0.04, 12);
    p.SaveBmp("SLI/SCR/FULL/paris.bmp");
}

void ScenarioSelection() {
    Picture p(800, 600);
    AerialCity(p, 21, true);
    cairo_t* cr = p.cr();
    FillRect(cr, 0, 0, 800, 600, Hex(0x05080f), 0.55);
    WorldSketch(cr, 360, 60, 420, 300, Hex(0x60b0ff), 0.12);
    MapGrid(cr, 0, 0, 800, 600, 50, Hex(0x60b0ff), 0.08);
    FillRect(cr, 345, 5, 2, 590, pal::kGold, 0.5);
    Vignette(p, 0.6);
    p.SaveJpeg("SLI/SCR/FULL/grad4.JPG");
}

void Briefing() {
    Picture p(800, 600);
    Wood(p, Hex(0x4a3220), 31);
    // dossiers on the desk, darkened so yellow text reads
    Paper(p, 40, 280, 380, 300, 32, -0.03);
    Paper(p, 300, 120, 170, 220, 33, 0.08);
    Paper(p, 560, 380, 200, 180, 34, -0.06);
    cairo_t* cr = p.cr();
    WorldSketch(cr, 20, 10, 460, 240, Hex(0xd9cda4), 0.12);
    // This layer and the next one stack. Under the briefing lines the desk keeps 0.5 × 0.7 = 0.35
    // of its brightness, elsewhere on the left 0.5, so the text area stays the darker one even
    // where a paper lies beneath.
    FillRect(cr, 0, 0, 800, 600, pal::kBlack, 0.5);
    FillRect(cr, 0, 250, 495, 350, pal::kBlack, 0.3);  // where the briefing lines go
    FillRect(cr, 498, 0, 302, 600, Hex(0x0b1426), 0.55);
    Vignette(p, 0.6);
    Grain(p, 0.05, 35);
    p.SaveJpeg("SLI/SCR/FULL/MISSION.JPG");
}

void Statistics() {  // also the urban battlefield
    Picture p(800, 600);
    AerialCity(p, 41, true);
    // A lighter veil than the 0.55 used for the scenario screen, so more of the city shows
    // through.
    FillRect(p.cr(), 0, 0, 800, 600, Hex(0x000814), 0.35);
    Vignette(p, 0.5);
    p.SaveJpeg("SLI/SCR/FULL/grad3.JPG");
}

void EscortBackground() {
    Picture p(800, 600);
    NightCity(p, 51, 300, 0.25);
    p.SaveJpeg("SLI/SCR/FULL/GRAD2.JPG");
}

void ScoreBackground() {
    Picture p(800, 600);
    DuskSky(p, 61, 0.9);
    cairo_t* cr = p.cr();
    Rng rng(62);
    for (int i = 0; i < 3; ++i) {
        // The three values are drawn in this order from one seeded generator. Swapping them, or
        // adding a draw in between, moves and resizes the helicopters even though the seed stays
        // the same.
        double x = rng.Range(100, 700), y = rng.Range(60, 200), s = rng.Range(40, 90);
        SetColor(cr, Hex(0x080a10), 0.85);
        DrawGlyph(cr, Glyph::Helicopter, x, y, s, s * 0.7);
    }
    // Painted after the helicopters, so a building hides whatever part of them it overlaps; the
    // black layer that follows dims both together.
    NightSkyline(p, 600, 90, 63, Hex(0x07090e), 0.15);
    FillRect(cr, 0, 0, 800, 600, pal::kBlack, 0.2);
    p.SaveJpeg("SLI/SCR/FULL/NEBOhel.JPG");
}

void CharacterRoom() {  // character selection and score submission
    Picture p(800, 600);
    DarkSteel(p, 71);
    cairo_t* cr = p.cr();
    WorldSketch(cr, 60, 40, 680, 400, Hex(0x60b0ff), 0.10);
    MapGrid(cr, 60, 40, 680, 400, 34, Hex(0x60b0ff), 0.07);
    // A lamp glow centred at (400, 140). Both stops have the same warm colour and differ in alpha
    // alone, 0.16 at radius 10 and 0 at radius 420, so the light fades without a change of hue.
    // Past the outer circle the last stop continues, which lets cairo_paint cover the whole
    // picture and leave the far corners as they were.
    cairo_pattern_t* g = cairo_pattern_create_radial(400, 140, 10, 400, 140, 420);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern once it is the source, so the local one
    // is released here; leaving this out would leak the pattern.
    cairo_pattern_destroy(g);
    Grain(p, 0.04, 72);
    p.SaveJpeg("SLI/SCR/cupa.JPG");
}

void StationBackground() {
    Picture p(800, 600);
    BunkerWall(p, 81);
    p.SaveJpeg("SLI/SCR/BAZA1.JPG");
}

// ---- battle backgrounds and the erase tiles ----------------------------------------------------

void BattleBackgrounds() {
    {
        // Each picture has its own block, so one canvas is released before the next is created.
        Picture p(800, 600);
        AerialCity(p, 91, false);
        FillRect(p.cr(), 0, 0, 800, 600, Hex(0x102030), 0.25);
        Vignette(p, 0.4);
        p.SaveJpeg("SLI/SCR/FULL/city4qvx.JPG");
    }
    {
        Picture p(800, 600);
        AerialTerrain(p, 92);
        Vignette(p, 0.35);
        p.SaveJpeg("SLI/SCR/FULL/ZEMazi.JPG");
    }
    {
        Picture p(800, 600);
        CloudsFromAbove(p, 93);
        Vignette(p, 0.35);
        p.SaveJpeg("SLI/SCR/FULL/skyQVX.JPG");
    }
}

// The erase tiles are cut from this picture at the cells' places, so each place holds a recess.
void BattleTiles() {
    Picture p(800, 600);
    SteelPlate(p, 0, 0, 800, 600, Hex(0x222a33), 101);
    cairo_t* cr = p.cr();
    // Two sides of three columns and three lanes give 18 recesses. The seam between the sides
    // stays free: in the middle lane the left side ends at 56 + 222 + 26 + 74 = 378 and the right
    // side starts at 446 - 26 = 420.
    for (int g = 1; g <= 2; ++g)
        for (int c = 0; c < 3; ++c)
            for (int l = 1; l <= 3; ++l) {
                // the middle lane bulges toward the middle of the screen, as the cells do
                double x = (g == 1 ? 56 : 446) + 111 * c + (l == 2 ? (g == 1 ? 26 : -26) : 0);
                // Lanes are 125 apart and recesses 104 high, which leaves 21 pixels of plate
                // between them. For g = 2, c = 1, l = 2 the recess lands at x = 446 + 111 - 26 =
                // 531, y = 156.
                double y = 31 + 125 * (l - 1);
                FillRect(cr, x, y, 74, 104, Hex(0x10151c));
                Bevel(cr, x, y, 74, 104, Hex(0x05070a), Hex(0x3a4452), 2);
                // Inset by the two pixels of the bevel, so the grid stays within it; 70 by 100
                // divides evenly into cells of 10. The left side is tinted blue and the right side
                // red.
                MapGrid(cr, x + 2, y + 2, 70, 100, 10, g == 1 ? Hex(0x3060c0) : Hex(0xc03030), 0.12);
            }
    p.SaveJpeg("SLI/SCR/POZADINA.JPG");
}

// The strip frame along the bottom of the battlefield: white is see-through.
void BattleFrames() {
    {
        Picture p(800, 152);
        // White first, because what no plate covers must stay see-through: the strip between the
        // side plates, and everything right of x 480 below the title bar.
        p.Fill(kKeyWhite);
        SteelPlate(p, 0, 0, 800, 17, pal::kSteel, 111);
        Bevel(p.cr(), 0, 0, 800, 17, pal::kSteelLight, pal::kSteelDark, 1);
        Text(p.cr(), 440, 2, "DEPLOYMENT", Font::SansBold, 11, pal::kKhakiLight);
        // a frame around the unit strip (17, 474)-(433, 574) and the side panels
        SteelPlate(p, 0, 17, 14, 135, pal::kSteel, 112);
        SteelPlate(p, 436, 17, 44, 135, pal::kSteel, 113);
        // Fills the gap between the plates exactly, from x 14 to 436. Dark and light are swapped
        // compared with the title bar, so the strip looks sunk in while the bar looks raised.
        Bevel(p.cr(), 14, 23, 422, 106, pal::kSteelDark, pal::kSteelLight, 2);
        Rivets(p.cr(), 436, 17, 44, 135, 7, pal::kSteelLight);
        SaveSeeThrough(p, "SLI/SCR/ramComDep.BMP");
    }
    {
        Picture p(234, 123);
        SteelPlate(p, 0, 0, 234, 123, pal::kSteel, 114);
        Bevel(p.cr(), 0, 0, 234, 123, pal::kSteelLight, pal::kSteelDark, 2);
        // The silver area drawn next is two pixels smaller on each side, and what remains of this
        // black one is its border.
        FillRect(p.cr(), 31, 13, 184, 82, pal::kBlack);
        FillRect(p.cr(), 33, 15, 180, 78, pal::kSilver);
        Text(p.cr(), 34, 98, "UNIT INFORMATION", Font::SansBold, 10, pal::kKhakiLight);
        Rivets(p.cr(), 0, 0, 234, 123, 6, pal::kSteelLight);
        p.SaveJpeg("SLI/SCR/COMram.JPG");
    }
}

// ---- dialogs -----------------------------------------------------------------------------------

void SkyDialogs() {
    {
        Picture p(400, 300);  // hire, travel and result dialogs
        Sky(p, Hex(0x5a7aa8), Hex(0xc8d4e0), 300, 121, false, 0.9);
        Grain(p, 0.03, 122);
        p.SaveJpeg("SLI/SCR/FULL/NEBO1.JPG");
    }
    {
        Picture p(451, 285);  // the flight animation
        Sky(p, Hex(0x3a6aa8), Hex(0xd0dce8), 285, 123, false, 0.8);
        // Ground goes over the sky, so Sky has to come first.
        Terrain(p, 255, Hex(0x3d4a22), Hex(0x6a7a8a), 124);
        p.SaveJpeg("SLI/SCR/NEBO.jpg");
    }
}

// Encounter dialog pictures (356 × 240): black labels from y 28 to 150, so those keep a light middle.
void EncounterDialogs() {
    // One call uses three seeds in a row: seed for the sky, seed + 1 for the skyline and seed + 2
    // for the grain. That is why the calls below start at 131 and 134 and the next picture at 137;
    // a closer spacing would repeat a seed.
    auto light_city = [](const char* rel, uint32_t seed, Rgb top, Rgb horizon) {
        Picture p(356, 240);
        Sky(p, top, horizon, 240, seed, false, 0.5);
        NightSkyline(p, 240, 70, seed + 1, Hex(0x2a2f3a), 0.05);
        Grain(p, 0.03, seed + 2);
        p.SaveJpeg(rel);
    };
    light_city("SLI/SCR/POR/porCITY.JPG", 131, Hex(0x9ab0c8), Hex(0xe8e0d0));
    light_city("SLI/SCR/POR/porCITY2.JPG", 134, Hex(0xc8a890), Hex(0xf0e0c0));
    {
        Picture p(356, 240);  // yellow labels: a dusky battlefield
        Sky(p, Hex(0x2a2a30), Hex(0x8a5a30), 170, 137, false, 0.6);
        Terrain(p, 150, Hex(0x2a3018), Hex(0x4a4a30), 138);
        // DrawGlyph takes no colour of its own and paints with the context's current source, so
        // SetColor must come before it. Both tanks share this one.
        SetColor(p.cr(), Hex(0x101008), 0.9);
        DrawGlyph(p.cr(), Glyph::Tank, 30, 170, 70, 50);
        DrawGlyph(p.cr(), Glyph::Tank, 250, 180, 60, 42);
        p.SaveJpeg("SLI/SCR/POR/porLAND.JPG");
    }
    {
        Picture p(356, 240);
        Sky(p, Hex(0x7aa0d0), Hex(0xe0e8f0), 240, 140, false, 0.9);
        SetColor(p.cr(), Hex(0x303840), 0.7);
        DrawGlyph(p.cr(), Glyph::Jet, 280, 170, 50, 50);
        p.SaveJpeg("SLI/SCR/POR/porSKY.JPG");
    }
    {
        Picture p(356, 240);  // coup: the palace at dawn
        Sky(p, Hex(0xc09070), Hex(0xf0d8b0), 240, 143, false, 0.4);
        cairo_t* cr = p.cr();
        Rgb stone = Hex(0x30241c);
        // The facade is centred on x = 178: the wall runs from 40 to 316, and the pediment, dome
        // and flagpole are placed around the same axis.
        FillRect(cr, 40, 196, 276, 44, stone);
        FillRect(cr, 30, 236, 296, 4, Shade(stone, 0.7));
        FillRect(cr, 110, 176, 136, 22, stone);
        cairo_move_to(cr, 100, 178);
        cairo_line_to(cr, 178, 160);
        cairo_line_to(cr, 256, 178);
        cairo_close_path(cr);
        SetColor(cr, stone);
        cairo_fill(cr);
        for (int i = 0; i < 7; ++i)
            FillRect(cr, 118 + i * 19, 182, 5, 14, Hex(0xe8c080), 0.6);  // columns lit
        // Every third window, i = 0, 3, 6 and 9, gets alpha 0.2 and looks unlit; the others get
        // 0.7.
        for (int i = 0; i < 10; ++i) FillRect(cr, 50 + i * 27, 206, 8, 12, Hex(0xffd070), i % 3 ? 0.7 : 0.2);
        // Angles grow clockwise because y points down, so going from pi to 2 pi draws the upper
        // half. The dome's top is at 160 - 22 = 138, and the pole below reaches down to 140, so no
        // gap shows between them.
        cairo_arc(cr, 178, 160, 22, M_PI, 2 * M_PI);
        SetColor(cr, stone);
        cairo_fill(cr);
        FillRect(cr, 177, 108, 2, 32, stone);
        FillRect(cr, 179, 108, 20, 12, pal::kRed);
        Rng smoke(144);
        for (int i = 0; i < 12; ++i) {  // smoke from the square
            // The puffs drift left, rise and swell: the first is near (300, 190) with radius 6,
            // the last near (267, 91) with radius 22.5, each shifted sideways by up to 10. They
            // overlap at alpha 0.25, so the plume is densest where most of them meet.
            cairo_arc(cr, 300 + smoke.Range(-10, 10) - i * 3, 190 - i * 9, 6 + i * 1.5, 0, 2 * M_PI);
            SetColor(cr, Hex(0x403a36), 0.25);
            cairo_fill(cr);
        }
        p.SaveJpeg("SLI/SCR/POR/coup.JPG");
    }
    {
        Picture p(356, 240);  // theft: secret papers on the desk
        Wood(p, Hex(0xc8a070), 146);
        Paper(p, 20, 150, 150, 80, 147, -0.08);
        Paper(p, 190, 160, 150, 70, 148, 0.06);
        Text(p.cr(), 210, 166, "TOP SECRET", Font::SansBold, 12, pal::kRed);
        p.SaveJpeg("SLI/SCR/POR/steal.JPG");
    }
    {
        Picture p(356, 240);  // murder: a dossier with the target's photograph
        Wood(p, Hex(0xc8a878), 149);
        cairo_t* cr = p.cr();
        FillRect(cr, 240, 140, 116, 100, Hex(0xe8dcc0));
        FillRect(cr, 238, 138, 2, 102, Hex(0x8a7a5a));
        FillRect(cr, 280, 160, 60, 70, Hex(0x606060));
        SetColor(cr, Hex(0x202020));
        // The figure and the target mark drawn over it are both centred on x = 310, the middle of
        // the photograph; move them together.
        DrawGlyph(cr, Glyph::Person, 285, 165, 50, 62);
        SetColor(cr, pal::kRed, 0.8);
        DrawGlyph(cr, Glyph::Target, 282, 162, 56, 56);
        p.SaveJpeg("SLI/SCR/POR/murder.JPG");
    }
}

// ---- market --------------------------------------------------------------------------------------

void MarketGrids() {
    // One row per picture: where it is saved, the faint glyph in the middle and the colour of the
    // plate.
    struct View {
        const char* rel;
        Glyph glyph;
        Rgb tint;
    };
    // clang-format off
    const View kViews[] = {
        {"SLI/SCR/alltank.BMP", Glyph::Tank,      Hex(0xc8c0a0)},
        {"SLI/SCR/GUNS.BMP",    Glyph::Rifle,     Hex(0xc0c4b0)},
        {"SLI/SCR/Abrams2.BMP", Glyph::Tank,      Hex(0xb8b890)},
        {"SLI/SCR/avio1.BMP",   Glyph::Jet,       Hex(0xb8c8d8)},
        {"SLI/SCR/avojnik.BMP", Glyph::Soldier,   Hex(0xc8c0a8)},
        {"SLI/SCR/WMD.BMP",     Glyph::Biohazard, Hex(0xc8c8a0)},
        {"SLI/SCR/techsec.BMP", Glyph::Document,  Hex(0xc0c0c8)},
    };
    // clang-format on
    uint32_t seed = 151;
    for (const View& v : kViews) {
        Picture p(524, 233);
        // The seed advances with each row, 151 to 157 for the seven views, and the cargo picture
        // after the loop takes 158. Inserting a row therefore changes the texture of the pictures
        // after it.
        SteelPlate(p, 0, 0, 524, 233, v.tint, seed++);
        Watermark(p, v.glyph, 150, 20, 260, 200, Hex(0x303020), 0.16);
        MapGrid(p.cr(), 0, 0, 524, 233, 20, Hex(0x505040), 0.08);
        p.SaveBmp(v.rel);
    }
    Picture p(524, 170);
    SteelPlate(p, 0, 0, 524, 170, Hex(0xc8c0a0), seed);
    Watermark(p, Glyph::Plane, 170, 10, 180, 150, Hex(0x303020), 0.16);
    p.SaveBmp("SLI/SCR/CARGOBUY.BMP");
}

// The station price list panel (195 × 230): a dark title band, then paper for the rows.
void PricePanel() {
    Picture p(195, 230);
    p.Fill(Hex(0xf0ecdc));
    SteelPlate(p, 0, 0, 195, 32, pal::kNavy, 161);
    FillRect(p.cr(), 0, 32, 195, 2, pal::kGold);
    Text(p.cr(), 4, 2, "STATION REPORTS", Font::SansBold, 9, pal::kKhakiLight);
    // Drawn last so that the outline also runs around the title band.
    StrokeRect(p.cr(), 0, 0, 195, 230, pal::kSteelDark, 1);
    p.SaveBmp("SLI/SCR/BERZA.BMP");
}

// ---- agency panel, labels and decorations ------------------------------------------------------

void PanelsAndLabels() {
    {
        Picture p(216, 204);  // the agency panel's frame; the grey area is drawn over its middle
        p.Fill(kKeyWhite);
        Plate(p, 0, 0, 216, 204, 171, "AGENCY");
        SaveSeeThrough(p, "SLI/SCR/LABEL/RAMme.BMP");
    }
    {
        Picture p(260, 42);  // the escort strip's tab
        p.Fill(kKeyWhite);
        SteelPlate(p, 0, 0, 260, 42, pal::kSteel, 172);
        Bevel(p.cr(), 0, 0, 260, 42, pal::kSteelLight, pal::kSteelDark, 2);
        // Cuts a notch out of the lower edge, 212 wide and 8 high, leaving a foot of 24 pixels at
        // either end. The rivets below are given a height of 34 instead of 42 so that they keep
        // clear of it.
        FillRect(p.cr(), 24, 34, 212, 8, kKeyWhite);
        Rivets(p.cr(), 0, 0, 260, 34, 6, pal::kSteelLight);
        Text(p.cr(), 30, 6, "ESCORT", Font::SansBold, 14, pal::kKhakiLight);
        SaveSeeThrough(p, "SLI/SCR/LABEL/labESC.BMP");
    }
    // Draws a bar in either direction: the longer side decides which way the rivets run. The plate
    // spans the whole picture, so no white fill is needed first.
    auto bar = [](const char* rel, int w, int h, uint32_t seed) {
        Picture p(w, h);
        SteelPlate(p, 0, 0, w, h, pal::kOlive, seed);
        Bevel(p.cr(), 0, 0, w, h, pal::kOliveLight, Hex(0x20240f), 1);
        // Each step places rivets in a cell 8 pixels long centred on t. A bar 190 long gets t = 8,
        // 32 and so on to 176, eight cells, and the limit keeps them off the far end.
        for (double t = 8; t < std::max(w, h) - 8; t += 24)
            if (w > h)
                Rivets(p.cr(), t - 4, 0, 8, h, 4, pal::kKhaki);
            else
                Rivets(p.cr(), 0, t - 4, w, 8, 4, pal::kKhaki);
        SaveSeeThrough(p, rel);
    };
    bar("SLI/SCR/LABEL/PRlamL.BMP", 12, 496, 173);
    bar("SLI/SCR/LABEL/PRlamD.BMP", 12, 496, 174);
    bar("SLI/SCR/LABEL/lamH1.BMP", 190, 12, 175);
    bar("SLI/SCR/LABEL/igrLAM2.BMP", 441, 12, 176);
    bar("SLI/SCR/LABEL/igrLAM1.BMP", 12, 195, 177);
    {
        Picture p(360, 36);  // the arch over the escort detail area
        p.Fill(kKeyWhite);
        cairo_t* cr = p.cr();
        SteelPlate(p, 0, 8, 360, 28, pal::kSteel, 178);
        Bevel(cr, 0, 8, 360, 28, pal::kSteelLight, pal::kSteelDark, 2);
        // The title tab sits higher than the plate: it covers y 0 to 12 while the plate starts at
        // 8, so the two overlap by 4 pixels and the corners beside the tab stay white.
        FillRect(cr, 130, 0, 100, 12, pal::kDeepNavy);
        StrokeRect(cr, 130, 0, 100, 12, pal::kGold);
        CentredText(cr, 180, 12, "UNIT  DETAILS", Font::SansBold, 13, pal::kYellow);
        SaveSeeThrough(p, "SLI/SCR/LABEL/LUK.BMP");
    }
    // A steel rim around a see-through opening that starts at (8, 22), the taller top leaving room
    // for the title. At 370 by 290 the opening runs to (362, 282); the inner bevel starts at (6,
    // 20) and is two pixels thick, so it ends just where the opening begins. The offsets 6, 8, 20
    // and 22 and the sizes subtracted from w and h have to change together.
    auto frame = [](const char* rel, int w, int h, uint32_t seed, const char* title) {
        Picture p(w, h);
        p.Fill(kKeyWhite);
        SteelPlate(p, 0, 0, w, h, pal::kSteel, seed);
        FillRect(p.cr(), 8, 22, w - 16, h - 30, kKeyWhite);
        Bevel(p.cr(), 0, 0, w, h, pal::kSteelLight, pal::kSteelDark, 2);
        Bevel(p.cr(), 6, 20, w - 12, h - 26, pal::kSteelDark, pal::kSteelLight, 2);
        // Restores pure white after the bevels, since the opening is see-through only where it
        // matches the key colour exactly.
        FillRect(p.cr(), 8, 22, w - 16, h - 30, kKeyWhite);
        Rivets(p.cr(), 0, 0, w, h, 4, pal::kSteelLight);
        // A null title leaves the top edge blank.
        if (title) Text(p.cr(), 14, 3, title, Font::SansBold, 12, pal::kKhakiLight);
        SaveSeeThrough(p, rel);
    };
    frame("SLI/SCR/LABEL/PRbox.BMP", 370, 290, 179, "UNIT");
    frame("SLI/SCR/LABEL/RAMigr.BMP", 351, 135, 180, "AGENT FILE");
    frame("SLI/SCR/ramIGR2.bmp", 640, 150, 181, "CHARACTERS");
    {
        Picture p(260,
                  110);  // the game's logo, white see-through; soft edges are blended with the menu's night
        p.Clear();
        cairo_t* cr = p.cr();
        SetColor(cr, Hex(0x1a1a1a));
        DrawGlyph(cr, Glyph::Eye, 4, 10, 76, 90);
        // The same eye again, two pixels up and to the left, so the dark one shows as a shadow at
        // its lower right.
        SetColor(cr, pal::kGold);
        DrawGlyph(cr, Glyph::Eye, 2, 8, 76, 90);
        // Shrinks the name in half pixel steps until it is at most 166 wide, the length of the red
        // rule under it. Starting at x 86 it then ends by 252, inside the 260 wide picture,
        // whatever width the installed font gives.
        double px = 28;
        while (TextWidth(cr, "DRAVENMARK", Font::SerifBold, px) > 166) px -= 0.5;
        ShadowText(cr, 86, 24, "DRAVENMARK", Font::SerifBold, px, pal::kGold);
        ShadowText(cr, 88, 60, "PRIVATE  AGENCY", Font::SansBold, 13, Hex(0xc8c8c8));
        FillRect(cr, 86, 56, 166, 2, pal::kRed);
        // The blend colour is the one MainMenu lays over its left column, so the soft edges melt
        // into it instead of showing a white fringe.
        p.SaveKeyedBmp("SLI/SCR/LABEL/LOGO.BMP", kKeyWhite, Hex(0x0b1426));
    }
    {
        Picture p(82, 36);  // the clock's frame; the black day/time box is drawn over it
        SteelPlate(p, 0, 0, 82, 36, pal::kSteel, 182);
        Bevel(p.cr(), 0, 0, 82, 36, pal::kSteelLight, pal::kSteelDark, 2);
        Text(p.cr(), 9, 3, "DAY", Font::SansBold, 10, pal::kKhakiLight);
        Text(p.cr(), 40, 3, "TIME", Font::SansBold, 10, pal::kKhakiLight);
        FillRect(p.cr(), 7, 17, 67, 17, pal::kSteelDark);
        p.SaveBmp("SLI/SCR/TRAM.bmp");
    }
    {
        Picture p(24, 24);  // the pointer
        p.Clear();
        cairo_t* cr = p.cr();
        cairo_move_to(cr, 3, 3);
        cairo_line_to(cr, 21, 12);
        cairo_line_to(cr, 3, 21);
        cairo_close_path(cr);
        SetColor(cr, pal::kYellow);
        // Keeps the path after filling, so the stroke below can outline the same triangle. The
        // outline comes second and lies on top of the yellow.
        cairo_fill_preserve(cr);
        SetColor(cr, pal::kBlack);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        p.SaveKeyedBmp("SLI/POM/STR.BMP", pal::kMagenta, pal::kBlack);
    }
}

// ---- stations ------------------------------------------------------------------------------------

// A block with a lit window grid; returns nothing, draws at (x, base - h).
void Block(cairo_t* cr, Rng& rng, double x, double base, double w, double h, Rgb wall) {
    FillRect(cr, x, base - h, w, h, wall);
    // A darker strip three pixels wide on the right gives the block its depth.
    FillRect(cr, x + w - 3, base - h, 3, h, Shade(wall, 0.7));
    // Windows are 3 pixels square, 5 apart across and 6 apart down. A block 40 wide and 34 high
    // gets 7 columns and 5 rows. Each window takes one draw from the caller's generator, so
    // changing a block's size, or the order of the blocks, also changes which windows are lit in
    // the ones after it.
    for (double wy = base - h + 4; wy < base - 5; wy += 6)
        for (double wx = x + 3; wx < x + w - 5; wx += 5)
            FillRect(cr, wx, wy, 3, 3, rng.Chance(0.55) ? Hex(0xffd070) : Shade(wall, 0.6), 0.95);
}

// Paints pictures B1 to B5 in a loop and then B20 by itself. In the loop k sets the file name, the
// caption, the seeds and the number of pips. The switch draws the building alone; fence, ground,
// title strip and border follow for the five alike, so they lie over the building. Heights are
// given upward from base, the ground line at y 88.
void StationPictures() {
    static const char* kNames[5] = {"CELL", "HOUSE", "BUILDING", "COMPLEX", "BASE"};
    const Rgb wall = Hex(0x2a3040), dark = Hex(0x141820);
    for (int k = 1; k <= 5; ++k) {
        Picture p(140, 100);
        Sky(p, Hex(0x0c1a3a), Hex(0xb86a40), 86, 190 + k, true, 0.35);
        cairo_t* cr = p.cr();
        Rng rng(200 + k);
        const double base = 88;
        switch (k) {
            case 1:  // a rented flat above a shop: one lit window and a radio mast
                Block(cr, rng, 48, base, 40, 34, wall);
                // The shop front covers the windows that Block has just drawn in the lowest 12
                // rows.
                FillRect(cr, 52, base - 12, 32, 12, Hex(0x3a2a20));
                FillRect(cr, 54, base - 10, 28, 6, Hex(0xffe0a0), 0.7);
                // The mast is 24 high and starts 58 above the ground, so its foot rests on the
                // roof, 34 above the ground.
                FillRect(cr, 80, base - 58, 1.5, 24, dark);
                cairo_move_to(cr, 74, base - 52);
                cairo_line_to(cr, 87, base - 52);
                SetColor(cr, dark);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                break;
            case 2:  // a villa behind a wall
                Block(cr, rng, 40, base, 60, 30, Hex(0x40382c));
                // The roof overhangs the walls by 4 pixels on either side: 36 to 104 over walls
                // from 40 to 100.
                cairo_move_to(cr, 36, base - 30);
                cairo_line_to(cr, 70, base - 50);
                cairo_line_to(cr, 104, base - 30);
                cairo_close_path(cr);
                SetColor(cr, Hex(0x3a1a14));
                cairo_fill(cr);
                FillRect(cr, 10, base - 8, 120, 8, Hex(0x5a5040));
                FillRect(cr, 64, base - 8, 12, 8, dark);
                break;
            case 3:  // an office block
                Block(cr, rng, 44, base, 52, 70, wall);
                // Stands on the roof: its foot is 84 - 14 = 70 above the ground, the height of the
                // block.
                FillRect(cr, 60, base - 84, 2, 14, dark);
                FillRect(cr, 44, base - 72, 52, 2, Shade(wall, 1.3));
                Block(cr, rng, 14, base, 26, 30, Shade(wall, 0.8));
                Block(cr, rng, 100, base, 26, 38, Shade(wall, 0.8));
                break;
            case 4:  // a compound of three blocks, a dish and a fence
                Block(cr, rng, 30, base, 30, 44, wall);
                Block(cr, rng, 62, base, 28, 62, Shade(wall, 1.1));
                Block(cr, rng, 92, base, 34, 36, wall);
                SetColor(cr, dark);
                DrawGlyph(cr, Glyph::Radar, 4, base - 34, 24, 34);
                break;
            default: {  // a fortified base: walls, towers, a helipad and the flag
                FillRect(cr, 10, base - 22, 120, 22, Hex(0x3a3a30));
                // Battlements: twelve teeth 6 wide with gaps of 4, sitting on top of the 22 high
                // wall.
                for (double x = 10; x < 130; x += 10) FillRect(cr, x, base - 26, 6, 4, Hex(0x3a3a30));
                Block(cr, rng, 12, base, 16, 40, Hex(0x32322a));
                Block(cr, rng, 112, base, 16, 40, Hex(0x32322a));
                // The keep takes the top of the wall as its base, 22 above the ground, so its roof
                // is at 52. The flagpole below runs from 76 down to that same 52; change the
                // keep's height and the pole has to follow.
                Block(cr, rng, 52, base - 22, 36, 30, wall);
                FillRect(cr, 69, base - 76, 1.5, 24, dark);
                FillRect(cr, 70.5, base - 76, 12, 7, pal::kRed);
                SetColor(cr, dark);
                DrawGlyph(cr, Glyph::Radar, 90, base - 52, 18, 28);
                cairo_arc(cr, 38, base - 8, 7, 0, 2 * M_PI);
                SetColor(cr, Hex(0x5a5a50));
                cairo_fill(cr);
                Text(cr, 34.5, base - 14, "H", Font::SansBold, 9, pal::kWhite);
                break;
            }
        }
        // The two largest stations get a fence, a post every 5 pixels across the full width. It is
        // drawn after the building and so stands in front of it.
        if (k >= 4)
            for (double x = 0; x < 140; x += 5) FillRect(cr, x, base - 7, 1, 7, Hex(0x505860));
        FillRect(cr, 0, base, 140, 100 - base, Hex(0x1a2010));
        FillRect(cr, 0, base, 140, 1, Hex(0x3a4a20));
        // A half black strip over the sky, laid after the building because the masts of some
        // stations reach into it; the caption stays readable over them.
        FillRect(cr, 0, 0, 140, 14, pal::kBlack, 0.5);
        Text(cr, 4, 1, kNames[k - 1], Font::SansBold, 10, pal::kYellow);
        // Pips are added from the right edge toward the left: for k = 3 they are at x 132, 126 and
        // 120.
        for (int pip = 0; pip < k; ++pip) FillRect(cr, 132 - pip * 6, 4, 4, 6, pal::kYellow);
        StrokeRect(cr, 0, 0, 140, 100, pal::kSteelLight, 1);
        p.SaveJpeg("SLI/SCR/BAZ/B" + std::to_string(k) + ".JPG");
    }
    // Picture 20, the national bank a robbery fights against: a pillared hall under a pediment.
    Picture p(140, 100);
    // Same sky colours and ground line as the five stations, so the bank matches them; its seed,
    // 220, is its own.
    Sky(p, Hex(0x0c1a3a), Hex(0xb86a40), 86, 220, true, 0.35);
    cairo_t* cr = p.cr();
    const double base = 88;
    const Rgb stone = Hex(0x8a8470);
    FillRect(cr, 22, base - 6, 96, 6, Shade(stone, 0.8));  // steps
    FillRect(cr, 28, base - 10, 84, 4, Shade(stone, 0.9));
    FillRect(cr, 30, base - 52, 80, 42, Shade(stone, 0.45));  // the hall behind the columns
    for (int i = 0; i < 6; ++i) {
        // Six columns 14.4 apart start at 33 and the last one at 105. Being 7 wide it ends at 112,
        // level with the end of the upper step.
        const double x = 33 + i * 14.4;
        FillRect(cr, x, base - 52, 7, 42, stone);
        FillRect(cr, x + 5, base - 52, 2, 42, Shade(stone, 0.7));
    }
    FillRect(cr, 60, base - 30, 20, 20, Hex(0xffd070), 0.8);  // the lit door
    FillRect(cr, 26, base - 58, 88, 6, Shade(stone, 1.1));    // entablature
    cairo_move_to(cr, 24, base - 58);
    cairo_line_to(cr, 70, base - 76);
    cairo_line_to(cr, 116, base - 58);
    cairo_close_path(cr);
    SetColor(cr, Shade(stone, 1.05));
    cairo_fill(cr);
    FillRect(cr, 0, base, 140, 100 - base, Hex(0x1a2010));
    FillRect(cr, 0, 0, 140, 14, pal::kBlack, 0.5);
    Text(cr, 4, 1, "BANK", Font::SansBold, 10, pal::kYellow);
    StrokeRect(cr, 0, 0, 140, 100, pal::kSteelLight, 1);
    p.SaveJpeg("SLI/SCR/BAZ/B20.JPG");
}

void StationFrames() {
    auto rim = [](const char* rel, int w, int h, uint32_t seed) {
        Picture p(w, h);
        SteelPlate(p, 0, 0, w, h, pal::kSteel, seed);
        Bevel(p.cr(), 0, 0, w, h, pal::kSteelLight, pal::kSteelDark, 2);
        // A row of rivets every 40 pixels; a rim 400 high gets ten, at y 10 to 370.
        for (double y = 10; y < h; y += 40) Rivets(p.cr(), 0, y, w, 8, 4, pal::kSteelLight);
        p.SaveBmp(rel);
    };
    rim("SLI/SCR/BAZ/BZrmLEFT.BMP", 16, 400, 211);
    rim("SLI/SCR/BAZ/BZrmRGT.BMP", 16, 415, 212);
    {
        Picture p(120, 265);
        SteelPlate(p, 0, 0, 120, 265, pal::kSteel, 213);
        cairo_t* cr = p.cr();
        Bevel(cr, 0, 0, 120, 265, pal::kSteelLight, pal::kSteelDark, 2);
        FillRect(cr, 10, 28, 100, 100, pal::kBlack);
        // One pixel outside the black square on each side, so the bevel frames it without covering
        // it.
        Bevel(cr, 9, 27, 102, 102, pal::kSteelDark, pal::kSteelLight, 1);
        Text(cr, 10, 6, "TRANSFER", Font::SansBold, 12, pal::kKhakiLight);
        SetColor(cr, pal::kYellow, 0.8);
        DrawGlyph(cr, Glyph::Arrow, 20, 150, 36, 30);
        // Draws the second arrow mirrored. After the move to x = 100 and the flip, its width of 36
        // runs leftward to 64, which leaves the same margin of 20 as the first arrow has on the
        // left. The restore is needed before the rivets, or they would be flipped and shifted too.
        cairo_save(cr);
        cairo_translate(cr, 100, 215);
        cairo_scale(cr, -1, 1);
        DrawGlyph(cr, Glyph::Arrow, 0, 0, 36, 30);
        cairo_restore(cr);
        Rivets(cr, 0, 0, 120, 265, 5, pal::kSteelLight);
        p.SaveBmp("SLI/SCR/BAZ/bzTRAN.BMP");
    }
    {
        // A name plate screwed to the panel, white see-through around it: sunk into the metal and
        // engraved, so that it never reads as a button.
        Picture p(82, 24);
        p.Fill(kKeyWhite);
        // Inset by one pixel all round, which leaves a thin see-through ring and keeps the
        // bottom-left pixel white.
        SteelPlate(p, 1, 1, 80, 22, Hex(0x2c3218), 214);
        Bevel(p.cr(), 1, 1, 80, 22, Hex(0x15180b), pal::kOliveLight, 1);
        StrokeRect(p.cr(), 3, 3, 76, 18, Hex(0x1c2010), 1);
        Rivets(p.cr(), 1, 1, 80, 22, 4, pal::kSteelLight);
        CentredText(p.cr(), 41, 6, "H.Q. LINK", Font::SansBold, 10, pal::kKhakiLight);
        SaveSeeThrough(p, "SLI/SCR/BAZ/BZlabH.BMP");
    }
}

// ---- map action buttons (89 × 35), each with a greyed "off" state -------------------------------

void ActionButtons() {
    // name becomes part of the file name and caption is the text painted on the button; the two
    // may differ, as NVISIT shows STATION.
    struct Button {
        const char* name;
        const char* caption;
        Glyph glyph;
        uint32_t colour;
    };
    // clang-format off
    const Button kButtons[] = {
        {"NESTABLISH", "ESTABLISH", Glyph::Flag,     0x4f5a2a},
        {"NVISIT",     "STATION",   Glyph::House,    0x24406a},
        {"MARKET",     "MARKET",    Glyph::Dollar,   0x2f6a3a},
        {"STATIONS",   "STATIONS",  Glyph::Radar,    0x24406a},
        {"ESCORT",     "ESCORT",    Glyph::Soldier,  0x4f5a2a},
        {"COUP",       "COUP",      Glyph::Crown,    0x6a2420},
        {"MURDER",     "MURDER",    Glyph::Target,   0x6a2420},
        {"THEFT",      "THEFT",     Glyph::Document, 0x6a2420},
        {"BANK",       "ROB BANK",  Glyph::Bank,     0x6a2420},
    };
    // clang-format on
    uint32_t seed = 221;
    for (const Button& b : kButtons) {
        // Both states use the same seed, which moves on after the pair, so the metal's texture
        // matches when one replaces the other. The off state drops the button's own colour for
        // grey.
        for (int off = 0; off < 2; ++off) {
            Picture p(89, 35);
            Rgb base = off ? Hex(0x404448) : Hex(b.colour);
            SteelPlate(p, 0, 0, 89, 35, base, seed);
            cairo_t* cr = p.cr();
            Bevel(cr, 0, 0, 89, 35, Shade(base, 1.6), Shade(base, 0.35), 2);
            Rgb ink = off ? Hex(0x80868c) : pal::kYellow;
            // A black copy one pixel down and to the right acts as the glyph's shadow; the
            // coloured one is drawn over it.
            SetColor(cr, pal::kBlack, 0.7);
            DrawGlyph(cr, b.glyph, 6, 6, 24, 24);
            SetColor(cr, ink);
            DrawGlyph(cr, b.glyph, 5, 5, 24, 24);
            // Captions start at x 33, so 52 pixels bring them to 85, clear of the right bevel on
            // an 89 wide button. One that measures wider at size 10 is drawn at 8.5.
            double px = TextWidth(cr, b.caption, Font::SansBold, 10) > 52 ? 8.5 : 10;
            if (off)
                Text(cr, 33, 11, b.caption, Font::SansBold, px, ink);
            else
                ShadowText(cr, 33, 11, b.caption, Font::SansBold, px, ink);
            // Gives pairs such as MARKET.BMP and MARKEToff.BMP.
            p.SaveBmp(std::string("SLI/SCR/BT/") + b.name + (off ? "off" : "") + ".BMP");
        }
        ++seed;
    }
}

// ---- money ---------------------------------------------------------------------------------------

void Money() {
    struct Note {
        int value;
        uint32_t ink;
    };
    const Note kNotes[] = {
        {10, 0x2a5a2a}, {100, 0x1a4a6a}, {1000, 0x6a3a1a}, {10000, 0x5a1a5a}, {100000, 0x6a1a1a}};
    for (const Note& n : kNotes) {
        Picture p(100, 60);
        // The remainder gives each value its own seed: 10 gives 240, 100 gives 233, 1000 gives
        // 260, 10000 gives 239 and 100000 gives 320. Check a new value for a clash with these.
        Banknote(p, 0, 0, 100, 60, Hex(n.ink), std::to_string(n.value), 230 + n.value % 97);
        p.SaveJpeg("SLI/SCR/LOV/DOL" + std::to_string(n.value) + ".JPG");
    }
    {
        Picture p(450, 155);
        SteelPlate(p, 0, 0, 450, 155, Hex(0x1f3a24), 241);
        Watermark(p, Glyph::Dollar, 150, 5, 150, 145, Hex(0x9ad09a), 0.12);
        Bevel(p.cr(), 0, 0, 450, 155, Hex(0x5a8a5a), Hex(0x0a140c), 2);
        p.SaveJpeg("SLI/SCR/LOV/bigDOL.JPG");
    }
    {
        Picture p(120, 56);  // a wad of notes
        p.Fill(Hex(0x1a2a1a));
        // Counts down so that the rearmost note is painted first. It starts at (16, 10) and ends
        // at (116, 54), just inside the picture; the front note at (4, 2) comes last and covers
        // most of the others.
        for (int i = 4; i >= 0; --i)
            Banknote(p, 4 + i * 3, 2 + i * 2, 100, 44, Hex(0x2a5a2a), "5000", 242 + i);
        p.SaveJpeg("SLI/SCR/LOV/dol5000.JPG");
    }
    {
        Picture p(30, 20);  // a bank front
        p.Fill(Hex(0x2a3a5a));
        SetColor(p.cr(), Hex(0xe8e0c8));
        DrawGlyph(p.cr(), Glyph::Bank, 5, 1, 20, 18);
        p.SaveJpeg("SLI/SCR/LOV/D100.JPG");
    }
    auto coin = [](const char* rel, int w, int h, Rgb c) {
        Picture p(w, h);
        p.Fill(pal::kWhite);
        cairo_t* cr = p.cr();
        // The half pixel offset puts the one pixel outline exactly on the outermost ring of
        // pixels, so it stays sharp.
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);  // square: the picture has no see-through colour
        SetColor(cr, c);
        cairo_fill_preserve(cr);
        SetColor(cr, pal::kBlack);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        SetColor(cr, pal::kYellow);
        DrawGlyph(cr, Glyph::Dollar, 2, 1, w - 4, h - 2);
        p.SaveBmp(rel);
    };
    coin("SLI/SCR/LOV/GREENdolar.BMP", 22, 14, Hex(0x1f8a2a));
    coin("SLI/SCR/LOV/GREENdolarM.BMP", 16, 11, Hex(0x1f8a2a));
    coin("SLI/SCR/LOV/REDdolar.BMP", 22, 14, Hex(0xb81e1e));
}

// ---- flight animation: the agency's formation and the interceptors (110 × 140, magenta key) -------

void FlightPictures() {
    // Covers both directions with 0 to 5 cargo planes and 0 to 5 jets, 2 × 6 × 6 = 72 pictures.
    for (int back = 0; back < 2; ++back)
        for (int cargo = 0; cargo <= 5; ++cargo)
            for (int other = 0; other <= 5; ++other) {
                Picture p(110, 140);
                p.Clear();
                cairo_t* cr = p.cr();
                // With no cargo planes one aircraft is still drawn, smaller and greyer, so a
                // formation is not left empty; the max also keeps the division below from dividing
                // by zero.
                int planes = std::max(cargo, 1);
                for (int i = 0; i < planes; ++i) {
                    // Planes share the height and get shorter as their number grows: five are 24.8
                    // apart and 55 long, a single one is 67 long. The 124.0 keeps the division
                    // from being cut to whole pixels.
                    double y = 8 + i * (124.0 / planes), len = cargo == 0 ? 46 : 70 - planes * 3;
                    // Every second plane is set 10 pixels to the right, which staggers the
                    // formation.
                    double x = (back ? 30 : 8) + (i % 2) * 10;
                    CargoPlaneSide(cr, x, y, len, cargo == 0 ? Hex(0x9aa0a8) : Hex(0xd0d4d8), back, 300 + i);
                }
                for (int i = 0; i < other; ++i) {
                    // The jets take the side the formation faces: the left edge when it flies
                    // back, the right edge otherwise, where 80 + 28 = 108 still fits the width of
                    // 110.
                    double y = 4 + i * 26, x = back ? 2 : 80;
                    JetSide(cr, x, y, 28, Hex(0x5a6a50), back);
                }
                char name[32];
                // The first digit is the cargo count and the second the jet count, so three cargo
                // planes and two jets flying back give RAV32.BMP. Both counts must stay below 10
                // for the name to remain unambiguous.
                std::snprintf(name, sizeof name, "SLI/SCR/LET/%sAV%d%d.BMP", back ? "R" : "", cargo, other);
                p.SaveKeyedBmp(name, pal::kMagenta, Hex(0x90a8c0));
            }
    // Picture e holds e + 1 interceptors, from two to four. They all face left, staggered by 20
    // pixels and 30 apart in height.
    for (int e = 1; e <= 3; ++e) {
        Picture p(110, 140);
        p.Clear();
        for (int i = 0; i < e + 1; ++i)
            JetSide(p.cr(), 10 + (i % 2) * 20, 10 + i * 30, 70, Hex(0x6a3030), true);
        p.SaveKeyedBmp("SLI/SCR/LET/EN" + std::to_string(e) + ".BMP", pal::kMagenta, Hex(0x90a8c0));
    }
}

}  // namespace

// The painters sit in the unnamed namespace, so this list is how the rest of the program reaches
// them, and a new one needs a line here. Block has none because it is a helper for
// StationPictures. No painter reads what another has written, so the order of the entries doesn't
// affect the pictures.
void RegisterScreens() {
    AddJob("main menu", MainMenu);
    AddJob("scenario selection", ScenarioSelection);
    AddJob("briefing", Briefing);
    AddJob("statistics", Statistics);
    AddJob("escort", EscortBackground);
    AddJob("score", ScoreBackground);
    AddJob("character room", CharacterRoom);
    AddJob("station background", StationBackground);
    AddJob("battle backgrounds", BattleBackgrounds);
    AddJob("battle tiles", BattleTiles);
    AddJob("battle frames", BattleFrames);
    AddJob("sky dialogs", SkyDialogs);
    AddJob("encounter dialogs", EncounterDialogs);
    AddJob("market grids", MarketGrids);
    AddJob("price panel", PricePanel);
    AddJob("panels and labels", PanelsAndLabels);
    AddJob("station pictures", StationPictures);
    AddJob("station frames", StationFrames);
    AddJob("action buttons", ActionButtons);
    AddJob("money", Money);
    AddJob("flight pictures", FlightPictures);
}

}  // namespace art
