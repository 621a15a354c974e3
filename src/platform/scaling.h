// The canvas drawn at a size that is not a whole multiple of it, the "sharp" way: as if it were
// magnified by nearest neighbour to the next whole multiple and that picture then scaled down
// linearly to the size asked for. Inside each canvas pixel the colour stays the pixel's own; only
// along the edges between pixels are the neighbours mixed, so no pixel looks wider than another.
#pragma once

#include <cstdint>

#include "platform/picture.h"

namespace dm {

// Draws `canvas` into the 32-bit pixels (0xAARRGGBB layout, `pitch` bytes a row) over the
// rectangle `to`, which must lie inside them.
void ScaleSharp(const Picture& canvas, std::uint32_t* pixels, int pitch, const Rect& to);

}  // namespace dm
