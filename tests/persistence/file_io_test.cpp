#include "persistence/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/score_table.h"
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

TEST(GameFiles, AReplacementThatCannotBeWrittenLeavesNothingBehind) {
    TempFolder dir;
    const Bytes bytes(10, 7);
    EXPECT_NE(ReplaceFile(dir / "no-such-folder/file", bytes), "");
    EXPECT_EQ(ReplaceFile(dir / "file", bytes), "");
    EXPECT_EQ(testing::FileBytes(dir / "file"), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace dm
