#pragma once

#include <cstdint>
#include <vector>

#include "data/prompt_codes.h"
#include "trade/trade_result.h"

namespace dm {

struct World;

// The prompt codes of the result dialog that the escort screen uses: "Do you want to sell" and
// "Do you want to repair" (YES / NO); kPromptNoCargoSpace and kPromptOnlyCargoPlane (OK).
constexpr int kPromptSellUnit = kPromptSell;
constexpr int kPromptRepairUnit = kPromptRepair;

inline constexpr const char* kNotEnoughMoneyForRepair = "NOT ENOUGH MONEY FOR REPAIR";

// One unit of the escort list: its catalogue row and its unit slot.
struct EscortEntry {
    int row = 0;
    int slot = 0;
};
// The units with the agency, in slot order (the agent in slot 0 is not one of them).
std::vector<EscortEntry> BuildEscortList(const World& w);

// The list's geometry: two columns of 74-pixel pictures, 104 pixels a row, five rows visible.
constexpr int kEscortListX = 17;
constexpr int kEscortListY = 17;
constexpr int kEscortRowPitch = 104;
constexpr int kEscortVisibleRows = 5;
// The 1-based display entry under a mouse press on the list, or 0 outside the list.
int EscortEntryAt(int x, int y, int scrollOffset);
// Where entry `entry` (1-based) of a list scrolled by `scrollOffset` rows is drawn.
struct PicturePlace {
    int x = 0;
    int y = 0;
};
PicturePlace EscortPicturePlace(int entry, int scrollOffset);
bool CanScrollEscortUp(int scrollOffset);
bool CanScrollEscortDown(int scrollOffset, int entryCount);

// Repair and resale of an escort unit (slot 1..239).
bool CanRepair(const World& w, int slot);
std::int32_t RepairCost(const World& w, int slot);
std::int32_t SellPrice(const World& w, int slot);

// A prompt of the result dialog: its code and the two parameters.
struct Prompt {
    int code = 0;
    int p1 = 0;
    int p2 = 0;
};

// The repair question (prompt 20 with the unit's row and the cost); code 0 when there is nothing
// to repair.
Prompt RepairQuestion(const World& w, int slot);
// Repairs after YES: full strengths for the cost, or "NOT ENOUGH MONEY FOR REPAIR".
Verdict RepairUnit(World& w, int slot, const TradeHooks& hooks = {});

// What the sale of a unit asks first: prompt 16 or 15 (refusals, OK only) for cargo planes that
// cannot go, else prompt 10 (the question with the row and SellPrice); code 0 for no unit.
Prompt SaleQuestion(const World& w, int slot);
// Refuses a sale whose cash or cargo space would leave what the game stores.
Verdict SaleFits(const World& w, int slot);
// Sells after YES: cash += SellPrice and the slot is freed. `missionWon` tells the screen to close.
struct UnitSaleResult {
    Verdict verdict;
    bool missionWon = false;
};
UnitSaleResult SellUnit(World& w, int slot, const TradeHooks& hooks = {});

// The whole buttons through the Ui: ask with the prompt dialog (its parameters are written to
// gs.promptParams), then act and show a refusal as a message.
Verdict RepairSelectedUnit(World& w, int slot, const TradeHooks& hooks = {});
UnitSaleResult SellSelectedUnit(World& w, int slot, const TradeHooks& hooks = {});

}  // namespace dm
