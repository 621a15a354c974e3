#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dialogs.h"
#include "test_support.h"

namespace dm {
namespace {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::InitApp(); }
};

TEST_F(DialogTest, MessageBoxAnswersFromTheKeys) {
    struct Case {
        MsgButtons buttons;
        Key key;
        int want;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, Key::Enter, mrYes},
        {MsgButtons::YesNo, Key::Escape, mrNo},
        {MsgButtons::Ok, Key::Escape, mrOk},
        {MsgButtons::Ok, Key::Enter, mrOk},
    };
    for (const Case& c : cases) {
        App().PostKey(c.key);
        EXPECT_EQ(MessageBox("Sell the cargo?", "Market", c.buttons, MsgIcon::Warning), c.want);
    }
}

TEST_F(DialogTest, MessageBoxNoButtonAnswersNo) {
    // The No button sits right of Yes, centred at the bottom of the box.
    Timer click;
    click.Interval = 10;
    click.OnTimer = [&] {
        click.SetEnabled(false);
        Form* box = App().ActiveForm();
        ASSERT_NE(box, nullptr);
        int x = box->Left + box->Width / 2 + 4 + 37, y = box->Top + box->Height - 25;
        App().Click(x, y);
    };
    click.SetEnabled(true);
    EXPECT_EQ(MessageBox("Leave the mission?", "", MsgButtons::YesNo, MsgIcon::Question), mrNo);
}

TEST_F(DialogTest, SaveDialogReturnsTheTypedNameInItsFolder) {
    std::string dir = test::ScratchDir("save_dialog");
    FileDialogOptions o;
    o.Folder = dir;
    o.FileName = "Quick T3145";
    App().PostKey(Key::Enter);
    auto chosen = SaveFileDialog(o);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Folder, dir);
    EXPECT_EQ(chosen->Name, "Quick T3145");

    App().PostKey(Key::Escape);
    EXPECT_FALSE(SaveFileDialog(o).has_value());
}

TEST_F(DialogTest, OpenDialogListsTheFolderAndRefusesOtherFolders) {
    std::string dir = test::ScratchDir("open_dialog");
    std::ofstream(dir + "/b.SAV") << "1";
    std::ofstream(dir + "/a.sav") << "1";
    std::ofstream(dir + "/notes.txt") << "1";
    EXPECT_EQ(ListFiles(dir, ".sav"), (std::vector<std::string>{"a.sav", "b.SAV"}));

    FileDialogOptions o;
    o.Folder = dir;
    App().PostKey(Key::Enter);  // the first file is proposed
    auto chosen = OpenFileDialog(o);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Path(), dir + "/a.sav");

    // A name reaching into another folder is refused; the message goes with Enter, the dialog with Esc.
    Timer type;
    type.Interval = 5;
    int step = 0;
    type.OnTimer = [&] {
        if (step == 0) {
            App().PressKey(Key::End);
            for (int i = 0; i < 10; ++i) App().PressKey(Key::Backspace);
            App().Type("../notes.txt");
            App().PostKey(Key::Enter);
        } else if (step == 1) {
            App().PostKey(Key::Enter);
        } else {
            App().PostKey(Key::Escape);
            type.SetEnabled(false);
        }
        ++step;
    };
    type.SetEnabled(true);
    EXPECT_FALSE(OpenFileDialog(o).has_value());
    EXPECT_EQ(step, 3);
}

}  // namespace
}  // namespace dm
