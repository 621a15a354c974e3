/*
 * Keeps the tutorial's script in fixed tables keyed by step number and answers questions about a
 * step, holding no state of its own. The window passes in its current step: TutorialOpens decides
 * whether a page may open, TutorialPageText gives its words, TutorialPlacementAt its place, and
 * TutorialClickAt what a click does. A click record leads to another page, closes the window and
 * may name the step to wait at, or ends the tutorial. The step number ties the tables together, so
 * a new page needs an entry in kSteps, in Pages and in Clicks.
 */
#include "shell/tutorial.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace dm {

namespace {

using S = TutorialScreen;

// clang-format off
const std::vector<TutorialClick>& Clicks() {
    // A run of pages ends at a record with close set: 30 leads to 31, 32, 33 and 34, which closes
    // and leaves the tutorial waiting at 35. The table is built on the first call and then stays
    // put, which matters because the window keeps pointers to its records after a page has closed.
    static const std::vector<TutorialClick> clicks = {
        {.step = 5,  .next = 10},
        {.step = 10, .next = 11, .moveX = 160, .moveY = 40},
        {.step = 11, .next = 12, .moveX = 160, .moveY = 25},
        {.step = 12, .next = 13, .moveX = 155, .moveY = 227},
        {.step = 13, .close = true, .pauseMs = 100, .tagAfter = 20, .hintsOn = S::Briefing,
         .hints = {{220, 185, "Now, read mission briefing"}, {240, 204, "then click to continue."}}},
        {.step = 20, .next = 21},
        {.step = 21, .close = true, .pauseMs = 50, .hintsOn = S::Map,
         .hints = {{70, 155, "click for continent map"}}, .arrows = {{150, 230, 4}}},
        {.step = 25, .next = 26, .moveX = 265, .moveY = 97},
        {.step = 26, .next = 27, .moveX = 265, .moveY = 347},
        {.step = 27, .close = true, .pauseMs = 50, .hintsOn = S::Map,
         .hints = {{360, 240, "click for Country Market"}}, .arrows = {{600, 250, 3}}},
        {.step = 28, .next = 32, .moveX = 410, .moveY = 400, .width = 319, .height = 160},
        {.step = 30, .next = 31, .moveX = 30, .moveY = 280},
        {.step = 31, .next = 32, .moveX = 410, .moveY = 400, .width = 319, .height = 160},
        {.step = 32, .next = 33, .moveX = 265, .moveY = 130, .width = 339, .height = 236},
        {.step = 33, .next = 34, .moveX = 85, .moveY = 359},
        {.step = 34, .close = true, .pauseMs = 50, .tagAfter = 35, .enableMapTimer = true, .hintsOn = S::Market,
         .hints = {{575, 45, "click `close` to return to map"}}, .arrows = {{745, 22, 2}}},
        {.step = 35, .close = true, .tagAfter = 35, .enableMapTimer = true},
        {.step = 40, .next = 41, .moveX = 200, .moveY = 135},
        {.step = 41, .next = 42, .moveX = 456, .moveY = 10},
        {.step = 42, .next = 43, .moveX = 97, .moveY = 380, .showTransfer = true},
        {.step = 43, .close = true, .pauseMs = 50, .tagAfter = 50, .enableMapTimer = true, .hintsOn = S::Station,
         .hints = {{60, 300, "click `Close` to return to map"}}, .arrows = {{250, 398, 4}}},
        {.step = 50, .next = 51, .moveX = 456, .moveY = 10},
        {.step = 51, .next = 52, .moveX = 456, .moveY = 10},
        {.step = 52, .next = 53, .moveX = 56, .moveY = 220},
        {.step = 53, .close = true},
        {.step = 55, .next = 56, .moveX = 456, .moveY = 10},
        {.step = 56, .close = true, .tagAfter = 60, .enableMapTimer = true},
        {.step = 60, .pauseMs = 50, .end = true},
    };
    return clicks;
}

// The pointers' tips stand just left of the buttons they name, on the map's right edge.
const std::vector<TutorialWaitingHints>& MapHints() {
    // These are steps that a closed page leaves behind through tagAfter: 34 leaves 35 and 43
    // leaves 50. If a tagAfter changes, its row here has to change with it, or the lookup finds
    // nothing.
    static const std::vector<TutorialWaitingHints> hints = {
        {35, {{410, 282, "Click Visit Station"}}, {{600, 290, 3}}},
        {50, {{500, 297, "Click"}, {500, 317, "Rob The Bank"}}, {{610, 355, 3}}},
    };
    return hints;
}

// TutorialOpens refuses a step that is not listed here, even if it has a page and a click. A next
// in Clicks is not checked against this list.
const int kSteps[] = {5, 10, 11, 12, 13, 20, 21, 25, 26, 27, 30, 31, 32, 33, 34, 35,
                      40, 41, 42, 43, 50, 51, 52, 53, 55, 56, 60};

// Each text is a paragraph, wrapped to the window when it is drawn; the five tasks of the first
// page are short enough for a line each.
struct PageRow {
    int step;
    // Drawn as a single line that is not wrapped, so a longer sentence has to run on into the
    // first paragraph, as at step 40.
    const char* title;
    std::vector<const char*> paragraphs;
    const char* picture = "";
};

const std::vector<PageRow>& Pages() {
    // A page may have no paragraphs, as at 35, and then shows its title alone. The empty string at
    // 60 is a paragraph too: it takes half a line of height and draws nothing.
    static const std::vector<PageRow> pages = {
        {5, "Generally, basic game tasks will be to:",
         {"TRAVEL - fly from country to country",
          "TRADE - buy cheap here, sell dearer there",
          "HIRE - soldiers, agents, vehicles and aircraft",
          "ESTABLISH STATIONS - all around the world",
          "COMBAT - against whoever stands in your way"}},
        {10, "MISSION BRIEFING WINDOW",
         {"Before each mission the briefing shows you:",
          "- the mission objective and the time you have,",
          "- your initial agency units,",
          "- your initial agency stations.",
          "You can open it again from the map with 'Mission'."}},
        {11, "MISSION OBJECTIVE",
         {"In this mission your objective is to earn money: the more you earn, the better.",
          "You have a time limit of 5 days to do it."},
         "\\SLI\\SCR\\LOV\\GREENdolar.BMP"},
        {12, "YOUR INITIAL UNITS",
         {"The units you start with protect you and attack your enemies. Cargo planes carry your units "
          "and your cargo. More units can be bought in a country market."}},
        {13, "YOUR INITIAL STATIONS",
         {"Stations make a profit every day, report market prices in their countries and report enemy "
          "movement. More stations can be bought."}},
        {20, "This is a main World Map Screen",
         {"Travel by clicking on a country: the flight shows its distance and time first.",
          "The panel on the right shows the data of the country you are in. Your stations are shown as "
          "blue rectangles on the map."}},
        {21, "YOUR CURRENT SITUATION",
         {"You have stations in USA, Russia and Panama. Your agency is in Panama (the yellow target "
          "circle).",
          "Country colours show their political status. Continent maps give you more detail: click a "
          "continent name to open its map."}},
        {25, "CONTINENT MAP SCREEN",
         {"Every task of the world map can also be managed from a continent map: click a country to "
          "travel there, or use the buttons on the right."}},
        {26, "COUNTRY ATTRIBUTES",
         {"Country level: 1 (poor) to 5 (wealthy).",
          "Political status: from peace to war. Unrest raises prices and demand for arms, and makes "
          "security tighter on arrival.",
          "Your agency's status in the country: Ally, Neutral or State Enemy."}},
        {27, "YOU & YOUR AGENCY DATA",
         {"Strength: what your escort can fight with.",
          "Cargo space: the maximum and the free space of your cargo planes.",
          "Speed: that of your slowest cargo plane."}},
        {30, "COUNTRY MARKET",
         {"Buy goods cheap in one country and sell them dearer in another. Here you buy, sell and hire "
          "units for your agency."}},
        {31, "COUNTRY MARKET WINDOW",
         {"Every item has its attributes:",
          "rank: 0 to 3 stars,",
          "price: set by the political situation, the country level and the item's origin,",
          "weight: the cargo space it takes."}},
        {32, "CARGO LOAD WINDOW",
         {"The items loaded in your cargo planes. Select one to sell it here."}},
        {33, "WORLD MARKET WINDOW",
         {"Prices of the selected item in the countries where you have a station.",
          "Rich countries ignore low ranks, poor countries cannot pay for high ranks."}},
        {34, "BUTTONS",
         {"BUY - buy one item as cargo",
          "BUY 5 - buy five at once",
          "SELL - sell the selected cargo",
          "BUY FOR AGENCY FORCES - hire the unit for your escort. Agency units use cargo space, air "
          "units do not."}},
        {35, "Click Visit Station", {}},
        {40, "You can build stations anywhere in the",
         {"world. Stations earn a profit every day, report the market prices of their country and the "
          "enemies moving through it; some kinds also watch the neighbour countries."}},
        {41, "STATION ATTRIBUTES",
         {"Profit, capacity and strength depend on the station kind. A station can be upgraded to a "
          "bigger kind at any time."}},
        {42, "Station can contain your agency units",
         {"Units in a station protect it and attack enemy groups that enter its country."}},
        {43, "Transfer Units to / from the Station",
         {"Move units between your escort and the station. Cell and House take human units only, "
          "Building no aircraft, Complex no planes, Base has no limits."}},
        {50, "Combat takes place here, in Combat screen",
         {"Combat happens when your status is bad on arrival, when an enemy group is present, when your "
          "stations are attacked, or when you rob a bank."}},
        {51, "COMBAT TYPES",
         {"Legal (white), Urban (gray), Army (green) and Air (blue).",
          "The bank robbery is an urban combat."}},
        {52, "COMBAT UNIT",
         {"Each unit shows its strength in the current combat type:"},
         "\\HELP\\unitstandard.jpg"},
        {53, "DEPLOYMENT",
         {"Drag your units from the deploy zone to the blue fields, then press Finish Deploy."}},
        {55, "COMBAT VICTORY",
         {"A combat lasts 10 turns at most.",
          "The attacker must reach and destroy the target on the right; the defender must hold out for "
          "10 turns."}},
        {56, "COMBAT MOVEMENT",
         {"Only front-line units move, one field toward the enemy, and attack each turn. Before a turn "
          "you can rotate your units between the blue fields."}},
        {60, "END OF TUTORIAL",
         {"Now you know the basic functions of the game. For everything else see the main help file.",
          "",
          "Good luck. You`ll need it..."}},
    };
    return pages;
}
// clang-format on

}  // namespace

// A linear search for the exact step; the null for an unknown step makes a click on the window do
// nothing. The pointer leads into the static table, so it stays valid and the caller must not free
// it.
const TutorialClick* TutorialClickAt(int step) {
    for (const TutorialClick& c : Clicks())
        if (c.step == step) return &c;
    return nullptr;
}

const TutorialWaitingHints* TutorialMapHintsAt(int step) {
    for (const TutorialWaitingHints& h : MapHints())
        if (h.step == step) return &h;
    return nullptr;
}

std::span<const TutorialClick> TutorialClicks() {
    return Clicks();
}

std::span<const int> TutorialSteps() {
    return kSteps;
}

// Tests membership, not a range: 22 lies between two pages but is no step.
bool IsTutorialStep(int step) {
    return std::find(std::begin(kSteps), std::end(kSteps), step) != std::end(kSteps);
}

// Copies the row's text into strings the caller owns. An unknown step gives a page with an empty
// title, no paragraphs and no picture, so the caller needs no null test.
TutorialPage TutorialPageText(int step) {
    for (const PageRow& p : Pages()) {
        if (p.step != step) continue;
        TutorialPage page{p.title, {}, p.picture};
        for (const char* paragraph : p.paragraphs) page.paragraphs.emplace_back(paragraph);
        return page;
    }
    return {};
}

// The range covers gaps in the numbering as well, so a page added at 14 or 22 would get the button
// without a change here.
bool QuitTutorialOffered(int step) {
    return step >= 10 && step <= 29;
}

int TutorialGuideRow(int step) {
    if (step >= 1 && step <= 13) return 400;
    if (step >= 20 && step <= 24) return 401;
    if (step >= 25 && step <= 29) return 402;
    // Integer division turns the tens into rows: 30 to 39 give 403, 47 gives 403 + 17 / 10 = 404,
    // and 60 gives 406.
    if (step >= 30 && step <= 69) return 403 + (step - 30) / 10;
    // The window takes 0 as no picture; steps between the ranges, such as 14 to 19, end here.
    return 0;
}

// Asked when the window is activated, not when a click turns the page, so the move from 55 to 56
// follows the click record instead. A step that falls to Stay, such as 25 or 35, keeps the place
// the window last had.
TutorialPlacement TutorialPlacementAt(int step) {
    switch (step) {
        case 5:
        case 10:
        case 20:
        case 30:
        case 40:
        case 50:
        case 60:
            return TutorialPlacement::Centre;
        case 55:
            return TutorialPlacement::RightOfBattlefield;
        default:
            return TutorialPlacement::Stay;
    }
}

int TutorialBattlefieldLeft(int width) {
    // Keeps the right edge at x = 740 whatever the width: a window 339 wide starts at 401.
    return 740 - width;
}

TutorialPlace TutorialPlaceOnScreen(int x, int y, int width, int height) {
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow, so
    // a window larger than the screen ends up at 0. The move from 42 to 43 shows the limit at
    // work: a window 236 high asked for at y = 380 is put at 600 - 236 = 364.
    return {std::clamp(x, 0, std::max(0, 800 - width)), std::clamp(y, 0, std::max(0, 600 - height))};
}

bool TutorialOpens(int current, int step) {
    // Equal steps pass because a closing page may already have moved the tutorial on to the page
    // that opens next: 13 leaves 20, and 20 can then open. At 35, a call for 30 is refused and one
    // for 40 goes ahead.
    return IsTutorialStep(step) && step >= current;
}

}  // namespace dm
