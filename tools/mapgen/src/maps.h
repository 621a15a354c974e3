// Painting the map pictures from their class pictures.
#pragma once

#include "picture.h"

namespace mapgen {

// Class values of the committed source pictures.
inline constexpr int kSea = 0;
inline constexpr int kOtherLand = 200;
inline constexpr int kBorder = 255;

// The picture colours the map screen relies on: every fill region is one flat colour closed by
// black, and nothing that a fill must not reach is drawn in the region colour.
inline constexpr Rgb kBorderColour{0, 0, 0};
inline constexpr Rgb kCountryColour{196, 186, 142};

// classes: a grey picture whose value names sea, a country (1..117), other land or border.
Picture PaintMap(const Picture& classes);

}  // namespace mapgen
