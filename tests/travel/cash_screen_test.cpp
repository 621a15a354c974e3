#include "travel/cash_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/screen_fixture.h"
#include "data/world.h"
#include "platform/application.h"

namespace dm {
namespace {

TEST(CashRows, NotesOfTheLargestDenominationThenTheRest) {
    struct Case {
        std::int32_t amount, denomination;
        int count;
        std::int32_t second;
        int secondCount;
    };
    const Case cases[] = {
        {3450, 1000, 3, 100, 4},  // the rest in the next smaller note
        {3050, 1000, 3, 10, 5},   // no hundreds: the one below
        {3455, 1000, 3, 100, 4},  // whole tens only
        {100, 10, 10, 0, 0},      // "up to 100" is still tens
        {95, 10, 9, 0, 0},
        {250000, 100000, 2, 10000, 5},
        {2000000, 100000, 10, 100000, 10},  // above a million: ten notes and the excess
    };
    for (const Case& k : cases) {
        CashRows r = CashRowsFor(k.amount);
        EXPECT_EQ(r.denomination, k.denomination) << k.amount;
        EXPECT_EQ(r.count, k.count) << k.amount;
        EXPECT_EQ(r.secondDenomination, k.second) << k.amount;
        EXPECT_EQ(r.secondCount, k.secondCount) << k.amount;
    }
    EXPECT_EQ(CashRowsFor(2000000).pitch, 27);
    EXPECT_EQ(CashRowsFor(3450).pitch, 30);
}

TEST(CashScreen, NotesComeOutOneByOneAndAClickCloses) {
    ASSERT_TRUE(testing::OpenGameWindow("Dravenmark cash test"));
    auto w = std::make_unique<World>();
    w->AppDir = DM_GAME_DIR;
    CashScreen form(*w);
    form.Start(3450);
    EXPECT_TRUE(form.Visible());
    for (int i = 0; i < 10; ++i) form.NoteTimer();
    EXPECT_EQ(form.notesShown, 7);
    EXPECT_FALSE(form.notesTimer.Enabled());
    form.SaveToFile(testing::OutputPath("cash_animation.png"));
    // The lime top layer of the profit text lies over the notes.
    bool lime = false;
    for (int x = 100; x < 350 && !lime; ++x)
        for (int y = 5; y < 30 && !lime; ++y) lime = form.Canvas.Pixel(x, y) == clLime;
    EXPECT_TRUE(lime);
    App().Click(form.Left + 10, form.Top + 140);
    EXPECT_FALSE(form.Visible());
}

}  // namespace
}  // namespace dm
