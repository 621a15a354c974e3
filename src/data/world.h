#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/catalogue.h"
#include "data/format.h"
#include "data/game_state.h"
#include "data/geography.h"
#include "data/random.h"
#include "data/short_string.h"
#include "data/ui.h"

namespace dm {

struct World;

// Steps of the set-up sequences that belong to other subsystems. The program's start-up fills
// them in; an unset hook is skipped (a test world then simply lacks that part). Pictures need no
// step: the platform loads each on first use (and the menu preloads its own).
struct WorldHooks {
    std::function<void(World&)> clearShellFlags;         // start-up step 1
    std::function<void(World&)> rerollPriceDrift;        // every country's priceDrift
    std::function<void(World&)> buildScenarioCatalogue;  // the scenarios
    std::function<void(std::uint32_t)> seeded;           // every seed of the game's generator
    // Every player action, as the engine's command line, before it acts (actions/actions.h).
    std::function<void(World&, std::string_view)> recordAction;
};

// All mutable state of the game. The program has one; a test makes as many as it likes (on the
// heap: the catalogue alone is some 80 kB).
struct World {
    // The running game.
    TGameState gs;

    // Tables built at start-up (the catalogue is rebuilt for every new game).
    TCategoryTable CategoryTable{};
    TStationKinds StationKinds{};
    TInterestRanges InterestRange{};
    TCatalogue Catalogue{};
    TCountries Countries{};
    TRegionSets RegionSets{};
    TScenarios Scenarios{};

    // The agency and the world around it.
    TUnitSlots UnitSlots{};
    TCatalogueList CargoHold;
    TCatalogueList MarketStock;
    TCatalogueList MarketRows;
    TStations Stations{};
    TEnemyGroups EnemyGroups{};
    TEnemyMoves EnemyMoves;
    TNewsList NewsList;
    TEventLog EventLog{};

    // The encounter and the battlefield.
    TEncounter Encounter;
    TBattleGrid BattleGrid{};

    // Chance and time.
    RandomState random;
    Clock clock;

    // Program-wide settings.
    std::string AppDir;
    double UiScale = 1.0;
    // Developer controls and the developer diagnostics. Switched off at start-up for the whole
    // run, as the released game does; the messages stay in the code.
    bool developerMode = false;
    bool startedUp = false;

    Ui* ui = nullptr;  // the screens (or a fake); null means headless
    WorldHooks hooks;
};

// ---- Chance, time, the Ui ----

Ui& UiOf(World& w);  // the world's Ui, or a silent one
std::uint32_t Ticks(World& w);
void RandomSeed(World& w, std::uint32_t seed);
double RandomFloat(World& w);
int RandomRange(World& w, int lo, int hi);
// Waits through the Ui when there is one, and moves the tick count on by ms without sleeping.
void Pause(World& w, int ms);
void PlayEffect(World& w, int code);
constexpr int kClickEffect = 60000;
// The effect file of a code ("1_jet.WAV"), empty when the code has none.
std::string EffectFileName(const World& w, int code);
// AppDir + "\SLI\ROB\" + folder + "\" + name + ".bin" (backslashes as the game writes them;
// an empty folder adds no separator).
std::string UnitPicturePath(const World& w, int row);
std::string FormatClock(const World& w);

// A developer diagnostic: shown only when the developer switch is on (never in the released run).
void DevDiagnostic(World& w, const std::string& text);

// ---- Unit slots, cargo capacity, stations, clock ----

// Puts catalogue row `row` into a slot: mode 100 the agent into slot 0, otherwise the first free
// slot 1..239. Returns the slot, or kNoFreeSlot (nothing changed) when every slot is taken or the
// row is not a catalogue row.
int InsertUnit(World& w, int row, int mode, int location);
void DeleteUnit(World& w, int slot);
void UpdateCargoCapacity(World& w, int sign, int row, int forCarriage, int removing, int count);
// The capacities UpdateCargoCapacity would leave, taken wide, so that a rule can refuse a change
// whose result the game could not store.
struct CargoCapacity {
    std::int64_t maxCargo = 0;
    std::int64_t freeCargo = 0;
};
CargoCapacity CargoCapacityAfter(const World& w, int sign, int row, int forCarriage, int removing, int count);
bool CargoCapacityFits(const CargoCapacity& c);
int SlowestCargoPlane(const World& w);
bool HasTwoCargoPlanes(const World& w);
// Returns the station record used, or 0 (nothing changed) when a new one is needed and all 30
// are in use, or the kind is not 1..5.
int PlaceStation(World& w, int country, int kind, bool pickFreeRecord);
void RemoveStation(World& w, int station);
void AdvanceClock(World& w, int days, int hours, int minutes);

// Appends an event to the mission event log; false when the log is full (500 events).
bool AppendEvent(World& w, int kind, int value);

// ---- Set-up sequences ----

void StartupWorld(World& w);  // once; a second call does nothing
void NewWorld(World& w);
void ResetGameRecord(World& w);
void ClearCargoAndStations(World& w);
void ClearMarketLists(World& w);
void ClearUnitSlots(World& w);
void ClearEnemyGroups(World& w);
void ClearEventLog(World& w);

// The blank game record: all zero except day 1, mapMode 1, actionsAllowed 1.
inline TGameState BlankGameState() {
    return TGameState{};
}

}  // namespace dm
