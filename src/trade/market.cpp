/*
 * Runs the goods side of the market: which rows a view shows, which deals a row allows, and the
 * buying and selling of cargo. BuildMarketRows copies the matching part of MarketStock into
 * MarketRows, so a purchase or sale has to update both lists. CanBuyAsCargo and CanSell do the
 * checking, and BuyAsCargo and Sell call them before changing anything. The lists count from 1,
 * which leaves 0 free to mean "not found".
 */
#include "trade/market.h"

#include <algorithm>

#include "data/world.h"
#include "trade/market_prices.h"
#include "trade/stations.h"

namespace dm {

namespace {

bool IsSelfLoadingAircraft(const TCatalogueRecord& entry) {
    return entry.category == kAirForce &&
           (entry.subtype == subtype::kTransportHelicopter || entry.subtype == subtype::kCargoPlane);
}

// The first entry of a list with catalogue row `index`, or 0.
int FindRow(const TCatalogueList& list, int index) {
    for (int i = 1; i <= list.count(); ++i) {
        if (list[i].index == index) return i;
    }
    return 0;
}

// Pieces are bytes; a stock that grows past 255 keeps 255 rather than wrapping to a few.
std::uint8_t AddPieces(std::uint8_t quantity, int n) {
    return static_cast<std::uint8_t>(std::min(quantity + n, 255));
}

// The lot a purchase joins: same row, same price paid, pieces left, and room for n more.
int JoinableLot(const World& w, const TCatalogueRecord& entry, int n) {
    for (int i = 1; i <= w.CargoHold.count(); ++i) {
        const TCargoLot& lot = w.CargoHold[i];
        // The price must match because AgencyProfit values a whole lot at one price; merging lots
        // bought at 100 and 120 would lose what was paid. On the size limit, 250 pieces can take 5
        // more and 251 cannot.
        if (lot.index == entry.index && lot.price == entry.price && lot.quantity > 0 &&
            lot.quantity + n <= 255) {
            return i;
        }
    }
    return 0;
}

// Moves the later lots down by one and clears the last place, so a lot number above the removed
// one now means a different lot.
void RemoveLot(TCatalogueList& hold, int lot) {
    int count = hold.count();
    for (int i = lot; i < count; ++i) hold[i] = hold[i + 1];
    hold[count] = TCatalogueRecord{};
    hold.count() = static_cast<std::uint16_t>(count - 1);
}

}  // namespace

bool ViewShowsCategory(MarketView view, int category) {
    switch (view) {
        case MarketView::AllItems:
            return true;
        case MarketView::Human:
            return category == kAgencyPeople || category == kHardMercenaries;
        default:
            // Relies on the remaining MarketView values being equal to the category numbers they
            // show.
            return category == static_cast<int>(view);
    }
}

bool IsViewEnabled(const World& w, MarketView view) {
    if (view == MarketView::AllItems) return true;
    // Looks through the full stock rather than MarketRows, which holds just the current view.
    for (int i = 1; i <= w.MarketStock.count(); ++i) {
        if (ViewShowsCategory(view, w.MarketStock[i].category)) return true;
    }
    return false;
}

void BuildMarketRows(World& w, MarketView view) {
    // Starts from an empty list, so no rows of the previous view remain beyond the new count.
    w.MarketRows = TCatalogueList{};
    int count = 0;
    for (int i = 1; i <= w.MarketStock.count(); ++i) {
        if (ViewShowsCategory(view, w.MarketStock[i].category)) w.MarketRows[++count] = w.MarketStock[i];
    }
    w.MarketRows.count() = static_cast<std::uint16_t>(count);
}

MarketButtons MarketButtonsFor(const World& w, int row) {
    MarketButtons buttons;
    // A row outside the list allows nothing. Callers rely on this and read the row only after a
    // button came back true.
    if (row < 1 || row > w.MarketRows.count()) return buttons;
    const TStockEntry& entry = w.MarketRows[row];
    if (entry.quantity > 0) {
        buttons.buy = entry.category != kAgencyPeople && !IsSelfLoadingAircraft(entry);
        buttons.hire = entry.category != kSmallArms && entry.category != kMassDestruction &&
                       entry.category != kDocuments;
    }
    buttons.buyFive = entry.quantity >= 5 && !IsSelfLoadingAircraft(entry);
    return buttons;
}

int ItemCardKind(int category, int subtype) {
    switch (category) {
        case kArmyCategory:
            return kArmy;
        case kAirForce:
            return kAir;
        case kAgencyPeople:
            return subtype == subtype::kSecretary || subtype == subtype::kEscort ? kConvert : kLegal;
        case kHardMercenaries:
            // For these mercenaries subtype 5 gives kArmy, 8 gives kUrban and 10 falls through to
            // kLegal.
            if (subtype >= 4 && subtype <= 6) return kArmy;
            return (subtype >= 1 && subtype <= 3) || (subtype >= 7 && subtype <= 9) ? kUrban : kLegal;
        default:
            return kLegal;
    }
}

std::string GradeStars(int grade) {
    // Grade 2 gives "**". The range test also keeps a negative grade from becoming a huge string
    // length.
    return grade >= 1 && grade <= 3 ? std::string(grade, '*') : std::string();
}

std::string MarketWeightText(const TCatalogueRecord& entry) {
    if (IsCargoPlane(entry)) return "Cargo: " + std::to_string(entry.cargoTonnes) + " T";
    return FormatWeight(entry.weight);
}

Verdict CanBuyAsCargo(const World& w, int row, int n) {
    // One piece goes by "BUY", five by "BUY 5": agency people are sold as cargo only by the five.
    const MarketButtons buttons = MarketButtonsFor(w, row);
    // Any n other than 1 is judged by the five-piece button, so even n = 3 needs at least 5 pieces
    // in the row.
    if (n < 1 || !(n == 1 ? buttons.buy : buttons.buyFive)) return Verdict::No();
    const TStockEntry& entry = w.MarketRows[row];
    if (entry.quantity < n) return Verdict::No();
    // Multiplied in 64 bits: 5 pieces at 600,000,000 make 3,000,000,000, more than 32 bits can
    // hold.
    if (static_cast<std::int64_t>(entry.price) * n > w.gs.cash) return Verdict::No(kNotEnoughMoney);
    if (static_cast<std::int64_t>(entry.weight) * n > w.gs.freeCargo)
        return Verdict::No(kNotEnoughCargoSpace);
    // A full hold refuses the purchase only when no existing lot can take the pieces.
    if (JoinableLot(w, entry, n) == 0 && w.CargoHold.count() >= kListCapacity)
        return Verdict::No(kCargoHoldFull);
    return Verdict::Yes();
}

Verdict BuyAsCargo(World& w, int row, int n) {
    Verdict verdict = CanBuyAsCargo(w, row, n);
    if (!verdict) return verdict;

    TStockEntry& entry = w.MarketRows[row];
    // A document is one of a kind: bought, it leaves every market.
    if (entry.category == kDocuments) w.Catalogue[entry.index].ownershipMark = kServing;

    // Checked above: both stay at or above 0.
    w.gs.cash = static_cast<std::int32_t>(w.gs.cash - std::int64_t{entry.price} * n);
    w.gs.freeCargo = static_cast<std::int32_t>(w.gs.freeCargo - std::int64_t{entry.weight} * n);
    entry.quantity = static_cast<std::uint8_t>(entry.quantity - n);
    // The stock entry is lowered along with the visible row, or the pieces would return when the
    // view is rebuilt.
    if (int stock = FindRow(w.MarketStock, entry.index)) {
        TStockEntry& stocked = w.MarketStock[stock];
        stocked.quantity = static_cast<std::uint8_t>(std::max(stocked.quantity - n, 0));
    }

    if (int lot = JoinableLot(w, entry, n)) {
        w.CargoHold[lot].quantity = static_cast<std::uint8_t>(w.CargoHold[lot].quantity + n);
        return verdict;
    }
    int lot = w.CargoHold.count() + 1;
    w.CargoHold[lot] = entry;
    // The offer starts out as the price paid, so selling at this offer brings neither gain nor
    // loss.
    w.CargoHold[lot].offer = entry.price;
    // The copied entry carries the market's remaining quantity, which has to be replaced by the
    // number bought.
    w.CargoHold[lot].quantity = static_cast<std::uint8_t>(n);
    w.CargoHold.count() = static_cast<std::uint16_t>(lot);
    return verdict;
}

Verdict CanSell(const World& w, int lot, int n) {
    if (lot < 1 || lot > w.CargoHold.count()) return Verdict::No();
    const TCargoLot& goods = w.CargoHold[lot];
    if (goods.quantity == 0 || n < 1 || n > goods.quantity) return Verdict::No();
    // An offer of 0 means that the country does not want the goods, which gets its own message.
    if (goods.offer == 0) return Verdict::No(CountryName(w, w.gs.location) + kNotInterestedSuffix);
    if (!FitsInt32(w.gs.cash + std::int64_t{goods.offer} * n)) return Verdict::No(kCashLimit);
    if (!FitsInt32(w.gs.freeCargo + std::int64_t{goods.weight} * n)) return Verdict::No(kCargoLimit);
    // Room in the market matters only for goods it does not stock yet, since Sell must then add an
    // entry.
    if (FindRow(w.MarketStock, goods.index) == 0 && w.MarketStock.count() >= kListCapacity) {
        return Verdict::No(kMarketFull);
    }
    return Verdict::Yes();
}

SaleResult Sell(World& w, int lot, int n, MarketView view, const TradeHooks& hooks) {
    SaleResult result;
    result.verdict = CanSell(w, lot, n);
    if (!result.verdict) return result;

    // Taken before any change, so that the difference at the end covers the whole sale.
    const std::int64_t before = AgencyProfit(w);
    TCargoLot goods = w.CargoHold[lot];
    TCatalogueRecord& item = w.Catalogue[goods.index];
    // Undoes the mark set by BuyAsCargo. It comes before the catalogue row is copied below, so a
    // new stock entry carries kFree too.
    if (goods.category == kDocuments && item.ownershipMark == kServing) item.ownershipMark = kFree;

    // CanSell made sure both sums fit.
    w.gs.cash = static_cast<std::int32_t>(w.gs.cash + std::int64_t{goods.offer} * n);
    w.gs.freeCargo = static_cast<std::int32_t>(w.gs.freeCargo + std::int64_t{goods.weight} * n);

    // Found only when the current view shows the goods; the stock entry is updated separately.
    if (int row = FindRow(w.MarketRows, goods.index)) {
        w.MarketRows[row].quantity = AddPieces(w.MarketRows[row].quantity, n);
    }
    if (int stock = FindRow(w.MarketStock, goods.index)) {
        w.MarketStock[stock].quantity = AddPieces(w.MarketStock[stock].quantity, n);
    } else {
        // Goods the market did not stock appear in it at the price it just paid.
        TStockEntry fresh = item;
        fresh.price = goods.offer;
        fresh.quantity = static_cast<std::uint8_t>(n);
        int count = w.MarketStock.count() + 1;
        w.MarketStock[count] = fresh;
        w.MarketStock.count() = static_cast<std::uint16_t>(count);
        // A new entry also joins the visible rows when it belongs to the view, so the list need
        // not be rebuilt after a sale.
        if (ViewShowsCategory(view, fresh.category) && w.MarketRows.count() < kListCapacity) {
            int rows = w.MarketRows.count() + 1;
            w.MarketRows[rows] = fresh;
            w.MarketRows.count() = static_cast<std::uint16_t>(rows);
        }
    }

    TCargoLot& sold = w.CargoHold[lot];
    sold.quantity = static_cast<std::uint8_t>(sold.quantity - n);
    // Removed last, because another lot may then move into this position and `sold` would refer to
    // it.
    if (sold.quantity == 0) RemoveLot(w.CargoHold, lot);

    // Goods count at the price paid, so 4 pieces bought at 100 and sold at 130 add 520 in cash,
    // remove 400 of worth and gain 120. Measured before RunCheckMission, which keeps its effects
    // out of the figure.
    result.profitGain = ClampInt32(AgencyProfit(w) - before);
    RunCheckMission(w, hooks);
    result.missionWon = w.gs.missionOutcome == kWon;
    return result;
}

SaleResult SellAll(World& w, int lot, MarketView view, const TradeHooks& hooks) {
    // A lot outside the hold gives n = 0, and CanSell then refuses the sale.
    int n = lot >= 1 && lot <= w.CargoHold.count() ? w.CargoHold[lot].quantity : 0;
    return Sell(w, lot, n, view, hooks);
}

// Adds cash, cargo and units at the prices paid, and stations at StationPrice, then subtracts the
// starting capital. Cash 5000, 3 pieces at 200 and a unit worth 1000 against a capital of 6000
// give 600. The sum runs in 64 bits and is clamped at the end.
std::int32_t AgencyProfit(const World& w) {
    std::int64_t worth = w.gs.cash;
    for (int i = 1; i <= w.CargoHold.count(); ++i) {
        worth += static_cast<std::int64_t>(w.CargoHold[i].price) * w.CargoHold[i].quantity;
    }
    // The agent in slot 0 is the player, not an asset.
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        if (w.UnitSlots[slot].unit != 0) worth += w.UnitSlots[slot].value;
    }
    for (int s = 1; s <= kMaxStations; ++s) {
        const TStation& station = w.Stations[s];
        // Kind 0 marks an unused station place, which adds nothing.
        if (station.kind != 0) worth += StationPrice(w, station.country, station.kind);
    }
    return ClampInt32(worth - w.gs.initialCapital);
}

std::string ProfitLineText(const World& w) {
    return "  Agency Profit: " + FormatMoney(AgencyProfit(w)) + " ";
}

}  // namespace dm
