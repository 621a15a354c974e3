// The widget gallery: one form with every control, and each dialog, rendered headless to pictures
// in the test output folder for review.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "test_support.h"

namespace dm {
namespace {

// The test reads pixels at fixed points of the shapes drawn here, so moving a shape means moving
// its probes too. The controls are public because the test focuses the edit and drops the combo
// down.
class Gallery : public Form {
public:
    Gallery() {
        Name = "Gallery";
        Color = RGB(40, 48, 64);
        OnPaint = [this] {
            Canvas.Font = MakeFont(14, clYellow, true);
            Canvas.Brush.Clear = true;
            Canvas.TextOut(20, 10, "Widget gallery");
            Canvas.Font = MakeFont(9, clWhite, false, "Courier New");
            Canvas.TextOut(20, 36, "Liberation Mono 9 \xE9\x80");
            // The shapes need a filling brush again after the text: the test expects navy inside
            // the rectangle.
            Canvas.Brush.Clear = false;
            Canvas.Pen.Color = clLime;
            Canvas.Brush.Color = clNavy;
            Canvas.Rectangle(560, 20, 780, 120);
            Canvas.Brush.Color = clMaroon;
            Canvas.Ellipse(580, 30, 660, 110);
            Canvas.Pen.Color = clLime;
            // The line runs from the top edge to the lower right corner along x - y = 660. A point
            // with a larger difference, such as (760, 40) with 720, lies in the corner the line
            // cuts off.
            Canvas.MoveTo(680, 20);
            Canvas.LineTo(779, 119);
            Canvas.Brush.Color = clOlive;
            // Lime is the border where the fill stops, so the outline and the line must be drawn
            // first. Without the line the olive would spread to (700, 100), which has to stay
            // navy.
            Canvas.FloodFill(760, 40, clLime);
        };
        speed.SetBounds(20, 70, 120, 24);
        speed.Caption = "New Game";
        speed.Font = MakeFont(10, clYellow, true);
        speedDown.SetBounds(150, 70, 120, 24);
        speedDown.Caption = "Army";
        speedDown.Down = true;
        speedDown.Font = MakeFont(10, clWhite, true);
        button.SetBounds(20, 110, 90, 25);
        button.Caption = "Select";
        button.Default = true;
        disabled.SetBounds(120, 110, 90, 25);
        disabled.Caption = "BUY 5";
        disabled.Enabled = false;
        label.SetBounds(20, 150, 0, 0);
        label.Caption = "Country Market";
        label.Font = MakeFont(12, clYellow, true);
        label.Shadow = true;
        opaque.SetBounds(220, 150, 0, 0);
        opaque.Caption = "  Agency Profit: 1,234,567$ ";
        opaque.Transparent = false;
        opaque.Color = clGreen;
        opaque.Font = MakeFont(8, clYellow);
        edit.SetBounds(20, 185, 200, 21);
        edit.Text = "Agent Nine";
        combo.SetBounds(240, 185, 200, 21);
        combo.Items = {"Select score table", "Quick Profit", "Find and Destroy"};
        combo.ItemIndex = 1;
        check.SetBounds(20, 220, 220, 17);
        check.Caption = "ALL MISSION SCORE TABLES";
        check.Font = MakeFont(8, clWhite);
        check.Checked = true;
        unchecked.SetBounds(250, 220, 220, 17);
        unchecked.Caption = "ONE MISSION SCORE TABLE";
        unchecked.Font = MakeFont(8, clWhite);
        memo.SetBounds(20, 250, 260, 90);
        memo.Lines = {"Day 3: prices drift.",
                      "A long line of news that has to wrap inside the memo field nicely.", "Third line",
                      "Fourth line", "Fifth line"};
        image.SetBounds(300, 250, 80, 90);
        Picture pic(40, 45, clTeal);
        // The diagonal ends at (39, 39), inside the 40 x 45 picture. The image control is 80 x 90,
        // exactly twice that size, so stretching keeps the proportions.
        for (int i = 0; i < 40; ++i) pic.SetPixel(i, i, clWhite);
        image.Picture = pic;
        image.Stretch = true;
        // At 21 pixels a row this holds the title and seven data rows, fewer than the twelve added
        // below.
        grid.SetBounds(20, 360, 420, 21 * 8);
        auto column = [](std::string title, int width, Font font, dm::Alignment align) {
            GridColumn c;
            c.Title = std::move(title);
            c.Width = width;
            c.Font = font;
            c.Alignment = align;
            c.TitleFont = MakeFont(8, clBlack, true);
            return c;
        };
        const Font bold = MakeFont(9, clBlack, true);
        grid.Columns = {
            column("", 10, bold, dm::Alignment::Left),
            column("Name", 140, bold, dm::Alignment::Left),
            column("Rank", 60, MakeFont(14, clBlue, true, "Courier New"), dm::Alignment::Center),
            column("PRICE", 100, bold, dm::Alignment::Right),
            column("Qty", 60, bold, dm::Alignment::Right),
        };
        // The colour is set after the whole column list is assigned, since that assignment would
        // replace it.
        grid.Columns[0].Color = clSilver;
        for (int i = 1; i <= 12; ++i) {
            // The stars follow i % 4, so row 3 reads "Item 3", "***", "3750$", "9" and row 4 has
            // an empty rank.
            grid.AddRow({"", "Item " + std::to_string(i), std::string(std::size_t(i % 4), '*'),
                         std::to_string(i * 1250) + "$", std::to_string(i * 3)});
        }
        grid.SelectRow(2);
        grid.OnDrawCell = [this](int col, int row, const Rect& r, bool) {
            // Row 0 is the title row, so data rows count from 1: odd ones get a red bar, even ones
            // a green bar.
            if (col == 0 && row > 0) {
                // Inside a form the plain name Canvas means the form's own member, so the type has
                // to be written with its namespace.
                dm::Canvas& c = grid.Canvas();
                c.Brush.Color = row % 2 ? clRed : clGreen;
                c.FillRect(Rect(r.left + 2, r.top + 5, r.right - 2, r.bottom - 5));
            }
        };
    }
    // The controls are built after the Form base and before the constructor body, so they can take
    // *this as their form and the body can set them up.
    SpeedButton speed{*this}, speedDown{*this};
    Button button{*this}, disabled{*this};
    Label label{*this}, opaque{*this};
    Edit edit{*this};
    ComboBox combo{*this};
    CheckBox check{*this}, unchecked{*this};
    Memo memo{*this};
    Image image{*this};
    Grid grid{*this};
};

// Saves the screen while the next modal dialog is up, then answers it with a key.
void CaptureNextDialog(Timer& t, const std::string& file, Key answer) {
    t.Interval = 10;
    // The timer fires after this function has returned, so the file name and key are captured by
    // value. The timer is held by reference and must outlive the dialog.
    t.OnTimer = [&t, file, answer] {
        // Switched off first so that one dialog gives one picture and one key, not another of each
        // every 10 ms.
        t.SetEnabled(false);
        EXPECT_TRUE(App().SaveScreen(test::OutputPath(file)));
        App().PostKey(answer);
    };
    // Arm the timer right before opening the dialog: the dialog call holds up the test until the
    // posted key answers it.
    t.SetEnabled(true);
}

TEST(WidgetGallery, RendersEveryControlAndDialog) {
    test::InitApp();
    Gallery g;
    g.Show();
    g.edit.SetFocus();
    App().MouseMove(60, 80);  // over the first speed button: its hover frame shows
    ASSERT_TRUE(g.SaveToFile(test::OutputPath("widget_gallery.png")));
    Picture shot = g.Snapshot();
    EXPECT_EQ(shot.Pixel(600, 20), clLime);   // the rectangle outline
    EXPECT_EQ(shot.Pixel(700, 100), clNavy);  // left of the line: not filled
    EXPECT_EQ(shot.Pixel(770, 30), clOlive);  // the flood-filled corner right of the line
    g.combo.SetDroppedDown(true);
    ASSERT_TRUE(App().SaveScreen(test::OutputPath("widget_gallery_combo.png")));
    // The list is closed again so that it does not cover part of the dialog pictures that follow.
    g.combo.SetDroppedDown(false);

    // One timer serves all the dialogs in turn, since each capture sets its handler anew and
    // starts it again.
    Timer t;
    CaptureNextDialog(t, "dialog_message_info.png", Key::Enter);
    MessageBox("The mission is accomplished.\rYour score enters the table.", "Dravenmark", MsgButtons::Ok,
               MsgIcon::Information);
    CaptureNextDialog(t, "dialog_message_yesno.png", Key::Escape);
    MessageBox("Do you want to leave the game?", "Exit", MsgButtons::YesNo, MsgIcon::Exclamation);
    CaptureNextDialog(t, "dialog_message_error.png", Key::Enter);
    MessageBox("Error while trying to send email", "Error", MsgButtons::Ok, MsgIcon::Error);
    CaptureNextDialog(t, "dialog_message_warning.png", Key::Enter);
    MessageBox("Not enough money", "Market", MsgButtons::Ok, MsgIcon::Warning);
    std::string dir = test::ScratchDir("gallery_save");
    for (const char* f : {"Quick Profit T1800.sav", "Find and Destroy T2.sav", "Rob a Bank T11215.sav"}) {
        // The temporary stream closes at the end of the statement, so the files are on disk before
        // the dialogs open.
        std::ofstream(dir + "/" + f) << "x";
    }
    FileDialogOptions o;
    o.Folder = dir;
    // The proposed name matches none of the three files, and Escape leaves both dialogs without a
    // choice.
    o.FileName = "Make Profit T3145";
    CaptureNextDialog(t, "dialog_save.png", Key::Escape);
    SaveFileDialog(o);
    CaptureNextDialog(t, "dialog_open.png", Key::Escape);
    OpenFileDialog(o);
    g.Hide();
}

}  // namespace
}  // namespace dm
