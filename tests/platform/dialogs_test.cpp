/*
 * Drives the modal message box and the open and save file dialogs with scripted input, then checks
 * what they return. A modal call blocks its caller, so the input is either queued with PostKey
 * beforehand or sent from a Timer callback that fires while the dialog runs its loop. The timer
 * callbacks also read the dialog's controls, which can be reached only while it is up. The file
 * tests fill a scratch folder first and set file times where the order of the list matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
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
    // An Ok box has no negative answer, so Escape gives mrOk there, while a YesNo box turns it
    // into mrNo.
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
        // Stopped first, so the click is sent once and not again every 10 ms.
        click.SetEnabled(false);
        Form* box = App().ActiveForm();
        ASSERT_NE(box, nullptr);
        // Click takes screen coordinates, so the box's own position is added: a box at Left 250
        // with Width 300 is clicked at x = 250 + 150 + 41 = 441.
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

    // The same options are used again, so only the key decides between a chosen file and an empty
    // result.
    App().PostKey(Key::Escape);
    EXPECT_FALSE(SaveFileDialog(o).has_value());
}

TEST_F(DialogTest, OpenDialogListsTheFolderAndRefusesOtherFolders) {
    std::string dir = test::ScratchDir("open_dialog");
    std::ofstream(dir + "/b.SAV") << "1";
    std::ofstream(dir + "/a.sav") << "1";
    std::ofstream(dir + "/notes.txt") << "1";
    // b.SAV was created first and has a capital extension: the listing must ignore case when it
    // filters, sort by name and leave out notes.txt.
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
    // Each tick plays one step: type the bad name, dismiss the message, cancel the dialog.
    type.OnTimer = [&] {
        if (step == 0) {
            App().PressKey(Key::Tab);  // the list has the focus; the name field is next
            App().PressKey(Key::End);
            // Ten are more than the five characters of the proposed "a.sav".
            for (int i = 0; i < 10; ++i) App().PressKey(Key::Backspace);
            App().Type("../notes.txt");
            // Queued rather than pressed, so this callback returns and step advances before the
            // message starts its own loop.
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
    // Had the name been accepted, the dialog would have closed after the first step.
    EXPECT_EQ(step, 3);
}

// Returns the first control in the form's order that is a T or derives from it, or nullptr if
// there is none. The form itself must not be null.
template <typename T>
T* ControlOf(Form* f) {
    for (Control* c : f->Controls())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// Starts at row 1 because row 0 holds the headings; a grid with nothing below them gives an empty
// vector.
std::vector<std::string> FirstColumn(const Grid& g) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cell(0, r));
    return out;
}

// Sets the modification time back from now, so newest-first order does not hang on files written
// within the same instant.
void Age(const std::string& path, int minutes) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

TEST_F(DialogTest, TheOpenListIsNewestFirstWithDetailsAndTheKeysMoveTheChoice) {
    const std::string dir = test::ScratchDir("open_keys");
    // Each file contains its own name, five characters, hence the "5 B" expected for every row.
    for (const char* name : {"b.sav", "a.sav", "c.sav", "d.sav"}) std::ofstream(dir + "/" + name) << name;
    Age(dir + "/a.sav", 40);
    Age(dir + "/b.sav", 30);
    Age(dir + "/c.sav", 20);
    Age(dir + "/d.sav", 10);
    EXPECT_EQ(ListFiles(dir, ".sav", true), (std::vector<std::string>{"d.sav", "c.sav", "b.sav", "a.sav"}));

    FileDialogOptions o;
    o.Folder = dir;
    o.HideExtension = true;
    o.NewestFirst = true;
    o.Details = {{"Size", 60, true}};
    // Returns one string for each entry in Details, here just the size.
    o.Describe = [](const std::string& path) {
        return std::vector<std::string>{std::to_string(std::filesystem::file_size(path)) + " B"};
    };
    struct Case {
        std::vector<Key> keys;
        std::string want;
    };
    // Every case opens a fresh dialog, so the keys count from d.sav. Down, Down, Up goes c, b, c;
    // PageDown reaches the end because the list has only four rows.
    const Case cases[] = {
        {{}, "d.sav"},  // the newest is proposed
        {{Key::Down}, "c.sav"},
        {{Key::Down, Key::Down, Key::Up}, "c.sav"},
        {{Key::End}, "a.sav"},
        {{Key::End, Key::Home}, "d.sav"},
        {{Key::PageDown}, "a.sav"},
        {{Key::End, Key::PageUp}, "d.sav"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names, sizes;
        Timer look;
        look.Interval = 1;
        look.OnTimer = [&] {
            look.SetEnabled(false);
            const Grid* g = ControlOf<Grid>(App().ActiveForm());
            ASSERT_NE(g, nullptr);
            names = FirstColumn(*g);
            for (int r = 1; r < g->RowCount(); ++r) sizes.push_back(g->Cell(1, r));
            for (Key k : c.keys) App().PressKey(k);
            App().PostKey(Key::Enter);
        };
        look.SetEnabled(true);
        const auto chosen = OpenFileDialog(o);
        ASSERT_TRUE(chosen.has_value());
        // The list shows "d", yet the chosen name is "d.sav": hiding the extension changes only
        // the display here.
        EXPECT_EQ(chosen->Name, c.want) << ::testing::PrintToString(c.keys.size());
        EXPECT_EQ(names, (std::vector<std::string>{"d", "c", "b", "a"}));
        EXPECT_EQ(sizes, (std::vector<std::string>{"5 B", "5 B", "5 B", "5 B"}));
    }
}

TEST_F(DialogTest, ASaveNameTakenFromTheListComesWithoutItsExtensionAndAcceptMayKeepTheDialogOpen) {
    const std::string dir = test::ScratchDir("save_keys");
    std::ofstream(dir + "/older.sav") << "1";
    std::ofstream(dir + "/newer.sav") << "1";
    Age(dir + "/older.sav", 5);
    FileDialogOptions o;
    o.Folder = dir;
    o.FileName = "Proposed T1";
    o.HideExtension = true;
    o.NewestFirst = true;
    int asked = 0;
    // The first call makes asked 1 and refuses whatever the name; the second makes it 2 and
    // accepts only "older".
    o.Accept = [&](const ChosenFile& f) { return ++asked > 1 && f.Name == "older"; };
    Timer keys;
    keys.Interval = 1;
    int step = 0;
    std::string field;
    keys.OnTimer = [&] {
        // Ticks that arrive while another form is active, or none, are skipped without using up a
        // step.
        if (App().ActiveForm() == nullptr || App().ActiveForm()->Name != "SaveDialog") return;
        const Edit* name = ControlOf<Edit>(App().ActiveForm());
        if (step == 0) {
            App().PressKey(Key::Down);  // the name field has the focus; the arrows still move the list
            App().PressKey(Key::Down);
            // PressKey is handled before it returns, so the field already holds the name picked
            // from the list.
            field = name->Text;
            App().PressKey(Key::Enter);  // refused by Accept: the dialog stays
        } else if (step == 1) {
            App().PressKey(Key::Enter);
            keys.SetEnabled(false);
        }
        ++step;
    };
    keys.SetEnabled(true);
    const auto chosen = SaveFileDialog(o);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(field, "older");
    EXPECT_EQ(chosen->Name, "older");
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace dm
