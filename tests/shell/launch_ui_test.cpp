// The display through the game's own start: the command line and the settings choose it, and the
// player's F11 and F10 are written back into the settings for the next run.
#include "shell/launch_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "persistence/settings.h"
#include "platform/application.h"
#include "shell/game_ui.h"
#include "shell_fixture.h"

namespace dm::testing {
namespace {

TEST(LaunchDisplay, TheCommandLineOutranksTheSettingsAndThePlayersChoiceIsKept) {
    Settings s;
    EXPECT_EQ(DisplayFromSettings(s, std::nullopt), (DisplayChoice{true, Scaling::Sharp}));  // the defaults
    s.displayMode = DisplayModeSetting::Window;
    s.scaling = ScalingSetting::PixelPerfect;
    EXPECT_EQ(DisplayFromSettings(s, std::nullopt), (DisplayChoice{false, Scaling::PixelPerfect}));
    EXPECT_EQ(DisplayFromSettings(s, true), (DisplayChoice{true, Scaling::PixelPerfect}));
    KeepDisplay(s, DisplayChoice{true, Scaling::Sharp});
    EXPECT_EQ(s.displayMode, DisplayModeSetting::Fullscreen);
    EXPECT_EQ(s.scaling, ScalingSetting::Sharp);
}

TEST(LaunchDisplay, TheDisplayKeysOfARunAreInTheSettingsOfTheNext) {
    const std::string user = ScratchFolder("launch_user"), config = ScratchFolder("launch_config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_STATE_HOME", ScratchFolder("launch_state").c_str(), 1);  // the run's log
    std::vector<std::string> words = {"dravenmark", "--window",   "--data-dir",
                                      DM_GAME_DIR,  "--user-dir", user};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    bool windowAtFirst = true;
    Timer script;
    const int status = RunGame(int(argv.size()), argv.data(), [&](World&, GameScreens& screens) {
        script.Interval = 20;
        script.OnTimer = [&] {
            if (App().ActiveForm() != &screens.menuScreen) return;
            script.SetEnabled(false);
            windowAtFirst = !App().Fullscreen();
            App().PostKey(Key::F11);
            App().PostKey(Key('M'));  // the sound's setting and the display's are kept together
            App().PostKey(Key::F10);
            App().PostKey(Key::F11);
            App().PostKey(Key::F11);
            App().ProcessMessages();
            App().Terminate();
        };
        script.SetEnabled(true);
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(windowAtFirst);  // --window, whatever the settings said
    const SettingsRead kept = ReadSettings(config + "/dravenmark/settings.ini");
    EXPECT_EQ(kept.settings.displayMode, DisplayModeSetting::Fullscreen);
    EXPECT_EQ(kept.settings.scaling, ScalingSetting::PixelPerfect);
    EXPECT_TRUE(kept.settings.mute);
}

}  // namespace
}  // namespace dm::testing
