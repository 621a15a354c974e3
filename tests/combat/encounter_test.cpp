#include "combat/encounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/operations.h"
#include "combat/setup.h"
#include "data/world.h"

namespace dm {
namespace {

constexpr int kHere = 40;
constexpr int kThere = 41;

class AnsweringUi : public Ui {
public:
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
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
        w->ui = &ui;
        w->gs.location = kHere;
        w->gs.cash = 10000;
        w->gs.moveOrder = 55;  // something no encounter leaves
        for (int c : {kHere, kThere}) w->Countries[c].ratings = {3, 3, 3};
    }

    EncounterDialog Open(int code, int a = kHere, int b = kHere) {
        PrepareEncounter(*w, code, a, b);
        w->Encounter.playerUnitCount = 3;
        EncounterDialog d;
        d.Open(*w);
        return d;
    }

    void Group(int g, int groupClass, bool aggressive, int position) {
        TEnemyGroup& group = w->EnemyGroups[g];
        group.groupClass = static_cast<std::uint8_t>(groupClass);
        group.leader = 300;
        group.position = static_cast<std::uint8_t>(position);
        group.aggressive = aggressive ? 1 : 0;
    }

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
        EXPECT_EQ(t.sideLine, c.side.substr(0, 50));
    }
    // A group names its leader.
    Group(5, 21, true, kHere);
    PrepareEncounter(*w, code::kGroupHere, kHere, 5);
    EXPECT_EQ(CombatTitle(*w).title, "Legal Combat");
    EXPECT_EQ(CombatTitle(*w).sideLine, "Attacker:" + w->Catalogue[300].name.str());
}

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
    w->gs.cash = 30000;  // an empty hold: a tenth of the cash
    EncounterDialog d = Open(21);
    ASSERT_EQ(w->Encounter.amount, 3000);
    EXPECT_EQ(d.Bt1().caption, "Fight");
    EXPECT_EQ(d.Bt2().caption, "Pay Tax");
    EXPECT_EQ(d.Lines()[2], "You must pay customs tax: " + FormatMoney(3000) + " in cash.");
    d.Decline(*w);
    for (int i = 0; i < 3; ++i) d.Paint(*w);
    EXPECT_EQ(w->gs.cash, 27000);
    EXPECT_EQ(d.Lines()[0], "Tax is paid");
    EXPECT_EQ(d.Lines()[1], "Enemy retreated");
    EXPECT_EQ(d.Lines()[3], "Click to continue");
    EXPECT_EQ(d.LineSize(4), 7);
    EXPECT_EQ(w->Encounter.result, kResultDeclined);
    EXPECT_EQ(w->gs.moveOrder, kStay);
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
    w->Countries[kThere].politicalStatus = kSanctions;
    w->Countries[kThere].opponent = kHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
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
    EXPECT_NE(w->EnemyGroups[3].position, kHere);
    EXPECT_EQ(w->gs.moveOrder, kStay);

    Group(4, 31, true, kHere);
    EncounterDialog a = Open(code::kGroupHere, kHere, 4);
    EXPECT_EQ(a.Colour(), LabelColour::Yellow);  // an army group
    EXPECT_EQ(a.Bt2().caption, "Runaway");
    a.Decline(*w);
    EXPECT_EQ(a.Lines()[0], "You must immediately leave the country.");
    EXPECT_EQ(w->EnemyGroups[4].position, kHere);
    EXPECT_EQ(w->gs.moveOrder, kLeaveCountry);
}

TEST_F(EncounterTest, ArmyAtAStationOffersOnlyOk) {
    w->Countries[kHere].stationKind = 4;
    w->Countries[kHere].stationIndex = 2;
    w->Stations[2].country = kHere;
    w->Stations[2].kind = 4;
    PrepareEncounter(*w, code::kStationArmy, kHere, kHere);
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
    EXPECT_TRUE(d.Ok(*w, ui));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNoUnitsForCombat});
    EXPECT_TRUE(d.SkipDeployment());
    EXPECT_EQ(d.Tag(), kDialogTagEncounter);  // the battle goes ahead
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
    EXPECT_EQ(w->EnemyGroups[5].position, kHere);
}

TEST_F(EncounterTest, TheDialogsPictureAndLetteringFollowTheScene) {
    struct Case {
        int code;
        std::string picture;
        LabelColour colour;
    };
    const Case cases[] = {
        {21, "porCITY", LabelColour::Black},   {31, "porLAND", LabelColour::Yellow},
        {37, "porLAND", LabelColour::Black},   {43, "porCITY2", LabelColour::Black},
        {54, "porSKY", LabelColour::Black},    {203, "porLAND", LabelColour::Yellow},
        {206, "porCITY2", LabelColour::Black},
    };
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
    w->gs.tutorial = 1;
    EncounterDialog d = Open(43);
    EXPECT_TRUE(d.Bt2().visible);
    EXPECT_FALSE(d.Bt2().enabled);
    d.Decline(*w);
    EXPECT_EQ(d.Stage(), 1);
    EXPECT_EQ(w->gs.cash, 10000);
}

TEST_F(EncounterTest, AcceptingWithoutUnitsAsksOnce) {
    EncounterDialog d = Open(46, kHere, kHere);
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
    const std::string full = "Air Force of " + CountryName(*w, 29) + " has blocked this airspace";
    EXPECT_EQ(war.Lines()[1], full.substr(0, 60));
}

TEST_F(EncounterTest, TheStandingDecidesTheBorderLine) {
    const std::string here = CountryName(*w, kHere);
    w->Countries[kHere].standing = -50;
    EXPECT_EQ(Open(31).Lines()[1], here + " wants to arrest you.");
    w->Countries[kHere].standing = 60;
    EncounterDialog d = Open(31);
    EXPECT_EQ(d.Lines()[1], "At this moment, you are not welcome in " + here);
    EXPECT_EQ(d.Lines()[2], "(Agency status in " + here + " : " + StandingText(60) + ")");
    w->Countries[kHere].standing = 125;
    EXPECT_EQ(Open(31).Lines()[1], "You are not welcome in " + here);
}

TEST_F(EncounterTest, OperationDialog) {
    const int tag = OperationDialogTag(47, 12);
    EXPECT_EQ(tag, 47012);
    const OperationDialogText t = OperationDialogTexts(*w, tag);
    EXPECT_EQ(t.picture, "steal");
    EXPECT_EQ(t.lines[3], "from " + CountryName(*w, 12) + " ministry?");
    const OperationDialogText coup = OperationDialogTexts(*w, OperationDialogTag(37, 12));
    EXPECT_EQ(coup.lines[3], "Reward 1: Free Agency " + w->StationKinds[5].name.str() + " in country.");
    EXPECT_EQ(coup.bodyTop, 90);

    w->Countries[kHere].stationKind = 5;
    EXPECT_EQ(OperationRefusal(*w, 37),
              "You can`t have coup in " + CountryName(*w, kHere) + ". Agency already has Base here.");
    EXPECT_FALSE(RunAgencyOperation(*w, ui, 37));
    EXPECT_EQ(w->Encounter.code, 0);
    EXPECT_EQ(OperationRefusal(*w, 47), "");

    // "No" in the dialog calls the theft off; the bank never asks.
    std::vector<int> asked;
    auto no = [&asked](World&, int t) {
        asked.push_back(t);
        return false;
    };
    EXPECT_FALSE(RunAgencyOperation(*w, ui, 47, no));
    EXPECT_TRUE(RunAgencyOperation(*w, ui, 42, no));
    EXPECT_EQ(asked, std::vector<int>{OperationDialogTag(47, kHere)});
}

}  // namespace
}  // namespace dm
