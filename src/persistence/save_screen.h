// The save and load dialogs of the game's SAVE folder in the user's folder: saving from the map's
// "Save" under the proposed or a chosen name (asking before a saved game is replaced), and the
// load dialog of the main menu, newest first, each row with its mission, day, time and cash.
#pragma once

#include <optional>
#include <string>

namespace dm {

struct World;

// What the player sees for two seconds after every save.
inline constexpr const char* kGameSavedNote = "Game saved";

// The writable SAVE folder (created when missing), or the game directory's when none can be made.
std::string SaveFolder(const World& w);

// True when the game was written; a cancelled dialog writes nothing.
bool ShowSaveGameScreen(World& w);

// The load dialog: the saved game chosen, or nullopt when cancelled.
std::optional<std::string> ChooseSavedGame(const World& w);

}  // namespace dm
