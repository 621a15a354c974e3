/*
 * Shows one modal form in two roles: the encounter dialog, whose state lives in an
 * EncounterDialog, and the yes/no confirmation of the agency's own operation. IsOperation() picks
 * the role in the key, click, activation and paint handlers. In the first role presses go through
 * the act functions to the dialog, and ShowState copies its lines and buttons back into the
 * controls. In the second the text is painted straight onto the canvas and the answer is left in
 * Tag, which ConfirmOperation reads once the form has closed.
 */
#include "combat/encounter_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "combat/encounter.h"
#include "combat/operations.h"
#include "data/ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 356;
constexpr int kHeight = 240;
constexpr int kLabelWidth = 345;
// Rows are 27 pixels apart and the labels 20 high, which leaves 7 pixels between them.
constexpr int kLabelY[5] = {28, 55, 82, 109, 136};

// clang-format off
const EncounterScreen::ButtonSpec kButtons[] = {
    // caption  x    y    w    h   hint             handler
    {"YES",    36, 187,  73,  33, "Key Y or 1",    &EncounterScreen::OnYesClick},
    {"NO",    252, 186,  73,  33, "Key N or 2",    &EncounterScreen::OnNoClick},
    {"OK",    148, 186,  65,  33, "Enter",         &EncounterScreen::OnOkClick},
    {"Yes",     8, 201, 124,  32, "Enter, Y or 1", &EncounterScreen::OnOperationYesClick},
    {"No",    224, 201, 124,  32, "Esc, N or 2",   &EncounterScreen::OnOperationNoClick},
};
// clang-format on

void ShowButton(Button& b, const DialogButton& state) {
    b.Visible = state.visible;
    b.Enabled = state.enabled;
    b.Caption = state.caption;
}

}  // namespace

std::span<const EncounterScreen::ButtonSpec> EncounterScreen::ButtonTable() {
    return kButtons;
}

Control& EncounterScreen::ControlFor(const ButtonSpec& row) {
    // Listed in the order of the rows in kButtons; a new button must take the same place in both.
    Control* const controls[] = {&yesButton, &noButton, &okButton, &operationYesButton, &operationNoButton};
    return RowControl(kButtons, controls, row);
}

EncounterScreen::EncounterScreen(World& w, Ui& ui, EncounterDialog* dialog)
    : w_(w), ui_(ui), dialog_(dialog) {
    Name = "EncounterScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = clBlack;
    // The default role; ConfirmOperation puts the operation's tag here before the form is shown.
    Tag = kDialogTagEncounter;
    const std::array<Label*, 5> labels = {&line1Label, &line2Label, &line3Label, &line4Label, &line5Label};
    for (int i = 0; i < 5; ++i) {
        Label& l = *labels[i];
        // Centred across the form: (356 - 345) / 2 gives a left edge of 5.
        l.SetBounds((kWidth - kLabelWidth) / 2, kLabelY[i], kLabelWidth, 20);
        l.AutoSize = false;
        l.Alignment = Alignment::Center;
        // The labels cover much of the form, so they pass their clicks on; otherwise "Click to
        // continue" would not work on the words themselves.
        l.OnClick = [this] { FormClick(); };
    }
    BindButtonRows(*this, kButtons, &EncounterScreen::ControlFor,
                   [&w](Control& c, const ButtonSpec&) { c.Font = ScaledFont(w, 10, clBlack, true); });
    // The operation's answers are raised buttons on a dark face, not words on the picture.
    for (SpeedButton* b : {&operationYesButton, &operationNoButton}) {
        // Must follow BindButtonRows, whose callback sets the size 10 black font on the table's
        // buttons and would undo this one.
        b->Font = ScaledFont(w, 12, clYellow, true);
        b->Flat = false;
        b->Transparent = false;
        b->Color = RGB(36, 48, 80);
    }
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    OnKeyDown = [this](Key k) { FormKeyDown(k); };
}

// Y or 1 and N or 2 press the two buttons; the second can cost money, so Esc does nothing here.
// Enter and Space take the one answer there is: OK, or "Click to continue".
void EncounterScreen::FormKeyDown(Key k) {
    const bool first = k == Key('Y') || k == Key('1');
    const bool second = k == Key('N') || k == Key('2');
    const bool go = k == Key::Enter || k == Key::Space;
    if (IsOperation()) {
        // The confirmation of the agency's own operation: No changes nothing.
        if (first || k == Key::Enter) PressControl(operationYesButton);
        if (second || k == Key::Escape) PressControl(operationNoButton);
        return;
    }
    if (first) PressControl(yesButton);
    if (second) PressControl(noButton);
    if (!go) return;
    // Enter falls through to a form click only when OK could not be pressed and no choice is
    // showing, so it never answers a YES/NO question.
    if (!PressControl(okButton) && !yesButton.Visible && !noButton.Visible) FormClick();
}

void EncounterScreen::FormActivate() {
    // Labels and choice buttons start blank. An operation keeps the labels empty, because
    // PaintOperation draws its text itself; an encounter fills them through ShowState.
    for (Label* l : {&line1Label, &line2Label, &line3Label, &line4Label, &line5Label}) l->Caption.clear();
    yesButton.Visible = noButton.Visible = false;
    operationYesButton.Visible = operationNoButton.Visible = false;
    if (IsOperation()) {
        okButton.Visible = false;
        operationYesButton.Visible = operationNoButton.Visible = true;
        operationYesButton.Enabled = true;
    } else {
        ShowState();
    }
    App().Present();  // shown from a click, the dialog would otherwise wait for input to appear
}

void EncounterScreen::ShowState() {
    // Without a dialog there is nothing to copy, and the controls stay as they are.
    if (dialog_ == nullptr) return;
    const std::array<Label*, 5> labels = {&line1Label, &line2Label, &line3Label, &line4Label, &line5Label};
    const dm::Color colour = dialog_->Colour() == LabelColour::Yellow ? clYellow : clBlack;
    for (int i = 0; i < 5; ++i) {
        labels[i]->Caption = dialog_->Lines()[static_cast<std::size_t>(i)];
        // The array counts from 0 but LineSize from 1, hence i + 1.
        labels[i]->Font = ScaledFont(w_, dialog_->LineSize(i + 1), colour, true);
    }
    ShowButton(yesButton, dialog_->Bt1());
    ShowButton(noButton, dialog_->Bt2());
    ShowButton(okButton, dialog_->Bt3());
}

void EncounterScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    std::string picture;
    if (IsOperation())
        picture = OperationDialogTexts(w_, Tag).picture;
    else if (dialog_ != nullptr)
        picture = dialog_->PictureName(w_);
    const Picture& p = SharedPicture(w_.AppDir + "\\SLI\\SCR\\POR\\" + picture + ".JPG");
    // If the picture comes back empty, a plain fill takes its place so the text still has a
    // background.
    if (!p.Empty()) {
        c.Draw(0, 0, p);
    } else {
        c.Brush.Color = RGB(90, 110, 140);
        c.FillRect(Rect(0, 0, Width, Height));
    }
    c.Brush.Color = clBlack;
    c.FillRect(Rect(0, 0, Width, 1));
    c.FillRect(Rect(0, 0, 1, Height));
    DrawFrameShadow(c, Width, Height);
    if (IsOperation()) {
        PaintOperation();
        return;
    }
    if (dialog_ == nullptr) return;
    // Paint comes before ShowState, so the labels receive the lines just rebuilt. Repainting is
    // harmless to the game because the dialog applies a decline's effect once.
    dialog_->Paint(w_);
    ShowState();
}

void EncounterScreen::PaintOperation() {
    dm::Canvas& c = Canvas;
    const OperationDialogText texts = OperationDialogTexts(w_, Tag);
    // The headings and the body each stand on a darkened band of the picture, as wide as their
    // longest line, so that no line runs over the picture's busy parts. A line too long for the
    // dialog steps down a size.
    struct Line {
        std::string text;
        int y;
        dm::Font font;
    };
    std::vector<Line> groups[2];
    for (int i = 1; i <= 7; ++i) {
        const std::string& line = texts.lines[static_cast<std::size_t>(i - 1)];
        // A skipped line still keeps its place, since y is worked out from i and not from the
        // number of lines drawn.
        if (line.empty()) continue;
        const bool heading = i <= 2;
        const int size = heading ? 11 : 10;
        dm::Font font = ScaledFont(w_, size, clYellow, true);
        // Each pass measures the present font and steps down one size if the line is wider than
        // 336 pixels. A heading goes 11, 10, 9, 8; size 8 is the floor and is used without
        // measuring again.
        for (int smaller = size - 1; smaller >= 8; --smaller) {
            c.Font = font;
            if (c.TextWidth(line) <= kWidth - 20) break;
            font = ScaledFont(w_, smaller, clYellow, true);
        }
        groups[heading ? 0 : 1].push_back(
            {line, heading ? 13 + 15 * (i - 1) : texts.bodyTop + 15 * i - 12, font});
    }
    for (const std::vector<Line>& group : groups) {
        if (group.empty()) continue;
        int right = 0;
        for (const Line& l : group) {
            // Lines of one group may have different sizes, so each is measured in its own font.
            c.Font = l.font;
            right = std::max(right, 7 + c.TextWidth(l.text));
        }
        c.Font = group.back().font;
        // Text 200 pixels wide gives right = 207 and a panel ending at 213; the cap of 351 keeps
        // the panel inside the form.
        DrawShadedPanel(c, Rect(3, group.front().y - 3, std::min(kWidth - 5, right + 6),
                                group.back().y + c.TextHeight() + 2));
        c.Brush.Clear = true;
        for (const Line& l : group) {
            c.Font = l.font;
            ShadowText(c, 7, l.y - 1, l.text, clYellow);
        }
        // Switched off again before the next group's panel is drawn.
        c.Brush.Clear = false;
    }
}

void EncounterScreen::FormClick() {
    // A click beside the buttons does not answer an operation; that takes a button or a key.
    if (IsOperation() || dialog_ == nullptr) return;
    if (act::EncounterContinue(w_, *dialog_)) Finish();
}

void EncounterScreen::OnYesClick() {
    PlayEffect(w_, kClickEffect);
    // The dialog_ pointer is not tested here: FormActivate hides this button, and ShowState, which
    // needs a dialog, is what shows it again.
    act::EncounterYes(w_, ui_, *dialog_);
    // The form stays open after the answer: the dialog now shows its reply and waits for a click
    // to continue.
    ShowState();
    Repaint();
}

void EncounterScreen::OnNoClick() {
    PlayEffect(w_, kClickEffect);
    act::EncounterNo(w_, *dialog_);
    ShowState();
    Repaint();
}

void EncounterScreen::OnOkClick() {
    PlayEffect(w_, kClickEffect);
    // Unlike YES and NO, an accepted OK closes the form at once, with no reply to read first.
    if (act::EncounterOk(w_, ui_, *dialog_)) Finish();
}

void EncounterScreen::OnOperationYesClick() {
    PlayEffect(w_, kClickEffect);
    // The answer replaces the operation's tag and must be set before the form closes, as
    // ConfirmOperation looks at nothing else.
    Tag = kOperationYes;
    Finish();
}

void EncounterScreen::OnOperationNoClick() {
    PlayEffect(w_, kClickEffect);
    Tag = kOperationNo;
    Finish();
}

void EncounterScreen::Finish() {
    // The same modal result for each ending; what the player chose is found in Tag or in the
    // EncounterDialog.
    ModalResult = mrOk;
    Close();
}

void ShowEncounterDialog(World& w, Ui& ui, EncounterDialog& dialog) {
    // The form works on the caller's dialog, so the outcome can be read from it after the form is
    // gone.
    EncounterScreen form(w, ui, &dialog);
    form.Tag = kDialogTagEncounter;
    form.ShowModal();
}

bool ConfirmOperation(World& w, int tag) {
    EncounterScreen form(w, UiOf(w));
    form.Tag = tag;
    form.ShowModal();
    // Anything but an explicit Yes counts as No, including a form closed while its tag is still
    // the operation's.
    return form.Tag == kOperationYes;
}

}  // namespace dm
