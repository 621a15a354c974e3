/*
 * Works out what a country charges and pays for catalogue rows, and which rows and how many pieces
 * the present market stocks. BuildMarketStock ties this together: a catalogue row passes
 * IsOfferedHere, is priced by CountryPrice, counted by StockQuantity and then written to
 * MarketStock. RefreshCargoOffers prices the cargo lots through the same CountryPrice, so buying
 * and selling follow one rule. Prices depend on each country's priceDrift, which RerollPriceDrift
 * redraws; prices and offers already stored keep the old drift until they are rebuilt.
 */
#include "trade/market_prices.h"

#include <algorithm>
#include <array>

#include "data/world.h"

namespace dm {

namespace {

// Percent added by political status (rows 0..5) and price class (columns 1..16; 0 unused).
// clang-format off
constexpr std::array<std::array<int, 17>, 6> kPoliticalMarkup = {{
    //  -   1   2   3   4   5   6   7   8   9  10  11  12   13   14   15   16
    {{  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   0,   0,   0,   0}},  // Normal
    {{  0, 30,  0,  5, 25,  5, 10, 30, 10, 10, 15,  0,  0,  -5,  -5,  -5,  -5}},  // Disorder
    {{  0, 25, 20,  5,  0, 15, 25, 15, 10, 15, 20, 15,  5, -10, -10, -10, -10}},  // Sanctions
    {{  0, 20, 20, 40, 10, 30, 40, 25, 15, 25, 25, 20, 10,  -5,  -5,  -5,  -5}},  // Cold war
    {{  0, 20,  0, 20, 25, 25, 30, 30, 20, 30, 25,  0, 10, -10, -10, -10, -10}},  // Civil war
    {{  0, 25, 25, 40, 20, 30, 40, 40, 25, 40, 40, 25,  5, -10, -10, -10, -10}},  // War
}};

// Base stock quantity by category (1..7) and subtype (1..10; 0 unused).
constexpr std::array<std::array<int, 11>, 8> kBaseQuantity = {{
    {{}},
    {{0, 14, 12, 6, 8, 6, 4, 4, 4, 0, 0}},   // small arms
    {{0, 10, 10, 8, 10, 8, 6, 0, 0, 0, 0}},  // army
    {{0, 4, 4, 4, 6, 6, 6, 6, 0, 0, 0}},     // air force
    {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},     // agency people
    {{0, 10, 10, 10, 10, 10, 6, 1, 0, 0, 0}},  // hard mercenaries
    {{0, 10, 14, 10, 0, 0, 0, 0, 0, 0, 0}},  // weapons of mass destruction
    {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},     // documents
}};
// clang-format on

// Stock modifiers in percent: by wealth level 1..5 and by political status 0..5.
constexpr std::array<int, 6> kWealthStock = {0, -20, -10, 0, 15, 30};
// Indexed by the same status numbers as the rows of kPoliticalMarkup. Status 5, for example, takes
// half of the drawn quantity off.
constexpr std::array<int, 6> kStatusStock = {0, -35, -20, -40, -30, -50};

// One of a kind: a single piece, no modifiers.
bool IsSinglePiece(int category, int subtype) {
    // Agents are the exception among the hard mercenaries: the other subtypes go through the
    // random draw in StockQuantity.
    return category == kAgencyPeople || category == kDocuments ||
           (category == kHardMercenaries && subtype == subtype::kAgent);
}

// Each percentage step is rounded to a whole number before the next one uses it, so reordering the
// steps in a caller can change its result.
std::int32_t Round32(double value) {
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

// Must hold before Countries is indexed by a location, because the present location can be 0.
bool IsCountry(const World& w, int country) {
    return country >= 1 && country <= kCountryCount;
}

}  // namespace

// The result is a column of kPoliticalMarkup. Class 0 does not make a row unsaleable; it means
// that the political status adds nothing to its price.
int PriceClass(int category, int subtype) {
    switch (category) {
        case kSmallArms:
            return 1;
        case kArmyCategory:
            switch (subtype) {
                case 1:
                    return 2;
                case 2:
                case 3:
                    return 3;
                case 4:
                    return 4;
                case 5:
                    return 5;
                case 6:
                    return 6;
                default:
                    return 0;
            }
        case kAirForce:
            switch (subtype) {
                case 1:
                case 2:
                case 3:
                case 4:
                    return 7;
                case 5:
                    return 8;
                case 6:
                    return 9;
                case 7:
                    return 10;
                default:
                    return 0;
            }
        case kAgencyPeople:
            return 12;
        case kHardMercenaries:
            return 13;
        case kMassDestruction:
            return subtype >= 1 && subtype <= 3 ? 11 : 0;
        case kDocuments:
            if (subtype == 5) return 15;
            if (subtype == 6) return 16;
            return subtype >= 1 && subtype <= 9 ? 14 : 0;
        default:
            return 0;
    }
}

// The range check comes before the lookup because both numbers index the table directly. Status 5
// with class 3 gives 40, a price 40 percent higher.
int PoliticalMarkup(int status, int priceClass) {
    if (status < 0 || status > 5 || priceClass < 1 || priceClass > 16) return 0;
    return kPoliticalMarkup[static_cast<std::size_t>(status)][static_cast<std::size_t>(priceClass)];
}

// A 0 here makes StockQuantity return 0 without drawing a random number.
int BaseStockQuantity(int category, int subtype) {
    if (category < 1 || category > 7 || subtype < 1 || subtype > 10) return 0;
    return kBaseQuantity[static_cast<std::size_t>(category)][static_cast<std::size_t>(subtype)];
}

std::int32_t CountryPrice(const World& w, int row, std::int32_t basePrice, int country, int subtype,
                          int category) {
    if (row < 1 || row > kCatalogueCapacity || !IsCountry(w, country)) return 0;
    const TCatalogueRecord& item = w.Catalogue[static_cast<std::size_t>(row)];
    // Individuals are priced in every country; for other rows a country that is not interested
    // yields 0, which callers read as "no deal".
    if (!item.isIndividual && !IsInterested(w, row, country)) return 0;

    const TCountryRecord& place = w.Countries[static_cast<std::size_t>(country)];
    int markup = PoliticalMarkup(place.politicalStatus, PriceClass(category, subtype));

    // Only the market of the row's home country, asked while the agency stands there, gives the
    // domestic discount; a price asked from abroad never does.
    std::int32_t base = basePrice;
    if (item.homeCountry == w.gs.location && country == w.gs.location) {
        base = Round32(base * (category == kDocuments ? 0.8 : 0.9));
    }
    // The markup applies to the discounted base, and the drift to the sum of both. With a base
    // price of 1000 at home, not a document, markup 40 and drift 2: 900, then 900 + 360 = 1260,
    // then 1260 + 25 = 1285.
    std::int32_t p1 = base + Round32(base * 0.01 * markup);
    return p1 + Round32(p1 * static_cast<double>(place.priceDrift) * 0.01);
}

std::int32_t CountryPrice(const World& w, int row, int country) {
    // Checked here as well as in the full version, since the catalogue is read before that one is
    // called.
    if (row < 1 || row > kCatalogueCapacity) return 0;
    const TCatalogueRecord& item = w.Catalogue[static_cast<std::size_t>(row)];
    return CountryPrice(w, row, item.price, country, item.subtype, item.category);
}

bool IsOfferedHere(const World& w, int row) {
    if (row < 1 || row > kCatalogueCapacity) return false;
    const TCatalogueRecord& item = w.Catalogue[static_cast<std::size_t>(row)];
    int here = w.gs.location;
    bool taken = item.ownershipMark == kServing || item.ownershipMark == kServingCaptured ||
                 item.ownershipMark == kWithheld;
    // An individual who is serving, captured or withheld is off the market everywhere, so this
    // test precedes the home country rule below, which would otherwise offer him.
    if (item.isIndividual && taken) return false;

    // Interest alone decides for these three subtypes, whatever their grade. Agents leave the
    // switch and follow the rules for individuals and grades below.
    if (item.category == kHardMercenaries) {
        switch (item.subtype) {
            case subtype::kBodyguard:
            case subtype::kSoldier:
            case subtype::kSpecialSoldier:
                return IsInterested(w, row, here);
            case subtype::kAgent:
                break;
            default:
                return false;  // criminals, police and their vehicles are never for sale
        }
    }
    if (item.isIndividual && item.homeCountry == here) return true;

    // Without the test for 0, a zero entry in sellingCountries would match a location of 0.
    bool selling = here != 0 && std::find(item.sellingCountries.begin(), item.sellingCountries.end(), here) !=
                                    item.sellingCountries.end();
    // Grade 0 needs a listed selling country, grades 1 and 2 accept the home country too, and
    // grade 3 sells at home alone.
    switch (item.grade) {
        case 0:
            return selling;
        case 1:
        case 2:
            return selling || item.homeCountry == here;
        case 3:
            return item.homeCountry == here;
        default:
            return false;
    }
}

int StockQuantity(World& w, int row, int country) {
    if (row < 1 || row > kCatalogueCapacity || !IsCountry(w, country)) return 0;
    const TCatalogueRecord& item = w.Catalogue[static_cast<std::size_t>(row)];
    if (IsSinglePiece(item.category, item.subtype)) return 1;

    int q0 = BaseStockQuantity(item.category, item.subtype);
    if (q0 == 0) return 0;
    // The row number is part of the seed, so rows counted in the same tick get different seeds.
    // This resets the world's random generator, which later draws by other code also see.
    RandomSeed(w, Ticks(w) + static_cast<std::uint32_t>(row) * 3 + w.gs.minute * 5u);
    int r = RandomRange(w, -50, 51);
    int q1 = q0 + Round32(q0 * r * 0.01);
    if (q1 < 0) q1 = 1;

    // With q1 = 10, wealth level 5 and status 3, the result is 10 + 3 - 4 = 9. A wealth level
    // outside 1..5 changes nothing.
    const TCountryRecord& place = w.Countries[static_cast<std::size_t>(country)];
    int wealth = place.wealthLevel >= 1 && place.wealthLevel <= 5 ? kWealthStock[place.wealthLevel] : 0;
    int status = place.politicalStatus <= 5 ? kStatusStock[place.politicalStatus] : 0;
    // Both modifiers are taken on q1, not one after the other.
    int q = q1 + Round32(q1 * wealth * 0.01) + Round32(q1 * status * 0.01);
    if (q < 0) q = 1;
    // The cap keeps the number within the single byte that BuildMarketStock stores it in.
    return std::min(q, 255);
}

void BuildMarketStock(World& w) {
    w.MarketStock = TCatalogueList{};
    int here = w.gs.location;
    if (!IsCountry(w, here)) return;  // in the air or before a mission: no market
    int count = 0;
    int last = std::min<int>(CatalogueCount(w), kCatalogueCapacity);
    // When the list is full the loop stops, so the rows with the highest numbers are the ones left
    // out.
    for (int row = 1; row <= last && count < kListCapacity; ++row) {
        const TCatalogueRecord& item = w.Catalogue[static_cast<std::size_t>(row)];
        if (item.index == 0 || !IsOfferedHere(w, row)) continue;
        // This reports the missing base price but does not skip the row; the check on the computed
        // price below does that.
        if (item.price == 0) DevDiagnostic(w, "RZ[BR].CENA=0");
        std::int32_t price = CountryPrice(w, row, item.price, here, item.subtype, item.category);
        if (price == 0) {
            // A row listed for a market that does not deal in its grade (a region's first members
            // take it whatever their level). Priced 0 it would be free to buy, so it stays out.
            DevDiagnostic(w, "KS50_KORIGOVANA_CENA:RZ[BR].CENA=0");
            continue;
        }
        TStockEntry& entry = w.MarketStock[++count];
        // The whole catalogue record is copied first, then the price is replaced by the local one.
        // Swapping these lines would put the catalogue price back.
        entry = item;
        entry.price = price;
        entry.quantity = static_cast<std::uint8_t>(StockQuantity(w, row, here));
    }
    w.MarketStock.count() = static_cast<std::uint16_t>(count);
}

void RerollPriceDrift(World& w) {
    for (int c = 1; c <= kCountryCount; ++c) {
        // Seeding with the country number gives countries handled in the same tick different
        // seeds. The draw of 0..6 less 3 gives the drift of -3..+3 percent.
        RandomSeed(w, Ticks(w) + static_cast<std::uint32_t>(c) * 5 + w.gs.minute * 3u);
        w.Countries[static_cast<std::size_t>(c)].priceDrift =
            static_cast<std::int8_t>(RandomRange(w, 0, 7) - 3);
    }
}

// The offer comes from the catalogue price, not from what was paid for the lot. It becomes 0 where
// the country has no interest, or when the location is no country.
void RefreshCargoOffers(World& w) {
    for (int i = 1; i <= w.CargoHold.count(); ++i) {
        TCargoLot& lot = w.CargoHold[i];
        lot.offer = CountryPrice(w, lot.index, w.gs.location);
    }
}

}  // namespace dm
