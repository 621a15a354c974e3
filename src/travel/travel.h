#pragma once

// Flights between countries: distances, flight times and the flight itself with its legs,
// interceptions and the arrival.

#include <cstdint>
#include <string>

namespace dm {

struct World;
class Ui;
struct EndOfDayHooks;

// Speed of an agency without a cargo plane, mph.
constexpr int kDefaultSpeed = 3000;
// Russia is measured from its western point when the other country is in Europe.
constexpr int kRussiaWestX = 408;
constexpr int kRussiaWestY = 151;
constexpr int kMilesPerPixel = 32;

// Miles between the world-map points of two countries.
int CountryDistance(const World& w, int a, int b);

struct FlightDuration {
    std::uint8_t days = 0;
    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;

    int TotalMinutes() const { return days * 1440 + hours * 60 + minutes; }
    bool operator==(const FlightDuration&) const = default;
};

// miles x 60 / speed minutes (integer division, kept to 16 bits). A speed of 0 flies at the
// default speed instead of dividing by zero.
FlightDuration FlightTime(int miles, int speed);

// "1 Day 3 Hours 20 Min." as the confirmation writes it: "1 Day ", "3 Hours ", "20 Min.";
// a part that is 0 is left out.
std::string FlightTimeText(const FlightDuration& t);

// What the travel confirmation shows for a destination. Building it also stores the flight
// time in gs.flightTime, which Travel then uses (the confirmation does this when it paints).
struct TravelConfirmation {
    bool travelEnabled = false;  // not for the country the agency is in
    std::string stationLine;     // "Agency station in country: Base" (or "None")
    int stationKind = 0;         // 0 none, else the kind whose icon follows the line
    std::string distanceLine;    // "Distance from France: 3200 Miles"
    std::string flightLine;      // "FLIGHT TIME:  1 Hour 4 Min."
    int miles = 0;
    FlightDuration time;
};
TravelConfirmation PrepareTravelConfirmation(World& w, int destination);

// ---- The flight animation ----

// The flight animation's request: mode x 10 + leg.
enum FlightMode : std::uint8_t {
    kFlightNormal = 1,
    kFlightIntercept = 2,
    kFlightContinue = 3,
    kFlightReturn = 4,
};
enum FlightLeg : std::uint8_t {
    kLegToStart = 1,   // 8 steps
    kLegToMiddle = 2,  // 15 steps
    kLegToEnd = 3,     // 24 steps
    kLegWhole = 4,     // 30 steps
};
int FlightLegSteps(int leg);

struct FlightAnimation {
    int mode = kFlightNormal;
    int leg = kLegWhole;

    int Request() const { return mode * 10 + leg; }
    int Steps() const { return FlightLegSteps(leg); }
};

// The cash animation after a profitable sale.
struct CashAnimation {
    std::int32_t amount = 0;
};

// ---- The flight ----

struct TravelOutcome {
    int interception = 0;  // 0, or the encounter code met in the air (52, 53, 54)
    bool turnedBack = false;
    bool arrived = false;      // the agency is now in the destination
    int arrivalEncounter = 0;  // 0, or the code met on arrival (21, 31, 43, 45, 46)
    int groupMet = 0;          // 0, or the enemy group met on arrival
    bool missionOver = false;  // won or lost: the map closes, the mission end has been shown
    bool dayEnded = false;     // EndOfDay ran
};

// The whole flight to `destination` with the flight time stored in gs.flightTime: the attack
// check at departure, the legs with their clock advances, the combat screen when intercepted, the
// turn-back, the arrival (location, market, arrival check, the first enemy group present, the
// leave-the-country lock) and one end of day when the day changed. The map ignores clicks while
// this runs and repaints everything afterwards. The night's steps are the caller's (the game's:
// GameDayHooks, actions/wiring.h).
TravelOutcome Travel(World& w, Ui& ui, int destination, const EndOfDayHooks& night);

}  // namespace dm
