/*
 * Converts score tables between memory and a fixed-size file image, and enters new scores into
 * them. Each record has its fields at fixed offsets, which EncodeScoreTable and DecodeScoreTable
 * must share. LoadScoreTable creates a blank file when none exists, while EnterScore reads the
 * file again, finds the rank with ScorePlace, shifts the lower entries down and replaces the whole
 * file. File trouble comes back as a FileResult with a message.
 */
#include "persistence/score_table.h"

#include <algorithm>

namespace dm {
namespace {

constexpr std::size_t kNameBytes = 26;  // length byte + 25 characters

// Writes the length byte and then the characters. The rest of the field is left untouched, so it
// stays 0 in the zeroed buffer that EncodeScoreTable passes.
void PutName(Bytes& out, std::size_t at, const ShortString<25>& name) {
    out[at] = name.length;
    std::copy_n(name.view().data(), name.length, out.begin() + static_cast<long>(at) + 1);
}

ShortString<25> GetName(std::span<const std::uint8_t> rec, std::size_t at) {
    // The length byte comes from the file and may be anything. A value of 200 is cut to 25, which
    // keeps the read inside this name's field.
    const std::size_t n = std::min<std::size_t>(rec[at], kNameBytes - 1);
    return ShortString<25>(std::string_view(reinterpret_cast<const char*>(rec.data() + at + 1), n));
}

// Stores the lowest byte first, whatever the machine's own byte order: 0x0102 with width 2 becomes
// 02 01. GetU reverses this.
void PutU(Bytes& out, std::size_t at, std::uint32_t v, int width) {
    for (int k = 0; k < width; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint32_t GetU(std::span<const std::uint8_t> rec, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int k = 0; k < width; ++k)
        v |= static_cast<std::uint32_t>(rec[at + static_cast<std::size_t>(k)]) << (8 * k);
    return v;
}

}  // namespace

bool IsShownScore(const TScoreEntry& e) {
    return e.score > 0;
}

std::string ScoreTableGamePath(int table) {
    return "\\BIN\\BAZ\\SK" + std::to_string(table) + ".OBJ";
}

// The path can come back empty; LoadScoreTable and EnterScore both test for that before touching
// the file.
std::string ScoreTableFile(const PathResolver& paths, int table) {
    return paths.ForWriting(ScoreTableGamePath(table));
}

Bytes EncodeScoreTable(const TScoreTable& table) {
    Bytes out(kScoreTableSize, 0);  // the alignment bytes stay 0
    for (std::size_t k = 0; k < table.size(); ++k) {
        const TScoreEntry& e = table[k];
        const std::size_t at = k * kScoreRecordSize;
        PutName(out, at, e.playerName);
        PutName(out, at + 26, e.companyName);
        // Going through the unsigned type keeps the bit pattern, so a negative score survives the
        // round trip.
        PutU(out, at + 52, static_cast<std::uint32_t>(e.score), 4);
        out[at + 56] = e.entryMark;
        // Byte 57 before this field and bytes 61 to 63 after the hours are alignment gaps, which
        // is why the offsets skip them.
        PutU(out, at + 58, e.days, 2);
        out[at + 60] = e.hours;
        PutU(out, at + 64, static_cast<std::uint32_t>(e.reserved1), 4);
        PutU(out, at + 68, e.reserved2, 2);
    }
    return out;
}

// Fills in what it can even when it reports failure. A file of three and a half records gives
// three entries, leaves the others blank and fails as too short; a longer file gives all its
// entries and fails as too long.
FileResult DecodeScoreTable(std::span<const std::uint8_t> bytes, TScoreTable& table) {
    table = TScoreTable{};
    const std::size_t complete = std::min<std::size_t>(bytes.size() / kScoreRecordSize, kScoreEntries);
    for (std::size_t k = 0; k < complete; ++k) {
        const auto rec = bytes.subspan(k * kScoreRecordSize, kScoreRecordSize);
        TScoreEntry& e = table[k];
        e.playerName = GetName(rec, 0);
        e.companyName = GetName(rec, 26);
        e.score = static_cast<std::int32_t>(GetU(rec, 52, 4));
        e.entryMark = rec[56];
        e.days = static_cast<std::uint16_t>(GetU(rec, 58, 2));
        e.hours = rec[60];
        e.reserved1 = static_cast<std::int32_t>(GetU(rec, 64, 4));
        e.reserved2 = static_cast<std::uint16_t>(GetU(rec, 68, 2));
    }
    if (bytes.size() < kScoreTableSize) return FileResult::Failed("it is too short");
    if (bytes.size() > kScoreTableSize) return FileResult::Failed("it is too long");
    return FileResult::Ok();
}

FileResult LoadScoreTable(const PathResolver& paths, int table, TScoreTable& entries) {
    entries = TScoreTable{};
    const std::string path = ScoreTableFile(paths, table);
    const std::string name = "SK" + std::to_string(table) + ".OBJ";
    if (path.empty()) return FileResult::Failed("The score table " + name + " cannot be reached.");
    // One byte past the ten records is enough to tell a longer file, whose ten records are still
    // read: a table entered into after a refused read would lose every score it held.
    const ReadResult file = ReadFileStart(path, kScoreTableSize + 1);
    // Absence is handled before the general read failure, because it leads to a new blank file and
    // not to an error.
    if (file.missing) {
        // A fresh installation: the table starts blank.
        const std::string error = ReplaceFile(path, EncodeScoreTable(entries));
        if (!error.empty())
            return FileResult::Failed("The score table " + name + " could not be created: " + error + ".");
        return FileResult::Ok();
    }
    if (!file.ok)
        return FileResult::Failed("The score table " + name + " could not be read: " + file.error + ".");
    FileResult r = DecodeScoreTable(file.bytes, entries);
    // The entries keep the complete records that were decoded, so the caller has both the message
    // and the usable scores.
    if (!r) r.message = "The score table " + name + " is damaged (" + r.message + ").";
    return r;
}

// Returns the index of the first entry with a strictly lower score, or -1 when there is none. This
// relies on the table being in descending order. A tie goes below the older entry: with 900, 500,
// 500, 0 a new 500 gets index 3.
int ScorePlace(const TScoreTable& entries, std::int32_t score) {
    for (int k = 0; k < kScoreEntries; ++k) {
        if (entries[static_cast<std::size_t>(k)].score < score) return k;
    }
    return -1;
}

// The caller's entries are overwritten by the file's contents, or blanked if the file is missing.
// They are used as passed only when no path could be had. On an unreadable file they are left
// alone.
ScoreEntryResult EnterScore(const PathResolver& paths, int table, TScoreTable& entries,
                            const TGameState& gs) {
    ScoreEntryResult result;
    const std::string path = ScoreTableFile(paths, table);
    // The score goes into the table as its file holds it now. A file that exists but cannot be
    // read is never replaced: the table written would hold only the new score.
    if (!path.empty()) {
        const ReadResult file = ReadFileStart(path, kScoreTableSize + 1);
        if (!file.ok && !file.missing) {
            result.saved = FileResult::Failed("The score table SK" + std::to_string(table) +
                                              ".OBJ exists but could not be read (" + file.error +
                                              "), so your score was not written to it: the scores it "
                                              "keeps are not lost.");
            return result;
        }
        if (file.ok)
            DecodeScoreTable(file.bytes, entries);  // the complete records, as a load takes them
        else
            entries = TScoreTable{};
    }
    const int k = ScorePlace(entries, gs.score);
    // Too low a score is not an error: the result is Ok with entered left unset, and the file is
    // not written.
    if (k < 0) {
        result.saved = FileResult::Ok();
        return result;
    }
    // Copied before the shift, which overwrites this slot.
    const TScoreEntry previous = entries[static_cast<std::size_t>(k)];
    // Moves entries k and below down by one, and the last one drops out. It works from the end
    // backwards because the ranges overlap. If k is the last place, the range is empty and that
    // entry is simply replaced.
    std::move_backward(entries.begin() + k, entries.end() - 1, entries.end());
    TScoreEntry& e = entries[static_cast<std::size_t>(k)];
    e = TScoreEntry{};
    e.playerName = gs.names[0];
    e.companyName = gs.names[1];
    e.score = gs.score;
    e.entryMark = kScoreEntryMark;
    // Stores the days completed, so a game ending on day 1 is saved as 0.
    e.days = static_cast<std::uint16_t>(gs.day - 1);
    e.hours = gs.hour;
    // The reserved values of the entry that held this place are carried over into the new one, so
    // they are not reset to blank.
    e.reserved1 = previous.reserved1;
    e.reserved2 = previous.reserved2;
    // Set before the save, so a failed write still reports the score as entered in the table in
    // memory; saved tells whether it reached the file.
    result.entered = true;

    const std::string error = path.empty() ? std::string("its folder cannot be created")
                                           : ReplaceFile(path, EncodeScoreTable(entries));
    result.saved = error.empty() ? FileResult::Ok()
                                 : FileResult::Failed("The score table SK" + std::to_string(table) +
                                                      ".OBJ could not be saved: " + error + ".");
    return result;
}

}  // namespace dm
