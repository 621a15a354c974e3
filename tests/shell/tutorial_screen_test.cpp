// The tutorial mission as a player meets it: the window over the briefing, the map, the continent
// map and the market, page by page, with the hints it leaves on each screen; quitting it; and the
// quick help pages. A screenshot of every stage goes to the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/drawings_ui.h"
#include "shell/quick_help_screen.h"
#include "shell/tutorial.h"
#include "shell/tutorial_screen.h"
#include "shell_fixture.h"
#include "trade/market_screen.h"
#include "trade/station_screen.h"
#include "travel/map_screen.h"

namespace dm::testing {
namespace {

// A walk through the tutorial: its pages wait on conditions, and it may take up to 30 s.
class Walk : public Script {
public:
    explicit Walk(std::vector<Step> steps) : Script(std::move(steps), 30) {}
};

bool Whitish(Color c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}
bool IsRed(Color c) {
    return c.r == 255 && c.g == 0 && c.b == 0;
}

class TutorialScreens : public ShellScreens {
protected:
    void SetUp() override {
        ShellScreens::SetUp();
        ASSERT_TRUE(StartSelectedMission(*world, 1));
        ASSERT_EQ(world->gs.tutorial, 1);
    }
    TutorialPageScreen& Tut() { return screens->ui.tutorialPageScreen; }
    bool At(int step) { return Tut().Visible() && Tut().Step() == step; }
    // A click on the window, clear of its "Quit Tutorial" button.
    void ClickWindow() { App().PostClick(Tut().Left + 60, Tut().Top + Tut().Height - 40); }
    // The page is drawn: its title in yellow, lines in white, the guide's picture in its corner.
    void ExpectPage(int step) {
        const Canvas& s = App().Screen();
        const Rect r = Tut().BoundsRect();
        EXPECT_GT(PixelsWhere(s, Bounds(r.left + 8, r.top + 20, 200, 14), Yellowish), 40) << "title " << step;
        if (!TutorialPageText(step).paragraphs.empty()) {
            EXPECT_GT(PixelsWhere(s, Bounds(r.left + 8, r.top + 40, r.Width() - 16, 40), Whitish), 60)
                << step;
        }
        const Rect guide = Bounds(r.right - 60, r.top + 3, 50, 50);
        EXPECT_TRUE(NotBlank(s, guide)) << "guide " << step;
    }
    // Pixels of a hint that a fresh paint of the form would not have.
    int HintPixels(Form& f, const Rect& r, const std::function<bool(Color)>& test) {
        const int with = PixelsWhere(f.Canvas, r, test);
        f.Repaint();
        return with - PixelsWhere(f.Canvas, r, test);
    }
    std::function<void()> Page(int step) {
        return [this, step] {
            App().SaveScreen(ShotPath("tutorial_" + std::to_string(step)));
            ExpectPage(step);
            ClickWindow();
        };
    }
};

TEST_F(TutorialScreens, TheFirstStepsLeadFromTheBriefingOverTheMapToTheMarket) {
    std::vector<Walk::Step> steps;
    for (int step : {5, 10, 11, 12, 13})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, Page(step)});
    steps.push_back({"BriefingScreen", [this] { return Tut().Step() == kTutorialMapStep; },
                     [this] {
                         App().SaveScreen(ShotPath("tutorial_13_briefing_hint"));
                         EXPECT_GT(HintPixels(screens->briefingScreen, Bounds(220, 185, 200, 36), Yellowish),
                                   100);
                         App().PostClick(400, 300);  // the briefing closes on a click
                     }});
    for (int step : {20, 21})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, Page(step)});
    steps.push_back({"WorldMapScreen", [this] { return !Tut().Visible() && Tut().Step() == 21; },
                     [this] {
                         App().SaveScreen(ShotPath("tutorial_21_map_hint"));
                         Form& map = *App().ActiveForm();
                         EXPECT_TRUE(IsRed(map.Canvas.Pixel(150, 205)));  // the arrow down to N.America
                         EXPECT_GT(HintPixels(map, Bounds(70, 155, 200, 20), Yellowish), 60);
                         App().PostClick(128 + 20, 233 + 6);  // the "N.America" label
                     }});
    for (int step : {25, 26, 27})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, Page(step)});
    steps.push_back({"WorldMapScreen", [this] { return !Tut().Visible() && Tut().Step() == 27; },
                     [this] {
                         App().SaveScreen(ShotPath("tutorial_27_map_hint"));
                         Form& map = *App().ActiveForm();
                         EXPECT_TRUE(IsRed(map.Canvas.Pixel(575, 250)));  // the arrow to the market button
                         EXPECT_EQ(world->gs.mapView, 2);
                         App().PostClick(616 + 44, 240 + 17);  // MARKET
                     }});
    for (int step : {30, 31, 32, 33, 34})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, Page(step)});
    steps.push_back({"MarketScreen", [this] { return !Tut().Visible(); },
                     [this] {
                         App().SaveScreen(ShotPath("tutorial_34_market_hint"));
                         EXPECT_EQ(Tut().Step(), kTutorialVisitStationStep);
                         Form& market = *App().ActiveForm();
                         EXPECT_TRUE(IsRed(market.Canvas.Pixel(745, 50)));  // the arrow up to "close"
                         // The market keeps its hint when it is drawn again.
                         market.Repaint();
                         EXPECT_TRUE(IsRed(market.Canvas.Pixel(745, 50)));
                         market.Close();
                     }});
    // Back on the map, its own timer points at the station.
    int ticks = 0;
    steps.push_back({"WorldMapScreen", [&] { return ++ticks > 30; },
                     [this] {
                         App().SaveScreen(ShotPath("tutorial_35_map_hint"));
                         EXPECT_GT(PixelsWhere(App().Screen(), Bounds(410, 282, 190, 20), Yellowish), 60);
                         App().ActiveForm()->Close();
                     }});
    Walk walk(std::move(steps));
    screens->briefingScreen.ShowModal();
    screens->PlayMission();
    EXPECT_TRUE(walk.Done()) << "stopped after step " << walk.Taken();
    EXPECT_TRUE(walk.Unexpected().empty());
}

// Each pointer the tutorial leaves on a screen points at the button its hint names: going on
// from the tip in the arrow's direction, the button is reached within 20 pixels, and the tip
// itself stays clear of the button (which would cover it).
// Every page's text fits its window: each line within its room, all of them above "Click to
// continue", nothing lost, no paragraph ending in a word alone; the five tasks one line each.
TEST(TutorialPages, EveryPageIsWrappedToItsWindowWithoutLoneWords) {
    ASSERT_TRUE(App().Init("Dravenmark tutorial pages test"));
    World w;
    StartupWorld(w);
    // The window's size at each page: most keep 339 x 236, some clicks resize it for the next page.
    std::map<int, std::pair<int, int>> sizes;
    for (const TutorialClick& c : TutorialClicks())
        if (c.next != 0 && c.width > 0) sizes[c.next] = {c.width, c.height};
    dm::Canvas measure(1, 1);
    measure.Font = ScaledFont(w, 9, clWhite);
    for (int step : TutorialSteps()) {
        const auto [width, height] =
            sizes.count(step) ? sizes[step] : std::pair{kTutorialWidth, kTutorialHeight};
        const TutorialPage page = TutorialPageText(step);
        const std::vector<TutorialLine> lines = TutorialPageLines(w, step, width);
        std::string all, wanted;
        for (const TutorialLine& l : lines) {
            EXPECT_LE(measure.TextWidth(l.text), l.room) << step << ": \"" << l.text << "\"";
            EXPECT_LE(l.y + 16, TutorialContinueTop(w, height)) << step << ": \"" << l.text << "\"";
            all += l.text + " ";
        }
        for (const std::string& p : page.paragraphs)
            if (!p.empty()) wanted += p + " ";
        EXPECT_EQ(all, wanted) << step;
        for (std::size_t p = 0; p < page.paragraphs.size(); ++p) {
            std::vector<std::string> own;
            for (const TutorialLine& l : lines)
                if (l.paragraph == int(p)) own.push_back(l.text);
            if (own.size() >= 2) {
                EXPECT_NE(own.back().find(' '), std::string::npos)
                    << step << ": \"" << own.back() << "\" alone";
            }
        }
        if (step == kTutorialBriefingStep) {
            EXPECT_EQ(lines.size(), 5u) << "the five basic tasks, one line each";
        }
    }
}

TEST(TutorialArrows, EveryPointerPointsAtTheButtonItNames) {
    auto button = [](auto table, auto handler) {
        for (const auto& b : table)
            if (b.handler == handler) return Bounds(b.x, b.y, b.w, b.h);
        return Rect();
    };
    struct Row {
        int step;
        TutorialScreen screen;
        const char* hint;
        Rect button;
    };
    const Row rows[] = {
        {27, TutorialScreen::Map, "click for Country Market",
         button(WorldMapScreen::ButtonTable(), &WorldMapScreen::OnMarketClick)},
        {34, TutorialScreen::Market, "click `close` to return to map",
         button(MarketScreen::ButtonTable(), &MarketScreen::OnCloseClick)},
        {35, TutorialScreen::Map, "Click Visit Station",
         button(WorldMapScreen::ButtonTable(), &WorldMapScreen::OnStationClick)},
        {43, TutorialScreen::Station, "click `Close` to return to map",
         button(StationScreen::ButtonTable(), &StationScreen::OnCloseClick)},
        {50, TutorialScreen::Map, "Rob The Bank",
         button(WorldMapScreen::ButtonTable(), &WorldMapScreen::OnBankClick)},
    };
    for (const Row& r : rows) {
        ASSERT_GT(r.button.Width(), 0) << r.step;
        std::vector<TutorialArrow> arrows;
        std::vector<std::string> hints;
        if (const TutorialClick* click = TutorialClickAt(r.step);
            click != nullptr && !click->arrows.empty()) {
            EXPECT_EQ(click->hintsOn, r.screen) << r.step;
            arrows = click->arrows;
            for (const TutorialHint& h : click->hints) hints.push_back(h.text);
        } else if (const TutorialWaitingHints* waiting = TutorialMapHintsAt(r.step)) {
            EXPECT_EQ(r.screen, TutorialScreen::Map) << r.step;
            arrows = waiting->arrows;
            for (const TutorialHint& h : waiting->hints) hints.push_back(h.text);
        }
        ASSERT_EQ(arrows.size(), 1u) << r.step;
        EXPECT_NE(std::find(hints.begin(), hints.end(), std::string(r.hint)), hints.end()) << r.step;
        const TutorialArrow a = arrows[0];
        // Direction 1 has its base right of the tip, so it points left; 2 up, 3 right, 4 down.
        const int dx = a.direction == 1 ? -1 : a.direction == 3 ? 1 : 0;
        const int dy = a.direction == 2 ? -1 : a.direction == 4 ? 1 : 0;
        EXPECT_FALSE(r.button.Contains(a.x, a.y)) << "step " << r.step << ": the tip under the button";
        int reached = 0;
        for (int t = 1; t <= 20 && reached == 0; ++t)
            if (r.button.Contains(a.x + dx * t, a.y + dy * t)) reached = t;
        EXPECT_GT(reached, 0) << "step " << r.step << ": the arrow at " << a.x << "," << a.y << " misses "
                              << r.button.left << "," << r.button.top;
    }
}

TEST_F(TutorialScreens, TheStationAndCombatPagesExplainTheirScreens) {
    std::vector<Walk::Step> steps;
    for (int step : {40, 41, 42, 43})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, Page(step)});
    steps.push_back({"StationScreen", [this] { return !Tut().Visible(); },
                     [this] {
                         App().SaveScreen(ShotPath("tutorial_43_station_hint"));
                         EXPECT_EQ(Tut().Step(), kTutorialCombatStep);
                         Form& station = *App().ActiveForm();
                         const TutorialArrow down = TutorialClickAt(43)->arrows.at(0);
                         EXPECT_TRUE(
                             IsRed(station.Canvas.Pixel(down.x, down.y - 25)));  // the arrow to "Close"
                         EXPECT_GT(HintPixels(station, Bounds(60, 300, 200, 20), Yellowish), 60);
                         station.Close();
                     }});
    for (int step : {52, 53})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, Page(step)});
    Walk walk(std::move(steps));
    Tut().SetStep(kTutorialVisitStationStep);
    VisitOrEstablishStation(*world, {GameTradeHooks(), {}, [this](World&, int step) { Tut().Open(step); }});
    Tut().Open(52);
    EXPECT_TRUE(walk.Done()) << "stopped after step " << walk.Taken();
    EXPECT_TRUE(walk.Unexpected().empty());
    EXPECT_EQ(Tut().Step(), 53);
}

TEST_F(TutorialScreens, TheLastPageWaitsForTheMapAndEndsTheTutorial) {
    int ticks = 0;
    Walk walk({
        // A battle still on the screen when the last combat page closed.
        {"WorldMapScreen", nullptr,
         [] {
             Form battle;
             battle.Name = "battle";
             battle.ShowModal();
         }},
        {"battle", [&] { return ++ticks > 60; },
         [this] {
             EXPECT_FALSE(Tut().Visible());
             App().ActiveForm()->Close();
         }},
        {"TutorialPageScreen", [this] { return At(kTutorialEndStep); },
         [this] {
             App().SaveScreen(ShotPath("tutorial_60"));
             ExpectPage(kTutorialEndStep);
             EXPECT_FALSE(Tut().closeButton.Visible);
             ClickWindow();
         }},
    });
    Tut().SetStep(kTutorialEndStep);
    screens->PlayMission();
    EXPECT_TRUE(walk.Done()) << "stopped after step " << walk.Taken();
    EXPECT_TRUE(walk.Unexpected().empty());  // no mission end, no score table
    EXPECT_EQ(world->gs.tutorial, 0);
    EXPECT_EQ(world->gs.scenario, 0);
    EXPECT_TRUE(screens->menuScreen.Visible());
}

TEST_F(TutorialScreens, QuittingOnTheMapEndsTheTutorialWithoutAMissionEnd) {
    bool asked = false;
    std::vector<Walk::Step> steps;
    for (int step : {5, 10, 11, 12, 13})
        steps.push_back({"TutorialPageScreen", [this, step] { return At(step); }, [this] { ClickWindow(); }});
    steps.push_back({"BriefingScreen", [this] { return Tut().Step() == kTutorialMapStep; },
                     [] { App().PostClick(400, 300); }});
    for (Walk::Step& s : std::vector<Walk::Step>{
             {"TutorialPageScreen", [this] { return At(20); }, [this] { ClickWindow(); }},
             {"TutorialPageScreen", [this] { return At(21); },
              [this] {
                  EXPECT_TRUE(Tut().closeButton.Visible);
                  const Rect b = Tut().closeButton.BoundsRect();
                  App().PostClick(Tut().Left + b.left + 10, Tut().Top + b.top + 5);
              }},
             {"MessageBox", nullptr,
              [&] {
                  asked = true;
                  App().SaveScreen(ShotPath("tutorial_quit_question"));
                  App().PostKey(Key::Enter);  // Yes
              }},
         })
        steps.push_back(s);
    Walk walk(std::move(steps));
    screens->briefingScreen.ShowModal();
    screens->PlayMission();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(walk.Done());
    EXPECT_TRUE(walk.Unexpected().empty());  // no mission end, no score table
    EXPECT_EQ(world->gs.tutorial, 0);
    EXPECT_EQ(world->gs.scenario, 0);  // the world is new
    EXPECT_FALSE(Tut().Visible());
    EXPECT_TRUE(screens->menuScreen.Visible());
}

TEST_F(TutorialScreens, QuittingOnTheBriefingNeverOpensTheMap) {
    Walk walk({
        {"TutorialPageScreen", [this] { return At(5); }, [this] { ClickWindow(); }},
        {"TutorialPageScreen", [this] { return At(10); },
         [this] {
             const Rect b = Tut().closeButton.BoundsRect();
             App().PostClick(Tut().Left + b.left + 10, Tut().Top + b.top + 5);
         }},
        {"MessageBox", nullptr, [] { App().PostKey(Key::Enter); }},
        // Whatever comes up next must not be the map.
    });
    bool mapOpened = false;
    Timer watch;
    watch.Interval = 20;
    watch.OnTimer = [&] {
        if (App().ActiveForm() != nullptr && App().ActiveForm()->Name == "WorldMapScreen") {
            mapOpened = true;
            App().ActiveForm()->Close();
        }
    };
    watch.SetEnabled(true);
    screens->briefingScreen.ShowModal();
    EXPECT_FALSE(screens->briefingScreen.Visible());  // the tutorial closed the briefing
    screens->PlayMission();
    watch.SetEnabled(false);
    EXPECT_TRUE(walk.Done());
    EXPECT_FALSE(mapOpened);
    EXPECT_EQ(world->gs.tutorial, 0);
}

TEST_F(TutorialScreens, TheWindowsControlsStayInside) {
    QuickHelpScreen help(*world);
    for (Form* f : std::vector<Form*>{&Tut(), &help}) {
        for (const Control* c : f->Controls()) {
            SCOPED_TRACE(f->Name);
            EXPECT_GE(c->Left, 0);
            EXPECT_GE(c->Top, 0);
            EXPECT_LE(c->Left + c->Width, f->Width);
            EXPECT_LE(c->Top + c->Height, f->Height);
            EXPECT_TRUE(bool(c->OnClick));
        }
    }
    // The window never covers its own "Click to continue": the quit button stays in the top line.
    EXPECT_LT(Tut().closeButton.Top + Tut().closeButton.Height, 20);
}

TEST_F(TutorialScreens, QuickHelpShowsEachPageAndClosesOnAClick) {
    for (int page = 1; page <= kQuickHelpPages; ++page) {
        SCOPED_TRACE(page);
        bool shown = false;
        Walk walk({{"QuickHelpScreen", nullptr, [&] {
                        shown = true;
                        App().SaveScreen(ShotPath("quick_help_" + std::to_string(page)));
                        const Canvas& s = App().Screen();
                        const Form& f = *App().ActiveForm();
                        EXPECT_TRUE(NotBlank(s, Bounds(f.Left + 3, f.Top + 3, 700, 525)));
                        // The window's colour shows at its edge.
                        const Color edge = s.Pixel(f.Left + 1, f.Top + 300);
                        EXPECT_EQ(edge, QuickHelpColour(page));
                        App().PostClick(f.Left + 300, f.Top + 300);
                    }}});
        ShowQuickHelp(*world, page);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(walk.Unexpected().empty());
    }
    EXPECT_EQ(QuickHelpColour(1), clNavy);
    EXPECT_EQ(QuickHelpColour(2), clYellow);
    EXPECT_TRUE(QuickHelpPicture(6).empty());
}

TEST_F(TutorialScreens, AMissingHelpPageSaysSoAndMoreHelpExplainsWhyItCannotOpen) {
    world->AppDir = ScratchFolder("no_help");  // a game directory without its help files
    int boxes = 0;
    Walk walk({
        {"QuickHelpScreen", nullptr,
         [] {
             const Form& f = *App().ActiveForm();
             App().SaveScreen(ShotPath("quick_help_missing"));
             // The page's own words stand where the picture would be.
             EXPECT_GT(PixelsWhere(App().Screen(), Bounds(f.Left + 100, f.Top + 236, 500, 50), Yellowish),
                       100);
             App().PostClick(f.Left + 584 + 30, f.Top + 2 + 10);  // MORE HELP
         }},
        {"MessageBox", nullptr,
         [&] {
             ++boxes;
             App().PostKey(Key::Enter);
         }},
        {"QuickHelpScreen", nullptr, [] { App().ActiveForm()->Close(); }},
    });
    ShowQuickHelp(*world, 3);
    EXPECT_TRUE(walk.Done());
    EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace dm::testing
