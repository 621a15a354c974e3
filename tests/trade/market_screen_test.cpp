/*
 * Plays the market screen as a player would, with clicks on buttons, grid rows and dialogs,
 * followed by checks of the world, the captions and single pixels. The fixture opens the market
 * over a mission world and collects its messages in ui.messages. Helpers look for a view and a row
 * that can be bought or hired, so the trading tests don't depend on a particular item being in
 * stock. Where a click opens a screen that waits for an answer, a Later action must be armed
 * before the click. The last test checks the layout tables without the fixture.
 */
#include "trade/market_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/screen_fixture.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/market_prices.h"
#include "travel/map_screen.h"

namespace dm {
namespace {

using testing::Centre;
using testing::HideAllForms;
using testing::Later;
using testing::MessagesUi;
using testing::MissionWorld;
using testing::OpenGameWindow;
using testing::OutputPath;

class MarketScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenGameWindow("Dravenmark market test"));
        App().InstantPause = true;
        w = MissionWorld();
        w->ui = &ui;
        w->gs.cash = 50'000'000;
        // A target out of reach, so that no sale of a test ends the mission by chance.
        w->gs.objectiveAmount = 65535;
        w->gs.freeCargo = w->gs.maxCargo = 500'000;
        market = std::make_unique<MarketScreen>(*w);
        // OpenMarket lists what is already in MarketStock and does not draw new stock, so a test
        // can empty the stock and open again.
        market->OpenMarket();
        market->Show();
    }
    // Runs while the market member still exists, so the forms are hidden before the screen is
    // destroyed.
    void TearDown() override { HideAllForms(); }

    // Goes through the application's mouse input rather than calling the handler, so a disabled
    // button ignores the click as it would for a player.
    void ClickControl(const Control& c) {
        const Point p = Centre(c);
        App().Click(p.x, p.y);
    }
    void ClickMarketRow(int row) {
        // The cell's rectangle is relative to the grid, so the grid's own position is added; 5
        // pixels in keeps the click off the cell's edge. A row outside the visible part can't be
        // hit this way, which is why the callers stop at VisibleRows.
        const Rect r = market->marketGrid.CellRect(2, row);
        App().Click(market->marketGrid.Left + r.left + 5, market->marketGrid.Top + r.top + 5);
    }
    void ClickView(MarketView view) {
        for (const ViewButtonSpec& def : MarketScreen::ViewButtonTable())
            if (def.view == view) ClickControl(market->ViewButtonFor(def));
    }
    // Switches to the first view holding a row that BUY takes, and selects that row.
    int SelectBuyableRow(int atLeast = 1) {
        for (const ViewButtonSpec& def : MarketScreen::ViewButtonTable()) {
            if (!market->ViewButtonFor(def).Enabled) continue;
            // The click rebuilds MarketRows for the new view, so the rows are read after it. The
            // row number returned is valid in this view and no longer after another one is picked.
            ClickView(def.view);
            for (int r = 1; r <= w->MarketRows.count() && r < market->marketGrid.VisibleRows(); ++r) {
                if (MarketButtonsFor(*w, r).buy && w->MarketRows[r].quantity >= atLeast) {
                    ClickMarketRow(r);
                    return r;
                }
            }
        }
        return 0;
    }
    int SelectHireableRow() {
        ClickView(MarketView::Human);
        for (int r = 1; r <= w->MarketRows.count() && r < market->marketGrid.VisibleRows(); ++r) {
            if (MarketButtonsFor(*w, r).hire) {
                ClickMarketRow(r);
                return r;
            }
        }
        return 0;
    }
    int UnitCount() const {
        int n = 0;
        for (int s = 1; s <= kMaxUnitSlots; ++s) n += w->UnitSlots[s].unit != 0;
        return n;
    }

    // Declared in this order because members are destroyed in reverse: the market goes first,
    // while the world and the message sink it uses still exist.
    std::unique_ptr<World> w;
    MessagesUi ui;
    std::unique_ptr<MarketScreen> market;
};

// ---- Opening ----

TEST_F(MarketScreenTest, TheMapsMarketButtonOpensTheMarketAndCloseReturnsToTheMap) {
    // The fixture's own market is put away, so the market seen later is the one opened by the map.
    market->Hide();
    MapScreenHooks hooks;
    hooks.openMarket = [](World& w) { ShowMarketScreen(w); };
    WorldMapScreen map(*w, hooks);
    map.Show();
    ASSERT_TRUE(map.marketButton.Enabled);
    std::string opened, title;
    // The click on the map's button does not return until the market is closed, so the closing
    // click is scheduled first. If another form were active, title would stay empty and the check
    // below would fail.
    Later look(20, [&] {
        opened = App().ActiveForm()->Name;
        if (auto* shown = dynamic_cast<MarketScreen*>(App().ActiveForm())) {
            title = shown->titleLabel.Caption;
            ClickControl(shown->closeButton);
        }
    });
    ClickControl(map.marketButton);
    EXPECT_EQ(opened, "MarketScreen");
    EXPECT_EQ(title, CountryName(*w, w->gs.location) + " Market");
    EXPECT_EQ(App().ActiveForm(), &map);
    // map is local and gone before TearDown runs, so it is hidden here.
    map.Hide();
}

TEST_F(MarketScreenTest, OpensInTheHumanViewWithTheStockOfTheCountryAndAnEmptyHold) {
    EXPECT_EQ(market->titleLabel.Caption, CountryName(*w, w->gs.location) + " Market");
    EXPECT_EQ(market->View(), MarketView::Human);
    // Grid row 0 is the heading, so grid rows and MarketRows share the same numbers from 1.
    ASSERT_EQ(market->marketGrid.RowCount() - 1, w->MarketRows.count());
    for (int r = 1; r <= w->MarketRows.count(); ++r) {
        EXPECT_TRUE(ViewShowsCategory(MarketView::Human, w->MarketRows[r].category));
        EXPECT_EQ(market->marketGrid.Cell(2, r), w->MarketRows[r].name.str());
        EXPECT_EQ(market->marketGrid.Cell(6, r), std::to_string(w->MarketRows[r].quantity));
    }
    EXPECT_EQ(market->cargoGrid.Cell(2, 1), "EMPTY CARGO");
    for (const ViewButtonSpec& def : MarketScreen::ViewButtonTable())
        EXPECT_EQ(market->ViewButtonFor(def).Enabled, IsViewEnabled(*w, def.view)) << def.caption;
    // Without a help screen the "?" has nothing to open.
    EXPECT_FALSE(market->helpButton.Enabled);
    ASSERT_TRUE(App().SaveScreen(OutputPath("market_open.png")));
    // The card of the first row sits on the right: its grey box is drawn.
    if (w->MarketRows.count() > 0) {
        // The card starts at (603, 70), and 2 right and 98 down from there lies in its grey box.
        EXPECT_EQ(App().Screen().Pixel(603 + 2, 70 + 98), clGray);
    }
}

TEST_F(MarketScreenTest, EveryViewShowsOnlyItsCategoriesAndSmallArmsComeInBoxes) {
    for (const ViewButtonSpec& def : MarketScreen::ViewButtonTable()) {
        if (!market->ViewButtonFor(def).Enabled) continue;
        ClickView(def.view);
        EXPECT_EQ(market->View(), def.view) << def.caption;
        EXPECT_TRUE(market->ViewButtonFor(def).Down);
        EXPECT_EQ(market->marketGrid.RowCount() - 1, w->MarketRows.count()) << def.caption;
        for (int r = 1; r <= w->MarketRows.count(); ++r)
            EXPECT_TRUE(ViewShowsCategory(def.view, w->MarketRows[r].category)) << def.caption;
        EXPECT_EQ(market->SelectedRow(), w->MarketRows.count() > 0 ? 1 : 0);
        if (def.view == MarketView::SmallArms) App().SaveScreen(OutputPath("market_small_arms.png"));
    }
    ClickView(MarketView::AllItems);
    EXPECT_EQ(w->MarketRows.count(), w->MarketStock.count());
    App().SaveScreen(OutputPath("market_all_items.png"));
}

TEST_F(MarketScreenTest, AnEmptyMarketShowsNoRowsAndOffersNothing) {
    w->MarketStock.count() = 0;
    market->OpenMarket();
    // Draws the screen again, since the pixel read below must not come from the picture before the
    // stock was emptied.
    market->Repaint();
    EXPECT_EQ(market->marketGrid.RowCount(), 1);
    EXPECT_EQ(market->SelectedRow(), 0);
    EXPECT_FALSE(market->buyButton.Enabled);
    EXPECT_FALSE(market->buyFiveButton.Enabled);
    EXPECT_FALSE(market->buyForAgencyButton.Enabled);
    for (const ViewButtonSpec& def : MarketScreen::ViewButtonTable())
        EXPECT_EQ(market->ViewButtonFor(def).Enabled, def.view == MarketView::AllItems) << def.caption;
    ClickControl(market->buyButton);  // disabled: nothing happens
    EXPECT_EQ(w->CargoHold.count(), 0);
    EXPECT_TRUE(ui.messages.empty());
    // No card is drawn: the screen's silver stays where it would be.
    EXPECT_EQ(App().Screen().Pixel(603 + 2, 70 + 98), clSilver);
}

// ---- Buying ----

TEST_F(MarketScreenTest, TwoPurchasesAtOnePriceMakeOneLotAndRefusalsChangeNothing) {
    const int row = SelectBuyableRow(2);
    ASSERT_GT(row, 0);
    // A copy, not a reference: buying changes the row, and the checks need the quantity from
    // before.
    const TStockEntry entry = w->MarketRows[row];
    const std::int32_t cash = w->gs.cash;
    ClickControl(market->buyButton);
    ClickControl(market->buyButton);
    ASSERT_EQ(w->CargoHold.count(), 1);
    EXPECT_EQ(w->CargoHold[1].quantity, 2);
    EXPECT_EQ(w->gs.cash, cash - 2 * entry.price);
    EXPECT_EQ(market->marketGrid.Cell(6, row), std::to_string(entry.quantity - 2));
    EXPECT_EQ(market->cargoGrid.Cell(2, 1), entry.name.str());
    EXPECT_EQ(market->cargoGrid.Cell(6, 1), "2");
    App().SaveScreen(OutputPath("market_bought.png"));

    struct Case {
        const char* what;
        std::int32_t cash, freeCargo;
        const char* message;
    };
    // Each case misses one limit by 1 and leaves the other with plenty, so the message can come
    // from that limit alone. A price of 30,000, for example, meets 29,999 in cash.
    const Case cases[] = {
        {"one dollar short", entry.price - 1, 500'000, "Not enough money"},
        {"no room left", 50'000'000, entry.weight - 1, "Not enough free cargo space"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        w->gs.cash = c.cash;
        w->gs.freeCargo = c.freeCargo;
        ClickControl(market->buyButton);
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0], c.message);
        EXPECT_EQ(w->gs.cash, c.cash) << c.what;
        EXPECT_EQ(w->CargoHold[1].quantity, 2) << c.what;
    }
}

TEST_F(MarketScreenTest, BuyFiveAndTheButtonsFollowTheQuantityLeft) {
    const int row = SelectBuyableRow(5);
    if (row == 0) GTEST_SKIP() << "no row with five pieces in this market";
    EXPECT_TRUE(market->buyFiveButton.Enabled);
    const int before = w->MarketRows[row].quantity;
    ClickControl(market->buyFiveButton);
    EXPECT_EQ(w->MarketRows[row].quantity, before - 5);
    // The button needs five pieces: 12 bought down to 7 keeps it enabled, 8 down to 3 does not.
    EXPECT_EQ(market->buyFiveButton.Enabled, before - 5 >= 5);
    // Buying the rest one by one leaves nothing to buy.
    while (w->MarketRows[row].quantity > 0) ClickControl(market->buyButton);
    EXPECT_FALSE(market->buyButton.Enabled);
    EXPECT_FALSE(market->buyFiveButton.Enabled);
    EXPECT_FALSE(market->buyForAgencyButton.Enabled);
}

// ---- Selling ----

TEST_F(MarketScreenTest, SellingAllAtAProfitShowsTheNotesUntilTheMarketIsClicked) {
    ASSERT_GT(SelectBuyableRow(2), 0);
    ClickControl(market->buyButton);
    ClickControl(market->buyButton);
    w->CargoHold[1].price -= 1000;  // bought cheaper somewhere else
    // Read before the sale, because the lot is gone from the hold afterwards. With the purchase
    // price lowered by 1,000 the sale counts as a profit, which brings up the notes.
    const std::int32_t cash = w->gs.cash, offer = w->CargoHold[1].offer;
    ClickControl(market->sellAllButton);
    EXPECT_EQ(w->gs.cash, cash + 2 * offer);
    EXPECT_EQ(w->CargoHold.count(), 0);
    EXPECT_EQ(market->cargoGrid.Cell(2, 1), "EMPTY CARGO");
    ASSERT_NE(App().ActiveForm(), nullptr);
    EXPECT_EQ(App().ActiveForm()->Name, "CashScreen");
    App().SaveScreen(OutputPath("market_sold_profit.png"));
    App().Click(300, 520);  // the cargo grid, outside the notes
    EXPECT_EQ(App().ActiveForm(), market.get());
}

TEST_F(MarketScreenTest, SellingWhereTheCountryIsNotInterestedSaysSoAndKeepsTheLot) {
    ASSERT_GT(SelectBuyableRow(), 0);
    ClickControl(market->buyButton);
    // An offer of 0 marks goods this country does not buy, so the sale is refused with a message
    // instead of giving the lot away for nothing.
    w->CargoHold[1].offer = 0;
    const std::int32_t cash = w->gs.cash;
    ClickControl(market->sellButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], CountryName(*w, w->gs.location) + " not interested for this item");
    EXPECT_EQ(w->gs.cash, cash);
    EXPECT_EQ(w->CargoHold[1].quantity, 1);
}

TEST_F(MarketScreenTest, ASaleThatReachesTheObjectiveClosesTheMarket) {
    ASSERT_GT(SelectBuyableRow(), 0);
    ClickControl(market->buyButton);
    w->CargoHold[1].price -= 5000;
    w->gs.cash -= AgencyProfit(*w);  // no profit yet: the sale brings the 5,000 asked for
    w->gs.missionType = 1;           // Quick Profit
    w->gs.missionOutcome = kRunning;
    // The objective counts in thousands, so 5 means the 5,000 the sale earns after the purchase
    // price was lowered by that much.
    w->gs.objectiveAmount = 5;
    ClickControl(market->sellButton);
    EXPECT_EQ(w->gs.missionOutcome, kWon);
    EXPECT_FALSE(market->Visible());
}

// ---- Hiring ----

TEST_F(MarketScreenTest, HiringAsksInTheDialogAndOnlyBuyMakesAUnit) {
    const int row = SelectHireableRow();
    ASSERT_GT(row, 0);
    const TStockEntry entry = w->MarketRows[row];
    const std::int32_t cash = w->gs.cash;
    const int units = UnitCount();

    // A click on the dialog away from its buttons cancels.
    {
        // Armed before the click on the hire button, which returns once the dialog is closed. The
        // inner block ends this action before the next one is made.
        Later cancel(20, [&] { App().Click(400, 250); });
        ClickControl(market->buyForAgencyButton);
    }
    EXPECT_EQ(UnitCount(), units);
    EXPECT_EQ(w->gs.cash, cash);

    std::string line1;
    {
        Later buy(20, [&] {
            line1 = market->hireScreen.line1Label.Caption;
            App().SaveScreen(OutputPath("market_hire_dialog.png"));
            const Form& d = market->hireScreen;
            App().Click(d.Left + market->hireScreen.buyButton.Left + 20,
                        d.Top + market->hireScreen.buyButton.Top + 10);
        });
        ClickControl(market->buyForAgencyButton);
    }
    EXPECT_EQ(line1, "You want to buy " + entry.name.str());
    EXPECT_EQ(UnitCount(), units + 1);
    EXPECT_EQ(w->gs.cash, cash - entry.price);
    EXPECT_EQ(market->marketGrid.Cell(6, row), std::to_string(entry.quantity - 1));

    // Short of money the dialog never opens.
    ui.messages.clear();
    // If that was the last piece, the button is disabled and a click would give no message to
    // check.
    if (w->MarketRows[row].quantity > 0) {
        w->gs.cash = entry.price - 1;
        // No Later is armed here: the refusal has to come before the dialog, which would otherwise
        // wait for an answer.
        ClickControl(market->buyForAgencyButton);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "Not enough money");
        EXPECT_EQ(UnitCount(), units + 1);
    }
}

// ---- The station prices ----

TEST_F(MarketScreenTest, StationPricesShowForRowsBuyableAsCargoOnly) {
    if (PlaceStation(*w, w->gs.location, 1, true) == 0) GTEST_SKIP() << "no station could be placed";
    const int row = SelectBuyableRow();
    ASSERT_GT(row, 0);
    // PriceListRow gives the catalogue number of the item, not its row in the view; 0 means no
    // list is shown.
    EXPECT_EQ(market->PriceListRow(), w->MarketRows[row].index);
    market->Repaint();
    App().SaveScreen(OutputPath("market_price_list.png"));
    // The list's navy title band replaces the screen's silver.
    const Color band = App().Screen().Pixel(604 + 150, 180 + 3);
    // The bounds leave room for the exact shade: clearly blue, hardly red or green, which silver
    // can't meet.
    EXPECT_TRUE(band.b > 100 && band.r < 30 && band.g < 30);

    ClickView(MarketView::Human);
    for (int r = 1; r <= w->MarketRows.count() && r < market->marketGrid.VisibleRows(); ++r) {
        // Looks for the first row that can't be bought as cargo, such as a person for hire;
        // selecting it must take the list away.
        if (MarketButtonsFor(*w, r).buy) continue;
        ClickMarketRow(r);
        EXPECT_EQ(market->PriceListRow(), 0);
        EXPECT_EQ(App().Screen().Pixel(604 + 150, 180 + 3), clSilver);
        break;
    }
}

// ---- The item card ----

TEST_F(MarketScreenTest, TheItemCardBandTakesTheColoursOfTheRowsMainKind) {
    struct Case {
        const char* what;
        int category, subtype;
        Color band;
    };
    const Case cases[] = {
        {"small arms", kSmallArms, 1, clWhite},
        {"army", kArmyCategory, 6, RGB(0, 128, 0)},
        {"air force", kAirForce, subtype::kCargoPlane, RGB(0, 255, 255)},
        {"secretary", kAgencyPeople, subtype::kSecretary, RGB(255, 0, 255)},
        {"lawyer", kAgencyPeople, 3, clWhite},
        {"bodyguard", kHardMercenaries, 1, RGB(192, 192, 192)},
        {"soldier", kHardMercenaries, 5, RGB(0, 128, 0)},
        {"document", kDocuments, 1, clWhite},
    };
    for (const Case& k : cases) {
        int row = 0;
        // Finds the first catalogue row of this kind; a row other than 0 ends the search, as rows
        // start at 1.
        for (int i = 1; i <= CatalogueCount(*w) && row == 0; ++i)
            if (w->Catalogue[i].category == k.category && w->Catalogue[i].subtype == k.subtype) row = i;
        ASSERT_GT(row, 0) << k.what;
        // The canvas starts black, a colour no case expects, so a matching pixel was drawn by the
        // card. With its corner at (10, 10) and a size of 197 by 100, the card ends inside 220 by
        // 120.
        Canvas c(220, 120, clBlack);
        DrawItemCard(c, *w, 10, 10, w->Catalogue[row]);
        EXPECT_EQ(c.Pixel(10 + 196, 10 + 8), k.band) << k.what;
        EXPECT_EQ(c.Pixel(10 + 2, 10 + 98), clGray) << k.what;
        EXPECT_EQ(c.Pixel(10 + 102, 10 + 98), clBlue) << k.what;
    }
}

// ---- Help and tutorial ----

TEST_F(MarketScreenTest, TheTutorialPageOpensOnceOnTheFirstTickAndHelpOpensPageThree) {
    std::vector<int> tutorialPages, helpPages;
    MarketScreenHooks hooks;
    // Pages are recorded instead of shown, so the test can compare both their numbers and how
    // often they were asked for.
    hooks.showTutorialPage = [&](World&, int page) { tutorialPages.push_back(page); };
    hooks.showHelp = [&](World&, int page) { helpPages.push_back(page); };
    market->Hide();
    w->gs.tutorial = 1;
    MarketScreen guided(*w, hooks);
    guided.OpenMarket();
    guided.Show();
    EXPECT_TRUE(guided.tutorialTimer.Enabled());
    // Steps the clock until the first page arrives, but at most 20 times by 100, so a missing page
    // fails the test instead of hanging it.
    for (int i = 0; i < 20 && tutorialPages.empty(); ++i) App().Step(100);
    EXPECT_EQ(tutorialPages, std::vector<int>{30});
    EXPECT_FALSE(guided.tutorialTimer.Enabled());
    ASSERT_TRUE(guided.helpButton.Enabled);
    ClickControl(guided.helpButton);
    EXPECT_EQ(helpPages, std::vector<int>{3});
    guided.Hide();

    // Outside the tutorial the timer never runs.
    w->gs.tutorial = 0;
    MarketScreen plain(*w, hooks);
    plain.OpenMarket();
    EXPECT_FALSE(plain.tutorialTimer.Enabled());
}

// ---- The layout ----

TEST(MarketScreenLayout, ControlsLieInsideTheScreenApartAndEveryButtonHasAHandler) {
    // No market is opened or shown: the positions come from the tables and from the controls made
    // by the constructor.
    ASSERT_TRUE(testing::InitTestWindow("Dravenmark market test")) << App().Error();
    World w;
    MarketScreen market(w);
    std::vector<std::pair<std::string, Rect>> placed;
    for (const MarketButtonSpec& def : MarketScreen::ButtonTable()) {
        EXPECT_NE(def.handler, nullptr) << def.caption;
        EXPECT_NE(std::string(def.hint), "") << def.caption;
        placed.emplace_back(def.caption, Bounds(def.x, def.y, def.w, def.h));
    }
    for (const ViewButtonSpec& def : MarketScreen::ViewButtonTable()) {
        EXPECT_TRUE(market.ViewButtonFor(def).OnClick) << def.caption;
        placed.emplace_back(def.caption, Bounds(def.x, def.y, def.w, def.h));
    }
    placed.emplace_back("market grid", market.marketGrid.BoundsRect());
    placed.emplace_back("cargo grid", market.cargoGrid.BoundsRect());
    // The card, the price list and the agency panel have their areas written out here, so a move
    // of one of them must be repeated in these numbers.
    placed.emplace_back("item card", Bounds(603, 70, 197, 100));
    placed.emplace_back("price list", Bounds(604, 180, 195, 230));
    placed.emplace_back("agency panel", Bounds(600, 415, 200, 150));
    const Rect screen = Bounds(0, 0, market.Width, market.Height);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // A rectangle cut by the screen stays unchanged if it lies wholly inside. Starting j at i
        // + 1 compares each pair once.
        EXPECT_EQ(placed[i].second.Intersect(screen), placed[i].second) << placed[i].first;
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_TRUE(placed[i].second.Intersect(placed[j].second).Empty())
                << placed[i].first << " overlaps " << placed[j].first;
    }
    // Every view button selects a different view, and each button a different handler.
    for (std::size_t i = 0; i < MarketScreen::ViewButtonTable().size(); ++i)
        for (std::size_t j = i + 1; j < MarketScreen::ViewButtonTable().size(); ++j)
            EXPECT_NE(MarketScreen::ViewButtonTable()[i].view, MarketScreen::ViewButtonTable()[j].view);
    for (std::size_t i = 0; i < MarketScreen::ButtonTable().size(); ++i)
        for (std::size_t j = i + 1; j < MarketScreen::ButtonTable().size(); ++j)
            EXPECT_NE(MarketScreen::ButtonTable()[i].handler, MarketScreen::ButtonTable()[j].handler);
    // The grids' columns add up to the grid less its margin.
    int columns = 0;
    for (const GridColumn& c : market.marketGrid.Columns) columns += c.Width;
    // The 26 pixels beyond the columns are the grid's margin, so a changed column width must be
    // matched in the grid's width.
    EXPECT_EQ(market.marketGrid.Width, columns + 26);
}

}  // namespace
}  // namespace dm
