/*
 * Joins the rules to what the player sees and hears. GameUi turns the rules' requests into
 * screens, sounds and pauses, and passes the player's yes or no through act::Answer. GameScreens
 * owns the screens, puts its GameUi into the world and wires the callbacks of the menu and the
 * application. Control runs from the menu through NewGame or LoadGame into PlayMission, which
 * stays in the world map until that closes, then resets the world and shows the menu again. A
 * nonzero gs.scenario is the shared sign that a mission is set up.
 */
#include "shell/game_ui.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "actions/actions.h"
#include "actions/wiring.h"
#include "base/log.h"
#include "combat/battle.h"
#include "combat/encounter_screen.h"
#include "combat/operations.h"
#include "combat/prompts.h"
#include "data/action_log.h"
#include "data/world.h"
#include "missions/mission_end_screen.h"
#include "missions/score_screen.h"
#include "persistence/save_screen.h"
#include "persistence/saved_game.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "shell/quick_help_screen.h"
#include "trade/escort_screen.h"
#include "trade/market_prices.h"
#include "trade/market_screen.h"
#include "trade/station_screen.h"
#include "trade/stations_overview_screen.h"
#include "travel/flight_screen.h"
#include "travel/map_screen.h"
#include "world/daily_report_screen.h"

namespace dm {

namespace {

MsgIcon IconFor(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return MsgIcon::Warning;
        case MessageIcon::Error:
            return MsgIcon::Error;
        case MessageIcon::Exclamation:
            return MsgIcon::Exclamation;
        // Leaves the switch for the return below, which also serves any value outside the enum.
        case MessageIcon::Information:
            break;
    }
    return MsgIcon::Information;
}

}  // namespace

GameUi::GameUi(World& w, PromptScreen& prompt) : w_(w), prompt_(prompt) {}

void GameUi::ShowMessage(const std::string& text, MessageIcon icon) {
    MessageBox(text, "", MsgButtons::Ok, IconFor(icon));
}

// Any result but mrYes counts as no. The question RunGame asks on closing the window comes through
// here too, under its own NotRecorded guard.
bool GameUi::AskYesNo(const std::string& text) {
    // The rules' question (deploy without units?) is answered as the engine's "answer yes|no".
    return act::Answer(w_, MessageBox(text, "", MsgButtons::YesNo, MsgIcon::Question) == mrYes);
}

int GameUi::ShowPrompt(int code, int p1, int p2) {
    const int answer = prompt_.Ask(code, p1, p2);
    // A question's answer is the player's, as the engine's "answer yes|no"; a notice is not.
    if (!PromptTexts(w_, code, p1, p2).okOnly) act::Answer(w_, answer == kPromptYes);
    return answer;
}

void GameUi::ShowDailyReport(World& w, const DailyReport& report) {
    ShowDailyReportScreen(w, report);
}

void GameUi::RunEncounter(World& w, CombatContext& context) {
    // The first battle of a mission where the agent is the HQ says so.
    const bool warn = !agentWarned_ && !AgentWarning(w).empty();
    // Set only once a warning is due, so a battle for which AgentWarning is empty leaves the
    // notice for a later one. NewMission clears it.
    agentWarned_ = agentWarned_ || warn;
    ShowCombatScreen(w, *this, context, ShowQuickHelp, warn);
}

void GameUi::ShowFlight(World& w, const FlightAnimation& flight) {
    ShowFlightScreen(w, flight);
}

void GameUi::ShowMissionEnd(World& w) {
    // The world is reset by whoever opened the map, once the map has closed.
    ShowMissionEndScreen(w, kMissionEndPage, ShowQuickHelp);
    // Only a won mission leads on to entering a score; any other outcome ends with the page above.
    if (w.gs.missionOutcome == kWon) ShowScoreTables(w, kEnterScore);
}

void GameUi::Pause(int ms) {
    App().Pause(ms);
}

void GameUi::PlayEffect(int code) {
    const std::string file = EffectFileName(w_, code);
    // A code without a file name is silent.
    if (!file.empty()) PlaySound(w_.AppDir + "\\EFF\\" + file);
}

void GameUi::ShowTutorialPage(World&, int step) {
    tutorialPageScreen.Open(step);
}

// Members are built in the order the class declares them, not the order written here: promptScreen
// has to stand before ui, which keeps a reference to it. The callbacks below capture this, so the
// object must stay at one address until the destructor has cleared those held by the application.
GameScreens::GameScreens(World& w, ShellState& s)
    : world(w),
      shell(s),
      menuScreen(w, s),
      scenarioScreen(w),
      characterScreen(w),
      screenModeScreen(w, s),
      promptScreen(w),
      briefingScreen(w),
      ui(w, promptScreen) {
    world.ui = &ui;
    menuScreen.OnModeScreen = [this] { screenModeScreen.ShowModal(); };
    menuScreen.OnNewGame = [this] { NewGame(); };
    menuScreen.OnLoadGame = [this] { LoadGame(); };
    menuScreen.OnAbout = [this] { About(); };
    menuScreen.OnOptions = [this] { Options(); };
    menuScreen.OnScoreTables = [this] { ShowScoreTables(world, kBrowseScores); };
    menuScreen.UpdateCommands();
    characterScreen.OnBriefing = [this] { briefingScreen.ShowModal(); };
    briefingScreen.OnTutorial = [this] { ui.tutorialPageScreen.Open(kTutorialBriefingStep); };
    App().OnHotKey = [this](Key k) { return HotKey(k); };
    App().OnFocusChanged = [this](bool focused) { settings.FocusChanged(focused); };
    // Through the same settings as the sound's, so that neither change writes over the other.
    App().OnDisplayChanged = [this] {
        settings.DisplayChosen(App().Display());
        if (F_options.Visible()) F_options.ShowSettings();
    };
}

GameScreens::~GameScreens() {
    // Cleared only while it still points here, so that a Ui installed later by someone else is
    // left alone.
    if (world.ui == &ui) world.ui = nullptr;
    App().OnHotKey = nullptr;
    App().OnFocusChanged = nullptr;
    App().OnDisplayChanged = nullptr;
}

void GameScreens::Options() {
    // F2 works anywhere, even with the Options already open; the check keeps a second run from
    // starting inside the first.
    if (!F_options.Visible()) F_options.Run();
}

bool GameScreens::HotKey(Key key) {
    if (key == Key::F2) {
        Options();
    } else if (key == Key::F12) {
        const std::string file = SaveScreenshot();
        App().ShowNote(file.empty() ? "The screenshot could not be saved"
                                    : "Screenshot saved: " + std::filesystem::path(file).filename().string());
    } else if (key == Key('M')) {
        Settings s = settings.Get();
        s.mute = !s.mute;
        settings.Change(s);
        // The Options may be open behind the key press and would otherwise go on showing the old
        // mute setting.
        if (F_options.Visible()) F_options.ShowSettings();
        App().ShowNote(s.mute ? "Sound off (M)" : "Sound on");
    } else {
        return false;
    }
    return true;
}

std::string GameScreens::SaveScreenshot() {
    namespace fs = std::filesystem;
    std::string folder = screenshotFolder;
    if (folder.empty()) {
        // The resolver answers for files, so it is asked about a made-up picture name and the
        // folder is taken from the reply. An empty reply leaves the folder empty, which ends in
        // the failure below.
        const std::string inside = App().Paths().ForWriting("\\screenshots\\shot.png");
        if (!inside.empty()) folder = fs::path(inside).parent_path().string();
    }
    std::error_code ec;
    // The comma makes ec the test, not the return value: create_directories returns false for a
    // folder that already exists, which is no failure.
    if (folder.empty() || (fs::create_directories(folder, ec), ec)) {
        Log("no folder for screenshots" +
            (folder.empty() ? std::string() : ": " + folder + ": " + ec.message()));
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp takes 19 characters and its closing zero, well within the 32.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string path = folder + "/dravenmark_" + stamp + ".png";
    // Shots within the same second get a number: the second ends in "-2", the third in "-3". If
    // exists itself fails it returns false, so the loop ends and the save below reports any
    // trouble.
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder + "/dravenmark_" + stamp + "-" + std::to_string(n) + ".png";
    if (!App().Screenshot().SaveToFile(path)) {
        Log("cannot write the screenshot " + path);
        return {};
    }
    Log("screenshot " + path);
    return path;
}

bool GameScreens::AutosaveWanted() const {
    // A mission decided since it was last at rest is not kept: its end is on the screen.
    return settings.Get().autosave && autosave.Holds() && MayAutosave(world);
}

bool GameScreens::WriteAutosave() {
    // Checked again here although callers may have asked already, since RunGame calls this on
    // closing and on an end request whether or not a mission runs.
    if (!AutosaveWanted()) return false;
    const FileResult written = autosave.Write(App().Paths().ForWriting(kAutosaveGamePath));
    if (!written) {
        Log(written.message);
        App().ShowNote(written.message, 4000);
        return false;
    }
    App().ShowNote(kGameSavedNote);
    return true;
}

void GameScreens::NewGame() {
    menuScreen.Hide();
    // The character selection opens only after the scenario screen returns true; leaving either
    // one falls through to the clean-up and the menu.
    if (scenarioScreen.Run() && characterScreen.Run()) {
        PlayMission();
        return;
    }
    // Left before the mission began: nothing of it may stay for the next one.
    if (world.gs.scenario != 0) act::NewGame(world);
    menuScreen.Show();
}

void GameScreens::LoadGame() {
    const auto chosen = ChooseSavedGame(world);
    // The menu is hidden only after a successful load, so cancelling here or failing below leaves
    // the player where they were.
    if (!chosen) return;
    RecordSeed(world);  // as the engine's `load`: the clock's reading the seed the log replays
    const FileResult loaded = act::Load(world, *chosen);
    if (!loaded) {
        MessageBox(loaded.message, "Load Game", MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    menuScreen.Hide();
    PlayMission();
}

void GameScreens::About() {
    promptScreen.Ask(kPromptAbout, 0, 0);
}

void GameScreens::PlayMission() {
    if (world.gs.scenario == 0) {  // the tutorial was quit on the briefing: no mission to play
        menuScreen.Show();
        return;
    }
    // Done for new and loaded missions alike, before the map can start a battle.
    ui.NewMission();
    MapScreenHooks hooks;
    hooks.tutorialStep = [this](World&) { return ui.tutorialPageScreen.Step(); };
    hooks.showTutorialPage = [this](World&, int step) { ui.tutorialPageScreen.Open(step); };
    hooks.showHelp = [](World& w) { ShowQuickHelp(w, 1); };
    hooks.showBriefing = [this](World&) { briefingScreen.ShowModal(); };
    hooks.runOperation = [this](World& w, int code) {
        // The confirmation goes through act::Answer, so it is recorded like the other yes or no
        // questions, and its result decides whether the operation goes on.
        RunAgencyOperation(w, ui, code, [](World& world, int tag) {
            return act::Answer(world, ConfirmOperation(world, tag));
        });
    };
    hooks.showStatistics = [](World& w) { ShowMissionEndScreen(w, kStatisticsPage, ShowQuickHelp); };
    hooks.saveGame = [](World& w) { ShowSaveGameScreen(w); };
    hooks.openMarket = [this](World& w) {
        ShowMarketScreen(
            w, {ShowQuickHelp, [this](World&, int step) { ui.tutorialPageScreen.Open(step); },
                [this](World&, Canvas& c) { ui.tutorialPageScreen.PaintHints(TutorialScreen::Market, c); }});
    };
    hooks.openEscort = [](World& w) { ShowEscortScreen(w, GameTradeHooks()); };
    hooks.openStation = [this](World& w) {
        VisitOrEstablishStation(w, {GameTradeHooks(), ShowQuickHelp,
                                    [this](World&, int step) { ui.tutorialPageScreen.Open(step); }});
    };
    hooks.openStationsOverview = [](World& w) { ShowStationsOverview(w); };
    hooks.atRest = [this](World& w, bool dayEnded) {
        // The resting state is taken first, so that the save at a day's end holds the day just
        // finished and not the rest before it.
        autosave.AtRest(w);
        if (dayEnded) WriteAutosave();
    };
    // Returns only when the map has closed; all that follows is the way back to the menu. The
    // hooks are local and need to last just this long.
    ShowWorldMap(world, hooks);
    // Comes after the map, so an end request during play, which autosaves before it terminates,
    // still finds the mission held.
    autosave.Forget();
    // A game ended from outside may leave a step of the mission open: that is no action to replay.
    if (App().Terminated())
        NewWorld(world);
    else
        act::NewGame(world);
    ui.tutorialPageScreen.Restart();
    menuScreen.Show();
}

}  // namespace dm
