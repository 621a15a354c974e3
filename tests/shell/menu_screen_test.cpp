// The main menu, the screen-mode screen, the result dialog and the layout of every form.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

#include "combat/prompts.h"
#include "platform/grid.h"
#include "shell_fixture.h"

namespace dm::testing {
namespace {

TEST_F(ShellScreens, MenuShowsItsPicturesVersionAndCommands) {
    screens->menuScreen.Show();
    App().SaveScreen(ShotPath("0_menu"));
    const Canvas& s = App().Screen();
    EXPECT_TRUE(NotBlank(s));
    EXPECT_GT(PixelsWhere(s, Bounds(670, 3, 110, 16), Reddish), 30);    // "Version: 1.40.0.5"
    EXPECT_GT(PixelsWhere(s, Bounds(24, 41, 190, 38), Yellowish), 30);  // "New Game"
    // The first box of the bottom strip holds a unit picture, not only its black box.
    EXPECT_GT(PixelsWhere(s, Bounds(2, 560, 25, 25), [](Color c) { return c != clBlack; }), 20);
    EXPECT_TRUE(screens->menuScreen.newGameButton.Enabled);
    EXPECT_TRUE(screens->menuScreen.loadGameButton.Enabled);
    // A command whose screen is not given stays visibly disabled.
    screens->menuScreen.OnScoreTables = nullptr;
    screens->menuScreen.UpdateCommands();
    EXPECT_FALSE(screens->menuScreen.scoreTablesButton.Enabled);
}

TEST_F(ShellScreens, MenuCommandsStandInTheirColumn) {
    MenuScreen& m = screens->menuScreen;
    const struct {
        const SpeedButton& button;
        const char* caption;
        int y;
    } cases[] = {
        {m.newGameButton, "New Game", 41},
        {m.loadGameButton, "Load Game", 97},
        {m.optionsButton, "Options", 154},
        {m.scoreTablesButton, "Score Tables", 212},
        {m.helpButton, "Help", 271},
        {m.aboutButton, "About", 329},
        {m.moreGamesButton, "Get More Games", 384},
        {m.exitButton, "Exit", 436},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.button.Caption, c.caption);
        EXPECT_EQ(c.button.Left, 24) << c.caption;
        EXPECT_EQ(c.button.Top, c.y) << c.caption;
    }
}

TEST_F(ShellScreens, AboutShowsTheAboutTextWithOnlyOk) {
    screens->menuScreen.Show();
    std::string title;
    bool memo = false, yesNo = true;
    Script script({{"PromptScreen", [&] {
                        App().SaveScreen(ShotPath("7_about"));
                        title = screens->promptScreen.line1Label.Caption;
                        memo = screens->promptScreen.creditsMemo.Visible;
                        yesNo =
                            screens->promptScreen.yesButton.Visible || screens->promptScreen.noButton.Visible;
                        const PromptScreen& d = screens->promptScreen;
                        App().PostClick(d.Left + 149 + 28, d.Top + 194 + 16);  // OK
                    }}});
    App().PostClick(24 + 40, 329 + 15);  // About
    while (!script.Done() || screens->promptScreen.Visible()) App().Step(50);
    EXPECT_EQ(title, "Dravenmark");
    EXPECT_TRUE(memo);
    EXPECT_FALSE(yesNo);
    EXPECT_EQ(world->gs.promptParams[0], kPromptAbout);
}

TEST_F(ShellScreens, PromptAnswersFollowTheButtonPressed) {
    struct Case {
        int code, p1, p2;
        int buttonX;  // in the dialog
        int tag;
        bool okOnly;
    };
    const Case cases[] = {
        {kPromptSell, 50, 12000, 48, kPromptYes, false},
        {kPromptSell, 50, 12000, 247, kPromptNo, false},
        {kPromptOnlyCargoPlane, 120, 0, 149, kPromptOk, true},
        {kPromptStationDestroyed, 5, 3, 149, kPromptOk, true},
    };
    for (const Case& c : cases) {
        PromptScreen& d = screens->promptScreen;
        bool okOnly = !c.okOnly;
        std::string line1;
        Script script({{"PromptScreen", [&] {
                            okOnly = d.okButton.Visible && !d.yesButton.Visible && !d.noButton.Visible;
                            line1 = d.line1Label.Caption + d.line2Label.Caption;
                            App().PostClick(d.Left + c.buttonX + 28, d.Top + 194 + 16);
                        }}});
        EXPECT_EQ(world->ui->ShowPrompt(c.code, c.p1, c.p2), c.tag) << c.code;
        EXPECT_EQ(okOnly, c.okOnly) << c.code;
        EXPECT_FALSE(d.creditsMemo.Visible) << c.code;
        EXPECT_EQ(line1, PromptTexts(*world, c.code, c.p1, c.p2).lines[0] +
                             PromptTexts(*world, c.code, c.p1, c.p2).lines[1]);
        EXPECT_FALSE(line1.empty()) << c.code;
    }
}

TEST_F(ShellScreens, ModeScreenRunsOnceAndKeepsTheStartupMode) {
    shell.modeScreenDone = false;
    // --window or the settings' display_mode=window: the mode screen still runs, and keeps the window.
    ASSERT_FALSE(App().Display().fullscreen);
    std::vector<std::string> frames;
    App().OnFramePresented = [&] { frames.push_back(App().ActiveForm() ? App().ActiveForm()->Name : ""); };
    screens->menuScreen.Show();  // the first activation opens the mode screen, which closes itself
    App().ProcessMessages();
    App().OnFramePresented = nullptr;
    EXPECT_TRUE(shell.modeScreenDone);
    EXPECT_EQ(App().ActiveForm(), &screens->menuScreen);
    // Nothing to switch: the mode screen never reaches the window, the menu is the first frame.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), "MenuScreen");
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "ScreenModeScreen"), 0);
    const DisplayMode desktop = App().Desktop();
    EXPECT_EQ(shell.startupMode.width, desktop.width);
    EXPECT_EQ(shell.startupMode.height, desktop.height);
    EXPECT_FALSE(shell.modeChanged);
    EXPECT_FALSE(App().Fullscreen());

    bool again = false;
    screens->menuScreen.OnModeScreen = [&] { again = true; };
    screens->menuScreen.Hide();
    screens->menuScreen.Show();
    EXPECT_FALSE(again);
}

// With fullscreen chosen on a desktop other than 800 x 600 the mode screen shows its text for one
// frame while the window goes fullscreen, and the menu is the very next frame: nothing waits.
TEST_F(ShellScreens, TheModeSwitchIsOneFrameAndTheMenuFollows) {
    ASSERT_TRUE(NeedsModeSwitch(MakeStartupMode(App().Desktop().width, App().Desktop().height, 32)));
    App().ChooseDisplay(DisplayChoice{true, Scaling::Sharp});
    std::vector<std::string> frames;
    bool textShown = false;
    App().OnFramePresented = [&] {
        frames.push_back(App().ActiveForm() != nullptr ? App().ActiveForm()->Name : "");
        if (frames.back() == "ScreenModeScreen") {
            const Canvas& screen = App().Screen();
            for (int y = 15; y < 30 && !textShown; ++y)
                for (int x = 10; x < 300 && !textShown; ++x) textShown = screen.Pixel(x, y) != clBlack;
        }
    };
    shell.modeScreenDone = false;
    screens->menuScreen.Show();
    App().ProcessMessages();
    App().OnFramePresented = nullptr;
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), "ScreenModeScreen");
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "ScreenModeScreen"), 1);
    EXPECT_EQ(frames[1], "MenuScreen");
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(App().Fullscreen());
    EXPECT_TRUE(shell.modeChanged);
    RestoreStartupMode(shell);
    EXPECT_FALSE(App().Fullscreen());
    App().ChooseDisplay(DisplayChoice{});
}

// Every form's clickable controls lie inside the form, none covers another, and every button has
// its handler.
TEST_F(ShellScreens, ButtonTablesFitTheirForms) {
    const std::vector<Form*> forms = {&screens->menuScreen,      &screens->scenarioScreen,
                                      &screens->characterScreen, &screens->screenModeScreen,
                                      &screens->promptScreen,    &screens->briefingScreen,
                                      &screens->F_options};
    for (Form* f : forms) {
        std::vector<Control*> active;
        for (Control* c : f->Controls()) {
            const bool button = dynamic_cast<SpeedButton*>(c) || dynamic_cast<Button*>(c);
            const bool input = dynamic_cast<Edit*>(c) || dynamic_cast<ComboBox*>(c) ||
                               dynamic_cast<Grid*>(c) || dynamic_cast<Memo*>(c);
            if (!button && !input) continue;
            if (button) {
                EXPECT_TRUE(static_cast<bool>(c->OnClick)) << f->Name << " " << c->Left << "," << c->Top;
            }
            const Rect r = c->BoundsRect();
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= f->Width && r.bottom <= f->Height &&
                        !r.Empty())
                << f->Name << " " << r.left << "," << r.top;
            active.push_back(c);
        }
        for (std::size_t i = 0; i < active.size(); ++i)
            for (std::size_t j = i + 1; j < active.size(); ++j)
                EXPECT_FALSE(active[i]->BoundsRect().Intersects(active[j]->BoundsRect()))
                    << f->Name << ": " << active[i]->Left << "," << active[i]->Top << " and "
                    << active[j]->Left << "," << active[j]->Top;
    }
}

}  // namespace
}  // namespace dm::testing

namespace dm::testing {
namespace {

// Exit ends the application, so it runs in a child process of its own.
TEST_F(ShellScreens, ExitEndsTheGameAndGivesTheWindowBack) {
    EXPECT_EXIT(
        {
            shell.modeChanged = true;  // as if the start-up had switched to the whole screen
            if (!App().Fullscreen()) App().ToggleFullscreen();
            screens->menuScreen.Show();
            App().Click(24 + 40, 436 + 15);
            std::exit(App().Terminated() && !screens->menuScreen.Visible() && !App().Fullscreen() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dm::testing
