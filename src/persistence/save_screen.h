// The map's "Save": the save dialog in the game's SAVE folder with the proposed name, then the
// saved game written under the chosen name.
#pragma once

namespace dm {

struct World;

// True when the game was written; a cancelled dialog writes nothing.
bool ShowSaveGameScreen(World& w);

}  // namespace dm
