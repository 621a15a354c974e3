// The screen-mode screen ScreenModeScreen: shown once per run on the menu's first activation. The game
// draws its 800 x 600 canvas scaled to the whole screen itself, so "switching the mode" here means
// going fullscreen, which takes no time to settle: the screen closes on its first frame and the
// menu follows. Leaving the game gives the window back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "shell/startup.h"

namespace dm {

struct World;

class ScreenModeScreen : public Form {
public:
    ScreenModeScreen(World& w, ShellState& shell);

    void FormActivate();
    // Runs the mode check; false when the switch failed (the messages are shown and the
    // application is told to end).
    bool ModeCheck();

private:
    World& w_;
    ShellState& shell_;
};

// Shows the canvas over the whole screen, or back in its window; false when the platform refused
// (the message "Couldnt execute the application" is shown then).
bool ModeSwitch(bool fullscreen);
// At exit: back to the window when the program switched the mode itself.
void RestoreStartupMode(const ShellState& shell);
// The text of its one frame in its font, for rendering it ahead (platform/fonts.h).
std::vector<std::pair<Font, std::string>> ModeScreenTexts();

}  // namespace dm
