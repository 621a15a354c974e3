// The briefing and the scenario selection as the player sees them.
#include <gtest/gtest.h>

#include "../shell/shell_fixture.h"
#include "data/drawings_ui.h"

namespace dm::testing {
namespace {

bool CardBlue(Color c) {
    return c == clBlue;
}

TEST_F(ShellScreens, BriefingShowsAtMostTwentyFourUnitCards) {
    ASSERT_TRUE(StartSelectedMission(*world, 2));
    int inserted = 0;
    for (int row = 200; inserted < 30 && row < 300; ++row) {
        if (world->Catalogue[static_cast<std::size_t>(row)].index == 0) continue;
        if (InsertUnit(*world, row, 0, 0) != kNoFreeSlot) ++inserted;
    }
    ASSERT_EQ(inserted, 30);
    TF_misija& f = screens->F_misija;
    f.Show();
    f.SaveToFile(ShotPath("briefing_full"));
    const Picture shot = f.Snapshot();
    Canvas c(800, 600);
    c.Draw(0, 0, shot);
    // The sixth row of cards (units 21..24) is drawn; a seventh (units 25..) is not.
    EXPECT_GT(PixelsWhere(c, Bounds(500, 44 + 79 * 5, 75, 60), CardBlue), 100);
    EXPECT_EQ(PixelsWhere(c, Bounds(500, 44 + 79 * 6, 75, 40), CardBlue), 0);
    f.Hide();
}

TEST_F(ShellScreens, SelectingTheFirstRowStartsTheTutorial) {
    for (int row : {1, 7}) {
        Script script({{"TF_SCEN", [&] {
                            App().PostClick(120, 40 + 20 * row + 10);
                            App().PostClick(203 + 60, 223 + 15);
                        }}});
        ASSERT_TRUE(screens->F_SCEN.Run()) << row;
        EXPECT_EQ(world->gs.scenario, row);
        EXPECT_EQ(world->gs.tutorial, row == 1 ? 1 : 0);
        NewWorld(*world);
    }
}

TEST_F(ShellScreens, EveryVisitOfTheSelectionStartsOnTheFirstRow) {
    int rowOnReturn = 0, highlightedOnReturn = 0;
    Script script({
        {"TF_SCEN", [&] { App().PostClick(120, 40 + 20 * 5 + 10); }},
        {"TF_SCEN", [&] { App().PostKey(Key::Escape); }},
    });
    EXPECT_FALSE(screens->F_SCEN.Run());
    EXPECT_EQ(screens->F_SCEN.Highlighted(), 5);
    Script again({{"TF_SCEN", [&] {
                       rowOnReturn = screens->F_SCEN.DGsc1.Row();
                       highlightedOnReturn = screens->F_SCEN.Highlighted();
                       App().PostKey(Key::Escape);
                   }}});
    EXPECT_FALSE(screens->F_SCEN.Run());
    EXPECT_EQ(rowOnReturn, 1);
    EXPECT_EQ(highlightedOnReturn, 1);
}

}  // namespace
}  // namespace dm::testing
