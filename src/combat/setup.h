#pragma once

// Setting up an encounter: whether the enemy strikes, the Encounter record for a situation code,
// the money demanded, the computer's force and both headquarters.

#include <array>
#include <cstdint>
#include <span>

namespace dm {

struct World;

// Check modes of CheckTravelAttack.
constexpr int kFlightCheck = 50;
constexpr int kArrivalCheck = 234;

// Resets and fills Encounter for a situation code (a = the first country; b = the second
// country, or the group for codes 44 and 101). Returns the requested code.
int PrepareEncounter(World& w, int code, int a, int b);

// The money demanded by customs, criminals and at a station (codes 21, 43, 202, 206); anything
// below 1000 becomes a random 2000, 4000, 6000, 8000 or 10000.
std::int32_t DemandedAmount(World& w, int code, int country);
// What a bank robbery or a contract (codes 42, 48) in `country` is worth: a multiple of 100
// within 30 % of the country's value.
std::int32_t JobValue(World& w, int country);

// The random attacks during a flight (mode 50) and on arrival (mode 234). 0, or the encounter
// code with the Encounter already prepared.
int CheckTravelAttack(World& w, int mode, int departure, int destination);
// The nightly attack on the agency's station in `country`: 0 or 202..206, prepared.
int CheckStationAttack(World& w, int country);

// ---- The computer's force ----

struct ForceRow {
    std::uint8_t forceClass = 0;
    std::uint8_t level = 0;
    std::array<std::uint8_t, 6> counts{};
};
// Every force composition, by class and level.
std::span<const ForceRow> ForceTable();

struct ForceSlot {
    std::uint8_t category = 0;
    std::uint8_t subtype = 0;
};
// The force class of a situation code, 0 for codes without one (the groups).
int ForceClass(int code);
// The six unit slots of a class (category 0 = nothing).
std::array<ForceSlot, 6> ForceSlots(int forceClass);

// 1..9: the strength of the computer's force for the current Encounter.
int ForceLevel(World& w, int code);
// Fills Encounter.forces.
void BuildComputerForce(World& w, int code);
// Fills Encounter.side1 and side2.
void BuildSideRecords(World& w);
// The first slot 1..239, wherever posted, holding a cargo plane of the most tonnes; 0 for none.
int LargestCargoPlane(const World& w);

}  // namespace dm
