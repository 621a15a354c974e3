#include "shell/launch_ui.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "actions/actions.h"
#include "actions/wiring.h"
#include "base/file_io.h"
#include "base/log.h"
#include "data/action_log.h"
#include "data/command_line.h"
#include "data/version.h"
#include "data/world.h"
#include "persistence/session_log.h"
#include "persistence/settings.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "shell/game_ui.h"
#include "shell/menu_screen.h"
#include "shell/mode_screen.h"
#include "shell/startup.h"

namespace dm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWindowIcon = "\\SLI\\ICON.GIF";

// The run's actions go to a new session log beside the log file; without one they go nowhere.
void StartSessionLog(World& w, SessionLog& session, const GameFolders& folders, std::uint32_t seed) {
    const std::string folder = (fs::path(folders.logFile).parent_path() / "sessions").string();
    std::string error;
    if (!session.Open(folder, std::time(nullptr), seed, &error)) {
        Log("no session log: " + error);
        return;
    }
    Log("session log: " + session.Path());
    act::SetRecorder(w, [&session](World&, std::string_view line) { session.Write(std::string(line)); });
}

void StartLog(const GameFolders& folders, bool verbose) {
    std::error_code ec;
    fs::create_directories(fs::path(folders.logFile).parent_path(), ec);
    std::string error;
    if (!OpenLog(folders.logFile, verbose, &error))
        std::fprintf(stderr, "dravenmark: no log: %s: %s\n", folders.logFile.c_str(), error.c_str());
    Log(std::string(kGameTitle) + " " + kGameVersion);
    Log("data folder: " + folders.dataDir + (folders.portable ? " (portable: every file is kept here)" : ""));
    Log("user folder: " + folders.userDir);
    if (!folders.settingsFile.empty()) Log("settings: " + folders.settingsFile);
    Log("log: " + folders.logFile);
}

// A game directory an older copy wrote its files into: the folder it was started from, or a
// writable data folder (a build tree).
bool HoldsPlayerFiles(const std::string& dir) {
    return !dir.empty() && ::access(dir.c_str(), W_OK) == 0 && IsDataDirectory(dir);
}

// The first start with a user folder: what an older copy kept in its game directory comes along.
void BringOlderFiles(const GameFolders& folders, const Surroundings& s) {
    std::error_code ec;
    if (folders.portable || fs::exists(folders.userDir, ec)) return;
    for (const std::string& from : {s.workingDir, folders.dataDir}) {
        if (!HoldsPlayerFiles(from)) continue;
        for (const std::string& file : CopyPlayerFiles(from, folders.userDir))
            Log("copied " + file + " from the game folder " + from + " into the user folder");
    }
    fs::create_directories(folders.userDir, ec);
    if (ec) Log("cannot create the user folder " + folders.userDir + ": " + ec.message());
}

}  // namespace

DisplayChoice DisplayFromSettings(const Settings& settings, std::optional<bool> fullscreen) {
    return {fullscreen.value_or(settings.displayMode == DisplayModeSetting::Fullscreen),
            settings.scaling == ScalingSetting::PixelPerfect ? Scaling::PixelPerfect : Scaling::Sharp};
}

void KeepDisplay(Settings& settings, const DisplayChoice& display) {
    settings.displayMode = display.fullscreen ? DisplayModeSetting::Fullscreen : DisplayModeSetting::Window;
    settings.scaling =
        display.scaling == Scaling::PixelPerfect ? ScalingSetting::PixelPerfect : ScalingSetting::Sharp;
}

int RunGame(int argc, char** argv, const LaunchScript& script) {
    const GameOptions options = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "dravenmark: %s\n%s", options.error.c_str(), GameUsage().c_str());
        return kUsageExitStatus;
    }
    if (options.help) {
        std::fputs(GameUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText("dravenmark").c_str(), stdout);
        return 0;
    }

    const Surroundings here = ThisProcess();
    const FolderOptions folderOptions{options.dataDir, options.userDir, options.portable};
    const DataDirSearch search = FindDataDirectory(folderOptions, here);
    if (search.found.empty()) {
        ShowFatalMessage(search.error);
        return 1;
    }
    const GameFolders folders = ChooseFolders(search.found, folderOptions, here);
    StartLog(folders, options.verbose);
    BringOlderFiles(folders, here);
    const PathResolver paths = ResolverFor(folders);
    RemoveTemporaryLeftovers(paths);
    const SettingsRead settings = LoadSettings(paths);
    if (!settings.error.empty()) Log(settings.error);
    for (const SettingsProblem& p : settings.problems) Log(p.text);

    Application& app = App();
    // The display connection first, while the game has no other thread: its set-up may start a
    // program (a session bus), and a child started while another thread holds a lock can hang.
    if (!app.InitVideo()) {
        ShowFatalMessage("cannot open the window: " + app.Error());
        return 1;
    }
    // Fontconfig reads its configuration and caches at the first question: when it is to be
    // asked, that is done on a thread of its own while the world is built and the window opens
    // (the faces at their known places take a look each, no thread). Without the fonts the game
    // still ends before any screen is shown.
    std::future<std::string> fontCheck;
#if defined(__EMSCRIPTEN__)
    fontCheck = std::async(std::launch::deferred, CheckFonts);  // the page's build has no threads
#else
    try {
        fontCheck =
            std::async(FontsNeedFontconfig() ? std::launch::async : std::launch::deferred, CheckFonts);
    } catch (const std::system_error&) {
        fontCheck = std::async(std::launch::deferred, CheckFonts);  // no thread to be had
    }
#endif

    auto world = std::make_unique<World>();
    ShellState shell;
    InstallGameRules(*world);
    world->hooks.clearShellFlags = [&shell](World&) { shell = ShellState{}; };
    // The game draws its chances from the engine's clock, started once from the real one, so that
    // the session log plays the run again in the engine.
    const std::uint32_t seed = Clock::Real().Ticks();
    StartRecordedWorld(*world, seed);
    // The first frames' texts are rendered while the window opens: the mode screen's, then the menu's.
    std::vector<std::pair<Font, std::string>> texts = ModeScreenTexts();
    for (auto& t : MenuTexts(*world)) texts.push_back(std::move(t));
    PrepareTextsMeanwhile(std::move(texts));
    SessionLog session;
    StartSessionLog(*world, session, folders, seed);
    struct StopRecording {
        World& w;
        ~StopRecording() { act::SetRecorder(w, {}); }
    } stopRecording{*world};  // before the log closes, on every way out
    world->AppDir = folders.dataDir;

    app.SetPaths(paths);
    app.ChooseDisplay(DisplayFromSettings(settings.settings, options.fullscreen));
    // What the player changes with F11, Alt+Enter, F10 or Options is kept for the next run by the
    // screens' settings (one copy, so that the display and the sound never write over each other).
    Picture icon;
    if (icon.LoadFromFile(world->AppDir + kWindowIcon)) app.SetIcon(icon);
    PrefetchMenuPictures(*world);  // decoded while the window opens
    if (!app.Init(kGameTitle)) {
        ShowFatalMessage("cannot open the window: " + app.Error());
        return 1;
    }
    if (const std::string missing = fontCheck.get(); !missing.empty()) {
        Log(missing);
        ShowFatalMessage(missing);
        return 1;
    }
    {
        GameScreens screens(*world, shell);
        screens.settings.Use(settings.settings, paths.SettingsFile());
        screens.screenshotFolder = folders.screenshotDir;
        // The window's close button asks first while a mission runs; the autosave keeps it when
        // the player has it on.
        app.OnCloseRequest = [&] {
            if (world->gs.scenario != 0) {
                const std::string question =
                    screens.AutosaveWanted()
                        ? "Quit the game? The running mission is kept in the autosave."
                        : "Quit the game? The running mission is lost unless you saved it.";
                if (NotRecorded aside(*world); !screens.ui.AskYesNo(question)) return;
                screens.WriteAutosave();
            }
            app.Terminate();
        };
        // A signal or the session ending: nobody is there to answer, so the mission is autosaved
        // and the game ends.
        app.OnEndRequest = [&] {
            Log("asked to end");
            if (screens.WriteAutosave()) Log("the running mission was autosaved");
            app.Terminate();
        };
        app.WouldLoseWork = [&] { return world->gs.scenario != 0; };
        screens.menuScreen.Show();
        // Opened once the menu is up (a sound server may take a while to answer), so that the log
        // names the driver; it closes again until the first effect.
        AudioAvailable();
        if (script) script(*world, screens);
        app.Run();
        app.OnCloseRequest = nullptr;
        app.WouldLoseWork = nullptr;
        app.OnEndRequest = nullptr;
        RestoreStartupMode(shell);
    }
    Log("the game ended");
    CloseLog();
    return 0;
}

}  // namespace dm
