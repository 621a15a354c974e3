/*
 * Keeps the battlefield: two facing grids of three depths and three lanes, the agency's on the
 * left and the computer's on the right. Opening a battle clears the cells, sets out the computer's
 * units and yields a strip of the agency's units able to fight. The player drops these into blue
 * cells and may rearrange them after deployment. A cell holds its own copy of a unit's strength
 * and rank, tied to the unit by slot number, so moving a unit changes cells and leaves the slots
 * alone. Refusals come back as texts, and an empty text means there was none.
 */
#include "combat/battle.h"

#include <utility>

#include "combat/computer_side.h"

namespace dm {

namespace {

int Index(CellPos p) {
    return BattleCellIndex(p.grid, p.depth, p.lane);
}

// The country whose station is the scene of a station battle.
int StationCountry(const World& w) {
    const TEncounter& e = w.Encounter;
    // The station's own country counts only when the number is in range and the record has a
    // country; otherwise the Encounter's country stands in.
    if (e.station >= 1 && e.station <= kMaxStations && w.Stations[e.station].country != 0)
        return w.Stations[e.station].country;
    return e.country;
}

}  // namespace

TBattleCell& CellAt(World& w, CellPos p) {
    return w.BattleGrid[static_cast<std::size_t>(Index(p))];
}
const TBattleCell& CellAt(const World& w, CellPos p) {
    return w.BattleGrid[static_cast<std::size_t>(Index(p))];
}

CellPos CellPosOf(int index) {
    // Must be the inverse of Index, since ResetBattleGrid stores each cell's position by this
    // mapping and CellAt finds it by the other. Index 13 gives grid 2, depth 1, lane 2.
    return CellPos{index / 9 + 1, index % 9 / 3, index % 3 + 1};
}

void ResetBattleGrid(World& w) {
    for (int i = 0; i < kBattleCells; ++i) {
        CellPos p = CellPosOf(i);
        TBattleCell& c = w.BattleGrid[static_cast<std::size_t>(i)];
        c = TBattleCell{};
        c.tile = kResetTile;
        c.owner = kNoOwner;
        c.frameSide = static_cast<std::uint8_t>(p.grid);
        c.x = static_cast<std::uint16_t>(CellScreenX(p));
        c.y = static_cast<std::uint16_t>(CellScreenY(p));
    }
}

int CellScreenX(CellPos p) {
    // Depth 0 is the front row on both sides, nearest the middle. From rear to front the left grid
    // stands at x 56, 167, 278; from front to rear the right one stands at 446, 557, 668.
    int x = p.grid == 1 ? 56 + 111 * (2 - p.depth) : 446 + 111 * p.depth;
    // The middle lane bulges toward the middle of the screen.
    if (p.lane == 2) x += p.grid == 1 ? 26 : -26;
    return x;
}

int CellScreenY(CellPos p) {
    return 31 + 125 * (p.lane - 1);
}

std::optional<CellPos> CellUnderPoint(int x, int y) {
    for (int i = 0; i < kBattleCells; ++i) {
        CellPos p = CellPosOf(i);
        int cx = CellScreenX(p), cy = CellScreenY(p);
        // The right and bottom edges are outside: a cell at x 56 holds 56..129. The squares do not
        // overlap, so the first hit is the only one.
        if (x >= cx && x < cx + kCellSize && y >= cy && y < cy + kCellSize) return p;
    }
    return std::nullopt;
}

int BattleKind(const World& w) {
    // The result indexes a strength vector, so callers must test for -1 before using it.
    int type = w.Encounter.combatType;
    return type >= 1 && type <= kStrengthKinds ? type - 1 : -1;
}

bool IsWoman(const TCatalogueRecord& row) {
    return row.category == kAgencyPeople &&
           (row.subtype == subtype::kSecretary || row.subtype == subtype::kEscort);
}

// The choice goes by subtype, whereas StripStrength goes by whether the slot has any Convert
// strength. Without a valid battle kind, a unit other than a woman deploys with 0.
int DeployStrength(const World& w, int slot) {
    const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
    if (s.category == kAgencyPeople && (s.subtype == subtype::kSecretary || s.subtype == subtype::kEscort))
        return s.strength[kConvert];
    int kind = BattleKind(w);
    return kind < 0 ? 0 : s.strength[kind];
}

int StripStrength(const World& w, int slot) {
    const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
    if (s.strength[kConvert] != 0) return s.strength[kConvert];
    int kind = BattleKind(w);
    return kind < 0 ? 0 : s.strength[kind];
}

int UnitIconIndex(int category, int sub) {
    // The subtype must stay a single digit or it would run into the next category: category 5,
    // subtype 4 gives 54 and icon 12.
    switch (category * 10 + sub) {
        case 21:
            return 4;
        case 22:
        case 23:
            return 1;
        case 24:
            return 0;
        case 25:
            return 3;
        case 26:
            return 2;
        case 32:
            return 9;
        case 34:
            return 8;
        case 35:
            return 7;
        case 36:
            return 6;
        case 37:
            return 5;
        case 41:
        case 42:
            return 15;
        case 43:
            return 16;
        case 51:
        case 52:
            return 13;
        case 53:
        case 57:
            return 14;
        case 54:
            return 12;
        case 55:
            return 11;
        case 56:
            return 10;
        case 58:
        case 59:
            return 0;
        default:
            return -1;
    }
}

int CombatPictureRank(const World& w, int row, int slot) {
    if (slot >= 1 && slot <= kMaxUnitSlots)
        return w.UnitSlots[static_cast<std::size_t>(slot)].experience / 20;
    // A computer unit has no slot record; its number itself carries the rank, so 243 shows rank 3.
    if (slot >= kComputerSlotBase) return slot - kComputerSlotBase;
    const TUnitSlot& agent = w.UnitSlots[0];
    return slot == 0 && agent.unit != 0 && agent.unit == row ? agent.experience / 20 : 0;
}

StrengthVector CombatPictureStrengths(const World& w, int row, int slot) {
    if (slot >= 1 && slot <= kMaxUnitSlots) return w.UnitSlots[static_cast<std::size_t>(slot)].strength;
    if (row < 0 || row > kCatalogueCapacity) return {};
    return w.Catalogue[static_cast<std::size_t>(row)].strength;
}

const char* BattleBackgroundName(int combatType) {
    switch (combatType) {
        case 2:
            return "city4qvx";
        case 3:
            return "ZEMazi";
        case 4:
            return "grad3";
        default:
            return "skyQVX";
    }
}

int LargestCargoPlaneWithAgency(const World& w) {
    int best = 0;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (s.unit == 0 || s.location != 0) continue;
        if (s.category != kAirForce || s.subtype != subtype::kCargoPlane) continue;
        // The strict comparison keeps the earlier slot on a tie: planes of 20, 35 and 35 tonnes in
        // slots 3, 7 and 9 give slot 7.
        if (best == 0 || s.cargoTonnes > w.UnitSlots[static_cast<std::size_t>(best)].cargoTonnes) best = slot;
    }
    return best;
}

// Goes by the catalogue's strengths, not the slot's, so a unit worn down in earlier fights still
// qualifies. Combat types 2 and 4 also admit a unit that has only Convert strength.
bool CanFightIn(const World& w, int slot) {
    const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
    if (s.unit == 0) return false;
    const TCatalogueRecord& row = w.Catalogue[s.unit];
    switch (w.Encounter.combatType) {
        case 2:
            return row.strength[kLegal] > 0 || row.strength[kConvert] > 0;
        case 3:
            return row.strength[kArmy] > 0;
        case 4:
            return row.strength[kUrban] > 0 || row.strength[kConvert] > 0;
        case 5:
            if (row.category != kAirForce || row.strength[kAir] == 0) return false;
            // The largest cargo plane carries the agency and must stay out, so a cargo plane may
            // fight only when there is another one to do the carrying.
            if (row.subtype == subtype::kCargoPlane)
                return HasTwoCargoPlanes(w) && slot != LargestCargoPlaneWithAgency(w);
            return true;
        default:
            return false;
    }
}

int DeployStrip::SlotAtPlace(int place) const {
    // Places count from 1: with scroll 2, place 3 is index 4. A place out of range gives 0, just
    // like an emptied one.
    int i = scroll + place - 1;
    if (place < 1 || place > kStripPlaces || i < 0 || i >= Length()) return 0;
    return slots[static_cast<std::size_t>(i)];
}

bool DeployStrip::ScrollBack() {
    if (scroll <= 0) return false;
    --scroll;
    return true;
}

bool DeployStrip::ScrollOn() {
    // With six slots the scroll stops at 2, where places 3 to 6 are showing. Emptied places still
    // count in the length.
    if (scroll + kStripPlaces >= Length()) return false;
    ++scroll;
    return true;
}

DeployStrip DeployableUnits(World& w) {
    DeployStrip strip;
    const bool atStation = w.Encounter.atStation != 0;
    const int stationCountry = atStation ? StationCountry(w) : 0;
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (s.unit == 0) continue;
        // Location 0 means travelling with the agency; any other value is compared with the
        // country of the station under attack.
        bool here = atStation ? s.location == stationCountry : s.location == 0;
        if (here && CanFightIn(w, slot)) strip.slots.push_back(slot);
    }
    // Counted when the strip is built; DeployFromStrip does not lower it.
    w.Encounter.playerUnitCount = static_cast<std::uint16_t>(strip.slots.size());
    return strip;
}

std::string DeployFromStrip(World& w, BattleContext& ctx, DeployStrip& strip, int place, CellPos target) {
    int slot = strip.SlotAtPlace(place);
    // An empty place is no refusal, so this empty text means that nothing was placed.
    if (slot == 0) return {};
    if (target.grid != 1) return kOnlyBlueFields;
    TBattleCell& c = CellAt(w, target);
    if (IsOccupied(c)) return kAlreadyDeployed;
    const TUnitSlot& s = w.UnitSlots[static_cast<std::size_t>(slot)];
    c.unit = s.unit;
    // The cell gets a copy of the strength that counts in this battle, and the slot number leads
    // from the cell back to the unit.
    c.strength = static_cast<std::uint8_t>(DeployStrength(w, slot));
    c.rank = s.rank;
    c.slot = static_cast<std::uint16_t>(slot);
    c.owner = kPlayerSide;
    // Zeroed rather than erased, so the other units keep their places and the scroll position
    // stays valid.
    strip.slots[static_cast<std::size_t>(strip.scroll + place - 1)] = 0;
    ctx.View().CellChanged(target);
    return {};
}

void FinishDeployment(World& w) {
    w.gs.combatPhase = kPhaseArrangement;
}

// The grid must be reset before the computer's units are set out, or the reset would wipe them off
// again.
DeployStrip OpenBattlefield(World& w, BattleContext& ctx) {
    w.gs.combatPhase = kPhaseOpening;
    w.clock.ReseedStandard();  // the battle's chances
    ResetBattleGrid(w);
    DeployComputerUnits(w, ctx);
    w.gs.combatPhase = kPhaseDeployment;
    return DeployableUnits(w);
}

std::string StripTitle(const World& w) {
    const TEncounter& e = w.Encounter;
    if (e.atStation == 0) return "Your Escort Units";
    const int kind = e.station >= 1 && e.station <= kMaxStations ? w.Stations[e.station].kind : 0;
    const std::string kindName = kind >= 1 && kind <= 5 ? w.StationKinds[kind].name.str() : std::string();
    // Two blanks before "in", as the label has always read.
    return "Units from your Agency " + kindName + " " + " in " + CountryName(w, StationCountry(w));
}

std::string HeadquartersHint(const World& w, int side) {
    const TEncounter& e = w.Encounter;
    if (side != kPlayerSide) return "The enemy's headquarters: bring its points down to 0 to win";
    // \x97 is the Windows-1252 dash. The blank after it must stay, because a hex escape swallows
    // any hex digits that follow it directly.
    if (e.atStation != 0) return "Your station \x97 if this falls, the station is destroyed";
    // The tutorial keeps its agent whatever happens (the defeat is shown, the mission goes on).
    const char* lost = w.gs.tutorial != 0 ? "in a mission, if this falls, the mission is lost"
                                          : "if this falls, the mission is lost";
    if (BattleKind(w) == kAir) return std::string("Your cargo plane, carrying your agent \x97 ") + lost;
    return std::string("Your agent \x97 ") + lost;
}

std::string AgentWarning(const World& w) {
    if (w.Encounter.atStation != 0) return {};
    return BattleKind(w) == kAir
               ? "Your cargo plane on the left carries your agent: it is your headquarters. If its points "
                 "fall to 0, the mission is lost."
               : "Your agent on the left is your headquarters. If its points fall to 0, the mission is lost.";
}

std::string CanPickUp(const World& w, CellPos from) {
    const TBattleCell& c = CellAt(w, from);
    // Goes by the frame colour of the ground, not by the unit's owner. An empty cell is not
    // refused here; ArrangeDrop then does nothing with it.
    if (IsOccupied(c) && c.frameSide == kComputerSide) return kCantMoveEnemy;
    return {};
}

std::string ArrangeDrop(World& w, BattleContext& ctx, CellPos from, CellPos to) {
    if (from == to) return {};
    if (!IsOccupied(CellAt(w, from)) || CellAt(w, from).owner != kPlayerSide) return {};
    const TBattleCell& target = CellAt(w, to);
    // Tested before occupancy, so a drop on the computer's ground is refused whether or not a unit
    // stands there.
    if (target.frameSide == kComputerSide) return kOnlyMoveOnBlue;
    if (IsOccupied(target)) {
        // Only the agency's own units are swapped; a computer unit standing on blue ground stays.
        if (target.owner != kPlayerSide) return {};
        ExchangeCells(w, from, to);
        ctx.View().UnitsSwapped(from, to, kSlideStepPause);
        return {};
    }
    SlideUnit(w, from, to);
    ctx.View().UnitSlid(from, to, kSlideStepPause);
    return {};
}

// The two cells must differ: with the same cell for both, the clearing below would erase the unit.
// ArrangeDrop returns early in that case.
void SlideUnit(World& w, CellPos from, CellPos to) {
    TBattleCell& a = CellAt(w, from);
    TBattleCell& b = CellAt(w, to);
    b.unit = a.unit;
    b.strength = a.strength;
    b.rank = a.rank;
    b.slot = a.slot;
    b.owner = a.owner;
    a.unit = 0;
    a.strength = 0;
    a.rank = 0;
    a.slot = 0;
    a.owner = kNoOwner;
}

void ExchangeCells(World& w, CellPos a, CellPos b) {
    TBattleCell& x = CellAt(w, a);
    TBattleCell& y = CellAt(w, b);
    // The swap moves whole cells, so position and tile are put back from these copies; they belong
    // to the place on screen. The frame colour travels with the unit.
    TBattleCell keepX = x, keepY = y;
    std::swap(x, y);
    x.x = keepX.x;
    x.y = keepX.y;
    x.tile = keepX.tile;
    y.x = keepY.x;
    y.y = keepY.y;
    y.tile = keepY.tile;
}

}  // namespace dm
