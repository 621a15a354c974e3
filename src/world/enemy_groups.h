#pragma once

// The enemy groups: their first placement, their nightly moves and who sees them.

#include <cstdint>

namespace dm {

struct World;

// Draws a placement or a destination loop makes before it falls back.
constexpr int kGroupDrawAttempts = 300;

// Empties EnemyMoves, then moves every group in use. placing = true is the first placement at
// mission start: a group placed at random lands in a country without an agency station and does
// not move that day; a group given a region or continent is put into a member country without a
// station and then moves like the others. Every move is logged with what the stations saw.
void MoveEnemyGroups(World& w, bool placing);

// Where group g goes next: a neighbour, a country of its continent or (without a home area)
// anywhere. With avoidStations never a country with an agency station. 0 only when the group has
// nowhere at all to go (it should then stay where it is).
int ChooseDestination(World& w, int g, bool avoidStations);

// Some station record in use is in this country.
bool HasStationIn(const World& w, int country);

struct MoveSighting {
    std::uint8_t seen = 0;      // 0 unseen, 1 departure seen, 2 arrival seen, 3 both
    std::uint8_t observer = 0;  // the country whose station saw it
};

// A station sees movement in its own country; a Complex or a Base also in the countries that list
// it as a neighbour.
MoveSighting ObserveMove(const World& w, int from, int to);

}  // namespace dm
