/*
 * Decides whether a market row can join the agency and carries out the hire. HireSelectedRow runs
 * CanHire, asks through the callback, and hands over to CompleteHire, which runs CanHire again
 * before changing anything. A hire touches the unit slots, the cash and both market lists, which
 * must stay in step.
 */
#include "trade/hiring.h"

#include "data/world.h"
#include "trade/market.h"

namespace dm {

namespace {

int FindStock(const TCatalogueList& list, int index) {
    for (int i = 1; i <= list.count(); ++i) {
        if (list[i].index == index) return i;
    }
    return 0;
}

bool HasFreeUnitSlot(const World& w) {
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        if (w.UnitSlots[slot].unit == 0) return true;
    }
    return false;
}

}  // namespace

// Also true when space is needed and there is enough: a weight of 500 passes with exactly 500
// free.
bool NeedsNoCargoSpace(const World& w, int row, int weight) {
    if (row < 1 || row > kCatalogueCapacity) return false;
    const TCatalogueRecord& item = w.Catalogue[row];
    if (item.category == kAirForce && item.subtype != subtype::kAttackHelicopter) return true;
    return weight <= w.gs.freeCargo;
}

int CargoPlaneCount(const World& w) {
    int planes = 0;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& unit = w.UnitSlots[slot];
        if (unit.unit != 0 && unit.category == kAirForce && unit.subtype == subtype::kCargoPlane) ++planes;
    }
    return planes;
}

std::array<std::string, 3> HireDialogLines(const World& w, int row) {
    if (row < 1 || row > w.MarketRows.count()) return {};
    const TStockEntry& entry = w.MarketRows[row];
    return {"You want to buy " + entry.name.str(), std::string("for ") + "Agency" + " forces?",
            "Unit price: " + FormatMoney(entry.price)};
}

Verdict CanHire(const World& w, int row) {
    // Must stay first: MarketButtonsFor also rejects a row outside the list and one with no pieces
    // left, so the row can be read below. The order of the later tests decides which message is
    // shown when several apply.
    if (!MarketButtonsFor(w, row).hire) return Verdict::No();
    const TStockEntry& entry = w.MarketRows[row];
    if (IsCargoPlane(entry) && CargoPlaneCount(w) >= kMaxCargoPlanes) return Verdict::No(kMaxCargoPlanesText);
    if (entry.price > w.gs.cash) return Verdict::No(kNotEnoughMoney);
    if (!NeedsNoCargoSpace(w, entry.index, entry.weight)) return Verdict::No(kNotEnoughCargoSpace);
    if (!CargoCapacityFits(CargoCapacityAfter(w, IsCargoPlane(entry) ? 1 : -1, entry.index, 1, 0, 1)))
        return Verdict::No(kCargoLimit);
    if (!HasFreeUnitSlot(w)) return Verdict::No(kNoFreeUnitSlot);
    return Verdict::Yes();
}

HireResult HireSelectedRow(World& w, int row, const std::function<bool(World&, int row)>& confirm) {
    HireResult result;
    result.verdict = CanHire(w, row);
    if (!result.verdict) return result;
    // An empty callback counts as consent.
    if (confirm && !confirm(w, row)) {
        result.verdict = Verdict::No();
        return result;
    }
    return CompleteHire(w, row);
}

HireResult CompleteHire(World& w, int row) {
    HireResult result;
    result.verdict = CanHire(w, row);
    if (!result.verdict) return result;

    TStockEntry& entry = w.MarketRows[row];
    // Inserting takes the cargo space (or adds a plane's) and marks a named person as serving.
    int slot = InsertUnit(w, entry.index, 0, 0);
    // Leaves before cash and stock are touched, so a failed insertion costs nothing.
    if (slot == kNoFreeSlot || slot <= 0) {
        result.verdict = Verdict::No(kNoFreeUnitSlot);
        return result;
    }
    w.gs.cash -= entry.price;
    // Cannot wrap below 0, since CanHire accepted the row only with a quantity above 0.
    entry.quantity = static_cast<std::uint8_t>(entry.quantity - 1);
    // MarketRows holds copies of MarketStock entries. Without this second decrease the next
    // BuildMarketRows would bring the hired piece back.
    if (int stock = FindStock(w.MarketStock, entry.index)) {
        TStockEntry& stocked = w.MarketStock[stock];
        if (stocked.quantity > 0) stocked.quantity = static_cast<std::uint8_t>(stocked.quantity - 1);
    }
    // AgencyProfit adds this value to the worth, so it offsets the cash just paid.
    w.UnitSlots[slot].value = entry.price;
    result.slot = slot;
    return result;
}

}  // namespace dm
