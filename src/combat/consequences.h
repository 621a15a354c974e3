#pragma once

// What a finished battle leaves behind.

namespace dm {

struct World;

// The agency HQ's remaining points become the strength of the agent, the cargo plane or the
// station it stood for.
void StoreHqPoints(World& w);

// Result 200: the agent is dead (the mission is lost, not in the tutorial) or the station is
// destroyed.
void DefeatConsequences(World& w);
// Result 210: the loot, the document, the contract, the coup's Base and units, a beaten group.
void VictoryConsequences(World& w);
// Result 220: the enemy retreated.
void RetreatConsequences(World& w);

// Standing moves by at most 70 a deed and stays within -100..100.
constexpr int kDeedStanding = 70;
constexpr int kStandingFloor = -100;
constexpr int kStandingCeiling = 100;

}  // namespace dm
