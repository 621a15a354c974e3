#pragma once

#include <array>
#include <functional>
#include <string>

#include "trade/trade_result.h"

namespace dm {

struct World;

constexpr int kMaxCargoPlanes = 10;

inline constexpr const char* kMaxCargoPlanesText = "You already have maximum number of cargo planes";
// Our own words for a hire when all 239 unit slots are taken.
inline constexpr const char* kNoFreeUnitSlot = "Your agency cannot take on any more units";

// True when catalogue row `row` can join the agency: aircraft fly themselves, except attack
// helicopters, which like everything else need `weight` <= the free cargo capacity.
bool NeedsNoCargoSpace(const World& w, int row, int weight);
// Cargo planes the agency owns, with it or at stations.
int CargoPlaneCount(const World& w);

// The hire dialog's three lines for market row `row`.
std::array<std::string, 3> HireDialogLines(const World& w, int row);

// "May I?" for "Buy for Agency Forces" on market row `row` (1..MarketRows count).
Verdict CanHire(const World& w, int row);

struct HireResult {
    Verdict verdict;
    int slot = 0;  // the new unit's slot; 0 when nothing was hired
};
// Checks, asks `confirm` (the hire dialog: true for "Buy") and hires: the row becomes a unit with
// the agency, paid at the local price. A cancelled dialog changes nothing.
HireResult HireSelectedRow(World& w, int row, const std::function<bool(World&, int row)>& confirm);
// The hire after the dialog's "Buy", without asking.
HireResult CompleteHire(World& w, int row);

}  // namespace dm
