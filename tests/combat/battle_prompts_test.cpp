/*
 * Checks how PromptTexts turns a prompt code and two parameters into six text lines plus the
 * okOnly and showMemo flags. The fixture fills just the world records these texts look up: a
 * country, a station kind, a plane and the name of its subtype. One test compares the lines of ten
 * codes exactly, and the other passes AboutTexts and reads the version line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/prompts.h"

namespace dm {
namespace {

class PromptTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<World>();
        w->Countries[5].name = "Ruritania";
        w->StationKinds[3].name = "Building";
        TCatalogueRecord& plane = w->Catalogue[70];
        plane.index = 70;
        plane.name = "Skyhauler 200";
        plane.category = 3;
        plane.subtype = 4;
        w->CategoryTable[3].subtypes[4].name = "Transport";
    }
    std::unique_ptr<World> w;
};

TEST_F(PromptTextTest, LinesAndButtonsByCode) {
    struct Case {
        // The code decides how p1 and p2 are read. For 10 they are a catalogue row and an amount,
        // so 1500000 prints as 1,500,000$. For 202 they are a country and a station kind, so 5 and
        // 3 give "Ruritania Building".
        int code, p1, p2;
        std::array<const char*, 6> lines;
        bool okOnly;
    };
    // clang-format off
    const Case cases[] = {
        {10, 70, 1500000, {"", "Do you want to sell", "Skyhauler 200", "for  1,500,000$", "", ""}, false},
        {15, 70, 0, {"At this moment you can not sell", "Skyhauler 200 because", "there isn`t enough free cargo space",
                     "in other planes.", "Try to increase free cargo space.", ""}, true},
        {20, 70, 25000, {"Do you want to repair", "Transport Skyhauler 200", "", "for 25,000$", "", ""}, false},
        {16, 70, 0, {"At this moment you CAN`T sell", "Skyhauler 200 because", "this is your ONLY cargo aircraft.",
                     "Try to buy additional plane", "and then sell this one.", ""}, true},
        {105, 0, 0, {"", "", "Enemy retreated.", "", "", ""}, true},
        {110, 0, 0, {"", "", "Enemy has left the country.", "", "", ""}, true},
        {115, 0, 0, {"", "End of last turn.", "Fight has finished.", "", "", ""}, true},
        {201, 0, 0, {"You are dead.", "End of Mission.", "", "", "", ""}, true},
        {202, 5, 3, {"Your Ruritania Building is destroyed", "", "", "", "", ""}, true},
        {77, 0, 0, {"", "", "", "", "", ""}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A code without a text, such as 77, still returns a full result: six empty lines and
        // okOnly false.
        PromptContent p = PromptTexts(*w, c.code, c.p1, c.p2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p.lines[i], c.lines[i]) << "code " << c.code << " line " << i + 1;
        EXPECT_EQ(p.okOnly, c.okOnly) << "code " << c.code;
        EXPECT_FALSE(p.showMemo);
    }
}

TEST_F(PromptTextTest, TheAboutBoxShowsItsSettingsAndTheCredits) {
    AboutTexts about{"Title", "Edition", "2.5", " (build 7)", "one", "two"};
    PromptContent p = PromptTexts(*w, kPromptAbout, 0, 0, about);
    // The build text follows the version directly, so it has to bring its own leading space.
    EXPECT_EQ(p.lines[2], "Version: 2.5 (build 7)");
    EXPECT_TRUE(p.showMemo);
    EXPECT_TRUE(p.okOnly);
}

}  // namespace
}  // namespace dm
