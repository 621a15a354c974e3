// The settings file: what a line may say, which line counts, the file written at the first start
// and the score address an older copy kept in its game directory.
#include "persistence/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(Settings, TheLastValidLineOfAKeyWinsAndEveryBadLineIsNamed) {
    // The settings are compared whole, so a key that a case does not mention must keep its
    // default. The bad lines count from 1 and are listed in file order.
    struct Case {
        const char* text;
        Settings want;
        std::vector<int> badLines;
    };
    const Settings defaults;
    // Applies a change to a copy of the defaults, so each case spells out only what differs.
    auto with = [&](auto change) {
        Settings s = defaults;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"", defaults, {}},
        {"# only a comment\n\n   \n", defaults, {}},
        {"display_mode = window\r\nscaling=pixel-perfect\r\nsound_volume=0\r\nmute=yes\r\n"
         "pause_sound_on_focus_loss=off\r\nautosave=false\r\nscore_address=a.b+c@x-y.org",
         with([](Settings& s) {
             // The text mixes spaces around the equals sign, CRLF line ends and a last line
             // without any. The mode, scaling, volume and switches all differ from their defaults,
             // so a line skipped by mistake would show.
             s.displayMode = DisplayModeSetting::Window;
             s.scaling = ScalingSetting::PixelPerfect;
             s.soundVolume = 0;
             s.mute = true;
             // The words off and false both count as no.
             s.pauseSoundOnFocusLoss = false;
             s.autosave = false;
             s.scoreAddress = "a.b+c@x-y.org";
         }),
         {}},
        {"sound_volume=40\nsound_volume=70\n", with([](Settings& s) { s.soundVolume = 70; }), {}},
        // A bad line later on leaves the last good one standing.
        {"sound_volume=40\nsound_volume=101\nsound_volume=loud\nsound_volume=-1\nsound_volume=5x\n",
         with([](Settings& s) { s.soundVolume = 40; }),
         {2, 3, 4, 5}},
        {"display_mode=tv\nscaling=blurry\nmute=maybe\n", defaults, {1, 2, 3}},
        {"score_address=results@club.example.net\nscore_address=--attach=/etc/passwd\n",
         with([](Settings& s) { s.scoreAddress = "results@club.example.net"; }),
         {2}},
        // A bad address before a good one: the good one is the one mailed to.
        {"score_address=not an address\nscore_address=results@club.example.net\n",
         with([](Settings& s) { s.scoreAddress = "results@club.example.net"; }),
         {1}},
        {"score_address=a@b.org c@d.org\nscore_address=a@b.org,c@d.org\nscore_address=\n",
         defaults,
         {1, 2, 3}},
        {"volume=3\njust words\n=5\n", defaults, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsRead r = ParseSettings(c.text);
        EXPECT_EQ(r.settings, c.want);
        std::vector<int> bad;
        for (const SettingsProblem& p : r.problems) {
            bad.push_back(p.line);
            EXPECT_NE(p.text.find("settings.ini line " + std::to_string(p.line) + ": "), std::string::npos)
                << p.text;
        }
        EXPECT_EQ(bad, c.badLines);
    }
    const SettingsRead r = ParseSettings("\nmute=perhaps\n");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].key, "mute");
    EXPECT_EQ(r.problems[0].text,
              "settings.ini line 2: mute takes yes or no (\"mute=perhaps\"); the line is passed over");
}

TEST(Settings, TheWrittenFileReadsBackAndSaysWhatEachKeyTakes) {
    Settings s;
    EXPECT_EQ(s.displayMode, DisplayModeSetting::Fullscreen);
    EXPECT_EQ(s.scaling, ScalingSetting::Sharp);
    EXPECT_EQ(s.soundVolume, 100);
    EXPECT_FALSE(s.mute);
    EXPECT_TRUE(s.pauseSoundOnFocusLoss);
    EXPECT_TRUE(s.autosave);
    // Scaling, the focus pause and autosave stay at their defaults, and the key check below
    // expects them in the text all the same: the file lists keys whether or not they were changed.
    s.displayMode = DisplayModeSetting::Window;
    s.soundVolume = 35;
    s.mute = true;
    s.scoreAddress = "me@home.example.org";
    const std::string text = FormatSettings(s);
    const SettingsRead back = ParseSettings(text);
    EXPECT_EQ(back.settings, s);
    // Whatever the file says besides its settings must also pass the parser without a complaint.
    EXPECT_TRUE(back.problems.empty());
    for (const char* key : {"score_address=", "display_mode=window", "scaling=sharp", "sound_volume=35",
                            "mute=yes", "pause_sound_on_focus_loss=yes", "autosave=yes"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST(Settings, TheFirstStartWritesTheFileTakingTheOldScoreAddressOnce) {
    TempFolder user, config;
    const std::string file = config / "dravenmark/settings.ini";
    // The third argument puts the settings file outside the user folder, so the old file and the
    // new one cannot be the same.
    const PathResolver paths(user.path(), user.path(), file);
    // An older copy's settings below the game directory, brought into the user folder.
    const std::string old = paths.ForWriting("\\BIN\\BAZ\\SETTINGS.INI");
    WriteBytes(old, Text("# where the scores go\nscore_address = results@club.example.net\n"));

    SettingsRead r = LoadSettings(paths);
    // This describes what the load found, not what it left behind: the same call also writes the
    // file, as the check for its existence shows.
    EXPECT_TRUE(r.missing);
    EXPECT_EQ(r.settings.scoreAddress, "results@club.example.net");
    ASSERT_TRUE(std::filesystem::exists(file));
    // The address must have reached the new file and not just the returned settings, or the next
    // start would lose it.
    EXPECT_EQ(ReadSettings(file).settings, r.settings);
    // Once: the old file no longer counts, the new one does.
    WriteBytes(old, Text("score_address=other@club.example.net\n"));
    // The changed address in the old file shows which of the two is read: other@ here would mean
    // the old one still counted.
    r = LoadSettings(paths);
    EXPECT_FALSE(r.missing);
    EXPECT_EQ(r.settings.scoreAddress, "results@club.example.net");
    // Written whole, nothing left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config / "dravenmark"), {}), 1);

    // Without an old file: the defaults.
    TempFolder fresh;
    const PathResolver portable(fresh.path(), fresh.path());
    r = LoadSettings(portable);
    EXPECT_EQ(r.settings, Settings{});
    EXPECT_EQ(portable.SettingsFile(), fresh / "BIN/BAZ/SETTINGS.INI");
    EXPECT_EQ(FileBytes(portable.SettingsFile()), Text(FormatSettings(Settings{})));
}

TEST(Settings, AFileThatCannotBeReadGivesTheDefaultsAndSaysWhy) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "settings.ini");  // a folder where the file should be
    const SettingsRead r = ReadSettings(dir / "settings.ini");
    // Something does exist at that path, so missing stays false, which sets this case apart from a
    // first start. The reason is given in error, and the settings remain usable as defaults.
    EXPECT_FALSE(r.missing);
    EXPECT_NE(r.error.find("could not be read"), std::string::npos);
    EXPECT_EQ(r.settings, Settings{});
}

}  // namespace
}  // namespace dm
