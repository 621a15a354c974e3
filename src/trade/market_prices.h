#pragma once

#include <cstdint>

namespace dm {

struct World;

// Price class 1..16 of a category and subtype (0 for a subtype the classes do not name).
int PriceClass(int category, int subtype);
// Percent added to prices of a price class under a political status (0 for unknown ones).
int PoliticalMarkup(int status, int priceClass);
// Pieces a market stocks of a subtype before the random and country modifiers.
int BaseStockQuantity(int category, int subtype);

// The one price function: what `country` asks and pays for catalogue row `row`. 0 means the
// country does not deal in the row. Callers pass the row's own base price, subtype and category.
std::int32_t CountryPrice(const World& w, int row, std::int32_t basePrice, int country, int subtype,
                          int category);
// The same for the row's catalogue price, subtype and category.
std::int32_t CountryPrice(const World& w, int row, int country);

// Whether the market of the present location stocks the row.
bool IsOfferedHere(const World& w, int row);

// Pieces for sale, 0..255; drawn afresh on every call for the commodities.
int StockQuantity(World& w, int row, int country);

// Rebuilds MarketStock for the present location (on arrival, at mission start, after a load).
// A row offered here that the country does not price is left out rather than sold for nothing.
void BuildMarketStock(World& w);

// A new priceDrift (-3..+3) for every country (end of day; new world).
void RerollPriceDrift(World& w);

// Each cargo lot's offer becomes what the present location pays for its row.
void RefreshCargoOffers(World& w);

}  // namespace dm
