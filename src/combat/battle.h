#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/battle_view.h"
#include "data/world.h"

namespace dm {

// ---- Cells ----

// Cell owners.
constexpr std::uint8_t kPlayerSide = 1;
constexpr std::uint8_t kComputerSide = 2;
constexpr std::uint8_t kNoOwner = 100;
constexpr std::uint8_t kResetTile = 100;

// Screen phases of the battlefield (gs.combatPhase).
constexpr std::uint16_t kPhaseOpening = 1000;
constexpr std::uint16_t kPhaseDeployment = 1010;
constexpr std::uint16_t kPhaseArrangement = 1020;

// Slot numbers of computer units are 240 + their rank.
constexpr int kComputerSlotBase = 240;

TBattleCell& CellAt(World& w, CellPos p);
const TBattleCell& CellAt(const World& w, CellPos p);
// The place of cell index 0..17 (grid-major, then depth, then lane).
CellPos CellPosOf(int index);
inline bool IsOccupied(const TBattleCell& c) {
    return c.unit != 0;
}

// Clears every cell (unit 0, tile 100, owner 100, all else 0), sets its frame colour to its grid
// and its fixed screen position.
void ResetBattleGrid(World& w);

// ---- Geometry (pixels of the 800 x 600 screen) ----

constexpr int kCellSize = 74;
constexpr int kUnitPictureHeight = 104;  // 74 and two text lines
constexpr int kHqBoxY = 160;
constexpr int kHqBoxX[3] = {0, 5, 743};      // by side
constexpr int kHqStrikeX[3] = {0, 59, 667};  // where a unit striking side s's HQ stands
constexpr int kStripX = 17, kStripY = 474;   // the unit strip
constexpr int kStripPlaces = 4, kStripPitch = 104;

int CellScreenX(CellPos p);
int CellScreenY(CellPos p);
// The cell whose 74 x 74 square holds the point, if any.
std::optional<CellPos> CellUnderPoint(int x, int y);

// ---- Strengths brought to a battle ----

// The strength kind of the current battle (combatType - 1); -1 outside a battle.
int BattleKind(const World& w);
bool IsWoman(const TCatalogueRecord& row);  // secretary or escort: fights with Convert
// A slot's strength when it deploys: its strength of the battle's kind, a woman's Convert.
int DeployStrength(const World& w, int slot);
// The strength the strip shows for a slot: Convert when it has any, else the battle's kind.
int StripStrength(const World& w, int slot);

// ---- What a unit's combat picture shows (also on the market, escort and station screens) ----

// The category icon for category x 10 + subtype, -1 when the kind has none.
int UnitIconIndex(int category, int subtype);
// The rank insignia: from the slot for slots 1..239, slot - 240 for computer units, and for slot 0
// the agent's rank when the row is the agent's.
int CombatPictureRank(const World& w, int row, int slot);
// The strengths shown: the slot's for slots 1..239, else the catalogue row's.
StrengthVector CombatPictureStrengths(const World& w, int row, int slot);
// The battlefield's background picture ("\SLI\SCR\full\" + name + ".JPG") by combat type.
const char* BattleBackgroundName(int combatType);

// ---- Deployment ----

// The agency's largest cargo plane travelling with it: the first such slot with the greatest
// cargoTonnes; 0 when none. It carries the agency and never fights.
int LargestCargoPlaneWithAgency(const World& w);
// Whether the unit in a slot can fight in this battle's combat type.
bool CanFightIn(const World& w, int slot);

// The strip of deployable units under the battlefield: slot numbers (0 = a place emptied by
// deployment) and the scroll position.
struct DeployStrip {
    std::vector<int> slots;
    int scroll = 0;

    int Length() const { return static_cast<int>(slots.size()); }
    // The slot shown at strip place 1..4, 0 for an empty place.
    int SlotAtPlace(int place) const;
    bool ScrollBack();  // "<<": false when already at the start
    bool ScrollOn();    // ">>": false when the last four are visible
};

// Builds the strip: the units with the agency (or, at a station, those posted there) that can
// fight in this combat type, in slot order; sets Encounter.playerUnitCount.
DeployStrip DeployableUnits(World& w);

// Drops the unit of strip place 1..4 on a cell. Returns the refusal shown to the player, or an
// empty text when the unit was placed (its strip place is then emptied).
std::string DeployFromStrip(World& w, BattleContext& ctx, DeployStrip& strip, int place, CellPos target);

inline constexpr const char* kOnlyBlueFields = "YOU CAN PLACE UNITS ONLY IN BLUE FIELDS ON LEFT SIDE";
inline constexpr const char* kAlreadyDeployed = "YOU`VE ALREADY DEPLOYED UNIT ON THIS FIELD";
inline constexpr const char* kCantMoveEnemy = "YOU CANT MOVE ENEMY UNITS";
inline constexpr const char* kOnlyMoveOnBlue = "YOU CAN ONLY MOVE UNITS ON BLUE FIELDS";

// "Finish Deploy": arrangement and fight from now on.
void FinishDeployment(World& w);

// The rules' part of opening the battlefield for the prepared Encounter: phase 1000, a fresh
// grid, the computer's units set out, phase 1010 and the strip of the agency's deployable units.
DeployStrip OpenBattlefield(World& w, BattleContext& ctx);

// The caption over the strip: "Your Escort Units", or the station the units come from.
std::string StripTitle(const World& w);

// What a headquarters stands for, as its hint says: the agency's agent (or the cargo plane that
// carries the agent in the air), whose fall loses the mission; a station, which falls alone; the
// enemy's, which the agency brings down to win. Windows-1252 text.
std::string HeadquartersHint(const World& w, int side);
// Said once, in the first battle of a mission, where the agent is the agency's headquarters;
// empty where it is not (a station's battle).
std::string AgentWarning(const World& w);

// ---- Arrangement ----

// Picking up a cell after deployment: the refusal, or an empty text.
std::string CanPickUp(const World& w, CellPos from);
// Dropping the picked-up unit: swaps with a player unit, slides into an empty blue cell. Returns
// the refusal, or an empty text (also when nothing happens: the same cell).
std::string ArrangeDrop(World& w, BattleContext& ctx, CellPos from, CellPos to);

// The two moves of dragging (also used by the computer's planning): a slide moves only unit,
// strength, rank, slot and owner; an exchange swaps all fields but position and tile.
void SlideUnit(World& w, CellPos from, CellPos to);
void ExchangeCells(World& w, CellPos a, CellPos b);

}  // namespace dm
