/*
 * Measures the way between two countries, turns it into a flight time and flies the agency there.
 * PrepareTravelConfirmation leaves the time for a chosen destination in w.gs.flightTime and Travel
 * reads it back from there, so the confirmation has to be prepared first. Travel moves the clock
 * leg by leg, runs combat on an interception or on arrival, and calls EndOfDay when the day has
 * changed. Combat's orders reach it through w.gs.moveOrder, which it reads after a fight.
 */
#include "travel/travel.h"

#include <cmath>

#include "combat/encounter.h"
#include "combat/setup.h"
#include "data/world.h"
#include "trade/market_prices.h"
#include "world/end_of_day.h"

namespace dm {

namespace {

MapPoint WorldPoint(const World& w, int country) {
    if (country < 1 || country > kCountryCount) return {};
    return w.Countries[static_cast<std::size_t>(country)].worldPoint;
}

int Continent(const World& w, int country) {
    if (country < 1 || country > kCountryCount) return 0;
    return w.Countries[static_cast<std::size_t>(country)].continent;
}

// A won mission ends the flight as a lost one does: nothing is left to fight for on arrival.
bool MissionOver(const World& w) {
    return w.gs.missionOutcome == kWon || w.gs.missionOutcome == kLost;
}

void ShowLeg(World& w, Ui& ui, int mode, int leg) {
    FlightAnimation flight;
    flight.mode = mode;
    flight.leg = leg;
    ui.ShowFlight(w, flight);
}

}  // namespace

int CountryDistance(const World& w, int a, int b) {
    MapPoint pa = WorldPoint(w, a);
    MapPoint pb = WorldPoint(w, b);
    const MapPoint west{kRussiaWestX, kRussiaWestY};
    // Both swaps need exactly one side to be Russia, so Russia to Russia uses the same point twice
    // and gives 0 miles.
    if (a == country::kRussia && b != country::kRussia && Continent(w, b) == 1) pa = west;
    if (b == country::kRussia && a != country::kRussia && Continent(w, a) == 1) pb = west;
    const double dx = pa.x - pb.x;
    const double dy = pa.y - pb.y;
    // Rounding to whole pixels comes before the scaling, so the result is a multiple of 32:
    // offsets of 3 and 4 pixels give 5 pixels, or 160 miles.
    return static_cast<int>(RoundHalfEven(std::sqrt(dx * dx + dy * dy))) * kMilesPerPixel;
}

FlightDuration FlightTime(int miles, int speed) {
    if (speed <= 0) speed = kDefaultSpeed;
    const long long minutes = static_cast<long long>(miles) * 60 / speed;
    const int total = static_cast<int>(minutes & 0xFFFF);
    FlightDuration t;
    t.days = static_cast<std::uint8_t>(total / 1440);
    // 1640 minutes give 1 day, then 200 / 60 = 3 hours. The minutes come straight from 1640 % 60 =
    // 20, as a day is a whole number of hours.
    t.hours = static_cast<std::uint8_t>((total - t.days * 1440) / 60);
    t.minutes = static_cast<std::uint8_t>(total % 60);
    return t;
}

std::string FlightTimeText(const FlightDuration& t) {
    std::string text;
    if (t.days == 1) text += "1 Day ";
    if (t.days >= 2) text += std::to_string(t.days) + " Days ";
    if (t.hours == 1) text += "1 Hour ";
    if (t.hours >= 2) text += std::to_string(t.hours) + " Hours ";
    if (t.minutes >= 1) text += std::to_string(t.minutes) + " Min.";
    return text;
}

TravelConfirmation PrepareTravelConfirmation(World& w, int destination) {
    TravelConfirmation c;
    if (destination < 1 || destination > kCountryCount) {
        DevDiagnostic(w, " U52PUT NEMA DES T ZEMLJU");
        return c;
    }
    const TCountryRecord& dest = w.Countries[static_cast<std::size_t>(destination)];
    c.travelEnabled = destination != w.gs.location;
    // Any other kind becomes 0, which reads as "None" below and keeps StationKinds from being
    // indexed outside 1 to 5.
    c.stationKind = dest.stationKind >= 1 && dest.stationKind <= 5 ? dest.stationKind : 0;
    c.stationLine =
        std::string("Agency") + " station in country: " +
        (c.stationKind != 0 ? w.StationKinds[static_cast<std::size_t>(c.stationKind)].name.str() : "None");
    c.miles = CountryDistance(w, w.gs.location, destination);
    c.distanceLine =
        "Distance from " + CountryName(w, w.gs.location) + ": " + std::to_string(c.miles) + " Miles";
    c.time = FlightTime(c.miles, w.gs.speed);
    c.flightLine = "FLIGHT TIME:  " + FlightTimeText(c.time);
    w.gs.flightTime = {c.time.days, c.time.hours, c.time.minutes};
    return c;
}

int FlightLegSteps(int leg) {
    switch (leg) {
        case kLegToStart:
            return 8;
        case kLegToMiddle:
            return 15;
        case kLegToEnd:
            return 24;
        default:
            return 30;
    }
}

TravelOutcome Travel(World& w, Ui& ui, int destination, const EndOfDayHooks& night) {
    TravelOutcome out;
    if (destination < 1 || destination > kCountryCount) {
        DevDiagnostic(w, " U52PUT NEMA DES T ZEMLJU");
        return out;  // nowhere to fly: nothing changes
    }
    const int origin = w.gs.location;
    const int startDay = w.gs.day;
    // The order is cleared because the turn-back test below runs even without a fight, and an old
    // kReturnToOrigin would keep the agency from arriving.
    w.gs.moveOrder = kStay;

    // The time is not worked out again from destination, so the last confirmation prepared must be
    // for this same country.
    const int t = w.gs.flightTime[0] * 1440 + w.gs.flightTime[1] * 60 + w.gs.flightTime[2];
    const int t10 = t / 10;
    const int t90 = t10 * 9;
    const int t50 = t / 2;

    // The first leg: the whole way, or up to the interception.
    const int e = CheckTravelAttack(w, kFlightCheck, origin, destination);
    out.interception = e;
    const bool early = e == code::kSanctionsZone;
    // With t = 200 a clear flight takes all 200 minutes at once, a sanctions-zone stop comes after
    // 100 and any other interception after 180. Turning back costs the flown part again, 200 or
    // 360 in all; flying on adds the remaining 100 or 20.
    const int flown = e == 0 ? t : early ? t50 : t90;
    AdvanceClock(w, 0, 0, flown);
    w.gs.actionsAllowed = 1;  // a new flight lifts the leave-the-country lock
    if (e == 0)
        ShowLeg(w, ui, kFlightNormal, kLegWhole);
    else
        ShowLeg(w, ui, kFlightIntercept, early ? kLegToMiddle : kLegToEnd);

    if (e != 0) {
        RunCombat(w, ui);
        if (MissionOver(w)) {
            out.missionOver = true;
            ui.ShowMissionEnd(w);
            return out;
        }
        const int leg = early ? kLegToMiddle : kLegToEnd;
        if (w.gs.moveOrder == kReturnToOrigin) {
            AdvanceClock(w, 0, 0, flown);
            ShowLeg(w, ui, kFlightReturn, leg);
        } else {
            AdvanceClock(w, 0, 0, early ? t50 : t10);
            ShowLeg(w, ui, kFlightContinue, leg);
        }
    }

    if (w.gs.moveOrder == kReturnToOrigin) {
        out.turnedBack = true;
    } else {
        w.gs.location = static_cast<std::uint8_t>(destination);
        out.arrived = true;
        BuildMarketStock(w);

        out.arrivalEncounter = CheckTravelAttack(w, kArrivalCheck, destination, destination);
        bool locked = false;
        if (out.arrivalEncounter != 0) {
            RunCombat(w, ui);
            if (!MissionOver(w) && w.gs.moveOrder == kLeaveCountry) {
                w.gs.actionsAllowed = 0;
                locked = true;
            }
        }
        if (!MissionOver(w) && !locked) {
            // Only the first group present in the country meets the agency.
            for (int g = 1; g <= kEnemyGroupCount; ++g) {
                const TEnemyGroup& group = w.EnemyGroups[static_cast<std::size_t>(g)];
                if (group.leader == 0 || group.position != destination) continue;
                out.groupMet = g;
                if (PrepareEncounter(w, code::kGroupHere, destination, g) != 0) {
                    RunCombat(w, ui);
                    if (!MissionOver(w) && w.gs.moveOrder == kLeaveCountry) w.gs.actionsAllowed = 0;
                }
                // The break stands outside the inner if: a group for which no encounter is
                // prepared still ends the search and stays in groupMet.
                break;
            }
        }
    }

    // A mission ended by a fight on arrival returns before the night, so EndOfDay does not run for
    // this flight.
    if (MissionOver(w)) {
        out.missionOver = true;
        ui.ShowMissionEnd(w);
        return out;
    }
    // EndOfDay takes the number of days from daysPassed and resets it to 0, so it has to be stored
    // before the call. The difference covers both legs of the flight.
    w.gs.daysPassed = static_cast<std::uint8_t>(w.gs.day - startDay);
    if (w.gs.daysPassed != 0) {
        out.dayEnded = true;
        EndOfDay(w, ui, night);
        // EndOfDay shows the mission end itself, so only the flag is set here.
        out.missionOver = MissionOver(w);
    }
    return out;
}

}  // namespace dm
