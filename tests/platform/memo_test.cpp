#include <gtest/gtest.h>

#include <string>

#include "platform/controls.h"
#include "test_support.h"

namespace dm {
namespace {

// A memo at (100, 100), 150 x 60: three lines of the default font, and the bar in the right 16
// pixels inside the two-pixel frame.
class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InitApp();
        form.SetBounds(0, 0, 400, 300);
        memo.SetBounds(100, 100, 150, 60);
        for (int i = 1; i <= 20; ++i) memo.Lines.push_back("Line " + std::to_string(i));
        form.Show();
        App().Present(true);
    }
    void TearDown() override { form.Hide(); }
    static constexpr int kBarX = 100 + 150 - 2 - 8;
    static constexpr int kTrackTop = 102, kTrackBottom = 158;

    Form form;
    Memo memo{form};
};

TEST_F(MemoTest, TheBarShowsOnlyWhileTheTextIsTallerThanTheMemo) {
    const Canvas& screen = App().Screen();
    EXPECT_TRUE(memo.HasScrollBar());
    EXPECT_EQ(screen.Pixel(kBarX, kTrackBottom - 2), clSilver);  // the track below the thumb
    EXPECT_EQ(screen.Pixel(kBarX, kTrackTop + 4), clBtnFace);    // the thumb at the top

    memo.Lines.resize(2);
    App().Present(true);
    EXPECT_FALSE(memo.HasScrollBar());
    EXPECT_EQ(screen.Pixel(kBarX, kTrackBottom - 2), memo.Color);
}

TEST_F(MemoTest, ClickingAndDraggingTheBarScrolls) {
    ASSERT_TRUE(memo.HasScrollBar());
    App().Present(true);
    // A click at the bottom of the track shows the last lines.
    App().Click(kBarX, kTrackBottom - 1);
    App().Present(true);
    const int last = memo.TopLine;
    EXPECT_GT(last, 10);
    EXPECT_EQ(App().Screen().Pixel(kBarX, kTrackBottom - 4), clBtnFace);  // the thumb followed
    // Dragging the thumb back up scrolls back to the first line, step by step.
    App().MouseMove(kBarX, kTrackBottom - 4);
    App().MouseDown(kBarX, kTrackBottom - 4);
    App().MouseMove(kBarX, (kTrackTop + kTrackBottom) / 2);
    const int middle = memo.TopLine;
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, last);
    App().MouseMove(kBarX, 0);  // past the top of the memo
    EXPECT_EQ(memo.TopLine, 0);
    App().MouseUp(kBarX, 0);
    // Once let go, moving the mouse over the bar scrolls nothing.
    App().MouseMove(kBarX, kTrackBottom - 1);
    EXPECT_EQ(memo.TopLine, 0);
    // A click on the text is no scroll.
    App().Click(110, 150);
    EXPECT_EQ(memo.TopLine, 0);
}

}  // namespace
}  // namespace dm
