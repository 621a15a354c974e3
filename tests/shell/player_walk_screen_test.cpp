// One player's whole first session through the game's own screens, Ui and wiring: a new game, the
// map and a continent, a flight over midnight and its report, the market, the escort and Exit back
// to the menu. Every screen passed leaves a picture in the test output folder's "walk" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "missions/scenarios.h"
#include "persistence/character_choice.h"
#include "persistence/save_screen.h"
#include "persistence/saved_game.h"
#include "shell_fixture.h"
#include "trade/escort_screen.h"
#include "trade/market_screen.h"
#include "travel/confirm_screen.h"
#include "travel/map_screen.h"
#include "travel/travel.h"

namespace dm::testing {
namespace {

std::string WalkShot(const std::string& name) {
    std::filesystem::create_directories(std::string(DM_TEST_OUTPUT_DIR) + "/walk");
    return std::string(DM_TEST_OUTPUT_DIR) + "/walk/" + name + ".png";
}

int DistinctColours(const Canvas& c, const Rect& r) {
    std::set<std::tuple<int, int, int>> seen;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2) {
            const Color p = c.Pixel(x, y);
            seen.insert({p.r, p.g, p.b});
        }
    return static_cast<int>(seen.size());
}

// The form on top when it is the screen a step expects, else null.
template <class T>
T* Top() {
    return dynamic_cast<T*>(App().ActiveForm());
}

Rect FormRect(const Form& f, int x, int y, int w, int h) {
    return Bounds(f.Left + x, f.Top + y, w, h);
}

void ClickAt(const Form& f, int x, int y) {
    App().PostClick(f.Left + x, f.Top + y);
}

class PlayerWalk : public ShellScreens {
protected:
    // Saves the screen and checks it shows something: a fair part of it differs from its corner
    // (the black screens are mostly black by design), in many colours.
    void Shoot(const std::string& name, const Rect& area = Bounds(0, 0, 800, 600), int colours = 16) {
        App().SaveScreen(WalkShot(name));
        const Canvas& s = App().Screen();
        const Color corner = s.Pixel(area.left, area.top);
        EXPECT_GT(PixelsWhere(s, area, [&](Color p) { return p != corner; }),
                  area.Width() * area.Height() / 20)
            << name;
        EXPECT_GT(DistinctColours(s, area), colours) << name;
    }

    // ---- The way to the map ----

    void ChooseTheThirdScenario() {
        Shoot("01_scenarios");
        EXPECT_EQ(screens->scenarioScreen.scenarioGrid.Cell(2, 3),
                  std::string(ScenarioRecord(*world, 3)->name.view()));
        EXPECT_GT(PixelsWhere(App().Screen(), Bounds(350, 10, 100, 80), Yellowish), 50);
        App().PostClick(120, 40 + 20 * 3 + 10);
    }
    void SelectIt() {
        Shoot("02_scenario_chosen");
        EXPECT_EQ(screens->scenarioScreen.Highlighted(), 3);
        App().PostClick(203 + 60, 223 + 15);  // Select
    }
    void ChooseTheSecondCharacterAndNames() {
        Shoot("03_characters");
        EXPECT_EQ(world->gs.scenario, 3);
        App().PostClick(kCharacterStripX + 10 + kCharacterPitch + 50, kCharacterStripY + 50);
        App().PostClick(45 + 20, 284 + 10);
        App().PostText("Ann Marlow");
        App().PostClick(45 + 20, 356 + 10);
        App().PostText("Northwind");
    }
    void Confirm() {
        Shoot("04_character_chosen");
        EXPECT_EQ(screens->characterScreen.Strip().selected, 2);
        App().PostClick(552 + 50, 540 + 15);
    }
    void ReadTheBriefing() {
        Shoot("05_briefing");
        EXPECT_EQ(world->gs.names[0].str(), "Ann Marlow");
        EXPECT_EQ(world->gs.names[1].str(), "Northwind");
        EXPECT_GT(PixelsWhere(App().Screen(), Bounds(5, 10, 300, 30), Reddish), 50);     // the name
        EXPECT_GT(PixelsWhere(App().Screen(), Bounds(5, 264, 200, 20), Yellowish), 50);  // "Mission Briefing"
        App().PostClick(200, 200);
    }

    // ---- The map, Europe and back ----

    void OpenEurope() {
        ASSERT_NE(Top<WorldMapScreen>(), nullptr);
        WorldMapScreen& map = *Top<WorldMapScreen>();
        map_ = &map;
        Shoot("06_map", Bounds(0, 0, kMapWidth, 552));
        EXPECT_EQ(world->gs.mapView, kWorldView);
        start = world->gs.location;
        App().PostClick(map.continentLabels[0].Left + 5, map.continentLabels[0].Top + 5);
    }
    void BackToTheWorld() {
        Shoot("07_europe", Bounds(0, 0, kMapWidth, 552));
        EXPECT_EQ(world->gs.mapView, 1);
        App().PostClick(734 + 10, 95 + 8);  // "World"
    }

    // ---- A flight over midnight ----

    // The nearest country whose flight lasts past the first midnight (the day starts at 00:00).
    int DestinationOverMidnight() const { return CountryOverMidnight(*world, start); }
    void ClickAFarCountry() {
        EXPECT_EQ(world->gs.mapView, kWorldView);
        EXPECT_EQ(world->gs.day, 1);
        EXPECT_FALSE(std::filesystem::exists(Autosave()));  // no day has ended yet
        destination = DestinationOverMidnight();
        ASSERT_NE(destination, 0);
        const MapPoint p = world->Countries[destination].worldPoint;
        App().PostClick(p.x, p.y);
    }
    void Travel() {
        ASSERT_NE(Top<TravelConfirmScreen>(), nullptr);
        TravelConfirmScreen& put = *Top<TravelConfirmScreen>();
        Shoot("08_travel_confirmation", FormRect(put, 0, 0, put.Width, put.Height));
        EXPECT_TRUE(put.Confirmation().travelEnabled);
        EXPECT_GE(put.Confirmation().time.days, 1);
        EXPECT_EQ(put.Confirmation().distanceLine, "Distance from " + CountryName(*world, start) + ": " +
                                                       std::to_string(put.Confirmation().miles) + " Miles");
        App().PostClick(put.Left + Centre(put.travelButton).x, put.Top + Centre(put.travelButton).y);
    }
    void WatchTheFlight() {
        const Form& flight = *App().ActiveForm();
        Shoot("09_flight", FormRect(flight, 0, 0, flight.Width, flight.Height), 8);
        ++flights;
    }
    void ReadTheReport() {
        const Form& report = *App().ActiveForm();
        Shoot("10_daily_report", FormRect(report, 0, 0, report.Width, report.Height), 8);
        EXPECT_EQ(world->gs.day, 2);
        EXPECT_EQ(report.Tag, 1);  // one day passed
        const Canvas& s = App().Screen();
        auto dark = [](Color c) { return c.r < 60 && c.g < 60 && c.b < 60; };
        EXPECT_GT(PixelsWhere(s, FormRect(report, 20, 5, 150, 30), dark), 60);  // the title, "Daily Report"
        EXPECT_GT(PixelsWhere(s, FormRect(report, 1, report.Height - 25, report.Width - 4, 22), Yellowish),
                  30);  // the objective on the blue strip
        ClickAt(report, report.Width / 2, report.Height / 2);
    }

    // ---- After the flight: market, escort, Exit ----

    std::string Autosave() const { return writable + "/SAVE/autosave.sav"; }

    void OpenTheMarket() {
        Shoot("11_map_after_flight", Bounds(0, 0, kMapWidth, 552));
        // The end of the day saved the mission by itself, as it stands after the report.
        EXPECT_EQ(App().Note(), kGameSavedNote);
        auto saved = std::make_unique<World>();
        saved->clock = Clock::Deterministic(5000);
        InstallGameRules(*saved);
        StartupWorld(*saved);
        const FileResult loaded = LoadGame(*saved, Autosave());
        EXPECT_TRUE(loaded) << loaded.message;
        EXPECT_EQ(saved->gs.day, 2);
        EXPECT_EQ(saved->gs.location, destination);
        EXPECT_EQ(saved->gs.cash, world->gs.cash);
        EXPECT_EQ(world->gs.location, destination);
        EXPECT_EQ(world->gs.mapView, kWorldView);
        App().PostClick(616 + 44, 240 + 17);  // MARKET
    }
    void CloseTheMarket() {
        ASSERT_NE(Top<MarketScreen>(), nullptr);
        MarketScreen& market = *Top<MarketScreen>();
        Shoot("12_market");
        EXPECT_EQ(market.titleLabel.Caption, CountryName(*world, destination) + " Market");
        EXPECT_EQ(market.marketLabel.Caption, "Country Market");
        EXPECT_GT(market.marketGrid.RowCount(), 1);
        ClickAt(market, 712 + 33, 2 + 9);  // CLOSE
    }
    void OpenTheEscort() {
        EXPECT_EQ(App().ActiveForm()->Name, "WorldMapScreen");
        App().PostClick(707 + 44, 277 + 17);  // ESCORT
    }
    void CloseTheEscort() {
        ASSERT_NE(Top<EscortScreen>(), nullptr);
        EscortScreen& escort = *Top<EscortScreen>();
        Shoot("13_escort");
        EXPECT_FALSE(escort.List().empty());  // the agent travels with the agency
        // "Company Escort Units" in yellow across the top.
        EXPECT_GT(PixelsWhere(App().Screen(), FormRect(escort, 238, 4, 200, 18), Yellowish), 50);
        ClickAt(escort, 704 + 39, 6 + 10);  // Close
    }
    void PressExit() {
        Shoot("14_map_before_exit", Bounds(0, 0, kMapWidth, 552));
        App().PostClick(718 + 14, 390 + 10);  // Exit
    }
    void AnswerYes() {
        const Form& box = *App().ActiveForm();
        Shoot("15_exit_question", FormRect(box, 0, 0, box.Width, box.Height), 4);
        // The question stands over the map, which is still up behind it.
        EXPECT_TRUE(map_->Visible());
        EXPECT_EQ(world->gs.scenario, 3);
        asked = true;
        App().PostKey(Key::Enter);  // "Yes" is the default
    }

    WorldMapScreen* map_ = nullptr;  // only while the mission runs
    int start = 0;
    int destination = 0;
    int flights = 0;
    bool asked = false;
};

TEST_F(PlayerWalk, FromTheMenuThroughAFlightOverMidnightAndBackToTheMenu) {
    Script script({
        {"ScenarioScreen", [&] { ChooseTheThirdScenario(); }},
        {"ScenarioScreen", [&] { SelectIt(); }},
        {"CharacterScreen", [&] { ChooseTheSecondCharacterAndNames(); }},
        {"CharacterScreen", [&] { Confirm(); }},
        {"BriefingScreen", [&] { ReadTheBriefing(); }},
        {"WorldMapScreen", [&] { OpenEurope(); }},
        {"WorldMapScreen", [&] { BackToTheWorld(); }},
        {"WorldMapScreen", [&] { ClickAFarCountry(); }},
        {"TravelConfirmScreen", [&] { Travel(); }},
        {"FlightScreen", [&] { WatchTheFlight(); }},
        {"DailyReportScreen", [&] { ReadTheReport(); }},
        {"WorldMapScreen", [&] { OpenTheMarket(); }},
        {"MarketScreen", [&] { CloseTheMarket(); }},
        {"WorldMapScreen", [&] { OpenTheEscort(); }},
        {"EscortScreen", [&] { CloseTheEscort(); }},
        {"WorldMapScreen", [&] { PressExit(); }},
        {"MessageBox", [&] { AnswerYes(); }},
    });

    // A start whose flight over midnight meets nobody on the way.
    world->clock = Clock::Deterministic(5001);
    screens->menuScreen.Hide();
    screens->NewGame();

    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(flights, 1);
    EXPECT_TRUE(asked);
    // Yes closed the map: the world is reset and the menu is back.
    EXPECT_EQ(world->gs.scenario, 0);
    ASSERT_TRUE(screens->menuScreen.Visible());
    App().ProcessMessages();
    Shoot("16_menu_again");
}

}  // namespace
}  // namespace dm::testing
