// Help: the player's guide and the "more games" page (copied from tools/artgen/help) and the picture
// of a combat unit the tutorial shows. The quick-help pages are drawn from the game's own screens
// by tools/quickhelp once the game is built.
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

// Opens in binary mode so the bytes reach the game directory unchanged. A missing source throws;
// main's worker catches that, prints it beside the job's name and counts a failure, while the
// other jobs go on.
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

// Draws a numbered disc of radius 9 centred on (x, y). The shadow goes first, one pixel down and
// right, and the fill keeps its path so that the yellow rim strokes the same circle.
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
    // Takes the unit's own coordinates and applies offset and scale, so the 50 by 50 picture box
    // at (1, 4) becomes 62.5 pixels square at (7.25, 7). Code below that calls cairo directly must
    // repeat the same sum.
    auto R = [&](double x, double y, double w, double h, Rgb c) {
        FillRect(cr, ox + x * k, oy + y * k, w * k, h * k, c);
    };
    R(0, 3, 67, 69, Hex(0x0000ff));
    R(1, 4, 50, 50, pal::kBlack);
    UnitRow soldier{355, 5, 6, 0, "Private", "9v", "x"};
    // The portrait is painted at 100 by 100, then shrunk by k / 2 = 0.625 to 62.5 pixels, which
    // exactly fills the black box.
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
    // Two chevrons, the second 6 units below the first, each stroked as a path of its own.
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
    // Seven marks, 2 wide and 3 apart, to agree with the "7" lettered above; change both together.
    for (int i = 0; i < 7; ++i) R(1 + i * 3, 64, 2, 4, pal::kYellow);
    ShadowText(cr, ox, oy + 74 * k, "Private", Font::Sans, 10, pal::kYellow);
    ShadowText(cr, ox, oy + 83 * k, "Special soldier", Font::Sans, 10, pal::kYellow);
    // the notes
    struct Note {
        // The point on the unit where the leader line starts, already in picture pixels.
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
        // Rows are 21.5 apart. The sixth has its disc centred at 120.5 and ends near 130 of the
        // 140 pixels, so a seventh note would need a taller picture or closer rows.
        double ty = 6 + i * 21.5;
        SetColor(cr, pal::kYellow, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, kNotes[i].x, kNotes[i].y);
        // The line stops at 128, just short of the disc's left edge at 129.
        cairo_line_to(cr, 128, ty + 7);
        cairo_stroke(cr);
        Callout(cr, 138, ty + 7, int(i + 1));
        ShadowText(cr, 150, ty + 1, kNotes[i].text, Font::SansBold, 10, pal::kKhakiLight);
    }
    p.SaveJpeg("HELP/unitstandard.jpg", 92);
}

}  // namespace

void RegisterHelp() {
    // These only queue the work. main's threads run the jobs side by side, so neither may rely on
    // the other having finished.
    AddJob("help pages", Pages);
    AddJob("unit standard", UnitStandard);
}

}  // namespace art
