/*
 * Prices the station kinds, words the establish and improve screen, and carries out the purchase.
 * The other sums rest on StationPrice: profit is a share of it and an upgrade costs the difference
 * of two prices. PresentStationKind decides whether the screen speaks of establishing or improving
 * and which kinds can be chosen. BuyStation asks CanBuyStation again before it places the station
 * and takes the cash.
 */
#include "trade/stations.h"

#include <array>

#include "data/world.h"
#include "trade/market.h"

namespace dm {

namespace {

// Thousands of dollars per wealth level and 0.2: Cell .. Base.
constexpr std::array<int, 6> kPriceBase = {0, 500, 1000, 1500, 3000, 6000};

bool IsKind(int kind) {
    return kind >= 1 && kind <= kStationKindCount;
}
bool IsCountry(int country) {
    return country >= 1 && country <= kCountryCount;
}

// Kind 0 marks a station record as free.
bool HasFreeStationRecord(const World& w) {
    for (int s = 1; s <= kMaxStations; ++s) {
        if (w.Stations[s].kind == 0) return true;
    }
    return false;
}

}  // namespace

std::int32_t StationPrice(const World& w, int country, int kind) {
    if (!IsKind(kind) || !IsCountry(country)) return 0;
    int level = w.Countries[country].wealthLevel;
    // At wealth level 5 the factor is 1, so a Cell costs 500 * 1000 = 500000; at level 3 a Base
    // costs 0.6 * 6000 * 1000 = 3600000.
    return static_cast<std::int32_t>(RoundHalfEven(level * 0.2 * kPriceBase[kind] * 1000.0));
}

std::int32_t StationProfit(const World& w, int country, int kind) {
    if (!IsKind(kind)) return 0;
    // The share rises by one percent per kind, from 10% for a Cell to 14% for a Base: a Cell
    // priced at 500000 yields 50000.
    return static_cast<std::int32_t>(RoundHalfEven((kind * 0.01 + 0.09) * StationPrice(w, country, kind)));
}

std::int32_t UpgradeCost(const World& w, int country, int kind) {
    if (!IsCountry(country)) return 0;
    int present = w.Countries[country].stationKind;
    // Where there is no station, `present` is 0 and its price is 0, which leaves the full price.
    // For a kind below the present one the result can be negative, so CanBuyStation rules such
    // kinds out first.
    return StationPrice(w, country, kind) - StationPrice(w, country, present);
}

int PresentStationKind(const World& w) {
    int here = w.gs.location;
    return IsCountry(here) ? w.Countries[here].stationKind : 0;
}

int InitialStationKind(const World& w) {
    int present = PresentStationKind(w);
    // With a Base this gives 5 again, which CanSelectStationKind then refuses because it is not
    // above the present kind.
    return present >= kStationKindCount ? kStationKindCount : present + 1;
}

bool CanSelectStationKind(const World& w, int kind) {
    return IsKind(kind) && kind > PresentStationKind(w);
}

std::string StationScreenTitle(const World& w) {
    return std::string(PresentStationKind(w) == 0 ? "Establish " : "Improve ") + "Agency" + " " + "Station";
}

std::string StationBuyCaption(const World& w) {
    return PresentStationKind(w) == 0 ? "BUY" : "IMPROVE";
}

std::string AdmissionCaption(int kind) {
    switch (kind) {
        case 1:
        case 2:
            return "(human units only)";
        case 3:
            return "(except aircraft/helicopter units)";
        case 4:
            return "(except aircraft units)";
        case 5:
            return "(all units)";
        default:
            return {};
    }
}

std::vector<std::string> StationFeatures(int kind) {
    if (!IsKind(kind)) return {};
    std::vector<std::string> features = {"- Show prices in country", "- Detect enemy units in country"};
    if (kind >= 4) features.push_back("- Detect enemy units in neighborhood");
    return features;
}

Verdict CanBuyStation(const World& w, int kind) {
    // Outside a country the present kind reads as 0 and any kind looks selectable, so the location
    // needs its own test.
    if (!CanSelectStationKind(w, kind) || !IsCountry(w.gs.location)) return Verdict::No();
    const std::int32_t cost = UpgradeCost(w, w.gs.location, kind);
    if (w.gs.cash < cost) return Verdict::No(kNotEnoughMoney);
    // The difference is formed in 64 bits so that it cannot overflow before it is tested.
    if (!FitsInt32(std::int64_t{w.gs.cash} - cost)) return Verdict::No(kCashLimit);
    // Only a first station needs a free record; an upgrade is allowed with all of them in use.
    if (PresentStationKind(w) == 0 && !HasFreeStationRecord(w)) return Verdict::No(kNoFreeStationRecord);
    return Verdict::Yes();
}

Verdict BuyStation(World& w, int kind) {
    Verdict verdict = CanBuyStation(w, kind);
    if (!verdict) return verdict;
    // UpgradeCost reads the country's present kind, so the cost is taken before PlaceStation; once
    // that kind equals `kind`, the difference would be 0.
    std::int32_t cost = UpgradeCost(w, w.gs.location, kind);
    // A result of 0 means nothing was placed, and the cash is left alone.
    if (PlaceStation(w, w.gs.location, kind, false) == 0) return Verdict::No(kNoFreeStationRecord);
    w.gs.cash -= cost;
    return verdict;
}

}  // namespace dm
