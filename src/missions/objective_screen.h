// The objective as the selection panel, the briefing and the end-of-mission page draw it: the
// sentence in yellow and, by mission type, the dollar picture or the target with its whereabouts.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace dm {

struct World;

void DrawObjective(Canvas& c, World& w, int type, int target, int amount, bool withDays, int homeLocation,
                   int pictureX, int pictureY, int textX, int textY, int days);

// Bold Arial 11 x UiScale: a black copy one pixel down-right, then yellow (the screens' labels).
void DrawYellowLabel(Canvas& c, const World& w, int x, int y, const std::string& text, int size = 11,
                     bool bold = true);

}  // namespace dm
