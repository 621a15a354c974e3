// The game from its command line to the end of the run: options, folders, log, settings, fonts,
// the window and the screens. main() is this and nothing else; the installed-tree check runs the
// same start with a script in place of the player.
#pragma once

#include <functional>

namespace dm {

struct World;
class GameScreens;

// Called once the menu is shown, before the message loop runs (a script starts its timers here).
using LaunchScript = std::function<void(World&, GameScreens&)>;

// The exit status: 0, 1 when the game cannot start (no data folder, no fonts, no window),
// kUsageExitStatus for a bad command line.
int RunGame(int argc, char** argv, const LaunchScript& script = nullptr);

}  // namespace dm
