#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "combat/battle_view.h"
#include "data/world.h"

namespace dm {

// A random catalogue row of a category and subtype suited to a country, for the computer's
// forces, the HQ pictures and the units a coup brings. When no row fits even the relaxed pass,
// the first row in use of that category and subtype answers (0 only when there is none at all).
int UnitChooser(World& w, int category, int subtype, int country);

// A random free row of a category with subtype s or t (the document a theft takes), or 0.
int DocumentChooser(World& w, int category, int s, int t);

// Whether a LocationCode covers a country: 0 covers all, a country itself, a region its members,
// a continent code 200 + n the countries of continent n.
bool LocationCovers(const World& w, int country, int location);

// A computer unit's experience for this encounter, 0..121 (its rank is experience / 20).
int ComputerUnitExperience(World& w, int unit, int country, int k);

// The computer's units of one battle, at most nine.
constexpr int kMaxComputerUnits = 9;
struct ComputerUnit {
    std::uint16_t unit = 0;
    std::uint8_t experience = 0;
};
struct ComputerUnitList {
    int count = 0;
    std::array<ComputerUnit, kMaxComputerUnits> entries{};
};

// A formation: which lanes of the computer's front, middle and rear rows are filled.
struct Formation {
    std::array<const char*, 3> rows;  // front, middle, rear; lane 1 first, '1' = filled
};
// The formations for n = 1..9 units (a pattern listed twice counts twice).
const std::vector<Formation>& FormationsFor(int units);

// Builds the computer's units from the encounter's force lines and sets them out on grid 2 in one
// of the formations for their number. A tenth unit and any further ones are left out.
ComputerUnitList DeployComputerUnits(World& w, BattleContext& ctx);
// Sets out the units in one given formation (the choice made by DeployComputerUnits).
void PlaceInFormation(World& w, BattleContext& ctx, const ComputerUnitList& units, const Formation& f);
// Fills one cell of grid 2 with a computer unit.
void PlaceComputerUnit(World& w, int unit, int experience, int lane, int depth);

// Before each of its half-turns the computer puts its strongest units in front of the agency's
// strongest advances.
void PlanComputerMoves(World& w, BattleContext& ctx);

}  // namespace dm
