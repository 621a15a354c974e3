/*
 * Shows one help picture in a modal form, with the page number carried in Tag. ShowQuickHelp sets
 * Tag before ShowModal, because FormActivate picks the file by it and FormPaint the colours. When
 * no picture could be loaded, FormPaint writes a notice in its place.
 */
#include "shell/quick_help_screen.h"

#include "data/world.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr const char* kHelpDocument = "\\help\\help.htm";

const QuickHelpScreen::ButtonSpec kButtons[] = {
    {"MORE HELP", 584, 2, 110, 22, "", &QuickHelpScreen::OnMoreHelpClick},
};

}  // namespace

std::string QuickHelpPicture(int page) {
    static const char* const kPages[kQuickHelpPages] = {"QHELPmap", "QHELPcom", "QHELPbuy", "QHELPstats",
                                                        "QHELPbase"};
    // Pages count from 1 and the array from 0, so page 3 gives "\HELP\QHELPbuy.gif". Raising
    // kQuickHelpPages without adding a name would leave a null pointer in kPages.
    if (page < 1 || page > kQuickHelpPages) return {};
    return std::string("\\HELP\\") + kPages[page - 1] + ".gif";
}

Color QuickHelpColour(int page) {
    return page == 1 || page == 3 ? clNavy : clYellow;
}

SpeedButton& QuickHelpScreen::ButtonFor(const ButtonSpec& row) {
    SpeedButton* const buttons[] = {&moreHelpButton};
    return RowControl(kButtons, buttons, row);
}

QuickHelpScreen::QuickHelpScreen(World& w) : w_(w) {
    Name = "QuickHelpScreen";
    SetBounds(0, 0, 705, 531);
    CenterOnScreen();
    Color = clNavy;
    pageImage.SetBounds(3, 3, 700, 525);
    // The image covers nearly the whole form, so it needs its own click handler beside the form's,
    // which serves the narrow border.
    pageImage.OnClick = [this] { Close(); };
    BindButtonRows(*this, kButtons, &QuickHelpScreen::ButtonFor);
    moreHelpButton.Font = MakeFont(10, clRed, true);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { Close(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape || k == Key::Enter) Close();
    };
}

void QuickHelpScreen::FormActivate() {
    pageImage.SetBounds(3, 3, 700, 525);
    const std::string picture = QuickHelpPicture(Tag);
    if (picture.empty()) return;  // another page keeps the picture it has
    // A failed load empties the image, which is the sign FormPaint goes by to write its notice.
    if (!pageImage.Picture.LoadFromFile(w_.AppDir + picture)) pageImage.Picture = Picture();
    Repaint();
}

void QuickHelpScreen::FormPaint() {
    Color = QuickHelpColour(Tag);
    if (!pageImage.Picture.Empty()) return;
    // Without its picture the page still says what it is and how to go on.
    Canvas.Font = MakeFont(12, Tag == 1 || Tag == 3 ? clYellow : clNavy, true);
    Canvas.Brush.Clear = true;
    const std::string text = "This help page is missing: " + QuickHelpPicture(Tag);
    // Centred by the measured width: a text 405 pixels wide starts at (705 - 405) / 2 = 150.
    Canvas.TextOut((Width - Canvas.TextWidth(text)) / 2, 240, text);
    const std::string more = "Click MORE HELP for the complete help, anywhere else to close.";
    Canvas.TextOut((Width - Canvas.TextWidth(more)) / 2, 270, more);
    Canvas.Brush.Clear = false;
}

void QuickHelpScreen::OnMoreHelpClick() {
    PlayEffect(w_, kClickEffect);
    const auto found = App().Paths().Find(w_.AppDir + kHelpDocument);
    // A missing file is turned into a failed result, so that it and a failed launch share the one
    // message below.
    const SpawnResult r = found ? ShellOpen(*found) : SpawnResult{false, -1, "the file is missing"};
    if (!r.started)
        MessageBox(CannotOpenMessage(w_.AppDir + kHelpDocument, r), "Help", MsgButtons::Ok, MsgIcon::Warning);
}

void ShowQuickHelp(World& w, int page) {
    QuickHelpScreen help(w);
    help.Tag = page;
    help.ShowModal();
}

}  // namespace dm
