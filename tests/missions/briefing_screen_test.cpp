// The briefing and the scenario selection as the player sees them.
#include <gtest/gtest.h>

#include "../shell/shell_fixture.h"
#include "missions/briefing_screen.h"
#include "missions/scenario_screen.h"
#include "missions/scenarios.h"
#include "shell/drawings_ui.h"

namespace dm::testing {
namespace {

// Only the exact colour counts. PixelsWhere uses it to tell whether a card was painted in a given
// area.
bool CardBlue(Color c) {
    return c == clBlue;
}

TEST_F(ShellScreens, BriefingShowsAtMostTwentyFourUnitCards) {
    ASSERT_TRUE(StartSelectedMission(*world, 2));
    int inserted = 0;
    // Catalogue rows with index 0 are empty and are passed over. Only units that found a slot are
    // counted, so the 30 asserted below really are more than the screen's 24 cards.
    for (int row = 200; inserted < 30 && row < 300; ++row) {
        if (world->Catalogue[static_cast<std::size_t>(row)].index == 0) continue;
        if (InsertUnit(*world, row, 0, 0) != kNoFreeSlot) ++inserted;
    }
    ASSERT_EQ(inserted, 30);
    BriefingScreen& f = screens->briefingScreen;
    f.Show();
    f.SaveToFile(ShotPath("briefing_full"));
    const Picture shot = f.Snapshot();
    Canvas c(800, 600);
    c.Draw(0, 0, shot);
    // The sixth row of cards (units 21..24) is drawn; a seventh (units 25..) is not.
    EXPECT_GT(PixelsWhere(c, Bounds(500, 44 + 79 * 5, 75, 60), CardBlue), 100);
    // The seventh row would begin at y 518, one pitch of 79 below the sixth at 439. Finding no
    // blue here means something because the check just before found it with the same test one row
    // higher.
    EXPECT_EQ(PixelsWhere(c, Bounds(500, 44 + 79 * 6, 75, 40), CardBlue), 0);
    f.Hide();
}

// A card drawn where the screen drew it shows exactly what the card alone shows: no neighbour
// hides its values or its name.
::testing::AssertionResult CardShownWhole(const dm::Canvas& screen, int x, int y, int width,
                                          const std::function<void(dm::Canvas&)>& draw) {
    // The reference card is drawn at the origin of its own canvas, where nothing can overlap it,
    // and then compared pixel by pixel with the screen at the card's offset.
    dm::Canvas alone(width, kUnitCardHeight, clBlack);
    draw(alone);
    int hidden = 0;
    for (int py = 0; py < kUnitCardHeight; ++py)
        for (int px = 0; px < width; ++px) hidden += screen.Pixel(x + px, y + py) != alone.Pixel(px, py);
    if (hidden == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << hidden << " pixels of the card at " << x << "," << y << " differ";
}

TEST_F(ShellScreens, UnitCardsOnTheBriefingAndTheSelectionHideNothingOfEachOther) {
    ASSERT_TRUE(StartSelectedMission(*world, 2));
    for (int row = 200, added = 0; added < 20 && row < 300; ++row)
        if (world->Catalogue[static_cast<std::size_t>(row)].index != 0 &&
            InsertUnit(*world, row, 0, 0) != kNoFreeSlot)
            ++added;
    BriefingScreen& briefing = screens->briefingScreen;
    briefing.Show();
    int shown = 0;
    // This repeats the screen's layout: slots in ascending order, empty ones skipped. A position
    // therefore depends on the number of cards shown so far, not on the slot number.
    for (int slot = 1; slot <= kMaxUnitSlots && shown < kBriefingCards; ++slot) {
        const int unit = world->UnitSlots[static_cast<std::size_t>(slot)].unit;
        if (unit == 0) continue;
        // Four cards to a row: the seventh card, with shown at 6, is in column 2 of the second
        // row, at y 123.
        const int x = 500 + kBriefingCardPitch * (shown % 4), y = 44 + 79 * (shown / 4);
        EXPECT_TRUE(CardShownWhole(briefing.Canvas, x, y, kBriefingCardPitch - 1,
                                   [&](dm::Canvas& c) {
                                       DrawUnitCard(c, *world, 0, 0, unit, slot, UnitCardRows::ByKind,
                                                    kBriefingCardPitch - 1);
                                   }))
            << "briefing card " << shown;
        ++shown;
    }
    // Without this the test could pass having compared too few cards, or none.
    EXPECT_EQ(shown, kBriefingCards);
    briefing.Hide();

    // Every scenario's initial forces on the selection's details panel.
    int cards = 0;
    for (int s = 1; s <= FilledScenarioCount(*world); ++s) {
        // The details are drawn directly, without running the selection, so each scenario's panel
        // can be compared in turn.
        screens->scenarioScreen.DrawDetails(s);
        const TScenario* sc = ScenarioRecord(*world, s);
        int x = kSelectionCardsX, y = kSelectionCardsY;
        for (int e = 1; e <= kScenarioEntries; ++e) {
            const int unit = sc->escort[static_cast<std::size_t>(e)].unit;
            if (unit == 0) continue;
            // The line breaks follow the entry number, not the count of cards drawn. They come
            // after the skip, so an empty entry 6 or 11 does not move the line down. New lines
            // begin at x 0, not at kSelectionCardsX.
            if (e == 6 || e == 11) x = 0, y += 95;
            EXPECT_TRUE(CardShownWhole(screens->scenarioScreen.Panel(), x, y, kSelectionCardPitch - 1,
                                       [&](dm::Canvas& c) {
                                           // These units come from the scenario's record, not from
                                           // the world's slots, hence kNoSlot.
                                           DrawUnitCard(c, *world, 0, 0, unit, kNoSlot, UnitCardRows::ByKind,
                                                        kSelectionCardPitch - 1);
                                       }))
                << "scenario " << s << " card " << e;
            x += kSelectionCardPitch;
            ++cards;
        }
    }
    EXPECT_GT(cards, 34);
}

TEST_F(ShellScreens, SelectingTheFirstRowStartsTheTutorial) {
    // Row 7 is the counterexample: it shows that the tutorial flag depends on the row and is not
    // set by every start.
    for (int row : {1, 7}) {
        // The script is set up before Run, which returns only when the selection is over. The
        // first click picks the row, at y 70 for row 1 and y 190 for row 7; the second one
        // confirms it.
        Script script({{"ScenarioScreen", [&] {
                            App().PostClick(120, 40 + 20 * row + 10);
                            App().PostClick(203 + 60, 223 + 15);
                        }}});
        ASSERT_TRUE(screens->scenarioScreen.Run()) << row;
        EXPECT_EQ(world->gs.scenario, row);
        EXPECT_EQ(world->gs.tutorial, row == 1 ? 1 : 0);
        // Clears the started mission so that the next row begins from a fresh world.
        NewWorld(*world);
    }
}

TEST_F(ShellScreens, EveryVisitOfTheSelectionStartsOnTheFirstRow) {
    // Starting at 0 makes the final checks fail if the second script's step never runs.
    int rowOnReturn = 0, highlightedOnReturn = 0;
    Script script({
        {"ScenarioScreen", [&] { App().PostClick(120, 40 + 20 * 5 + 10); }},
        {"ScenarioScreen", [&] { App().PostKey(Key::Escape); }},
    });
    EXPECT_FALSE(screens->scenarioScreen.Run());
    // The highlight is still on row 5 after leaving, so the first row seen on the next visit must
    // come from opening the screen again.
    EXPECT_EQ(screens->scenarioScreen.Highlighted(), 5);
    // The values are read while the second visit is open, before Escape ends it.
    Script again({{"ScenarioScreen", [&] {
                       rowOnReturn = screens->scenarioScreen.scenarioGrid.Row();
                       highlightedOnReturn = screens->scenarioScreen.Highlighted();
                       App().PostKey(Key::Escape);
                   }}});
    EXPECT_FALSE(screens->scenarioScreen.Run());
    EXPECT_EQ(rowOnReturn, 1);
    EXPECT_EQ(highlightedOnReturn, 1);
}

}  // namespace
}  // namespace dm::testing
