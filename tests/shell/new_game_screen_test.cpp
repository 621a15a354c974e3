// A player's way from the menu through a new game to the world map, screen by screen, with a
// screenshot of each in the test output folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/scenarios.h"
#include "persistence/character_choice.h"
#include "persistence/profile.h"
#include "persistence/saved_game.h"
#include "shell/drawings_ui.h"
#include "shell_fixture.h"

namespace dm::testing {
namespace {

// NewGame() returns only once the map has closed, so the whole walk happens inside that one call.
// Each script step is tied to a form by name, checks what that form shows and posts the input that
// brings up the next step. Where a name stands twice, the second step sees the form after the
// first one's input was handled.
TEST_F(ShellScreens, NewGameLeadsThroughScenarioCharacterAndBriefingToTheMap) {
    std::string mapName;
    int chosenScenario = 0;
    Script script({
        {"ScenarioScreen",
         [&] {
             App().SaveScreen(ShotPath("1_scenarios"));
             EXPECT_TRUE(NotBlank(App().Screen()));
             const Canvas& s = App().Screen();
             // Cell takes the column first, then the row. Row 0 is the header, so scenario 1
             // stands in row 1 and the row count below is one more than the number of scenarios.
             EXPECT_EQ(screens->scenarioScreen.scenarioGrid.Cell(2, 1),
                       std::string(ScenarioRecord(*world, 1)->name.view()));
             EXPECT_EQ(screens->scenarioScreen.scenarioGrid.RowCount(), FilledScenarioCount(*world) + 1);
             // The details panel's yellow labels and the grid's rows are drawn.
             EXPECT_GT(PixelsWhere(s, Bounds(350, 10, 100, 80), Yellowish), 50);
             // Rows are 20 high below y = 40. Three of them, the header and two scenarios, end at
             // 100, and 10 more lands inside row 3, at y = 110.
             App().PostClick(120, 40 + 20 * 3 + 10);  // the third scenario
         }},
        {"ScenarioScreen",
         [&] {
             App().SaveScreen(ShotPath("2_scenario_chosen"));
             chosenScenario = screens->scenarioScreen.Highlighted();
             App().PostClick(203 + 60, 223 + 15);  // Select
         }},
        {"CharacterScreen",
         [&] {
             App().SaveScreen(ShotPath("3_characters"));
             EXPECT_TRUE(NotBlank(App().Screen()));
             EXPECT_EQ(world->gs.scenario, 3);
             // The first box starts 10 into the strip and the second one pitch further on; 50 more
             // lands inside it.
             App().PostClick(kCharacterStripX + 10 + kCharacterPitch + 50,
                             kCharacterStripY + 50);  // the second character
             // The click gives the field the focus and the text goes to whatever has it, so each
             // click must be posted before its text.
             App().PostClick(45 + 20, 284 + 10);
             App().PostText("Ann Marlow");
             App().PostClick(45 + 20, 356 + 10);
             App().PostText("Northwind");
         }},
        {"CharacterScreen",
         [&] {
             App().SaveScreen(ShotPath("4_character_chosen"));
             const Canvas& s = App().Screen();
             // Characters count from 1, as scenarios do, so the second box is 2 and not 1.
             EXPECT_EQ(screens->characterScreen.Strip().selected, 2);
             // The red frame around the chosen box and its card.
             const Rect box = Bounds(kCharacterStripX + 10 + kCharacterPitch, kCharacterStripY + 5,
                                     kCharacterBox, kCharacterBox);
             // The frame lies outside the box, 3 pixels wide. The rectangle ends at box.top, so
             // only the frame's upper edge is counted and red in the portrait cannot pass for it.
             EXPECT_GT(PixelsWhere(s, Rect(box.left - 3, box.top - 3, box.right + 3, box.top), Reddish), 200);
             EXPECT_GT(PixelsWhere(s, Bounds(521, 445, 100, 74), [](Color c) { return c == clBlue; }), 50);
             App().PostClick(552 + 50, 540 + 15);  // Confirm
         }},
        {"BriefingScreen",
         [&] {
             App().SaveScreen(ShotPath("5_briefing"));
             EXPECT_TRUE(NotBlank(App().Screen()));
             const Canvas& s = App().Screen();
             EXPECT_GT(PixelsWhere(s, Bounds(5, 10, 300, 30), Reddish), 50);     // the mission name
             EXPECT_GT(PixelsWhere(s, Bounds(5, 264, 200, 20), Yellowish), 50);  // "Mission Briefing"
             App().PostClick(200, 200);
         }},
        {"WorldMapScreen",
         [&] {
             App().SaveScreen(ShotPath("6_map"));
             EXPECT_TRUE(NotBlank(App().Screen(), Bounds(0, 0, 600, 552)));  // the map itself
             // The name is copied before Close, since the form is no longer the active one
             // afterwards.
             mapName = App().ActiveForm()->Name;
             App().ActiveForm()->Close();
         }},
    });

    // The script has to exist before this call, because nothing after it runs until the last step
    // has closed the map.
    screens->NewGame();

    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(chosenScenario, 3);
    EXPECT_EQ(mapName, "WorldMapScreen");
    // The map closed: the world is reset and the menu is back.
    EXPECT_EQ(world->gs.scenario, 0);
    EXPECT_TRUE(screens->menuScreen.Visible());
}

// This starts straight at the character screen: StartSelectedMission does what choosing a scenario
// would have done. It covers a refused Confirm, the length limit of the player's name, a company
// picked from the list, and what is kept on disk.
TEST_F(ShellScreens, ConfirmTakesTheCharacterAndTheNamesAndRemembersThem) {
    world->UiScale = 1.0;
    ASSERT_TRUE(StartSelectedMission(*world, 5));
    Script script({
        {"CharacterScreen",
         [&] {
             // Posted input is handled in order, so this Confirm comes before any character is
             // chosen. Were it accepted, the next step would find the briefing instead of this
             // screen.
             App().PostClick(552 + 50, 540 + 15);  // Confirm with nothing chosen: nothing happens
             App().PostClick(kCharacterStripX + 30, kCharacterStripY + 50);
             App().PostClick(45 + 20, 284 + 10);
             // The field keeps 18 characters: "A name much longer" is exactly that, and " than
             // eighteen" is dropped.
             App().PostText("A name much longer than eighteen");
             // This click comes last so that the list is open when the next step sends its arrow
             // keys.
             App().PostClick(241 + 20, 356 + 10);  // the drop-down
         }},
        {"CharacterScreen",
         [&] {
             EXPECT_TRUE(screens->characterScreen.Visible());
             App().PostKey(Key::Down);
             App().PostKey(Key::Down);
             // Enter goes to the open list and only takes its entry; the screen stays up, which is
             // why Confirm needs a step of its own.
             App().PostKey(Key::Enter);  // "SpyCom"
         }},
        {"CharacterScreen", [&] { App().PostClick(552 + 50, 540 + 15); }},
        {"BriefingScreen", [&] { App().PostKey(Key::Enter); }},
    });
    // Run covers the briefing as well, so the script is complete when it returns true.
    EXPECT_TRUE(screens->characterScreen.Run());
    EXPECT_TRUE(script.Done());

    EXPECT_EQ(world->UnitSlots[0].unit, 1);
    EXPECT_EQ(world->gs.names[0].str(), "A name much longer");
    EXPECT_EQ(world->gs.names[1].str(), "SpyCom");
    // A fresh Profile is read back from disk, so the names can only come from what Confirm wrote.
    Profile saved;
    ASSERT_TRUE(LoadProfile(App().Paths(), saved));
    EXPECT_EQ(saved.playerName, "A name much longer");
    EXPECT_EQ(saved.companyName, "SpyCom");
}

}  // namespace
}  // namespace dm::testing

namespace dm::testing {
namespace {

TEST_F(ShellScreens, LoadGameOpensTheSavedMissionOnTheMap) {
    ASSERT_TRUE(StartSelectedMission(*world, 6));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Saved Player", "Saved Agency"));
    // The name is copied out here because NewWorld below wipes the world it is read from.
    const std::string name(world->gs.missionName.view());
    std::filesystem::create_directories(writable + "/SAVE");
    ASSERT_TRUE(SaveGame(*world, writable + "/SAVE/mission.sav"));
    // With the world emptied after saving, whatever the map step finds must have come through
    // loading.
    NewWorld(*world);
    ASSERT_EQ(world->gs.scenario, 0);

    std::string loadedName, agent;
    int loadedFlag = 0, marketRows = 0;
    Script script({
        {"OpenDialog",
         [&] {
             App().SaveScreen(ShotPath("8_load_dialog"));
             App().PostKey(Key::Enter);  // the one saved game is proposed
         }},
        {"WorldMapScreen",
         [&] {
             // The values are taken while the map is up, since closing it resets the world; they
             // are compared after LoadGame returns.
             loadedName = world->gs.missionName.str();
             agent = world->gs.names[0].str();
             loadedFlag = world->gs.loadedGame;
             marketRows = world->MarketStock.count();
             App().ActiveForm()->Close();
         }},
    });
    screens->menuScreen.Show();
    screens->LoadGame();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(loadedName, name);
    EXPECT_EQ(agent, "Saved Player");
    EXPECT_EQ(loadedFlag, 1);
    EXPECT_GT(marketRows, 0);
    EXPECT_TRUE(screens->menuScreen.Visible());
}

// Escape on the first screen must end NewGame at once. No character screen is scripted, and the
// scenario number stays 0, the value for no mission.
TEST_F(ShellScreens, LeavingTheScenarioSelectionReturnsToTheMenuWithNothingStarted) {
    Script script({{"ScenarioScreen", [&] { App().PostKey(Key::Escape); }}});
    screens->NewGame();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(world->gs.scenario, 0);
    EXPECT_TRUE(screens->menuScreen.Visible());
}

}  // namespace
}  // namespace dm::testing
