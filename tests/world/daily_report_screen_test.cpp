/*
 * Puts the daily report on a real window and checks it by looking for colours in parts of the
 * form's canvas. A test fills the world's news and enemy moves, turns them into a report with
 * BuildDailyReport and hands that to a DailyReportScreen, whose pixels it then probes. The fixture
 * gives each test a new world on day 4 with a fixed clock. One test also runs the blocking call
 * and closes it with a posted click.
 */
#include "world/daily_report_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/screen_fixture.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/stations.h"

namespace dm {
namespace {

using testing::OpenGameWindow;
using testing::OutputPath;

// Right and bottom edges are excluded, so an empty rectangle gives false. The scan stops at the
// first match.
bool AnyPixel(const dm::Canvas& c, const Rect& r, Color colour) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (c.Pixel(x, y) == colour) return true;
    return false;
}

class DailyReportScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on without its
        // window.
        ASSERT_TRUE(OpenGameWindow("Dravenmark report test"));
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(7000);
        StartupWorld(*w);
        w->AppDir = DM_GAME_DIR;
        w->gs.day = 4;
    }
    std::unique_ptr<World> w;
};

TEST_F(DailyReportScreenTest, StationsNewsAndMovesAreDrawnAndAClickCloses) {
    PlaceStation(*w, 6, 2, true);
    PlaceStation(*w, 29, 5, true);
    w->NewsList.count = 2;
    w->NewsList.entries[1] = {1, 9, 0, kDisorder};
    w->NewsList.entries[2] = {1, 12, kDisorder, kNormal};
    w->EnemyMoves.count = 1;
    // Group 1 goes from country 6 to 29 and its arrival is seen from 29, where a station was
    // placed above.
    w->EnemyMoves.entries[1] = {1, 6, 29, 2, 29};
    w->EnemyGroups[1].leader = 20;
    DailyReport report = BuildDailyReport(*w, 2, StationProfit);
    ASSERT_EQ(report.stations.size(), 2u);
    ASSERT_GT(report.total, 0);

    DailyReportScreen form(*w, report);
    form.Show();
    EXPECT_EQ(form.Tag, 2);
    form.SaveToFile(OutputPath("daily_report_alone.png"));
    const dm::Canvas& c = form.Canvas;
    // The title and the income: black at the top left, green money on the right, the total's
    // line under the rows, the blue band with the objective in yellow.
    EXPECT_TRUE(AnyPixel(c, Bounds(20, 5, 120, 18), clBlack));
    // One heading row comes first, so the two station rows start one rowHeight below 30 and the
    // total's line follows at three.
    EXPECT_TRUE(AnyPixel(c, Bounds(440, 30 + report.rowHeight, 65, 2 * report.rowHeight), clGreen));
    EXPECT_TRUE(AnyPixel(c, Bounds(321, 30 + 3 * report.rowHeight, 190, 1), clBlack));
    EXPECT_TRUE(AnyPixel(c, Bounds(20, 324, 470, 16), clYellow));
    // The news lines carry their status labels, the move its two lines.
    Rgb disorder = StatusColours(kDisorder).background;
    EXPECT_TRUE(AnyPixel(c, Bounds(20, 64, 80, 12), RGB(disorder.r, disorder.g, disorder.b)));
    EXPECT_TRUE(AnyPixel(c, Bounds(10, 269, 200, 30), clBlack));

    form.Hide();
    Timer close;
    close.Interval = 20;
    // Fires while the blocking call below waits. It switches itself off first, so just one click
    // is posted.
    close.OnTimer = [&] {
        close.SetEnabled(false);
        App().PostClick(400, 300);
    };
    close.SetEnabled(true);
    ShowDailyReportScreen(*w, report);  // returns once clicked
    // A timer that is off proves the callback ran, so the screen waited for the click.
    EXPECT_FALSE(close.Enabled());
}

TEST_F(DailyReportScreenTest, WithoutStationsNoRowsNoTotal) {
    DailyReport report = BuildDailyReport(*w, 1, StationProfit);
    ASSERT_TRUE(report.stations.empty());
    DailyReportScreen form(*w, report);
    form.Show();
    const dm::Canvas& c = form.Canvas;
    EXPECT_FALSE(AnyPixel(c, Bounds(320, 44, 190, 200), clGreen));
    // "None" under both headings.
    EXPECT_TRUE(AnyPixel(c, Bounds(20, 63, 40, 14), clBlack));
    EXPECT_TRUE(AnyPixel(c, Bounds(20, 255 + report.rowHeight, 40, 14), clBlack));
    form.Hide();
}

TEST_F(DailyReportScreenTest, ALongNewsListStopsAboveTheEnemyActivity) {
    w->NewsList.count = 40;
    for (int i = 1; i <= 40; ++i) w->NewsList.entries[i] = {1, static_cast<std::uint8_t>(i), 0, kCivilWar};
    DailyReport report = BuildDailyReport(*w, 1, StationProfit);
    DailyReportScreen form(*w, report);
    form.Show();
    Rgb civil = StatusColours(kCivilWar).background;
    // The band probed lies where the enemy activity begins; a label colour there would mean the 40
    // entries ran over it.
    EXPECT_FALSE(AnyPixel(form.Canvas, Bounds(20, 250, 80, 60), RGB(civil.r, civil.g, civil.b)));
    form.Hide();
}

}  // namespace
}  // namespace dm
