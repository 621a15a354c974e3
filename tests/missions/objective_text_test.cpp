/*
 * Pins the exact wording built for a mission: the one-line objective, the shortened caption, the
 * time and panel words, and the eight-line briefing. The fixture tests get a freshly started world
 * in which one catalogue row has a known name, so sentences that name a person can be compared
 * letter by letter. The plain briefing test passes name and place itself and needs no world. The
 * last test sets the running mission's state instead and expects the briefing to follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/world.h"
#include "mission_fixture.h"
#include "missions/objective_text.h"

namespace dm {
namespace {

using testing::StartedWorld;

class ObjectiveTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = StartedWorld(17);
        // Target 27 in the tests below is this catalogue row. Without the fixed name, the expected
        // sentences would depend on whatever name the started world holds there.
        w->Catalogue[27].name = "Rico Salazar";
    }
    std::unique_ptr<World> w;
};

TEST_F(ObjectiveTextTest, EveryMissionTypeWithAndWithoutDays) {
    struct Case {
        int type, target, amount, days;
        const char* withoutDays;
        const char* withDays;
    };
    // The meaning of target and amount depends on the type. For types 2 and 5 the target is a
    // catalogue row, for 4 and 7 a location, and for 1 the amount counts thousands, so 3300 reads
    // 3,300,000$. Type 1 ignores its 30 days and says as soon as possible. The full stop at the
    // end belongs to types 1 and 6 with days; the other types have none.
    const Case cases[] = {
        {1, 0, 3300, 30, "Make profit of 3,300,000$", "Make profit of 3,300,000$ as soon as possible."},
        {2, 27, 1, 7, "Eliminate Rico Salazar", "Eliminate Rico Salazar in 7 days"},
        {3, 2, 4, 20, "Establish 4 Houses", "Establish 4 Houses in 20 days"},
        {4, 9, 0, 12, "Rob the Bank of England", "Rob the Bank of England in 12 days"},
        {4, 3, 0, 12, "Rob the Central Bank of Finland", "Rob the Central Bank of Finland in 12 days"},
        {5, 27, 0, 9, "Find and rescue Rico Salazar", "Find and rescue Rico Salazar in 9 days"},
        {6, 0, 0, 65, "Make maximum profit", "Make maximum profit in 65 days."},
        {7, 38, 0, 40, "Overthrow government in Cuba", "Overthrow government in Cuba in 40 days"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectiveText(*w, c.type, c.target, c.amount, c.days, false), c.withoutDays);
        EXPECT_EQ(ObjectiveText(*w, c.type, c.target, c.amount, c.days, true), c.withDays);
    }
}

TEST_F(ObjectiveTextTest, TheCaptionIsCutAt35Characters) {
    // The whole sentence has 36 characters, so the cut drops just the last letter of Arabia. A
    // shorter caption, as in the next check, comes back unpadded.
    EXPECT_EQ(ObjectiveCaption(*w, 4, 62, 0), "Rob the Central Bank of Saudi Arabi");
    EXPECT_EQ(ObjectiveCaption(*w, 6, 0, 0), "Make maximum profit");
}

TEST_F(ObjectiveTextTest, TimeAndPanelWords) {
    EXPECT_EQ(MissionTimeText(1, 30), "As soon as possible.");
    EXPECT_EQ(MissionTimeText(2, 7), "7 days.");
    EXPECT_EQ(MissionTimeText(6, 150), "150 days.");
    // Types 3 and 7 give an empty string although 10 days are passed in.
    EXPECT_EQ(MissionTimeText(3, 10), "");
    EXPECT_EQ(MissionTimeText(7, 10), "");
    EXPECT_EQ(SelectionTimeText(1, 30), "As soon as possible!");
    EXPECT_EQ(SelectionTimeText(6, 95), "95 Days");

    // 20 is still Violent and 21 already Turbulent; far larger codes such as 525 share that last
    // word.
    const std::pair<int, const char*> situations[] = {{5, "Peaceful"},    {10, "Normal"},
                                                      {20, "Violent"},    {21, "Turbulent"},
                                                      {525, "Turbulent"}, {900, "Turbulent"}};
    for (const auto& [code, word] : situations) EXPECT_EQ(WorldSituationText(code), word) << code;
    // The values sit on both sides of each limit, and the limits are not symmetric: -20 is already
    // Not Friendly while 20 is still Normal, and -50 is Hostile while 50 is only Friendly.
    const std::pair<int, const char*> biases[] = {
        {-100, "Hostile"}, {-50, "Hostile"}, {-49, "Not Friendly"}, {-20, "Not Friendly"}, {-19, "Normal"},
        {20, "Normal"},    {21, "Friendly"}, {50, "Friendly"},      {51, "Excellent"}};
    for (const auto& [bias, word] : biases) EXPECT_EQ(AttitudeBiasText(bias), word) << bias;
}

TEST(Briefing, LinesOfEveryTypeAndVariant) {
    const std::string p1 = "(*) Profit shows how much money you`ve actually made during the mission.";
    struct Case {
        int type, variant;
        std::array<const char*, 8> lines;
        bool profitNotes;
    };
    const Case cases[] = {
        {1,
         0,
         {"Your mission is to make profit* of 3,300,000$", "Mission time: as soon as possible.", "", "", "",
          "", "", ""},
         true},
        {1,
         1,
         {"Your mission is to make profit* of 3,300,000$", "Stay away from the trouble and focus on trade.",
          "", "Mission time: as soon as possible.", "", "", "", ""},
         true},
        {1,
         2,
         {"Your mission is to make profit* of 3,300,000$",
          "Try to increase small initial capital by bank attacks.", "", "Mission time: as soon as possible.",
          "", "", "", ""},
         true},
        {2,
         0,
         {"This is a `Find and Destroy` mission.", "You`ll have is to find and eliminate Rico Salazar.", "",
          "Rico Salazar is hiding somewhere in the  S.America.",
          "First, try to make money, then buy more agency units",
          "and establish stations. Then, go for Rico Salazar.", "", "Mission time: 7 days."},
         false},
        {2,
         1,
         {"Your mission is to find and eliminate Rico Salazar.",
          "Rico Salazar is hiding somewhere in the  S.America.", "",
          "Travel extensively in order to intercept the target.", "", "Mission time is very short: 7 days;",
          "use your time wisely.", ""},
         false},
        {2,
         2,
         {"Your mission is to find and eliminate Rico Salazar.", "",
          "Rico Salazar can be in every country in the world;", "finding him will be extremely difficult.",
          "", "Earn money, buy units and establish Agency Bases* around the world.",
          "Also, travel extensively in order to intercept the target.", ""},
         false},
        {6,
         0,
         {"Your mission is to make maximum profit(*) -", "- earn as much money as you can.", "",
          "Mission time: 7 days.", "", "", "", ""},
         true},
        {6,
         1,
         {"Your mission is to make maximum profit(*): ", "earn as much money as you can.",
          "Mission time: 7 days.", "", "Time is short in this mission.",
          "In order to save time, use fast cargo planes", "and try to trade between neighbor countries.", ""},
         true},
        {6,
         2,
         {"Your mission is to make maximum profit(*): ", "earn as much money as you can.", "",
          "Mission time: 7 days.", "", "Try to increase small initial capital by bank attacks.", "", ""},
         true},
    };
    for (const Case& c : cases) {
        // The place is inserted unchanged, so its leading blank produces the double blank before
        // S.America in the expected lines. The 7 days appear for type 6 and for variants 0 and 1
        // of type 2; type 1 keeps its fixed phrase.
        const BriefingText b = BriefingLines(c.type, c.variant, 3300, 7, "Rico Salazar", " S.America");
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(b.lines[k], c.lines[k])
                << "type " << c.type << " variant " << c.variant << " L" << k + 1;
        }
        if (c.profitNotes) {
            EXPECT_EQ(b.notes[0], p1);
            EXPECT_EQ(b.notes[3], "    Initial Agency Capital (cash, stations, units on the mission start)");
        }
    }
    // This variant carries notes about bases instead of profit: the first note is empty and the
    // text sits in notes 2 and 3.
    const BriefingText hunt = BriefingLines(2, 2, 1, 18, "X", "Whole World");
    EXPECT_EQ(hunt.notes[0], "");
    EXPECT_EQ(hunt.notes[2], "(*) Agency Base can track enemy movement in all neighbor countries.");
    EXPECT_EQ(hunt.notes[3], "   Thus it is so important to strategically establish Bases around the world.");
}

TEST_F(ObjectiveTextTest, TheRunningMissionsBriefingNamesTheTargetsHome) {
    w->gs.missionType = 2;
    w->gs.briefingVariant = 1;
    w->gs.objectiveTarget = 27;
    w->gs.objectiveAmount = 1;
    w->gs.missionDays = 3;
    // Home 0 reads as Whole World. Setting 206 afterwards changes the next briefing with no
    // refresh call in between, so the text has to follow the group's current state.
    w->EnemyGroups[1].homeArea = 0;
    EXPECT_EQ(MissionBriefing(*w).lines[1], "Rico Salazar is hiding somewhere in the Whole World.");
    w->EnemyGroups[1].homeArea = 206;
    EXPECT_EQ(ObjectiveHomeLocation(*w), 206);
    EXPECT_EQ(MissionBriefing(*w).lines[1], "Rico Salazar is hiding somewhere in the Africa.");
    EXPECT_EQ(MissionBriefing(*w).lines[5], "Mission time is very short: 3 days;");
}

}  // namespace
}  // namespace dm
