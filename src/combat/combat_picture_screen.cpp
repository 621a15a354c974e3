/*
 * Paints one unit's figure in layers, back to front, after moving the canvas origin to the wanted
 * corner, so the coordinates inside are relative to the figure. Background, portrait, category
 * icon and rank come first, then the strength area, which depends on the encounter's combat type.
 * With type 0 it shows the unit's own strengths, or a cargo plane's speed; with another type it
 * shows the number the caller passed and a bar of marks. The box colours are chosen in a function
 * of their own, so that other drawings can match them.
 */
#include "combat/combat_picture_screen.h"

#include <algorithm>
#include <string>

#include "combat/battle.h"
#include "data/world.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

void Fill(Canvas& c, int x1, int y1, int x2, int y2, Color colour) {
    c.Brush.Color = colour;
    c.FillRect(Rect(x1, y1, x2, y2));
}

// Clear keeps the text from painting a background box over what lies beneath; it is switched off
// again so that later drawing starts from a solid brush.
void Text(Canvas& c, int x, int y, const std::string& s) {
    c.Brush.Clear = true;
    c.TextOut(x, y, s);
    c.Brush.Clear = false;
}

std::string CutTo(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, std::min(n, s.size())));
}

// The kinds of strength a unit shows outside a battle, as its card does.
std::vector<int> ShownKinds(const TCatalogueRecord& r) {
    // The order of the three kinds is also their order on the picture, from left to right.
    const int kind = UnitCardKind(r.category, r.subtype);
    if (kind == kConvert || kind == kLegal) return {kind};
    return {kArmy, kUrban, kAir};
}

// White is reached by kLegal, the one kind from ShownKinds without a case of its own.
Color KindColour(int kind) {
    switch (kind) {
        case kArmy:
            return clGreen;
        case kUrban:
            return clSilver;
        case kAir:
            return clAqua;
        case kConvert:
            return clFuchsia;
        default:
            return clWhite;
    }
}

}  // namespace

StrengthBoxColours CombatTypeColours(int combatType) {
    switch (combatType) {
        case 2:
            return {clWhite, clNavy};
        case 3:
            return {clGreen, clYellow};
        case 4:
            return {clSilver, clNavy};
        case 5:
            return {clAqua, clNavy};
        default:
            return {clFuchsia, clYellow};
    }
}

void CombatPicture(Canvas& c, int x, int y, const World& w, int row, int strength, int slot, int mode,
                   int side) {
    // This check comes before the origin is moved, so an early return leaves the canvas as it was.
    if (row < 1 || row > kCatalogueCapacity) return;
    const TCatalogueRecord& r = w.Catalogue[row];
    const Point origin = c.Origin();
    c.SetOrigin(origin.x + x, origin.y + y);
    const Color sideColour = side == 0 ? clBlue : clRed;

    // The side colour covers most of the first black block and leaves 3 pixels of it showing at
    // the right and the bottom, as a shadow.
    Fill(c, 3, 3, 69, 74, clBlack);
    Fill(c, 42, 3, 74, 23, clBlack);
    Fill(c, 0, 3, 66, 71, sideColour);
    Fill(c, 1, 4, 50, 53, clBlack);

    // The portrait, halved when it is a wide one, centred in its square.
    const Picture& p = UnitPicture(w, row);
    if (!p.Empty()) {
        // A picture 120 wide becomes 60 wide, still more than the 49 of the square: px is then -4,
        // and the clip cuts off what overhangs on both sides.
        const int divisor = p.Width() > 55 ? 2 : 1;
        const int pw = std::max(1, p.Width() / divisor), ph = std::max(1, p.Height() / divisor);
        const Rect square(1, 4, 50, 53);
        const int px = square.left + (square.Width() - pw) / 2, py = square.top + (square.Height() - ph) / 2;
        c.SetClip(square);
        if (side == 0) {
            c.StretchDraw(Bounds(px, py, pw, ph), p);
        } else {
            // Mirrored: flip a copy of the right size.
            dm::Canvas scaled(pw, ph, clBlack);
            scaled.StretchDraw(Bounds(0, 0, pw, ph), p);
            c.DrawMirrored(px, py, scaled.Bitmap());
        }
        c.ResetClip();
    }

    const int icon = UnitIconIndex(r.category, r.subtype);
    if (icon >= 0) {
        const Picture& ip = SharedPictureLists().unitIcons[icon];
        side == 0 ? c.Draw(43, 0, ip) : c.DrawMirrored(43, 0, ip);
    }
    const int rank = std::clamp(CombatPictureRank(w, row, slot), 0, 5);
    // The list holds six insignia per side, so rank 2 of side 1 is number 8. The clamp keeps a
    // rank from running into the other side's six.
    c.Draw(51, 21, SharedPictureLists().rankInsignia[side * 6 + rank]);

    Fill(c, 1, 54, 66, 71, side == 0 ? clNavy : clRed);
    const int combatType = w.Encounter.combatType;
    const bool cargo = IsCargoPlane(r);
    c.Font = ScaledFont(w, 7, clYellow, true);
    Text(c, 1, 51, cargo || combatType != 0 ? "str" : "strength");

    if (combatType == 0) {
        if (cargo) {
            c.Font = ScaledFont(w, 7, clYellow, true);
            Text(c, 30, 52, "speed");
            Text(c, 30, 60, std::to_string(r.speed));
            Text(c, 49, 62, "mph");
        } else {
            const StrengthVector s = CombatPictureStrengths(w, row, slot);
            int bx = 1;
            for (int kind : ShownKinds(r)) {
                Fill(c, bx, 61, bx + 13, 72, KindColour(kind));
                c.Font = ScaledFont(w, 9, kind == kArmy ? clYellow : clBlack, true);
                const std::string n = std::to_string(s[kind]);
                Text(c, bx + (13 - c.TextWidth(n)) / 2, 59, n);
                bx += 15;
            }
        }
    } else {
        const StrengthBoxColours colours = CombatTypeColours(combatType);
        Fill(c, 43, 55, 65, 71, colours.box);
        c.Font = ScaledFont(w, 13, clBlack, true);
        const std::string n = std::to_string(strength);
        // A single digit starts 5 pixels further right to sit near the middle of the box. The
        // number is drawn in black one pixel down and right, then in colour, which gives it a
        // shadow.
        const int nx = strength < 10 ? 48 : 43;
        Text(c, nx + 1, 54, n);
        c.Font.Color = colours.number;
        Text(c, nx, 53, n);
        // One mark per strength point, as many as the bar holds left of the box.
        const int marks = std::min(strength, 13);
        // The thirteenth mark spans 37 to 39 and so ends before the box at 43; a strength of zero
        // or less draws none.
        for (int i = 0; i < marks; ++i) Fill(c, 1 + 3 * i, 64, 3 + 3 * i, 68, clYellow);
    }

    if (mode == 0) {
        c.Font = ScaledFont(w, 8);
        ShadowText(c, 0, 74, CutTo(r.name.view(), 25), clYellow);
        ShadowText(c, 0, 83, CutTo(SubtypeName(w, row), 25), clYellow);
    }
    c.SetOrigin(origin.x, origin.y);
}

}  // namespace dm
