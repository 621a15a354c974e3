/*
 * Builds the end-of-day hooks by taking the game's base set and overwriting three with the
 * encounter rules' functions.
 */
#include "combat/encounter_wiring.h"

#include "combat/encounter.h"
#include "combat/setup.h"

namespace dm {

EndOfDayHooks GameEndOfDayHooksWithEncounters() {
    EndOfDayHooks hooks = GameEndOfDayHooks();
    hooks.checkStationAttack = CheckStationAttack;
    hooks.prepareEncounter = PrepareEncounter;
    hooks.runEncounter = RunCombat;
    return hooks;
}

}  // namespace dm
