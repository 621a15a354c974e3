/*
 * Checks distance, flight time and the course of a flight by running the travel code on a real
 * World with a recording Ui in place of the screens. PrepareTravelConfirmation stores the flight
 * time in gs.flightTime, and Travel spends that stored time, so most tests write the field
 * directly and need no map points. During Travel the Ui logs flights, encounters and reports, and
 * a test's callback can play the part of the player. The tests then compare those logs, the clock,
 * the location and the returned TravelOutcome.
 */
#include "travel/travel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "actions/wiring.h"
#include "combat/encounter.h"
#include "data/world.h"

namespace dm {
namespace {

// Records each call in order instead of drawing. Tests that need a fight, a refusal or a lost
// mission put it in onEncounter; without a callback an encounter is logged and changes nothing.
class FlightUi : public Ui {
public:
    void ShowFlight(World&, const FlightAnimation& f) override { flights.push_back(f.Request()); }
    void RunEncounter(World& w, CombatContext& c) override {
        // The code is copied before the callback runs, because the callback may alter the world
        // and Travel sets the code back to 0 when the encounter closes.
        encounters.push_back(w.Encounter.code);
        if (onEncounter) onEncounter(w, c);
    }
    // Storing the location at the moment of the report shows whether the report came before or
    // after the arrival.
    void ShowDailyReport(World& w, const DailyReport&) override { reportAt.push_back(w.gs.location); }
    void ShowMissionEnd(World&) override { ++missionEnds; }

    std::vector<int> flights;
    std::vector<int> encounters;
    std::vector<int> reportAt;
    int missionEnds = 0;
    std::function<void(World&, CombatContext&)> onEncounter;
};

constexpr int kFrom = 40;
constexpr int kTo = 41;

class TravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        // Set before the world is built, so whatever the setup takes from the clock is the same on
        // every run.
        w->clock = Clock::Deterministic(4242);
        StartupWorld(*w);
        NewWorld(*w);
        w->ui = &ui;
        // These values must follow NewWorld, so that they replace what it put there.
        w->gs.location = kFrom;
        w->gs.speed = kDefaultSpeed;
        w->gs.missionType = 2;
        w->gs.missionDays = 100;
        w->gs.day = 5;
        w->gs.hour = 10;
        // No encounters unless a test asks for them: a standing beyond the classes and no danger.
        for (int c = 1; c <= kCountryCount; ++c) w->Countries[c].standing = 127;
    }

    // Counts the day as well, so a difference stays right across midnight: day 5 at 10:00 is 130
    // hours, or 7800 minutes plus gs.minute.
    int Minutes() const { return (w->gs.day * 24 + w->gs.hour) * 60 + w->gs.minute; }

    // Declared before w so that it is destroyed after it: the world holds a pointer to this
    // object.
    FlightUi ui;
    std::unique_ptr<World> w;
};

TEST(FlightTimeTest, DistancesAndTimes) {
    struct Case {
        int miles, speed;
        FlightDuration time;
        const char* text;
    };
    // Minutes are miles * 60 / speed with the fraction dropped: 3232 miles at 400 give 484.8, so
    // 484, or 8 hours 4 minutes. The text leaves out parts that are zero, keeps the space after
    // "Hours" when no minutes follow, and is empty for a flight under one minute.
    const Case cases[] = {
        {3200, 3000, {0, 1, 4}, "1 Hour 4 Min."},
        {3200, 400, {0, 8, 0}, "8 Hours "},
        {3232, 400, {0, 8, 4}, "8 Hours 4 Min."},
        {(1440 + 3 * 60 + 20) * 10, 600, {1, 3, 20}, "1 Day 3 Hours 20 Min."},
        {30000, 300, {4, 4, 0}, "4 Days 4 Hours "},
        {10, 3000, {0, 0, 0}, ""},
        {3200, 0, {0, 1, 4}, "1 Hour 4 Min."},  // no speed recorded: the default speed, no division by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        const FlightDuration t = FlightTime(c.miles, c.speed);
        EXPECT_EQ(t, c.time);
        EXPECT_EQ(FlightTimeText(t), c.text);
    }
}

TEST_F(TravelTest, DistanceIsThirtyTwoMilesAPixelAndRussiaMeetsEuropeInTheWest) {
    // The points differ by 60 and 80 pixels, a straight line of 100, which makes 3200 miles at 32
    // a pixel.
    w->Countries[kFrom].worldPoint = {100, 100};
    w->Countries[kFrom].continent = 2;
    w->Countries[kTo].worldPoint = {160, 180};
    w->Countries[kTo].continent = 3;
    EXPECT_EQ(CountryDistance(*w, kFrom, kTo), 3200);
    EXPECT_EQ(CountryDistance(*w, kTo, kFrom), 3200);

    // Russia has two points, and the other country's continent picks the one to measure from. Both
    // offsets are 30 by 40, so 50 pixels or 1600 miles, and the European pair is measured both
    // ways because the choice must not depend on argument order.
    w->Countries[country::kRussia].worldPoint = {500, 100};
    w->Countries[kFrom].worldPoint = {kRussiaWestX + 30, kRussiaWestY + 40};
    w->Countries[kFrom].continent = 1;  // Europe: from the western point, 50 pixels
    w->Countries[kTo].worldPoint = {530, 140};
    w->Countries[kTo].continent = 5;  // Asia: from Russia's own point, 50 pixels
    EXPECT_EQ(CountryDistance(*w, country::kRussia, kFrom), 1600);
    EXPECT_EQ(CountryDistance(*w, kFrom, country::kRussia), 1600);
    EXPECT_EQ(CountryDistance(*w, country::kRussia, kTo), 1600);
}

TEST_F(TravelTest, ConfirmationStoresTheFlightTimeAndRefusesTheCountryHere) {
    w->Countries[kFrom].worldPoint = {100, 100};
    w->Countries[kFrom].continent = 2;
    w->Countries[kTo].worldPoint = {160, 180};
    w->Countries[kTo].continent = 2;
    const TravelConfirmation c = PrepareTravelConfirmation(*w, kTo);
    EXPECT_TRUE(c.travelEnabled);
    EXPECT_EQ(c.flightLine, "FLIGHT TIME:  1 Hour 4 Min.");
    EXPECT_EQ(c.distanceLine, "Distance from " + CountryName(*w, kFrom) + ": 3200 Miles");
    EXPECT_EQ(c.stationLine, "Agency station in country: None");
    // The parts are days, hours and minutes: 3200 miles at the default speed take 64 minutes.
    // Travel later reads this field, so the confirmation has to come before the flight.
    EXPECT_EQ(w->gs.flightTime, (std::array<std::uint8_t, 3>{0, 1, 4}));
    EXPECT_FALSE(PrepareTravelConfirmation(*w, kFrom).travelEnabled);
}

TEST_F(TravelTest, QuietFlightArrivesAndRebuildsTheMarket) {
    w->gs.flightTime = {0, 2, 30};
    // Emptied first, so that stock found after the flight can only have come from the arrival.
    w->MarketStock.count() = 0;
    const int before = Minutes();
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_TRUE(out.arrived);
    EXPECT_EQ(out.interception, 0);
    EXPECT_EQ(w->gs.location, kTo);
    EXPECT_EQ(Minutes() - before, 150);
    // An undisturbed flight is shown as one piece; an interception splits it into two requests.
    EXPECT_EQ(ui.flights, std::vector<int>{14});
    EXPECT_TRUE(ui.encounters.empty());
    EXPECT_GT(w->MarketStock.count(), 0);
    EXPECT_TRUE(ui.reportAt.empty());
}

TEST_F(TravelTest, InterceptionNearTheEndFoughtThroughFliesTNinetyPlusTTen) {
    w->gs.danger = 9;  // the air force always intercepts
    w->Countries[kTo].standing = -100;
    w->Countries[kTo].politicalStatus = kNormal;
    w->gs.flightTime = {0, 1, 39};  // T = 99: T90 + T10 = 81 + 9 = 90
    ui.onEncounter = [](World& w, CombatContext&) { w.Encounter.result = 210; };
    const int before = Minutes();
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_EQ(out.interception, code::kAirForce);
    // The tenth is cut to whole minutes before it is multiplied: 99 / 10 is 9, and 9 * 9 is 81.
    // The two legs therefore add up to 90 minutes, not 99.
    EXPECT_EQ(Minutes() - before, 90);
    EXPECT_EQ(ui.flights, (std::vector<int>{23, 33}));
    EXPECT_EQ(w->gs.location, kTo);
}

TEST_F(TravelTest, InterceptedAndTurnedBackStaysHomeWithTNinetyTwice) {
    w->gs.danger = 9;
    w->Countries[kTo].standing = -100;
    w->gs.flightTime = {0, 1, 39};
    // The player declines ("Runaway"): the dialog orders the return.
    ui.onEncounter = [](World& w, CombatContext& c) {
        c.dialog.Open(w);
        c.dialog.Decline(w);
        // The order takes effect through the click, so opening and declining come first. A failed
        // ASSERT here leaves only the callback, not the test.
        ASSERT_TRUE(c.dialog.Click());
    };
    const int before = Minutes();
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_TRUE(out.turnedBack);
    EXPECT_FALSE(out.arrived);
    EXPECT_EQ(w->gs.location, kFrom);
    // The way back costs as much as the way out, 81 minutes each, and the last tenth is never
    // flown.
    EXPECT_EQ(Minutes() - before, 2 * 81);
    EXPECT_EQ(ui.flights, (std::vector<int>{23, 43}));
    EXPECT_EQ(ui.encounters, std::vector<int>{code::kAirForce});  // no arrival check at home
    EXPECT_EQ(w->Encounter.code, 0);                              // reset when the screen closed
}

TEST_F(TravelTest, SanctionsInterceptAtTheMiddle) {
    w->gs.danger = 9;
    w->Countries[kTo].standing = 50;
    w->Countries[kTo].politicalStatus = kSanctions;
    w->Countries[kTo].opponent = 12;
    w->gs.flightTime = {0, 1, 41};  // T = 101: T50 = 50
    const int before = Minutes();
    Travel(*w, kTo);
    EXPECT_EQ(ui.flights, (std::vector<int>{22, 32}));
    // Half of 101 is cut to 50 and flown twice, so the odd minute is lost and the clock moves by
    // 100.
    EXPECT_EQ(Minutes() - before, 100);
    EXPECT_EQ(ui.encounters.front(), code::kSanctionsZone);
}

TEST_F(TravelTest, ArrivalOrderToLeaveLocksTheCountry) {
    w->gs.danger = 9;
    w->Countries[kTo].standing = -100;  // the army meets every arrival
    w->gs.flightTime = {0, 0, 30};
    w->gs.actionsAllowed = 0;  // an earlier lock is lifted by the flight
    int arrivalCode = 0;
    // The same callback serves both encounters of this trip, so it tells them apart by code and
    // lets the one in the air pass. It holds a reference to arrivalCode, which must outlive the
    // Travel call.
    ui.onEncounter = [&arrivalCode](World& w, CombatContext& c) {
        if (w.Encounter.code == code::kAirForce) return;  // fought through in the air
        arrivalCode = w.Encounter.code;
        c.dialog.Open(w);
        c.dialog.Decline(w);
    };
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_EQ(arrivalCode, code::kArmy);
    EXPECT_EQ(out.arrivalEncounter, code::kArmy);
    EXPECT_EQ(w->gs.moveOrder, kLeaveCountry);
    EXPECT_EQ(w->gs.actionsAllowed, 0);
}

TEST_F(TravelTest, OnlyTheFirstGroupInTheCountryMeetsTheAgency) {
    w->gs.flightTime = {0, 0, 30};
    // Both groups wait in the destination, and the lower index is expected to win. The single
    // entry in ui.encounters shows that group 7 is not met as well.
    for (int g : {3, 7}) {
        TEnemyGroup& group = w->EnemyGroups[g];
        group.groupClass = 31;
        group.leader = static_cast<std::uint16_t>(100 + g);
        group.position = kTo;
    }
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_EQ(out.groupMet, 3);
    EXPECT_EQ(ui.encounters, std::vector<int>{303});
}

TEST_F(TravelTest, MidnightEndsTheDayOnceAfterTheArrival) {
    w->gs.hour = 23;
    w->gs.minute = 0;
    w->gs.flightTime = {0, 3, 0};
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_TRUE(out.dayEnded);
    // Leaving at 23:00 on day 5 and flying 3 hours gives 02:00 on day 6.
    EXPECT_EQ(w->gs.day, 6);
    EXPECT_EQ(w->gs.hour, 2);
    EXPECT_EQ(ui.reportAt, std::vector<int>{kTo});  // one report, shown after the arrival
}

TEST_F(TravelTest, TheNightAfterAFlightBringsTheStationAttack) {
    const int station = 60;
    // An ASSERT, because without a station there is nothing to attack and the rest would mean
    // nothing.
    ASSERT_NE(PlaceStation(*w, station, 3, true), 0);
    w->Countries[station].standing = -100;
    w->gs.danger = 9;  // the station is attacked tonight, whoever comes
    w->gs.hour = 23;
    w->gs.flightTime = {0, 2, 0};
    std::vector<int> atStation;
    ui.onEncounter = [&atStation](World& w, CombatContext&) {
        // Keeps only encounters at a station, so others on the way cannot disturb the result.
        if (w.Encounter.atStation != 0) atStation.push_back(w.Encounter.country);
    };
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_TRUE(out.dayEnded);
    EXPECT_EQ(atStation, std::vector<int>{station});
}

TEST_F(TravelTest, AMissionLostInTheAirStopsTheFlightWhereItIs) {
    w->gs.danger = 9;
    w->Countries[kTo].standing = -100;
    w->gs.flightTime = {0, 0, 50};
    w->gs.hour = 23;
    // The mission is lost during the encounter itself, so Travel has to look at the outcome before
    // it flies the rest.
    ui.onEncounter = [](World& w, CombatContext&) { w.gs.missionOutcome = kLost; };
    const TravelOutcome out = Travel(*w, kTo);
    EXPECT_TRUE(out.missionOver);
    EXPECT_EQ(ui.missionEnds, 1);
    EXPECT_EQ(w->gs.location, kFrom);
    // Only the leg up to the interception is shown. With no second leg there is no arrival, so the
    // location stays at the start.
    EXPECT_EQ(ui.flights, std::vector<int>{23});
    EXPECT_TRUE(ui.reportAt.empty());
}

}  // namespace
}  // namespace dm
