#include "shell/options_screen.h"

#include <algorithm>
#include <string>

#include "data/drawings_ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/game_settings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 440, kHeight = 316;
constexpr int kVolumeStep = 10;
// The volume bar, between "-" and "+".
const Rect kBar = Bounds(160, 58, 200, 14);

// clang-format off
const OptionsScreen::ButtonSpec kButtons[] = {
    // caption  x    y    w    h   button                          handler
    {"-",     128,  54,  24,  22, &OptionsScreen::sbtQuieter, &OptionsScreen::sbtQuieterClick},
    {"+",     368,  54,  24,  22, &OptionsScreen::sbtLouder,  &OptionsScreen::sbtLouderClick},
};

struct CheckSpec {
    CheckBox OptionsScreen::*box;
    const char* caption;
    int y;
    void (OptionsScreen::*handler)();
};
const CheckSpec kChecks[] = {
    {&OptionsScreen::cbFullscreen,   "Full screen (F11 or Alt+Enter)",                        96, &OptionsScreen::cbFullscreenClick},
    {&OptionsScreen::cbPixelPerfect, "Pixel-perfect scaling: whole multiples only (F10)",     124, &OptionsScreen::cbPixelPerfectClick},
    {&OptionsScreen::cbMute,         "Mute the sound (M, anywhere)",                          152, &OptionsScreen::cbMuteClick},
    {&OptionsScreen::cbPause,        "Pause the sound while the window is in the background", 180, &OptionsScreen::cbPauseClick},
    {&OptionsScreen::cbAutosave,     "Save the mission by itself at the end of every day",    208, &OptionsScreen::cbAutosaveClick},
};
// clang-format on

}  // namespace

std::span<const OptionsScreen::ButtonSpec> OptionsScreen::ButtonTable() {
    return kButtons;
}

OptionsScreen::OptionsScreen(World& w, GameSettings& settings) : w_(w), settings_(settings) {
    Name = "OptionsScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = clNavy;
    for (const ButtonSpec& s : kButtons) {
        SpeedButton& b = this->*s.button;
        b.SetBounds(s.x, s.y, s.w, s.h);
        b.Caption = s.caption;
        b.Flat = false;
        b.Transparent = false;
        b.Font = MakeFont(10, clBlack, true);
        b.OnClick = [this, h = s.handler] { (this->*h)(); };
    }
    sbtQuieter.Hint = "Quieter (Left arrow)";
    sbtLouder.Hint = "Louder (Right arrow)";
    for (const CheckSpec& s : kChecks) {
        CheckBox& c = this->*s.box;
        c.SetBounds(24, s.y, kWidth - 48, 20);
        c.Caption = s.caption;
        c.Font = MakeFont(9, clWhite);
        c.OnClick = [this, h = s.handler] { (this->*h)(); };
    }
    cbPixelPerfect.Hint = "Otherwise the picture fills the screen, its edges kept sharp";
    cbAutosave.Hint = "Also when the game is ended from outside; kept in autosave.sav";
    closeButton.SetBounds((kWidth - 90) / 2, kHeight - 48, 90, 28);
    closeButton.Caption = "Close";
    closeButton.Font = MakeFont(9, clBlack, true);
    closeButton.Default = true;
    closeButton.Cancel = true;
    closeButton.OnClick = [this] { OnCloseClick(); };
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](Key k) { FormKeyDown(k); };
    OnMouseDown = [this](MouseButton b, int x, int y) {
        if (b != MouseButton::Left || !kBar.Contains(x, y)) return;
        Settings s = settings_.Get();
        s.soundVolume = std::clamp((x - kBar.left + 1) * 100 / kBar.Width(), 0, 100);
        settings_.Change(s);
        ShowSettings();
        PlayEffect(w_, kClickEffect);
    };
}

void OptionsScreen::Run() {
    ShowSettings();
    ShowModal();
}

void OptionsScreen::ShowSettings() {
    const Settings& s = settings_.Get();
    // The display as it is now: the command line may have chosen another for this run.
    cbFullscreen.Checked = App().Display().fullscreen;
    cbPixelPerfect.Checked = App().CanvasScaling() == Scaling::PixelPerfect;
    cbMute.Checked = s.mute;
    cbPause.Checked = s.pauseSoundOnFocusLoss;
    cbAutosave.Checked = s.autosave;
    Repaint();
}

void OptionsScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    DrawFrameShadow(c, Width, Height);
    c.Font = MakeFont(14, clYellow, true);
    ShadowText(c, 24, 12, "Options", clYellow);
    c.Font = MakeFont(9, clWhite);
    c.Brush.Clear = true;
    c.TextOut(24, 57, "Sound volume");
    c.Brush.Clear = false;
    const Settings& s = settings_.Get();
    c.Brush.Color = clBlack;
    c.FillRect(kBar);
    c.Brush.Color = s.mute ? clGray : clYellow;
    c.FillRect(Bounds(kBar.left, kBar.top, kBar.Width() * s.soundVolume / 100, kBar.Height()));
    c.Pen.Color = clSilver;
    c.Brush.Clear = true;
    c.Rectangle(kBar);
    c.Font = MakeFont(9, clWhite, true);
    c.TextOut(400, 57, std::to_string(s.soundVolume));
    c.Brush.Clear = false;
}

void OptionsScreen::FormKeyDown(Key key) {
    if (key == Key::Left) sbtQuieterClick();
    if (key == Key::Right) sbtLouderClick();
}

void OptionsScreen::ChangeVolume(int step) {
    Settings s = settings_.Get();
    s.soundVolume = std::clamp(s.soundVolume + step, 0, 100);
    settings_.Change(s);
    ShowSettings();
    PlayEffect(w_, kClickEffect);  // heard at the new volume
}

void OptionsScreen::sbtQuieterClick() {
    ChangeVolume(-kVolumeStep);
}

void OptionsScreen::sbtLouderClick() {
    ChangeVolume(kVolumeStep);
}

void OptionsScreen::cbFullscreenClick() {
    App().SetFullscreen(cbFullscreen.Checked);
    settings_.DisplayChosen(App().Display());
    ShowSettings();
}

void OptionsScreen::cbPixelPerfectClick() {
    App().SetScaling(cbPixelPerfect.Checked ? Scaling::PixelPerfect : Scaling::Sharp);
    settings_.DisplayChosen(App().Display());
    ShowSettings();
}

void OptionsScreen::cbMuteClick() {
    Settings s = settings_.Get();
    s.mute = cbMute.Checked;
    settings_.Change(s);
    ShowSettings();
}

void OptionsScreen::cbPauseClick() {
    Settings s = settings_.Get();
    s.pauseSoundOnFocusLoss = cbPause.Checked;
    settings_.Change(s);
}

void OptionsScreen::cbAutosaveClick() {
    Settings s = settings_.Get();
    s.autosave = cbAutosave.Checked;
    settings_.Change(s);
}

void OptionsScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    ModalResult = mrOk;
    Close();
}

}  // namespace dm
