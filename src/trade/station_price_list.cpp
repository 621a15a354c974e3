#include "trade/station_price_list.h"

#include <utility>

#include "data/world.h"
#include "trade/market_prices.h"

namespace dm {

std::vector<StationPriceEntry> StationPriceList(const World& w, int row) {
    std::vector<StationPriceEntry> list;
    if (row < 1 || row > kCatalogueCapacity) return list;
    std::int32_t here = CountryPrice(w, row, w.gs.location);
    for (int s = 1; s <= kMaxStations && static_cast<int>(list.size()) < kStationPriceEntries; ++s) {
        const TStation& station = w.Stations[s];
        if (station.kind == 0) continue;
        StationPriceEntry entry;
        entry.country = station.country;
        entry.price = CountryPrice(w, row, station.country);
        entry.profit = entry.price < 1 ? 0 : entry.price - here;
        list.push_back(entry);
    }
    // The list's own sort: every later entry with a higher price is exchanged into each place in
    // turn, so entries of equal price need not keep their station order.
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[j].price > list[i].price) std::swap(list[i], list[j]);
        }
    }
    return list;
}

std::string StationPriceTitle(const World& w, int row) {
    if (row < 1 || row > kCatalogueCapacity) return {};
    return w.Catalogue[row].name.str() + " can be sold for:";
}

}  // namespace dm
