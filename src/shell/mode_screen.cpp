#include "shell/mode_screen.h"

#include "data/world.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace dm {
namespace {

const Font kModeTextFont = MakeFont(8, clWhite, true, "Courier New");

}  // namespace

std::vector<std::pair<Font, std::string>> ModeScreenTexts() {
    return {{kModeTextFont, kChangingResolutionText}};
}

ScreenModeScreen::ScreenModeScreen(World& w, ShellState& shell) : w_(w), shell_(shell) {
    Name = "ScreenModeScreen";
    Maximize();
    Color = clBlack;
    OnActivate = [this] { FormActivate(); };
    // Shown once a run: its canvas's memory goes on to the menu.
    OnHide = [this] { Canvas.SetSize(0, 0); };
}

void ScreenModeScreen::FormActivate() {
    w_.UiScale = UiScaleForDpi(App().Desktop().dpi);
    shell_.modeScreenDone = true;
    // The game waited here (a second, then a quarter) for a monitor to change its mode; going
    // fullscreen is instant, so the menu comes on the next frame.
    if (ModeCheck()) Close();
}

bool ScreenModeScreen::ModeCheck() {
    const DisplayMode desktop = App().Desktop();
    shell_.startupMode = MakeStartupMode(desktop.width, desktop.height, desktop.bitsPerPixel);
    // A player who chose the window keeps it.
    if (!NeedsModeSwitch(shell_.startupMode) || !App().Display().fullscreen) {
        shell_.modeChanged = false;
        return true;
    }
    Canvas.Brush.Clear = true;
    Canvas.Font = kModeTextFont;
    Canvas.TextOut(10, 15, kChangingResolutionText);
    App().Present(true);
    if (ModeSwitch(true)) {
        shell_.modeChanged = true;
        return true;
    }
    MessageBox(kAutomaticChangeFailedText, "", MsgButtons::Ok, MsgIcon::Error);
    Close();
    App().Terminate();
    return false;
}

bool ModeSwitch(bool fullscreen) {
    if (App().Fullscreen() != fullscreen) App().SetFullscreen(fullscreen);
    if (App().Fullscreen() == fullscreen) return true;
    MessageBox(kCouldntExecuteText, "Error", MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void RestoreStartupMode(const ShellState& shell) {
    if (shell.modeChanged && App().Fullscreen()) App().SetFullscreen(false);
}

}  // namespace dm
