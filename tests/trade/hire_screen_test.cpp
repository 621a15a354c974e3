/*
 * Drives the hire dialog in a real window and checks its three lines of text, the inputs that
 * count as yes, and the hire that follows. Ask holds the caller until the dialog is closed, so the
 * tests arm a Later action first, let it read or press something while Ask is running, and look at
 * the result afterwards. The fixture supplies the single market row they ask about.
 */
#include "trade/hire_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/screen_fixture.h"
#include "platform/application.h"
#include "trade/hiring.h"
#include "trade_fixture.h"

namespace dm {
namespace {

using testing::Later;
using testing::OpenGameWindow;
using testing::OutputPath;
using testing::TradeTest;

class HireScreenTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        ASSERT_TRUE(OpenGameWindow("Dravenmark hire test"));
        w.AppDir = DM_GAME_DIR;
        TCatalogueRecord& soldier = AddRow(kSoldier, kHardMercenaries, 5, 1, 25'000, 90);
        soldier.name = "Desert Ranger";
        soldier.strength[kArmy] = 4;
        soldier.strength[kUrban] = 2;
        soldier.quantity = 3;
        // Row 1 is filled by hand, so the price stays at exactly 25,000. The copy has to come
        // after the name, strengths and quantity are set, and the count is set as well because
        // rows run from 1 up to count().
        w.MarketRows[1] = soldier;
        w.MarketRows.count() = 1;
    }
    static constexpr int kSoldier = 60;
};

TEST_F(HireScreenTest, TheDialogNamesTheRowAndItsPrice) {
    HireScreen dialog(w);
    std::string lines[3];
    Later look(20, [&] {
        lines[0] = dialog.line1Label.Caption;
        lines[1] = dialog.line2Label.Caption;
        lines[2] = dialog.line3Label.Caption;
        App().SaveScreen(OutputPath("hire_dialog.png"));
        // The combat picture stands on the sky: its blue frame at (50, 28).
        EXPECT_EQ(App().Screen().Pixel(dialog.Left + 50, dialog.Top + 40), clBlue);
        // Closing the dialog is what lets Ask return; without it the test would go on waiting.
        dialog.OnCancelClick();
    });
    dialog.Ask(1);
    EXPECT_EQ(lines[0], "You want to buy Desert Ranger");
    EXPECT_EQ(lines[1], "for Agency forces?");
    EXPECT_EQ(lines[2], "Unit price: " + FormatMoney(25'000));
}

TEST_F(HireScreenTest, OnlyBuyOrEnterSaysYes) {
    struct Case {
        const char* what;
        std::function<void(HireScreen&)> act;
        bool expected;
    };
    const Case cases[] = {
        {"Buy", [](HireScreen& d) { App().Click(d.Left + 40, d.Top + 215); }, true},
        {"Enter", [](HireScreen&) { App().PressKey(Key::Enter); }, true},
        {"Cancel", [](HireScreen& d) { App().Click(d.Left + 246, d.Top + 215); }, false},
        {"Esc", [](HireScreen&) { App().PressKey(Key::Escape); }, false},
        {"a click on the sky", [](HireScreen& d) { App().Click(d.Left + 250, d.Top + 40); }, false},
        {"a click on the text", [](HireScreen& d) { App().Click(d.Left + 100, d.Top + 120); }, false},
    };
    for (const Case& c : cases) {
        HireScreen dialog(w);
        Later act(20, [&] { c.act(dialog); });
        EXPECT_EQ(dialog.Ask(1), c.expected) << c.what;
        EXPECT_FALSE(dialog.Visible()) << c.what;
    }
}

TEST_F(HireScreenTest, TheDialogDecidesWhetherTheRowJoinsTheAgency) {
    // The refusal has to run first, because both passes share one world: no leaves 3 pieces, then
    // yes leaves 2. In the other order the refusal would find 2 where 3 is expected.
    for (bool buy : {false, true}) {
        HireScreen dialog(w);
        const std::int32_t cash = w.gs.cash;
        Later act(20, [&] { buy ? dialog.OnBuyClick() : dialog.OnCancelClick(); });
        const HireResult r = HireSelectedRow(w, 1, [&](World&, int row) { return dialog.Ask(row); });
        EXPECT_EQ(r.slot > 0, buy);
        EXPECT_EQ(w.gs.cash, buy ? cash - 25'000 : cash);
        EXPECT_EQ(w.MarketRows[1].quantity, buy ? 2 : 3);
    }
}

}  // namespace
}  // namespace dm
