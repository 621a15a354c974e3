/*
 * Exercises the changing game state: unit slots and the ownership marks they drive, cargo and
 * speed totals, stations, the game clock, the event log and the set-up of a new game. Most tests
 * take a world that has been through startup, run a few operations and then read several tables,
 * because one fact is often held twice: a unit in its slot and its catalogue row, a station in its
 * record and its country. Those copies have to change together. Slot 0 belongs to the agent, and
 * other units fill the slots from 1 up.
 */
#include "data/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dm {
namespace {

TEST(WorldTest, FreshWorldIsBlank) {
    auto w = std::make_unique<World>();
    // Blank does not mean all zeros: these fields start at 1, and so does the grade of an empty
    // catalogue row.
    EXPECT_EQ(w->gs.day, 1);
    EXPECT_EQ(w->gs.mapMode, 1);
    EXPECT_EQ(w->gs.actionsAllowed, 1);
    EXPECT_EQ(w->Catalogue[5].grade, 1);
    EXPECT_EQ(w->Encounter.turn, 1);
    EXPECT_EQ(w->CargoHold.count(), 0);
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// Stands in for the user interface and keeps the message texts in order, so a test can compare
// both their wording and their number. The icon is ignored.
class Recorder : public Ui {
public:
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

std::unique_ptr<World> Started() {
    auto w = std::make_unique<World>();
    // The clock is set before startup, so whatever startup draws from it is the same on each run.
    w->clock = Clock::Deterministic(100);
    StartupWorld(*w);
    return w;
}

// Finds a row by a predicate, so tests do not depend on where the data puts a person.
template <typename Pred>
int FindRow(const World& w, Pred pred) {
    // Rows count from 1 and an index of 0 marks an empty row, which the predicate does not get to
    // see. That leaves 0 free to mean no match, so callers must test for it before using the
    // result as a row.
    for (int i = 1; i <= CatalogueCount(w); ++i) {
        if (w.Catalogue[static_cast<std::size_t>(i)].index != 0 &&
            pred(w.Catalogue[static_cast<std::size_t>(i)]))
            return i;
    }
    return 0;
}

TEST(UnitSlotTest, OwnershipMarksThroughInsertAndDelete) {
    auto w = Started();
    const int secretary = 430;  // a free individual
    const int target = 27;      // a withheld target character
    ASSERT_EQ(w->Catalogue[secretary].ownershipMark, kFree);
    ASSERT_EQ(w->Catalogue[target].ownershipMark, kWithheld);

    const int s1 = InsertUnit(*w, secretary, 0, 0);
    const int s2 = InsertUnit(*w, target, 0, 0);
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s2, 2);
    // Two serving marks keep the origin of a person apart: free becomes serving and goes back to
    // free, while withheld becomes captured and goes back to withheld. With a single mark, a
    // deleted target would be released as an ordinary free individual.
    EXPECT_EQ(w->Catalogue[secretary].ownershipMark, kServing);
    EXPECT_EQ(w->Catalogue[target].ownershipMark, kServingCaptured);
    EXPECT_EQ(w->UnitSlots[1].unit, secretary);
    EXPECT_EQ(w->UnitSlots[1].strength, w->Catalogue[secretary].strength);
    EXPECT_EQ(w->UnitSlots[1].value, w->Catalogue[secretary].price);

    DeleteUnit(*w, s2);
    EXPECT_EQ(w->Catalogue[target].ownershipMark, kWithheld);  // withheld again, not free
    DeleteUnit(*w, s1);
    EXPECT_EQ(w->Catalogue[secretary].ownershipMark, kFree);
    // Release also leaves the person with a concrete home country, a number from 1 to 117 and not
    // a region code.
    EXPECT_GE(w->Catalogue[secretary].homeCountry, 1);
    EXPECT_LE(w->Catalogue[secretary].homeCountry, 117);
    EXPECT_EQ(w->UnitSlots[1].unit, 0);

    // A commodity has no mark to change.
    const int slot = InsertUnit(*w, 41, 0, 0);
    EXPECT_EQ(w->Catalogue[41].ownershipMark, kFree);
    DeleteUnit(*w, slot);
    EXPECT_EQ(w->Catalogue[41].ownershipMark, kFree);

    // The agent goes to slot 0 and becomes an individual serving the agency.
    EXPECT_EQ(InsertUnit(*w, 3, kAgentInsertMode, 0), 0);
    EXPECT_EQ(w->UnitSlots[0].unit, 3);
    EXPECT_EQ(w->Catalogue[3].ownershipMark, kServing);
}

TEST(UnitSlotTest, AnIndividualInSeveralSlotsIsReleasedWithTheLastOne) {
    auto w = Started();
    const int first = InsertUnit(*w, 411, 0, 0);
    const int second = InsertUnit(*w, 411, 0, 0);
    const int third = InsertUnit(*w, 411, 0, 0);
    // The slots are emptied in the order middle, first, last, so release cannot hang on the
    // position of a slot. It has to depend on whether another slot still holds the same row.
    DeleteUnit(*w, second);
    EXPECT_EQ(w->Catalogue[411].ownershipMark, kServing);
    DeleteUnit(*w, first);
    EXPECT_EQ(w->Catalogue[411].ownershipMark, kServing);
    DeleteUnit(*w, third);
    EXPECT_EQ(w->Catalogue[411].ownershipMark, kFree);

    // The same for a captured target and for the agent's own row in slot 0.
    InsertUnit(*w, 27, 0, 0);
    const int copy = InsertUnit(*w, 27, 0, 0);
    DeleteUnit(*w, copy);
    EXPECT_EQ(w->Catalogue[27].ownershipMark, kServingCaptured);
    InsertUnit(*w, 5, kAgentInsertMode, 0);
    // The copy goes into an ordinary slot and is deleted at once. The agent's row must stay
    // serving because slot 0 still holds it, so a search for other holders has to include slot 0.
    DeleteUnit(*w, InsertUnit(*w, 5, 0, 0));
    EXPECT_EQ(w->Catalogue[5].ownershipMark, kServing);
}

TEST(UnitSlotTest, DeletingAnIndividualWithAStrangeMarkIsADeveloperDiagnostic) {
    auto w = Started();
    Recorder ui;
    // The world only points to the recorder, which must therefore live through each call that may
    // show a message.
    w->ui = &ui;
    const int slot = InsertUnit(*w, 430, 0, 0);
    w->Catalogue[430].ownershipMark = kFree;  // a state that should not occur
    DeleteUnit(*w, slot);
    EXPECT_TRUE(ui.messages.empty());  // the diagnostics are off for the whole run
    EXPECT_EQ(w->Catalogue[430].ownershipMark, kFree);
    const int again = InsertUnit(*w, 430, 0, 0);
    w->Catalogue[430].ownershipMark = kFree;
    // The same odd state is built again, now with developer mode on. Comparing the whole vector
    // proves that exactly one message came out of the two deletions.
    w->developerMode = true;
    DeleteUnit(*w, again);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"stt pri BRISANJU MOPR nije ok"});
}

TEST(UnitSlotTest, CargoCapacityAndSpeed) {
    auto w = Started();
    const int fourTonnes =
        FindRow(*w, [](const TCatalogueRecord& r) { return IsCargoPlane(r) && r.cargoTonnes == 4; });
    const int slower = 166;  // Cessna 172, 1 t, 200 mph
    ASSERT_NE(fourTonnes, 0);
    const int fastSpeed = w->Catalogue[static_cast<std::size_t>(fourTonnes)].speed;
    // The found plane has to be faster than the Cessna, or the drop to 200 below would prove
    // nothing.
    ASSERT_GT(fastSpeed, 200);

    const int a = InsertUnit(*w, fourTonnes, 0, 0);
    EXPECT_EQ(w->gs.maxCargo, 4000);
    EXPECT_EQ(w->gs.freeCargo, 4000);
    EXPECT_EQ(w->gs.speed, fastSpeed);
    const int b = InsertUnit(*w, slower, 0, 0);
    // Capacities add up, 4 t and 1 t making 5000 kg, while the speed is that of the slowest plane.
    EXPECT_EQ(w->gs.maxCargo, 5000);
    EXPECT_EQ(w->gs.speed, 200);

    // A fighter flies itself; an attack helicopter is carried.
    const int fighter = InsertUnit(*w, 89, 0, 0);
    EXPECT_EQ(w->gs.freeCargo, 5000);
    const int helicopter = 163;  // AH-64 Apache, the subtype's 5,000 kg
    ASSERT_EQ(w->Catalogue[helicopter].weight, 5000);
    const int h = InsertUnit(*w, helicopter, 0, 0);
    // The helicopter's 5000 kg uses up the whole hold, and the fighter before it took nothing.
    EXPECT_EQ(w->gs.freeCargo, 0);
    DeleteUnit(*w, h);
    EXPECT_EQ(w->gs.freeCargo, 5000);
    DeleteUnit(*w, fighter);
    EXPECT_EQ(w->gs.freeCargo, 5000);

    // A plane at a station neither carries nor sets the speed, but it counts as a plane owned.
    EXPECT_TRUE(HasTwoCargoPlanes(*w));
    DeleteUnit(*w, b);
    // Removing the slow plane must bring the higher speed back, so the minimum has to be taken
    // again over the planes that remain.
    EXPECT_EQ(w->gs.speed, fastSpeed);
    EXPECT_EQ(w->gs.maxCargo, 4000);
    const int stationed = InsertUnit(*w, slower, 0, 5);
    EXPECT_EQ(w->gs.speed, fastSpeed);
    EXPECT_EQ(w->gs.maxCargo, 4000);
    EXPECT_TRUE(HasTwoCargoPlanes(*w));
    DeleteUnit(*w, stationed);
    EXPECT_FALSE(HasTwoCargoPlanes(*w));
    DeleteUnit(*w, a);
    // With no cargo plane left the speed becomes 3000, not 0, while both cargo figures fall to 0.
    EXPECT_EQ(w->gs.speed, 3000);
    EXPECT_EQ(w->gs.maxCargo, 0);
    EXPECT_EQ(w->gs.freeCargo, 0);
}

TEST(UnitSlotTest, AFullAgencyRefusesAndKeepsItsAgent) {
    auto w = Started();
    ASSERT_EQ(InsertUnit(*w, 3, kAgentInsertMode, 0), 0);
    // Each insert must return the next number, which shows that free slots are taken in rising
    // order without gaps.
    for (int i = 1; i <= kMaxUnitSlots; ++i) ASSERT_EQ(InsertUnit(*w, 348, 0, 7), i);
    // This is a copy, so the later comparison sees any change the refused insert makes to the game
    // state.
    const TGameState before = w->gs;
    EXPECT_EQ(InsertUnit(*w, 430, 0, 0), kNoFreeSlot);
    EXPECT_EQ(w->UnitSlots[0].unit, 3);
    EXPECT_EQ(w->UnitSlots[240].unit, 0);
    // A refusal must come before the mark changes. Otherwise the person would count as serving
    // with no slot whose deletion could free them.
    EXPECT_EQ(w->Catalogue[430].ownershipMark, kFree);
    EXPECT_EQ(w->gs.freeCargo, before.freeCargo);
    EXPECT_EQ(InsertUnit(*w, 14, 0, 0), kNoFreeSlot);  // an empty catalogue row is no unit
}

TEST(StationTest, PlaceUpgradeRemoveAndRefuse) {
    auto w = Started();
    w->gs.location = 30;  // Mexico, no station yet
    // The result is the number of the station record, and 0 means refused. The country stores that
    // number and the kind, so both sides are checked.
    EXPECT_EQ(PlaceStation(*w, 30, 1, false), 1);
    EXPECT_EQ(w->Countries[30].stationIndex, 1);
    EXPECT_EQ(w->Countries[30].stationKind, 1);
    // The kind sets the defence: kind 1 gives 2 in each of the elements 1 to 4, and kind 3 gives
    // 4. Element 0 stays 0.
    EXPECT_EQ(w->Stations[1].defence, (StrengthVector{{0, 2, 2, 2, 2}}));
    w->Stations[1].defence[kArmy] = 0;  // damaged
    // Upgrading the station where the agency is reuses its record and restores its defence.
    EXPECT_EQ(PlaceStation(*w, 30, 3, false), 1);
    EXPECT_EQ(w->Stations[1].kind, 3);
    EXPECT_EQ(w->Stations[1].defence, (StrengthVector{{0, 4, 4, 4, 4}}));
    EXPECT_EQ(PlaceStation(*w, 31, 2, true), 2);
    RemoveStation(*w, 1);
    EXPECT_EQ(w->Countries[30].stationIndex, 0);
    EXPECT_EQ(w->Countries[30].stationKind, 0);
    EXPECT_EQ(w->Stations[1].kind, 0);
    EXPECT_EQ(PlaceStation(*w, 40, 5, true), 1);  // the freed record is used again

    // Records 1 and 2 are taken, so 28 more stations, in countries 50 to 77, fill the table up to
    // record 30. Country 100 stays clear, so its refusal comes from the full table and not from a
    // station already there.
    for (int c = 50; w->Stations[30].kind == 0; ++c) ASSERT_NE(PlaceStation(*w, c, 1, true), 0);
    EXPECT_EQ(PlaceStation(*w, 100, 2, true), 0);  // a 31st station
    EXPECT_EQ(w->Countries[100].stationIndex, 0);
    EXPECT_EQ(PlaceStation(*w, 100, 6, true), 0);
}

TEST(ClockTest, AdvanceClockExamples) {
    struct Case {
        int day, hour, minute, days, hours, minutes;
        int newDay, newHour, newMinute, passed;
    };
    const Case cases[] = {
        {3, 23, 50, 0, 0, 20, 4, 0, 10, 1}, {3, 10, 0, 0, 18, 40, 4, 4, 40, 1},
        {1, 0, 0, 0, 0, 5, 1, 0, 5, 0},     {5, 12, 30, 2, 3, 0, 7, 15, 30, 2},
        {1, 8, 0, 0, 0, 1500, 2, 9, 0, 1},  // whole days and hours inside the minutes
        {1, 23, 59, 0, 23, 61, 3, 0, 0, 2},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the count of passed days from adding up across the
        // table.
        World w;
        w.gs.day = static_cast<std::uint16_t>(c.day);
        w.gs.hour = static_cast<std::uint8_t>(c.hour);
        w.gs.minute = static_cast<std::uint8_t>(c.minute);
        AdvanceClock(w, c.days, c.hours, c.minutes);
        EXPECT_EQ(w.gs.day, c.newDay) << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(w.gs.hour, c.newHour) << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(w.gs.minute, c.newMinute) << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(w.gs.daysPassed, c.passed) << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST(EventLogTest, HoldsFiveHundredEvents) {
    World w;
    for (int i = 1; i <= kEventLogCapacity; ++i) ASSERT_TRUE(AppendEvent(w, kEnemyUnitDestroyed, i));
    EXPECT_FALSE(AppendEvent(w, kBankRobbed, 5));
    // Entry 0 holds the number of events in its value, so the events themselves run from 1 to 500.
    // The refused one leaves both this count and the last entry as they were.
    EXPECT_EQ(w.EventLog[0].value, 500);
    EXPECT_EQ(w.EventLog[500].value, 500);
    EXPECT_EQ(w.EventLog[500].kind, kEnemyUnitDestroyed);
}

TEST(SetUpTest, NewWorldResetsThePlayedGameAndKeepsTheTables) {
    auto w = Started();
    int hookCalls = 0;
    // The hook is set after startup, so the counter sees only the call made by the new game. The
    // drift of 2 checked below shows that its result survives the rest of the reset.
    w->hooks.rerollPriceDrift = [&](World& world) {
        ++hookCalls;
        for (int i = 1; i <= 117; ++i) world.Countries[static_cast<std::size_t>(i)].priceDrift = 2;
    };
    w->Scenarios[1].number = 1;
    w->Scenarios[1].name = "Tutorial Mission";

    // Play a little.
    w->gs.cash = 500000;
    w->gs.location = 29;
    AdvanceClock(*w, 2, 5, 0);
    const int hired = 430;
    InsertUnit(*w, hired, 0, 0);
    PlaceStation(*w, 29, 2, true);
    w->Countries[29].politicalStatus = kWar;
    w->Countries[29].opponent = 26;
    w->Countries[29].standing = 80;
    w->EnemyGroups[4].leader = 27;
    w->EnemyGroups[4].groupClass = 41;
    w->EnemyGroups[4].homeArea = 204;
    // The count is kept apart from the rows, so the reset has to clear both. Row 1 is filled here
    // to show that a leftover row would be noticed.
    w->CargoHold.count() = 1;
    w->CargoHold[1] = w->Catalogue[41];
    w->MarketStock.count() = 1;
    AppendEvent(*w, kBankRobbed, 13);

    NewWorld(*w);
    EXPECT_EQ(w->gs.cash, 0);
    EXPECT_EQ(w->gs.day, 1);
    EXPECT_EQ(w->gs.hour, 0);
    EXPECT_EQ(w->gs.speed, 1);
    EXPECT_EQ(w->gs.mapMode, 1);
    EXPECT_EQ(w->gs.countryCount, 117);
    EXPECT_EQ(w->UnitSlots[1].unit, 0);
    // Clearing the slots alone would not do: the catalogue row carries its own mark and would keep
    // the person serving.
    EXPECT_EQ(w->Catalogue[hired].ownershipMark, kFree);  // free again, as built in
    EXPECT_EQ(w->Stations[1].kind, 0);
    EXPECT_EQ(w->Countries[29].stationIndex, 0);
    EXPECT_EQ(w->Countries[29].politicalStatus, kNormal);
    EXPECT_EQ(w->Countries[29].opponent, 0);
    EXPECT_EQ(w->Countries[29].standing, 80);  // drawn anew by the mission start, not here
    EXPECT_EQ(w->Countries[29].priceDrift, 2);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(w->EnemyGroups[4].leader, 0);
    EXPECT_EQ(w->EnemyGroups[4].groupClass, 0);
    EXPECT_EQ(w->EnemyGroups[4].homeArea, 204);  // the mission set-up sets it again
    EXPECT_EQ(w->CargoHold.count(), 0);
    EXPECT_EQ(w->CargoHold[1].index, 0);
    EXPECT_EQ(w->CargoHold[1].grade, 1);  // the blank row
    EXPECT_EQ(w->MarketStock.count(), 0);
    EXPECT_EQ(w->EventLog[0].value, 0);
    EXPECT_EQ(w->Scenarios[1].name, "Tutorial Mission");
    EXPECT_EQ(w->CategoryTable[1].name, "SMALL ARMS");
    EXPECT_EQ(w->Countries[29].name, "United States");
}

TEST(SetUpTest, StartupRunsOnceAndPlacesThePeople) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(31337);
    int scenarioBuilds = 0;
    // Startup calls this hook, so it must be in place before the first call.
    w->hooks.buildScenarioCatalogue = [&](World&) { ++scenarioBuilds; };
    StartupWorld(*w);
    w->gs.cash = 77;
    // The second call must change nothing: the cash of 77 and the single scenario build show that
    // it returns without setting up again.
    StartupWorld(*w);
    EXPECT_EQ(scenarioBuilds, 1);
    EXPECT_EQ(w->gs.cash, 77);
    EXPECT_FALSE(w->developerMode);
    EXPECT_EQ(w->UiScale, 1.0);
    EXPECT_FALSE(w->AppDir.empty());
    for (int i = 1; i <= kEnemyGroupCount; ++i)
        EXPECT_EQ(w->EnemyGroups[static_cast<std::size_t>(i)].leader, 0);
    // Every free person of the world now lives in a concrete country.
    for (int i = 1; i <= CatalogueCount(*w); ++i) {
        const TCatalogueRecord& r = w->Catalogue[static_cast<std::size_t>(i)];
        // Empty rows, goods, documents and people who are not free are passed over, as the rule on
        // homes is checked for free individuals only.
        if (r.index == 0 || !r.isIndividual || r.category == kDocuments || r.ownershipMark != kFree) continue;
        EXPECT_GE(r.homeCountry, 1) << i;
        EXPECT_LE(r.homeCountry, 117) << i;
    }
    // A new game keeps the scenarios built at start.
    NewWorld(*w);
    EXPECT_EQ(scenarioBuilds, 1);
}

TEST(SetUpTest, AHiredPersonMayLiveElsewhereInTheNextGame) {
    auto w = Started();
    std::set<int> homes;
    for (int game = 0; game < 12; ++game) {
        // Hiring first matters, because the new game then has a serving person to release. Twelve
        // rounds only need to give two different homes.
        InsertUnit(*w, 430, 0, 0);
        NewWorld(*w);
        EXPECT_EQ(w->Catalogue[430].ownershipMark, kFree);
        homes.insert(w->Catalogue[430].homeCountry);
    }
    EXPECT_GT(homes.size(), 1u);
}

TEST(ServicesTest, EffectsAndPictures) {
    auto w = Started();
    // One parameter takes both special effect codes and catalogue row numbers.
    EXPECT_EQ(EffectFileName(*w, kClickEffect), "1CLICK.wav");
    EXPECT_EQ(EffectFileName(*w, 163), "1_MGun4.WAV");  // attack helicopter
    EXPECT_EQ(EffectFileName(*w, 166), "1_jet.WAV");
    EXPECT_EQ(EffectFileName(*w, 41), "");   // small arms have none
    EXPECT_EQ(EffectFileName(*w, 512), "");  // nor have weapons of mass destruction
    // Startup has already filled the directory, so a fixed value is put in to make the expected
    // paths independent of the machine.
    w->AppDir = "/game";
    const TCatalogueRecord& r = w->Catalogue[202];
    EXPECT_EQ(UnitPicturePath(*w, 202),
              "/game\\SLI\\ROB\\" + r.pictureFolder.str() + "\\" + r.pictureName.str() + ".bin");
    EXPECT_EQ(r.pictureFolder, "92");
    EXPECT_EQ(w->Catalogue[41].pictureFolder, "");
    // An empty folder drops its separator as well, so the path has no doubled backslash.
    EXPECT_EQ(UnitPicturePath(*w, 41), "/game\\SLI\\ROB\\" + w->Catalogue[41].pictureName.str() + ".bin");
    w->gs.hour = 7;
    w->gs.minute = 3;
    EXPECT_EQ(FormatClock(*w), "07:03");
}

}  // namespace
}  // namespace dm
