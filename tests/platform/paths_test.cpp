#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"
#include "test_support.h"

namespace dm {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

TEST(PathResolver, GamePathsResolveWithoutRegardToCaseOrSeparator) {
    std::string root = test::ScratchDir("paths_case");
    Touch(root + "/SLI/il/MR_BAZE.BMP");
    Touch(root + "/SLI/SCR/FULL/paris.bmp");
    PathResolver r(root, root);
    const std::string want = root + "/SLI/il/MR_BAZE.BMP";
    for (const std::string& path :
         {std::string("\\SLI\\il\\MR_BAZE.BMP"), std::string("\\SLI\\IL\\MR_BAZE.BMP"),
          std::string("\\sli\\Il\\mr_baze.bmp"), root + "\\SLI\\IL\\MR_BAZE.BMP",
          root + "/SLI/IL/MR_BAZE.BMP", std::string("SLI/il/MR_BAZE.BMP")}) {
        auto found = r.Find(path);
        ASSERT_TRUE(found.has_value()) << path;
        EXPECT_EQ(*found, want) << path;
    }
    EXPECT_EQ(r.Find("\\SLI\\SCR\\FULL\\PARIS.BMP").value_or(""), root + "/SLI/SCR/FULL/paris.bmp");
}

TEST(PathResolver, MissingFilesAndClimbingOutAreReported) {
    std::string root = test::ScratchDir("paths_missing");
    Touch(root + "/SLI/ROB/BLANK.bin");
    Touch(root + "/../outside.txt");
    PathResolver r(root, root);
    EXPECT_FALSE(r.Find("\\SLI\\ROB\\NONE.bin").has_value());
    EXPECT_FALSE(r.Find("\\SLI\\NOFOLDER\\BLANK.bin").has_value());
    EXPECT_FALSE(r.Find("\\..\\outside.txt").has_value());
    EXPECT_TRUE(r.ForWriting("\\..\\outside.txt").empty());
}

TEST(PathResolver, WritesGoToTheWritableRootReusingFoldersOfAnyCase) {
    std::string ro = test::ScratchDir("paths_ro"), rw = test::ScratchDir("paths_rw");
    Touch(ro + "/BIN/BAZ/SK101.OBJ");
    fs::create_directories(rw + "/bin");
    PathResolver r(ro, rw);
    // Read: the shipped table until a written one exists.
    EXPECT_EQ(r.Find("\\BIN\\BAZ\\Sk101.obj").value_or(""), ro + "/BIN/BAZ/SK101.OBJ");
    std::string target = r.ForWriting(ro + "/BIN/BAZ/SK101.OBJ");
    EXPECT_EQ(target, rw + "/bin/BAZ/SK101.OBJ");
    EXPECT_TRUE(fs::is_directory(rw + "/bin/BAZ"));
    Touch(target);
    EXPECT_EQ(r.Find("\\BIN\\BAZ\\SK101.OBJ").value_or(""), rw + "/bin/BAZ/SK101.OBJ");
    // A dialog folder is created on demand.
    EXPECT_EQ(r.Folder("\\SAVE"), rw + "/SAVE");
    EXPECT_TRUE(fs::is_directory(rw + "/SAVE"));
}

}  // namespace
}  // namespace dm
