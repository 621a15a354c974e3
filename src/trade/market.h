#pragma once

#include <cstdint>
#include <string>

#include "trade/trade_result.h"

namespace dm {

struct World;
struct TCatalogueRecord;

// The market views; there is no view 5 (Human shows categories 4 and 5 together).
enum class MarketView : std::uint8_t {
    AllItems = 0,
    SmallArms = 1,
    Army = 2,
    AirForce = 3,
    Human = 4,
    MassDestruction = 6,
    DocsAndTech = 7,
};

// The refusals of buying and selling, as the market shows them.
inline constexpr const char* kNotEnoughMoney = "Not enough money";
inline constexpr const char* kNotEnoughCargoSpace = "Not enough free cargo space";
inline constexpr const char* kNotInterestedSuffix = " not interested for this item";
// Our own words for the two lists that are full (250 entries each).
inline constexpr const char* kCargoHoldFull = "Your cargo hold has no room for another kind of goods";
inline constexpr const char* kMarketFull = "This market has no room for another kind of goods";

bool ViewShowsCategory(MarketView view, int category);
// A view button is enabled when the stock holds something it shows; All Items always is.
bool IsViewEnabled(const World& w, MarketView view);
// Rebuilds MarketRows from MarketStock for a view, keeping stock order.
void BuildMarketRows(World& w, MarketView view);

// What the market's buttons allow for market row `row` (1..MarketRows count).
struct MarketButtons {
    bool buy = false;
    bool buyFive = false;
    bool hire = false;  // "Buy for Agency Forces"
};
MarketButtons MarketButtonsFor(const World& w, int row);

// The strength kind whose colours the item card's header band takes for a row.
int ItemCardKind(int category, int subtype);

// "*", "**", "***" for grades 1..3; empty otherwise.
std::string GradeStars(int grade);
// The market grid's weight cell: "Cargo: " + tonnes + " T" for a cargo plane, else the weight.
std::string MarketWeightText(const TCatalogueRecord& entry);

// "May I?" and "do it" for BUY (n = 1) and BUY 5 (n = 5) on market row `row`.
Verdict CanBuyAsCargo(const World& w, int row, int n);
Verdict BuyAsCargo(World& w, int row, int n);

// What a sale did: `verdict` says whether it happened; the profit it brought (for the cash
// animation, shown when above 0); and whether the mission was won by it (the market then closes).
struct SaleResult {
    Verdict verdict;
    std::int32_t profitGain = 0;
    bool missionWon = false;
};

// SELL (n = 1) and SELL ALL (n = the lot's quantity) on cargo lot `lot` (1..CargoHold count).
// `view` is the market view shown, so that goods new to the stock also appear in the rows.
Verdict CanSell(const World& w, int lot, int n);
SaleResult Sell(World& w, int lot, int n, MarketView view, const TradeHooks& hooks = {});
SaleResult SellAll(World& w, int lot, MarketView view, const TradeHooks& hooks = {});

// The agency's worth minus its initial capital.
std::int32_t AgencyProfit(const World& w);
// "  Agency Profit: " + money + " ", the profit line of the market and the unit strips.
std::string ProfitLineText(const World& w);

}  // namespace dm
