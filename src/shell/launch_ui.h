// The game from its command line to the end of the run: options, folders, log, settings, fonts,
// the window and the screens. main() is this and nothing else; the installed-tree check runs the
// same start with a script in place of the player.
#pragma once

#include <functional>
#include <optional>

#include "persistence/settings.h"
#include "platform/application.h"

namespace dm {

struct World;
class GameScreens;

// The display the settings ask for, or the command line's --fullscreen / --window for this run;
// and the player's display written back into the settings.
DisplayChoice DisplayFromSettings(const Settings& settings, std::optional<bool> fullscreen);
void KeepDisplay(Settings& settings, const DisplayChoice& display);

// Called once the menu is shown, before the message loop runs (a script starts its timers here).
using LaunchScript = std::function<void(World&, GameScreens&)>;

// The exit status: 0, 1 when the game cannot start (no data folder, no fonts, no window),
// kUsageExitStatus for a bad command line.
int RunGame(int argc, char** argv, const LaunchScript& script = nullptr);

}  // namespace dm
