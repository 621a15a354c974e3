/*
 * Drives the escort screen by mouse clicks in a headless window and checks both what it shows and
 * what it does to the world. Each case starts from a mission whose escort is cut down to one cargo
 * plane, adds its own units, and only then calls OpenEscort, which builds the list, and Show,
 * which lets the clicks land on the form. The prompts a click raises are answered on the spot by
 * the fake user interface.
 */
#include "trade/escort_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/screen_fixture.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/escort.h"

namespace dm {
namespace {

// The prompts and messages the screen opens, answered as a case wants.
class PromptUi : public testing::MessagesUi {
public:
    std::vector<int> prompts;
    int answer = kPromptYes;
    // Drops the two parameters and keeps the code alone; the answer holds for all prompts until a
    // case changes it.
    int ShowPrompt(int code, int, int) override {
        prompts.push_back(code);
        return answer;
    }
};

using testing::FindRow;
using testing::HideAllForms;
using testing::OpenGameWindow;
using testing::OutputPath;
using testing::StartTestMission;

class EscortScreenTest : public ::testing::Test {
protected:
    // Units are cleared only after the mission has filled the slots. Clearing starts at slot 1
    // because slot 0 holds the agent, who has to stay; the plane then lands in a slot above 0 that
    // the cases can name.
    void SetUp() override {
        ASSERT_TRUE(OpenGameWindow("Dravenmark escort test"));
        ASSERT_TRUE(StartTestMission(*w));
        w->ui = &ui;
        // A known escort: one cargo plane, then what each case adds.
        for (int s = 1; s <= kMaxUnitSlots; ++s)
            if (w->UnitSlots[s].unit != 0) DeleteUnit(*w, s);
        plane = InsertUnit(*w, FindRow(*w, kAirForce, subtype::kCargoPlane), 0, 0);
        ASSERT_GT(plane, 0);
        w->gs.cash = 10'000'000;
    }
    void TearDown() override { HideAllForms(); }

    // Location 0 puts the unit with the agency. A missing catalogue row gives 0, which is reported
    // here but does not stop the case.
    int Add(int category, int sub, int location = 0) {
        const int row = FindRow(*w, category, sub);
        EXPECT_GT(row, 0) << category << "/" << sub;
        return InsertUnit(*w, row, 0, location);
    }

    // Clicks display entry `entry` (1-based) of the visible list.
    void ClickEntry(EscortScreen& form, int entry) {
        // The entry counts from the start of the whole list, so the scroll offset is needed to
        // turn it into a place on the form; 30 pixels further in lies on the picture, not its
        // edge.
        const PicturePlace at = EscortPicturePlace(entry, form.ScrollOffset());
        App().Click(form.Left + at.x + 30, form.Top + at.y + 30);
    }
    void ClickButton(SpeedButton& b) { App().Click(b.Owner().Left + b.Left + 5, b.Owner().Top + b.Top + 5); }

    std::unique_ptr<World> owned = std::make_unique<World>();
    World* w = owned.get();
    PromptUi ui;
    int plane = 0;
};

// Scans row by row and stops at the first exact match; the right and bottom edges of the rectangle
// are outside it.
bool HasColour(const Picture& p, const Rect& r, Color colour) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (p.Pixel(x, y) == colour) return true;
    return false;
}

TEST_F(EscortScreenTest, ListsTheUnitsWithTheAgencyAndShowsTheSelectedOnesCard) {
    const int tank = Add(kArmyCategory, 1);
    Add(kHardMercenaries, subtype::kBodyguard, 12);  // posted at a station: not in the list
    const int guard = Add(kHardMercenaries, subtype::kBodyguard);
    EscortScreen form(*w);
    form.OpenEscort();
    form.Show();
    EXPECT_EQ(form.List(), (std::vector<int>{plane, tank, guard}));
    EXPECT_FALSE(form.sellButton.Enabled);
    // Taken before anything is selected, so that a changed pixel further down proves the card was
    // drawn.
    const Picture before = form.Snapshot();
    form.SaveToFile(OutputPath("escort_list.png"));

    ClickEntry(form, 2);
    EXPECT_EQ(form.Selected(), 2);
    EXPECT_EQ(form.SelectedSlot(), tank);
    EXPECT_TRUE(form.sellButton.Enabled);
    EXPECT_FALSE(form.repairButton.Enabled) << "a unit at full strength has nothing to repair";
    // The combat picture and the card appear in the detail area.
    const Picture after = form.Snapshot();
    EXPECT_TRUE(HasColour(after, Bounds(244, 130, 74, 74), clBlue));
    EXPECT_NE(after.Pixel(330, 150), before.Pixel(330, 150));
    EXPECT_TRUE(HasColour(after, Bounds(238, 4, 200, 20), clYellow)) << "the title";
    form.SaveToFile(OutputPath("escort_selected.png"));

    // Clicking beyond the last entry or outside the list leaves the selection alone.
    ClickEntry(form, 4);
    App().Click(form.Left + 230, form.Top + 500);
    EXPECT_EQ(form.SelectedSlot(), tank);
}

TEST_F(EscortScreenTest, RepairAsksWithTheCostAndRefusesWithoutTheMoney) {
    const int tank = Add(kArmyCategory, 1);
    TUnitSlot& unit = w->UnitSlots[tank];
    for (int k = 0; k < kStrengthKinds; ++k)
        unit.strength[k] = static_cast<std::uint8_t>(unit.strength[k] / 2);
    // Read while the damage is still there, since a repaired unit costs nothing. The three
    // attempts below are measured against it: one short, turned down by the player, and exact.
    const std::int32_t cost = RepairCost(*w, tank);
    ASSERT_GT(cost, 0);
    EscortScreen form(*w);
    form.OpenEscort();
    form.Show();
    ClickEntry(form, 2);
    ASSERT_TRUE(form.repairButton.Enabled);
    form.SaveToFile(OutputPath("escort_damaged.png"));

    // One short of the cost. The question still comes first and the refusal only after YES, so
    // both a prompt and a message are recorded.
    w->gs.cash = cost - 1;
    ClickButton(form.repairButton);
    EXPECT_EQ(ui.prompts, std::vector<int>{kPromptRepairUnit});
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNotEnoughMoneyForRepair});
    EXPECT_EQ(w->gs.cash, cost - 1);
    EXPECT_TRUE(form.repairButton.Enabled);

    ui.answer = 2;  // NO
    // Enough money this time, so the unchanged cash can only come from the answer.
    w->gs.cash = cost;
    ClickButton(form.repairButton);
    EXPECT_EQ(w->gs.cash, cost);

    ui.answer = kPromptYes;
    ClickButton(form.repairButton);
    EXPECT_EQ(w->gs.cash, 0);
    EXPECT_EQ(unit.strength, w->Catalogue[unit.unit].strength);
    EXPECT_FALSE(form.repairButton.Enabled);
}

TEST_F(EscortScreenTest, ASoldUnitLeavesABlankPlaceAndTheOnlyPlaneIsNotSold) {
    const int tank = Add(kArmyCategory, 1);
    const int guard = Add(kHardMercenaries, subtype::kBodyguard);
    EscortScreen form(*w);
    form.OpenEscort();
    form.Show();

    ClickEntry(form, 1);  // the only cargo plane
    ClickButton(form.sellButton);
    // The answer is YES here as well, yet the plane stays: agreeing to this prompt does not sell
    // it.
    EXPECT_EQ(ui.prompts, std::vector<int>{kPromptOnlyCargoPlane});
    EXPECT_EQ(w->UnitSlots[plane].unit != 0, true);

    ui.prompts.clear();
    const std::int32_t cash = w->gs.cash;
    // Read before the sale, because the slot is empty afterwards.
    const std::int32_t price = SellPrice(*w, tank);
    ClickEntry(form, 2);
    ClickButton(form.sellButton);
    EXPECT_EQ(ui.prompts, std::vector<int>{kPromptSellUnit});
    EXPECT_EQ(w->gs.cash, cash + price);
    EXPECT_EQ(w->UnitSlots[tank].unit, 0);
    // The sold unit's slot number turns into 0 in place, so the guard keeps entry 3 and later
    // clicks still hit what the player sees.
    EXPECT_EQ(form.List(), (std::vector<int>{plane, 0, guard})) << "the list closes up only when reopened";
    EXPECT_EQ(form.Selected(), 0);
    form.SaveToFile(OutputPath("escort_sold.png"));
    ClickEntry(form, 2);  // the blank place
    EXPECT_EQ(form.Selected(), 0);

    form.OpenEscort();
    EXPECT_EQ(form.List(), (std::vector<int>{plane, guard}));
}

TEST_F(EscortScreenTest, ASaleThatWinsTheMissionClosesTheScreen) {
    const int guard = Add(kHardMercenaries, subtype::kBodyguard);
    TradeHooks hooks;
    // Stands in for the mission rules: the first sale is taken as the win, which the screen must
    // answer by hiding itself.
    hooks.checkMission = [](World& w, int, int) { w.gs.missionOutcome = kWon; };
    EscortScreen form(*w, hooks);
    form.OpenEscort();
    form.Show();
    ClickEntry(form, 2);
    ClickButton(form.sellButton);
    EXPECT_EQ(w->UnitSlots[guard].unit, 0);
    EXPECT_FALSE(form.Visible());
}

TEST_F(EscortScreenTest, ScrollsByRowsWhileThereIsMoreBelow) {
    // With the plane this makes 13 units, two to a row, so seven rows. Five rows show at a time,
    // which leaves two steps of scrolling.
    for (int i = 0; i < 12; ++i) Add(kHardMercenaries, subtype::kBodyguard);
    EscortScreen form(*w);
    form.OpenEscort();
    form.Show();
    ASSERT_EQ(form.List().size(), 13u);
    EXPECT_FALSE(form.upButton.Enabled);
    EXPECT_TRUE(form.downButton.Enabled);
    ClickButton(form.downButton);
    EXPECT_EQ(form.ScrollOffset(), 1);
    EXPECT_TRUE(form.upButton.Enabled);
    ClickEntry(form, 3);  // now the first visible row
    // One step down hides two entries, so entry 3 leads the view; the list itself is zero-based,
    // hence index 2.
    EXPECT_EQ(form.SelectedSlot(), form.List()[2]);
    ClickButton(form.downButton);
    EXPECT_EQ(form.ScrollOffset(), 2);
    EXPECT_FALSE(form.downButton.Enabled) << "13 units in seven rows: rows 3..7 show the last one";
    // A click on the disabled button must not push the offset past the end.
    ClickButton(form.downButton);
    EXPECT_EQ(form.ScrollOffset(), 2);
    form.SaveToFile(OutputPath("escort_scrolled.png"));
    ClickButton(form.upButton);
    EXPECT_EQ(form.ScrollOffset(), 1);
}

TEST_F(EscortScreenTest, ButtonTableFitsTheFormWithoutOverlaps) {
    EscortScreen form(*w);
    const auto table = EscortScreen::ButtonTable();
    const Rect inside = Bounds(0, 0, form.Width, form.Height);
    const Rect list = Bounds(kEscortListX, kEscortListY, kEscortListWidth, kEscortListHeight);
    // Collects the controls by address; a failed insert means two table rows share one button.
    std::set<SpeedButton*> buttons;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const EscortButtonSpec& a = table[i];
        const Rect r = Bounds(a.x, a.y, a.w, a.h);
        EXPECT_TRUE(r.left >= inside.left && r.top >= inside.top && r.right <= inside.right &&
                    r.bottom <= inside.bottom)
            << a.caption;
        EXPECT_FALSE(r.Intersects(list)) << a.caption << " would take the list's clicks";
        ASSERT_NE(a.handler, nullptr) << a.caption;
        EXPECT_TRUE(buttons.insert(&form.ButtonFor(a)).second) << a.caption;
        EXPECT_EQ(form.ButtonFor(a).Caption, a.caption);
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const EscortButtonSpec& b = table[j];
            EXPECT_FALSE(r.Intersects(Bounds(b.x, b.y, b.w, b.h))) << a.caption << " / " << b.caption;
            EXPECT_NE(a.handler, b.handler) << a.caption << " / " << b.caption;
        }
    }
}

}  // namespace
}  // namespace dm
