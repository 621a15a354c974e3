// The game's screens joined together: the Ui the rules open modal screens through, and the
// screens of the start-up created once in the game's order, with the way from the menu through a
// new or loaded game to the world map and back.
#pragma once

#include <memory>
#include <string>

#include "combat/prompt_screen.h"
#include "data/ui.h"
#include "missions/briefing_screen.h"
#include "missions/scenario_screen.h"
#include "persistence/autosave.h"
#include "persistence/character_screen.h"
#include "shell/game_settings_ui.h"
#include "shell/menu_screen.h"
#include "shell/mode_screen.h"
#include "shell/options_screen.h"
#include "shell/startup.h"
#include "shell/tutorial_screen.h"

namespace dm {

struct World;

class GameUi : public Ui {
public:
    GameUi(World& w, PromptScreen& prompt);

    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool AskYesNo(const std::string& text) override;
    int ShowPrompt(int code, int p1, int p2) override;
    void ShowDailyReport(World& w, const DailyReport& report) override;
    void RunEncounter(World& w, CombatContext& context) override;
    void ShowFlight(World& w, const FlightAnimation& flight) override;
    void ShowMissionEnd(World& w) override;
    void Pause(int ms) override;
    void PlayEffect(int code) override;
    void ShowTutorialPage(World& w, int step) override;
    // A mission begins (or a saved one goes on): its first battle will say what the HQ is.
    void NewMission() { agentWarned_ = false; }

private:
    World& w_;
    PromptScreen& prompt_;
    bool agentWarned_ = false;

public:
    // The tutorial's window, created once; every screen it explains opens it through here.
    TutorialPageScreen tutorialPageScreen{w_};
};

// Every screen of the start-up, created once in the game's order (the menu first), and the keys
// that work anywhere: F2 the Options, F12 a screenshot, M the sound off and on.
class GameScreens {
public:
    // Installs the game's Ui into the world and the keys into the application; the world must
    // have been started up.
    GameScreens(World& w, ShellState& shell);
    ~GameScreens();

    // Menu commands.
    void NewGame();
    void LoadGame();
    void About();
    void Options();
    // The world map of the running mission; when it closes the world is reset for a new game
    // and the menu returns.
    void PlayMission();

    // A key pressed anywhere; true when it was one of the game's own.
    bool HotKey(Key key);
    // The canvas as a PNG in the screenshot folder, named by date and time; the file or empty.
    std::string SaveScreenshot();
    // The running mission as it was last at rest, to "\SAVE\autosave.sav", when the player has
    // the autosave on: at the end of a day and before the program ends. True when written.
    bool WriteAutosave();
    // Whether WriteAutosave would write now.
    bool AutosaveWanted() const;

    World& world;
    ShellState& shell;
    GameSettings settings;
    Autosave autosave;
    // Where F12 puts its pictures; the user folder's "screenshots" unless set.
    std::string screenshotFolder;
    MenuScreen menuScreen;
    ScenarioScreen scenarioScreen;
    CharacterScreen characterScreen;
    ScreenModeScreen screenModeScreen;
    PromptScreen promptScreen;
    BriefingScreen briefingScreen;
    OptionsScreen F_options{world, settings};
    GameUi ui;
};

}  // namespace dm
