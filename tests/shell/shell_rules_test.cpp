// The shell's rules without screens: the wiring, the start-up settings, the menu's pictures and
// the character selection.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "actions/wiring.h"
#include "data/world.h"
#include "missions/scenarios.h"
#include "persistence/character_choice.h"
#include "shell/startup.h"

namespace dm {
namespace {

// Checks the game's rules on a world alone, with no window or form opened. Most tests start from a
// new world with a fixed clock, so that anything depending on the time repeats between runs. The
// rules are installed before start-up because the scenario catalogue is built through one of their
// hooks. Tests then start missions, look up menu pictures or drive the character strip on that
// world, and no world is shared between them.
std::unique_ptr<World> WiredWorld() {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(4242);
    InstallGameRules(*w);
    StartupWorld(*w);
    return w;
}

TEST(Wiring, StartUpBuildsTheScenariosAndAMissionStartsWithItsMarket) {
    auto w = WiredWorld();
    ASSERT_EQ(FilledScenarioCount(*w), 34);
    ASSERT_TRUE(StartSelectedMission(*w, 2));
    EXPECT_EQ(w->gs.scenario, 2);
    EXPECT_EQ(w->gs.tutorial, 0);
    EXPECT_GT(w->MarketStock.count(), 0);  // the start country's market came through the hooks
    // Row 1 is the tutorial mission.
    NewWorld(*w);
    ASSERT_TRUE(StartSelectedMission(*w, 1));
    EXPECT_EQ(w->gs.tutorial, 1);
}

// Each callback is tested for being set and none is called; a failed line tells which group has a
// gap, not which callback.
TEST(Wiring, EveryHookOfTheRulesIsFilled) {
    const MissionHooks m = GameMissionHooks();
    EXPECT_TRUE(m.randomiseStandings && m.setStandings && m.applyConditionSeeds && m.buildMarketStock &&
                m.moveEnemyGroups && m.unitChooser);
    EXPECT_TRUE(GameTradeHooks().checkMission);
    const BattleHooks b = GameBattleHooks();
    EXPECT_TRUE(b.checkMission && b.chooseDestination);
    const EndOfDayHooks d = GameDayHooks();
    EXPECT_TRUE(d.rerollPriceDrift && d.checkMission && d.stationProfit);
    // This world skips start-up, which shows that installing the rules is enough to fill its
    // hooks.
    World w;
    InstallGameRules(w);
    EXPECT_TRUE(w.hooks.buildScenarioCatalogue && w.hooks.rerollPriceDrift);
}

TEST(StartupSettings, FontScaleModeSwitchAndVersion) {
    struct Case {
        double dpi, scale;
    };
    // 120 dpi gives 96 / 120 = 0.8, but 144 and 72 stay at 1.0 instead of 96 / 144 or 96 / 72, so
    // the ratio must not be applied to every dpi.
    for (const Case c : {Case{96, 1.0}, Case{120, 0.8}, Case{144, 1.0}, Case{72, 1.0}, Case{108, 96.0 / 108}})
        EXPECT_DOUBLE_EQ(UiScaleForDpi(c.dpi), c.scale) << c.dpi;
    EXPECT_FALSE(NeedsModeSwitch(MakeStartupMode(800, 600, 8)));
    EXPECT_FALSE(NeedsModeSwitch(MakeStartupMode(800, 600, 32)));
    EXPECT_TRUE(NeedsModeSwitch(MakeStartupMode(1920, 1080, 32)));
    // The width already fits here, so the height alone must ask for the switch; colour depth does
    // not matter at 800 x 600.
    EXPECT_TRUE(NeedsModeSwitch(MakeStartupMode(800, 768, 16)));
    EXPECT_EQ(MakeStartupMode(1024, 768, 16).colours, 65536);
    EXPECT_EQ(ModeSwitchParameters(800, 600, 16), " /w800 /h600 /b16");
    EXPECT_EQ(MenuVersionText(), "Version: 1.40.0.5");
}

TEST(MenuPictures, MosaicByNameAndStripSkipsRowsWithoutPicture) {
    auto w = WiredWorld();
    const auto rows = MenuMosaicRows(*w);
    EXPECT_EQ(w->Catalogue[static_cast<std::size_t>(rows[0])].name.str(), "F-16A Falcon");
    EXPECT_EQ(w->Catalogue[static_cast<std::size_t>(rows[5])].name.str(), "SAM-6");
    // A name the catalogue lacks falls back to an army unit.
    EXPECT_EQ(w->Catalogue[static_cast<std::size_t>(rows[1])].category, 2);
    EXPECT_EQ(rows[2], 386);
    EXPECT_EQ(rows[3], 430);
    EXPECT_EQ(rows[8], 501);

    auto all = [](int) { return true; };
    EXPECT_EQ(MenuStripRow(*w, 0, all), 50);
    EXPECT_EQ(MenuStripRow(*w, 3, all), 86);
    const std::set<int> missing = {86, 87, 88};
    auto some = [&](int row) { return missing.count(row) == 0; };
    // Picture 3 starts at row 86; with 86 to 88 missing, the search moves on to 89.
    EXPECT_EQ(MenuStripRow(*w, 3, some), 89);
    // When no row has a picture the search must still end, and 0 reports that nothing was found.
    EXPECT_EQ(MenuStripRow(*w, 3, [](int) { return false; }), 0);
}

TEST(CharacterChoice, ScrollingSelectionAndConfirm) {
    auto w = WiredWorld();
    CharacterStrip strip = BuildCharacterStrip(*w);
    ASSERT_EQ(strip.Count(), kCharacterCount);

    // The box under a press: (x + 10 - 67) div 120 + 1 + offset.
    EXPECT_FALSE(strip.SelectAt(kCharacterStripX - 1, kCharacterStripY + 50));
    // The strip's bottom edge is exclusive: a press at top + height is already outside.
    EXPECT_FALSE(strip.SelectAt(kCharacterStripX + 20, kCharacterStripY + kCharacterStripHeight));
    EXPECT_TRUE(strip.SelectAt(kCharacterStripX + 300, kCharacterStripY + 50));
    EXPECT_EQ(strip.selected, 3);
    // The selection counts from 1 and 0 means none, so box 3 is element 2 of the list.
    EXPECT_EQ(strip.SelectedRow(), strip.characters[2]);

    // Scrolling clears the selection; the offset runs from 0 to 8 with 13 characters.
    EXPECT_FALSE(strip.ScrollLeft());
    EXPECT_EQ(strip.selected, 3);
    // Ends only because ScrollRight returns false at the last offset, 13 characters - 5 boxes = 8.
    while (strip.ScrollRight()) {
    }
    EXPECT_EQ(strip.scrollOffset, 8);
    EXPECT_EQ(strip.selected, 0);
    EXPECT_EQ(strip.SelectedRow(), 0);
    EXPECT_FALSE(strip.SelectAt(kCharacterStripX + kCharacterStripWidth - 5,
                                kCharacterStripY + 1));  // right of the fifth box
    EXPECT_TRUE(strip.SelectAt(kCharacterStripX + kCharacterStripWidth - 15, kCharacterStripY + 1));
    // Fifth box + offset 8 = 13, the last character.
    EXPECT_EQ(strip.selected, 13);

    ASSERT_TRUE(StartSelectedMission(*w, 4));
    // Row 0 is what an empty selection yields, so it must be refused.
    EXPECT_FALSE(ConfirmCharacter(*w, 0, "x", "y"));
    ASSERT_TRUE(ConfirmCharacter(*w, strip.SelectedRow(), "Somebody with a long name", "Agency, Inc."));
    EXPECT_EQ(w->UnitSlots[0].unit, 13);
    // The name is cut to 18 characters; the 12 of the agency's name fit whole.
    EXPECT_EQ(w->gs.names[0].str(), "Somebody with a lo");
    EXPECT_EQ(w->gs.names[1].str(), "Agency, Inc.");
}

}  // namespace
}  // namespace dm
