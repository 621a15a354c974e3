#include <gtest/gtest.h>

#include "platform/grid.h"
#include "test_support.h"

namespace dm {
namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InitApp();
        form.SetBounds(0, 0, 800, 600);
        grid.SetBounds(20, 40, 300, 21 * 6);  // the title row and five data rows
        grid.Columns.resize(2);
        grid.Columns[0].Title = "No";
        grid.Columns[0].Width = 40;
        grid.Columns[1].Title = "Mission Name";
        grid.Columns[1].Width = 200;
        for (int i = 1; i <= 12; ++i) grid.AddRow({std::to_string(i), "Mission " + std::to_string(i)});
        grid.OnSelectCell = [this](int col, int row) {
            selected.push_back(row);
            return row != 7;  // row 7 refuses selection
        };
        grid.OnClick = [this] { clickedRow = grid.Row(); };
        form.Show();
    }
    void TearDown() override { form.Hide(); }
    // The screen point inside data row `shown` (1 = first visible) of column 1.
    Point RowPoint(int shown) const { return {20 + 40 + 1 + 50, 40 + 21 * shown + 10}; }

    Form form;
    Grid grid{form};
    std::vector<int> selected;
    int clickedRow = -1;
};

TEST_F(GridTest, AClickReportsTheRowUnderTheMouse) {
    Point p = RowPoint(3);
    App().Click(p.x, p.y);
    EXPECT_EQ(selected, std::vector<int>{3});
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(clickedRow, 3);
    EXPECT_EQ(grid.Cell(1, grid.Row()), "Mission 3");
    // A click on the title row selects nothing.
    App().Click(p.x, 45);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(GridTest, ScrollingShiftsTheRowsUnderTheMouse) {
    App().MouseMove(RowPoint(1).x, RowPoint(1).y);
    App().Wheel(RowPoint(1).x, RowPoint(1).y, -1);  // down three rows
    EXPECT_EQ(grid.TopRow(), 4);
    App().Click(RowPoint(2).x, RowPoint(2).y);
    EXPECT_EQ(grid.Row(), 5);
    App().Wheel(RowPoint(1).x, RowPoint(1).y, -10);
    EXPECT_EQ(grid.TopRow(), 12 - 5 + 1);  // the last rows fill the grid, no further
}

TEST_F(GridTest, KeysMoveTheSelectionAndARefusedCellKeepsIt) {
    App().Click(RowPoint(5).x, RowPoint(5).y);
    ASSERT_TRUE(grid.Focused());
    App().PressKey(Key::Down);
    EXPECT_EQ(grid.Row(), 6);
    App().PressKey(Key::Down);  // row 7 refuses
    EXPECT_EQ(grid.Row(), 6);
    App().PressKey(Key::End);
    EXPECT_EQ(grid.Row(), 12);
    EXPECT_EQ(grid.TopRow(), 8);  // scrolled so the selection shows
    App().PressKey(Key::Home);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(GridTest, OwnerDrawnCellsGetTheirRectangleOnTheScreen) {
    grid.DefaultDrawing = false;
    grid.OnDrawCell = [this](int col, int row, const Rect& r, bool selected) {
        if (row == 0) return;
        Canvas& c = grid.Canvas();
        c.Brush.Color = selected ? clRed : (col == 0 ? clNavy : clYellow);
        c.FillRect(r);
    };
    grid.SelectRow(2);
    const Canvas& screen = App().Screen();
    EXPECT_EQ(screen.Pixel(RowPoint(1).x, RowPoint(1).y), clYellow);
    EXPECT_EQ(screen.Pixel(25, RowPoint(1).y), clNavy);
    EXPECT_EQ(screen.Pixel(RowPoint(2).x, RowPoint(2).y), clRed);
}

TEST_F(GridTest, ABackgroundShowsBehindTheRowsAndLeavesTheTitlesAndTheBar) {
    grid.Background = Picture(300, 126, clGreen);
    const Canvas& screen = App().Screen();
    EXPECT_EQ(screen.Pixel(20 + 230, 40 + 10), grid.FixedColor);  // the title row, right of its text
    EXPECT_EQ(screen.Pixel(20 + 200, 40 + 42 + 10), clGreen);     // behind the second data row
    EXPECT_EQ(screen.Pixel(20 + 292, 40 + 100), clSilver);        // the scroll bar's track
    // A grid painted on a canvas nobody clipped draws the same.
    Canvas plain(300, 126, clBlack);
    grid.Paint(plain);
    EXPECT_EQ(plain.Pixel(230, 10), grid.FixedColor);
    EXPECT_EQ(plain.Pixel(292, 100), clSilver);
    EXPECT_FALSE(plain.Clipped());
}

}  // namespace
}  // namespace dm
