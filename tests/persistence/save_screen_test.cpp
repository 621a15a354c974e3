// Saving from the world map: the save dialog in the SAVE folder with the proposed name, the file
// name the game writes, and the statistics page opened from the same map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../shell/shell_fixture.h"
#include "missions/mission_end_screen.h"
#include "persistence/saved_game.h"
#include "shell/character_choice.h"

namespace dm::testing {
namespace {

std::string SaveShot(const std::string& name) {
    return OutputPath("save_" + name + ".png");
}

void ClickSave() {
    App().PostClick(748 + 15, 390 + 10);
}

TEST_F(ShellScreens, TheMapSavesUnderTheProposedOrTypedNameAndShowsTheStatistics) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Saver", "Save Agency"));
    world->gs.day = 3, world->gs.hour = 14, world->gs.minute = 5;
    const std::string proposed = ProposedSaveName(world->gs);
    std::string statisticsTitle;
    Script script({
        {"Tf_mapa", [] { ClickSave(); }},
        {"SaveDialog",
         [] {
             App().SaveScreen(SaveShot("dialog"));
             App().PostKey(Key::Enter);  // the proposed name
         }},
        {"Tf_mapa", [] { ClickSave(); }},
        {"SaveDialog", [] { App().PostKey(Key::Escape); }},  // cancelled: nothing written
        {"Tf_mapa", [] { ClickSave(); }},
        {"SaveDialog",
         [] {
             App().PressKey(Key::End);
             for (int i = 0; i < 40; ++i) App().PressKey(Key::Backspace);
             App().Type("My Run.SAV");
             App().PostKey(Key::Enter);
         }},
        {"Tf_mapa", [] { App().PostClick(662 + 27, 390 + 10); }},  // Statistics
        {"TF_pobeda",
         [&] {
             App().SaveScreen(SaveShot("statistics"));
             statisticsTitle = static_cast<TF_pobeda*>(App().ActiveForm())->lbPOBEDA.Caption;
             App().PostKey(Key::Escape);
         }},
        {"Tf_mapa", [] { App().ActiveForm()->Close(); }},
    });
    screens->PlayMission();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(statisticsTitle, "STATISTICS");

    std::string lower = proposed;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string folder = writable + "/SAVE/";
    EXPECT_EQ(lower.substr(lower.size() - 6), " t3145");
    EXPECT_TRUE(std::filesystem::exists(folder + lower + ".sav"));
    EXPECT_TRUE(std::filesystem::exists(folder + "my run.sav.sav"));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);

    // What was saved comes back.
    ASSERT_EQ(world->gs.scenario, 0);
    ASSERT_TRUE(LoadGame(*world, folder + "my run.sav.sav"));
    EXPECT_EQ(world->gs.names[0].str(), "Saver");
    EXPECT_EQ(world->gs.day, 3);
    EXPECT_EQ(world->gs.scenario, 3);
}

}  // namespace
}  // namespace dm::testing
