/*
 * Shows one notice or question and hands back the player's answer. Ask leaves the code and its two
 * parameters in gs.promptParams and runs the form modally; FormActivate reads them back, gets the
 * wording from PromptTexts and sets up labels and buttons. A click handler passes its answer to
 * Answer, which stores it in Tag and closes the form, and Ask then returns that Tag.
 */
#include "combat/prompt_screen.h"

#include <string>
#include <utility>

#include "combat/prompts.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "shell/startup.h"

namespace dm {

namespace {

struct LabelSpec {
    Label PromptScreen::*label;
    int x, y, w, h;
};
// clang-format off
const LabelSpec kLabels[] = {
    {&PromptScreen::line1Label, 56,  35, 241, 15},
    {&PromptScreen::line2Label, 52,  60, 249, 15},
    {&PromptScreen::line3Label, 52,  87, 249, 15},
    {&PromptScreen::line4Label, 52, 114, 249, 15},
    {&PromptScreen::line5Label, 52, 139, 249, 15},
    {&PromptScreen::line6Label, 52, 235, 249, 13},
};

// Same order as the control array in ButtonFor, which pairs the two. OK sits between YES and NO,
// since a prompt shows either that pair or OK.
const PromptScreen::ButtonSpec kButtons[] = {
    // caption  x    y   w   h  hint  handler
    {"YES",    48, 194, 57, 33, "",   &PromptScreen::OnYesClick},
    {"NO",    247, 194, 57, 33, "",   &PromptScreen::OnNoClick},
    {"OK",    149, 194, 57, 33, "",   &PromptScreen::OnOkClick},
};
// clang-format on

}  // namespace

std::span<const PromptScreen::ButtonSpec> PromptScreen::ButtonTable() {
    return kButtons;
}

Button& PromptScreen::ButtonFor(const ButtonSpec& row) {
    Button* const buttons[] = {&yesButton, &noButton, &okButton};
    return RowControl(kButtons, buttons, row);
}

const std::array<const char*, 5>& AboutCredits() {
    static const std::array<const char*, 5> credits = {
        "Pictures, maps and sounds: made for this game by its own tools.",
        "Country borders: Natural Earth (public domain).",
        "Flags: public-domain flags of Wikimedia Commons.",
        "Lettering: Liberation fonts (SIL Open Font License).",
        "See the file NOTICE for the details.",
    };
    return credits;
}

// Sets what is the same for all prompts. Whatever depends on the code is set in FormActivate, so
// one form can serve many calls of Ask.
PromptScreen::PromptScreen(World& w) : w_(w) {
    Name = "PromptScreen";
    SetBounds(0, 0, 364, 253);
    CenterOnScreen();
    for (const LabelSpec& s : kLabels) {
        Label& l = this->*s.label;
        l.SetBounds(s.x, s.y, s.w, s.h);
        l.AutoSize = false;
        l.Alignment = Alignment::Center;
    }
    BindButtonRows(*this, kButtons, &PromptScreen::ButtonFor,
                   [](Button& b, const ButtonSpec&) { b.Font = MakeFont(9, clBlack, true); });
    creditsMemo.SetBounds(88, 134, 179, 52);
    creditsMemo.Color = clSilver;
    creditsMemo.ReadOnly = true;
    creditsMemo.Font = MakeFont(7);
    for (const char* line : AboutCredits()) creditsMemo.Lines.emplace_back(line);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
}

// The parameters must be stored before ShowModal, because FormActivate takes its content from
// them.
int PromptScreen::Ask(int code, int p1, int p2) {
    w_.gs.promptParams[0] = code;
    w_.gs.promptParams[1] = p1;
    w_.gs.promptParams[2] = p2;
    ShowModal();
    return Tag;
}

void PromptScreen::FormActivate() {
    // The About box names the same version as the menu.
    AboutTexts about = DefaultAboutTexts();
    about.version = kVersionNumber;
    about.build = kVersionRelease + std::to_string(kVersionBuild);
    PromptContent content =
        PromptTexts(w_, w_.gs.promptParams[0], w_.gs.promptParams[1], w_.gs.promptParams[2], about);
    // The credits box covers the fifth line, so its text moves to the line under the buttons.
    if (content.showMemo && content.lines[5].empty()) std::swap(content.lines[4], content.lines[5]);
    // A preset answer: closing without a click handler returns OK and not the Tag left by the
    // previous prompt.
    Tag = kPromptOk;
    auto labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool small = labels[i] == &line6Label;
        labels[i]->Caption = content.lines[i];
        labels[i]->Font = ScaledFont(w_, small ? 7 : 9, clNavy, !small);
    }
    creditsMemo.Visible = content.showMemo;
    // The form may be shown again, so credits scrolled last time start at the top.
    creditsMemo.TopLine = 0;
    // Visible, Default and Cancel change together, so that Enter and Esc belong to a button the
    // player can see.
    yesButton.Visible = !content.okOnly;
    noButton.Visible = !content.okOnly;
    okButton.Visible = content.okOnly;
    yesButton.Default = !content.okOnly;
    okButton.Default = content.okOnly;
    // Esc answers what changes nothing: NO to a question, OK to a notice or the About box.
    noButton.Cancel = !content.okOnly;
    okButton.Cancel = content.okOnly;
    App().Present();  // a modal shown from a click would otherwise wait for input to appear
}

void PromptScreen::FormPaint() {
    const Picture& sky = SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\NEBO1.JPG");
    // The picture goes first, or it would cover the frame. Without a picture the frame is still
    // drawn.
    if (!sky.Empty()) Canvas.Draw(0, 0, sky);
    DrawFrameShadow(Canvas, Width, Height);
}

void PromptScreen::Answer(int tag) {
    PlayEffect(w_, kClickEffect);
    // Tag has to be set before the form closes, since Ask reads it as soon as ShowModal returns.
    Tag = tag;
    ModalResult = mrOk;
    Close();
}

void PromptScreen::OnYesClick() {
    Answer(kPromptYes);
}
void PromptScreen::OnNoClick() {
    Answer(kPromptNo);
}
void PromptScreen::OnOkClick() {
    Answer(kPromptOk);
}

}  // namespace dm
