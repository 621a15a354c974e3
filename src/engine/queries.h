// The engine's answers built from the game's tables: the parts the modal steps and the battle's
// reports share with the queries.
#pragma once

#include <string>
#include <vector>

#include "combat/battle_view.h"
#include "data/world.h"
#include "engine/json.h"

namespace dm {

class EncounterDialog;

namespace engine {

// The whole battlefield: the `battle` query, taken in every step.
Json Battlefield(const World& w);
// The details of the battle step: the turn to fight and both headquarters' points.
Json BattleTurn(const World& w);
// The details of the encounter step: the dialog as shown, the encounter record behind it and the
// agency's units that may deploy (the strip's slots).
Json EncounterDetails(const World& w, const EncounterDialog& dialog, const std::vector<int>& strip);

// One settled strike of a `fight`, read against the battlefield as it stood when the strike
// began (`before`) and as it stands now.
Json StrikeEntry(const World& w, const TBattleGrid& before, CellPos attacker, CellPos target, int damage,
                 int outcome);
Json ConversionEntry(const World& w, const TBattleGrid& before, CellPos woman, CellPos target, bool won);

// The lines of a notice with only OK, in one line as a message box would read.
std::string NoticeText(const std::vector<std::string>& lines);
// The notice of an OK-only prompt code.
std::string PromptNotice(const World& w, int code, int p1, int p2);

}  // namespace engine
}  // namespace dm
