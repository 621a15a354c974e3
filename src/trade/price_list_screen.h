// The station price list beside the market: for each country with an agency station, what the
// selected row fetches there and the profit against its price here (trade/station_price_list.h).
#pragma once

#include "platform/canvas.h"

namespace dm {

struct World;

constexpr int kPriceListWidth = 195;
constexpr int kPriceListHeight = 230;

// Draws the list of catalogue row `row` into a 195 x 230 picture and copies it to (x, y).
// Without any station nothing is drawn. True when something was drawn.
bool DrawStationPrices(dm::Canvas& c, const World& w, int x, int y, int row);

}  // namespace dm
