#pragma once

// The situation codes of encounters and the move orders they leave: shared by the rules that ask
// for an encounter (travel, the end of the day, the operations) and the combat rules that run it.
// What each code means is the encounter table's (combat/encounter_table.h).

namespace dm {

namespace code {
constexpr int kCustoms = 21;
constexpr int kArmy = 31;
constexpr int kCoup = 37;
constexpr int kBankRobbery = 42;
constexpr int kCriminals = 43;
constexpr int kGroupHere = 44;  // asked for; becomes 301..304
constexpr int kWmdFound = 45;
constexpr int kPolice = 46;
constexpr int kTheft = 47;
constexpr int kElimination = 48;
constexpr int kSanctionsZone = 52;
constexpr int kWarZone = 53;
constexpr int kAirForce = 54;
constexpr int kGroupRaid = 101;  // asked for; becomes 101..104
constexpr int kStationLawyers = 202;
constexpr int kStationArmy = 203;
constexpr int kStationPolice = 204;
constexpr int kStationAirForce = 205;
constexpr int kStationCriminals = 206;
}  // namespace code

constexpr bool IsGroupRaidCode(int c) {
    return c >= 101 && c <= 104;
}
constexpr bool IsGroupHereCode(int c) {
    return c >= 301 && c <= 304;
}
constexpr bool IsStationAttackCode(int c) {
    return c >= 202 && c <= 206;
}

// Move orders (gs.moveOrder).
constexpr int kStay = 0;
constexpr int kReturnToOrigin = 100;
constexpr int kLeaveCountry = 101;
constexpr int kStationEncounterOver = 200;

}  // namespace dm
