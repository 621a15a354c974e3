// A unit's combat picture: the 74 x 104 figure of the battlefield (picture, category icon, rank,
// strength bar and two name lines). The market, escort and station screens show it too.
#pragma once

#include "platform/canvas.h"
#include "platform/color.h"

namespace dm {

struct World;

constexpr int kCombatPictureWidth = 74;
constexpr int kCombatPictureHeight = 104;

// Draws the picture of catalogue row `row` with its top-left at (x, y). `strength` is the number
// in the strength box of a battle; `slot` a UnitSlots index (240 + n for computer units, 0 for the
// agency's own agent); mode 0 with the two name lines, 1 without; side 0 the agency's (blue, as it
// is), 1 the computer's (red, mirrored). Nothing is drawn where the picture's transparent
// background would be.
void CombatPicture(Canvas& c, int x, int y, const World& w, int row, int strength, int slot, int mode,
                   int side);

// The colours of the strength box of a combat type: the box and its number.
struct StrengthBoxColours {
    Color box, number;
};
StrengthBoxColours CombatTypeColours(int combatType);

}  // namespace dm
