// The ten best scores of each scenario, one small file per scenario: "\BIN\BAZ\SK" + the
// scenario's score table number + ".OBJ", ten 72-byte records, best first, no header.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/file_io.h"
#include "data/game_state.h"
#include "data/short_string.h"

namespace dm {

constexpr int kScoreEntries = 10;
constexpr std::size_t kScoreRecordSize = 72;
constexpr std::size_t kScoreTableSize = kScoreEntries * kScoreRecordSize;
constexpr std::uint8_t kScoreEntryMark = 101;  // every entry the game makes

struct TScoreEntry {
    ShortString<25> playerName;
    ShortString<25> companyName;
    std::int32_t score = 0;  // 0 or less: an empty place, not shown
    std::uint8_t entryMark = 0;
    std::uint16_t days = 0;  // the day the mission ended, minus 1
    std::uint8_t hours = 0;
    std::int32_t reserved1 = 0;  // never set by the game; kept as found
    std::uint16_t reserved2 = 0;
};
// Place 1 (the best) is [0].
using TScoreTable = std::array<TScoreEntry, kScoreEntries>;

bool IsShownScore(const TScoreEntry& e);

// The game path of a table's file ("\BIN\BAZ\SK101.OBJ").
std::string ScoreTableGamePath(int table);
// The real file of a table below the writable folder; missing folders are created.
std::string ScoreTableFile(const PathResolver& paths, int table);

Bytes EncodeScoreTable(const TScoreTable& table);
// Reads the complete records of a file into blank entries (names cut to 25 characters). Ok only
// when the file is exactly ten records long; otherwise the table holds what could be read and the
// message says what was wrong.
FileResult DecodeScoreTable(std::span<const std::uint8_t> bytes, TScoreTable& table);

// Fills the table from its file. A table that does not exist yet is created blank. On failure
// the table holds the blank entries and those read (all ten of a file that is too long), and the
// message is for the player.
FileResult LoadScoreTable(const PathResolver& paths, int table, TScoreTable& entries);

// The place (0..9) a score takes: below every equal or better one; -1 when it is lower than all
// ten (a score of 0 or less never takes a blank place).
int ScorePlace(const TScoreTable& entries, std::int32_t score);

struct ScoreEntryResult {
    bool entered = false;  // the score took a place
    FileResult saved;      // whether the file was written (only tried when entered)
};

// Enters gs.score with the two names and the time the mission ended into the table as its file
// holds it (read again into `entries`), moving the lower entries down (the tenth drops out), and
// writes the table. A score that takes no place leaves the table and the file untouched; a file
// that exists but cannot be read is not replaced (not entered, and `saved` says why).
ScoreEntryResult EnterScore(const PathResolver& paths, int table, TScoreTable& entries, const TGameState& gs);

}  // namespace dm
