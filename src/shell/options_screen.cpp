/*
 * Lets the player change volume, sound, autosave and display options in a modal dialog.
 * ShowSettings copies the current state into the check boxes and repaints. Most handlers take a
 * copy of Settings, alter one field and hand it to settings_.Change; the two display boxes go
 * through App() first and then store what it reports. Nothing is held back until closing, so
 * OnCloseClick has nothing to save or undo.
 */
#include "shell/options_screen.h"

#include <algorithm>
#include <string>

#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "shell/game_settings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 440, kHeight = 316;
constexpr int kVolumeStep = 10;
// The volume bar, between "-" and "+".
const Rect kBar = Bounds(160, 58, 200, 14);

// clang-format off
const OptionsScreen::ButtonSpec kButtons[] = {
    // caption  x    y    w    h   hint                    handler
    {"-",     128,  54,  24,  22, "Quieter (Left arrow)", &OptionsScreen::OnQuieterClick},
    {"+",     368,  54,  24,  22, "Louder (Right arrow)", &OptionsScreen::OnLouderClick},
};
const OptionsScreen::ButtonSpec kChecks[] = {
    // caption                                                  x    y          w   h  hint, handler
    {"Full screen (F11 or Alt+Enter)",                         24,  96, kWidth - 48, 20, "",
     &OptionsScreen::OnFullscreenClick},
    {"Pixel-perfect scaling: whole multiples only (F10)",      24, 124, kWidth - 48, 20,
     "Otherwise the picture fills the screen, its edges kept sharp", &OptionsScreen::OnPixelPerfectClick},
    {"Mute the sound (M, anywhere)",                           24, 152, kWidth - 48, 20, "",
     &OptionsScreen::OnMuteClick},
    {"Pause the sound while the window is in the background",  24, 180, kWidth - 48, 20, "",
     &OptionsScreen::OnPauseOutOfFocusClick},
    {"Save the mission by itself at the end of every day",     24, 208, kWidth - 48, 20,
     "Also when the game is ended from outside; kept in autosave.sav", &OptionsScreen::OnAutosaveClick},
};
// clang-format on

}  // namespace

// Gives the two volume buttons only; the check boxes have their own table, and Close is set up by
// hand in the constructor.
std::span<const OptionsScreen::ButtonSpec> OptionsScreen::ButtonTable() {
    return kButtons;
}

SpeedButton& OptionsScreen::ButtonFor(const ButtonSpec& row) {
    SpeedButton* const buttons[] = {&quieterButton, &louderButton};
    return RowControl(kButtons, buttons, row);
}

// The boxes stand in the order of the rows in kChecks; a new row needs its box at the same place
// here.
CheckBox& OptionsScreen::CheckBoxFor(const ButtonSpec& row) {
    CheckBox* const boxes[] = {&fullscreenCheckBox, &pixelPerfectCheckBox, &muteCheckBox,
                               &pauseOutOfFocusCheckBox, &autosaveCheckBox};
    return RowControl(kChecks, boxes, row);
}

OptionsScreen::OptionsScreen(World& w, GameSettings& settings) : w_(w), settings_(settings) {
    Name = "OptionsScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = clNavy;
    BindButtonRows(*this, kButtons, &OptionsScreen::ButtonFor, [](SpeedButton& b, const ButtonSpec&) {
        b.Flat = false;
        b.Transparent = false;
        b.Font = MakeFont(10, clBlack, true);
    });
    BindButtonRows(*this, kChecks, &OptionsScreen::CheckBoxFor,
                   [](CheckBox& c, const ButtonSpec&) { c.Font = MakeFont(9, clWhite); });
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
        // The + 1 lets the last pixel reach full volume: with the bar at 160 and 200 wide, x = 359
        // gives 200 * 100 / 200 = 100, while x = 160 gives 100 / 200, cut to 0.
        s.soundVolume = std::clamp((x - kBar.left + 1) * 100 / kBar.Width(), 0, 100);
        settings_.Change(s);
        ShowSettings();
        PlayEffect(w_, kClickEffect);
    };
}

// The boxes are filled before the form is shown, since the constructor leaves them unset.
void OptionsScreen::Run() {
    ShowSettings();
    ShowModal();
}

void OptionsScreen::ShowSettings() {
    const Settings& s = settings_.Get();
    // The display as it is now: the command line may have chosen another for this run.
    fullscreenCheckBox.Checked = App().Display().fullscreen;
    pixelPerfectCheckBox.Checked = App().CanvasScaling() == Scaling::PixelPerfect;
    muteCheckBox.Checked = s.mute;
    pauseOutOfFocusCheckBox.Checked = s.pauseSoundOnFocusLoss;
    autosaveCheckBox.Checked = s.autosave;
    // The volume bar and its number are no controls but drawn by FormPaint, so a new volume or
    // mute state shows only after a repaint.
    Repaint();
}

void OptionsScreen::FormPaint() {
    // Inside the form, plain Canvas names its member, so the type needs the namespace.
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
    // Muting only greys the bar; its length keeps showing the volume that returns when the sound
    // is switched on again.
    c.Brush.Color = s.mute ? clGray : clYellow;
    // The filled part is proportional and rounded down: volume 35 gives 200 * 35 / 100 = 70
    // pixels, volume 0 none.
    c.FillRect(Bounds(kBar.left, kBar.top, kBar.Width() * s.soundVolume / 100, kBar.Height()));
    c.Pen.Color = clSilver;
    // With a clear brush the rectangle is an outline only and leaves the filled bar beneath it
    // visible.
    c.Brush.Clear = true;
    c.Rectangle(kBar);
    c.Font = MakeFont(9, clWhite, true);
    c.TextOut(400, 57, std::to_string(s.soundVolume));
    c.Brush.Clear = false;
}

void OptionsScreen::FormKeyDown(Key key) {
    if (key == Key::Left) OnQuieterClick();
    if (key == Key::Right) OnLouderClick();
}

void OptionsScreen::ChangeVolume(int step) {
    Settings s = settings_.Get();
    // Steps stop at the ends, so 95 goes up to 100 and the next step down gives 90, not 95.
    s.soundVolume = std::clamp(s.soundVolume + step, 0, 100);
    settings_.Change(s);
    ShowSettings();
    PlayEffect(w_, kClickEffect);  // heard at the new volume
}

void OptionsScreen::OnQuieterClick() {
    ChangeVolume(-kVolumeStep);
}

void OptionsScreen::OnLouderClick() {
    ChangeVolume(kVolumeStep);
}

// The box is only a request. What is stored and shown afterwards is the state App() reports, so
// the box falls back if the display did not change.
void OptionsScreen::OnFullscreenClick() {
    App().SetFullscreen(fullscreenCheckBox.Checked);
    settings_.DisplayChosen(App().Display());
    ShowSettings();
}

void OptionsScreen::OnPixelPerfectClick() {
    // Clearing the box always selects Sharp, whatever scaling was in use before.
    App().SetScaling(pixelPerfectCheckBox.Checked ? Scaling::PixelPerfect : Scaling::Sharp);
    settings_.DisplayChosen(App().Display());
    ShowSettings();
}

void OptionsScreen::OnMuteClick() {
    Settings s = settings_.Get();
    s.mute = muteCheckBox.Checked;
    settings_.Change(s);
    // Needed for the bar, whose colour depends on mute.
    ShowSettings();
}

// The box already shows its new state and FormPaint draws nothing that depends on it, so no
// refresh follows; the same holds for the autosave box.
void OptionsScreen::OnPauseOutOfFocusClick() {
    Settings s = settings_.Get();
    s.pauseSoundOnFocusLoss = pauseOutOfFocusCheckBox.Checked;
    settings_.Change(s);
}

void OptionsScreen::OnAutosaveClick() {
    Settings s = settings_.Get();
    s.autosave = autosaveCheckBox.Checked;
    settings_.Change(s);
}

void OptionsScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    ModalResult = mrOk;
    Close();
}

}  // namespace dm
