// The player's settings: one small text file of key=value lines ('#' begins a comment), in
// $XDG_CONFIG_HOME/dravenmark/settings.ini (or "\BIN\BAZ\SETTINGS.INI" of a portable copy),
// replaced whole and atomically like the saves. Reading never fails: a missing file gives the
// defaults, and a line that cannot be used is named and passed over, so the last valid line of a
// key wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "persistence/score_mail.h"

namespace dm {

enum class DisplayModeSetting { Fullscreen, Window };
enum class ScalingSetting { Sharp, PixelPerfect };

struct Settings {
    std::string scoreAddress{kDefaultScoreAddress};  // where the score mail goes
    DisplayModeSetting displayMode = DisplayModeSetting::Fullscreen;
    ScalingSetting scaling = ScalingSetting::Sharp;
    int soundVolume = 100;  // 0..100
    bool mute = false;
    bool pauseSoundOnFocusLoss = true;
    bool autosave = true;
    bool operator==(const Settings&) const = default;
};

struct SettingsProblem {
    int line = 0;      // 1-based
    std::string key;   // empty when the line names none
    std::string text;  // "settings.ini line 3: ..." for the log or a message box
};

struct SettingsRead {
    Settings settings;
    std::vector<SettingsProblem> problems;
    bool missing = false;  // there was no file: the defaults
    std::string error;     // the file exists but could not be read (the defaults are used)
};

SettingsRead ParseSettings(std::string_view text, std::string_view fileName = "settings.ini");
// The whole file, every key with a comment saying what it takes.
std::string FormatSettings(const Settings& settings);

SettingsRead ReadSettings(const std::string& path);
// Creates the folder when missing.
FileResult WriteSettings(const std::string& path, const Settings& settings);

// At start: the settings file of `paths`. A missing one is written with the defaults, taking the
// score address of an older copy's "\BIN\BAZ\SETTINGS.INI" when one is there (read this once:
// afterwards the new file exists).
SettingsRead LoadSettings(const PathResolver& paths);

// The settings' names of the values, as the file writes them.
std::string_view DisplayModeName(DisplayModeSetting mode);
std::string_view ScalingName(ScalingSetting scaling);

}  // namespace dm
