/*
 * Drives the world map, the travel confirmation and the flight animation in a real game window,
 * then compares pixels, captions and world state with the expected rules. The fixture gives each
 * test a fresh mission world whose ui is a ScreensUi: it records messages, questions and mission
 * ends, but opens the real flight and report screens. A window that waits for the player is
 * answered by a click that a Later object posts, so that object has to exist before the call that
 * opens the window. Tests that write the map mode or a country straight into the world must call
 * SetView or Repaint afterwards to see it on the map. Pictures saved along the way are for looking
 * at; the checks do not read them.
 */
#include "travel/map_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/screen_fixture.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "travel/confirm_screen.h"
#include "travel/flight_screen.h"
#include "travel/travel.h"
#include "world/daily_report_screen.h"

namespace dm {
namespace {

using testing::HideAllForms;
using testing::Later;
using testing::MissionWorld;
using testing::OpenGameWindow;
using testing::OutputPath;

// The screens a flight opens, as the game's Ui opens them, with a hook to look at each.
class ScreensUi : public Ui {
public:
    // Holds the texts of ShowMessage and AskYesNo alike, in the order they came, so its size
    // counts questions too.
    std::vector<std::string> messages;
    // One entry per leg flown, as FlightAnimation::Request gives it. The mode is the number
    // divided by 10, which is how the last test recognises a return flight.
    std::vector<int> flights;
    int reports = 0;
    int missionEnds = 0;
    bool answerYes = false;
    std::function<void(const DailyReport&)> onReport;
    std::function<void()> onFlight;

    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        messages.push_back(text);
        return answerYes;
    }
    void ShowMissionEnd(World&) override { ++missionEnds; }
    void ShowFlight(World& w, const FlightAnimation& f) override {
        // Recorded before the hook runs, so a hook already finds its own leg in flights.
        flights.push_back(f.Request());
        // The hook runs before the flight window opens, when the map still shows what it will show
        // during the animation. An empty hook is skipped.
        if (onFlight) onFlight();
        // The leg starts 50 ms after the window opens: look at it before.
        Later look(20, [n = flights.size()] {
            // The count was copied when the callback was made: the first leg of a test writes
            // flight_1.png, the second flight_2.png.
            App().SaveScreen(OutputPath("flight_" + std::to_string(n) + ".png"));
        });
        // Keeps control until the animation is over, so the Later above is still alive when its 20
        // ms have passed.
        ShowFlightScreen(w, f);
    }
    void ShowDailyReport(World& w, const DailyReport& r) override {
        ++reports;
        // Like onFlight, this runs before its window opens, so a test can inspect the map and
        // queue the click that closes the report.
        if (onReport) onReport(r);
        ShowDailyReportScreen(w, r);
    }
};

class MapScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // window.
        ASSERT_TRUE(OpenGameWindow("Dravenmark map test"));
        w = MissionWorld();
        // The world is given the address of the fixture's own ui, through which the screens reach
        // the recording methods above.
        w->ui = &ui;
    }
    // Runs even when an ASSERT has left a test before its own Hide, so no form stays open for the
    // next test.
    void TearDown() override { HideAllForms(); }

    // A pixel of the composed screen.
    Color ScreenPixel(int x, int y) { return App().Screen().Pixel(x, y); }

    std::unique_ptr<World> w;
    ScreensUi ui;
};

// Puts two countries' world points where a case wants them.
void PlaceWorldPoint(World& w, int country, int x, int y) {
    w.Countries[country].worldPoint = {x, y};
}

// ---- Clicks and colours ----

TEST_F(MapScreenTest, AClickSelectsTheCountryWithinTwentyPixelsOfItsPoint) {
    // Move every country out of the way, then place the ones a case looks at.
    for (int i = 1; i <= kCountryCount; ++i) PlaceWorldPoint(*w, i, -500, -500);
    struct Case {
        const char* what;
        int ax, ay, bx, by;  // countries 5 and 6
        int clickX, clickY;
        int expected;
    };
    // The reach of 20 pixels is inclusive. At x = 118 the distances are 18 and 12, so country 6
    // wins; at 114 they are 14 and 16, so 5 does. At 110 both are 10 and the higher number wins,
    // so a search in ascending order must also replace its choice on an equal distance. Each case
    // varies one axis only, so none fixes how a diagonal is measured.
    const Case cases[] = {
        {"20 px right of a point", 100, 100, 400, 400, 120, 100, 5},
        {"21 px right of a point", 100, 100, 400, 400, 121, 100, 0},
        {"20 px above", 100, 100, 400, 400, 100, 80, 5},
        {"both within reach, the nearer wins", 100, 100, 130, 100, 118, 100, 6},
        {"both within reach, the first is nearer", 100, 100, 130, 100, 114, 100, 5},
        {"equal distance: the later country", 100, 100, 120, 100, 110, 100, 6},
    };
    for (const Case& c : cases) {
        PlaceWorldPoint(*w, 5, c.ax, c.ay);
        PlaceWorldPoint(*w, 6, c.bx, c.by);
        EXPECT_EQ(CountryAtPoint(*w, kWorldView, c.clickX, c.clickY), c.expected) << c.what;
    }
}

TEST_F(MapScreenTest, ContinentMapsTakeClicksAtTheLabelPointAndMeasureFromTheMapPoint) {
    // Canada (39) has a label point on the North America map.
    MapPoint label = LabelPoint(39);
    // An x of 0 stands for a country without a label point, and the next check would then test
    // nothing of interest.
    ASSERT_NE(label.x, 0);
    EXPECT_EQ(CountryAtPoint(*w, 2, label.x + 3, label.y - 3), 39);
    EXPECT_EQ(CountryAtPoint(*w, 2, w->Countries[39].mapPoint.x, w->Countries[39].mapPoint.y), 39);
    // A European country is not on the North America map.
    EXPECT_EQ(CountryAtPoint(*w, 2, w->Countries[5].mapPoint.x, w->Countries[5].mapPoint.y) == 5, false);
    // A link takes the click where no country does: Europe's left arrow leads to North America.
    EXPECT_EQ(ContinentLinkAt(1, 12 + 15, 353 - 15), 2);
    // The reach of a link is a box, not a circle. The click before this one lay 15 pixels off on
    // both axes, about 21 in a straight line, and still hit; this one is only 16 off on one axis
    // and misses. 0 means no link.
    EXPECT_EQ(ContinentLinkAt(1, 12 + 16, 353), 0);
}

TEST_F(MapScreenTest, CursorIsACrossOverCountriesAndLinksOnly) {
    MapPoint usa = w->Countries[country::kUnitedStates].worldPoint;
    // A hit 18 pixels from the point, where the check for France stays within 4.
    EXPECT_EQ(MapCursorAt(*w, kWorldView, usa.x + 18, usa.y), Cursor::Cross);  // a big country
    MapPoint france = w->Countries[country::kFrance].worldPoint;
    EXPECT_EQ(MapCursorAt(*w, kWorldView, france.x + 4, france.y), Cursor::Cross);
    EXPECT_EQ(MapCursorAt(*w, kWorldView, 300, 545), Cursor::Default);  // the open sea
    EXPECT_EQ(MapCursorAt(*w, 1, 12, 353), Cursor::Cross);              // a continent link
    EXPECT_EQ(MapCursorAt(*w, kWorldView, 700, 300), Cursor::Default);  // the panel
}

// Modes 101 and 102 colour by standing, 1 and 2 by political status. The standing classes change
// between -34 and -33 and between 33 and 34, so both sides of each border are listed.
TEST_F(MapScreenTest, FillColourFollowsStatusOrStandingClass) {
    TCountryRecord& c = w->Countries[7];
    // The war status stays set through the whole loop, so a standing mode that read the status by
    // mistake would give the colour of war for every class.
    c.politicalStatus = kWar;
    struct Case {
        int standing;
        const char* expectedText;
    };
    const Case cases[] = {{-120, "State Enemy"}, {-34, "State Enemy"}, {-33, "Neutral"}, {33, "Neutral"},
                          {34, "Ally"},          {100, "Ally"},        {120, "Ally"}};
    for (const Case& k : cases) {
        c.standing = static_cast<std::int8_t>(k.standing);
        Rgb expected = StandingColours(k.standing).background;
        EXPECT_EQ(StandingText(k.standing), k.expectedText);
        EXPECT_EQ(MapFillColour(*w, 101, 7), RGB(expected.r, expected.g, expected.b)) << k.standing;
        EXPECT_EQ(MapFillColour(*w, 102, 7), RGB(expected.r, expected.g, expected.b)) << k.standing;
    }
    // By now the standing is 120, an ally, yet modes 1 and 2 must still show war.
    Rgb war = StatusColours(kWar).background;
    EXPECT_EQ(MapFillColour(*w, 1, 7), RGB(war.r, war.g, war.b));
    EXPECT_EQ(MapFillColour(*w, 2, 7), RGB(war.r, war.g, war.b));
}

TEST_F(MapScreenTest, EveryCountryOfTheWorldMapIsFilledInItsColour) {
    // A few countries get a status, a standing or a station of their own, so that the map does not
    // show just the mission's starting colours.
    w->Countries[9].politicalStatus = kSanctions;
    w->Countries[9].opponent = country::kUnitedStates;
    w->Countries[12].standing = -100;
    PlaceStation(*w, 40, 2, true);
    WorldMapScreen map(*w);
    map.Show();
    const MapPoint here = w->Countries[w->gs.location].worldPoint;
    // The location's circle and the station icons are drawn over the colours; points under
    // them are left out.
    auto covered = [&](MapPoint p) {
        // A square of 21 pixels each way around the agency's location, taken a little generously
        // instead of following the circle.
        if (std::abs(p.x - here.x) <= 21 && std::abs(p.y - here.y) <= 21) return true;
        for (int s = 1; s <= kCountryCount; ++s) {
            const TCountryRecord& c = w->Countries[s];
            // The icon covers from 6 pixels before the point to 8 after it on both axes. A
            // neighbour's point can lie under it as well, so all countries are tried and not only
            // the one asked about.
            if (c.stationKind != 0 && p.x >= c.worldPoint.x - 6 && p.x <= c.worldPoint.x + 8 &&
                p.y >= c.worldPoint.y - 6 && p.y <= c.worldPoint.y + 8)
                return true;
        }
        return false;
    };
    int checked = 0;
    for (int mode : {1, 101}) {
        w->gs.mapMode = static_cast<std::uint8_t>(mode);
        // The mode was written straight into the world; SetView paints the map anew with it.
        map.SetView(kWorldView);
        for (int i = 1; i <= kCountryCount; ++i) {
            MapPoint p = w->Countries[i].worldPoint;
            if (covered(p)) continue;
            ++checked;
            EXPECT_EQ(map.PaintedMap().Pixel(p.x, p.y), MapFillColour(*w, mode, i))
                << "mode " << mode << " country " << i;
        }
    }
    // Guards against covered() leaving out so many points that the loop proves nothing. The count
    // runs over both modes.
    EXPECT_GT(checked, 150);
    map.Hide();
}

TEST_F(MapScreenTest, ContinentViewsCarryTheirLegendLinksAndExtraFills) {
    WorldMapScreen map(*w);
    map.Show();
    struct View {
        int view, legendX, legendY;
    };
    // Each row holds a view and the corner of its legend; the pixel 2 right and 2 down from there
    // must be the legend's aqua.
    const View views[] = {{1, 10, 24},   {2, 20, 455}, {3, 480, 455},
                          {4, 450, 450}, {5, 20, 455}, {6, 20, 455}};
    for (const View& v : views) {
        map.SetView(v.view);
        EXPECT_EQ(map.PaintedMap().Pixel(v.legendX + 2, v.legendY + 2), clAqua)
            << "legend of view " << v.view;
        for (const ContinentLink& l : ContinentLinks(v.view)) {
            // Arrow numbers in a link start at 1, the picture list at 0.
            const Picture& arrow = SharedPictureLists().arrows[l.arrow - 1];
            ASSERT_FALSE(arrow.Empty());
            // A link's point is the middle of its arrow, whose picture starts 10 pixels further
            // left and up. For the link at (12, 353) the picture begins at (2, 343), and its pixel
            // (3, 10) is found at (5, 353).
            EXPECT_EQ(map.PaintedMap().Pixel(l.x - 10 + 3, l.y - 10 + 10), arrow.Pixel(3, 10))
                << "arrow of view " << v.view << " at " << l.x << "," << l.y;
        }
        // Lets the window paint before the screen is saved.
        App().ProcessMessages();
        App().SaveScreen(OutputPath("map_view_" + std::to_string(v.view) + ".png"));
    }
    // Pieces of a country that its own fill cannot reach get theirs: Italy's islands on Europe.
    w->Countries[13].politicalStatus = kCivilWar;
    // The view is set again, although it may be shown already, so that Italy's new status is
    // painted.
    map.SetView(1);
    EXPECT_EQ(map.PaintedMap().Pixel(353, 523), MapFillColour(*w, 1, 13));
    EXPECT_EQ(map.PaintedMap().Pixel(278, 483), MapFillColour(*w, 1, 13));
    map.Hide();
}

// ---- Labels ----

// Every political status and standing class on each continent, the longest country name as
// every opponent (the longest "Cold War vs" texts) and stations for the icons.
void VarySituations(World& w) {
    // The comparison below is strict, so of several names of equal length the first one is kept.
    int longest = 1;
    for (int i = 1; i <= kCountryCount; ++i)
        if (CountryName(w, i).size() > CountryName(w, longest).size()) longest = i;
    for (int i = 1; i <= kCountryCount; ++i) {
        TCountryRecord& c = w.Countries[i];
        c.politicalStatus = static_cast<std::uint8_t>(i % 6);
        // Spreads the standings over -120 to 120, which fits the signed byte. Country 1 gets 37 -
        // 120 = -83; country 7 gets 259 % 241 = 18 and so -102. As 37 and 241 share no factor, the
        // values repeat only after 241 countries.
        c.standing = static_cast<std::int8_t>((i * 37) % 241 - 120);
        // The country with the longest name cannot serve as its own opponent and takes country 1.
        c.opponent = static_cast<std::uint8_t>(i == longest ? 1 : longest);
        if (i % 5 == 0 && c.stationKind == 0) PlaceStation(w, i, 1 + i % 5, true);
    }
}

struct Measured {
    // letters counts the nearly solid letter pixels, lettersOff those of them that show another
    // colour, and ground the background pixels that went into worst.
    int letters = 0, lettersOff = 0, ground = 0;
    // The lowest contrast found so far. It starts at 21, the ratio of white to black and the
    // highest there is, so any ground pixel can only keep or lower it.
    double worst = 21;
};

// A label measured on the screen: its letters (where a copy drawn alone covers the pixel almost
// fully) must show the label's colour, and every pixel of its ground at least two pixels from any
// letter (shadows and smoothing aside; the black border lines too) must stand 4.5 : 1 from it.
Measured Measure(const dm::Canvas& screen, const MapLabel& l) {
    // As large as the screen, so the same coordinates mean the same pixel on both canvases. White
    // text on black turns each pixel into a measure of how far a letter covers it, from 0 to 255.
    dm::Canvas alone(800, 600, clBlack);
    alone.Font = l.font;
    alone.Font.Color = clWhite;
    // Without a clear brush TextOut could fill a box behind the letters, and the box would count
    // as covered.
    alone.Brush.Clear = true;
    alone.TextOut(l.x, l.y, l.text);
    // Joins the label's ground with the box of its text, since either may reach beyond the other,
    // and adds 3 pixels on each side. The loops below cut this region to the screen.
    const Rect region = Rect(std::min(l.ground.left, l.x) - 3, std::min(l.ground.top, l.y) - 3,
                             std::max(l.ground.right, l.x + alone.TextWidth(l.text)) + 3,
                             std::max(l.ground.bottom, l.y + alone.TextHeight(l.text)) + 3);
    // Even the faintest smoothing counts as covered here. The range is tested first because the
    // search for near letters looks up to 2 pixels beyond the point and can step off the canvas.
    auto covered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 800 && y < 600 && alone.Pixel(x, y) != clBlack;
    };
    Measured m;
    const double text = RelativeLuminance(l.font.Color);
    for (int y = std::max(0, region.top); y < std::min(600, region.bottom); ++y)
        for (int x = std::max(0, region.left); x < std::min(800, region.right); ++x) {
            const Color shown = screen.Pixel(x, y);
            // A letter pixel the copy covers almost fully shows the colour, give or take the
            // smoothing's share of the ground.
            if (alone.Pixel(x, y).g >= 224) {
                ++m.letters;
                const Color c = l.font.Color;
                // A coverage of 224 out of 255 leaves at most 31 parts for the ground, so a
                // channel may be off by up to 31 from smoothing alone. The limit of 32 allows that
                // and catches a letter covered by something else.
                m.lettersOff += std::abs(shown.r - c.r) > 32 || std::abs(shown.g - c.g) > 32 ||
                                std::abs(shown.b - c.b) > 32;
                continue;
            }
            // Black pixels are left out because border lines can run through a label's ground, and
            // they are not what the label's colour was chosen against.
            if (!l.ground.Contains(x, y) || shown == clBlack) continue;
            bool near = false;
            // Looks at the 5 by 5 pixels around the point and stops at the first one a letter
            // touches.
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) near = covered(x + dx, y + dy);
            if (near) continue;
            ++m.ground;
            m.worst = std::min(m.worst, ContrastRatio(text, RelativeLuminance(shown)));
        }
    return m;
}

const int kAllViews[] = {kWorldView, 1, 2, 3, 4, 5, 6};
// The standard and the detail mode, each plain and with kMyStatusMode added. With the seven views
// above, a test that runs through both lists paints the map 28 times.
const int kAllModes[] = {1, 2, 1 + kMyStatusMode, 2 + kMyStatusMode};

TEST_F(MapScreenTest, EveryLabelReadsOnWhatLiesUnderItInEveryViewAndColouring) {
    // Must come before the map is shown, so that the labels are laid out for these names, statuses
    // and stations.
    VarySituations(*w);
    WorldMapScreen map(*w);
    map.Show();
    int labels = 0;
    for (int mode : kAllModes) {
        for (int view : kAllViews) {
            w->gs.mapMode = static_cast<std::uint8_t>(mode);
            map.SetView(view);
            // Measure reads the composed screen and not the map's own picture, so the paint has to
            // get there first.
            App().ProcessMessages();
            const dm::Canvas& screen = App().Screen();
            for (const MapLabel& l : map.Labels()) {
                const Measured m = Measure(screen, l);
                const std::string where =
                    "view " + std::to_string(view) + " mode " + std::to_string(mode) + ": \"" + l.text + "\"";
                // Without this a label whose letters never reached the screen region, or are too
                // thin to measure, would pass the colour check with nothing counted.
                EXPECT_GT(m.letters, 0) << where;
                EXPECT_EQ(m.lettersOff, 0) << where << " is covered or not in its colour";
                EXPECT_GE(m.worst, kReadableContrast) << where << " at " << l.x << "," << l.y;
                ++labels;
            }
            // One colouring of each kind is saved for each view, the detail mode by status and the
            // standard one by standing, which makes 14 pictures.
            if (mode == 2 || mode == 1 + kMyStatusMode)
                App().SaveScreen(OutputPath("map_labels_view_" + std::to_string(view) + "_mode_" +
                                            std::to_string(mode) + ".png"));
        }
    }
    // The four modes must give more than 117 labels each on average, summed over the seven views;
    // a layout that dropped its labels would otherwise pass unnoticed.
    EXPECT_GT(labels, 4 * 117);
    map.Hide();
}

TEST_F(MapScreenTest, NoTwoLabelsOverlapAndNoneLeavesTheMap) {
    VarySituations(*w);
    WorldMapScreen map(*w);
    map.Show();
    // Given as left, top, right and bottom, unlike Bounds, which takes a width and a height.
    const Rect viewButtons = Rect(3, 4, 187, 20);
    for (int mode : kAllModes) {
        for (int view : kAllViews) {
            w->gs.mapMode = static_cast<std::uint8_t>(mode);
            map.SetView(view);
            // Read again after each SetView, since the blocks belong to the view and mode just
            // laid out.
            const std::vector<Rect>& blocks = map.Blocks();
            const std::string where = "view " + std::to_string(view) + " mode " + std::to_string(mode);
            EXPECT_GT(blocks.size(), 1u) << where;
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const Rect& a = blocks[i];
                EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= kMapWidth && a.bottom <= kMapHeight)
                    << where << ": block " << i << " at " << a.left << "," << a.top << " leaves the map";
                EXPECT_FALSE(a.Intersects(viewButtons))
                    << where << ": block " << i << " under the view buttons";
                // Starting at i + 1 compares each pair once and never a block with itself.
                for (std::size_t j = i + 1; j < blocks.size(); ++j)
                    EXPECT_FALSE(a.Intersects(blocks[j]))
                        << where << ": blocks " << i << " and " << j << " at " << a.left << "," << a.top
                        << " and " << blocks[j].left << "," << blocks[j].top;
            }
            // Each label lies inside a block of its own.
            for (const MapLabel& l : map.Labels())
                EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(),
                                        [&](const Rect& b) { return l.ground.Intersect(b) == l.ground; }))
                    << where << ": \"" << l.text << "\"";
        }
    }
    map.Hide();
}

// ---- Fills ----

// The runs the map keeps of each fill paint what flooding every country at every paint does: in
// every view and colouring, coming back to a view, where two views fill from one point, and after
// a fill in the border's black.
TEST_F(MapScreenTest, KeptFillRunsPaintWhatFloodingEveryCountryPaints) {
    // Gives neighbouring countries different colours, so a run painted in the wrong place shows up
    // as a difference.
    VarySituations(*w);
    // A point of a continent view that is also a point of the world view, in another region there.
    int elsewhere = 2;
    while (w->Countries[elsewhere].continent == w->Countries[1].continent) ++elsewhere;
    // Country 1 now fills from the same coordinates on its continent as another country does on
    // the world map. Runs kept under the point alone, without the view, would paint the other
    // region here.
    w->Countries[1].mapPoint = w->Countries[elsewhere].worldPoint;
    // Both screens read the same world, so the way they fill is the only thing that can make their
    // pictures differ.
    WorldMapScreen kept(*w), flooded(*w);
    flooded.floodEveryFill = true;
    kept.Show();
    flooded.Show();
    auto paintAndCompare = [&](int mode, int view, const std::string& where) {
        w->gs.mapMode = static_cast<std::uint8_t>(mode);
        kept.SetView(view);
        flooded.SetView(view);
        const Picture& a = kept.PaintedMap().Bitmap();
        const Picture& b = flooded.PaintedMap().Bitmap();
        // A fatal failure here leaves only this lambda. The sizes must agree before the rows are
        // compared pixel by pixel.
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        // Counts every differing pixel but remembers just the first, which is enough to find the
        // place in a saved picture.
        int differing = 0;
        Point first;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Row(y)[x] != b.Row(y)[x] && differing++ == 0) first = {x, y};
        EXPECT_EQ(differing, 0) << where << ": the first at " << first.x << "," << first.y;
    };
    // The second round comes back to views that have been painted before, so it tests the use of
    // kept runs where the first also tests their making.
    for (int round = 0; round < 2; ++round)
        for (int mode : kAllModes)
            for (int view : kAllViews)
                paintAndCompare(mode, view, "view " + std::to_string(view) + " mode " + std::to_string(mode));
    // A status the colours do not know fills black, which later fills must treat as border: a
    // country whose point lies in the black one's region then fills nothing.
    const int black = 3, inside = 4;
    // The location's circle and the station icons are drawn over the fills. With either at these
    // countries, the pixel checked at the end might not show the fill at all.
    ASSERT_TRUE(w->gs.location != black && w->gs.location != inside);
    ASSERT_TRUE(w->Countries[black].stationKind == 0 && w->Countries[inside].stationKind == 0);
    w->Countries[black].politicalStatus = 9;
    const MapPoint p = w->Countries[black].worldPoint;
    // Both countries now fill from the same point. Country 3 paints it black, and country 4 after
    // it must find a border there and leave it black, with kept runs as well as with flooding.
    w->Countries[inside].worldPoint = p;
    paintAndCompare(1, kWorldView, "a black country");
    EXPECT_EQ(flooded.PaintedMap().Pixel(p.x, p.y), clBlack);
    EXPECT_EQ(kept.PaintedMap().Pixel(p.x, p.y), clBlack);
}

// ---- Buttons ----

TEST_F(MapScreenTest, ModeButtonsSetTheModeAndMyStatusStaysWhenPressedTwice) {
    WorldMapScreen map(*w);
    map.Show();
    map.myStatusViewButton.Click();
    EXPECT_EQ(w->gs.mapMode, 101);
    map.myStatusViewButton.Click();
    EXPECT_EQ(w->gs.mapMode, 101);
    EXPECT_TRUE(map.myStatusViewButton.Down);
    map.detailViewButton.Click();
    EXPECT_EQ(w->gs.mapMode, 2);
    EXPECT_TRUE(map.detailViewButton.Down);
    map.myStatusViewButton.Click();
    EXPECT_EQ(w->gs.mapMode, 102);
    map.standardViewButton.Click();
    EXPECT_EQ(w->gs.mapMode, 1);
    map.Hide();
}

TEST_F(MapScreenTest, CoupWhereTheAgencyHasABaseIsRefusedAndStartsNothing) {
    std::vector<int> operations;
    MapScreenHooks hooks;
    // Collects the codes in the order of the clicks. The vector is captured by reference and is
    // declared before the map, so it outlives it.
    hooks.runOperation = [&](World&, int code) { operations.push_back(code); };
    WorldMapScreen map(*w, hooks);
    map.Show();
    int here = w->gs.location;
    ASSERT_NE(PlaceStation(*w, here, 5, true), 0);
    map.OnCoupClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              "You can`t have coup in " + CountryName(*w, here) + ". Agency already has Base here.");
    // The refusal must come before the hook: a message alone would not show that the coup was
    // stopped.
    EXPECT_TRUE(operations.empty());
    // With a smaller station the operation goes ahead; each button has its code.
    PlaceStation(*w, here, 4, false);
    map.OnCoupClick();
    map.OnBankClick();
    map.OnTheftClick();
    map.OnMurderClick();
    // Coup, bank, theft and murder in the order clicked. The refused coup left no entry, so 37
    // appears once.
    EXPECT_EQ(operations, (std::vector<int>{37, 42, 47, 48}));
    map.Hide();
}

TEST_F(MapScreenTest, LeaveTheCountryOrderLocksEverythingButTravelBriefingAndExit) {
    MapScreenHooks hooks;
    int operations = 0;
    hooks.showBriefing = [](World&) {};
    hooks.openMarket = [](World&) {};
    hooks.openEscort = [](World&) {};
    hooks.showStatistics = [](World&) {};
    // Stands in for a fight that ends with an order to leave. The map must read moveOrder after
    // the hook returns and turn it into actionsAllowed = 0.
    hooks.runOperation = [&](World& w, int) {
        ++operations;
        w.gs.moveOrder = 101;  // the fight ordered the agency out
    };
    WorldMapScreen map(*w, hooks);
    map.Show();
    // Checked beforehand, so that the disabled state further down is known to come from the order.
    EXPECT_TRUE(map.marketButton.Enabled);
    EXPECT_FALSE(map.leaveLabel.Visible);
    map.OnBankClick();
    EXPECT_EQ(operations, 1);
    EXPECT_EQ(w->gs.actionsAllowed, 0);
    EXPECT_TRUE(map.leaveLabel.Visible);
    EXPECT_EQ(map.leaveLabel.Caption, " Leave the country immediately! ");
    for (SpeedButton* b : {&map.marketButton, &map.escortButton, &map.stationButton, &map.stationsButton,
                           &map.bankButton, &map.coupButton, &map.murderButton, &map.theftButton})
        EXPECT_FALSE(b->Enabled);
    EXPECT_TRUE(map.missionButton.Enabled);
    EXPECT_TRUE(map.statisticsButton.Enabled);
    EXPECT_TRUE(map.exitButton.Enabled);
    // Screens of later issues stay disabled even without the lock.
    EXPECT_FALSE(map.saveButton.Enabled);
    EXPECT_FALSE(map.helpButton.Enabled);
    map.Hide();
}

// The hooks stand in for the screens behind the buttons. After one returns, the map has to look at
// missionOutcome, report the mission's end through the ui and hide itself.
TEST_F(MapScreenTest, AScreenThatWinsTheMissionClosesTheMapForTheMissionEnd) {
    int overviews = 0;
    MapScreenHooks hooks;
    hooks.openStationsOverview = [&](World&) { ++overviews; };
    hooks.openMarket = [](World& w) { w.gs.missionOutcome = kWon; };
    WorldMapScreen map(*w, hooks);
    map.Show();
    // Records run from 1 to kMaxStations and a kind of 0 marks a free one. The mission may start
    // with stations, which would let the overview open too early.
    for (int s = 1; s <= kMaxStations; ++s)
        if (w->Stations[s].kind != 0) RemoveStation(*w, s);
    map.OnStationsClick();  // no station: nothing to show
    EXPECT_EQ(overviews, 0);
    PlaceStation(*w, 40, 1, true);
    map.OnStationsClick();
    EXPECT_EQ(overviews, 1);
    // The overview changed no outcome, so returning from it must not end the mission.
    EXPECT_EQ(ui.missionEnds, 0);
    map.OnMarketClick();
    EXPECT_EQ(ui.missionEnds, 1);
    EXPECT_FALSE(map.Visible());
}

TEST_F(MapScreenTest, ExitAsksAndClosesOnlyOnYes) {
    int stopped = 0;
    MapScreenHooks hooks;
    hooks.stopGame = [&](World&) { ++stopped; };
    WorldMapScreen map(*w, hooks);
    map.Show();
    // The question is recorded whatever the answer. On No neither the window nor the game may
    // stop; on Yes both do, and stopGame runs once.
    ui.answerYes = false;
    map.OnExitClick();
    EXPECT_EQ(ui.messages.back(), "Are you sure you want to quit the game?");
    EXPECT_TRUE(map.Visible());
    EXPECT_EQ(stopped, 0);
    ui.answerYes = true;
    map.OnExitClick();
    EXPECT_FALSE(map.Visible());
    EXPECT_EQ(stopped, 1);
}

TEST_F(MapScreenTest, TutorialStepsOpenTheWindowOrDrawTheirHintsOnTheMap) {
    int step = 20;
    std::vector<int> pages;
    MapScreenHooks hooks;
    // Reads step by reference, so the test moves the tutorial on by assigning to it.
    hooks.tutorialStep = [&](World&) { return step; };
    hooks.showTutorialPage = [&](World&, int page) { pages.push_back(page); };
    // Set before Show, which starts the tutorial timer only for a running tutorial.
    w->gs.tutorial = 1;
    WorldMapScreen map(*w, hooks);
    map.Show();
    EXPECT_TRUE(map.tutorialTimer.Enabled());
    map.OnTutorialTimer();
    // Step 20 has a page of its own: the tick opens it and stops the timer.
    EXPECT_EQ(pages, std::vector<int>{20});
    EXPECT_FALSE(map.tutorialTimer.Enabled());

    step = 35;
    // The page step switched the timer off. It is switched on again here to show that a step drawn
    // on the map leaves it running.
    map.tutorialTimer.SetEnabled(true);
    // Clears the canvas of earlier drawing, so the yellow found below comes from this tick.
    map.Repaint();
    map.OnTutorialTimer();
    EXPECT_TRUE(map.tutorialTimer.Enabled());
    bool yellow = false;
    // Searches an area and not a single pixel, because which pixels the letters fill depends on
    // the font.
    for (int x = 410; x < 560 && !yellow; ++x)
        for (int y = 282; y < 300 && !yellow; ++y) yellow = map.Canvas.Pixel(x, y) == clYellow;
    EXPECT_TRUE(yellow) << "the hint is written at (410, 282)";

    // The pointer arrows point right at their buttons: red triangles, tip on the point, base
    // 50 pixels to the left.
    struct Pointer {
        int step, tipX, tipY;
    };
    for (const Pointer& p : {Pointer{35, 600, 290}, Pointer{50, 610, 355}}) {
        step = p.step;
        // Removes the arrow of the previous step, which would otherwise still be red on the
        // canvas.
        map.Repaint();
        map.OnTutorialTimer();
        for (const auto& [dx, dy] :
             {std::pair{-5, 0}, std::pair{-25, 0}, std::pair{-45, -8}, std::pair{-45, 8}})
            EXPECT_EQ(map.Canvas.Pixel(p.tipX + dx, p.tipY + dy), clRed)
                << "step " << p.step << " at " << dx << "," << dy;
        // Shows that the arrow ends at its tip and points right; a triangle turned the other way
        // would be red here.
        EXPECT_NE(map.Canvas.Pixel(p.tipX + 5, p.tipY), clRed)
            << "step " << p.step << ": nothing past the tip";
        App().SaveScreen(OutputPath("map_tutorial_step_" + std::to_string(p.step) + ".png"));
    }

    // North America from the world map during a tutorial opens its page.
    App().Click(map.continentLabels[1].Left + 5, map.continentLabels[1].Top + 5);
    // Label 0 leads to view 1 and label 1 to view 2. The click also opens page 25, whatever step
    // the timer was last at.
    EXPECT_EQ(w->gs.mapView, 2);
    EXPECT_EQ(pages.back(), 25);

    // Ending the tutorial does not stop the timer by itself; the next tick notices and switches it
    // off.
    w->gs.tutorial = 0;
    map.OnTutorialTimer();
    EXPECT_FALSE(map.tutorialTimer.Enabled());
    map.Hide();
}

// Every form's buttons lie inside it, none overlaps another, each has its handler.
TEST_F(MapScreenTest, ButtonTablesFitTheirForms) {
    // Expects both lists to run in parallel, so that handlers[i] belongs to rects[i]. Right and
    // bottom may equal the form's size because those edges lie just outside the rectangle.
    auto check = [](const char* form, int width, int height, const std::vector<Rect>& rects,
                    const std::vector<bool>& handlers) {
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i];
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height)
                << form << " " << i;
            EXPECT_TRUE(handlers[i]) << form << " " << i;
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(r.Intersects(rects[j])) << form << " " << i << " and " << j;
        }
    };
    std::vector<Rect> rects;
    std::vector<bool> handlers;
    for (const MapButtonSpec& b : WorldMapScreen::ButtonTable()) {
        rects.push_back(Bounds(b.x, b.y, b.w, b.h));
        handlers.push_back(b.handler != nullptr);
    }
    // The continent labels of the world map take clicks too.
    WorldMapScreen map(*w);
    for (const Label& lb : map.continentLabels) {
        rects.push_back(lb.BoundsRect());
        handlers.push_back(bool(lb.OnClick));
    }
    rects.push_back(map.leaveLabel.BoundsRect());  // shown over the panel, it must not hide a button
    handlers.push_back(true);                      // a caption only
    check("WorldMapScreen", 800, 600, rects, handlers);
    // The map's buttons stay off the map picture except the view buttons over its corner.
    for (const MapButtonSpec& b : WorldMapScreen::ButtonTable()) {
        // The view buttons sit in the top corner over the map and end above y = 30; the rest must
        // start at or beyond the map's right edge.
        if (b.y > 30) {
            EXPECT_GE(b.x, kMapWidth) << b.caption;
        }
    }

    // The next form has coordinates of its own, and rectangles left from the map would count as
    // overlaps.
    rects.clear();
    handlers.clear();
    for (const TravelConfirmScreen::ButtonSpec& b : TravelConfirmScreen::ButtonTable()) {
        rects.push_back(Bounds(b.x, b.y, b.w, b.h));
        handlers.push_back(b.handler != nullptr);
    }
    check("TravelConfirmScreen", 269, 250, rects, handlers);
}

// The tutorial's pointers on the map (tip, pointing right) reach the buttons they name.
TEST_F(MapScreenTest, TutorialPointersLandOnTheButtonsTheyName) {
    struct Pointer {
        const char* what;
        int tipX, tipY;
        // Takes the type from the table's own field, so the pointers below can be compared with it
        // directly.
        decltype(MapButtonSpec::handler) button;
    };
    const Pointer pointers[] = {
        {"click for Country Market", 600, 250, &WorldMapScreen::OnMarketClick},
        {"Click Visit Station", 600, 290, &WorldMapScreen::OnStationClick},
        {"Rob The Bank", 610, 355, &WorldMapScreen::OnBankClick},
    };
    for (const Pointer& p : pointers) {
        // Of the buttons whose height includes the tip's y and that begin at or right of the tip,
        // the one with the smallest x is kept. It must begin at most 16 pixels away and have the
        // expected handler. The tips (600, 290) and (610, 355) are those of steps 35 and 50 in the
        // tutorial test.
        const MapButtonSpec* first = nullptr;  // the first button right of the tip on its line
        for (const MapButtonSpec& b : WorldMapScreen::ButtonTable())
            if (b.x >= p.tipX && p.tipY >= b.y && p.tipY < b.y + b.h && (first == nullptr || b.x < first->x))
                first = &b;
        ASSERT_NE(first, nullptr) << p.what;
        EXPECT_LE(first->x - p.tipX, 16) << p.what;
        EXPECT_TRUE(first->handler == p.button) << p.what << " reaches " << first->hint;
    }
}

// ---- Travel confirmation and flight ----

TEST_F(MapScreenTest, ConfirmationShowsDistanceTimeAndStationAndStoresTheFlightTime) {
    int here = w->gs.location;
    // Picks Germany when the agency is already in France, so that the journey always has two
    // different ends.
    int there = here == country::kFrance ? country::kGermany : country::kFrance;
    TravelConfirmScreen dialog(*w, there);
    dialog.Show();
    EXPECT_TRUE(dialog.travelButton.Enabled);
    const TravelConfirmation& c = dialog.Confirmation();
    EXPECT_EQ(c.distanceLine, "Distance from " + CountryName(*w, here) + ": " +
                                  std::to_string(CountryDistance(*w, here, there)) + " Miles");
    // Showing the dialog has already stored the duration in gs.flightTime; it is worked out again
    // here from the same miles and speed.
    FlightDuration t = FlightTime(c.miles, w->gs.speed);
    EXPECT_EQ(w->gs.flightTime[0], t.days);
    EXPECT_EQ(w->gs.flightTime[1], t.hours);
    EXPECT_EQ(w->gs.flightTime[2], t.minutes);
    dialog.SaveToFile(OutputPath("travel_confirmation.png"));
    dialog.Hide();

    // The agency's own country as destination leaves nothing to fly, so the Travel button is off.
    TravelConfirmScreen same(*w, here);
    same.Show();
    EXPECT_FALSE(same.travelButton.Enabled);
    same.Hide();
}

TEST_F(MapScreenTest, ClickingOutsideTravelCancels) {
    int there = w->gs.location == country::kFrance ? country::kGermany : country::kFrance;
    // Never shown. It only tells where ConfirmTravel's own dialog will stand, so that the clicks
    // can be aimed at screen coordinates.
    TravelConfirmScreen probe(*w, there);
    int left = probe.Left, top = probe.Top;
    // Lands inside the dialog but away from the Travel button. It is queued first because
    // ConfirmTravel returns only after an answer.
    Later click(20, [&] { App().PostClick(left + 20, top + 100); });
    EXPECT_FALSE(ConfirmTravel(*w, there));
    // The Travel button starts at (40, 203) in the dialog; the click goes 90 right and 12 down
    // from there.
    Later travel(20, [&] { App().PostClick(left + 40 + 90, top + 203 + 12); });
    EXPECT_TRUE(ConfirmTravel(*w, there));
}

TEST_F(MapScreenTest, FlightLegsStartWhereTheGameSaysAndMoveTheRightWay) {
    struct Case {
        int mode, leg;
        int start;
        bool rightwards;
    };
    // A normal flight and both intercept legs start at 20. Continue and return share their starts,
    // 170 from the middle and 260 towards the end, and differ only in direction.
    const Case cases[] = {
        {kFlightNormal, kLegWhole, 20, true},    {kFlightIntercept, kLegToMiddle, 20, true},
        {kFlightIntercept, kLegToEnd, 20, true}, {kFlightContinue, kLegToMiddle, 170, true},
        {kFlightContinue, kLegToEnd, 260, true}, {kFlightReturn, kLegToMiddle, 170, false},
        {kFlightReturn, kLegToEnd, 260, false},
    };
    for (const Case& c : cases) {
        FlightAnimation f{c.mode, c.leg};
        EXPECT_EQ(FlightStartX(f), c.start) << f.Request();
        EXPECT_EQ(FlightEndX(f) > FlightStartX(f), c.rightwards) << f.Request();
        FlightScreen form(*w, f);
        form.Show();
        // Runs the leg to its finish, so the aircraft must then stand exactly at FlightEndX.
        form.Animate();
        EXPECT_EQ(form.aircraftX, FlightEndX(f)) << f.Request();
        EXPECT_EQ(form.interceptShown, c.mode == kFlightIntercept) << f.Request();
    }
}

TEST_F(MapScreenTest, FlightPictureCountsTheAircraftWithTheAgencyCappedAtFive) {
    // Removes the units the mission started with, which would otherwise be counted in the
    // picture's name.
    for (int s = 1; s <= kMaxUnitSlots; ++s) w->UnitSlots[s] = TUnitSlot{};
    auto add = [&](int slot, int subtype, int location) {
        TUnitSlot& u = w->UnitSlots[slot];
        u.unit = 1;
        u.category = kAirForce;
        u.subtype = static_cast<std::uint8_t>(subtype);
        u.location = static_cast<std::uint8_t>(location);
    };
    for (int s = 1; s <= 7; ++s) add(s, subtype::kCargoPlane, 0);
    add(8, subtype::kCargoPlane, 12);  // at a station: stays behind
    add(9, subtype::kAttackHelicopter, 0);
    // Seven cargo planes fly with the agency and are capped at 5, the first digit. The one at
    // station 12 is not counted, and the attack helicopter adds to neither digit, so the second
    // stays 0.
    EXPECT_EQ(FlightPicturePath(*w, kFlightNormal), w->AppDir + "\\SLI\\SCR\\LET\\AV50.BMP");
    add(10, subtype::kTransportHelicopter, 0);
    add(11, 5, 0);
    // The transport helicopter and the unit of subtype 5 raise the second digit to 2. The return
    // flight puts an R before the same name.
    EXPECT_EQ(FlightPicturePath(*w, kFlightReturn), w->AppDir + "\\SLI\\SCR\\LET\\RAV52.BMP");
}

TEST_F(MapScreenTest, TakingOffLiftsTheLeaveOrderBeforeTheAnimation) {
    MapScreenHooks hooks;
    hooks.openMarket = [](World&) {};
    w->gs.actionsAllowed = 0;
    w->gs.hour = 8;  // no end of day
    WorldMapScreen map(*w, hooks);
    map.Show();
    ASSERT_TRUE(map.leaveLabel.Visible);
    ASSERT_FALSE(map.marketButton.Enabled);
    const int here = w->gs.location;
    const int there = here == country::kFrance ? country::kGermany : country::kFrance;
    // One entry per leg. The values are gathered in the hook, before the flight window opens, and
    // checked after the journey.
    std::vector<bool> leaveShown, marketEnabled;
    ui.onFlight = [&] {
        leaveShown.push_back(map.leaveLabel.Visible);
        marketEnabled.push_back(map.marketButton.Enabled);
    };
    TravelConfirmScreen probe(*w, there);
    const int left = probe.Left, top = probe.Top;
    Later confirm(20, [&] { App().PostClick(left + 40 + 90, top + 203 + 12); });
    map.TravelTo(there);
    // If no flight had started, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(leaveShown.empty());
    for (std::size_t i = 0; i < leaveShown.size(); ++i) {
        EXPECT_FALSE(leaveShown[i]) << "leg " << i;
        EXPECT_TRUE(marketEnabled[i]) << "leg " << i;
    }
    map.Hide();
}

// While the plane flies the panel's clock shows the time it left; the arrival time comes after
// the animation.
TEST_F(MapScreenTest, TheClockShowsTheDepartureTimeUntilThePlaneHasLanded) {
    w->gs.day = 1;
    w->gs.hour = 3;
    w->gs.minute = 5;
    WorldMapScreen map(*w);
    map.Show();
    // Draws the clock with the given time on a canvas of its own and compares it with the 82 by 36
    // pixels at (715, 490) on the screen. One differing pixel is enough for false.
    auto clockShows = [this](const ClockReading& t) {
        dm::Canvas expected(82, 36, clBlack);
        DrawClock(expected, *w, 0, 0, true, t);
        const dm::Canvas& screen = App().Screen();
        int differing = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 82; ++x) differing += screen.Pixel(715 + x, 490 + y) != expected.Pixel(x, y);
        return differing == 0;
    };
    const ClockReading departure = ClockNow(*w);
    // Proves that the comparison finds the clock at all, before a later result is read as a wrong
    // time.
    ASSERT_TRUE(clockShows(departure));
    std::vector<bool> departureShown;
    ui.onFlight = [&] { departureShown.push_back(clockShows(departure)); };
    const int here = w->gs.location;
    // Far enough for the clock to move on by hours, near enough to land before midnight.
    int there = 0;
    for (int c = 1; c <= kCountryCount && there == 0; ++c) {
        // The clock starts at 3:05. Two hours are enough to change the hour shown, and even 12
        // hours and 59 minutes end at 16:04, on the same day.
        const FlightDuration t = FlightTime(CountryDistance(*w, here, c), w->gs.speed);
        if (t.days == 0 && t.hours >= 2 && t.hours <= 12) there = c;
    }
    ASSERT_NE(there, 0);
    TravelConfirmScreen probe(*w, there);
    const int left = probe.Left, top = probe.Top;
    Later confirm(20, [&] { App().PostClick(left + 40 + 90, top + 203 + 12); });
    map.TravelTo(there);
    ASSERT_FALSE(departureShown.empty());
    EXPECT_TRUE(departureShown[0]) << "the arrival time showed while the plane was in the air";
    const ClockReading now = ClockNow(*w);
    // If the time had not moved on, the departure clock would look right after landing as well.
    EXPECT_TRUE(now.hour != departure.hour || now.day != departure.day);
    App().ProcessMessages();
    EXPECT_TRUE(clockShows(now)) << "the clock after landing";
    map.Hide();
}

// ---- As a player: the map, a continent and back, a flight over midnight, the report ----

TEST_F(MapScreenTest, PlayerFliesOverMidnightAndReadsTheReport) {
    // Keeps the station away from the agency's own country.
    int stationCountry = w->gs.location == 116 ? 115 : 116;
    PlaceStation(*w, stationCountry, 3, true);
    WorldMapScreen map(*w);
    map.Show();
    App().ProcessMessages();
    App().SaveScreen(OutputPath("map_world.png"));
    const Picture& flagBefore = CountryFlag(*w, w->gs.location);
    // The flag is drawn at (618, 130), so its pixel (4, 6) appears at (622, 136).
    EXPECT_EQ(ScreenPixel(618 + 4, 130 + 6), flagBefore.Pixel(4, 6));
    // The world map shows its legend and the agency's cash.
    EXPECT_EQ(w->gs.mapView, kWorldView);
    Rgb aqua{0, 255, 255};
    EXPECT_EQ(ScreenPixel(511, 451), RGB(aqua.r, aqua.g, aqua.b));

    // To Europe by its label, in Detail mode, and back.
    int europe = 0;
    App().Click(map.continentLabels[0].Left + 5, map.continentLabels[0].Top + 5);
    europe = w->gs.mapView;
    EXPECT_EQ(europe, 1);
    map.detailViewButton.Click();
    App().ProcessMessages();
    App().SaveScreen(OutputPath("map_europe_detail.png"));
    map.myStatusViewButton.Click();
    App().ProcessMessages();
    App().SaveScreen(OutputPath("map_europe_mystatus.png"));
    // The World button starts at (734, 95). The journey below is clicked on world map coordinates,
    // so this view must be back by then.
    App().Click(734 + 10, 95 + 8);  // "World"
    EXPECT_EQ(w->gs.mapView, kWorldView);
    map.standardViewButton.Click();

    // A flight of several hours that starts late in the evening.
    w->gs.hour = 22;
    w->gs.minute = 30;
    w->gs.speed = 400;
    int here = w->gs.location;
    int destination = 0;
    for (int i = 1; i <= kCountryCount && destination == 0; ++i)
        if (i != here && CountryDistance(*w, here, i) >= 2000 && w->Countries[i].continent != 0)
            destination = i;
    ASSERT_NE(destination, 0);
    const int dayBefore = w->gs.day;

    TravelConfirmScreen probe(*w, destination);
    const int left = probe.Left, top = probe.Top;
    Later confirm(30, [&] {
        App().SaveScreen(OutputPath("travel_confirm_on_map.png"));
        App().PostClick(left + 40 + 90, top + 203 + 12);
    });
    std::string reportTitle;
    // Held outside the hook because the report opens only after the hook has returned, and the
    // click that closes it must still be waiting then.
    std::unique_ptr<Later> look;
    ui.onReport = [&](const DailyReport& r) {
        reportTitle = r.title;
        // The report opens over the map as the flight left it: the country panel is the new one.
        EXPECT_EQ(map.Canvas.Pixel(618 + 4, 130 + 6), CountryFlag(*w, w->gs.location).Pixel(4, 6));
        look = std::make_unique<Later>(30, [&] {
            App().SaveScreen(OutputPath("daily_report.png"));
            App().PostClick(400, 300);
        });
    };
    MapPoint p = w->Countries[destination].worldPoint;
    // Another country's point may lie as near to the click as the chosen one, so the test asks
    // which country the map will really select and expects that one.
    destination = CountryAtPoint(*w, kWorldView, p.x, p.y);
    App().MouseMove(p.x, p.y);
    EXPECT_EQ(map.Cursor, Cursor::Cross);
    // The click runs the whole journey, with the confirmation, the flight and the report, before
    // it returns.
    App().Click(p.x, p.y);

    EXPECT_FALSE(ui.flights.empty());
    EXPECT_EQ(ui.reports, 1);
    EXPECT_GT(w->gs.day, dayBefore);
    // The report names the day that has ended, while the world already counts the next one.
    EXPECT_EQ(reportTitle, "End of Day " + std::to_string(w->gs.day - 1));
    // Events on the way can end the mission, and then the map need not be visible. If the last leg
    // was a return flight, the agency is back where it started.
    if (w->gs.missionOutcome == kRunning) {
        EXPECT_EQ(w->gs.location, ui.flights.back() / 10 == kFlightReturn ? here : destination);
        EXPECT_TRUE(map.Visible());
        App().ProcessMessages();
        App().SaveScreen(OutputPath("map_after_flight.png"));
        // The country panel shows where the agency is now: its flag at (618, 130).
        const Picture& flag = CountryFlag(*w, w->gs.location);
        EXPECT_EQ(ScreenPixel(618 + 4, 130 + 6), flag.Pixel(4, 6));
    }
    map.Hide();
}

}  // namespace
}  // namespace dm
