// The right-hand panel of the map screen and the title plate drawn over it.
#pragma once

#include "picture.h"

namespace mapgen {

inline constexpr int kPanelWidth = 200;
inline constexpr int kPanelHeight = 600;
inline constexpr int kTitleHeight = 92;

// The panel background (K00.BMP): steel plates where the screen puts its country box, its
// action buttons and the agency panel.
Picture PaintPanel();

// The title plate (lamV2L.BMP), pure white where the panel shows through. Its edge pixels are
// blended with the panel below, so the plate shows no light fringe.
Picture PaintTitle(const Picture& panel);

}  // namespace mapgen
