// Where the game's folders are on this system: the read-only data directory (pictures, sounds,
// help), the user's folder for saved games, score tables and the profile, the settings file and
// the log, after the freedesktop base directories. The one place that knows them, so another
// platform (a browser build) replaces this file and nothing else.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/file_io.h"

namespace dm {

// The choices of the command line.
struct FolderOptions {
    std::string dataDir;    // --data-dir
    std::string userDir;    // --user-dir
    bool portable = false;  // --portable
};

// What the search reads from the process, given by the caller so that a test sets its own.
struct Surroundings {
    std::function<std::string(const std::string&)> env;  // "" when unset
    std::string home;                                    // $HOME, else the password database's home
    std::string executableDir;                           // the folder of the running program
    std::string installDataDir;                          // <prefix>/share/dravenmark, compiled in
    std::string workingDir;
};
Surroundings ThisProcess();

// A folder counts as the game's data when it holds its pictures.
bool IsDataDirectory(const std::string& dir);

struct Place {
    std::string dir;
    std::string from;  // how it was chosen: "--data-dir", "DRAVENMARK_DATA_DIR", "installed", ...
};

struct DataDirSearch {
    std::string found;          // empty: none
    std::vector<Place> looked;  // every place looked at, in order
    std::string error;          // the message for the player when none was found
};

// In order: --data-dir, $DRAVENMARK_DATA_DIR, <executable's dir>/../share/dravenmark (installed),
// <executable's dir>/game (the build tree), the install prefix compiled in. A folder named on
// purpose (the option or the variable) is the only one looked at: a wrong one is an error, never
// silently passed over for another copy of the game.
DataDirSearch FindDataDirectory(const FolderOptions& options, const Surroundings& s);

struct GameFolders {
    std::string dataDir;       // the resolver's read-only root
    std::string userDir;       // its writable root
    std::string settingsFile;  // empty in portable mode: "\BIN\BAZ\SETTINGS.INI" below userDir
    std::string logFile;
    std::string screenshotDir;  // where F12 puts its pictures (created when the first is taken)
    bool portable = false;
};

// $XDG_DATA_HOME/dravenmark (~/.local/share/dravenmark), $XDG_CONFIG_HOME/dravenmark/settings.ini
// (~/.config), $XDG_STATE_HOME/dravenmark/dravenmark.log (~/.local/state); relative values of the
// variables are ignored, as the base directory rules say. Portable (--portable, or a file named
// "portable" in the data directory): everything in the data directory. --user-dir replaces the
// user's folder in either mode. Screenshots go to $XDG_PICTURES_DIR/Dravenmark (the variable, or
// the user-dirs.dirs file of $XDG_CONFIG_HOME) when that pictures folder exists, else to the user
// folder's "screenshots"; a portable copy keeps them in its own "screenshots".
GameFolders ChooseFolders(const std::string& dataDir, const FolderOptions& options, const Surroundings& s);

// The pictures folder of the freedesktop user directories, or empty when none is set or it does
// not exist (the home folder itself counts as none).
std::string PicturesDirectory(const Surroundings& s);

// The resolver over these folders.
PathResolver ResolverFor(const GameFolders& folders);

// Saves, score tables and the profile of an older copy that kept them in its game directory:
// copied (never moved, never over a file the user folder has) from `from` into the user folder.
// Returns the files copied, as paths below the folders.
std::vector<std::string> CopyPlayerFiles(const std::string& from, const std::string& userDir);

}  // namespace dm
