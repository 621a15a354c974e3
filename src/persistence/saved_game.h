// Saved games: a flat file of 116-byte records in a fixed order, no header, little-endian.
//
// A load reads and checks the whole file into a copy of the stored tables first and takes it over
// only when it is complete and every value is one the game can use; a refused file leaves the
// running game exactly as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "data/world.h"

namespace dm {

constexpr std::size_t kSaveRecordSize = 116;
constexpr int kSavedUnitSlots = 240;     // slots 0..239
constexpr int kSavedCargoLots = 244;     // record 0 (the count) and lots 1..243
constexpr int kSavedEventEntries = 459;  // entry 0 (the count) and events 1..458

// Where the save and open dialogs start, below the writable folder.
inline constexpr std::string_view kSaveFolderGamePath = "\\SAVE";

// Shown when a file cannot be taken over; a reason follows.
inline constexpr std::string_view kNotASavedGame = "This file is not a saved game of this version";

// The tables a saved game restores, as they will be after the load. Fields the file does not
// store keep the values they had in the running game.
struct SavedGame {
    TGameState gs;
    TCountries Countries{};
    TUnitSlots UnitSlots{};
    TCatalogueList CargoHold;
    TStations Stations{};
    TEnemyGroups EnemyGroups{};
    TCatalogue Catalogue{};
    TEventLog EventLog{};
};

// The size of a saved game for the catalogue of this world.
std::size_t SavedGameSize(const World& w);

// The whole file for the running game.
Bytes EncodeSavedGame(const World& w);

// Reads a file into a copy of the world's stored tables. On success `out` holds the state to take
// over; on failure the message says why (and `out` must not be used).
FileResult DecodeSavedGame(const World& w, std::span<const std::uint8_t> bytes, SavedGame& out);

// Why a decoded state is one play cannot reach (a capacity the planes do not give, a unit posted
// where no station stands, a station stronger than its kind, a mission other than its scenario),
// or empty when play could have left it.
std::string ImpossibleState(const World& w, const SavedGame& saved);

// Takes a decoded state over into the running game.
void ApplySavedGame(World& w, const SavedGame& saved);

// Decodes and, when the file is good, takes it over; otherwise the world is unchanged.
FileResult LoadGameFromBytes(World& w, std::span<const std::uint8_t> bytes);

// Writes the running game to path (replacing an existing file only once the new one is complete).
FileResult SaveGame(const World& w, const std::string& path);
// Reads a saved game from path into the running game; on any failure the game is unchanged.
// (The caller marks the game as loaded and rebuilds the market of the location afterwards.)
FileResult LoadGame(World& w, const std::string& path);
// Reads and checks a saved game from path as a load does, without taking it over.
FileResult ReadSavedGame(const World& w, const std::string& path, SavedGame& out);

// What the load dialog shows of a file: the mission, the day, the time and the cash of its first
// two records, given only when the whole file reads as a load would read it.
struct SavedGameSummary {
    bool ok = false;
    std::string missionName;  // Windows-1252, as stored
    int day = 0, hour = 0, minute = 0;
    std::int32_t cash = 0;
};
SavedGameSummary SummarizeSavedGame(const World& w, const std::string& path);

// The name the save dialog proposes: the mission name, " T", then the day, hour and minute
// written one after the other ("Desert Storm T3145" on day 3 at 14:05).
std::string ProposedSaveName(const TGameState& gs);
// The file a chosen path is saved as: the file name turned to lower case and ".sav" appended
// (always, so "a.sav" becomes "a.sav.sav"). The folders above it keep their case: file names are
// case-sensitive here.
std::string SaveFilePath(std::string_view chosenPath);

}  // namespace dm
