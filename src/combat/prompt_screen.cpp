#include "combat/prompt_screen.h"

#include <string>
#include <utility>

#include "combat/prompts.h"
#include "data/drawings_ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/startup.h"

namespace dm {

namespace {

struct LabelSpec {
    Label TF_PORraz::*label;
    int x, y, w, h;
};
// clang-format off
const LabelSpec kLabels[] = {
    {&TF_PORraz::LB1, 56,  35, 241, 15},
    {&TF_PORraz::LB2, 52,  60, 249, 15},
    {&TF_PORraz::LB3, 52,  87, 249, 15},
    {&TF_PORraz::LB4, 52, 114, 249, 15},
    {&TF_PORraz::LB5, 52, 139, 249, 15},
    {&TF_PORraz::LB6, 52, 235, 249, 13},
};

struct ButtonSpec {
    Button TF_PORraz::*button;
    const char* caption;
    int x, y, w, h;
    void (TF_PORraz::*handler)();
};
const ButtonSpec kButtons[] = {
    {&TF_PORraz::BT1, "YES",  48, 194, 57, 33, &TF_PORraz::BT1Click},
    {&TF_PORraz::BT2, "NO",  247, 194, 57, 33, &TF_PORraz::BT2Click},
    {&TF_PORraz::bt3, "OK",  149, 194, 57, 33, &TF_PORraz::bt3Click},
};
// clang-format on

}  // namespace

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

TF_PORraz::TF_PORraz(World& w) : w_(w) {
    Name = "TF_PORraz";
    SetBounds(0, 0, 364, 253);
    CenterOnScreen();
    for (const LabelSpec& s : kLabels) {
        Label& l = this->*s.label;
        l.SetBounds(s.x, s.y, s.w, s.h);
        l.AutoSize = false;
        l.Alignment = Alignment::Center;
    }
    for (const ButtonSpec& s : kButtons) {
        Button& b = this->*s.button;
        b.SetBounds(s.x, s.y, s.w, s.h);
        b.Caption = s.caption;
        b.Font = MakeFont(9, clBlack, true);
        b.OnClick = [this, h = s.handler] { (this->*h)(); };
    }
    Memo1.SetBounds(88, 134, 179, 52);
    Memo1.Color = clSilver;
    Memo1.ReadOnly = true;
    Memo1.Font = MakeFont(7);
    for (const char* line : AboutCredits()) Memo1.Lines.emplace_back(line);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
}

int TF_PORraz::Ask(int code, int p1, int p2) {
    w_.gs.promptParams[0] = code;
    w_.gs.promptParams[1] = p1;
    w_.gs.promptParams[2] = p2;
    ShowModal();
    return Tag;
}

void TF_PORraz::FormActivate() {
    // The About box names the same version as the menu.
    AboutTexts about = DefaultAboutTexts();
    about.version = kVersionNumber;
    about.build = kVersionRelease + std::to_string(kVersionBuild);
    PromptContent content =
        PromptTexts(w_, w_.gs.promptParams[0], w_.gs.promptParams[1], w_.gs.promptParams[2], about);
    // The credits box covers the fifth line, so its text moves to the line under the buttons.
    if (content.showMemo && content.lines[5].empty()) std::swap(content.lines[4], content.lines[5]);
    Tag = kPromptOk;
    auto labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool small = labels[i] == &LB6;
        labels[i]->Caption = content.lines[i];
        labels[i]->Font = ScaledFont(w_, small ? 7 : 9, clNavy, !small);
    }
    Memo1.Visible = content.showMemo;
    Memo1.TopLine = 0;
    BT1.Visible = !content.okOnly;
    BT2.Visible = !content.okOnly;
    bt3.Visible = content.okOnly;
    BT1.Default = !content.okOnly;
    bt3.Default = content.okOnly;
    // Esc answers what changes nothing: NO to a question, OK to a notice or the About box.
    BT2.Cancel = !content.okOnly;
    bt3.Cancel = content.okOnly;
    App().Present();  // a modal shown from a click would otherwise wait for input to appear
}

void TF_PORraz::FormPaint() {
    const Picture& sky = SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\NEBO1.JPG");
    if (!sky.Empty()) Canvas.Draw(0, 0, sky);
    DrawFrameShadow(Canvas, Width, Height);
}

void TF_PORraz::Answer(int tag) {
    PlayEffect(w_, kClickEffect);
    Tag = tag;
    ModalResult = mrOk;
    Close();
}

void TF_PORraz::BT1Click() {
    Answer(kPromptYes);
}
void TF_PORraz::BT2Click() {
    Answer(kPromptNo);
}
void TF_PORraz::bt3Click() {
    Answer(kPromptOk);
}

}  // namespace dm
