/*
 * Follows ten-place score tables through loading, entering a finished game and saving, including
 * cut, overlong and unreadable files and a failed write. The usual path is to put bytes on disk,
 * load them into t, pass that same t to EnterScore, and compare the file byte for byte with an
 * encoded expected table. Loading comes first because the entry is ranked against what t holds.
 * Each test works in its own temporary folder, so the table numbers need not differ between tests.
 */
#include "persistence/score_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::FileBytes;
using testing::FileSizeLimit;
using testing::TempFolder;
using testing::WriteBytes;

// Fills places from the front in the order given, so callers list scores from best to worst and
// pass ten at most. TableOf({300, 200}) gives Player 1 with 300 and Player 2 with 200; the eight
// places after them keep their defaults.
TScoreTable TableOf(std::initializer_list<std::int32_t> scores) {
    TScoreTable t;
    int k = 0;
    for (std::int32_t s : scores) {
        TScoreEntry& e = t[static_cast<std::size_t>(k)];
        e.playerName = "Player " + std::to_string(k + 1);
        e.companyName = "Agency " + std::to_string(k + 1);
        e.score = s;
        e.entryMark = kScoreEntryMark;
        // The days differ by place, as the names and reserved fields do, so a record that lands in
        // the wrong place shows up even in a plain byte comparison.
        e.days = static_cast<std::uint16_t>(k);
        e.hours = 5;
        e.reserved1 = 1000 + k;  // the game never sets them; they must survive
        e.reserved2 = static_cast<std::uint16_t>(2000 + k);
        ++k;
    }
    return t;
}

// The names are player first, then company. The day counts from 1, so day 3 at hour 14 is stored
// in an entry as 2 days and 14 hours.
TGameState Finished(std::int32_t score) {
    TGameState gs;
    gs.score = score;
    gs.names = {"Ana", "SpyCom"};
    gs.day = 3;
    gs.hour = 14;
    return gs;
}

std::string FileOf(const TempFolder& dir, int table) {
    return ScoreTableFile(dir.paths(), table);
}

TEST(ScoreTable, EnterScoreTakesItsPlaceAndTheEleventhDropsOut) {
    const TScoreTable full = TableOf({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    struct Case {
        const char* what;
        std::int32_t score;
        int place;  // -1: no place
    } const cases[] = {
        {"at the top", 1000, 0},         {"in the middle", 550, 4},      {"a tie goes below", 700, 3},
        {"just above the last", 101, 9}, {"equal to the last", 100, -1}, {"lower than all ten", 50, -1},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        WriteBytes(FileOf(dir, 105), EncodeScoreTable(full));
        TScoreTable t;
        ASSERT_TRUE(LoadScoreTable(dir.paths(), 105, t)) << c.what;
        const Bytes before = FileBytes(FileOf(dir, 105));

        const ScoreEntryResult r = EnterScore(dir.paths(), 105, t, Finished(c.score));
        EXPECT_EQ(r.entered, c.place >= 0) << c.what;
        // This holds for scores without a place too: ok says that no save failed, and entered
        // alone says whether the score got in.
        EXPECT_TRUE(r.saved.ok) << c.what << r.saved.message;
        if (c.place < 0) {
            EXPECT_EQ(FileBytes(FileOf(dir, 105)), before) << c.what;
            continue;
        }
        TScoreTable expected = full;
        // Works from the bottom up so that each record is copied before it is overwritten. For 550
        // at place 4, the 150 overwrites the 100 in the last place, and so on up until the 500
        // moves from place 4 to 5.
        for (int k = 9; k > c.place; --k) expected[k] = expected[k - 1];
        TScoreEntry& e = expected[static_cast<std::size_t>(c.place)];
        e.playerName = "Ana";
        e.companyName = "SpyCom";
        e.score = c.score;
        e.entryMark = kScoreEntryMark;
        e.days = 2;  // ended on day 3 at 14:00: two full days and 14 hours
        e.hours = 14;
        // The reserved values stay with the place as well as moving down with its former holder:
        // after 550 enters at place 4, places 4 and 5 both carry 1004 and 2004.
        e.reserved1 = full[static_cast<std::size_t>(c.place)].reserved1;
        e.reserved2 = full[static_cast<std::size_t>(c.place)].reserved2;
        EXPECT_EQ(FileBytes(FileOf(dir, 105)), EncodeScoreTable(expected)) << c.what;
        TScoreTable reread;
        ASSERT_TRUE(LoadScoreTable(dir.paths(), 105, reread));
        EXPECT_EQ(EncodeScoreTable(reread), EncodeScoreTable(expected)) << c.what;
    }
}

TEST(ScoreTable, AnEntryLiesWhereTheRecordLayoutPutsIt) {
    TempFolder dir;
    TScoreTable t;
    ASSERT_TRUE(LoadScoreTable(dir.paths(), 120, t));
    // The four bytes of this score all differ, so a wrong byte order in the file cannot go
    // unnoticed.
    ASSERT_TRUE(EnterScore(dir.paths(), 120, t, Finished(0x01020304)).entered);
    Bytes expected(kScoreTableSize, 0);  // alignment bytes, reserved fields and the nine blank places
    // A name is stored as a length byte followed by its characters. With room for 25 characters it
    // takes 26 bytes, which puts the company at 26 and the score at 52.
    const std::uint8_t entry[] = {3, 'A', 'n', 'a'};
    std::copy(std::begin(entry), std::end(entry), expected.begin());
    const std::uint8_t company[] = {6, 'S', 'p', 'y', 'C', 'o', 'm'};
    std::copy(std::begin(company), std::end(company), expected.begin() + 26);
    expected[52] = 0x04, expected[53] = 0x03, expected[54] = 0x02, expected[55] = 0x01;  // little-endian
    expected[56] = 101;                                                                  // entry mark
    expected[58] = 2;   // days: ended on day 3
    expected[60] = 14;  // hours
    EXPECT_EQ(FileBytes(FileOf(dir, 120)), expected);
}

TEST(ScoreTable, BlankPlacesTakeOnlyScoresAboveZero) {
    TempFolder dir;
    TScoreTable t;
    ASSERT_TRUE(LoadScoreTable(dir.paths(), 101, t));  // a fresh installation: created blank
    EXPECT_EQ(FileBytes(FileOf(dir, 101)), Bytes(kScoreTableSize, 0));
    // A blank place counts as a score of 0 and a tie wins nothing, so 0 is turned away just as -40
    // is.
    for (std::int32_t s : {0, -40}) {
        EXPECT_FALSE(EnterScore(dir.paths(), 101, t, Finished(s)).entered) << s;
    }
    EXPECT_EQ(FileBytes(FileOf(dir, 101)), Bytes(kScoreTableSize, 0));
    EXPECT_TRUE(EnterScore(dir.paths(), 101, t, Finished(1)).entered);
    EXPECT_EQ(t[0].score, 1);
    EXPECT_FALSE(IsShownScore(t[1]));
}

TEST(ScoreTable, ReadingCutsNamesAndReportsDamage) {
    TempFolder dir;
    Bytes file = EncodeScoreTable(TableOf({300, 200}));
    // The field has room for 25 characters, so the length is cut to 25 rather than letting the
    // name run on into the company. This alone does not make the load fail.
    file[0] = 40;  // a player name claiming 40 characters
    for (int k = 1; k <= 25; ++k) file[static_cast<std::size_t>(k)] = 'x';
    WriteBytes(FileOf(dir, 102), file);
    TScoreTable t;
    ASSERT_TRUE(LoadScoreTable(dir.paths(), 102, t));
    EXPECT_EQ(t[0].playerName, std::string(25, 'x'));
    EXPECT_EQ(t[1].score, 200);

    // Cut in the second record: the first is kept, the rest blank, and the player is told.
    WriteBytes(FileOf(dir, 103), Bytes(file.begin(), file.begin() + 100));
    const FileResult r = LoadScoreTable(dir.paths(), 103, t);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("SK103.OBJ"), std::string::npos) << r.message;
    EXPECT_EQ(t[0].score, 300);
    // t still held 200 here from the load before, so the 0 also shows that a short file clears the
    // places it cannot fill.
    EXPECT_EQ(t[1].score, 0);
}

TEST(ScoreTable, ADamagedFileKeepsTheRecordsItHoldsForTheNextEntry) {
    const TScoreTable full = TableOf({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    const Bytes good = EncodeScoreTable(full);
    struct Case {
        const char* what;
        std::size_t size;  // bytes of the file; beyond the ten records they are 'z'
        int kept;          // records read from the front
    } const cases[] = {
        {"exactly ten records", kScoreTableSize, 10},
        {"cut in the second record", 100, 1},
        {"one byte too long", kScoreTableSize + 1, 10},
        {"far too long", kScoreTableSize + 5000, 10},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // The min keeps the copy within good. The resize then pads only the longer cases: one byte
        // too long means ten whole records and a single 'z'.
        Bytes file(good.begin(), good.begin() + static_cast<long>(std::min(c.size, good.size())));
        file.resize(c.size, 'z');
        WriteBytes(FileOf(dir, 104), file);

        TScoreTable t;
        const FileResult r = LoadScoreTable(dir.paths(), 104, t);
        // Any size but the exact one is reported, even when all ten records could be read.
        EXPECT_EQ(r.ok, c.size == kScoreTableSize) << c.what;
        if (!r.ok) {
            EXPECT_NE(r.message.find("SK104.OBJ"), std::string::npos) << c.what << ": " << r.message;
        }
        TScoreTable expected;
        std::copy_n(full.begin(), c.kept, expected.begin());
        EXPECT_EQ(EncodeScoreTable(t), EncodeScoreTable(expected)) << c.what;

        // The new best score goes on top of what was read; nothing read is lost.
        ASSERT_TRUE(EnterScore(dir.paths(), 104, t, Finished(950)).entered) << c.what;
        // Moves every place down by one, overwriting the last. For the file cut at 100 bytes this
        // leaves the 900 at place 1 and blanks below it.
        std::move_backward(expected.begin(), expected.end() - 1, expected.end());
        // The new entry is taken from t and only its score is checked separately; the file
        // comparison is about the places below it.
        expected[0] = t[0];
        EXPECT_EQ(t[0].score, 950) << c.what;
        EXPECT_EQ(FileBytes(FileOf(dir, 104)), EncodeScoreTable(expected)) << c.what;
    }
}

// A damaged file still accepts a new entry, but an unreadable one must refuse it: saving a table
// of which nothing was read would wipe out the ten entries on disk.
TEST(ScoreTable, ATableThatExistsButCannotBeReadKeepsItsTenEntries) {
    TempFolder dir;
    const Bytes full = EncodeScoreTable(TableOf({900, 800, 700, 600, 500, 400, 300, 200, 150, 100}));
    WriteBytes(FileOf(dir, 107), full);
    {
        const std::string file = FileOf(dir, 107);
        testing::Unreadable lock(file.substr(0, file.find_last_of('/')), file);
        // Climbs from the table's folder to the temporary one: for BIN/BAZ it opens BIN and then
        // the temporary folder itself. BAZ is left as the lock set it.
        for (std::string up = file.substr(0, file.find_last_of('/')); up.size() > dir.path().size();) {
            up = up.substr(0, up.find_last_of('/'));
            ::chmod(up.c_str(), 0755);  // the way there stays open to the other user
        }
        // The checks report back as text, where an empty string means success, and are judged
        // outside the lambda.
        const std::string failure = testing::AsAnotherUser([&]() -> std::string {
            TScoreTable t;
            const FileResult loaded = LoadScoreTable(dir.paths(), 107, t);
            if (loaded.ok || loaded.message.find("could not be read") == std::string::npos)
                return "read: " + loaded.message;
            // 5000 beats the leading 900, so a refusal cannot be put down to the score's rank.
            const ScoreEntryResult r = EnterScore(dir.paths(), 107, t, Finished(5000));
            if (r.entered || r.saved.ok) return "the best score of all was entered";
            if (r.saved.message.find("not written") == std::string::npos) return "said: " + r.saved.message;
            return {};
        });
        EXPECT_EQ(failure, "");
    }
    EXPECT_EQ(FileBytes(FileOf(dir, 107)), full);
}

TEST(ScoreTable, AFailedWriteKeepsTheOldFile) {
    TempFolder dir;
    WriteBytes(FileOf(dir, 110), EncodeScoreTable(TableOf({300, 200, 100})));
    TScoreTable t;
    ASSERT_TRUE(LoadScoreTable(dir.paths(), 110, t));
    const Bytes before = FileBytes(FileOf(dir, 110));
    ScoreEntryResult r;
    {
        // The limit is smaller than a whole table, so the save cannot finish. The block confines
        // it to this one call.
        FileSizeLimit limit(100);
        r = EnterScore(dir.paths(), 110, t, Finished(250));
    }
    // Winning a place and saving it are reported separately: 250 ranks between 300 and 200 even
    // though the write fails.
    EXPECT_TRUE(r.entered);
    EXPECT_FALSE(r.saved.ok);
    EXPECT_NE(r.saved.message.find("could not be saved"), std::string::npos);
    EXPECT_EQ(FileBytes(FileOf(dir, 110)), before);
}

}  // namespace
}  // namespace dm
