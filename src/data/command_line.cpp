/*
 * Turns the arguments of the two programs into option structs and builds their usage and version
 * texts. Each program has one constant table of options. The parse functions hand that table to
 * Walk, which checks the arguments from left to right and passes every accepted option to a small
 * handler that fills the struct. The usage functions print the same table, so the help lists
 * exactly the names the parser knows. Nothing is printed or ended here: a refused line comes back
 * as text in the error field.
 */
#include "data/command_line.h"

#include <string_view>

#include "data/version.h"

namespace dm {
namespace {

// A new option needs a row in a table and a line in the handler of the matching parse function.
// With the row alone, Walk accepts the option and it has no effect.
struct OptionRow {
    const char* name;
    const char* value;  // the value's name, or nullptr for a switch
    const char* help;
};

// clang-format off
constexpr OptionRow kGameOptions[] = {
    {"--help",       nullptr, "show this help and exit"},
    {"--version",    nullptr, "show the version and exit"},
    {"--fullscreen", nullptr, "start over the whole screen (the default, unless the settings say window)"},
    {"--window",     nullptr, "start in a window"},
    {"--data-dir",   "DIR",   "the game's data folder (the one that holds SLI, EFF and HELP)"},
    {"--user-dir",   "DIR",   "the folder for saved games, score tables and the profile"},
    {"--portable",   nullptr, "keep every file in the data folder (a copy on a USB stick)"},
    {"--verbose",    nullptr, "copy the log to standard error"},
};
constexpr OptionRow kEngineOptions[] = {
    {"--help",    nullptr, "show this help and exit"},
    {"--version", nullptr, "show the version and exit"},
};
// clang-format on

template <std::size_t N>
std::string OptionTable(const OptionRow (&rows)[N]) {
    std::string out;
    for (const OptionRow& r : rows) {
        std::string left =
            std::string("  ") + r.name + (r.value != nullptr ? std::string(" ") + r.value : "");
        // Pads the left column to 20 characters so that the help texts line up. "  --data-dir DIR"
        // takes 16 and gets four blanks, and a longer entry would push only its own help text to
        // the right.
        if (left.size() < 20) left.resize(20, ' ');
        out += left + " " + r.help + "\n";
    }
    return out;
}

template <std::size_t N>
const OptionRow* Find(const OptionRow (&rows)[N], std::string_view name) {
    // The whole name must match, so a shortened form such as "--full" is not found.
    for (const OptionRow& r : rows)
        if (name == r.name) return &r;
    return nullptr;
}

// Walks the arguments; `take` gets each option with its value and returns false to stop.
template <std::size_t N, class Take>
std::string Walk(const OptionRow (&rows)[N], const std::vector<std::string>& args, Take take) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t eq = arg.find('=');
        // Only an argument that begins with "--" is split, and at its first '='. "--data-dir=/a=b"
        // gives the name "--data-dir" and the value "/a=b".
        const std::string name = arg.substr(0, arg.rfind("--", 0) == 0 ? eq : std::string::npos);
        const OptionRow* row = Find(rows, name);
        if (row == nullptr) {
            if (arg.empty() || arg[0] != '-') return "unexpected argument \"" + arg + "\"";
            return "unknown option \"" + arg + "\"";
        }
        std::string value;
        if (row->value == nullptr) {
            // A switch refuses even an empty value, so "--portable=" is an error.
            if (eq != std::string::npos) return std::string(row->name) + " takes no value";
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like: "--data-dir
            // --portable" sets the folder to "--portable". Advancing i keeps the loop from reading
            // it again as an option.
            value = args[++i];
        } else {
            return std::string(row->name) + " needs a " + row->value;
        }
        // Catches both "--data-dir=" and an empty separate argument.
        if (row->value != nullptr && value.empty()) return std::string(row->name) + " needs a " + row->value;
        take(std::string_view(row->name), value);
    }
    return {};
}

}  // namespace

GameOptions ParseGameOptions(const std::vector<std::string>& args) {
    GameOptions o;
    // Walk ends at the first bad argument, but options before it are already stored. After "--help
    // --bogus" both help and error are set, so the order in which the caller tests them matters.
    o.error = Walk(kGameOptions, args, [&o](std::string_view name, const std::string& value) {
        if (name == "--help") o.help = true;
        if (name == "--version") o.version = true;
        if (name == "--fullscreen") o.fullscreen = true;
        if (name == "--window") o.fullscreen = false;
        if (name == "--data-dir") o.dataDir = value;
        if (name == "--user-dir") o.userDir = value;
        if (name == "--portable") o.portable = true;
        if (name == "--verbose") o.verbose = true;
    });
    return o;
}

std::string GameUsage() {
    // The number of countries is plain text and does not follow the country table.
    return "Usage: dravenmark [OPTION]...\n"
           "Dravenmark, a strategy and trading game: run a private agency in a world of 117 countries.\n"
           "\n" +
           OptionTable(kGameOptions) +
           "\n"
           "Saved games, score tables and the profile: $XDG_DATA_HOME/dravenmark "
           "(~/.local/share/dravenmark).\n"
           "Settings: $XDG_CONFIG_HOME/dravenmark/settings.ini (~/.config/dravenmark/settings.ini).\n"
           "Log: $XDG_STATE_HOME/dravenmark/dravenmark.log (~/.local/state/dravenmark/dravenmark.log).\n"
           "The data folder may also be given in $DRAVENMARK_DATA_DIR.\n";
}

EngineOptions ParseEngineOptions(const std::vector<std::string>& args) {
    EngineOptions o;
    o.error = Walk(kEngineOptions, args, [&o](std::string_view name, const std::string&) {
        if (name == "--help") o.help = true;
        if (name == "--version") o.version = true;
    });
    return o;
}

std::string EngineUsage() {
    return "Usage: dravenmark-engine [OPTION]...\n"
           "The whole game without screens: one command a line on standard input, one JSON answer a\n"
           "line on standard output. The command \"help\" lists the commands.\n"
           "\n" +
           OptionTable(kEngineOptions);
}

std::string VersionText(const std::string& program) {
    return program + " " + kGameVersion +
           "\n"
           "Copyright (C) the Dravenmark developers.\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace dm
