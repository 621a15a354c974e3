// Saving from the world map: the save dialog in the SAVE folder with the proposed name, the file
// name the game writes, and the statistics page opened from the same map.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "../shell/shell_fixture.h"
#include "missions/mission_end_screen.h"
#include "persistence/character_choice.h"
#include "persistence/save_screen.h"
#include "persistence/saved_game.h"
#include "platform/grid.h"

namespace dm::testing {
namespace {

std::string SaveShot(const std::string& name) {
    return OutputPath("save_" + name + ".png");
}

// The point is a corner plus an offset into the button, here (763, 400); the Statistics click
// below uses the same row with x = 662 + 27.
void ClickSave() {
    App().PostClick(748 + 15, 390 + 10);
}

// Each script step names the form it expects and what to do there. The map step recurs because
// both a save and a cancelled dialog lead back to the map.
TEST_F(ShellScreens, TheMapSavesUnderTheProposedOrTypedNameAndShowsTheStatistics) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Saver", "Save Agency"));
    // Day 3 and 14:05 give the name its ending: 3, 14 and 5 in a row without padding make "3145".
    world->gs.day = 3, world->gs.hour = 14, world->gs.minute = 5;
    const std::string proposed = ProposedSaveName(world->gs);
    std::string statisticsTitle;
    Script script({
        {"WorldMapScreen", [] { ClickSave(); }},
        {"SaveDialog",
         [] {
             App().SaveScreen(SaveShot("dialog"));
             App().PostKey(Key::Enter);  // the proposed name
         }},
        {"WorldMapScreen", [] { ClickSave(); }},
        {"SaveDialog", [] { App().PostKey(Key::Escape); }},  // cancelled: nothing written
        {"WorldMapScreen", [] { ClickSave(); }},
        {"SaveDialog",
         [] {
             // End moves the caret behind the proposed name so that the backspaces can empty the
             // field; any rest would end up in the file name checked below.
             App().PressKey(Key::End);
             for (int i = 0; i < 40; ++i) App().PressKey(Key::Backspace);
             // Capitals and a typed extension on purpose: the file is expected in lower case with
             // a further ".sav" behind it.
             App().Type("My Run.SAV");
             App().PostKey(Key::Enter);
         }},
        {"WorldMapScreen", [] { App().PostClick(662 + 27, 390 + 10); }},  // Statistics
        {"MissionEndScreen",
         [&] {
             App().SaveScreen(SaveShot("statistics"));
             // The cast relies on the step's form name. The caption is copied out here because the
             // checks run after the form has closed.
             statisticsTitle = static_cast<MissionEndScreen*>(App().ActiveForm())->resultLabel.Caption;
             App().PostKey(Key::Escape);
         }},
        {"WorldMapScreen", [] { App().ActiveForm()->Close(); }},
    });
    screens->PlayMission();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(statisticsTitle, "STATISTICS");

    // The proposal keeps its capitals while the file is written in lower case, so it is lowered
    // before the comparison. The unsigned char cast matters because std::tolower is undefined for
    // negative values.
    std::string lower = proposed;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string folder = writable + "/SAVE/";
    EXPECT_EQ(lower.substr(lower.size() - 6), " t3145");
    EXPECT_TRUE(std::filesystem::exists(folder + lower + ".sav"));
    EXPECT_TRUE(std::filesystem::exists(folder + "my run.sav.sav"));
    // Two files for three dialogs: a third would mean that the cancelled one had written
    // something.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);

    // What was saved comes back.
    ASSERT_EQ(world->gs.scenario, 0);
    // The scenario was 0 just before, so the 3 expected below has to come from the file.
    ASSERT_TRUE(LoadGame(*world, folder + "my run.sav.sav"));
    EXPECT_EQ(world->gs.names[0].str(), "Saver");
    EXPECT_EQ(world->gs.day, 3);
    EXPECT_EQ(world->gs.scenario, 3);
}

// Returns the first grid on the active form, or null if it has none. The form keeps ownership, so
// the pointer is good for use inside a script step while the dialog is open.
const Grid* FileList() {
    for (Control* c : App().ActiveForm()->Controls())
        if (auto* g = dynamic_cast<Grid*>(c)) return g;
    return nullptr;
}

// Moves the write time back by the given minutes, so that the order by age does not depend on how
// quickly the test writes its files.
void SetAge(const std::string& path, int minutes) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

// Answering No must return to the dialog with the choice intact, since the next Enter has to raise
// the same question again.
TEST_F(ShellScreens, ASavedGameChosenFromTheListIsReplacedAfterTheQuestion) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Saver", "Save Agency"));
    const std::string folder = SaveFolder(*world);
    // Already in the form a save gives the chosen name "old run t1": lower case and one ".sav".
    // Otherwise the second save would create another file instead of replacing this one.
    const std::string old = folder + "/old run t1.sav";
    ASSERT_TRUE(SaveGame(*world, old));
    // Changed after the first save, so the cash read back at the end tells which of the two writes
    // the file holds.
    world->gs.cash = 777777;
    std::string field, note;
    Script script({
        {"WorldMapScreen", [] { ClickSave(); }},
        {"SaveDialog",
         [&] {
             App().PressKey(Key::Down);  // the one saved game of the list
             for (Control* c : App().ActiveForm()->Controls())
                 if (auto* e = dynamic_cast<Edit*>(c)) field = e->Text;
             App().PostKey(Key::Enter);
         }},
        {"MessageBox", [] { App().PostKey(Key::Escape); }},  // No: back to the dialog
        {"SaveDialog", [] { App().PostKey(Key::Enter); }},
        {"MessageBox",
         [] {
             App().SaveScreen(SaveShot("replace"));
             App().PostKey(Key::Enter);  // Yes
         }},
        {"WorldMapScreen",
         [&] {
             note = App().Note();
             App().ActiveForm()->Close();
         }},
    });
    screens->PlayMission();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    // The field shows the name without its extension; with it, the save would append a second one.
    EXPECT_EQ(field, "old run t1");
    EXPECT_EQ(note, kGameSavedNote);
    // The one file, now holding the new cash: no "old run t1.sav.sav" beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    ASSERT_TRUE(LoadGame(*world, old));
    EXPECT_EQ(world->gs.cash, 777777);
}

TEST_F(ShellScreens, TheLoadListIsNewestFirstAndEachRowNamesMissionDayTimeAndCash) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Loader", "Load Agency"));
    const std::string mission = world->gs.missionName.str();
    const std::string folder = SaveFolder(*world);
    struct Save {
        const char* file;
        int day, hour, minute, cash, ageMinutes;
    };
    // The ages disagree with both the alphabet and the order of writing: 1, 60 and 300 minutes put
    // "autosave" first and "a day one" last.
    const Save saves[] = {
        {"a day one", 1, 9, 5, 1000, 300},
        {"autosave", 4, 23, 50, 4444444, 1},
        {"b day four", 4, 14, 0, 40000, 60},
    };
    for (const Save& save : saves) {
        world->gs.day = static_cast<std::uint16_t>(save.day);
        world->gs.hour = static_cast<std::uint8_t>(save.hour);
        world->gs.minute = static_cast<std::uint8_t>(save.minute);
        world->gs.cash = save.cash;
        ASSERT_TRUE(SaveGame(*world, folder + "/" + save.file + ".sav"));
        SetAge(folder + "/" + save.file + ".sav", save.ageMinutes);
    }
    // The temporary stream closes at the end of this statement, so its write cannot disturb the
    // time set next.
    std::ofstream(folder + "/notes.sav") << "not a game";
    SetAge(folder + "/notes.sav", 120);
    // The last save left day 4 in the world, the very value expected after the load, so a new
    // world comes in between.
    NewWorld(*world);

    std::vector<std::vector<std::string>> rows;
    int loadedDay = 0;
    Script script({
        {"OpenDialog",
         [&] {
             const Grid* g = FileList();
             // Row 0 is skipped, as the saves start at row 1. Without a grid the rows stay empty
             // and the comparison fails instead of crashing.
             for (int r = 1; g != nullptr && r < g->RowCount(); ++r)
                 rows.push_back({g->Cell(0, r), g->Cell(1, r), g->Cell(2, r), g->Cell(3, r)});
             App().SaveScreen(SaveShot("load_dialog"));
             App().PressKey(Key::Down);  // past the autosave to the save of the same day
             App().PostKey(Key::Enter);
         }},
        {"WorldMapScreen",
         [&] {
             loadedDay = world->gs.day;
             App().ActiveForm()->Close();
         }},
    });
    screens->LoadGame();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    // The foreign file keeps its place by age, 120 minutes, between the saves of 60 and 300. Here
    // hours and minutes are padded to two digits, unlike in the proposed file name.
    const std::vector<std::vector<std::string>> want = {
        {"autosave", mission, "Day 4  23:50", "4,444,444$"},
        {"b day four", mission, "Day 4  14:00", "40,000$"},
        {"notes", "(not a saved game)", "", ""},
        {"a day one", mission, "Day 1  09:05", "1,000$"},
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(loadedDay, 4);
}

}  // namespace
}  // namespace dm::testing
