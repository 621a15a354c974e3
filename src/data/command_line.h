// The command lines of dravenmark and dravenmark-engine: what each option asks for, the usage
// text that --help prints (the manual pages say the same), and the exit status of a bad line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dm {

// An unknown option or a missing value: the usage goes to stderr and the program ends so.
constexpr int kUsageExitStatus = 2;

struct GameOptions {
    bool help = false;
    bool version = false;
    std::optional<bool> fullscreen;  // --fullscreen / --window for this run; unset: the setting
    std::string dataDir;             // --data-dir DIR
    std::string userDir;             // --user-dir DIR
    bool portable = false;           // --portable
    bool verbose = false;            // --verbose: the log copied to stderr
    std::string error;               // why the line was refused; empty when it was not
};

// args without the program's name. "--data-dir DIR" and "--data-dir=DIR" both work; of
// --fullscreen and --window the last one counts.
GameOptions ParseGameOptions(const std::vector<std::string>& args);
std::string GameUsage();

struct EngineOptions {
    bool help = false;
    bool version = false;
    std::string error;
};

EngineOptions ParseEngineOptions(const std::vector<std::string>& args);
std::string EngineUsage();

// "dravenmark 1.0" and the licence, for --version.
std::string VersionText(const std::string& program);

}  // namespace dm
