/*
 * Chooses catalogue rows for the computer by category and subtype, and builds, sets out and moves
 * its units on grid 2. For a battle, DeployComputerUnits turns the encounter's force lines into a
 * list, gives each unit its experience, draws a formation for their number and fills the cells
 * through PlaceInFormation and PlaceComputerUnit. PlanComputerMoves then works on the same
 * BattleGrid, using the owner, strength and rank stored there. The two choosers share one seeded
 * draw and answer 0 when they find no row. The view is told of a placement or move after the grid
 * has been updated.
 */
#include "combat/computer_side.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "combat/battle.h"
#include "combat/encounter_table.h"

namespace dm {

namespace {

constexpr int kFirstDealtRow = 41;  // rows 1..40 are the agency's characters and mission targets
// A search stops at this many matches, so with more than fifteen suitable rows the later ones
// cannot be drawn in that search.
constexpr int kMaxUnitCandidates = 15;
constexpr int kMaxDocumentCandidates = 50;

bool Sells(const TCatalogueRecord& row, int country) {
    return std::find(row.sellingCountries.begin(), row.sellingCountries.end(), country) !=
           row.sellingCountries.end();
}

// Whether row `r` suits the country for a computer force of its category and subtype.
bool SuitsCountry(const World& w, int r, int country) {
    const TCatalogueRecord& row = w.Catalogue[static_cast<std::size_t>(r)];
    const int cat = row.category, sub = row.subtype;
    if (cat == kArmyCategory || cat == kAirForce)
        return (row.homeCountry == country || Sells(row, country)) && IsInterested(w, r, country);
    // These people count only while their row is marked withheld, the reverse of the test for
    // criminals and police below.
    if ((cat == kAgencyPeople && sub >= 1 && sub <= 4) || (cat == kHardMercenaries && sub == subtype::kAgent))
        return row.ownershipMark == kWithheld;
    if (cat == kHardMercenaries) {
        switch (sub) {
            case subtype::kBodyguard:
            case subtype::kSoldier:
            case subtype::kSpecialSoldier:
                return IsInterested(w, r, country);
            case subtype::kCriminal:
            case subtype::kPolice:
            case subtype::kSpecialPolice:
                // The row's homeCountry is read as a location code here, so one row can serve a
                // single country, a region or a continent.
                return row.ownershipMark != kWithheld && LocationCovers(w, country, row.homeCountry);
            case subtype::kCriminalVehicle:
            case subtype::kPoliceVehicle:
                return true;
        }
    }
    // Any other category or subtype suits no country, which leaves UnitChooser to its relaxed
    // passes.
    return false;
}

// The draw among candidates: seeded from a standard draw 0..499 and the tick count.
int DrawCandidate(World& w, const std::vector<int>& candidates) {
    // The list must not be empty, and both callers test that first. The clamp keeps the position
    // within 1..n before it becomes a zero-based index.
    const int d = w.clock.StandardRandom(500);
    RandomSeed(w, static_cast<std::uint32_t>(d) + Ticks(w));
    const int n = static_cast<int>(candidates.size());
    int i = RandomRange(w, 1, n + 1);
    return candidates[static_cast<std::size_t>(std::clamp(i, 1, n) - 1)];
}

// Strength and rank weigh the same: strength 40 with experience 65 has rank 3, so its power is 43.
int Power(const TBattleCell& c) {
    return c.strength + c.rank;
}

}  // namespace

// Searches in three stages, each tried only if the one before found nothing: rows suited to the
// country, rows whose home is the country's patron, then the first row of the kind. The first two
// end in a random draw, the last does not.
int UnitChooser(World& w, int category, int sub, int country) {
    const int count = CatalogueCount(w);
    auto matches = [&](int r) {
        const TCatalogueRecord& row = w.Catalogue[static_cast<std::size_t>(r)];
        // Index 0 marks a catalogue row that is not in use.
        return row.index != 0 && row.category == category && row.subtype == sub;
    };
    std::vector<int> candidates;
    for (int r = kFirstDealtRow; r <= count && candidates.size() < kMaxUnitCandidates; ++r) {
        if (matches(r) && w.Catalogue[static_cast<std::size_t>(r)].ownershipMark != kServing &&
            SuitsCountry(w, r, country))
            candidates.push_back(r);
    }
    const int patron = country >= 1 && country <= kCountryCount ? w.Countries[country].patron : 0;
    // The first pass still asks that the country be interested, the second drops that too. Both
    // start at row 1 and ignore the ownership mark, unlike the search above.
    for (int pass = 0; pass < 2 && candidates.empty(); ++pass) {
        for (int r = 1; r <= count && candidates.size() < kMaxUnitCandidates; ++r) {
            if (!matches(r) || w.Catalogue[static_cast<std::size_t>(r)].homeCountry != patron) continue;
            if (pass == 0 && !IsInterested(w, r, country)) continue;
            candidates.push_back(r);
        }
    }
    if (candidates.empty()) {
        for (int r = 1; r <= count; ++r)
            if (matches(r)) return r;
        return 0;
    }
    return DrawCandidate(w, candidates);
}

int DocumentChooser(World& w, int category, int s, int t) {
    const int count = CatalogueCount(w);
    std::vector<int> candidates;
    // The subtypes s and t may be equal, which simply narrows the search to one. Rows serving or
    // withheld are passed over, so a document already taken is not offered twice.
    for (int r = kFirstDealtRow; r <= count && candidates.size() < kMaxDocumentCandidates; ++r) {
        const TCatalogueRecord& row = w.Catalogue[static_cast<std::size_t>(r)];
        if (row.index == 0 || row.category != category || (row.subtype != s && row.subtype != t)) continue;
        if (row.ownershipMark == kServing || row.ownershipMark == kWithheld) continue;
        candidates.push_back(r);
    }
    return candidates.empty() ? 0 : DrawCandidate(w, candidates);
}

bool LocationCovers(const World& w, int country, int location) {
    if (location == 0) return true;
    if (location >= 1 && location <= 149) return location == country;
    // Codes 151..200 name region records 1..50: code 153 tests the country in RegionSets[3]. Code
    // 150 falls between the ranges and covers nothing.
    if (location >= 151 && location <= 200) {
        const int k = location - 150;
        return k <= kRegionRecords && country >= 0 && country < 256 &&
               w.RegionSets[static_cast<std::size_t>(k)].test(static_cast<std::size_t>(country));
    }
    // Code 203 covers the countries whose continent is 3. The country must be a real one here,
    // since its record is read.
    if (location > 200 && country >= 1 && country <= kCountryCount)
        return w.Countries[country].continent == location - 200;
    return false;
}

int ComputerUnitExperience(World& w, int unit, int country, int k) {
    if (country == 0) DevDiagnostic(w, " 0 ZEM U ISKUST  AI23_POPUNIradnu");
    // Country 0 is reported above but not refused; the clamp keeps the index inside the table for
    // it and for any other value.
    const TCountryRecord& c = w.Countries[static_cast<std::size_t>(std::clamp(country, 0, kCountryCount))];
    const int r0 = c.ratings[0], r1 = c.ratings[1], r2 = c.ratings[2];
    const int base = EncounterRowOf(w.Encounter.code).experience.Apply(r0, r1, r2);
    // Units built within the same tick would otherwise share a seed; k, the line times the
    // position in it, separates copies of one unit within a force line.
    RandomSeed(w,
               Ticks(w) + 101u * static_cast<std::uint32_t>(k % 256) + 2u * static_cast<std::uint32_t>(unit));
    const int g = RandomRange(w, 1, 51);
    // With base 4, danger 2, g 30 and day 40 this gives 48 + 20 + 5 + 20 = 93, which is rank 4. A
    // negative sum becomes 1, and the cap of 121 holds the rank at 6.
    const int experience = 12 * base + 10 * w.gs.danger + (g - 25) + w.gs.day / 2;
    if (experience < 0) return 1;
    return std::min(experience, 121);
}

// Entry n holds only patterns with exactly n filled cells, which PlaceInFormation relies on to
// place every unit. Entry 0 is empty, so a caller must not draw from it.
const std::vector<Formation>& FormationsFor(int units) {
    // clang-format off
    static const std::vector<Formation> kFormations[kMaxComputerUnits + 1] = {
        {},
        {{{"010", "000", "000"}}},
        {{{"101", "000", "000"}}, {{"110", "000", "000"}}},
        {{{"111", "000", "000"}}, {{"010", "101", "000"}}},
        {{{"111", "010", "000"}}, {{"010", "111", "000"}}, {{"111", "000", "010"}}},
        {{{"111", "101", "000"}}, {{"101", "111", "000"}}, {{"111", "000", "101"}}},
        {{{"111", "111", "000"}}, {{"111", "010", "101"}}, {{"010", "101", "111"}}},
        {{{"111", "101", "101"}}, {{"010", "111", "111"}}, {{"111", "101", "101"}}},
        {{{"111", "101", "111"}}, {{"111", "111", "101"}}},
        {{{"111", "111", "111"}}},
    };
    // clang-format on
    return kFormations[std::clamp(units, 0, kMaxComputerUnits)];
}

ComputerUnitList DeployComputerUnits(World& w, BattleContext& ctx) {
    ComputerUnitList list;
    bool warned = false;
    for (int line = 1; line <= 3; ++line) {
        const TForceLine& f = w.Encounter.forces[static_cast<std::size_t>(line - 1)];
        if (f.unit == 0 || f.count == 0) continue;
        for (int j = 1; j <= f.count; ++j) {
            // The break leaves only the current force line. Later lines reach this test again, and
            // the flag keeps the diagnostic to one.
            if (list.count == kMaxComputerUnits) {
                if (!warned) DevDiagnostic(w, "SAD CE DA POGREDI BR RADNE JE 10");
                warned = true;
                break;
            }
            ComputerUnit& u = list.entries[static_cast<std::size_t>(list.count++)];
            u.unit = f.unit;
            u.experience =
                static_cast<std::uint8_t>(ComputerUnitExperience(w, f.unit, w.Encounter.country, line * j));
        }
    }
    // With no units there is no pattern to draw from, so the grid is left as it is.
    if (list.count == 0) return list;
    const std::vector<Formation>& patterns = FormationsFor(list.count);
    const int choice = w.clock.StandardRandom(static_cast<int>(patterns.size()));
    PlaceInFormation(w, ctx, list, patterns[static_cast<std::size_t>(choice)]);
    return list;
}

// Units go in list order to the filled cells, front row first and lane 1 to 3 within a row. Five
// units in "101", "111", "000" put the first two in front lanes 1 and 3 and the other three across
// the middle. Filled cells beyond the number of units stay empty.
void PlaceInFormation(World& w, BattleContext& ctx, const ComputerUnitList& units, const Formation& f) {
    int next = 0;
    for (int depth = 0; depth <= 2; ++depth) {
        for (int lane = 1; lane <= 3; ++lane) {
            if (f.rows[static_cast<std::size_t>(depth)][lane - 1] != '1' || next >= units.count) continue;
            const ComputerUnit& u = units.entries[static_cast<std::size_t>(next++)];
            PlaceComputerUnit(w, u.unit, u.experience, lane, depth);
            ctx.View().CellChanged(CellPos{2, depth, lane});
        }
    }
}

void PlaceComputerUnit(World& w, int unit, int experience, int lane, int depth) {
    TBattleCell& c = CellAt(w, CellPos{2, depth, lane});
    const TCatalogueRecord& row = w.Catalogue[static_cast<std::size_t>(unit)];
    // A negative kind means there is no strength column for this battle; the unit then stands with
    // strength 0 unless it has a Convert strength.
    const int kind = BattleKind(w);
    // Women fight with their Convert strength whatever the battle.
    int strength = kind < 0 ? 0 : row.strength[kind];
    if (row.strength[kConvert] > 0) strength = row.strength[kConvert];
    c.strength = static_cast<std::uint8_t>(strength);
    c.unit = static_cast<std::uint16_t>(unit);
    c.experience = static_cast<std::uint16_t>(experience);
    c.rank = static_cast<std::uint8_t>(experience / 20);
    // The slot number carries only the rank, so computer units of equal rank share it and it
    // cannot identify a single unit.
    c.slot = static_cast<std::uint16_t>(kComputerSlotBase + c.rank);
    c.owner = kComputerSide;
}

// Pairs the agency's foremost unit in each lane with one of the computer's strongest units and
// brings that unit to the front cell of the lane, by a slide if the cell is empty or an exchange
// if it is taken.
void PlanComputerMoves(World& w, BattleContext& ctx) {
    constexpr int kAbsent = 9;
    struct Threat {
        int lane = 0;
        int grid = kAbsent, depth = kAbsent, unit = kAbsent, power = 0;  // the agency's foremost unit
        int frontGrid = kAbsent, frontDepth = kAbsent;                   // the computer's front cell
    };
    // The six cells of a lane from the agency's rear to the computer's rear.
    static constexpr std::pair<int, int> kLane[6] = {{1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};

    std::array<Threat, 3> threats;
    int playerUnits = 0;
    for (int lane = 1; lane <= 3; ++lane) {
        Threat& t = threats[static_cast<std::size_t>(lane - 1)];
        t.lane = lane;
        // Each agency unit found overwrites the one before, so the last one, deepest towards the
        // computer's rear, remains. Every unit is counted in playerUnits, not just the foremost.
        for (auto [grid, depth] : kLane) {
            const TBattleCell& c = CellAt(w, CellPos{grid, depth, lane});
            if (c.owner != kPlayerSide) continue;
            ++playerUnits;
            t.grid = grid;
            t.depth = depth;
            t.unit = c.unit;
            t.power = Power(c);
        }
        // Walking back from the computer's rear, the last cell framed for the computer is the one
        // nearest the agency. The frame decides, not the owner, so this cell may be empty.
        for (int i = 5; i >= 0; --i) {
            auto [grid, depth] = kLane[i];
            if (CellAt(w, CellPos{grid, depth, lane}).frameSide != kComputerSide) continue;
            t.frontGrid = grid;
            t.frontDepth = depth;
        }
    }
    // The most dangerous advances first: one standing in the middle of the computer's grid, or the
    // strongest.
    for (int l = 0; l < 2; ++l)
        for (int i = l; i < 3; ++i)
            if ((threats[i].grid == 2 && threats[i].depth == 1) || threats[i].power > threats[l].power)
                std::swap(threats[l], threats[i]);

    struct Mover {
        CellPos cell;
        int power = 0;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < kBattleCells; ++i) {
        const TBattleCell& c = w.BattleGrid[static_cast<std::size_t>(i)];
        if (c.owner == kComputerSide) movers.push_back(Mover{CellPosOf(i), Power(c)});
    }
    if (movers.empty()) return;
    const int m = static_cast<int>(movers.size());
    for (int l = 0; l < m - 1; ++l)
        for (int i = l; i < m; ++i)
            if (movers[i].power > movers[l].power) std::swap(movers[l], movers[i]);

    // Marks from an earlier plan must go first, or they would block exchanges in this one.
    for (TBattleCell& c : w.BattleGrid) c.planMark = 0;

    // The strongest unit answers the first threat, the second strongest the next, up to three
    // pairs and no more than either side has units.
    for (int l = 0; l < 3 && l < m && l < playerUnits; ++l) {
        const Threat& t = threats[static_cast<std::size_t>(l)];
        // A lane without a front cell ends the whole plan, not just this pair.
        if (t.frontGrid == kAbsent || t.frontDepth == kAbsent || t.lane == kAbsent) return;
        const CellPos target{t.frontGrid, t.frontDepth, t.lane};
        const CellPos mover = movers[static_cast<std::size_t>(l)].cell;
        TBattleCell& to = CellAt(w, target);
        if (!IsOccupied(to)) {
            SlideUnit(w, mover, target);
            to.planMark = 1;
            ctx.View().UnitSlid(mover, target, kSlideStepPause);
            continue;
        }
        TBattleCell& from = CellAt(w, mover);
        // Powers 42 and 41 stay as they are, 42 and 40 change places. A marked mover cell has
        // already been the target of an exchange, so the unit listed for it now stands elsewhere.
        if (mover == target || std::abs(Power(from) - Power(to)) < 2 || from.planMark != 0) continue;
        from.planMark = 1;
        to.planMark = 1;
        ExchangeCells(w, mover, target);
        ctx.View().UnitsSwapped(mover, target, kSlideStepPause);
    }
}

}  // namespace dm
