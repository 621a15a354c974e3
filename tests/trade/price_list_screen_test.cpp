/*
 * Draws the list of station prices on a canvas and reads the pixels back, looking for green, red
 * or dark ink in the bands where a price or a profit belongs. Order and colours follow from the
 * country states and drifts set in the fixture, so changing one of those can move lines. The
 * positions used here have to agree with the layout of the drawing code.
 */
#include "trade/price_list_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/screen_fixture.h"
#include "platform/application.h"
#include "trade_fixture.h"

namespace dm {
namespace {

using testing::OutputPath;
using testing::TradeTest;

enum class Ink { Green, Red, Dark };

// Whether a band of the picture holds text of a colour (anti-aliased edges aside).
bool HasInk(const Canvas& c, const Rect& r, Ink ink) {
    // Right and bottom lie outside the band. Blended edge pixels fall between the limits and count
    // for no colour, so a single full pixel decides.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const Color p = c.Pixel(x, y);
            const int red = p.r, green = p.g, blue = p.b;
            const bool hit = ink == Ink::Green ? green > 100 && red < 60 && blue < 60
                             : ink == Ink::Red ? red > 200 && green < 60 && blue < 60
                                               : red < 40 && green < 40 && blue < 40;
            if (hit) return true;
        }
    }
    return false;
}

class PriceListScreenTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        ASSERT_TRUE(testing::OpenGameWindow("Dravenmark price list test"));
        w.AppDir = DM_GAME_DIR;
        // A grade-2 rifle of 100,000: Portugal and France deal in it, Bulgaria does not.
        AddRow(kRow, kSmallArms, 2, 2, 100'000);
        SetCountry(kHere, 0, 0);
        SetCountry(kAbroad, 5, 0);  // war: small arms 25 % dearer
        SetCountry(kRich, 0, -3);
        SetCountry(kPoor, 0, 0);
    }
    // Writes the record directly instead of calling PlaceStation, so cash and the country's own
    // entry stay as they are.
    void AddStation(int record, int country) {
        w.Stations[record].kind = 1;
        w.Stations[record].country = static_cast<std::uint8_t>(country);
    }
    static constexpr int kRow = 40;
};

TEST_F(PriceListScreenTest, WithoutStationsNothingIsDrawn) {
    Canvas c(300, 300, clSilver);
    EXPECT_FALSE(DrawStationPrices(c, w, 10, 10, kRow));
    EXPECT_EQ(c.Pixel(50, 50), clSilver);
}

TEST_F(PriceListScreenTest, RowsRunFromTheHighestPriceWithProfitsColouredBySign) {
    // The stations go in out of price order, so the order in the picture has to come from sorting.
    AddStation(1, kPoor);
    AddStation(2, kHere);
    AddStation(3, kRich);
    AddStation(4, kAbroad);
    Canvas c(kPriceListWidth, kPriceListHeight, clSilver);
    ASSERT_TRUE(DrawStationPrices(c, w, 0, 0, kRow));
    c.Bitmap().SaveToFile(OutputPath("price_list.png"));

    // Greece 125,000 (+25,000), Portugal 100,000 (0), France 97,000 (-3,000), Bulgaria none.
    struct Case {
        const char* what;
        int line;
        bool green, red, dark;
    };
    const Case cases[] = {
        {"dearer abroad", 0, true, false, true},
        {"the station here", 1, false, false, true},
        {"cheaper there", 2, false, true, true},
        {"not interested", 3, false, false, false},
    };
    for (const Case& k : cases) {
        const int top = 49 + k.line * 13;
        const Rect profit(128, top, 190, top + 12), price(60, top, 128, top + 12);
        EXPECT_EQ(HasInk(c, profit, Ink::Green), k.green) << k.what;
        EXPECT_EQ(HasInk(c, profit, Ink::Red), k.red) << k.what;
        // A price in black, or none where the country is not interested.
        EXPECT_EQ(HasInk(c, price, Ink::Dark), k.dark) << k.what;
    }
    // Nothing below the last station.
    EXPECT_FALSE(HasInk(c, Rect(2, 49 + 4 * 13, 190, 49 + 5 * 13 - 1), Ink::Dark));
}

}  // namespace
}  // namespace dm
