#pragma once

#include <array>
#include <cstdint>

#include "data/catalogue.h"
#include "data/short_string.h"

namespace dm {

// ---- The running game ----

struct TConditionSeed {
    std::uint8_t count = 0;      // how many countries start in the status
    std::uint8_t parameter = 0;  // the continent they are drawn from, 0 = any
};

struct TGameState {
    std::uint16_t combatPhase = 0;  // 1000, 1010, 1020
    std::uint8_t location = 0;      // country of the agency
    std::uint8_t mapView = 0;
    std::int32_t cash = 0;
    std::int32_t maxCargo = 0;   // kg
    std::int32_t freeCargo = 0;  // kg
    std::uint16_t speed = 0;     // mph
    std::array<std::uint16_t, 3> reserve{};
    std::array<ShortString<18>, 2> names{};  // player name, company name
    std::uint8_t countryCount = 0;
    std::uint16_t day = 1;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t daysPassed = 0;
    std::uint8_t mapMode = 1;
    std::array<std::uint8_t, 3> flightTime{};  // days, hours, minutes
    std::uint8_t combatByte = 0;
    std::array<std::int32_t, 4> promptParams{};  // [0] the prompt code, [1], [2] its parameters
    std::uint8_t spare = 0;
    std::int8_t attitudeBias = 0;
    std::uint8_t danger = 0;
    std::uint8_t missionType = 0;     // 1..7
    std::uint8_t missionOutcome = 0;  // 0 running, 1 won, 255 lost
    std::uint16_t objectiveTarget = 0;
    std::uint16_t objectiveAmount = 0;
    std::uint16_t missionDays = 0;
    std::int32_t initialCapital = 0;
    std::uint8_t traceFlag = 0;
    std::uint8_t moveOrder = 0;  // 0 stay, 100 return, 101 leave at once, 200 station encounter done
    ShortString<30> missionName;
    std::uint8_t scenario = 0;
    std::uint8_t loadedGame = 0;
    std::uint8_t actionsAllowed = 1;
    std::int32_t score = 0;
    std::uint8_t briefingVariant = 0;
    std::uint8_t tutorial = 0;
    std::array<TConditionSeed, 6> conditionSeeds{};  // political statuses 1..5; [0] unused
};

using GameState = TGameState;

enum MissionOutcome : std::uint8_t { kRunning = 0, kWon = 1, kLost = 255 };

// The travel speed without a cargo plane, miles per hour.
constexpr int kNoPlaneSpeed = 3000;

// ---- Unit slots ----

constexpr int kMaxUnitSlots = 239;     // slots 1..239 for units, slot 0 the agent
constexpr int kUnitSlotRecords = 251;  // the array has room for 251
constexpr int kAgentInsertMode = 100;  // InsertUnit mode: the agency's own agent into slot 0
constexpr int kNoFreeSlot = -1;        // InsertUnit refused

struct TUnitSlot {
    std::uint16_t reserved = 0;  // never used by play; kept for the saved-game layout
    std::uint16_t unit = 0;      // catalogue row; 0 = free slot
    StrengthVector strength;     // current strengths
    std::uint8_t padding = 0;    // always 0 in play; kept for the saved-game layout
    std::uint8_t category = 0;
    std::uint8_t subtype = 0;
    std::uint8_t location = 0;  // 0 with the agency, else the country of its station
    std::uint16_t experience = 0;
    std::uint8_t rank = 0;  // experience / 20
    std::uint8_t cargoTonnes = 0;
    std::uint8_t capturedMark = 0;
    std::int32_t value = 0;  // dollars
};
using TUnitSlots = std::array<TUnitSlot, kUnitSlotRecords>;

// ---- Stations ----

constexpr int kMaxStations = 30;

struct TStation {
    std::uint8_t country = 0;
    std::uint8_t kind = 0;   // 1..5; 0 = free record
    std::uint8_t spare = 0;  // kept for the saved-game layout
    StrengthVector fullDefence;
    StrengthVector defence;
    std::array<std::uint8_t, 8> room{};  // cleared with the record, holds nothing
};
using TStations = std::array<TStation, kMaxStations + 1>;  // 1..30; [0] unused

// ---- Enemy groups ----

constexpr int kEnemyGroupCount = 20;

struct TEnemyLine {
    std::uint8_t count = 0;
    std::uint8_t category = 0;
    std::uint8_t subtype = 0;
    std::uint8_t grade = 0;
    std::uint16_t unitType = 0;  // catalogue row chosen for the line
};

struct TEnemyGroup {
    std::uint8_t groupClass = 0;  // the group's "class": 11, 21, 31 or 41
    std::uint16_t leader = 0;     // catalogue row; 0 = empty record
    std::uint8_t position = 0;    // a country, or a LocationCode still to resolve
    std::uint8_t aggressive = 0;
    std::array<TEnemyLine, 3> lines{};
    std::uint8_t homeArea = 0;  // LocationCode; 0 = roams freely
    std::uint8_t nationality = 0;
};
using TEnemyGroups = std::array<TEnemyGroup, kEnemyGroupCount + 1>;  // 1..20; [0] unused

struct TEnemyMove {
    std::uint8_t group = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t seen = 0;  // 0 unseen, 1 departure seen, 2 arrival seen, 3 both
    std::uint8_t observer = 0;
};
struct TEnemyMoves {
    std::uint8_t count = 0;
    std::array<TEnemyMove, kEnemyGroupCount + 1> entries{};  // 1..count; [0] unused
};

// ---- News of the day ----

constexpr int kNewsCapacity = 120;

struct TNewsEntry {
    std::uint8_t kind = 0;  // always 1
    std::uint8_t country = 0;
    std::uint8_t oldStatus = 0;
    std::uint8_t newStatus = 0;
};
struct TNewsList {
    std::uint8_t count = 0;
    std::array<TNewsEntry, kNewsCapacity + 1> entries{};  // 1..count; [0] unused
};

// ---- Mission event log ----

constexpr int kEventLogCapacity = 500;
enum EventKind : std::uint8_t { kEnemyUnitDestroyed = 1, kBankRobbed = 4 };

struct TEventEntry {
    std::uint8_t kind = 0;
    std::uint16_t value = 0;
};
// Entry 0 keeps the number of used entries in its value; 1..500 are the events.
using TEventLog = std::array<TEventEntry, kEventLogCapacity + 1>;

// ---- The encounter being prepared or fought ----

struct TForceLine {
    std::uint8_t category = 0;
    std::uint8_t count = 0;  // 0 = empty line
    std::uint16_t unit = 0;  // catalogue row
};

// One side's headquarters in a battle.
struct TSide {
    ShortString<20> name1;
    ShortString<20> name2;
    std::uint8_t pictureKind = 0;  // 1 a unit picture, 2 a station picture
    std::uint16_t pictureId = 0;   // catalogue row or station picture number
    std::uint8_t points = 0;
    std::uint8_t planeSlot = 0;  // side 1 in an air battle: slot of the cargo plane that is the HQ
};

struct TEncounter {
    std::uint16_t code = 0;
    std::uint8_t combatType = 0;  // 1 women, 2 legal, 3 army, 4 urban, 5 air
    std::uint8_t kind = 0;
    std::uint8_t country = 0;
    std::uint8_t otherCountry = 0;
    std::uint8_t mode = 0;  // 1 ordinary, 2 station encounter
    std::array<TForceLine, 3> forces{};
    std::uint8_t result = 0;  // 0 undecided, 20 declined, 200, 210, 220 from the battle
    std::uint16_t playerUnitCount = 0;
    std::uint8_t enemyAttacks = 0;
    std::uint8_t atStation = 0;
    std::uint8_t group = 0;
    TSide side1;
    TSide side2;
    std::int32_t amount = 0;
    std::uint8_t station = 0;
    std::uint8_t turn = 1;
    // Not a field of the game's record: the level of the force table row the computer's force
    // was drawn from (0 for a group's force), kept for the engine's answers.
    std::uint8_t forceLevel = 0;
};
// The blank encounter: all zero except turn 1.
inline TEncounter BlankEncounter() {
    return TEncounter{};
}

// ---- The battlefield ----

struct TBattleCell {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t unit = 0;  // catalogue row; 0 = empty
    std::uint8_t tile = 0;
    std::uint8_t strength = 0;
    std::uint8_t rank = 0;
    std::uint8_t unused = 0;
    std::uint16_t experience = 0;
    std::uint8_t planMark = 0;
    std::uint8_t owner = 0;  // 1 player, 2 computer, 100 empty
    std::uint16_t slot = 0;
    std::uint8_t frameSide = 0;
};
constexpr int kBattleCells = 18;
// Grid-major, then depth, then lane: grid 1..2, depth 0..2, lane 1..3.
using TBattleGrid = std::array<TBattleCell, kBattleCells>;
constexpr int BattleCellIndex(int grid, int depth, int lane) {
    return (grid - 1) * 9 + depth * 3 + (lane - 1);
}

// ---- The scenario catalogue ----

constexpr int kScenarioRecords = 40;
constexpr int kScenarioEntries = 15;

struct TScenarioEscort {
    std::uint16_t unit = 0;    // catalogue row; 0 = empty entry
    std::uint8_t station = 0;  // 0 with the agency, k = the k-th station of the scenario
};
struct TScenarioStation {
    std::uint8_t level = 0;      // 0 empty, 1 Cell .. 5 Base
    std::uint16_t location = 0;  // LocationCode
};
struct TAttitudeSetting {
    std::int32_t location = 0;  // only the low byte is used
    std::int32_t value = 0;     // -100..100; 0 = not applied
};

struct TScenario {
    std::uint16_t number = 0;  // 0 = empty record
    ShortString<30> name;
    std::uint8_t scoreTable = 0;  // 100 + number
    std::uint8_t missionType = 0;
    std::uint16_t objectiveTarget = 0;
    std::uint16_t objectiveAmount = 0;
    std::uint16_t missionDays = 0;
    std::int32_t initialCash = 0;  // thousands of dollars
    std::uint8_t startArea = 0;
    std::array<TScenarioEscort, kScenarioEntries + 1> escort{};     // 1..15; [0] unused
    std::array<TScenarioStation, kScenarioEntries + 1> stations{};  // 1..15; [0] unused
    std::array<TAttitudeSetting, 10> attitudes{};
    std::uint16_t worldSituation = 0;
    std::int8_t attitudeBias = 0;
    std::array<TEnemyGroup, kEnemyGroupCount + 1> groups{};  // 1..20; [0] unused
    std::uint8_t briefingVariant = 0;
};
using Scenario = TScenario;
using TScenarios = std::array<TScenario, kScenarioRecords + 1>;  // 1..40; [0] unused

}  // namespace dm
