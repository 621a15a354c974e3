// Help: the player's guide and the "more games" page (copied from tools/artgen/help), the picture of
// a combat unit the tutorial shows, and the five annotated quick-help pages (700 × 525 GIF).
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "glyphs.h"
#include "modules.h"
#include "painters.h"
#include "unit_rows.h"

namespace art {

namespace {

std::string ReadSource(const std::string& name) {
    std::ifstream f(std::string(ARTGEN_SOURCE_DIR) + "/help/" + name, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read help source " + name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Pages() {
    WriteText("help/help.htm", ReadSource("help.htm"));
    WriteText("help/games/game_demos.htm", ReadSource("game_demos.htm"));
}

void Callout(cairo_t* cr, double x, double y, int n) {
    cairo_arc(cr, x + 1, y + 1, 9, 0, 2 * M_PI);
    SetColor(cr, pal::kBlack, 0.7);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
    SetColor(cr, pal::kRed);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::kYellow);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    CentredText(cr, x, y - 7, std::to_string(n), Font::SansBold, 12, pal::kYellow, false);
}

// ---- the combat unit explained -------------------------------------------------------------------

void UnitStandard() {
    Picture p(300, 140);
    DarkSteel(p, 401);
    cairo_t* cr = p.cr();
    // the unit as the battlefield draws it, at twice its size
    const double ox = 6, oy = 2, k = 1.25;
    auto R = [&](double x, double y, double w, double h, Rgb c) {
        FillRect(cr, ox + x * k, oy + y * k, w * k, h * k, c);
    };
    R(0, 3, 67, 69, Hex(0x0000ff));
    R(1, 4, 50, 50, pal::kBlack);
    UnitRow soldier{355, 5, 6, 0, "Private", "9v", "x"};
    Picture face(100, 100);
    DrawUnitPicture(face, soldier);
    cairo_save(cr);
    cairo_translate(cr, ox + 1 * k, oy + 4 * k);
    cairo_scale(cr, k / 2, k / 2);
    cairo_set_source_surface(cr, face.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    R(42, 3, 32, 20, pal::kBlack);
    R(43, 3, 30, 19, Hex(0x3f4a22));
    SetColor(cr, pal::kYellow);
    DrawGlyph(cr, Glyph::Soldier, ox + 47 * k, oy + 4 * k, 22 * k, 16 * k);
    R(51, 21, 15, 31, Hex(0x1a2c6a));
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, ox + 54 * k, oy + (34 + i * 6) * k);
        cairo_line_to(cr, ox + 58.5 * k, oy + (37 + i * 6) * k);
        cairo_line_to(cr, ox + 63 * k, oy + (34 + i * 6) * k);
        SetColor(cr, pal::kGold);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    R(1, 54, 66, 17, pal::kNavy);
    Text(cr, ox + 2 * k, oy + 52 * k, "str", Font::SansBold, 9, pal::kYellow);
    R(43, 55, 22, 16, Hex(0x008000));
    ShadowText(cr, ox + 48 * k, oy + 55 * k, "7", Font::SansBold, 16, pal::kYellow);
    for (int i = 0; i < 7; ++i) R(1 + i * 3, 64, 2, 4, pal::kYellow);
    ShadowText(cr, ox, oy + 74 * k, "Private", Font::Sans, 10, pal::kYellow);
    ShadowText(cr, ox, oy + 83 * k, "Special soldier", Font::Sans, 10, pal::kYellow);
    // the notes
    struct Note {
        double x, y;
        const char* text;
    };
    const Note kNotes[] = {
        {ox + 25 * k, oy + 28 * k, "the unit's picture"},
        {ox + 58 * k, oy + 12 * k, "the kind of unit"},
        {ox + 58 * k, oy + 36 * k, "rank: experience from battles"},
        {ox + 54 * k, oy + 63 * k, "strength in this battle"},
        {ox + 12 * k, oy + 66 * k, "one mark per strength point"},
        {ox + 30 * k, oy + 80 * k, "name and kind"},
    };
    for (size_t i = 0; i < std::size(kNotes); ++i) {
        double ty = 6 + i * 21.5;
        SetColor(cr, pal::kYellow, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, kNotes[i].x, kNotes[i].y);
        cairo_line_to(cr, 128, ty + 7);
        cairo_stroke(cr);
        Callout(cr, 138, ty + 7, int(i + 1));
        ShadowText(cr, 150, ty + 1, kNotes[i].text, Font::SansBold, 10, pal::kKhakiLight);
    }
    p.SaveJpeg("HELP/unitstandard.jpg", 92);
}

// ---- quick help pages ----------------------------------------------------------------------------

struct Region {
    double x, y, w, h;  // on the 800 × 600 screen
    const char* text;   // what it is, in the legend
};

struct Page {
    const char* file;
    const char* title;
    std::vector<Region> regions;
    std::vector<const char*> tips;
};

constexpr double kOx = 12, kOy = 44, kScale = 0.6;

void Mock(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double alpha = 1.0) {
    FillRect(cr, kOx + x * kScale, kOy + y * kScale, w * kScale, h * kScale, fill, alpha);
}
void MockFrame(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    StrokeRect(cr, kOx + x * kScale, kOy + y * kScale, w * kScale, h * kScale, c, 1);
}
void MockText(cairo_t* cr, double x, double y, const char* s, double px, Rgb c) {
    Text(cr, kOx + x * kScale, kOy + y * kScale, s, Font::SansBold, px, c);
}

void MockAgencyPanel(cairo_t* cr) {
    Mock(cr, 600, 415, 200, 150, pal::kSteel);
    Mock(cr, 613, 435, 187, 130, Hex(0x808080));
    Mock(cr, 615, 455, 127, 16, pal::kYellow);
    Mock(cr, 614, 526, 60, 28, Hex(0x008000));
    Mock(cr, 676, 526, 60, 28, pal::kNavy);
    Mock(cr, 738, 526, 60, 28, Hex(0x0000ff));
}

void MockStrip(cairo_t* cr) {
    Mock(cr, 0, 565, 600, 35, pal::kDeepNavy);
    for (int i = 0; i < 12; ++i) Mock(cr, 28 + 28 * i, 570, 25, 25, Hex(0x404850));
}

void DrawBackground(Picture& p, const std::string& file) {
    cairo_t* cr = p.cr();
    if (file == "QHELPmap.gif") {
        Mock(cr, 0, 0, 600, 552, Hex(0x1f4f7a));
        WorldSketch(cr, kOx, kOy + 70, 600 * kScale, 200, Hex(0x6aa050), 1.0);
        Mock(cr, 600, 0, 200, 565, pal::kSteel);
        for (int i = 0; i < 8; ++i) Mock(cr, 616 + (i % 2) * 91, 240 + (i / 2) * 37, 89, 35, Hex(0x24406a));
        Mock(cr, 3, 4, 220, 20, pal::kSilver);
        for (int i = 0; i < 6; ++i) Mock(cr, 510, 450 + 14 * i, 80, 11, Hex(0xe0e0a0 - i * 0x102010));
        MockAgencyPanel(cr);
        MockStrip(cr);
    } else if (file == "QHELPcom.gif") {
        Picture t(480, 360);
        AerialTerrain(t, 501);
        cairo_set_source_surface(cr, t.surface(), kOx, kOy);
        cairo_rectangle(cr, kOx, kOy, 800 * kScale, 465 * kScale);
        cairo_fill(cr);
        for (int g = 1; g <= 2; ++g)
            for (int c = 0; c < 3; ++c)
                for (int l = 1; l <= 3; ++l) {
                    double x = (g == 1 ? 56 : 446) + 111 * c,
                           y = 31 + 125 * (l - 1) + (l == 2 ? (g == 1 ? 26 : -26) : 0);
                    Mock(cr, x, y, 74, 104, Hex(0x10151c), 0.7);
                    MockFrame(cr, x - 1, y - 1, 76, 106, g == 1 ? Hex(0x4080ff) : Hex(0xff4040));
                }
        Mock(cr, 5, 160, 52, 52, Hex(0x0000ff));
        Mock(cr, 743, 160, 52, 52, Hex(0xff0000));
        Mock(cr, 0, 465, 800, 135, Hex(0x808080));
        Mock(cr, 17, 474, 416, 100, Hex(0x606060));
        for (int i = 0; i < 4; ++i) MockFrame(cr, 17 + 104 * i, 478, 74, 96, Hex(0x4080ff));
        // a few units in place, as they look in a battle
        // clang-format off
        const struct { UnitRow row; double x, y; bool enemy; } kUnits[] = {
            {{355, 5, 6, 0, "", "", ""}, 167, 31 + 125 + 26, false}, {{256, 2, 6, 0, "", "", ""}, 278, 31, false},
            {{241, 2, 5, 0, "", "", ""}, 167, 281, false},           {{349, 5, 5, 0, "", "", ""}, 446, 31 + 125 - 26, true},
            {{230, 2, 5, 0, "", "", ""}, 557, 31, true},             {{352, 5, 5, 0, "", "", ""}, 446, 281, true},
            {{340, 5, 4, 0, "", "", ""}, 17, 478, false},            {{93, 3, 5, 0, "", "", ""}, 121, 478, false},
        };
        // clang-format on
        for (const auto& u : kUnits) {
            Picture face(100, 100);
            DrawUnitPicture(face, u.row);
            double x = kOx + (u.x + 1) * kScale, y = kOy + (u.y + 4) * kScale, size = 50 * kScale;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            if (u.enemy) {  // the computer's side is mirrored
                cairo_translate(cr, size, 0);
                cairo_scale(cr, -1, 1);
            }
            cairo_scale(cr, size / 100, size / 100);
            cairo_set_source_surface(cr, face.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            FillRect(cr, kOx + (u.x + 1) * kScale, kOy + (u.y + 54) * kScale, 66 * kScale, 17 * kScale,
                     u.enemy ? Hex(0xc01010) : pal::kNavy);
            MockText(cr, u.x + 46, u.y + 56, "5", 8, pal::kYellow);
        }
        Mock(cr, 566, 477, 234, 123, pal::kSteel);
        Mock(cr, 599, 492, 180, 78, pal::kSilver);
        Mock(cr, 483, 535, 82, 36, pal::kSteelDark);
        Mock(cr, 440, 500, 40, 40, pal::kRed);
        MockText(cr, 443, 512, "FIGHT", 8, pal::kYellow);
    } else if (file == "QHELPbuy.gif") {
        Mock(cr, 0, 0, 800, 600, Hex(0xd8d4c8));
        Mock(cr, 9, 23, 791, 2, pal::kNavy);
        MockText(cr, 9, 5, "Country Market", 9, pal::kNavy);
        for (int i = 0; i < 7; ++i) Mock(cr, 9 + 92 * i, 35, 88, 20, pal::kSilver);
        Mock(cr, 9, 69, 524, 233, Hex(0xc8c0a0));
        Mock(cr, 9, 375, 524, 170, Hex(0xc8c0a0));
        for (int r = 0; r < 11; ++r) Mock(cr, 9, 89 + 20 * r, 524, 1, Hex(0x808070));
        for (int r = 0; r < 8; ++r) Mock(cr, 9, 395 + 20 * r, 524, 1, Hex(0x808070));
        for (double bx : {89.0, 232.0, 302.0}) Mock(cr, bx, 305, 65, 24, pal::kSilver);
        Mock(cr, 89, 337, 140, 24, pal::kSilver);
        Mock(cr, 302, 336, 65, 24, pal::kSilver);
        Mock(cr, 603, 70, 100, 100, Hex(0x808080));
        Mock(cr, 703, 70, 97, 100, Hex(0x0000ff));
        {  // the selected row's picture on its card
            Picture face(100, 100);
            DrawUnitPicture(face, UnitRow{256, 2, 6, 0, "", "", ""});
            cairo_save(cr);
            cairo_translate(cr, kOx + 628 * kScale, kOy + 95 * kScale);
            cairo_scale(cr, 50 * kScale / 100, 50 * kScale / 100);
            cairo_set_source_surface(cr, face.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            const uint32_t kColours[] = {0x008000, 0xc0c0c0, 0x00ffff, 0xffffff, 0xff00ff};
            for (int i = 0; i < 5; ++i) {
                Mock(cr, 708, 100 + 13 * i, 10 + (4 - i) * 14, 8, Hex(kColours[i]));  // the strength bars
            }
        }
        Mock(cr, 604, 180, 195, 230, Hex(0xf0ecdc));
        Mock(cr, 604, 180, 195, 32, pal::kNavy);
        MockAgencyPanel(cr);
        MockStrip(cr);
    } else if (file == "QHELPstats.gif") {
        Picture t(480, 360);
        AerialCity(t, 502, true);
        cairo_set_source_surface(cr, t.surface(), kOx, kOy);
        cairo_paint(cr);
        FillRect(cr, kOx, kOy, 480, 360, pal::kBlack, 0.35);
        MockText(cr, 45, 10, "MISSION ACCOMPLISHED", 12, pal::kYellow);
        for (int i = 0; i < 6; ++i) Mock(cr, 10, 50 + 30 * i, 300 - 20 * (i % 3), 12, pal::kKhaki, 0.8);
        for (int i = 0; i < 12; ++i) Mock(cr, 10 + 30 * i, 270, 26, 20, Hex(0x404850));
        for (int i = 0; i < 10; ++i) Mock(cr, 10 + 30 * i, 340, 26, 20, Hex(0x2a3a5a));
        Mock(cr, 500, 60, 280, 200, pal::kDeepNavy, 0.8);
        MockText(cr, 520, 80, "SCORE", 12, pal::kYellow);
        Mock(cr, 520, 520, 120, 30, pal::kSilver);
    } else {  // station screen
        Picture t(480, 360);
        BunkerWall(t, 503);
        cairo_set_source_surface(cr, t.surface(), kOx, kOy);
        cairo_paint(cr);
        Mock(cr, 10, 15, 140, 100, Hex(0x203040));
        for (int i = 0; i < 6; ++i) Mock(cr, 160, 20 + 22 * i, 120, 12, pal::kKhaki, 0.8);
        Mock(cr, 300, 15, 280, 370, Hex(0x303840));
        for (int i = 0; i < 10; ++i)
            MockFrame(cr, 310 + (i % 2) * 135, 25 + (i / 2) * 72, 125, 66, pal::kSilver);
        for (int i = 0; i < 4; ++i) Mock(cr, 10 + 140 * i, 402, 130, 24, pal::kSilver);
        Mock(cr, 480, 150, 120, 265, pal::kSteel);
        Mock(cr, 602, 0, 198, 415, Hex(0x2a3340));
        MockAgencyPanel(cr);
    }
}

void QuickHelp(const Page& page) {
    Picture p(700, 525);
    SteelPlate(p, 0, 0, 700, 525, Hex(0x1c2430), 600);
    cairo_t* cr = p.cr();
    FillRect(cr, 0, 0, 700, 36, pal::kDeepNavy);
    FillRect(cr, 0, 36, 700, 2, pal::kGold);
    ShadowText(cr, 12, 8, std::string("QUICK HELP: ") + page.title, Font::SansBold, 17, pal::kYellow);
    // the screen in miniature, its parts numbered
    cairo_save(cr);
    cairo_rectangle(cr, kOx, kOy, 800 * kScale, 600 * kScale);
    cairo_clip(cr);
    FillRect(cr, kOx, kOy, 800 * kScale, 600 * kScale, pal::kBlack);
    DrawBackground(p, page.file);
    cairo_restore(cr);
    StrokeRect(cr, kOx - 1, kOy - 1, 800 * kScale + 2, 600 * kScale + 2, pal::kSteelLight, 1);
    // the legend
    const double lx = kOx + 800 * kScale + 12;
    FillRect(cr, lx - 4, kOy, 700 - lx - 4, 600 * kScale, pal::kBlack, 0.45);
    double ly = kOy + 8;
    for (size_t i = 0; i < page.regions.size(); ++i) {
        const Region& r = page.regions[i];
        double cx = kOx + (r.x + 12) * kScale, cy = kOy + (r.y + 12) * kScale;
        SetColor(cr, pal::kYellow);
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, kOx + r.x * kScale, kOy + r.y * kScale, r.w * kScale, r.h * kScale);
        cairo_stroke(cr);
        Callout(cr, cx, cy, int(i + 1));
        // the legend line, wrapped at the panel's width
        Callout(cr, lx + 8, ly + 8, int(i + 1));
        std::istringstream words(r.text);
        std::string word, line;
        double tx = lx + 22;
        auto flush = [&] {
            Text(cr, tx, ly, line, Font::Sans, 11, pal::kKhakiLight);
            ly += 14;
            line.clear();
        };
        while (words >> word) {
            std::string next = line.empty() ? word : line + " " + word;
            if (TextWidth(cr, next, Font::Sans, 11) > 700 - tx - 10) flush(), next = word;
            line = next;
        }
        if (!line.empty()) flush();
        ly += 6;
    }
    // tips along the bottom
    double ty = kOy + 600 * kScale + 10;
    for (const char* tip : page.tips) {
        SetColor(cr, pal::kYellow);
        DrawGlyph(cr, Glyph::Star, 14, ty + 2, 10, 10);
        ShadowText(cr, 30, ty, tip, Font::SansBold, 12, pal::kKhakiLight);
        ty += 18;
    }
    CentredText(cr, 350, 506, "Click anywhere to close this page.  MORE HELP opens the full guide.",
                Font::Sans, 11, pal::kSteelLight, false);
    p.SaveGif(std::string("HELP/") + page.file);
}

// clang-format off
const Page kPages[] = {
    {"QHELPmap.gif", "WORLD MAP", {
        {30, 50, 560, 490, "The map. Click a country to see the flight and travel there; on the world map click a continent's name to zoom in."},
        {3, 4, 220, 22, "Standard, Detail and My Status: colour by political situation or by the country's attitude to you."},
        {500, 445, 95, 90, "The legend of the colours."},
        {612, 236, 186, 150, "Actions: market, station, all stations, escort, coup, murder, theft, bank robbery."},
        {600, 415, 200, 150, "Your agency: cash, cargo space, speed, your agent, day and time."},
        {0, 565, 600, 35, "Your escort units."}},
        {"Prices differ from country to country: buy cheap, fly, sell dear.",
         "Time passes only while you fly and fight."}},
    {"QHELPcom.gif", "BATTLEFIELD", {
        {50, 25, 330, 420, "Your fields (blue). Drag units here from the strip; later drag them to move or swap."},
        {440, 25, 330, 420, "The enemy's fields (red)."},
        {0, 155, 62, 70, "Headquarters and its points. A unit that gets past the last column strikes the enemy HQ."},
        {15, 470, 420, 106, "Your units for this battle. Scroll with << and >>, then Finish Deploy."},
        {438, 498, 44, 44, "FIGHT plays one turn: both sides advance and clash lane by lane."},
        {596, 488, 186, 86, "Point at a unit to see its card."}},
        {"The battle ends when an HQ falls, or after ten turns.",
         "Secretaries and escorts win enemies over instead of fighting."}},
    {"QHELPbuy.gif", "MARKET", {
        {9, 33, 650, 24, "Views: small arms, army, people, air force, mass destruction, documents, all."},
        {9, 69, 524, 233, "What this country sells. The stars are the grade."},
        {85, 303, 290, 60, "BUY puts goods in your cargo; Buy for Agency Forces hires the unit into your escort."},
        {9, 375, 524, 170, "Your cargo, what you paid and what this country offers. SELL or SELL ALL."},
        {603, 70, 197, 100, "The selected item: picture, price and strengths."},
        {604, 180, 195, 230, "Prices in the countries where you have stations, and your profit there."}},
        {"A box of small arms holds 100 pieces.",
         "Without stations you trade blind: a Cell reports its country's prices."}},
    {"QHELPstats.gif", "MISSION STATISTICS", {
        {5, 5, 330, 230, "The mission, its objective and the time used."},
        {5, 260, 370, 40, "Your stations and their value."},
        {5, 330, 320, 40, "Banks robbed and enemies destroyed."},
        {495, 55, 290, 210, "Profit and score."},
        {515, 515, 130, 40, "Close returns to the map, or after the mission to the score table."}},
        {"Profit = everything the agency owns now, minus what it had at the start.",
         "A faster victory scores more."}},
    {"QHELPbase.gif", "STATION", {
        {5, 10, 285, 115, "The station: its kind, daily profit, capacity and strength."},
        {298, 12, 285, 376, "The station's places. Units posted here defend it when it is attacked."},
        {5, 398, 570, 32, "Transfer Units, Improve Station, Close and Quick Help."},
        {478, 148, 124, 270, "The transfer panel: select a unit and move it between escort and station."},
        {600, 0, 200, 415, "Your escort while you transfer units."}},
        {"Complexes and Bases also watch the neighbouring countries for enemy groups.",
         "Stations earn their profit every night."}},
};
// clang-format on

}  // namespace

void RegisterHelp() {
    AddJob("help pages", Pages);
    AddJob("unit standard", UnitStandard);
    for (const Page& page : kPages) AddJob(page.file, [&page] { QuickHelp(page); });
}

}  // namespace art
