#include "base/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>

#include "persistence/profile.h"
#include "persistence/saved_game.h"
#include "persistence/score_table.h"
#include "persistence/settings.h"
#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

TEST(GameFiles, ExistingFilesAreFoundWhateverTheirCaseAndMissingFoldersAreMade) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "Bin/baz");
    TScoreTable t;
    t[0].score = 55;
    WriteBytes(dir / "Bin/baz/sk107.obj", EncodeScoreTable(t));

    EXPECT_EQ(ScoreTableFile(dir.paths(), 107), dir / "Bin/baz/sk107.obj");
    TScoreTable read;
    ASSERT_TRUE(LoadScoreTable(dir.paths(), 107, read));
    EXPECT_EQ(read[0].score, 55);
    // A new table goes beside it, with the name the game gives it.
    EXPECT_EQ(ScoreTableFile(dir.paths(), 108), dir / "Bin/baz/SK108.OBJ");

    TempFolder fresh;
    EXPECT_EQ(fresh.paths().ForWriting("\\SAVE\\x.sav"), fresh / "SAVE/x.sav");
    EXPECT_TRUE(std::filesystem::is_directory(fresh / "SAVE"));
    EXPECT_EQ(fresh.paths().ForWriting("\\BIN\\..\\..\\etc\\passwd"), "");
}

// A folder's names are kept once it has been searched without regard to case, and only while
// the folder stays as it was: every change made since is seen by the next search.
TEST(GameFiles, SearchesWithoutRegardToCaseSeeEveryChangeOfTheFolder) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "SLI");
    WriteBytes(dir / "SLI/Alpha.bin", {1});
    // Long unchanged, so that its names are kept after the first search.
    const auto age = [&] {
        const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "SLI").c_str(), old, 0), 0);
    };
    age();
    EXPECT_EQ(MatchComponent(dir / "SLI", "ALPHA.BIN"), dir / "SLI/Alpha.bin");
    EXPECT_EQ(MatchComponent(dir / "SLI", "alpha.bin"), dir / "SLI/Alpha.bin");
    EXPECT_EQ(MatchComponent(dir / "SLI", "gamma.bin"), std::nullopt);
    WriteBytes(dir / "SLI/Gamma.BIN", {2});  // added after the names were kept
    EXPECT_EQ(MatchComponent(dir / "SLI", "gamma.bin"), dir / "SLI/Gamma.BIN");
    age();
    EXPECT_EQ(MatchComponent(dir / "SLI", "GAMMA.bin"), dir / "SLI/Gamma.BIN");
    std::filesystem::remove(dir / "SLI/Alpha.bin");
    EXPECT_EQ(MatchComponent(dir / "SLI", "alpha.BIN"), std::nullopt);
    // A folder put in the place of the searched one.
    age();
    EXPECT_EQ(MatchComponent(dir / "SLI", "gamma.BIN"), dir / "SLI/Gamma.BIN");
    std::filesystem::rename(dir / "SLI", dir / "OLD");
    std::filesystem::create_directories(dir / "SLI");
    WriteBytes(dir / "SLI/Delta.bin", {3});
    age();
    EXPECT_EQ(MatchComponent(dir / "SLI", "DELTA.BIN"), dir / "SLI/Delta.bin");
}

// A picture found in the read-only root is looked for there again; it is found afresh when it is
// gone or moved, and a copy in the user's folder still comes first.
TEST(GameFiles, AFileFoundInTheReadOnlyRootIsFoundAgainAsTheRootsChange) {
    TempFolder data, user;
    const PathResolver paths(data.path(), user.path());
    std::filesystem::create_directories(data / "SLI/SCR");
    WriteBytes(data / "SLI/SCR/map.bmp", {1});
    EXPECT_EQ(paths.Find("\\SLI\\SCR\\MAP.BMP"), data / "SLI/SCR/map.bmp");
    EXPECT_EQ(paths.Find("\\SLI\\SCR\\MAP.BMP"), data / "SLI/SCR/map.bmp");
    std::filesystem::rename(data / "SLI/SCR/map.bmp", data / "SLI/SCR/Map.Bmp");
    EXPECT_EQ(paths.Find("\\SLI\\SCR\\MAP.BMP"), data / "SLI/SCR/Map.Bmp");
    std::filesystem::create_directories(user / "sli/scr");
    WriteBytes(user / "sli/scr/MAP.BMP", {2});
    EXPECT_EQ(paths.Find("\\SLI\\SCR\\MAP.BMP"), user / "sli/scr/MAP.BMP");
    std::filesystem::remove_all(user / "sli");
    std::filesystem::remove(data / "SLI/SCR/Map.Bmp");
    EXPECT_EQ(paths.Find("\\SLI\\SCR\\MAP.BMP"), std::nullopt);
}

TEST(GameFiles, AReplacementThatCannotBeWrittenLeavesNothingBehind) {
    TempFolder dir;
    const Bytes bytes(10, 7);
    EXPECT_NE(ReplaceFile(dir / "no-such-folder/file", bytes), "");
    EXPECT_EQ(ReplaceFile(dir / "file", bytes), "");
    EXPECT_EQ(testing::FileBytes(dir / "file"), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// What is not a regular file is refused at once, by every reader of the game, with its reason:
// a FIFO nobody writes to would otherwise hang the game in open().
TEST(GameFiles, OnlyRegularFilesAreReadAndNothingWaits) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "BIN/BAZ");
    std::filesystem::create_directories(dir / "SAVE");
    const struct {
        const char* what;
        std::string path;
        std::function<void(const std::string&)> make;
    } kinds[] = {
        {"a FIFO", dir / "fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", dir / "folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a link to a FIFO", dir / "link",
         [&](const std::string& p) { std::filesystem::create_symlink(dir / "fifo", p); }},
        {"a device", "/dev/zero", [](const std::string&) {}},
    };
    for (const auto& k : kinds) {
        k.make(k.path);
        const ReadResult r = ReadWholeFile(k.path, 1 << 20);
        EXPECT_FALSE(r.ok) << k.what;
        EXPECT_FALSE(r.missing) << k.what;
        EXPECT_EQ(r.error, "not a regular file") << k.what;
        EXPECT_FALSE(ReadFileStart(k.path, 10).ok) << k.what;
        FileBytes inPlace;
        EXPECT_FALSE(inPlace.Open(k.path, 1 << 20, 1)) << k.what;
        EXPECT_EQ(inPlace.Error(), "not a regular file") << k.what;
    }
    // The game's own files in their places: the saved game, a score table, the profile, the
    // settings. Each is a FIFO; each reader answers (and says why) instead of waiting.
    auto world = testing::StartedWorld();
    ASSERT_EQ(::mkfifo((dir / "SAVE/fifo.sav").c_str(), 0644), 0);
    const FileResult loaded = LoadGame(*world, dir / "SAVE/fifo.sav");
    EXPECT_NE(loaded.message.find("not a regular file"), std::string::npos) << loaded.message;
    ASSERT_EQ(::mkfifo(ScoreTableFile(dir.paths(), 101).c_str(), 0644), 0);
    TScoreTable table;
    EXPECT_NE(LoadScoreTable(dir.paths(), 101, table).message.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(EnterScore(dir.paths(), 101, table, world->gs).saved.ok);
    ASSERT_EQ(::mkfifo(ProfileFile(dir.paths()).c_str(), 0644), 0);
    Profile profile;
    EXPECT_NE(LoadProfile(dir.paths(), profile).message.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(SaveProfile(dir.paths(), profile).ok);  // and not replaced by a file
    ASSERT_EQ(::mkfifo((dir / "settings.ini").c_str(), 0644), 0);
    EXPECT_NE(ReadSettings(dir / "settings.ini").error.find("not a regular file"), std::string::npos);
    for (const std::string& fifo : {dir / "SAVE/fifo.sav", ScoreTableFile(dir.paths(), 101),
                                    ProfileFile(dir.paths()), dir / "settings.ini"})
        EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << fifo;
}

// Large files are mapped and small ones read; either way the bytes are the file's, and the limits
// hold as for a whole read.
TEST(GameFiles, AFileReadInPlaceGivesItsBytesMappedOrRead) {
    TempFolder dir;
    Bytes content(300000);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = std::uint8_t(i * 7 + i / 251);
    WriteBytes(dir / "big", content);
    for (const std::size_t mapFrom : {std::size_t(1), content.size(), content.size() + 1}) {
        FileBytes file;
        ASSERT_TRUE(file.Open(dir / "big", 1 << 20, mapFrom)) << mapFrom;
        EXPECT_EQ(file.Mapped(), mapFrom <= content.size()) << mapFrom;
        EXPECT_TRUE(std::ranges::equal(file.Bytes(), content)) << mapFrom;
    }
    FileBytes tooLong, missing;
    EXPECT_FALSE(tooLong.Open(dir / "big", 1000, 1));
    EXPECT_EQ(tooLong.Error(), "the file is too long");
    EXPECT_FALSE(missing.Open(dir / "none", 1000, 1));
}

TEST(GameFiles, AnyNameAFolderTakesCanBeReplaced) {
    TempFolder dir;
    const Bytes bytes(3, 1);
    for (const std::size_t length : {std::size_t{1}, std::size_t{244}, std::size_t{250}, std::size_t{255}}) {
        const std::string path = dir / std::string(length, 'n');
        EXPECT_EQ(ReplaceFile(path, bytes), "") << length;
        EXPECT_EQ(testing::FileBytes(path), bytes) << length;
    }
}

TEST(GameFiles, TheLeftoversOfACutShortSaveAreRemovedOnceTheyAreOld) {
    const struct {
        const char* name;
        bool ours;
    } names[] = {
        {".dravenmark-a1B2c3", true},   {"mission t3145.sav.tmp-Xy9Qz0", true},
        {"SK101.OBJ.tmp-abcdef", true}, {".dravenmark-a1B2c", false},
        {".dravenmark-a1B2c3d", false}, {".dravenmark-a1B2c!", false},
        {"mission.sav", false},         {".tmp-abcdef", false},
        {"notes.tmp-abcde", false},
    };
    for (const auto& n : names) EXPECT_EQ(IsTemporaryLeftover(n.name), n.ours) << n.name;

    TempFolder dir;
    for (const auto& n : names) WriteBytes(dir / n.name, Bytes(1, 0));
    WriteBytes(dir / ".dravenmark-young1", Bytes(1, 0));  // a save of a copy running now
    for (const auto& n : names) {
        const std::string old = dir / n.name;
        const timespec times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, old.c_str(), times, 0);
    }
    EXPECT_EQ(RemoveTemporaryLeftovers(dir.path(), 600), 3);
    for (const auto& n : names) EXPECT_EQ(std::filesystem::exists(dir / n.name), !n.ours) << n.name;
    EXPECT_TRUE(std::filesystem::exists(dir / ".dravenmark-young1"));

    // At start, in the folders the game writes to.
    TempFolder user;
    std::filesystem::create_directories(user / "Save");
    std::filesystem::create_directories(user / "BIN/BAZ");
    const std::string save = user / "Save/.dravenmark-Ab12Cd", table = user / "BIN/BAZ/SK101.OBJ.tmp-Ab12Cd";
    for (const std::string& f : {save, table}) {
        WriteBytes(f, Bytes(1, 0));
        const timespec times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, f.c_str(), times, 0);
    }
    RemoveTemporaryLeftovers(user.paths());
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_FALSE(std::filesystem::exists(table));
}

}  // namespace
}  // namespace dm
