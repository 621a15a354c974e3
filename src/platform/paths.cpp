/*
 * Decides where the program reads its data and where it keeps saves, settings, log and
 * screenshots. ThisProcess collects the environment into a Surroundings value, and the other
 * functions take their facts from it rather than asking the process again. FindDataDirectory
 * yields the data folder that ChooseFolders needs, and ResolverFor turns the chosen folders into a
 * PathResolver. CopyPlayerFiles separately brings a player's files from another folder into the
 * user folder without replacing any.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/log.h"

#ifndef DM_INSTALL_DATADIR
#define DM_INSTALL_DATADIR "/usr/local/share/dravenmark"
#endif

namespace dm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "dravenmark";

bool IsDirectory(const std::string& p) {
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An absolute path without "." and ".." steps (the folder need not exist).
std::string Absolute(const std::string& path, const std::string& workingDir) {
    if (path.empty()) return {};
    fs::path p(path);
    if (p.is_relative()) p = fs::path(workingDir) / p;
    // Works on the text alone, without following links: "/opt/bin/../share/x/" becomes
    // "/opt/share/x". Dropping the end slash lets two results be compared as strings.
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// A base directory from its variable, or home + fallback; relative values do not count.
std::string BaseDirectory(const Surroundings& s, const char* variable, const char* fallback) {
    // The env function may be unset, and calling an empty std::function would throw.
    const std::string value = s.env ? s.env(variable) : std::string();
    if (!value.empty() && value[0] == '/') return Absolute(value, "/");
    return Absolute(s.home + "/" + fallback, "/");
}

}  // namespace

Surroundings ThisProcess() {
    Surroundings s;
    s.env = [](const std::string& name) {
        const char* v = std::getenv(name.c_str());
        return std::string(v != nullptr ? v : "");
    };
    s.home = s.env("HOME");
    if (s.home.empty()) {
        // Without HOME, the account's entry in the user database supplies the home folder.
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
            s.home = pw->pw_dir;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, executableDir stays empty and FindDataDirectory leaves out the
    // two places beside the program.
    if (!ec) s.executableDir = exe.parent_path().string();
    s.installDataDir = DM_INSTALL_DATADIR;
    s.workingDir = fs::current_path(ec).string();
    return s;
}

bool IsDataDirectory(const std::string& dir) {
    // The match is tested before it is dereferenced, and a plain file called SLI is not enough.
    return IsDirectory(dir) && MatchComponent(dir, "SLI").has_value() &&
           IsDirectory(*MatchComponent(dir, "SLI"));
}

DataDirSearch FindDataDirectory(const FolderOptions& options, const Surroundings& s) {
    DataDirSearch r;
    const std::string fromEnv = s.env ? s.env("DRAVENMARK_DATA_DIR") : std::string();
    // A folder named by option or variable is the only place looked in, the option winning over
    // the variable. A mistyped one is then reported instead of being hidden by a copy found
    // elsewhere.
    const bool chosen = !options.dataDir.empty() || !fromEnv.empty();
    if (!options.dataDir.empty()) {
        r.looked.push_back({Absolute(options.dataDir, s.workingDir), "--data-dir"});
    } else if (!fromEnv.empty()) {
        r.looked.push_back({Absolute(fromEnv, s.workingDir), "DRAVENMARK_DATA_DIR"});
    } else {
        if (!s.executableDir.empty()) {
            r.looked.push_back(
                {Absolute(s.executableDir + "/../share/dravenmark", "/"), "installed beside the program"});
            r.looked.push_back({Absolute(s.executableDir + "/game", "/"), "the build tree"});
        }
        r.looked.push_back({Absolute(s.installDataDir, "/"), "the install prefix"});
    }
    // The order of the list is the priority: the first folder that qualifies ends the search.
    for (const Place& p : r.looked) {
        if (IsDataDirectory(p.dir)) {
            r.found = p.dir;
            return r;
        }
    }
    if (chosen) {
        // A chosen folder is the list's single entry, so front() exists here.
        const Place& p = r.looked.front();
        r.error =
            p.dir + " (" + p.from + ") is not the game's data folder: it has no SLI folder of pictures.";
        return r;
    }
    r.error = "The game's data folder (the one that holds SLI, EFF and HELP) was not found. Looked in:";
    for (const Place& p : r.looked) r.error += "\n  " + p.dir + " (" + p.from + ")";
    r.error += "\nStart the game with --data-dir DIR to name it.";
    return r;
}

GameFolders ChooseFolders(const std::string& dataDir, const FolderOptions& options, const Surroundings& s) {
    GameFolders f;
    f.dataDir = dataDir;
    // A file named portable in the data folder has the same effect as the option.
    f.portable = options.portable || FileExists(dataDir + "/portable");
    if (f.portable) {
        // settingsFile is left unset in portable mode; the resolver gets it as it stands.
        f.userDir = dataDir;
        f.logFile = dataDir + "/dravenmark.log";
    } else {
        f.userDir = BaseDirectory(s, "XDG_DATA_HOME", ".local/share") + "/" + kFolderName;
        f.settingsFile = BaseDirectory(s, "XDG_CONFIG_HOME", ".config") + "/" + kFolderName + "/settings.ini";
        f.logFile =
            BaseDirectory(s, "XDG_STATE_HOME", ".local/state") + "/" + kFolderName + "/dravenmark.log";
    }
    // Replaces the user folder in both modes, but the settings and log paths set above stay where
    // they are. It has to precede the screenshot folder, which may lie inside the user folder.
    if (!options.userDir.empty()) f.userDir = Absolute(options.userDir, s.workingDir);
    // Portable mode skips the desktop's pictures folder, so screenshots stay under the user
    // folder.
    const std::string pictures = f.portable ? std::string() : PicturesDirectory(s);
    f.screenshotDir = pictures.empty() ? f.userDir + "/screenshots" : pictures + "/Dravenmark";
    return f;
}

std::string PicturesDirectory(const Surroundings& s) {
    std::string dir = s.env ? s.env("XDG_PICTURES_DIR") : std::string();
    if (dir.empty()) {
        // Lines of the form XDG_PICTURES_DIR="$HOME/Pictures", as xdg-user-dirs writes them.
        std::ifstream in(BaseDirectory(s, "XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
        const std::string key = "XDG_PICTURES_DIR=";
        for (std::string line; std::getline(in, line);) {
            // The key must begin the line, so commented-out entries are passed over. The loop runs
            // to the end of the file, and the last entry wins.
            if (line.compare(0, key.size(), key) != 0) continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // The file is not run through a shell, so only a leading $HOME is expanded:
            // "$HOME/Pictures" becomes the home folder plus "/Pictures".
            if (value.compare(0, 5, "$HOME") == 0) value = s.home + value.substr(5);
            dir = value;
        }
    }
    if (dir.empty() || dir[0] != '/') return {};
    dir = Absolute(dir, "/");
    // An entry of "$HOME/" is how user-dirs marks a folder as switched off. It reduces to the home
    // folder itself and is refused, so screenshots do not land there.
    if (dir == Absolute(s.home, "/") || !IsDirectory(dir)) return {};
    return dir;
}

PathResolver ResolverFor(const GameFolders& folders) {
    return PathResolver(folders.dataDir, folders.userDir, folders.settingsFile);
}

std::vector<std::string> CopyPlayerFiles(const std::string& from, const std::string& userDir) {
    std::vector<std::string> copied;
    // Both sides are normalised first, so a differently written path to the same folder does not
    // start a copy onto itself.
    if (from.empty() || Absolute(from, "/") == Absolute(userDir, "/")) return copied;
    // Each resolver has the same folder for data and user files, so a lookup in the target cannot
    // be answered from the source.
    const PathResolver source(from, from), target(userDir, userDir);
    auto copyFolder = [&](const char* folder, auto wanted) {
        const auto dir = source.Find(folder);
        if (!dir || !IsDirectory(*dir)) return;
        // With an error code the iterator does not throw on an unreadable folder; it starts at its
        // end and nothing is copied.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(*dir, ec)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file(ec) || !wanted(name)) continue;
            const std::string gamePath = std::string(folder) + "\\" + name;
            if (target.Find(gamePath)) continue;  // the user folder's own file wins
            const std::string to = target.ForWriting(gamePath);
            if (to.empty()) continue;
            if (!fs::copy_file(e.path(), to, fs::copy_options::skip_existing, ec)) {
                // copy_file also returns false, without an error, when the target already exists,
                // so only real failures are logged.
                if (ec) Log("cannot copy " + e.path().string() + " to " + to + ": " + ec.message());
                continue;
            }
            copied.push_back(gamePath);
        }
    };
    auto endsWith = [](const std::string& name, const char* tail) {
        const std::size_t n = std::char_traits<char>::length(tail);
        // The length test comes first, because a shorter name would put the pointer before its
        // start.
        return name.size() >= n && ::strcasecmp(name.c_str() + name.size() - n, tail) == 0;
    };
    copyFolder("\\SAVE", [&](const std::string& name) { return endsWith(name, ".sav"); });
    copyFolder("\\BIN\\BAZ", [&](const std::string& name) {
        // Nine characters are SK, three of any kind and .OBJ, in either case: "SK001.OBJ" matches
        // and "SK01.OBJ" does not.
        const bool table =
            name.size() == 9 && ::strncasecmp(name.c_str(), "SK", 2) == 0 && endsWith(name, ".OBJ");
        return table || ::strcasecmp(name.c_str(), "NAME.OBJ") == 0 ||
               ::strcasecmp(name.c_str(), "SETTINGS.INI") == 0;
    });
    return copied;
}

}  // namespace dm
