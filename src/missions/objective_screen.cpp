/*
 * Draws a mission's objective onto whatever canvas the caller passes, so one routine serves
 * several screens. The sentence comes from ObjectiveText and goes through DrawYellowLabel; the
 * mission type then decides whether a picture or a target card follows. Positions are the
 * caller's, and the canvas's brush and font are left changed on return.
 */
#include "missions/objective_screen.h"

#include <algorithm>
#include <string>

#include "data/geography.h"
#include "data/world.h"
#include "missions/objective_text.h"
#include "shell/drawings_ui.h"

namespace dm {

void DrawYellowLabel(Canvas& c, const World& w, int x, int y, const std::string& text, int size, bool bold) {
    c.Brush.Clear = true;
    c.Font = ScaledFont(w, size, clYellow, bold);
    ShadowText(c, x, y, text, clYellow);
}

void DrawObjective(Canvas& c, World& w, int type, int target, int amount, bool withDays, int homeLocation,
                   int pictureX, int pictureY, int textX, int textY, int days) {
    std::string text = ObjectiveText(w, type, target, amount, days, withDays);
    // "Eliminate " takes 10 of the 35 characters, so 25 remain for the target's name; with days
    // asked for, the time part at the end is the first to be lost.
    if (text.size() > kObjectiveCaptionLength) text.resize(kObjectiveCaptionLength);
    DrawYellowLabel(c, w, textX, textY, text);

    if (type == 1) {
        const Picture& dollars = SharedPicture(w.AppDir + "\\SLI\\SCR\\lov\\dol5000.JPG");
        if (!dollars.Empty())
            c.StretchDraw(Bounds(pictureX - 30, pictureY + 2, dollars.Width() / 2, dollars.Height() / 2),
                          dollars);
    } else if (type == 2) {
        c.Brush.Clear = true;
        c.Font = ScaledFont(w, 11, clBlack, true);
        c.TextOut(pictureX, pictureY, "Target");
        c.Font.Color = clRed;
        c.TextOut(pictureX + 1, pictureY + 1, "Target");
        c.Font = ScaledFont(w, 8, clYellow);
        ShadowText(c, pictureX, pictureY + 16, "Location:", clYellow);
        std::string where = "Whole World";
        // Codes 201 to 206 are continents: 204 asks for ContinentName(4). Zero keeps the whole
        // world.
        if (homeLocation >= 201 && homeLocation <= 206)
            where = ContinentName(homeLocation - 200);
        else if (homeLocation != 0)
            where = LocationName(homeLocation);
        ShadowText(c, pictureX, pictureY + 26, where, clYellow);
        // On the selection's panel the card meets the panel's edge: it is drawn narrower there.
        const int width = std::clamp(c.Width() - pictureX, 60, kUnitCardWidth);
        DrawUnitCard(c, w, pictureX, pictureY + 40, target, kNoSlot, UnitCardRows::ByKind, width);
    }
}

}  // namespace dm
