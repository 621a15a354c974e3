/*
 * Drives the station forms as a player would, with clicks at the places of buttons and pictures,
 * and then reads captions, selections and the world behind them. The form for establishing or
 * improving, the station screen with its transfer mode and the overview work on one world, which
 * the fixture clears of stations and units first. A modal form holds up its caller, so the clicks
 * meant for it are scheduled before it opens. Pictures are saved along the way, but the checks
 * rest on state and on pixels read from the canvas.
 */
#include "trade/station_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "../support/screen_fixture.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/market.h"
#include "trade/market_prices.h"
#include "trade/station_buy_screen.h"
#include "trade/stations.h"
#include "trade/stations_overview_screen.h"

namespace dm {
namespace {

using testing::FindRow;
using testing::HideAllForms;
using testing::Later;
using testing::OpenGameWindow;
using testing::OutputPath;
using testing::StartTestMission;

// Right and bottom may equal the form's size, because a rectangle ends just before them.
bool Inside(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// Every button of a table inside its form, none over another, each with its own handler and
// control, captions as the table says.
template <typename FormT, typename Row>
void CheckButtonTable(FormT& form, std::span<const Row> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& a = table[i];
        const Rect r = Bounds(a.x, a.y, a.w, a.h);
        EXPECT_TRUE(Inside(r, form.Width, form.Height)) << a.caption;
        // A null handler ends this helper but not the test that called it, so the remaining rows
        // of that table go unchecked.
        ASSERT_NE(a.handler, nullptr) << a.caption;
        EXPECT_EQ(form.ButtonFor(a).Caption, a.caption);
        // Starting at i + 1 compares each pair once and no row with itself.
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const Row& b = table[j];
            EXPECT_FALSE(r.Intersects(Bounds(b.x, b.y, b.w, b.h))) << a.caption << " / " << b.caption;
            EXPECT_NE(a.handler, b.handler) << a.caption << " / " << b.caption;
            EXPECT_NE(&form.ButtonFor(a), &form.ButtonFor(b)) << a.caption << " / " << b.caption;
        }
    }
}

// Gives each test a started mission with one cargo plane in the escort, no stations and plenty of
// cash. Messages are collected in ui and mission checks are counted, so a test can ask for exactly
// what happened.
class StationScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here ends the set-up, and the test body is then not run.
        ASSERT_TRUE(OpenGameWindow("Dravenmark station test"));
        ASSERT_TRUE(StartTestMission(*w));
        w->ui = &ui;
        // Stations and units that the mission starts with are removed, so tests can rely on counts
        // and places. Both lists are walked from 1, which leaves unit slot 0 alone.
        for (int s = 1; s <= kMaxStations; ++s)
            if (w->Stations[s].kind != 0) RemoveStation(*w, s);
        for (int s = 1; s <= kMaxUnitSlots; ++s)
            if (w->UnitSlots[s].unit != 0) DeleteUnit(*w, s);
        // Location 0 is the escort. The plane goes in before any other unit, which lets the
        // transfer test show that it is left out of the list there.
        plane = InsertUnit(*w, FindRow(*w, kAirForce, subtype::kCargoPlane), 0, 0);
        ASSERT_GT(plane, 0);
        here = w->gs.location;
        w->gs.cash = 50'000'000;
        hooks.trade.checkMission = [this](World&, int, int) { ++missionChecks; };
    }
    // Clicks are sent by position, so no form may stay open to catch those of the next test.
    void TearDown() override { HideAllForms(); }

    int Add(int category, int sub, int location = 0) {
        const int row = FindRow(*w, category, sub);
        // The function returns a value, so the check cannot be an ASSERT, which needs a void
        // function.
        EXPECT_GT(row, 0) << category << "/" << sub;
        return InsertUnit(*w, row, 0, location);
    }
    // The rectangle is relative to the form and the click to the window, so the form's corner is
    // added. With the form at 100, a rectangle from 20 to 60 is hit in its middle, at 140.
    void Click(const Form& f, const Rect& r) {
        App().Click(f.Left + r.left + r.Width() / 2, f.Top + r.top + r.Height() / 2);
    }
    void Click(const Control& b) { Click(b.Owner(), b.BoundsRect()); }

    // Declared before w, which takes its value from it; members are initialised in the order they
    // are declared.
    std::unique_ptr<World> owned = std::make_unique<World>();
    World* w = owned.get();
    testing::MessagesUi ui;
    StationScreenHooks hooks;
    int missionChecks = 0;
    int plane = 0;
    int here = 0;
};

// ---- Establish and improve ----

TEST_F(StationScreenTest, EstablishingPicksAKindAndPaysForIt) {
    StationBuyScreen form(*w);
    form.OpenStationBuy();
    form.Show();
    EXPECT_EQ(form.titleLabel.Caption, "Establish Agency Station");
    EXPECT_EQ(form.buyButton.Caption, "BUY");
    EXPECT_EQ(form.SelectedKind(), 1);
    Click(form, StationBuyScreen::KindPictureRect(3));
    EXPECT_EQ(form.SelectedKind(), 3);
    // The frame is probed two pixels left of the picture, where lime marks the chosen kind.
    EXPECT_EQ(form.Canvas.Pixel(StationBuyScreen::KindPictureRect(3).left - 2, 40), clLime);
    form.SaveToFile(OutputPath("station_establish.png"));

    const std::int32_t price = StationPrice(*w, here, 3);
    // One below the price: the purchase is refused, the form stays open and the country gets no
    // station. Below, the exact price is enough and leaves nothing.
    w->gs.cash = price - 1;
    Click(form.buyButton);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNotEnoughMoney});
    EXPECT_EQ(w->Countries[here].stationKind, 0);
    EXPECT_TRUE(form.Visible());

    w->gs.cash = price;
    Click(form.buyButton);
    EXPECT_EQ(w->Countries[here].stationKind, 3);
    EXPECT_EQ(w->gs.cash, 0);
    EXPECT_EQ(form.ModalResult, mrOk);
    EXPECT_FALSE(form.Visible());
}

TEST_F(StationScreenTest, ImprovingOffersOnlyHigherKindsAndFramesThoseOwned) {
    // With kind 2 in place the selection starts at the next one, 3.
    PlaceStation(*w, here, 2, true);
    StationBuyScreen form(*w);
    form.OpenStationBuy();
    form.Show();
    EXPECT_EQ(form.titleLabel.Caption, "Improve Agency Station");
    EXPECT_EQ(form.buyButton.Caption, "IMPROVE");
    EXPECT_EQ(form.SelectedKind(), 3);
    Click(form, StationBuyScreen::KindPictureRect(1));
    EXPECT_EQ(form.SelectedKind(), 3) << "a kind the country already has cannot be chosen";
    // Red frames the kinds the country already has, lime the chosen one and silver those still
    // open.
    struct Case {
        int kind;
        Color frame;
    };
    for (const Case& c :
         {Case{1, clRed}, Case{2, clRed}, Case{3, clLime}, Case{4, clSilver}, Case{5, clSilver}})
        EXPECT_EQ(form.Canvas.Pixel(StationBuyScreen::KindPictureRect(c.kind).left - 2, 40), c.frame)
            << "kind " << c.kind;
    form.SaveToFile(OutputPath("station_improve.png"));

    // Kind 5 is the highest. Opening the same form again reads the world afresh; the selection
    // stays at 5 instead of running past the end.
    PlaceStation(*w, here, 5, false);
    form.OpenStationBuy();
    EXPECT_EQ(form.SelectedKind(), 5);
    EXPECT_FALSE(form.buyButton.Enabled) << "nothing above a Base";
}

TEST_F(StationScreenTest, TheMapButtonEstablishesWhereThereIsNoStationAndChecksTheMission) {
    // The call under test opens a form of its own that the test cannot reach, so a second one that
    // is not shown tells where its picture and button will lie.
    StationBuyScreen probe(*w);
    const int left = probe.Left, top = probe.Top;
    const Rect house = StationBuyScreen::KindPictureRect(2);
    const Rect buy = probe.buyButton.BoundsRect();
    // Both clicks are set up first because the call returns after the form has closed. The delays
    // keep their order: the kind is picked at 20 and the purchase confirmed at 60.
    Later pick(20, [&] { App().PostClick(left + house.left + 10, top + house.top + 10); });
    Later confirm(60, [&] { App().PostClick(left + buy.left + 10, top + buy.top + 10); });
    VisitOrEstablishStation(*w, hooks);
    EXPECT_EQ(w->Countries[here].stationKind, 2);
    EXPECT_EQ(missionChecks, 1);
}

// ---- The station screen ----

TEST_F(StationScreenTest, TransferModeMovesAUnitToTheStationAndBack) {
    PlaceStation(*w, here, 2, true);
    // The tank is added before the guard, so it takes the first place in the escort list.
    const int tank = Add(kArmyCategory, 1);
    const int guard = Add(kHardMercenaries, subtype::kBodyguard);
    w->gs.maxCargo += 100'000;  // room for the tank
    w->gs.freeCargo += 100'000;
    StationScreen form(*w, hooks);
    form.OpenStationScreen();
    form.Show();
    // The list holds a House's four places, including the empty ones.
    EXPECT_EQ(form.Lists().station.size(), 4u);
    EXPECT_EQ(form.Lists().escort[0], tank) << "cargo planes are never offered";
    EXPECT_EQ(form.Lists().escort[1], guard);
    EXPECT_FALSE(form.moveButton.Visible);
    form.SaveToFile(OutputPath("station_screen.png"));

    Click(form, StationScreen::EscortPlaceRect(0, 0));
    EXPECT_EQ(form.SelectedEscortPlace(), -1) << "selecting needs transfer mode";
    Click(form.transferButton);
    EXPECT_TRUE(form.TransferMode());
    EXPECT_EQ(form.transferButton.Caption, "Done Transfer");
    EXPECT_TRUE(form.moveButton.Visible);
    EXPECT_FALSE(form.moveButton.Enabled);

    Click(form, StationScreen::EscortPlaceRect(0, 0));
    EXPECT_EQ(form.SelectedEscortPlace(), 0);
    EXPECT_EQ(form.moveButton.Caption, "Move to station");
    form.SaveToFile(OutputPath("station_transfer_selected.png"));
    // Read before the move, so it serves twice: the tank frees space when it leaves, and the same
    // figure has to return when it comes back.
    const std::int32_t free = w->gs.freeCargo;
    Click(form.moveButton);
    EXPECT_EQ(w->UnitSlots[tank].location, here);
    EXPECT_EQ(form.Lists().station[0], tank);
    EXPECT_EQ(form.Lists().escort[0], 0);
    EXPECT_GT(w->gs.freeCargo, free);
    // A finished move drops the selection, so a second click on the button cannot move the unit
    // again.
    EXPECT_EQ(form.SelectedEscortPlace(), -1);
    EXPECT_EQ(form.moveButton.Caption, "");
    EXPECT_EQ(missionChecks, 1);
    form.SaveToFile(OutputPath("station_transfer_moved.png"));

    Click(form, StationScreen::StationPlaceRect(0));
    EXPECT_EQ(form.SelectedStationPlace(), 0);
    EXPECT_EQ(form.moveButton.Caption, "Move to escort");
    // The space is taken away for a moment to force a refusal and then put back. The second click
    // needs no new selection, because a refused move keeps the old one.
    const std::int32_t room = w->gs.freeCargo;
    w->gs.freeCargo = 0;
    Click(form.moveButton);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNoFreeCargoSpace});
    EXPECT_EQ(w->UnitSlots[tank].location, here);
    w->gs.freeCargo = room;
    Click(form.moveButton);
    EXPECT_EQ(w->UnitSlots[tank].location, 0);
    EXPECT_EQ(form.Lists().escort[0], tank);
    EXPECT_EQ(w->gs.freeCargo, free);

    Click(form.transferButton);
    EXPECT_EQ(form.transferButton.Caption, "Transfer Units");
    EXPECT_FALSE(form.moveButton.Visible);
}

TEST_F(StationScreenTest, ARefusedMoveIsShownAndChangesNothing) {
    // Kind 1 is a Cell, which takes no army unit, so the move fails on the kind of station.
    PlaceStation(*w, here, 1, true);
    const int tank = Add(kArmyCategory, 1);
    StationScreen form(*w, hooks);
    form.OpenStationScreen();
    form.Show();
    Click(form.transferButton);
    Click(form, StationScreen::EscortPlaceRect(0, 0));
    Click(form.moveButton);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"You can`t have Army unit in Cell"});
    EXPECT_EQ(w->UnitSlots[tank].location, 0);
    EXPECT_EQ(form.Lists().escort[0], tank);
    EXPECT_EQ(form.SelectedEscortPlace(), 0) << "the selection stays for another try";
}

TEST_F(StationScreenTest, ImprovingFromTheStationScreenGivesMorePlaces) {
    PlaceStation(*w, here, 1, true);
    StationScreen form(*w, hooks);
    form.OpenStationScreen();
    form.Show();
    ASSERT_EQ(form.Lists().station.size(), 2u);
    Click(form.transferButton);
    ASSERT_TRUE(form.TransferMode());
    // As with the map button, a form that is not shown gives the position of the button to press.
    StationBuyScreen probe(*w);
    const int left = probe.Left, top = probe.Top;
    const Rect buy = probe.buyButton.BoundsRect();
    // Scheduled before the improve button is clicked, since that click opens the modal form that
    // this one has to confirm.
    Later confirm(30, [&] { App().PostClick(left + buy.left + 10, top + buy.top + 10); });
    Click(form.improveButton);  // the House is preselected
    EXPECT_EQ(w->Countries[here].stationKind, 2);
    // Going from kind 1 to kind 2 raises the places from two to four, and the open screen has to
    // take over the new number.
    EXPECT_EQ(form.Lists().station.size(), 4u);
    EXPECT_EQ(missionChecks, 1);
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.TransferMode()) << "the station opens afresh";
    EXPECT_EQ(form.transferButton.Caption, "Transfer Units");
}

TEST_F(StationScreenTest, TheEscortListScrollsWhileUnitsLieBelow) {
    PlaceStation(*w, here, 5, true);
    // Eleven units at two to a row make six rows, the last one half full.
    for (int i = 0; i < 11; ++i) Add(kHardMercenaries, subtype::kBodyguard);
    StationScreen form(*w, hooks);
    form.OpenStationScreen();
    form.Show();
    Click(form.transferButton);
    EXPECT_FALSE(form.upButton.Enabled);
    ASSERT_TRUE(form.downButton.Enabled);
    Click(form.downButton);
    EXPECT_EQ(form.EscortOffset(), 1);
    // A place is counted from the start of the list and not from the first visible row: with the
    // list scrolled by one, place 2 lies at the top left and is selected as 2.
    Click(form, StationScreen::EscortPlaceRect(2, 1));
    EXPECT_EQ(form.SelectedEscortPlace(), 2);
    Click(form.downButton);
    // The eight visible places make four rows, so of six rows two can be scrolled away and the
    // offset ends at 2.
    EXPECT_EQ(form.EscortOffset(), 2);
    EXPECT_FALSE(form.downButton.Enabled) << "11 units in six rows: rows 3..6 show the last one";
    form.SaveToFile(OutputPath("station_escort_scrolled.png"));
    Click(form.upButton);
    EXPECT_EQ(form.EscortOffset(), 1);
}

TEST_F(StationScreenTest, QuickHelpAndTheTutorialPageOpenThroughTheHooks) {
    PlaceStation(*w, here, 1, true);
    std::vector<int> help, tutorial;
    hooks.showHelp = [&](World&, int page) { help.push_back(page); };
    hooks.showTutorialPage = [&](World&, int page) { tutorial.push_back(page); };
    w->gs.tutorial = 1;
    StationScreen form(*w, hooks);
    form.tutorialTimer.Interval = 5;  // instead of two seconds
    form.OpenStationScreen();
    // ShowModal returns when the form closes, so closing is scheduled first. At an interval of 5
    // the timer could fire many times before 100, and the page may still open just once.
    Later close(100, [&] { form.Close(); });
    form.ShowModal();
    EXPECT_EQ(tutorial, std::vector<int>{kStationTutorialPage}) << "once a visit";
    form.Show();
    Click(form.helpButton);
    EXPECT_EQ(help, std::vector<int>{kStationHelpPage});

    // Without the tutorial, opening the screen must not start the timer.
    w->gs.tutorial = 0;
    form.OpenStationScreen();
    EXPECT_FALSE(form.tutorialTimer.Enabled());
}

// ---- The overview ----

TEST_F(StationScreenTest, TheOverviewShowsEveryStationWithinTheForm) {
    // If the mission starts in country 5, country 6 is used instead, so that station lies abroad.
    const int countries[] = {here == 5 ? 6 : 5, 12, 40};
    for (int c : countries) PlaceStation(*w, c, 3, true);
    Add(kHardMercenaries, subtype::kBodyguard, countries[1]);
    StationsOverviewScreen form(*w);
    form.OpenOverview();
    form.Show();
    ASSERT_EQ(form.Rows().size(), 3u);
    // The rows run by country number here, so country 12 is the second.
    EXPECT_EQ(form.Rows()[1].country, countries[1]);
    form.SaveToFile(OutputPath("stations_overview.png"));

    // Twenty more on top of the first three would make 23, while the overview ends at 22 rows.
    for (int c = 41; c < 61; ++c) PlaceStation(*w, c, 1 + c % 5, true);
    form.OpenOverview();
    form.Repaint();
    const int rows = static_cast<int>(form.Rows().size());
    EXPECT_EQ(rows, 22);
    // The row height depends on the number of rows; the last row has to end within the form.
    EXPECT_LE(kOverviewFirstRow + rows * StationsOverviewRowHeight(rows), form.Height);
    form.SaveToFile(OutputPath("stations_overview_full.png"));
}

// The agency panel and the escort strip stay at any number of stations; a row beside the panel
// shows as many of its units as fit left of it and counts the rest.
TEST_F(StationScreenTest, TheOverviewKeepsTheAgencyPanelAndTheEscortStripAtAnyCount) {
    // Counts pixels of exactly one colour, adding 1 for each match.
    auto pixels = [](const dm::Canvas& c, const Rect& r, Color colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += c.Pixel(x, y) == colour;
        return n;
    };
    // Kept across the rounds: stations stay in the world and each round adds what is lacking, so
    // the counts in the list have to rise.
    int placed = 0;
    for (int count : {1, 9, 10, 17, 18, 19, 21, 22}) {
        // Countries that already have a station are skipped, and a placing that fails is not
        // counted.
        for (int c = 1; placed < count && c <= kCountryCount; ++c)
            if (w->Countries[c].stationKind == 0 && PlaceStation(*w, c, 1 + c % 5, true) > 0) ++placed;
        StationsOverviewScreen form(*w);
        form.OpenOverview();
        ASSERT_EQ(static_cast<int>(form.Rows().size()), count);
        // Fifteen units in the last station: its row reaches the panel from 17 stations on.
        const int last = form.Rows().back().country;
        // Units already at this station are removed first, so the row holds exactly the number
        // added below.
        for (int s = 1; s <= kMaxUnitSlots; ++s)
            if (w->UnitSlots[s].location == last && w->UnitSlots[s].unit != 0) DeleteUnit(*w, s);
        for (int i = 0; i < kStationStripUnits; ++i) Add(kHardMercenaries, subtype::kBodyguard, last);
        form.Show();
        const dm::Canvas& c = form.Canvas;
        // The box measures 127 by 16, or 2,032 pixels, so about half has to be yellow; the rest
        // leaves room for the text on it.
        EXPECT_GT(pixels(c, Rect(615, 470, 742, 486), clYellow), 1000) << "the panel's cash box, " << count;
        EXPECT_GT(pixels(c, Bounds(28, 588, 100, 11), clBlue), 300) << "the escort strip's title, " << count;
        const int height = StationsOverviewRowHeight(count);
        // Rows are of equal height, so the top of the last one lies count - 1 heights below the
        // first.
        const int top = kOverviewFirstRow + height * (count - 1);
        EXPECT_LE(top + height, 550) << "the rows end above the strip, " << count;
        // "+5" (or more beside the panel) at the end of the row's room for units.
        const int right = top + height > 415 ? 596 : 782;
        // A row that reaches below 415 lies beside the panel and its units end at 596, otherwise
        // at 782. The count of the units left out stands in the last 40 pixels before that edge.
        EXPECT_GT(pixels(c, Rect(right - 40, top, right, top + height), clYellow), 5) << count;
        form.SaveToFile(OutputPath("stations_overview_" + std::to_string(count) + ".png"));
        // Hidden before the next round, which opens a form of its own.
        form.Hide();
    }
}

TEST_F(StationScreenTest, ButtonTablesFitTheirForms) {
    StationBuyScreen buy(*w);
    CheckButtonTable(buy, StationBuyScreen::ButtonTable());
    for (int kind = 1; kind <= 5; ++kind) {
        const Rect r = StationBuyScreen::KindPictureRect(kind);
        EXPECT_TRUE(Inside(r, buy.Width, buy.Height));
        // Comparing each picture with the next is enough for a row of five; the last has no
        // neighbour after it.
        if (kind < 5) {
            EXPECT_FALSE(r.Intersects(StationBuyScreen::KindPictureRect(kind + 1)));
        }
    }
    StationScreen station(*w);
    CheckButtonTable(station, StationScreen::ButtonTable());
    // The places take clicks too: none may lie under a button or beyond the form.
    for (const StationButtonSpec& b : StationScreen::ButtonTable()) {
        const Rect button = Bounds(b.x, b.y, b.w, b.h);
        // Ten station places and eight escort places are tried, the latter without scrolling. A
        // place under a button would leave one click with two meanings.
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(StationScreen::StationPlaceRect(i).Intersects(button)) << b.caption;
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(StationScreen::EscortPlaceRect(i, 0).Intersects(button)) << b.caption;
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Inside(StationScreen::StationPlaceRect(i), station.Width, station.Height));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Inside(StationScreen::EscortPlaceRect(i, 0), station.Width, station.Height));
    StationsOverviewScreen overview(*w);
    CheckButtonTable(overview, StationsOverviewScreen::ButtonTable());
}

}  // namespace
}  // namespace dm
