// The end-of-mission page and the statistics page as the player sees them, the way from a won or
// lost mission through the score table, and the control tables of the end screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../shell/shell_fixture.h"
#include "missions/mission_check.h"
#include "missions/mission_end_screen.h"
#include "missions/score_screen.h"
#include "missions/submit_screen.h"
#include "persistence/character_choice.h"
#include "persistence/score_table.h"

namespace dm::testing {
namespace {

std::string EndShot(const std::string& name) {
    return OutputPath("end_" + name + ".png");
}

// The shell fixture with a mission under way. The tests write missionOutcome by hand instead of
// playing up to it, so what they exercise is the pages and what follows them.
class EndScreens : public ShellScreens {
protected:
    // Scenario 3 (Find and Destroy) with a few days gone, some units destroyed and a bank robbed.
    void StartPlayedMission() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(StartSelectedMission(*world, 3));
        ASSERT_TRUE(ConfirmCharacter(*world, 3, "Ace Pilot", "Ace Agency"));
        // Type 1 is scored with a penalty for each hour used instead of a bonus for each hour
        // left, so the time bonus test would not hold for it.
        ASSERT_NE(world->gs.missionType, 1);
        for (int row : {256, 257, 170, 27, 300}) AppendEvent(*world, kEnemyUnitDestroyed, row);
        AppendEvent(*world, kBankRobbed, 10);
        AppendEvent(*world, kBankRobbed, 55);
        world->gs.cash += 25'000'000;
        // Day 3 at 14 hours means 2 full days and 14 hours played, 62 hours in all. The bonus and
        // score table tests rely on these numbers.
        world->gs.day = 3;
        world->gs.hour = 14;
    }
    // Draws the form at the origin of an 800 x 600 canvas, so the areas given to PixelsWhere are
    // in the form's own coordinates.
    Canvas Shot(const Form& f) {
        Canvas c(800, 600);
        c.Draw(0, 0, f.Snapshot());
        return c;
    }
};

TEST_F(EndScreens, TitleFollowsTheOutcomeAndThePage) {
    StartPlayedMission();
    struct Case {
        int type, outcome, tag;
        const char* title;
        const char* shot;
    };
    const Case cases[] = {
        {2, kWon, kMissionEndPage, "VICTORY", "victory"},
        {6, kWon, kMissionEndPage, "END OF MISSION", "end_of_mission"},
        {2, kLost, kMissionEndPage, "DEFEAT", "defeat"},
        {2, kRunning, kStatisticsPage, "STATISTICS", "statistics"},
    };
    for (const Case& k : cases) {
        // The title of a won mission depends on its type: type 6 ends with END OF MISSION, type 2
        // with VICTORY.
        world->gs.missionType = static_cast<std::uint8_t>(k.type);
        world->gs.missionOutcome = static_cast<std::uint8_t>(k.outcome);
        MissionEndScreen f(*world);
        // The same form serves both pages and Tag selects which, so it is set before Show.
        f.Tag = k.tag;
        f.Show();
        EXPECT_EQ(f.resultLabel.Caption, k.title);
        f.SaveToFile(EndShot(k.shot));
        const Canvas c = Shot(f);
        EXPECT_TRUE(NotBlank(c)) << k.title;
        // The limits are lower bounds on yellowish pixels: they show that text was drawn there,
        // not what it says.
        EXPECT_GT(PixelsWhere(c, Bounds(200, 2, 400, 34), Yellowish), 80) << k.title;    // the title
        EXPECT_GT(PixelsWhere(c, Bounds(50, 566, 700, 16), Yellowish), 150) << k.title;  // the score line
        f.Hide();
    }
}

TEST_F(EndScreens, OnlyTheEndPageOfAWonMissionAddsTheTimeBonus) {
    StartPlayedMission();
    world->gs.missionOutcome = kWon;
    const int hoursLeft = 24 * world->gs.missionDays - (2 * 24 + 14);
    // The bonus stops at 0, so with no hours left the comparison below would prove nothing about
    // the 5 points an hour.
    ASSERT_GT(hoursLeft, 0);

    MissionEndScreen f(*world);
    f.Tag = kStatisticsPage;
    f.Show();
    // Showing the page computes the score and stores it in the world. The statistics page leaves
    // out the bonus, which makes its score the base for both comparisons.
    const std::int32_t statistics = world->gs.score;
    f.Hide();
    f.Tag = kMissionEndPage;
    f.Show();
    EXPECT_EQ(world->gs.score, statistics + 5 * hoursLeft);
    f.Hide();

    world->gs.missionOutcome = kLost;
    // Tag still asks for the end page, so only the changed outcome can remove the bonus.
    f.Show();
    EXPECT_EQ(world->gs.score, statistics);
    f.Hide();
}

TEST_F(EndScreens, AWonMissionEndsInTheScoreTableWithItsScoreEntered) {
    StartPlayedMission();
    world->gs.missionOutcome = kWon;
    const int table = world->Scenarios[world->gs.scenario].scoreTable;
    std::int32_t shownScore = 0;
    // The steps run while ShowMissionEnd is under way, each when its named form is up, so the
    // script has to be in place before that call.
    Script script({
        {"MissionEndScreen",
         [&] {
             App().SaveScreen(EndShot("flow_1_victory"));
             // Taken while the page is open, so it includes the time bonus; the table entry must
             // carry this same score.
             shownScore = world->gs.score;
             App().PostClick(689 + 40, 2 + 10);  // Close
         }},
        {"ScoreScreen",
         [&] {
             App().SaveScreen(EndShot("flow_2_score_table"));
             const Canvas& s = App().Screen();
             EXPECT_GT(PixelsWhere(s, Bounds(22, 102, 120, 16), [](Color c) { return c == clNavy; }), 30);
             App().PostClick(689 + 40, 1 + 11);  // Close
         }},
    });
    screens->ui.ShowMissionEnd(*world);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());

    TScoreTable entries;
    // Reads the table back from its file, so the entry must have been saved and not just
    // displayed.
    ASSERT_TRUE(LoadScoreTable(App().Paths(), table, entries));
    EXPECT_EQ(entries[0].playerName.str(), "Ace Pilot");
    EXPECT_EQ(entries[0].companyName.str(), "Ace Agency");
    EXPECT_EQ(entries[0].score, shownScore);
    // The table stores the time played, not the date: day 3 is 2 full days.
    EXPECT_EQ(entries[0].days, 2);
    EXPECT_EQ(entries[0].hours, 14);
    // The world is reset by the map's caller, not in the middle of the mission end.
    EXPECT_EQ(world->gs.missionOutcome, kWon);
}

TEST_F(EndScreens, ALostMissionShowsThePageOnlyAndEntersNoScore) {
    StartPlayedMission();
    world->gs.missionOutcome = kLost;
    const int table = world->Scenarios[world->gs.scenario].scoreTable;
    Script script({{"MissionEndScreen", [] { App().PostKey(Key::Escape); }}});
    screens->ui.ShowMissionEnd(*world);
    EXPECT_TRUE(script.Done());
    // No file at all is expected, which tells something only as long as none was there before the
    // mission ended.
    EXPECT_FALSE(std::filesystem::exists(ScoreTableFile(App().Paths(), table)));
}

TEST_F(EndScreens, AMissionWonOnTheMapEndsThroughThePageAndTheTableInTheMenu) {
    StartPlayedMission();
    std::vector<std::string> titles;
    // Notes the title of the form on top. The cast holds because only steps named MissionEndScreen
    // call it.
    auto title = [&] {
        titles.push_back(static_cast<MissionEndScreen*>(App().ActiveForm())->resultLabel.Caption);
    };
    Script script({
        {"WorldMapScreen",
         [&] {
             world->gs.missionOutcome = kWon;      // decided while the statistics are looked at
             App().PostClick(662 + 27, 390 + 10);  // Statistics
         }},
        {"MissionEndScreen",
         [&] {
             title();
             App().PostKey(Key::Escape);
         }},
        // The same form comes up again as the mission's end; until the Escape is handled the
        // statistics page is still on top (a page that never changes leaves the script undone).
        {"MissionEndScreen",
         [&] {
             // The step before has already stored a title, so back() has an element to return.
             return static_cast<MissionEndScreen*>(App().ActiveForm())->resultLabel.Caption != titles.back();
         },
         [&] {
             title();
             App().PostKey(Key::Escape);
         }},
        {"ScoreScreen", [] { App().PostKey(Key::Escape); }},
    });
    screens->PlayMission();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    // Two different titles in this order show that the page came up twice, first as statistics and
    // then as the mission's end.
    EXPECT_EQ(titles, (std::vector<std::string>{"STATISTICS", "VICTORY"}));
    // PlayMission replaces the world once the mission is over, while ShowMissionEnd alone leaves
    // the outcome standing.
    EXPECT_EQ(world->gs.scenario, 0);  // a new world
    EXPECT_TRUE(screens->menuScreen.Visible());
}

// Every control inside its form, none over another, every button with its handler.
template <typename Form, typename Row>
void ExpectSoundTable(Form& form, std::span<const Row> table) {
    // Holds control addresses, so two rows that lead to the same control fail at the second
    // insert.
    std::set<const Control*> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& a = table[i];
        const Control& c = form.ControlFor(a);
        EXPECT_TRUE(seen.insert(&c).second) << i << " shares its control";
        EXPECT_EQ(c.BoundsRect().left, a.x) << i;
        EXPECT_GE(a.x, 0) << i;
        EXPECT_GE(a.y, 0) << i;
        EXPECT_LE(a.x + a.w, form.Width) << i;
        EXPECT_LE(a.y + a.h, form.Height) << i;
        // Starting at i + 1 compares each pair once and never a row with itself.
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const Row& b = table[j];
            // Two rectangles are apart if one ends at or before the start of the other in either
            // direction. Touching edges pass: x 0 with width 10 next to x 10.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST_F(EndScreens, ControlTablesAreSound) {
    MissionEndScreen end(*world);
    ExpectSoundTable(end, MissionEndScreen::ButtonTable());
    // Handlers are checked here and not in ExpectSoundTable, because the submit form's input
    // fields rightly have none.
    for (const EndButtonSpec& b : MissionEndScreen::ButtonTable()) EXPECT_NE(b.handler, nullptr) << b.caption;

    ScoreScreen score(*world);
    ExpectSoundTable(score, ScoreScreen::ButtonTable());
    for (const ScoreButtonSpec& b : ScoreScreen::ButtonTable()) EXPECT_NE(b.handler, nullptr) << b.caption;

    ScoreSubmitScreen submit(*world);
    ExpectSoundTable(submit, ScoreSubmitScreen::ControlTable());
    // The fields only take input; the three buttons act.
    for (const SubmitControlSpec& b : ScoreSubmitScreen::ControlTable()) {
        // Tells buttons from input fields by the address of the control a row leads to.
        const bool button = &submit.ControlFor(b) == &submit.sendButton ||
                            &submit.ControlFor(b) == &submit.clearButton ||
                            &submit.ControlFor(b) == &submit.backButton;
        // Works both ways: a button without a handler fails, and so does a field with one.
        EXPECT_EQ(b.handler != nullptr, button) << b.caption;
    }
}

}  // namespace
}  // namespace dm::testing
