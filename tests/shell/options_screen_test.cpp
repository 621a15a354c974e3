// The Options screen from the menu and with F2, the settings file it keeps, and the keys that work
// anywhere: M for the sound, F12 for a screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/settings.h"
#include "platform/picture.h"
#include "platform/sound.h"
#include "shell_fixture.h"

namespace dm::testing {
namespace {

namespace fs = std::filesystem;

// Reads the file itself, not the settings held in memory, so a change that was never written shows
// up. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
Settings Written(const std::string& path) {
    const SettingsRead r = ReadSettings(path);
    EXPECT_FALSE(r.missing) << path;
    EXPECT_TRUE(r.problems.empty());
    return r.settings;
}

// Steps the game until the script has run to its end.
void PlayThrough(Script& script) {
    while (!script.Done() && App().Step(100)) {
        // With no form left, no further step can come up, so waiting would never end. The checks
        // below then report the steps that did not run.
        if (App().ActiveForm() == nullptr) break;
    }
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
}

// Two visits to the screen, one by the menu's button and left with Escape, one by F2 and left with
// Enter. Both ways out must keep the changes, as the expected settings mix those of both visits.
TEST_F(ShellScreens, OptionsFromTheMenuOrF2ChangeTheSettingsAndTheirFile) {
    const std::string file = writable + "/config/settings.ini";
    screens->settings.Use(Settings{}, file);
    screens->menuScreen.Show();
    OptionsScreen& o = screens->F_options;
    Script script({
        {"MenuScreen", [] { App().PostClick(24 + 95, 154 + 19); }},  // "Options"
        {"OptionsScreen",
         [&] {
             App().SaveScreen(ShotPath("options"));
             // PressKey acts at once, while PostKey queues the key for after this step. The three
             // presses here and the one click on louder in the second visit must together end at
             // 80.
             for (int i = 0; i < 3; ++i) App().PressKey(Key::Left);
             ClickControl(o, o.muteCheckBox);
             ClickControl(o, o.autosaveCheckBox);
             App().PostKey(Key::Escape);
         }},
        {"MenuScreen", [] { App().PostKey(Key::F2); }},
        {"OptionsScreen",
         [&] {
             ClickControl(o, o.louderButton);
             ClickControl(o, o.pauseOutOfFocusCheckBox);
             App().PostKey(Key::Enter);
         }},
        {"MenuScreen", [] { App().ActiveForm()->Hide(); }},
    });
    PlayThrough(script);
    // Only four fields differ from the defaults, so comparing whole Settings also proves that no
    // other one was touched.
    Settings want;
    want.soundVolume = 80;
    want.mute = true;
    want.autosave = false;
    want.pauseSoundOnFocusLoss = false;
    EXPECT_EQ(screens->settings.Get(), want);
    EXPECT_EQ(Written(file), want);
}

TEST_F(ShellScreens, OptionsSwitchTheDisplayAsF11AndF10DoAndKeepItWithTheSound) {
    const std::string file = writable + "/settings.ini";
    // The display choice belongs to the application and outlives this test, so it is put back at
    // the end. The known state set next makes both boxes start unticked.
    const DisplayChoice before = App().Display();
    App().ChooseDisplay({false, Scaling::Sharp});
    // A volume other than the default shows whether saving a display change overwrites the sound
    // settings.
    Settings quiet;
    quiet.soundVolume = 30;
    screens->settings.Use(quiet, file);
    Form other;  // F2 works over any screen, not only the menu
    other.Name = "OtherScreen";
    other.Show();
    OptionsScreen& o = screens->F_options;
    Script script({
        {"OtherScreen", [] { App().PostKey(Key::F2); }},
        {"OptionsScreen",
         [&] {
             EXPECT_FALSE(o.fullscreenCheckBox.Checked);
             EXPECT_FALSE(o.pixelPerfectCheckBox.Checked);
             ClickControl(o, o.fullscreenCheckBox);
             ClickControl(o, o.pixelPerfectCheckBox);
             // The change applies on the click, before the screen is left.
             EXPECT_EQ(App().Display(), (DisplayChoice{true, Scaling::PixelPerfect}));
             App().PressKey(Key::F10);  // the screen shows what the key changed
             EXPECT_FALSE(o.pixelPerfectCheckBox.Checked);
             App().PostKey(Key::Escape);
         }},
        {"OtherScreen", [&] { other.Hide(); }},
    });
    PlayThrough(script);
    // Fullscreen comes from the click, Sharp from F10 undoing the pixel-perfect click, and 30 from
    // the settings given at the start.
    const Settings kept = Written(file);
    EXPECT_EQ(kept.displayMode, DisplayModeSetting::Fullscreen);
    EXPECT_EQ(kept.scaling, ScalingSetting::Sharp);
    EXPECT_EQ(kept.soundVolume, 30);
    EXPECT_EQ(screens->settings.Get(), kept);
    App().ChooseDisplay(before);
}

TEST_F(ShellScreens, MTurnsTheSoundOffAndOnAnywhereButInAField) {
    const std::string file = writable + "/settings.ini";
    screens->settings.Use(Settings{}, file);
    screens->menuScreen.Show();
    App().PressKey(Key('M'));
    EXPECT_TRUE(screens->settings.Get().mute);
    EXPECT_EQ(App().Note(), "Sound off (M)");
    // The key writes the file at once, without a visit to the Options screen.
    EXPECT_TRUE(Written(file).mute);
    App().PressKey(Key('M'));
    EXPECT_FALSE(screens->settings.Get().mute);
    EXPECT_EQ(App().Note(), "Sound on");

    // Typing a name: the letter belongs to the field.
    Form f;
    Edit name{f};
    f.Show();
    name.SetFocus();
    App().PressKey(Key('M'));
    // Mute was off before this press, so a key that still reached the shortcut would show here as
    // true.
    EXPECT_FALSE(screens->settings.Get().mute);
    f.Hide();
}

TEST_F(ShellScreens, TheSoundPausesWhileTheWindowIsInTheBackgroundWhenThePlayerWantsIt) {
    // Without a device PlaySound could fail for reasons that have nothing to do with focus.
    if (!AudioAvailable()) GTEST_SKIP() << "no audio device";
    const std::string click = world->AppDir + "\\EFF\\1CLICK.wav";
    // Sends the focus change through SDL's own event queue, the way a real one arrives.
    // ProcessMessages must run before the next PlaySound, or the event would still be waiting.
    auto focus = [](bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
        App().ProcessMessages();
    };
    screens->settings.Use(Settings{}, "");
    EXPECT_TRUE(PlaySound(click));
    focus(false);
    EXPECT_FALSE(PlaySound(click));
    focus(true);
    EXPECT_TRUE(PlaySound(click));
    Settings keepPlaying;
    keepPlaying.pauseSoundOnFocusLoss = false;
    // Changed while the game runs: the next loss of focus must already follow the new setting.
    screens->settings.Change(keepPlaying);
    focus(false);
    EXPECT_TRUE(PlaySound(click));
    // Gives the focus back so that the application is not left in the background state for later
    // tests.
    focus(true);
    StopSound();
}

TEST_F(ShellScreens, F12WritesAPngOfTheCanvasNamedByDateAndTime) {
    screens->screenshotFolder = writable + "/shots";
    screens->menuScreen.Show();
    App().ShowNote("Something else", 5000);  // notes and hints are not part of the picture
    // The reference is taken before F12, with a note showing, and F12 then puts up a note of its
    // own. Equal pixels therefore prove that neither got into the file.
    const Picture canvas = App().Screenshot();
    App().PressKey(Key::F12);
    // ASSERT, because listing a folder that does not exist would throw.
    ASSERT_TRUE(fs::exists(screens->screenshotFolder));
    std::vector<fs::path> shots(fs::directory_iterator(screens->screenshotFolder), {});
    ASSERT_EQ(shots.size(), 1u);
    const std::string name = shots[0].filename().string();
    // rfind from position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(name.rfind("dravenmark_20", 0), 0u) << name;  // dravenmark_YYYY-MM-DD_HH-MM-SS.png
    EXPECT_EQ(name.size(), std::string("dravenmark_2026-01-31_23-59-59.png").size()) << name;
    EXPECT_EQ(App().Note(), "Screenshot saved: " + name);

    std::ifstream in(shots[0], std::ios::binary);
    // The extra parentheses keep the line from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto decoded = DecodePicture(bytes);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->Width(), 800);
    ASSERT_EQ(decoded->Height(), 600);
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differing += decoded->Pixel(x, y) != canvas.Pixel(x, y);
    // PNG is lossless, so not a single pixel may differ.
    EXPECT_EQ(differing, 0);
    // Compressed: the menu's photograph takes about half the 1.44 MB of its raw pixels.
    EXPECT_LT(bytes.size(), 800u * 600u * 3u * 2u / 3u);

    // A second one in the same second gets a name of its own.
    App().PressKey(Key::F12);
    // Had the second picture reused the first one's name, the folder would still hold one file.
    EXPECT_EQ(std::distance(fs::directory_iterator(screens->screenshotFolder), {}), 2);
    screens->menuScreen.Hide();
}

}  // namespace
}  // namespace dm::testing
