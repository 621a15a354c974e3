/*
 * Checks how game paths are turned into real files, and how the data, user, settings, log and
 * screenshot folders are chosen. The tests build small trees in scratch folders, then compare the
 * returned paths with the expected ones as exact strings. The folder tests take their environment,
 * home and program folders from a made-up process, so the machine's own settings do not decide the
 * result. The chosen folders are then handed to a resolver, which reads from one root and writes
 * to another. The last test covers bringing a player's files over from an older copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/paths.h"
#include "test_support.h"

namespace dm {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path) {
    // The parent folders are made first, because an output stream does not create them and would
    // fail silently.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

TEST(PathResolver, GamePathsResolveWithoutRegardToCaseOrSeparator) {
    std::string root = test::ScratchDir("paths_case");
    Touch(root + "/SLI/il/MR_BAZE.BMP");
    Touch(root + "/SLI/SCR/FULL/paris.bmp");
    PathResolver r(root, root);
    const std::string want = root + "/SLI/il/MR_BAZE.BMP";
    // The spellings mix case, separators, a missing leading separator and full paths that already
    // start with the root. Each must give the name as it is on disk, not as it was asked for.
    for (const std::string& path :
         {std::string("\\SLI\\il\\MR_BAZE.BMP"), std::string("\\SLI\\IL\\MR_BAZE.BMP"),
          std::string("\\sli\\Il\\mr_baze.bmp"), root + "\\SLI\\IL\\MR_BAZE.BMP",
          root + "/SLI/IL/MR_BAZE.BMP", std::string("SLI/il/MR_BAZE.BMP")}) {
        auto found = r.Find(path);
        ASSERT_TRUE(found.has_value()) << path;
        EXPECT_EQ(*found, want) << path;
    }
    // The same holds the other way round: an upper-case request finds a lower-case file.
    EXPECT_EQ(r.Find("\\SLI\\SCR\\FULL\\PARIS.BMP").value_or(""), root + "/SLI/SCR/FULL/paris.bmp");
}

TEST(PathResolver, MissingFilesAndClimbingOutAreReported) {
    std::string root = test::ScratchDir("paths_missing");
    Touch(root + "/SLI/ROB/BLANK.bin");
    // This file really exists one level above the root, so the refusals below come from climbing
    // out and not from a missing file.
    Touch(root + "/../outside.txt");
    PathResolver r(root, root);
    EXPECT_FALSE(r.Find("\\SLI\\ROB\\NONE.bin").has_value());
    EXPECT_FALSE(r.Find("\\SLI\\NOFOLDER\\BLANK.bin").has_value());
    EXPECT_FALSE(r.Find("\\..\\outside.txt").has_value());
    // A refused write is reported as an empty path, where a refused read gives no value.
    EXPECT_TRUE(r.ForWriting("\\..\\outside.txt").empty());
}

TEST(PathResolver, WritesGoToTheWritableRootReusingFoldersOfAnyCase) {
    std::string ro = test::ScratchDir("paths_ro"), rw = test::ScratchDir("paths_rw");
    Touch(ro + "/BIN/BAZ/SK101.OBJ");
    // Only the first folder exists in the writable root, and in lower case, so the next call has
    // to reuse one folder and create the other.
    fs::create_directories(rw + "/bin");
    PathResolver r(ro, rw);
    // Read: the shipped table until a written one exists.
    EXPECT_EQ(r.Find("\\BIN\\BAZ\\Sk101.obj").value_or(""), ro + "/BIN/BAZ/SK101.OBJ");
    // A full path inside the read-only root is carried over to the writable one. "BIN" becomes the
    // existing "bin", while the missing "BAZ" is created. The file itself is not, which is why it
    // is touched below.
    std::string target = r.ForWriting(ro + "/BIN/BAZ/SK101.OBJ");
    EXPECT_EQ(target, rw + "/bin/BAZ/SK101.OBJ");
    EXPECT_TRUE(fs::is_directory(rw + "/bin/BAZ"));
    Touch(target);
    // The same request that gave the read-only file above now gives the written one, so the
    // writable root is searched first.
    EXPECT_EQ(r.Find("\\BIN\\BAZ\\SK101.OBJ").value_or(""), rw + "/bin/BAZ/SK101.OBJ");
    // A dialog folder is created on demand.
    EXPECT_EQ(r.Folder("\\SAVE"), rw + "/SAVE");
    EXPECT_TRUE(fs::is_directory(rw + "/SAVE"));
}

// ---- Where the folders are ----

struct FakeProcess {
    std::map<std::string, std::string> env;
    Surroundings Get(const std::string& exeDir, const std::string& installDir,
                     const std::string& cwd = "/") const {
        Surroundings s;
        // The map is copied into the function, so the surroundings stay valid after this object
        // changes or goes away. A name that is not set reads as an empty string.
        s.env = [env = env](const std::string& name) {
            auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        };
        // This home need not exist where a test only compares path strings. A test that looks for
        // folders below it puts a real one in its place.
        s.home = "/home/ana";
        s.executableDir = exeDir;
        s.installDataDir = installDir;
        s.workingDir = cwd;
        return s;
    }
};

std::string GameDir(const std::string& dir) {
    // The pictures folder is what marks a directory as the game's. Without it a candidate is
    // passed over.
    fs::create_directories(dir + "/SLI/SCR");
    return dir;
}

TEST(DataDirectory, FoundInOrderAndOnlyWhereThePicturesAre) {
    const std::string root = test::ScratchDir("data_dir_search");
    const std::string installed = GameDir(root + "/usr/share/dravenmark");
    const std::string buildTree = GameDir(root + "/build/game");
    const std::string prefix = GameDir(root + "/opt/share/dravenmark");
    const std::string chosen = GameDir(root + "/elsewhere/Game");
    fs::create_directories(root + "/empty/share/dravenmark");  // no pictures: does not count
    fs::create_directories(root + "/usr/bin");
    // The rows go down the order of search: each leaves out the sources that won before it. With
    // the program in /empty/bin, the share folder beside it exists but has no pictures, so the
    // search goes on to the install prefix.
    struct Case {
        const char* what;
        std::string option, env, exeDir, cwd;
        std::string want;
    } const cases[] = {
        {"--data-dir first", chosen, installed, root + "/usr/bin", "/", chosen},
        {"--data-dir relative to the working folder", "Game", "", root + "/usr/bin", root + "/elsewhere",
         chosen},
        {"then the variable", "", chosen, root + "/usr/bin", "/", chosen},
        {"installed beside the program", "", "", root + "/usr/bin", "/", installed},
        {"the build tree", "", "", root + "/build", "/", buildTree},
        {"the install prefix", "", "", root + "/empty/bin", "/", prefix},
        {"the prefix when the program's folder is unknown", "", "", "", "/", prefix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProcess p;
        if (!c.env.empty()) p.env["DRAVENMARK_DATA_DIR"] = c.env;
        // The prefix is a valid game folder in every case, so a row that expects another folder
        // also proves that the earlier source wins over it.
        const DataDirSearch r = FindDataDirectory({c.option, "", false}, p.Get(c.exeDir, prefix, c.cwd));
        EXPECT_EQ(r.found, c.want);
        EXPECT_EQ(r.error, "");
    }

    // None found: every place is named, and the way to name one.
    FakeProcess none;
    // Neither an option nor a variable is given here, so the three places looked at come from the
    // program's folder and the install prefix alone.
    const DataDirSearch lost = FindDataDirectory({}, none.Get(root + "/empty/bin", root + "/nowhere"));
    EXPECT_EQ(lost.found, "");
    ASSERT_EQ(lost.looked.size(), 3u);
    for (const Place& place : lost.looked)
        EXPECT_NE(lost.error.find(place.dir), std::string::npos) << place.dir;
    EXPECT_NE(lost.error.find(root + "/empty/share/dravenmark"), std::string::npos);
    EXPECT_NE(lost.error.find("--data-dir"), std::string::npos);

    // A folder named on purpose that is not the game's is an error, not a reason to look elsewhere.
    FakeProcess wrongEnv;
    wrongEnv.env["DRAVENMARK_DATA_DIR"] = root + "/empty";
    // The program's folder is /usr/bin, where the first table found the installed data. An empty
    // result therefore shows that a wrong option or variable ends the search.
    for (const DataDirSearch& r :
         {FindDataDirectory({root + "/empty", "", false}, none.Get(root + "/usr/bin", prefix)),
          FindDataDirectory({}, wrongEnv.Get(root + "/usr/bin", prefix))}) {
        EXPECT_EQ(r.found, "");
        EXPECT_NE(r.error.find(root + "/empty"), std::string::npos);
    }
}

TEST(GameFolders, FollowTheBaseDirectoriesOrStayInAPortableCopy) {
    const std::string data = GameDir(test::ScratchDir("folders_data"));
    struct Case {
        const char* what;
        // The configuration variable ends in a slash in one row to check that the joined path does
        // not get two. Relative values are ignored and the default below home is used.
        std::map<std::string, std::string> env;
        // The fields are the data folder, the user folder and the portable switch. A relative user
        // folder is taken from the working folder, so "saves" in /work becomes /work/saves, while
        // settings and log keep their own places.
        FolderOptions options;
        // A portable copy expects an empty settings path. The resolver then supplies the settings
        // file inside the data folder, as the end of this test checks.
        std::string user, settings, log;
    } const cases[] = {
        {"the defaults below home",
         {},
         {},
         "/home/ana/.local/share/dravenmark",
         "/home/ana/.config/dravenmark/settings.ini",
         "/home/ana/.local/state/dravenmark/dravenmark.log"},
        {"the variables",
         {{"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/config/"}, {"XDG_STATE_HOME", "/x/state"}},
         {},
         "/x/data/dravenmark",
         "/x/config/dravenmark/settings.ini",
         "/x/state/dravenmark/dravenmark.log"},
        {"relative values do not count",
         {{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./c"}},
         {},
         "/home/ana/.local/share/dravenmark",
         "/home/ana/.config/dravenmark/settings.ini",
         "/home/ana/.local/state/dravenmark/dravenmark.log"},
        {"--user-dir",
         {{"XDG_DATA_HOME", "/x/data"}},
         {"", "saves", false},
         "/work/saves",
         "/home/ana/.config/dravenmark/settings.ini",
         "/home/ana/.local/state/dravenmark/dravenmark.log"},
        {"--portable", {{"XDG_DATA_HOME", "/x/data"}}, {"", "", true}, data, "", data + "/dravenmark.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProcess p;
        p.env = c.env;
        const GameFolders f = ChooseFolders(data, c.options, p.Get("", "", "/work"));
        EXPECT_EQ(f.dataDir, data);
        EXPECT_EQ(f.userDir, c.user);
        EXPECT_EQ(f.settingsFile, c.settings);
        EXPECT_EQ(f.logFile, c.log);
        EXPECT_EQ(f.portable, c.options.portable);
        const PathResolver r = ResolverFor(f);
        EXPECT_EQ(r.ReadOnlyRoot(), data);
        // In the portable row both roots are the data folder, so the game writes where it reads.
        EXPECT_EQ(r.WritableRoot(), c.user);
    }
    // A file named "portable" in the data folder asks for the same.
    Touch(data + "/portable");
    // This comes after the table because the marker file stays in the data folder and would make
    // each of those cases portable.
    FakeProcess p;
    const GameFolders f = ChooseFolders(data, {}, p.Get("", ""));
    EXPECT_TRUE(f.portable);
    EXPECT_EQ(f.userDir, data);
    EXPECT_EQ(ResolverFor(f).SettingsFile(), data + "/BIN/BAZ/SETTINGS.INI");
}

TEST(GameFolders, ScreenshotsGoToThePicturesFolderWhereThereIsOne) {
    const std::string root = test::ScratchDir("folders_pictures");
    const std::string data = GameDir(root + "/data");
    const std::string home = root + "/home";
    // The folder has a name other than the usual English one, so it can only be found by reading
    // the user-dirs file.
    fs::create_directories(home + "/Bilder");
    fs::create_directories(root + "/shots");
    fs::create_directories(home + "/.config");
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs\n"
                                                    << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    fs::create_directories(root + "/empty-config");
    // Here the entry names the home folder itself. That does not count as a pictures folder, and
    // screenshots go below the user folder instead.
    std::ofstream(root + "/empty-config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        bool portable;
        std::string want;
    } const cases[] = {
        {"the variable", {{"XDG_PICTURES_DIR", root + "/shots"}}, false, root + "/shots/Dravenmark"},
        {"the user-dirs file", {}, false, home + "/Bilder/Dravenmark"},
        {"a pictures folder that is missing",
         {{"XDG_PICTURES_DIR", root + "/none"}},
         false,
         home + "/.local/share/dravenmark/screenshots"},
        {"the home folder itself",
         {{"XDG_CONFIG_HOME", root + "/empty-config"}},
         false,
         home + "/.local/share/dravenmark/screenshots"},
        {"a portable copy", {{"XDG_PICTURES_DIR", root + "/shots"}}, true, data + "/screenshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProcess p;
        p.env = c.env;
        Surroundings s = p.Get("", "");
        // The made-up home is replaced by a scratch one, because this choice depends on folders
        // and files that really exist.
        s.home = home;
        EXPECT_EQ(ChooseFolders(data, {"", "", c.portable}, s).screenshotDir, c.want);
    }
}

TEST(GameFolders, AnOlderCopysFilesAreCopiedNeverMovedNorOverAUsersOwn) {
    const std::string old = GameDir(test::ScratchDir("older_copy"));
    const std::string user = test::ScratchDir("older_copy_user") + "/dravenmark";
    // Of these eight, the save, the two SK tables, the names and the settings are the player's.
    // The notes, the other data file and the picture must stay behind.
    for (const char* f :
         {"/SAVE/mission.sav", "/SAVE/notes.txt", "/bin/baz/SK101.OBJ", "/bin/baz/Sk134.obj",
          "/bin/baz/NAME.OBJ", "/bin/baz/SETTINGS.INI", "/bin/baz/other.dat", "/SLI/SCR/X.BMP"})
        Touch(old + f);
    fs::create_directories(user + "/BIN/BAZ");
    // The user's own table differs in content from the older copy's "x", so the check at the end
    // can tell whether it was overwritten.
    std::ofstream(user + "/BIN/BAZ/SK101.OBJ") << "mine";

    std::vector<std::string> copied = CopyPlayerFiles(old, user);
    // Directory listings come in no fixed order, so the result is sorted before comparing. Upper
    // case sorts before lower, which puts SETTINGS ahead of Sk134.
    std::sort(copied.begin(), copied.end());
    // The list gives game paths with the folders in upper case, although the older copy has them
    // as /bin/baz.
    const std::vector<std::string> want = {"\\BIN\\BAZ\\NAME.OBJ", "\\BIN\\BAZ\\SETTINGS.INI",
                                           "\\BIN\\BAZ\\Sk134.obj", "\\SAVE\\mission.sav"};
    EXPECT_EQ(copied, want);
    EXPECT_TRUE(fs::exists(user + "/SAVE/mission.sav"));
    EXPECT_TRUE(fs::exists(user + "/BIN/BAZ/Sk134.obj"));
    EXPECT_FALSE(fs::exists(user + "/SAVE/notes.txt"));
    EXPECT_FALSE(fs::exists(user + "/SLI"));
    std::ifstream mine(user + "/BIN/BAZ/SK101.OBJ");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");
    EXPECT_TRUE(fs::exists(old + "/SAVE/mission.sav"));  // copied, not moved
    // A second run finds the files already in place and copies none, so it can be repeated without
    // harm to newer saves.
    EXPECT_TRUE(CopyPlayerFiles(old, user).empty());     // nothing twice
}

}  // namespace
}  // namespace dm
