/*
 * Checks what a finished encounter does to the rest of the game: cash, standing, cargo, units,
 * stations, mission outcome and the messages shown. The usual path is PrepareEncounter, which
 * fills w->Encounter, then ApplyMoveOrder with a result, after which the tests read the World and
 * what the recording UI collected. No battle is fought; the result is simply passed in. The last
 * test instead sets the points left on side 1 and calls StoreHqPoints to see where they are
 * written back.
 */
#include "combat/consequences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/battle_turns.h"
#include "combat/encounter.h"
#include "combat/prompts.h"
#include "combat/setup.h"
#include "data/world.h"

namespace dm {
namespace {

constexpr int kHere = 40;

// Stands in for the screen: it keeps messages and prompts in the order they arrive and answers a
// prompt with 0 at once, so nothing waits for a player. The lists grow through a whole test unless
// the test clears them.
class RecordingUi : public Ui {
public:
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    int ShowPrompt(int code, int p1, int p2) override {
        prompts.push_back({code, p1, p2});
        return 0;
    }
    std::vector<std::string> messages;
    std::vector<std::array<int, 3>> prompts;
};

class ConsequencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(6100);
        StartupWorld(*w);
        NewWorld(*w);
        w->ui = &ui;
        w->gs.location = kHere;
        w->gs.cash = 10000;
        w->gs.missionType = 1;  // Quick Profit with a target nobody reaches here
        w->gs.objectiveAmount = 60000;
        w->gs.missionDays = 100;
        w->gs.day = 3;
        w->Countries[kHere].ratings = {3, 3, 3};
        w->Countries[kHere].standing = -60;
        w->Countries[kHere].wealthLevel = 3;
    }

    // Prepares and wins an encounter in one step. Tests that need Encounter.amount call the two
    // functions themselves, because the amount has to be read between them.
    void Win(int code) {
        PrepareEncounter(*w, code, kHere, kHere);
        ApplyMoveOrder(*w, 3, kResultVictory);
    }

    // Declared before w so that it is destroyed after it: the World holds a plain pointer to this
    // object.
    RecordingUi ui;
    std::unique_ptr<World> w;
};

TEST_F(ConsequencesTest, BankRobbery) {
    PrepareEncounter(*w, code::kBankRobbery, kHere, kHere);
    // Taken before the victory is applied, as the expected cash and message depend on it. The
    // check for more than zero keeps the cash test from passing when nothing is paid.
    const std::int32_t loot = w->Encounter.amount;
    ASSERT_GT(loot, 0);
    ApplyMoveOrder(*w, 3, kResultVictory);
    EXPECT_EQ(w->gs.cash, 10000 + loot);
    EXPECT_EQ(w->gs.moveOrder, kLeaveCountry);
    EXPECT_EQ(w->Countries[kHere].standing, -100);  // -60 - 70, held at -100
    // Entry 0 of the log is its header and holds the number of events; the first event is entry 1.
    EXPECT_EQ(w->EventLog[0].value, 1);
    EXPECT_EQ(w->EventLog[1].kind, kBankRobbed);
    EXPECT_EQ(w->EventLog[1].value, kHere);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"You`ve robbed the bank for " + FormatMoney(loot)});
}

TEST_F(ConsequencesTest, TheftKeepsTheDocumentWhenItFitsAndSellsItWhenNot) {
    // Which document gets stolen is not fixed, so all of them are given the same weight. Any of
    // them then fits into 100 free and none fits into 2.
    for (int r = 1; r <= CatalogueCount(*w); ++r)
        if (w->Catalogue[r].category == kDocuments) w->Catalogue[r].weight = 5;

    w->gs.freeCargo = 100;
    Win(code::kTheft);
    ASSERT_EQ(w->CargoHold.count(), 1);
    const TCargoLot& lot = w->CargoHold[1];
    EXPECT_EQ(lot.category, kDocuments);
    EXPECT_EQ(lot.quantity, 1);
    EXPECT_EQ(lot.offer, lot.price);
    EXPECT_EQ(w->Catalogue[lot.index].ownershipMark, kServing);
    // 100 free less the weight of 5. Cash stays at 10000, since a document that is kept brings no
    // money.
    EXPECT_EQ(w->gs.freeCargo, 95);
    EXPECT_EQ(w->gs.cash, 10000);
    EXPECT_EQ(ui.messages.back(), "Stealing success. " + lot.name.str() + " is in your possesion now");
    EXPECT_EQ(w->gs.moveOrder, kLeaveCountry);
    EXPECT_EQ(w->Countries[kHere].standing, -100);

    // The second theft runs in the same World, with the first lot still in the hold. Cash was
    // untouched so far, so whatever exceeds 10000 is the sale price, and the first message must
    // name that sum.
    ui.messages.clear();
    w->gs.freeCargo = 2;
    Win(code::kTheft);
    EXPECT_EQ(w->CargoHold.count(), 1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1], "Not enough free cargo space");
    EXPECT_GT(w->gs.cash, 10000);
    EXPECT_NE(ui.messages[0].find(FormatMoney(w->gs.cash - 10000)), std::string::npos);
}

TEST_F(ConsequencesTest, Elimination) {
    PrepareEncounter(*w, code::kElimination, kHere, kHere);
    const std::int32_t reward = w->Encounter.amount;
    ApplyMoveOrder(*w, 3, kResultVictory);
    EXPECT_EQ(w->gs.cash, 10000 + reward);
    EXPECT_EQ(w->gs.moveOrder, kLeaveCountry);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Politician has been removed.\nProfit from Contract for this job is:" +
                                  FormatMoney(reward) + "\nYou must leave the country now.");
}

TEST_F(ConsequencesTest, CoupGivesABaseThreeUnitsAndAnAlly) {
    w->Countries[kHere].standing = 50;
    // Set beforehand so the check below means something: a coup leaves the order at kStay, whereas
    // a robbery changes it to kLeaveCountry.
    w->gs.moveOrder = kStay;
    Win(code::kCoup);
    EXPECT_EQ(w->Countries[kHere].standing, 100);
    EXPECT_EQ(w->Countries[kHere].stationKind, 5);
    EXPECT_EQ(w->gs.moveOrder, kStay);
    std::vector<std::pair<int, int>> posted;
    // Starts at 1 because slot 0 is the agent's. A unit of 0 marks an empty slot. Pairs are
    // gathered in slot order, so the comparison below also fixes the order in which the three
    // units are inserted.
    for (int s = 1; s <= kMaxUnitSlots; ++s)
        if (w->UnitSlots[s].unit != 0 && w->UnitSlots[s].location == kHere)
            posted.push_back({w->UnitSlots[s].category, w->UnitSlots[s].subtype});
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{2, 5}, {3, 4}, {5, 5}}));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Now you have Base and 3 Heavy units in " + CountryName(*w, kHere)});

    // A smaller station is upgraded in place.
    const int other = 41;
    ASSERT_NE(PlaceStation(*w, other, 2, true), 0);
    // Remembered to show that the upgrade from kind 2 to kind 5 reuses the station record instead
    // of taking a new one.
    const int record = w->Countries[other].stationIndex;
    w->gs.location = other;
    PrepareEncounter(*w, code::kCoup, other, other);
    ApplyMoveOrder(*w, 3, kResultVictory);
    EXPECT_EQ(w->Countries[other].stationKind, 5);
    EXPECT_EQ(w->Countries[other].stationIndex, record);
}

TEST_F(ConsequencesTest, ABeatenGroupIsGoneAndWinsAFindAndDestroy) {
    w->gs.missionType = 2;
    // The same number as the group's leader below; beating the group led by the target is what
    // wins this mission.
    w->gs.objectiveTarget = 300;
    TEnemyGroup& g = w->EnemyGroups[6];
    g.groupClass = 21;
    g.leader = 300;
    g.position = kHere;
    // For this kind of encounter the last argument is the group's index, 6, and not a country.
    PrepareEncounter(*w, code::kGroupHere, kHere, 6);
    ApplyMoveOrder(*w, 3, kResultVictory);
    EXPECT_EQ(w->gs.missionOutcome, kWon);
    EXPECT_EQ(g.leader, 0);
    EXPECT_EQ(g.groupClass, 0);
    EXPECT_EQ(g.position, 0);
}

TEST_F(ConsequencesTest, DefeatRetreatAndTheTutorial) {
    // Prepared once, then settled three times with different results. The prompts therefore pile
    // up: two for the defeats, since the tutorial shows the prompt but does not end the mission,
    // and one for the retreat.
    PrepareEncounter(*w, code::kArmy, kHere, kHere);
    w->gs.tutorial = 1;
    ApplyMoveOrder(*w, 3, kResultDefeat);
    EXPECT_EQ(w->gs.missionOutcome, kRunning);  // the tutorial goes on
    w->gs.tutorial = 0;
    ApplyMoveOrder(*w, 3, kResultDefeat);
    EXPECT_EQ(w->gs.missionOutcome, kLost);
    ApplyMoveOrder(*w, 3, kResultRetreat);
    EXPECT_EQ(ui.prompts, (std::vector<std::array<int, 3>>{
                              {kPromptDead, 0, 0}, {kPromptDead, 0, 0}, {kPromptEnemyRetreated, 0, 0}}));
    // Holds the code and two parameters of the latest prompt, followed by a 0.
    EXPECT_EQ(w->gs.promptParams, (std::array<std::int32_t, 4>{kPromptEnemyRetreated, 0, 0, 0}));
}

TEST_F(ConsequencesTest, ALostStationIsDestroyedWithTheUnitsPostedThere) {
    ASSERT_NE(PlaceStation(*w, kHere, 3, true), 0);
    const int other = kHere + 1;
    ASSERT_NE(PlaceStation(*w, other, 2, true), 0);
    // Row 2 goes into three slots at once, so its release has to be read from the slots; the
    // individual's release also shows in its catalogue mark, which goes from kServing back to
    // kFree.
    int person = 0;  // an individual, so its release can be seen in the catalogue
    for (int r = 1; r <= CatalogueCount(*w) && person == 0; ++r)
        if (w->Catalogue[r].isIndividual && w->Catalogue[r].ownershipMark == kFree) person = r;
    ASSERT_NE(person, 0);
    const int posted = InsertUnit(*w, person, 0, kHere);
    const int postedToo = InsertUnit(*w, 2, 0, kHere);
    const int elsewhere = InsertUnit(*w, 2, 0, other);
    // Location 0 means the unit travels with the agency and is not posted to a country, so losing
    // a station must not touch it.
    const int withAgency = InsertUnit(*w, 2, 0, 0);
    ASSERT_EQ(w->Catalogue[person].ownershipMark, kServing);

    PrepareEncounter(*w, code::kStationPolice, kHere, kHere);
    ApplyMoveOrder(*w, 3, kResultDefeat);
    // Losing a station does not end the mission, unlike the army defeat in the test above.
    EXPECT_EQ(w->gs.missionOutcome, kRunning);
    EXPECT_EQ(w->Countries[kHere].stationKind, 0);
    // The prompt names the country and the kind the station had, 3, although stationKind is
    // already 0 by the time the test reads it.
    EXPECT_EQ(ui.prompts, (std::vector<std::array<int, 3>>{{kPromptStationDestroyed, kHere, 3}}));
    EXPECT_EQ(w->UnitSlots[posted].unit, 0);
    EXPECT_EQ(w->UnitSlots[postedToo].unit, 0);
    EXPECT_EQ(w->Catalogue[person].ownershipMark, kFree);
    EXPECT_EQ(w->UnitSlots[elsewhere].unit, 2);
    EXPECT_EQ(w->UnitSlots[elsewhere].location, other);
    EXPECT_EQ(w->UnitSlots[withAgency].unit, 2);
}

TEST_F(ConsequencesTest, HqPointsGoBackToWhatTheHqStoodFor) {
    // The agent always sits in slot 0, which is why 0 is the expected result here, while the plane
    // below must get a slot above 0.
    ASSERT_EQ(InsertUnit(*w, 1, kAgentInsertMode, 0), 0);
    w->UnitSlots[0].strength[kUrban] = 30;

    PrepareEncounter(*w, code::kBankRobbery, kHere, kHere);
    // Stands for the points left after a fight. The robbery is fought with the urban strength, so
    // the agent's 30 becomes 12.
    w->Encounter.side1.points = 12;
    StoreHqPoints(*w);
    EXPECT_EQ(w->UnitSlots[0].strength[kUrban], 12);

    PrepareEncounter(*w, code::kPolice, kHere, kHere);  // the agent keeps its strength after kind 46
    w->Encounter.side1.points = 3;
    StoreHqPoints(*w);
    EXPECT_EQ(w->UnitSlots[0].strength[kUrban], 12);

    // In the air the cargo plane keeps the points, not the agent.
    const int plane = InsertUnit(*w, 1, 0, 0);
    ASSERT_GT(plane, 0);
    // Turns an ordinary unit into a cargo plane by overwriting its fields; PrepareEncounter must
    // then pick it as planeSlot.
    w->UnitSlots[plane].category = kAirForce;
    w->UnitSlots[plane].subtype = subtype::kCargoPlane;
    w->UnitSlots[plane].cargoTonnes = 30;
    // A marker value: it must still be 9 after both air encounters, which shows that the points
    // went to the plane and then to the station.
    w->UnitSlots[0].strength[kAir] = 9;
    PrepareEncounter(*w, code::kAirForce, kHere, kHere);
    ASSERT_EQ(w->Encounter.side1.planeSlot, plane);
    w->Encounter.side1.points = 5;
    StoreHqPoints(*w);
    EXPECT_EQ(w->UnitSlots[plane].strength[kAir], 5);
    EXPECT_EQ(w->UnitSlots[0].strength[kAir], 9);

    // A station's air defence stays the station's.
    const int station = PlaceStation(*w, kHere, 5, true);
    ASSERT_NE(station, 0);
    PrepareEncounter(*w, code::kStationAirForce, kHere, kHere);
    w->Encounter.side1.points = 7;
    StoreHqPoints(*w);
    EXPECT_EQ(w->Stations[station].defence[kAir], 7);
    EXPECT_EQ(w->UnitSlots[0].strength[kAir], 9);
}

}  // namespace
}  // namespace dm
