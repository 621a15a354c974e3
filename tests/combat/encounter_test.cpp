/*
 * Tests the encounter dialog and the texts around it against a seeded world and a scripted Ui.
 * PrepareEncounter fills the world's single Encounter record, Open builds the question from it,
 * and Accept, Decline or Ok moves the dialog on; a click then closes it with a tag that tells
 * whether the battle follows. Because the record is shared, preparing a second encounter replaces
 * what an earlier dialog was built from. The remaining tests cover combat titles, move orders and
 * the operation dialogs, which are addressed by a tag made of operation and country.
 */
#include "combat/encounter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "combat/operations.h"
#include "combat/setup.h"
#include "data/world.h"

namespace dm {
namespace {

constexpr int kHere = 40;
constexpr int kThere = 41;

// Stands in for the player: it gives the preset answer to each yes/no question and records the
// texts in the order they came, so a test can check both the wording and how often it was asked.
class AnsweringUi : public Ui {
public:
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    // The default is no, so a test that wants the fight to go ahead without units has to set it.
    bool answer = false;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
};

class EncounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(3100);
        StartupWorld(*w);
        NewWorld(*w);
        // The world keeps a plain pointer to the fixture's Ui, the same object the tests pass to
        // Accept and Ok.
        w->ui = &ui;
        w->gs.location = kHere;
        w->gs.cash = 10000;
        w->gs.moveOrder = 55;  // something no encounter leaves
        for (int c : {kHere, kThere}) w->Countries[c].ratings = {3, 3, 3};
    }

    // Prepares the encounter and returns its dialog at the question stage. The meaning of b
    // depends on the code: for group encounters it is the index of the enemy group, for flight
    // codes such as 52 the country being entered.
    EncounterDialog Open(int code, int a = kHere, int b = kHere) {
        PrepareEncounter(*w, code, a, b);
        // Set after PrepareEncounter, so the value 3 stands and Accept does not stop to warn about
        // missing units.
        w->Encounter.playerUnitCount = 3;
        EncounterDialog d;
        d.Open(*w);
        return d;
    }

    // Fills enemy group g. The class selects the kind of combat (11 women, 21 legal, 31 army, 41
    // urban), and the aggressive flag decides whether the group is named as attacker or defender.
    void Group(int g, int groupClass, bool aggressive, int position) {
        TEnemyGroup& group = w->EnemyGroups[g];
        group.groupClass = static_cast<std::uint8_t>(groupClass);
        // An index into the Catalogue, whose name at that row appears in the group's side line.
        group.leader = 300;
        group.position = static_cast<std::uint8_t>(position);
        group.aggressive = aggressive ? 1 : 0;
    }

    // Declared before the world, so it is destroyed after it and the world's pointer to it stays
    // valid until the end.
    AnsweringUi ui;
    std::unique_ptr<World> w;
};

TEST_F(EncounterTest, CombatTitles) {
    const std::string here = CountryName(*w, kHere);
    struct Case {
        int code;
        std::string title, side;
    };
    const Case cases[] = {
        {21, "Legal Combat", "Attacker: Lawyers of " + here},
        {42, "Urban Combat", "Defender: " + NationalBankName(*w, kHere)},
        {45, "Urban Combat", "Attacker: AntiDrug Team of " + here},
        {54, "Air Combat", "Attacker: Air Force of " + here},
        {37, "Army Combat - Military Coup", "Defender: Army HQ of " + here},
        {48, "Urban Combat - Political Elimination", "Defender: " + here + " Politician"},
        {205, "Air Combat", "Attacker: Air Force of " + here},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PrepareEncounter(*w, c.code, kHere, kHere);
        const CombatTitleText t = CombatTitle(*w);
        EXPECT_EQ(t.title, c.title);
        // The side line holds at most 50 characters, so a long country or bank name is cut in the
        // expected text as well.
        EXPECT_EQ(t.sideLine, c.side.substr(0, 50));
    }
    // A group names its leader.
    Group(5, 21, true, kHere);
    // Here the last argument is group 5, not a country. The group has class 21 and is aggressive,
    // which gives a legal combat with the group as attacker.
    PrepareEncounter(*w, code::kGroupHere, kHere, 5);
    EXPECT_EQ(CombatTitle(*w).title, "Legal Combat");
    EXPECT_EQ(CombatTitle(*w).sideLine, "Attacker:" + w->Catalogue[300].name.str());

    struct GroupCase {
        int groupClass;
        bool aggressive;
        const char* title;
        const char* side;
    };
    const GroupCase groups[] = {{11, false, "Women Combat", "Defender:"},
                                {31, true, "Army Combat", "Attacker:"},
                                {41, false, "Urban Combat", "Defender:"}};
    for (const GroupCase& g : groups) {
        SCOPED_TRACE(g.groupClass);
        Group(6, g.groupClass, g.aggressive, kHere);
        PrepareEncounter(*w, code::kGroupHere, kHere, 6);
        EXPECT_EQ(CombatTitle(*w).title, g.title);
        // For a group, the side line has no space after the colon, and the leader's name is cut to
        // 30 characters before it is appended.
        EXPECT_EQ(CombatTitle(*w).sideLine, g.side + w->Catalogue[300].name.str().substr(0, 30));
    }
}

// Every situation through its three stages: the question, the accepted fight and the decline.
TEST_F(EncounterTest, EveryCodeAsksAcceptsAndDeclinesInItsOwnWords) {
    constexpr int kSanctioned = 41, kAtWar = 42, kWarMaker = 29;
    constexpr std::int32_t kDemand = 4321;
    // Country 41 is under sanctions by country 40 and country 42 is at war with country 29. The
    // flight codes 52 and 53 take the second country's name in their question from the opponent
    // field.
    w->Countries[kSanctioned].politicalStatus = kSanctions;
    w->Countries[kSanctioned].opponent = kHere;
    w->Countries[kAtWar].politicalStatus = kWar;
    w->Countries[kAtWar].opponent = kWarMaker;
    // A standing of 0 is what the border questions below print as Neutral.
    for (int c : {kHere, kSanctioned}) w->Countries[c].standing = 0;
    // The station codes name the agency's station by its kind, so country 40 gets station 2 of
    // kind 4, recorded on both sides.
    w->Countries[kHere].stationKind = 4;
    w->Countries[kHere].stationIndex = 2;
    w->Stations[2].country = kHere;
    w->Stations[2].kind = 4;
    // Three groups for the group codes: 5 and 7 are defensive, 6 is aggressive. They stand in the
    // same country, and each case picks its group through b.
    Group(5, 11, false, kHere);
    Group(6, 41, true, kHere);
    Group(7, 21, false, kHere);

    const std::string here = CountryName(*w, kHere);
    const std::string sanctioned = CountryName(*w, kSanctioned);
    const std::string kind = w->StationKinds[4].name.str();
    // Kind 5 is the station promised as the reward for a coup, unlike kind 4, which the agency
    // already has here.
    const std::string base = w->StationKinds[5].name.str();
    const std::string leader = w->Catalogue[300].name.str();
    const std::string money = FormatMoney(kDemand);
    const std::string grudge = "(Government of " + here + " won`t forget this action!)";

    // One situation with the texts expected at each stage. The strings are compared character for
    // character, including double spaces and backquotes, so a change of wording in the table has
    // to be made here too.
    struct Case {
        int code, a, b;
        std::array<std::string, 5> question;
        std::string accept, decline;  // empty decline: only "OK"
        std::string accepted;         // line 2 of stage 2
        std::string declined1, declined2;
        // What declining costs. Customs, station taxes and criminals take the 4321 demanded,
        // leaving 5679 of 10000; the other situations take nothing.
        std::int32_t paid;
        // The move order after declining. Cases that offer only OK are skipped before this is
        // compared, so their 0 is just a filler.
        int order;
    };
    const Case cases[] = {
        {21,
         kHere,
         kHere,
         {"Legal Combat", "Attacker: Lawyers of " + here, "You must pay customs tax: " + money + " in cash.",
          "Will you fight or pay?", ""},
         "Fight",
         "Pay Tax",
         "You must defend  for 10 turns",
         "Tax is paid",
         "Enemy retreated",
         kDemand,
         kStay},
        {46,
         kHere,
         kHere,
         {"Urban Combat", "At this moment, you are not welcome in " + here,
          "(Agency status in " + here + " : Neutral)", "Do you insist to enter this country?", ""},
         "YES",
         "Runaway",
         "You must defend  for 10 turns",
         "You must immediately leave the country",
         "",
         0,
         kLeaveCountry},
        {54,
         kHere,
         kSanctioned,
         {"Air Combat", "At this moment, you are not welcome in " + sanctioned,
          "(Agency status in " + sanctioned + " : Neutral)", "Do you insist to enter this country?", ""},
         "YES",
         "Runaway",
         "You must defend for 10 tyrns",
         "You must now return to the origin",
         "",
         0,
         kReturnToOrigin},
        {37,
         kHere,
         kHere,
         {"Army Combat - Military Coup", "Are you ready to overthrow", "Government of " + here + "?",
          "Reward (1): Free Agency " + base + " in country.",
          "Reward (2),(3): 3 Heavy Units, `Ally` Agency status."},
         "YES",
         "NO",
         "You have 10 turns for attack",
         "Military Coup canceled",
         "",
         0,
         kStay},
        {42,
         kHere,
         kHere,
         {"Urban Combat", "Are you ready to rob", "the " + NationalBankName(*w, kHere) + "?", grudge, ""},
         "YES",
         "NO",
         "You have 10 turns for attack",
         "BANK ATTACK CANCELED",
         "",
         0,
         kStay},
        {43,
         kHere,
         kHere,
         {"Urban Combat", "Attacker: Criminals of " + here, "Criminals want " + money + " in cash.",
          "Will you fight or pay?", ""},
         "Fight",
         "Pay",
         "You must defend for 10 turns",
         "Money is paid",
         "Enemy retreated",
         kDemand,
         kStay},
        {45,
         kHere,
         kHere,
         {"Authorities of " + here, "found WMD in your cargo.", "Trade of WMD is strictly forbidden.",
          "Will you fight?", ""},
         "Fight",
         "Runaway",
         "You must defend for 10 turns",
         "You must immediately leave the country",
         "",
         0,
         kLeaveCountry},
        {47,
         kHere,
         kHere,
         {"Urban Combat - Espionage", "Are you ready to steal documents", "from " + here + " ministry?",
          grudge, ""},
         "YES",
         "NO",
         "You have 10 turns for attack",
         "Espionage canceled",
         "",
         0,
         kStay},
        {48,
         kHere,
         kHere,
         {"Urban Combat - Political Elimination", "Are you ready to eliminate", here + " Politician?", grudge,
          ""},
         "YES",
         "NO",
         "",
         "Politician elimination canceled",
         "",
         0,
         kStay},
        {52,
         kHere,
         kSanctioned,
         {sanctioned + " is under sanctions", "performed by " + here,
          "You are entering forbidden flight zone.", "Do you want to continue?", ""},
         "YES",
         "Runaway",
         "You must defend for 10 tyrns",
         "You must now return to the origin",
         "",
         0,
         kReturnToOrigin},
        {53,
         kHere,
         kAtWar,
         {CountryName(*w, kWarMaker) + " is in war with " + CountryName(*w, kAtWar),
          "Air Force of " + CountryName(*w, kWarMaker) + " has blocked this airspace",
          "You are entering forbidden war zone", "Do you want to continue?", ""},
         "YES",
         "Runaway",
         "You must defend for 10 tyrns",
         "You must now return to the origin",
         "",
         0,
         kReturnToOrigin},
        {202,
         kHere,
         kHere,
         {"Legal Combat", "Attacker: Lawyers of " + here, "Your Agency " + kind + "  in " + here,
          "must pay tax ammount: " + money + ".", "Will you fight or pay?"},
         "Fight",
         "Pay",
         "You must defend station for 10 tyrns",
         "Tax is paid",
         "Enemy retreated",
         kDemand,
         kStay},
        {203,
         kHere,
         kHere,
         {"Army Combat", "Attacker: Army of " + here, "Army of " + here + " want to ",
          "destroy your Agency " + kind + " in " + here + ".", ""},
         "",
         "",
         "",
         "",
         "",
         0,
         0},
        {204,
         kHere,
         kHere,
         {"Urban Combat", "Attacker: Police of " + here, "Police of " + here + " want to ",
          "destroy your Agency " + kind + " in " + here + ".", ""},
         "",
         "",
         "",
         "",
         "",
         0,
         0},
        {205,
         kHere,
         kHere,
         {"Air Combat", "Attacker: Air Force of " + here, "Air Force of " + here + " want to ",
          "destroy your Agency " + kind + " in " + here + ".", ""},
         "",
         "",
         "",
         "",
         "",
         0,
         0},
        {206,
         kHere,
         kHere,
         {"Urban Combat", "Attacker: Criminals of " + here, "Criminals want " + money + " in cash",
          "from your Agency " + kind + " in " + here + ".", "Will you fight or pay?"},
         "Fight",
         "Pay",
         "You must defend station for 10 tyrns",
         "Money is paid",
         "Enemy retreated",
         kDemand,
         kStay},
        {code::kGroupRaid,
         kHere,
         7,
         {"Agency " + kind + " " + here + " informs:", "Enemy group has arrived in " + here,
          "(Enemy is defensive)", "Do you want your Agency " + kind + " to attack group?", ""},
         "Attack",
         "Let them go",
         "You have 10 turns for attack",
         "",
         "",
         0,
         kReturnToOrigin},
        {code::kGroupHere,
         kHere,
         6,
         {"Enemy group is in " + here, "Attacker:" + leader, "(Enemy is aggressive)", "Will you fight?", ""},
         "Fight",
         "Runaway",
         "",
         "You must immediately leave the country.",
         "",
         0,
         kLeaveCountry},
        {code::kGroupHere,
         kHere,
         5,
         {"Enemy group is in " + here, "Defender:" + leader, "(Enemy is defensive)", "Do you want to attack?",
          ""},
         "Fight",
         "Let them go",
         "",
         "Group has left the country.",
         "",
         0,
         kStay},
    };
    // Does the work of the fixture's Open but also overwrites the amount, so the money lines show
    // 4321 whatever PrepareEncounter worked out from the cash.
    auto open = [this](const Case& c) {
        PrepareEncounter(*w, c.code, c.a, c.b);
        w->Encounter.amount = kDemand;
        w->Encounter.playerUnitCount = 3;
        EncounterDialog d;
        d.Open(*w);
        return d;
    };
    for (const Case& c : cases) {
        // The group index is in the trace because two cases share the same group code and differ
        // only in b.
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " group " << c.b);
        EncounterDialog d = open(c);
        // A dialog line holds at most 60 characters; the full text is written in the case and cut
        // here.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Lines()[i], c.question[i].substr(0, 60)) << "line " << i + 1;
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(d.LineSize(i), 10);
        // An empty decline caption marks a situation without a choice: the two answer buttons are
        // hidden and only the third one, OK, is shown.
        const bool okOnly = c.decline.empty();
        EXPECT_EQ(d.Bt1().visible, !okOnly);
        EXPECT_EQ(d.Bt2().visible, !okOnly);
        EXPECT_EQ(d.Bt3().visible, okOnly);
        EXPECT_EQ(d.Bt3().caption, "OK");
        // With no accept or decline button there are no later stages to compare, so the rest of
        // the loop body does not apply.
        if (okOnly) continue;
        EXPECT_EQ(d.Bt1().caption, c.accept);
        EXPECT_EQ(d.Bt2().caption, c.decline);

        d.Accept(*w, ui);
        EXPECT_EQ(d.Stage(), 2);
        // After accepting, only the second line depends on the situation; the prompt sits on the
        // fourth line and the others are empty.
        EXPECT_EQ(d.Lines(), (std::array<std::string, 5>{"", c.accepted, "", "(Click to continue)", ""}));

        // A fresh dialog is needed because the first one has already moved to stage 2. Opening it
        // also prepares the encounter again, so the decline starts from a clean record.
        EncounterDialog n = open(c);
        w->gs.cash = 10000;
        // Cash and move order are reset for each case, because declining an earlier one may have
        // changed them. The value 55 shows that the order was really written, even where the
        // player stays.
        w->gs.moveOrder = 55;
        n.Decline(*w);
        // Painting once after the decline checks that drawing the result changes neither the lines
        // nor the money.
        n.Paint(*w);
        EXPECT_EQ(n.Stage(), 3);
        EXPECT_EQ(n.Lines(),
                  (std::array<std::string, 5>{c.declined1, c.declined2, "", "Click to continue", ""}));
        // The click prompt is set smaller than the question lines, at size 7 instead of 10.
        EXPECT_EQ(n.LineSize(4), 7);
        EXPECT_EQ(w->gs.cash, 10000 - c.paid);
        EXPECT_EQ(w->gs.moveOrder, c.order);
        EXPECT_EQ(w->Encounter.result, kResultDeclined);
    }
}

// The order depends on the code and on the flag. Code 102 gives 200 with the flag and 100 without
// it, and code 303 gives 101 or 0.
TEST_F(EncounterTest, MoveOrders) {
    struct Case {
        int code;
        bool attacks;
        int order;
    };
    const Case cases[] = {{21, true, 101},  {37, false, 0},   {48, false, 101},
                          {52, true, 100},  {102, true, 200}, {102, false, 100},
                          {204, true, 200}, {303, true, 101}, {303, false, 0}};
    for (const Case& c : cases) EXPECT_EQ(EncounterMoveOrder(c.code, c.attacks), c.order) << c.code;
}

TEST_F(EncounterTest, PayingTheCustomsOnceHoweverOftenItIsPainted) {
    // Has to be set before Open, since PrepareEncounter works out the demand from the cash: 30000
    // gives 3000, and paying it leaves 27000.
    w->gs.cash = 30000;  // an empty hold: a tenth of the cash
    EncounterDialog d = Open(21);
    ASSERT_EQ(w->Encounter.amount, 3000);
    EXPECT_EQ(d.Bt1().caption, "Fight");
    EXPECT_EQ(d.Bt2().caption, "Pay Tax");
    EXPECT_EQ(d.Lines()[2], "You must pay customs tax: " + FormatMoney(3000) + " in cash.");
    d.Decline(*w);
    // The dialog may be redrawn at any time, so three paints must still leave a single payment of
    // 3000.
    for (int i = 0; i < 3; ++i) d.Paint(*w);
    EXPECT_EQ(w->gs.cash, 27000);
    EXPECT_EQ(d.Lines()[0], "Tax is paid");
    EXPECT_EQ(d.Lines()[1], "Enemy retreated");
    EXPECT_EQ(d.Lines()[3], "Click to continue");
    EXPECT_EQ(d.LineSize(4), 7);
    EXPECT_EQ(w->Encounter.result, kResultDeclined);
    EXPECT_EQ(w->gs.moveOrder, kStay);
    // Once the result is shown, a click is accepted and the tag tells the caller that no battle
    // follows.
    EXPECT_TRUE(d.Click());
    EXPECT_EQ(d.Tag(), kDialogTagDeclined);
}

TEST_F(EncounterTest, DecliningLeavesTheOrderOfTheSituation) {
    struct Case {
        int code;
        const char* decline;
        const char* line1;
        int order;
    };
    const Case cases[] = {
        {31, "Runaway", "You must immediately leave the country", kLeaveCountry},
        {52, "Runaway", "You must now return to the origin", kReturnToOrigin},
        {42, "NO", "BANK ATTACK CANCELED", kStay},
        {37, "NO", "Military Coup canceled", kStay},
    };
    // Gives code 52 a sanctioned country to enter. The other codes are opened with the same pair
    // of countries, and their expected lines name no country.
    w->Countries[kThere].politicalStatus = kSanctions;
    w->Countries[kThere].opponent = kHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Reset in each round, so an order left by the case before cannot pass for this one's.
        w->gs.moveOrder = 55;
        EncounterDialog d = Open(c.code, kHere, kThere);
        EXPECT_EQ(d.Bt2().caption, c.decline);
        d.Decline(*w);
        EXPECT_EQ(d.Lines()[0], c.line1);
        EXPECT_EQ(w->gs.moveOrder, c.order);
    }
}

TEST_F(EncounterTest, AGroupLetGoMovesOnAndAnAggressiveOneIsEscaped) {
    Group(3, 11, false, kHere);
    EncounterDialog d = Open(code::kGroupHere, kHere, 3);
    EXPECT_EQ(d.Bt2().caption, "Let them go");
    d.Decline(*w);
    EXPECT_EQ(d.Lines()[0], "Group has left the country.");
    // Letting a defensive group go moves the group to another country while the player stays where
    // he is.
    EXPECT_NE(w->EnemyGroups[3].position, kHere);
    EXPECT_EQ(w->gs.moveOrder, kStay);

    Group(4, 31, true, kHere);
    EncounterDialog a = Open(code::kGroupHere, kHere, 4);
    EXPECT_EQ(a.Colour(), LabelColour::Yellow);  // an army group
    EXPECT_EQ(a.Bt2().caption, "Runaway");
    a.Decline(*w);
    EXPECT_EQ(a.Lines()[0], "You must immediately leave the country.");
    // The reverse of the case above: the aggressive group keeps its position and it is the player
    // who has to leave.
    EXPECT_EQ(w->EnemyGroups[4].position, kHere);
    EXPECT_EQ(w->gs.moveOrder, kLeaveCountry);
}

TEST_F(EncounterTest, ArmyAtAStationOffersOnlyOk) {
    w->Countries[kHere].stationKind = 4;
    w->Countries[kHere].stationIndex = 2;
    w->Stations[2].country = kHere;
    w->Stations[2].kind = 4;
    PrepareEncounter(*w, code::kStationArmy, kHere, kHere);
    // Cleared after PrepareEncounter, so the dialog opens with nobody to deploy and Ok has
    // something to warn about.
    w->Encounter.playerUnitCount = 0;
    EncounterDialog d;
    d.Open(*w);
    EXPECT_FALSE(d.Bt1().visible);
    EXPECT_FALSE(d.Bt2().visible);
    EXPECT_TRUE(d.Bt3().visible);
    EXPECT_EQ(d.Lines()[3],
              "destroy your Agency " + w->StationKinds[4].name.str() + " in " + CountryName(*w, kHere) + ".");
    d.Decline(*w);  // there is no decline here
    EXPECT_EQ(d.Stage(), 1);
    // With only OK on offer the fight cannot be refused, so the lack of units is a message and not
    // a question. Ok still returns true, and deployment is skipped.
    EXPECT_TRUE(d.Ok(*w, ui));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNoUnitsForCombat});
    EXPECT_TRUE(d.SkipDeployment());
    EXPECT_EQ(d.Tag(), kDialogTagEncounter);  // the battle goes ahead
    // For a station code the warning names the station and its country; the border case further
    // down gets a shorter text without them.
    EXPECT_EQ(NoUnitsWarning(*w),
              "You don`t have any units in\nAgency " + w->StationKinds[4].name.str() + " in " +
                  CountryName(*w, kHere) +
                  "\nto deploy for this type of combat.\nAre you sure you want to fight?");
}

TEST_F(EncounterTest, AGroupArrivingAtAStationIsReportedByTheStation) {
    w->Countries[kHere].stationKind = 3;
    w->Countries[kHere].stationIndex = 2;
    w->Stations[2].country = kHere;
    w->Stations[2].kind = 3;
    const std::string here = CountryName(*w, kHere);
    const std::string kind = w->StationKinds[3].name.str();

    // The asked-for raid code is replaced by one for the group's class: class 31 becomes 103 and
    // class 21 becomes 102. An aggressive group leaves only OK, while a defensive one may be
    // attacked or let go.
    struct Case {
        int groupClass;
        bool aggressive;
        int code;
        LabelColour colour;
        std::string line3, line4, accepted;
        bool okOnly;
    };
    const Case cases[] = {
        {31, true, 103, LabelColour::Yellow, "(Enemy is aggressive)", "You must defend your " + kind, "",
         true},
        {21, false, 102, LabelColour::Black, "(Enemy is defensive)",
         "Do you want your Agency " + kind + " to attack group?", "You have 10 turns for attack", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Group(5, c.groupClass, c.aggressive, kHere);
        EncounterDialog d = Open(code::kGroupRaid, kHere, 5);
        // The record holds the replaced code, not the kGroupRaid that was asked for.
        EXPECT_EQ(w->Encounter.code, c.code);
        EXPECT_EQ(d.Colour(), c.colour);
        EXPECT_EQ(d.Lines()[0], "Agency " + kind + " " + here + " informs:");
        EXPECT_EQ(d.Lines()[1], "Enemy group has arrived in " + here);
        EXPECT_EQ(d.Lines()[2], c.line3);
        EXPECT_EQ(d.Lines()[3], c.line4);
        EXPECT_EQ(d.Bt3().visible, c.okOnly);
        EXPECT_EQ(d.Bt2().visible, !c.okOnly);
        if (c.okOnly) {
            EXPECT_TRUE(d.Ok(*w, ui));  // the battle goes ahead
        } else {
            EXPECT_EQ(d.Bt2().caption, "Let them go");
            d.Accept(*w, ui);
            EXPECT_EQ(d.Lines()[1], c.accepted);
        }
    }

    // Letting a defensive group go sends the agency back where it came from.
    w->gs.moveOrder = 55;
    Group(5, 21, false, kHere);
    EncounterDialog d = Open(code::kGroupRaid, kHere, 5);
    d.Decline(*w);
    EXPECT_EQ(w->gs.moveOrder, kReturnToOrigin);
    // Unlike a group met directly, one reported by a station keeps its position when it is let go;
    // here it is the agency that moves.
    EXPECT_EQ(w->EnemyGroups[5].position, kHere);
}

TEST_F(EncounterTest, TheDialogsPictureAndLetteringFollowTheScene) {
    struct Case {
        int code;
        std::string picture;
        LabelColour colour;
    };
    // Picture and lettering are separate choices: 31 and 37 share the land picture, but only 31 is
    // lettered in yellow.
    const Case cases[] = {
        {21, "porCITY", LabelColour::Black},   {31, "porLAND", LabelColour::Yellow},
        {37, "porLAND", LabelColour::Black},   {43, "porCITY2", LabelColour::Black},
        {54, "porSKY", LabelColour::Black},    {203, "porLAND", LabelColour::Yellow},
        {206, "porCITY2", LabelColour::Black},
    };
    // Codes 203 and 206 concern an agency station, so country 40 needs one before they are opened.
    w->Countries[kHere].stationKind = 4;
    w->Countries[kHere].stationIndex = 2;
    w->Stations[2].country = kHere;
    w->Stations[2].kind = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EncounterDialog d = Open(c.code);
        EXPECT_EQ(d.PictureName(*w), c.picture);
        EXPECT_EQ(d.Colour(), c.colour);
    }
}

TEST_F(EncounterTest, TheTutorialAllowsNoDecline) {
    // Set before Open, because the buttons are checked as soon as the dialog is built. The decline
    // button stays visible but is disabled.
    w->gs.tutorial = 1;
    EncounterDialog d = Open(43);
    EXPECT_TRUE(d.Bt2().visible);
    EXPECT_FALSE(d.Bt2().enabled);
    // Called directly, past the disabled button: the dialog itself has to ignore it, so it stays
    // on the question and no money is taken.
    d.Decline(*w);
    EXPECT_EQ(d.Stage(), 1);
    EXPECT_EQ(w->gs.cash, 10000);
}

TEST_F(EncounterTest, AcceptingWithoutUnitsAsksOnce) {
    EncounterDialog d = Open(46, kHere, kHere);
    // Cleared after Open, which shows that Accept reads the unit count when it is called and not
    // when the dialog was built.
    w->Encounter.playerUnitCount = 0;
    ui.answer = false;
    d.Accept(*w, ui);
    EXPECT_EQ(d.Stage(), 1);  // the question stays; the player may still run
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "You don`t have any units to deploy for this type of combat.\nAre you sure you want to fight?");
    d.Accept(*w, ui);  // asked only once: now the fight goes ahead without deployment
    EXPECT_EQ(d.Stage(), 2);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(d.Click());
    EXPECT_EQ(d.Tag(), kDialogTagEncounter);

    // A new dialog answered with yes: the first Accept is enough to reach stage 2, and deployment
    // is skipped as there is nobody to deploy.
    EncounterDialog y = Open(46, kHere, kHere);
    w->Encounter.playerUnitCount = 0;
    ui.answer = true;
    y.Accept(*w, ui);
    EXPECT_EQ(y.Stage(), 2);
    EXPECT_TRUE(y.SkipDeployment());
    EXPECT_EQ(y.Lines()[1], "You must defend  for 10 turns");
    EXPECT_EQ(y.Lines()[3], "(Click to continue)");
}

TEST_F(EncounterTest, AcceptedLinesAndLongLinesAreCut) {
    // Code 48 has no text of its own for the accepted stage, so the second line stays empty and
    // only the prompt is shown.
    EncounterDialog d = Open(48);
    EXPECT_FALSE(d.Click());  // the question waits for a button
    d.Accept(*w, ui);
    EXPECT_EQ(d.Lines()[1], "");
    EXPECT_EQ(d.Lines()[3], "(Click to continue)");
    EXPECT_TRUE(d.Click());
    EXPECT_EQ(d.Tag(), kDialogTagEncounter);

    w->Countries[kThere].politicalStatus = kWar;
    w->Countries[kThere].opponent = 29;
    EncounterDialog war = Open(53, kHere, kThere);
    for (const std::string& line : war.Lines()) EXPECT_LE(line.size(), 60u);
    // Built in full and then cut, so the check holds whether or not the name of country 29 pushes
    // the line past 60 characters.
    const std::string full = "Air Force of " + CountryName(*w, 29) + " has blocked this airspace";
    EXPECT_EQ(war.Lines()[1], full.substr(0, 60));
}

TEST_F(EncounterTest, TheStandingDecidesTheBorderLine) {
    const std::string here = CountryName(*w, kHere);
    // The standing is set before each Open because the lines are built there. At -50 the country
    // wants an arrest, at 60 it refuses entry for the moment and shows the status, and at 125 the
    // refusal is worded without that limit.
    w->Countries[kHere].standing = -50;
    EXPECT_EQ(Open(31).Lines()[1], here + " wants to arrest you.");
    w->Countries[kHere].standing = 60;
    EncounterDialog d = Open(31);
    EXPECT_EQ(d.Lines()[1], "At this moment, you are not welcome in " + here);
    EXPECT_EQ(d.Lines()[2], "(Agency status in " + here + " : " + StandingText(60) + ")");
    w->Countries[kHere].standing = 125;
    EXPECT_EQ(Open(31).Lines()[1], "You are not welcome in " + here);
}

TEST_F(EncounterTest, TheOperationDialogsSevenLines) {
    // Country 12 is not where the player is, so the names in the lines must come from the country
    // in the tag and not from the location.
    const std::string c = CountryName(*w, 12);
    struct Case {
        int operation;
        std::array<std::string, 7> lines;
        const char* picture;
        // The coup's text starts higher, at 90, than that of the other two operations, at 100.
        int bodyTop;
    };
    const Case cases[] = {
        {47,
         {"Urban Attack", "Stealing Technology / Secret Documents", "Are you ready to steal documents",
          "from " + c + " ministry?", "(" + c + " Government won`t forget this action!)", "", ""},
         "steal",
         100},
        {48,
         {"Urban Attack - Political Elimination", "", "Are you ready to eliminate", c + " Politician?",
          "(" + c + " Government won`t forget this action)", "Reward: Money for job done", ""},
         "murder",
         100},
        {37,
         {"Army Attack - Government Overthrow", "Ready to overthrow Government of " + c + "?", "",
          "Reward 1: Free Agency " + w->StationKinds[5].name.str() + " in country.",
          "Reward 2: 3 Heavy Units; ", "Reward 3: `Ally` Agency status in " + c, ""},
         "coup",
         90},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.operation);
        const OperationDialogText t = OperationDialogTexts(*w, OperationDialogTag(k.operation, 12));
        EXPECT_EQ(t.lines, k.lines);
        EXPECT_EQ(t.picture, k.picture);
        EXPECT_EQ(t.bodyTop, k.bodyTop);
    }
}

TEST_F(EncounterTest, OperationDialog) {
    const int tag = OperationDialogTag(47, 12);
    // The tag is the operation times 1000 plus the country: 47 and 12 give 47012.
    EXPECT_EQ(tag, 47012);
    const OperationDialogText t = OperationDialogTexts(*w, tag);
    EXPECT_EQ(t.picture, "steal");
    EXPECT_EQ(t.lines[3], "from " + CountryName(*w, 12) + " ministry?");
    const OperationDialogText coup = OperationDialogTexts(*w, OperationDialogTag(37, 12));
    EXPECT_EQ(coup.lines[3], "Reward 1: Free Agency " + w->StationKinds[5].name.str() + " in country.");
    EXPECT_EQ(coup.bodyTop, 90);

    // Kind 5 is the Base that a coup would bring, so having one in the country already rules the
    // coup out.
    w->Countries[kHere].stationKind = 5;
    EXPECT_EQ(OperationRefusal(*w, 37),
              "You can`t have coup in " + CountryName(*w, kHere) + ". Agency already has Base here.");
    EXPECT_FALSE(RunAgencyOperation(*w, ui, 37));
    // The refusal comes before anything is prepared, so the encounter record is still empty.
    EXPECT_EQ(w->Encounter.code, 0);
    // An empty text means no refusal: the same base does not stand in the way of stealing
    // documents.
    EXPECT_EQ(OperationRefusal(*w, 47), "");

    // "No" in the dialog calls the theft off; the bank never asks.
    std::vector<int> asked;
    // Replaces the operation dialog: it records each tag it is asked about and answers no.
    auto no = [&asked](World&, int t) {
        asked.push_back(t);
        return false;
    };
    EXPECT_FALSE(RunAgencyOperation(*w, ui, 47, no));
    EXPECT_TRUE(RunAgencyOperation(*w, ui, 42, no));
    // Exactly one tag was recorded, 47040 for the theft in country 40. The robbery went ahead
    // without calling the function, so its no had no effect there.
    EXPECT_EQ(asked, std::vector<int>{OperationDialogTag(47, kHere)});
}

}  // namespace
}  // namespace dm
