// The score table screen: browsing any table from the menu, and the entry after a won mission.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../shell/shell_fixture.h"
#include "base/file_io.h"
#include "missions/score_screen.h"
#include "persistence/character_choice.h"
#include "persistence/score_table.h"

namespace dm::testing {
namespace {

// Drives the score table screen through scripted visits and checks its captions, its pixels and
// the table files on disk. A script step runs while its form is on top, and the calls that open
// the screen come back after the last step has closed it, so checks placed after those calls see
// the state left behind. Tables are seeded as files before the screen opens. Two tests browse from
// the menu, and two enter a won mission's score, one of them with a table path that can be neither
// read nor written.
std::string ScoreShot(const std::string& name) {
    return OutputPath("score_" + name + ".png");
}

bool Navy(Color c) {
    return c == clNavy;
}

class ScoreScreens : public ShellScreens {
protected:
    // Saves a table whose slot 0 alone is filled; the other slots stay value-initialised, which
    // the tests count as blank. A failed ASSERT in here leaves only this helper, so the calling
    // test would still run on.
    void WriteTable(int table, std::int32_t best) {
        TScoreTable t{};
        t[0].playerName = "Old Hand";
        t[0].companyName = "Old Firm";
        t[0].score = best;
        t[0].entryMark = kScoreEntryMark;
        t[0].days = 4;
        t[0].hours = 7;
        ASSERT_EQ(ReplaceFile(ScoreTableFile(App().Paths(), table), EncodeScoreTable(t)), "");
    }
};

TEST_F(ScoreScreens, BrowsingShowsTheFirstTableAndTheChosenOne) {
    const std::vector<int> listed = ListedScenarios(*world);
    // The test reads listed[2], so fewer than three scenarios must stop it here.
    ASSERT_GE(listed.size(), 3u);
    const int third = listed[2];
    WriteTable(world->Scenarios[third].scoreTable, 4321);

    std::string firstName, chosenName;
    int chosenScenario = 0, listAfter = -1;
    Script script({{"ScoreScreen", [&] {
                        auto& f = *static_cast<ScoreScreen*>(App().ActiveForm());
                        firstName = f.scenarioNameLabel.Caption;
                        EXPECT_FALSE(IsShownScore(f.Entries()[0]));  // a fresh table is blank
                        // List item 0 is not a scenario, so item k stands for listed[k - 1]: item
                        // 3 selects listed[2], the table seeded above.
                        f.tableList.ItemIndex = 3;
                        f.OnTableListChange();
                        chosenName = f.scenarioNameLabel.Caption;
                        // Captured while the form is open, because closing it sets the scenario
                        // back to 0.
                        chosenScenario = world->gs.scenario;
                        listAfter = f.tableList.ItemIndex;
                        App().SaveScreen(ScoreShot("browse"));
                        const Canvas& s = App().Screen();
                        EXPECT_TRUE(NotBlank(s));
                        EXPECT_GT(PixelsWhere(s, Bounds(22, 102, 120, 16), Navy), 30);     // "Old Hand"
                        EXPECT_GT(PixelsWhere(s, Bounds(665, 102, 60, 16), Reddish), 20);  // 4321
                        App().PostClick(689 + 40, 1 + 11);                                 // Close
                    }}});
    screens->menuScreen.Show();
    screens->menuScreen.scoreTablesButton.Click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(firstName, world->Scenarios[1].name.str());
    EXPECT_EQ(chosenName, world->Scenarios[third].name.str());
    EXPECT_EQ(chosenScenario, third);
    // The choice does not stay selected: the list is back at item 0 once the table has changed.
    EXPECT_EQ(listAfter, 0);
    // Leaving the tables resets the world: the chosen scenario is not left behind.
    EXPECT_EQ(world->gs.scenario, 0);
}

TEST_F(ScoreScreens, TheFirstTableShowsItsEntriesOnTheFirstFrame) {
    WriteTable(world->Scenarios[1].scoreTable, 777);
    bool shown = false;
    Script script({{"ScoreScreen", [&] {
                        // Nothing has repainted the screen since it opened.
                        const Canvas& s = App().Screen();
                        EXPECT_GT(PixelsWhere(s, Bounds(22, 102, 120, 16), Navy), 30);     // "Old Hand"
                        EXPECT_GT(PixelsWhere(s, Bounds(665, 102, 60, 16), Reddish), 20);  // 777
                        // Proves the step ran; otherwise its pixel checks could be skipped without
                        // a failure.
                        shown = true;
                        App().PostKey(Key::Escape);
                    }}});
    screens->menuScreen.Show();
    screens->menuScreen.scoreTablesButton.Click();
    EXPECT_TRUE(shown);
}

TEST_F(ScoreScreens, TheScoreIsEnteredOnceEvenAfterVisitingTheSubmission) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "New Star", "New Firm"));
    const int table = world->Scenarios[world->gs.scenario].scoreTable;
    // Lifts the final score above the seeded 5, so the new entry must take slot 0 and push "Old
    // Hand" to slot 1.
    world->gs.cash += 90'000'000;
    world->gs.missionOutcome = kWon;
    WriteTable(table, 5);

    // The steps run in this order; the second ScoreScreen step is the return from the submission,
    // where a repeated entry could occur.
    Script script({
        {"ScoreScreen",
         [] {
             // The list names the table shown, not the first scenario.
             auto& f = *static_cast<ScoreScreen*>(App().ActiveForm());
             const int item = f.tableList.ItemIndex;
             EXPECT_GT(item, 0);
             // EXPECT_GT does not stop the step, so this keeps an item of -1 from becoming a huge
             // index in the cast.
             if (item > 0) {
                 EXPECT_EQ(f.tableList.Items[static_cast<std::size_t>(item)], f.scenarioNameLabel.Caption);
             }
             App().PostClick(504 + 90, 1 + 11);  // Submit Your Score to the Web
         }},
        {"ScoreSubmitScreen", [] { App().PostClick(696 + 40, 515 + 12); }},  // BACK
        {"ScoreScreen",
         [&] {
             App().SaveScreen(ScoreShot("entered"));
             App().PostKey(Key::Escape);
         }},
    });
    ShowScoreTables(*world, kEnterScore);
    EXPECT_TRUE(script.Done());

    TScoreTable entries;
    // Reads the file back, so the checks cover what was saved and not just what was drawn.
    ASSERT_TRUE(LoadScoreTable(App().Paths(), table, entries));
    EXPECT_EQ(entries[0].playerName.str(), "New Star");
    EXPECT_GT(entries[0].score, 5);
    EXPECT_EQ(entries[1].playerName.str(), "Old Hand");
    // A second entry on the way back would have moved "Old Hand" down and filled slot 2.
    EXPECT_FALSE(IsShownScore(entries[2]));
    // The entry mode leaves the reset to the end of the mission.
    EXPECT_NE(world->gs.scenario, 0);
}

TEST_F(ScoreScreens, ATableThatCannotBeReadOrWrittenIsReported) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    const int table = world->Scenarios[world->gs.scenario].scoreTable;
    world->gs.cash += 90'000'000;
    world->gs.missionOutcome = kWon;
    // A folder where the table file should be: neither read nor replaced.
    std::filesystem::create_directories(ScoreTableFile(App().Paths(), table));
    bool shown = false;
    Script script({{"ScoreScreen", [&] {
                        shown = true;
                        App().PostKey(Key::Escape);
                    }}});
    ShowScoreTables(*world, kEnterScore);
    EXPECT_TRUE(shown);
    // Both message boxes count as unexpected because the script names only ScoreScreen; the screen
    // must still open after the failed read.
    EXPECT_EQ(script.Unexpected().size(), 2u);  // the failed read, then the failed write
}

}  // namespace
}  // namespace dm::testing
