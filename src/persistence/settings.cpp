/*
 * Turns the settings text into a Settings value and back, and reads and writes it on disk.
 * ReadSettings loads the bytes and hands them to ParseSettings, which cuts them into lines and
 * passes each key and value to Apply. A line that Apply refuses becomes a SettingsProblem and the
 * reading goes on. LoadSettings sits on top for the start of the game and uses WriteSettings when
 * there is no file yet. Apply and FormatSettings must know the same keys and words, or a written
 * file would not read back.
 */
#include "persistence/settings.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/log.h"

namespace dm {
namespace {

constexpr std::size_t kMaxSettingsFile = 64 * 1024;
constexpr std::string_view kOldSettingsGamePath = "\\BIN\\BAZ\\SETTINGS.INI";

// The result is a view into the same text, so it lives only as long as that does. '\r' is cut at
// the end only, which lets files with CRLF line ends read the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Matches exact lower-case words, so "Yes" is refused. On false, `out` is left as it was.
bool ParseBool(std::string_view v, bool& out) {
    for (std::string_view yes : {"yes", "on", "true", "1"})
        if (v == yes) return out = true, true;
    for (std::string_view no : {"no", "off", "false", "0"})
        if (v == no) return out = false, true;
    return false;
}

// Applies one key=value; the reason it could not, or empty.
std::string Apply(Settings& s, std::string_view key, std::string_view value) {
    // Each branch stores only after its value has passed, so a refused line leaves the default or
    // what an earlier line set.
    if (key == "score_address") {
        if (!IsPlainMailAddress(value)) return "is not a plain e-mail address";
        s.scoreAddress = std::string(value);
    } else if (key == "display_mode") {
        if (value == "fullscreen")
            s.displayMode = DisplayModeSetting::Fullscreen;
        else if (value == "window")
            s.displayMode = DisplayModeSetting::Window;
        else
            return "takes fullscreen or window";
    } else if (key == "scaling") {
        if (value == "sharp")
            s.scaling = ScalingSetting::Sharp;
        else if (value == "pixel-perfect")
            s.scaling = ScalingSetting::PixelPerfect;
        else
            return "takes sharp or pixel-perfect";
    } else if (key == "sound_volume") {
        int n = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be digits that fit: "80%" stops before its end, "300" parses but is
        // out of range, and an empty value sets ec.
        if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > 100)
            return "takes a whole number from 0 to 100";
        s.soundVolume = n;
    } else if (key == "mute" || key == "pause_sound_on_focus_loss" || key == "autosave") {
        // The choice below ends in pauseSoundOnFocusLoss, so a further yes/no key needs its own
        // arm there or it would overwrite that field.
        bool b = false;
        if (!ParseBool(value, b)) return "takes yes or no";
        (key == "mute" ? s.mute : key == "autosave" ? s.autosave : s.pauseSoundOnFocusLoss) = b;
    } else {
        return "is not a setting of this game";
    }
    return {};
}

}  // namespace

std::string_view DisplayModeName(DisplayModeSetting mode) {
    return mode == DisplayModeSetting::Window ? "window" : "fullscreen";
}

std::string_view ScalingName(ScalingSetting scaling) {
    return scaling == ScalingSetting::PixelPerfect ? "pixel-perfect" : "sharp";
}

SettingsRead ParseSettings(std::string_view text, std::string_view fileName) {
    SettingsRead r;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline ends at the text's size. For "mute=yes\nautosave=no" (20
        // bytes) the first line ends at 8, the second starts at 9 and ends at 20, and start
        // becomes 21, which ends the loop.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        const std::string_view line = Trim(raw);
        start = end + 1;
        ++number;
        // '#' counts only at the front: in "mute=yes # quiet" the value is "yes # quiet", which is
        // refused.
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        // Only the first '=' divides, so a value may hold more of them. A line without '=' and one
        // like "=5" both get an empty key.
        const std::string_view key =
            eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
        std::string why;
        if (key.empty())
            why = "is not a key=value line";
        else
            why = Apply(r.settings, key, Trim(line.substr(eq + 1)));
        if (why.empty()) continue;
        SettingsProblem p;
        p.line = number;
        p.key = std::string(key);
        const std::string shown =
            line.size() > 60 ? std::string(line.substr(0, 60)) + "..." : std::string(line);
        p.text = std::string(fileName) + " line " + std::to_string(number) + ": " +
                 (key.empty() ? "\"" + shown + "\" " + why
                              : std::string(key) + " " + why + " (\"" + shown + "\")") +
                 "; the line is passed over";
        r.problems.push_back(std::move(p));
    }
    return r;
}

std::string FormatSettings(const Settings& s) {
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    std::string out;
    out += "# Dravenmark settings: one key=value a line; a line beginning with # is a comment.\n";
    out += "\n# Where the score tables are sent by e-mail.\n";
    out += "score_address=" + s.scoreAddress + "\n";
    out += "\n# fullscreen or window (--fullscreen and --window choose for one run).\n";
    out += "display_mode=" + std::string(DisplayModeName(s.displayMode)) + "\n";
    out += "\n# sharp (the largest size that fits) or pixel-perfect (whole-number steps only).\n";
    out += "scaling=" + std::string(ScalingName(s.scaling)) + "\n";
    out += "\n# Sound volume, 0 to 100, and yes or no for the rest.\n";
    out += "sound_volume=" + std::to_string(s.soundVolume) + "\n";
    out += std::string("mute=") + yesNo(s.mute) + "\n";
    out += std::string("pause_sound_on_focus_loss=") + yesNo(s.pauseSoundOnFocusLoss) + "\n";
    out += "\n# Save the running mission by itself.\n";
    out += std::string("autosave=") + yesNo(s.autosave) + "\n";
    return out;
}

SettingsRead ReadSettings(const std::string& path) {
    const ReadResult file = ReadWholeFile(path, kMaxSettingsFile);
    if (!file.ok) {
        SettingsRead r;
        r.missing = file.missing;
        if (!file.missing) r.error = "The settings file " + path + " could not be read: " + file.error + ".";
        return r;
    }
    // The view borrows file.bytes, which outlives the call; ParseSettings copies what it keeps
    // into strings.
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    return ParseSettings(text, FileNameOf(path));
}

FileResult WriteSettings(const std::string& path, const Settings& settings) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Tested instead of the return value, which is also false when the folder already exists.
    // Without a folder in the path, ec is still clear.
    if (ec) {
        Log("cannot create the folder " + folder.string() + ": " + ec.message());
        return FileResult::Failed("The settings could not be saved: " + ec.message() + ".");
    }
    const std::string text = FormatSettings(settings);
    const std::string error =
        ReplaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!error.empty()) return FileResult::Failed("The settings could not be saved: " + error + ".");
    return FileResult::Ok();
}

SettingsRead LoadSettings(const PathResolver& paths) {
    const std::string path = paths.SettingsFile();
    SettingsRead r = ReadSettings(path);
    // A file that exists but could not be read returns here too, with its error, so it is not
    // overwritten with defaults.
    if (!r.missing) return r;
    // First start: an older copy kept the score address below its game directory.
    if (const auto old = paths.Find(kOldSettingsGamePath); old && *old != path) {
        SettingsRead before = ReadSettings(*old);
        if (!before.missing && before.error.empty()) {
            // Only the address is carried over; the other settings stay at their defaults.
            r.settings.scoreAddress = before.settings.scoreAddress;
            Log("the score address was taken from " + *old);
            for (auto& p : before.problems) r.problems.push_back(std::move(p));
        }
    }
    // Written now so that a player finds where to change them.
    if (!path.empty() && WriteSettings(path, r.settings)) Log("settings written to " + path);
    // A failed write does not change the result, and `missing` stays true even when the file has
    // just been made.
    return r;
}

}  // namespace dm
