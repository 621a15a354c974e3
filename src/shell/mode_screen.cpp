#include "shell/mode_screen.h"

#include "data/world.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace dm {

TF0_KARA::TF0_KARA(World& w, ShellState& shell) : w_(w), shell_(shell) {
    Name = "TF0_KARA";
    Maximize();
    Color = clBlack;
    Timer1.Interval = 1000;
    Timer1.OnTimer = [this] { Timer1Timer(); };
    OnActivate = [this] { FormActivate(); };
}

void TF0_KARA::FormActivate() {
    w_.UiScale = UiScaleForDpi(App().Desktop().dpi);
    shell_.modeScreenDone = true;
    if (!ModeCheck()) return;
    Timer1.SetEnabled(true);
}

bool TF0_KARA::ModeCheck() {
    const DisplayMode desktop = App().Desktop();
    shell_.startupMode = MakeStartupMode(desktop.width, desktop.height, desktop.bitsPerPixel);
    if (!shell_.fullscreenAtStart || !NeedsModeSwitch(shell_.startupMode)) {
        shell_.modeChanged = false;
        return true;
    }
    Canvas.Brush.Clear = true;
    Canvas.Font = MakeFont(8, clWhite, true, "Courier New");
    Canvas.TextOut(10, 15, kChangingResolutionText);
    App().Present(true);
    Pause(w_, 1000);
    if (ModeSwitch(true)) {
        Pause(w_, 3000);
        shell_.modeChanged = true;
        return true;
    }
    MessageBox(kAutomaticChangeFailedText, "", MsgButtons::Ok, MsgIcon::Error);
    Timer1.SetEnabled(false);
    Close();
    App().Terminate();
    return false;
}

void TF0_KARA::Timer1Timer() {
    if (!Active()) return;
    Timer1.SetEnabled(false);
    Pause(w_, 250);
    Close();
}

bool ModeSwitch(bool fullscreen) {
    if (App().Fullscreen() != fullscreen) App().ToggleFullscreen();
    if (App().Fullscreen() == fullscreen) return true;
    MessageBox(kCouldntExecuteText, "Error", MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void RestoreStartupMode(const ShellState& shell) {
    if (shell.modeChanged && App().Fullscreen()) App().ToggleFullscreen();
}

}  // namespace dm
