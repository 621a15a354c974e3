#pragma once

// How the encounter rules join the rest of the game.

#include "world/end_of_day.h"

namespace dm {

// The game's end-of-day steps with the nightly station attacks, group raids and ambushes and the
// combat screen for each. Travel ends its days with these; the map's own end of day should too.
EndOfDayHooks GameEndOfDayHooksWithEncounters();

}  // namespace dm
