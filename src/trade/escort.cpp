/*
 * Finds the units that travel with the agency, converts between list entries and screen positions,
 * and prices, checks and carries out repairs and sales. A question function picks the prompt,
 * RepairSelectedUnit or SellSelectedUnit puts it to the player, and RepairUnit or SellUnit tests
 * the conditions again before changing the World. Nothing is kept here between calls: the shared
 * state is the World's unit slots, cash and free cargo. RunCheckMission comes last in a deal, so
 * that it sees the new state.
 */
#include "trade/escort.h"

#include "data/world.h"
#include "trade/hiring.h"

namespace dm {

namespace {

// The range test stands first because it guards the array read. Slot 0 and unused slots, whose
// unit is 0, are refused.
bool IsUnitSlot(const World& w, int slot) {
    return slot >= 1 && slot <= kMaxUnitSlots && w.UnitSlots[slot].unit != 0;
}

bool IsEscortUnit(const World& w, int slot) {
    return IsUnitSlot(w, slot) && w.UnitSlots[slot].location == 0;
}

// Does no checking of its own: callers pass the slot through IsUnitSlot or IsEscortUnit first.
const TCatalogueRecord& RowOf(const World& w, int slot) {
    return w.Catalogue[w.UnitSlots[slot].unit];
}

int StrengthSum(const StrengthVector& s) {
    int sum = 0;
    for (int k = 0; k < kStrengthKinds; ++k) sum += s[k];
    return sum;
}

// Shows the result dialog for a prompt and returns its answer (1 YES, 2 NO, 0 OK).
int Ask(World& w, const Prompt& prompt) {
    w.gs.promptParams = {prompt.code, prompt.p1, prompt.p2, 0};
    return UiOf(w).ShowPrompt(prompt.code, prompt.p1, prompt.p2);
}

}  // namespace

std::vector<EscortEntry> BuildEscortList(const World& w) {
    std::vector<EscortEntry> list;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        if (IsEscortUnit(w, slot)) list.push_back({w.UnitSlots[slot].unit, slot});
    }
    return list;
}

int EscortEntryAt(int x, int y, int scrollOffset) {
    // A press at (120, 130) with offset 2 gives row 113 / 104 + 1 = 2 and column 1, so the entry
    // is 4 + 2 + 1 + 1 = 8. The result can lie past the end of the list, so the caller must
    // compare it with the list's length.
    int row = (y - kEscortListY) / kEscortRowPitch + 1;
    if (row < 1 || row > 6 || x < kEscortListX || x > kEscortListX + 192) return 0;
    int column = x >= 113 ? 1 : 0;
    return scrollOffset * 2 + (row - 1) * 2 + column + 1;
}

// The reverse of EscortEntryAt: entry 8 at offset 2 has column 1 and row 2, which puts its picture
// at (131, 131).
PicturePlace EscortPicturePlace(int entry, int scrollOffset) {
    int column = (entry - 1) % 2;
    int row = (entry - 1) / 2 - scrollOffset + 1;
    return {kEscortListX + 10 + 104 * column, kEscortListY + 10 + kEscortRowPitch * (row - 1)};
}

bool CanScrollEscortUp(int scrollOffset) {
    return scrollOffset > 0;
}

bool CanScrollEscortDown(int scrollOffset, int entryCount) {
    // With 11 entries the right side is 6, so offset 0 can still move down and offset 1 cannot.
    return scrollOffset + kEscortVisibleRows < entryCount / 2 + 1;
}

bool CanRepair(const World& w, int slot) {
    if (!IsUnitSlot(w, slot)) return false;
    return StrengthSum(w.UnitSlots[slot].strength) < StrengthSum(RowOf(w, slot).strength);
}

std::int32_t RepairCost(const World& w, int slot) {
    if (!IsUnitSlot(w, slot)) return 0;
    const TCatalogueRecord& row = RowOf(w, slot);
    const StrengthVector& now = w.UnitSlots[slot].strength;
    // Both sums are bytes, as the game has always taken them.
    std::uint8_t full = 0;
    std::uint8_t damage = 0;
    for (int k = 0; k < kStrengthKinds; ++k) {
        // The cast keeps each running sum modulo 256, so a total of 300 counts as 44.
        full = static_cast<std::uint8_t>(full + row.strength[k]);
        damage = static_cast<std::uint8_t>(damage + (row.strength[k] - now[k]));
    }
    if (full == 0) return 0;  // nothing to restore; the division would have no meaning
    // The cost is the damaged share of the catalogue price: damage 10 out of 40 at a price of 1000
    // costs 250.
    return static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(damage) / full * row.price));
}

std::int32_t SellPrice(const World& w, int slot) {
    if (!IsUnitSlot(w, slot)) return 0;
    // Based on the catalogue price alone, so neither damage nor the price once paid matters: 1000
    // sells for 700.
    return static_cast<std::int32_t>(RoundHalfEven(RowOf(w, slot).price * 0.7));
}

Prompt RepairQuestion(const World& w, int slot) {
    if (!IsEscortUnit(w, slot)) return {};
    return {kPromptRepairUnit, w.UnitSlots[slot].unit, RepairCost(w, slot)};
}

Verdict RepairUnit(World& w, int slot, const TradeHooks& hooks) {
    if (!IsEscortUnit(w, slot)) return Verdict::No();
    // The cost must be taken before the strengths are restored, because RepairCost measures the
    // damage still in the slot.
    std::int32_t cost = RepairCost(w, slot);
    if (w.gs.cash < cost) return Verdict::No(kNotEnoughMoneyForRepair);
    w.UnitSlots[slot].strength = RowOf(w, slot).strength;
    w.gs.cash -= cost;
    RunCheckMission(w, hooks);
    return Verdict::Yes();
}

Prompt SaleQuestion(const World& w, int slot) {
    if (!IsEscortUnit(w, slot)) return {};
    const TUnitSlot& unit = w.UnitSlots[slot];
    const TCatalogueRecord& row = RowOf(w, slot);
    if (IsCargoPlane(row)) {
        // CargoPlaneCount includes planes away from the agency, so an escort plane can go while
        // another stands elsewhere.
        if (CargoPlaneCount(w) < 2) return {kPromptOnlyCargoPlane, unit.unit, 0};
        // The plane's whole capacity must be unused, since the sale takes it away: a 20-tonne
        // plane needs 20000 free.
        if (w.gs.freeCargo < row.cargoTonnes * 1000) return {kPromptNoCargoSpace, unit.unit, 0};
    }
    return {kPromptSellUnit, unit.unit, SellPrice(w, slot)};
}

Verdict SaleFits(const World& w, int slot) {
    if (!IsUnitSlot(w, slot)) return Verdict::No();
    // Added in 64 bits, so the sum itself cannot overflow before it is tested.
    if (!FitsInt32(std::int64_t{w.gs.cash} + SellPrice(w, slot))) return Verdict::No(kCashLimit);
    if (!CargoCapacityFits(CargoCapacityAfter(w, 1, w.UnitSlots[slot].unit, 1, 1, 1)))
        return Verdict::No(kCargoLimit);
    return Verdict::Yes();
}

UnitSaleResult SellUnit(World& w, int slot, const TradeHooks& hooks) {
    UnitSaleResult result;
    if (SaleQuestion(w, slot).code != kPromptSellUnit) {
        result.verdict = Verdict::No();
        return result;
    }
    result.verdict = SaleFits(w, slot);
    if (!result.verdict) return result;
    // Paid before DeleteUnit, since SellPrice finds the price through the unit in the slot.
    w.gs.cash += SellPrice(w, slot);
    // Freeing the slot gives back the cargo space (or takes a plane's away) and releases a person.
    DeleteUnit(w, slot);
    RunCheckMission(w, hooks);
    result.missionWon = w.gs.missionOutcome == kWon;
    return result;
}

Verdict RepairSelectedUnit(World& w, int slot, const TradeHooks& hooks) {
    Prompt question = RepairQuestion(w, slot);
    if (question.code == 0) return Verdict::No();
    if (Ask(w, question) != kPromptYes) return Verdict::No();
    Verdict verdict = RepairUnit(w, slot, hooks);
    if (!verdict && !verdict.message.empty()) UiOf(w).ShowMessage(verdict.message, MessageIcon::Warning);
    return verdict;
}

UnitSaleResult SellSelectedUnit(World& w, int slot, const TradeHooks& hooks) {
    UnitSaleResult refused;
    refused.verdict = Verdict::No();
    Prompt question = SaleQuestion(w, slot);
    if (question.code == 0) return refused;
    // The limits are tested before the question, so the player is not asked about a sale that
    // would then be refused. The two refusal prompts skip this message and go on to Ask.
    if (Verdict fits = SaleFits(w, slot); question.code == kPromptSellUnit && !fits) {
        UiOf(w).ShowMessage(fits.message, MessageIcon::Warning);
        refused.verdict = fits;
        return refused;
    }
    int answer = Ask(w, question);
    // A refusal prompt ends here whatever the answer; SellUnit is reached only by YES to the sale
    // question.
    if (question.code != kPromptSellUnit || answer != kPromptYes) return refused;
    return SellUnit(w, slot, hooks);
}

}  // namespace dm
