#pragma once

// An encounter played without a screen: the headless engine's player and the tests' stand-in
// for the combat screen.

#include "combat/battle_turns.h"
#include "combat/encounter.h"

namespace dm {

enum class HeadlessChoice { Fight, Decline };

struct HeadlessOutcome {
    bool declined = false;
    TurnEnd end = TurnEnd::Continue;
    int turns = 0;  // presses of "FIGHT"
};

// Does what the combat screen does for the prepared Encounter: sets out the computer's units,
// shows the dialog and answers it (a decline where none is offered fights), deploys the agency's
// units front rows first, and presses "FIGHT" until the battle is decided or drawn.
HeadlessOutcome PlayEncounterHeadless(World& w, Ui& ui, CombatContext& ctx, HeadlessChoice choice);

}  // namespace dm
