// quickhelp <game dir> [<output dir>]: the five quick-help pages made from the game's own screens.
// Each screen is opened headless in a state a player meets early in a mission, drawn, framed and
// explained, and written as "HELP/QHELP....gif" (into the game directory, or the output folder).
// The world runs on a deterministic clock, so two runs write the same bytes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/wiring.h"
#include "combat/battle.h"
#include "combat/combat_screen.h"
#include "combat/encounter.h"
#include "combat/setup.h"
#include "data/ui.h"
#include "data/world.h"
#include "missions/mission_end_screen.h"
#include "page.h"
#include "persistence/character_choice.h"
#include "platform/application.h"
#include "trade/market_screen.h"
#include "trade/station_screen.h"
#include "travel/map_screen.h"

namespace {

using dm::Rect;
using qhelp::Page;
using qhelp::Region;

// The mission the pages show: "Deep Undercover" a little way in, with stations on three
// continents, a larger escort and cargo on board.
void SetUpMission(dm::World& w, const std::string& gameDir) {
    w.clock = dm::Clock::Deterministic(5000);
    dm::InstallGameRules(w);
    dm::StartupWorld(w);
    w.AppDir = gameDir;
    dm::StartSelectedMission(w, 2);
    dm::ConfirmCharacter(w, 3, "Ana Kovac", "Northwind Ltd");
    w.gs.cash = 4'250'000;
    w.gs.day = 3;
    w.gs.hour = 14;
    w.gs.minute = 35;
    const int here = w.gs.location;
    dm::PlaceStation(w, here, 3, true);
    for (int country : {7, 40, 83, 100})
        if (country != here && w.Countries[country].stationKind == 0)
            dm::PlaceStation(w, country, 1 + country % 4, true);
    // Two soldiers and a police officer more with the agency, one posted at the station here.
    for (int row : {355, 356, 349}) dm::InsertUnit(w, row, 0, 0);
    dm::InsertUnit(w, 352, 0, here);
}

dm::Picture ScreenOf(dm::Form& f) {
    f.Show();
    dm::Picture shot = dm::App().Screen().Bitmap();
    return shot;
}

dm::Picture MapScreen(dm::World& w) {
    dm::MapScreenHooks hooks;
    // Every button as in a game: their screens are not opened here.
    auto none = [](dm::World&) {};
    hooks.showBriefing = hooks.openMarket = hooks.openStation = hooks.openStationsOverview = none;
    hooks.openEscort = hooks.showStatistics = hooks.saveGame = hooks.showHelp = none;
    hooks.runOperation = [](dm::World&, int) {};
    dm::WorldMapScreen map(w, hooks);
    dm::Picture shot = ScreenOf(map);
    map.Hide();
    return shot;
}

dm::Picture Battlefield(dm::World& w) {
    dm::Ui quiet;
    dm::CombatContext ctx;
    const int here = w.gs.location;
    dm::PrepareEncounter(w, dm::code::kBankRobbery, here, here);
    ctx.battle.hooks = dm::EncounterBattleHooks();
    dm::CombatScreen screen(w, quiet, ctx);
    screen.showHelp = [](dm::World&, int) {};
    screen.Show();
    screen.startTimer.SetEnabled(false);  // the opening dialog is answered here
    ctx.dialog.Open(w);
    ctx.dialog.Accept(w, quiet);
    ctx.dialog.Click();
    screen.AfterDialog();
    // Two units on the field, the rest still in the strip; the pointer on the first.
    const dm::CellPos cells[] = {{1, 0, 1}, {1, 1, 2}};
    for (int i = 0; i < 2; ++i) {
        const int place = 1 + i;
        const int x0 = dm::kStripX + dm::kStripPitch * (place - 1) + 37, y0 = 478 + 37;
        screen.FormMouseDown(dm::MouseButton::Left, x0, y0);
        screen.FormMouseUp(dm::MouseButton::Left, dm::CellScreenX(cells[i]) + 30,
                           dm::CellScreenY(cells[i]) + 30);
    }
    screen.FormMouseMove(dm::CellScreenX(cells[0]) + 30, dm::CellScreenY(cells[0]) + 30);
    dm::Picture shot = dm::App().Screen().Bitmap();
    screen.Hide();
    w.Encounter = dm::TEncounter{};
    return shot;
}

dm::Picture Market(dm::World& w) {
    dm::MarketScreenHooks hooks;
    hooks.showHelp = [](dm::World&, int) {};
    dm::MarketScreen market(w, hooks);
    market.OpenMarket();
    market.Show();
    // The first row the agency can buy as cargo, bought twice, and selected again.
    for (int row = 1; row < market.marketGrid.RowCount(); ++row) {
        market.OnMarketGridSelectCell(row);
        if (!market.buyButton.Enabled) continue;
        market.OnBuyClick();
        market.OnBuyClick();
        market.OnMarketGridSelectCell(row + 1 < market.marketGrid.RowCount() ? row + 1 : row);
        break;
    }
    market.Repaint();
    dm::Picture shot = dm::App().Screen().Bitmap();
    market.Hide();
    return shot;
}

dm::Picture Statistics(dm::World& w) {
    for (int row : {256, 257, 170}) dm::AppendEvent(w, dm::kEnemyUnitDestroyed, row);
    dm::AppendEvent(w, dm::kBankRobbed, 10);
    dm::MissionEndScreen page(w);
    page.Tag = dm::kStatisticsPage;
    page.showHelp = [](dm::World&, int) {};
    dm::Picture shot = ScreenOf(page);
    page.Hide();
    return shot;
}

dm::Picture Station(dm::World& w) {
    dm::StationScreenHooks hooks;
    hooks.showHelp = [](dm::World&, int) {};
    dm::StationScreen station(w, hooks);
    station.OpenStationScreen();
    station.Show();
    station.OnTransferClick();
    const Rect first = dm::StationScreen::EscortPlaceRect(0, 0);
    station.FormMouseDown(dm::MouseButton::Left, first.left + 20, first.top + 20);
    dm::Picture shot = dm::App().Screen().Bitmap();
    station.Hide();
    return shot;
}

struct Screen {
    Page page;
    std::function<dm::Picture(dm::World&)> capture;
};

// clang-format off
std::vector<Screen> Screens() {
    return {
        {{"QHELPmap.gif", "WORLD MAP", {
            {Rect(20, 28, 590, 540), "The map. Click a country to see the flight and travel there; on the world map click a continent's name to zoom in."},
            {Rect(2, 3, 189, 21), "Standard, Detail and My Status: colour by political situation or by the country's attitude to you."},
            {Rect(506, 446, 594, 548), "The legend of the colours."},
            {Rect(612, 112, 792, 232), "The country you are in: its level, political status and attitude to you."},
            {Rect(612, 236, 798, 388), "Actions: market, station, all stations, escort, coup, murder, theft, bank robbery."},
            {Rect(600, 415, 800, 600), "Your agency: cash, cargo space, speed, your agent, day and time."},
            {Rect(0, 550, 600, 600), "Your escort units and the agency's profit."}},
          {"Prices differ from country to country: buy cheap, fly, sell dear.",
           "Time passes only while you fly and fight."}}, MapScreen},
        {{"QHELPcom.gif", "BATTLEFIELD", {
            {Rect(50, 24, 384, 392), "Your fields (blue). Drag units here from the strip; later drag them to move or swap."},
            {Rect(414, 24, 748, 392), "The enemy's fields (red)."},
            {Rect(0, 155, 62, 262), "Headquarters and its points. A unit that gets past the last column strikes the enemy HQ."},
            {Rect(14, 470, 438, 578), "Your units for this battle. Scroll with << and >>."},
            {Rect(480, 488, 567, 534), "Finish Deploy ends the deployment; then FIGHT plays one turn."},
            {Rect(566, 477, 800, 600), "Point at a unit to see its card."}},
          {"The battle ends when an HQ falls, or after ten turns.",
           "Secretaries and escorts win enemies over instead of fighting."}}, Battlefield},
        {{"QHELPbuy.gif", "MARKET", {
            {Rect(7, 31, 661, 59), "Views: small arms, army, people, air force, mass destruction, documents, all."},
            {Rect(7, 67, 535, 302), "What this country sells. The stars are the grade."},
            {Rect(85, 302, 426, 368), "BUY puts goods in your cargo; Buy for Agency Forces hires the unit into your escort."},
            {Rect(7, 373, 535, 547), "Your cargo, what you paid and what this country offers. SELL or SELL ALL."},
            {Rect(601, 68, 800, 172), "The selected item: picture, price and strengths."},
            {Rect(602, 178, 800, 412), "Prices in the countries where you have stations, and your profit there."}},
          {"A box of small arms holds 100 pieces.",
           "Without stations you trade blind: a Cell reports its country's prices."}}, Market},
        {{"QHELPstats.gif", "MISSION STATISTICS", {
            {Rect(2, 40, 400, 172), "The mission, its objective and the time it allows."},
            {Rect(2, 204, 400, 324), "Your stations and units."},
            {Rect(2, 342, 800, 366), "The profit: what the agency owns now, minus what it had at the start."},
            {Rect(2, 370, 400, 490), "Enemy units destroyed and banks robbed."},
            {Rect(402, 40, 800, 440), "The values the profit and the score are made of."},
            {Rect(170, 560, 630, 586), "The score."}},
          {"A faster victory scores more.",
           "Close returns to the map, or after the mission to the score table."}}, Statistics},
        {{"QHELPbase.gif", "STATION", {
            {Rect(4, 4, 282, 272), "The station: its kind, daily profit, capacity and strength."},
            {Rect(296, 10, 472, 252), "The station's places. Units posted here defend it when it is attacked."},
            {Rect(6, 396, 394, 432), "Transfer Units, Improve Station, Close, Quick Help and _."},
            {Rect(474, 12, 602, 284), "The transfer panel: select a unit and move it between escort and station."},
            {Rect(600, 0, 800, 412), "Your escort while you transfer units."},
            {Rect(600, 415, 800, 600), "Your agency."}},
          {"Complexes and Bases also watch the neighbouring countries for enemy groups.",
           "Stations earn their profit every night."}}, Station},
    };
}
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quickhelp <game dir> [<output dir>]\n");
        return 2;
    }
    const std::string gameDir = argv[1];
    const std::string outDir = argc > 2 ? argv[2] : gameDir;
    // Always headless: the pages are drawn, never shown.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    dm::Application& app = dm::App();
    app.SetPaths(dm::PathResolver(gameDir, gameDir));
    if (!app.Init("Dravenmark quick help")) {
        std::fprintf(stderr, "quickhelp: %s\n", app.Error().c_str());
        return 1;
    }
    app.InstantPause = true;
    // The screens are drawn from the game directory's pictures: without them the pages would show
    // empty screens.
    for (const char* picture :
         {"\\SLI\\SCR\\K10.BMP", "\\SLI\\SCR\\BAZA1.JPG", "\\SLI\\SCR\\FULL\\grad3.JPG"}) {
        if (!app.Paths().Find(gameDir + picture)) {
            std::fprintf(stderr, "quickhelp: %s has no %s\n", gameDir.c_str(), picture);
            return 1;
        }
    }
    std::filesystem::create_directories(outDir + "/HELP");
    int failed = 0;
    for (const Screen& s : Screens()) {
        // Each screen on a mission of its own, so that no page depends on the ones before it.
        auto w = std::make_unique<dm::World>();
        SetUpMission(*w, gameDir);
        const dm::Picture screen = s.capture(*w);
        const dm::Canvas page = qhelp::ComposePage(s.page, screen);
        const std::string path = outDir + "/HELP/" + s.page.file;
        if (!qhelp::WriteGif(page.Bitmap(), path)) {
            std::fprintf(stderr, "quickhelp: cannot write %s\n", path.c_str());
            ++failed;
            continue;
        }
        // giflib creates its files readable by their owner only; the game's data are for everyone.
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(
            path,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
            fs::perm_options::replace, ignored);
    }
    app.Terminate();
    return failed == 0 ? 0 : 1;
}
