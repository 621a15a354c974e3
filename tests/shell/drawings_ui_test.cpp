#include "shell/drawings_ui.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../support/window_fixture.h"
#include "data/world.h"
#include "platform/application.h"

namespace dm {
namespace {

class DrawingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::InitTestWindow("Dravenmark drawings test")) << App().Error();
        App().SetPaths(PathResolver(DM_GAME_DIR, DM_GAME_DIR));
        w = std::make_unique<World>();
        w->clock = Clock::Deterministic(3000);
        StartupWorld(*w);
        w->AppDir = DM_GAME_DIR;
    }
    std::unique_ptr<World> w;
    dm::Canvas c{300, 250, clWhite};
};

int CountPixels(const dm::Canvas& c, const Rect& r, Color colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += c.Pixel(x, y) == colour;
    return n;
}

// A catalogue row of a category and subtype, the first there is.
int RowOf(const World& w, int category, int subtype) {
    for (int r = 1; r <= CatalogueCount(w); ++r)
        if (w.Catalogue[r].category == category && w.Catalogue[r].subtype == subtype) return r;
    return 0;
}

TEST_F(DrawingsTest, PipsStandSideBySideOverBlackShadowsAndLeaveBrushAndPenAsTheyWere) {
    c.Brush.Color = clAqua;
    c.Pen.Color = clRed;
    DrawPips(c, 10, 10, 3, clYellow, 4, 2, 5);
    for (int i = 0; i < 4; ++i) {
        int x = 10 + i * 5;
        EXPECT_EQ(CountPixels(c, Bounds(x, 10, 3, 5), clYellow), 15) << "pip " << i;
        EXPECT_EQ(c.Pixel(x + 3, 15), clBlack) << "shadow of pip " << i;
        EXPECT_EQ(c.Pixel(x + 4, 10), clWhite) << "gap after pip " << i;
    }
    EXPECT_EQ(c.Pixel(30, 10), clWhite);  // no fifth pip
    EXPECT_EQ(c.Brush.Color, clAqua);
    EXPECT_EQ(c.Pen.Color, clRed);
}

TEST_F(DrawingsTest, FrameShadowIsThreePixelsAlongBottomAndRight) {
    DrawFrameShadow(c, 300, 250);
    EXPECT_EQ(c.Pixel(297, 10), clBlack);
    EXPECT_EQ(c.Pixel(296, 10), clWhite);
    EXPECT_EQ(c.Pixel(10, 247), clBlack);
    EXPECT_EQ(c.Pixel(10, 246), clWhite);
    EXPECT_EQ(c.Pixel(0, 0), clWhite);
}

TEST_F(DrawingsTest, PointerFacesTheSideAsked) {
    DrawPointer(c, 50, 50, 20, clRed, 1);  // pointing left: the body lies to the right of the tip
    EXPECT_EQ(c.Pixel(65, 50), clRed);
    EXPECT_EQ(c.Pixel(35, 50), clWhite);
    DrawPointer(c, 150, 50, 20, clRed, 2);
    EXPECT_EQ(c.Pixel(135, 50), clRed);
    EXPECT_EQ(c.Pixel(165, 50), clWhite);
}

TEST_F(DrawingsTest, CardKindFollowsCategoryAndSubtype) {
    struct Case {
        int category, subtype, kind;
    };
    const Case cases[] = {
        {kArmyCategory, 3, kArmy},     {kAirForce, 2, kAir},          {kAgencyPeople, 1, kConvert},
        {kAgencyPeople, 2, kConvert},  {kAgencyPeople, 3, kLegal},    {kHardMercenaries, 1, kUrban},
        {kHardMercenaries, 3, kUrban}, {kHardMercenaries, 4, kArmy},  {kHardMercenaries, 6, kArmy},
        {kHardMercenaries, 7, kUrban}, {kHardMercenaries, 9, kUrban},
    };
    for (const Case& k : cases)
        EXPECT_EQ(UnitCardKind(k.category, k.subtype), k.kind) << k.category << "/" << k.subtype;
}

TEST_F(DrawingsTest, UnitCardsShowTheirKindsBandAndRows) {
    const int tank = RowOf(*w, kArmyCategory, 6);
    const int lawyer = RowOf(*w, kAgencyPeople, 3);
    ASSERT_NE(tank, 0);
    ASSERT_NE(lawyer, 0);
    DrawUnitCard(c, *w, 0, 0, tank);
    DrawUnitCard(c, *w, 150, 0, lawyer);
    // The subtype band in the kind's colour: green for an army unit, white for a Legal one.
    EXPECT_GT(CountPixels(c, Rect(60, 2, 83, 11), clGreen), 100);
    EXPECT_GT(CountPixels(c, Rect(210, 2, 233, 11), clWhite), 100);
    // Three strength rows on the army card (Army, Urban, Air bands); one on the Legal card.
    EXPECT_GT(CountPixels(c, Rect(2, 27, 10, 35), clGreen), 0);
    EXPECT_GT(CountPixels(c, Rect(2, 39, 10, 47), clSilver), 0);
    EXPECT_GT(CountPixels(c, Rect(2, 51, 10, 59), clAqua), 0);
    EXPECT_GT(CountPixels(c, Rect(152, 27, 160, 35), clWhite), 0);
    EXPECT_EQ(CountPixels(c, Rect(152, 39, 160, 59), clWhite), 0);
    std::filesystem::create_directories(DM_TEST_OUTPUT_DIR);
    c.Bitmap().SaveToFile(std::string(DM_TEST_OUTPUT_DIR) + "/unit_cards.png");
}

// Narrow cards keep everything inside themselves and every value in sight: the strength value
// boxes at the right edge and the experience (or the cargo) beside it.
TEST_F(DrawingsTest, UnitCardsOfEveryWidthDrawTheirValuesInsideThemselves) {
    struct Case {
        int category, subtype, rows;  // strength rows the card carries
    };
    const Case cases[] = {{kArmyCategory, 6, 3}, {kAgencyPeople, 3, 1}, {kAirForce, 2, 3}};
    for (int width : {74, 83, kUnitCardWidth}) {
        for (const Case& k : cases) {
            const int row = RowOf(*w, k.category, k.subtype);
            ASSERT_NE(row, 0);
            // A veteran: three digits of experience.
            w->UnitSlots[1].unit = static_cast<std::uint16_t>(row);
            w->UnitSlots[1].strength = w->Catalogue[row].strength;
            w->UnitSlots[1].experience = 188;
            dm::Canvas card(140, 100, clPurple);
            DrawUnitCard(card, *w, 10, 10, row, 1, UnitCardRows::ByKind, width);
            const Rect inside = Bounds(10, 10, width, kUnitCardHeight);
            int outside = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 140; ++x)
                    outside += !inside.Contains(x, y) && card.Pixel(x, y) != clPurple;
            EXPECT_EQ(outside, 0) << width << " " << k.category;
            for (int r = 0; r < k.rows; ++r)
                EXPECT_GT(CountPixels(card, Bounds(10 + width - 16, 10 + 25 + 12 * r, 13, 11), clYellow), 3)
                    << "the value of row " << r << ", width " << width << " " << k.category;
            EXPECT_GT(CountPixels(card, Bounds(10 + width - 40, 10 + 60, 40, 14), clYellow), 8)
                << "experience or cargo, width " << width << " " << k.category;
        }
    }
}

TEST_F(DrawingsTest, AgencyPanelCargoBarShowsTheFreeShareAndNoShareWithoutCapacity) {
    dm::Canvas panel(230, 230, clWhite);
    struct Case {
        int freeKg, maxKg, green;
    };
    const Case cases[] = {{2000, 4000, 60}, {4000, 4000, 120}, {0, 4000, 0}, {0, 0, 0}};
    for (const Case& k : cases) {
        w->gs.freeCargo = k.freeKg;
        w->gs.maxCargo = k.maxKg;
        DrawAgencyPanel(panel, *w, 0, 0);
        // The bar: from (X + 2, Y + 137), 8 pixels high, X = 13, Y = 20; one row of it.
        EXPECT_EQ(CountPixels(panel, Rect(15, 160, 135, 161), clLime), k.green) << k.freeKg << "/" << k.maxKg;
        EXPECT_EQ(CountPixels(panel, Rect(15, 160, 135, 161), clRed), 120 - k.green);
    }
}

// The escort strip under the map and the market shows the first 20 of 25 units, each in its own
// box inside the strip and clear of the profit line.
TEST_F(DrawingsTest, TheEscortStripShowsTwentyUnitsSideBySide) {
    const int row = RowOf(*w, kHardMercenaries, 5);
    ASSERT_NE(row, 0);
    for (int s = 1; s < kUnitSlotRecords; ++s) w->UnitSlots[s] = TUnitSlot{};
    dm::Canvas empty(600, 600, clWhite);
    DrawUnitStrip(empty, *w, 0, 565, 0);
    for (int count : {3, 12, 13, 25}) {
        for (int s = 1; s < kUnitSlotRecords; ++s) w->UnitSlots[s] = TUnitSlot{};
        for (int i = 0; i < count; ++i) ASSERT_GT(InsertUnit(*w, row, 0, 0), 0);
        dm::Canvas strip(600, 600, clWhite);
        DrawUnitStrip(strip, *w, 0, 565, 0);
        const std::vector<Rect> places = EscortStripPlaces(0, 565, count);
        ASSERT_EQ(static_cast<int>(places.size()), std::min(count, kEscortStripUnits));
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Rect& p = places[i];
            EXPECT_TRUE(p.left >= 0 && p.right <= 600 && p.top >= 550 && p.bottom <= 587)
                << count << " " << i;
            if (i > 0) {
                EXPECT_GE(p.left, places[i - 1].right) << count << " " << i;
            }
            // The thumbnail is there: most of its box differs from the strip without units.
            int changed = 0;
            for (int y = p.top; y < p.bottom; ++y)
                for (int x = p.left; x < p.right; ++x) changed += strip.Pixel(x, y) != empty.Pixel(x, y);
            EXPECT_GT(changed, p.Width() * p.Height() / 2) << count << " " << i;
        }
        if (count == 25) {
            std::filesystem::create_directories(DM_TEST_OUTPUT_DIR);
            dm::Canvas shot(600, 50);
            shot.CopyRect(Bounds(0, 0, 600, 50), strip, Bounds(0, 550, 600, 50));
            shot.Bitmap().SaveToFile(std::string(DM_TEST_OUTPUT_DIR) + "/escort_strip_20_units.png");
        }
    }
}

TEST_F(DrawingsTest, ACountryWithoutFlagGetsOneAndKeepsIt) {
    w->Countries[37].flagIndex = 0;
    const Picture& first = CountryFlag(*w, 37);
    int chosen = w->Countries[37].flagIndex;
    EXPECT_GE(chosen, 1);
    EXPECT_LE(chosen, 50);
    EXPECT_FALSE(first.Empty());
    CountryFlag(*w, 37);
    EXPECT_EQ(w->Countries[37].flagIndex, chosen);
}

TEST_F(DrawingsTest, ClockShowsTheDayAndTimeInYellowOnBlack) {
    w->gs.day = 7;
    w->gs.hour = 9;
    w->gs.minute = 5;
    DrawClock(c, *w, 100, 100, false);
    const Rect box(108, 118, 173, 132);
    EXPECT_GT(CountPixels(c, box, clBlack), 300);
    EXPECT_GT(CountPixels(c, Rect(116, 118, 130, 132), clYellow), 5);   // the day, moved in
    EXPECT_GT(CountPixels(c, Rect(137, 118, 173, 132), clYellow), 20);  // 09:05
    EXPECT_EQ(CountPixels(c, Rect(108, 118, 115, 132), clYellow), 0);
}

// The credit takes the screen's colour where it reads on the picture beneath, else black or
// white: olive is too faint on white, navy on a dark picture.
TEST_F(DrawingsTest, ImageCreditIsWrittenInTheColourItsScreenAsksWhereItReads) {
    struct Case {
        Color page, asked, drawn;
    };
    const Case cases[] = {{clWhite, clBlack, clBlack},
                          {clWhite, clNavy, clNavy},
                          {clWhite, clOlive, clBlack},
                          {RGB(40, 40, 48), clNavy, clWhite},
                          {RGB(40, 40, 48), clYellow, clYellow}};
    for (const Case& k : cases) {
        dm::Canvas page{300, 20, k.page};
        DrawImageCredit(page, *w, 2, 5, 2, k.asked);
        // The text is smoothed over the page, so every inked pixel lies on the line from the page's
        // colour to the text's: its difference from the page has the proportions of the text's.
        auto diff = [&](Color p) {
            return std::array<int, 3>{k.page.r - p.r, k.page.g - p.g, k.page.b - p.b};
        };
        auto norm = [](const std::array<int, 3>& d) {
            return std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2]);
        };
        const std::array<int, 3> want = diff(k.drawn);
        const int wantNorm = norm(want);
        int inked = 0, off = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 300; ++x) {
                const std::array<int, 3> got = diff(page.Pixel(x, y));
                const int gotNorm = norm(got);
                if (gotNorm < 150) continue;
                ++inked;
                for (int i = 0; i < 3; ++i)
                    off += std::abs(got[i] * wantNorm - want[i] * gotNorm) > gotNorm * wantNorm / 6;
            }
        EXPECT_GT(inked, 20);
        EXPECT_EQ(off, 0) << "credit not drawn in " << int(k.drawn.r) << "," << int(k.drawn.g) << ","
                          << int(k.drawn.b);
    }
}
// Status and standing labels keep their own text colour where it reads and take black or white
// where it does not (yellow on the red of war, lime on the grey of Neutral, red on the dark grey
// of State Enemy).
TEST_F(DrawingsTest, LabelTextReadsOnEveryStatusAndStandingColour) {
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clNavy, clNavy), 1.0, 1e-9);
    std::vector<LabelColours> colours;
    for (int s = 0; s <= 5; ++s) colours.push_back(StatusColours(s));
    for (int standing : {-120, 0, 120}) colours.push_back(StandingColours(standing));
    for (const LabelColours& lc : colours) {
        const Color back = RGB(lc.background.r, lc.background.g, lc.background.b);
        const Color text = RGB(lc.text.r, lc.text.g, lc.text.b);
        const Color chosen = ReadableOn(back, text);
        EXPECT_GE(ContrastRatio(chosen, back), kReadableContrast);
        if (ContrastRatio(text, back) >= kReadableContrast) {
            EXPECT_EQ(chosen, text);
        }
    }
    EXPECT_EQ(ReadableOn(clRed, clYellow), clBlack);
    EXPECT_EQ(ReadableOn(RGB(65, 65, 65), clRed), clWhite);
}

TEST_F(DrawingsTest, StatusAndStandingLabelsScaleTheirText) {
    // War is black on red (its yellow does not read there), Ally navy on light grey: count the
    // text's own colour at both scales.
    auto ink = [&](double scale, bool standing) {
        dm::Canvas label{170, 15, clWhite};
        if (standing)
            DrawStandingLabel(label, 0, 0, 170, 120, scale);
        else
            DrawStatusLabel(label, 0, 0, 170, kWar, "War vs Someland", scale);
        return CountPixels(label, Rect(0, 0, 170, 14), standing ? clNavy : clBlack);
    };
    for (bool standing : {false, true}) {
        EXPECT_GT(ink(1.0, standing), 0);
        EXPECT_LT(ink(0.8, standing), ink(1.0, standing)) << (standing ? "standing" : "status");
    }
}

}  // namespace
}  // namespace dm
