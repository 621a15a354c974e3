// The tutorial's step machine without a window: a player's walk through every page, the places
// the window goes, what may open a page, and what each page leaves on the screen beneath.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "shell/tutorial.h"

namespace dm {
namespace {

// The window as the step machine moves it: its step, place, size and whether it is up.
struct WindowModel {
    // Survives closing the window, because the next opening is judged against it; 0 stands before
    // the first page.
    int step = 0;
    int x = 0, y = 0, w = kTutorialWidth, h = kTutorialHeight;
    bool up = false;
    bool ended = false;
    TutorialScreen hintsOn = TutorialScreen::None;

    // Ignores the call while a page is up or when the step lies behind the one reached, as when
    // the briefing asks for 5 again after its pages have moved the step on to 20. A refusal
    // changes nothing, not even the hints.
    void Open(int s) {
        if (up || !TutorialOpens(step, s)) return;
        step = s;
        up = true;
        hintsOn = TutorialScreen::None;
        // Uses the current size, which an earlier click may have changed. Placements other than
        // the two handled here leave the window where it is.
        if (TutorialPlacementAt(s) == TutorialPlacement::Centre) x = (800 - w) / 2, y = (600 - h) / 2;
        if (TutorialPlacementAt(s) == TutorialPlacement::RightOfBattlefield)
            x = TutorialBattlefieldLeft(w), y = 100;
    }
    // Follows the table's entry for the current step. Ending is tested first, then closing, and
    // only a click that does neither moves on to `next`.
    void Click() {
        const TutorialClick* c = TutorialClickAt(step);
        if (!up || c == nullptr) return;
        if (c->end) {
            up = false, ended = true;
            return;
        }
        if (c->close) {
            up = false;
            // Zero means the step stays as it is; page 13 names 20 instead, so the map's first
            // page is already waited for.
            if (c->tagAfter != 0) step = c->tagAfter;
            hintsOn = c->hintsOn;
            return;
        }
        step = c->next;
        // The new size has to be in place before the move below, since the place on the screen is
        // worked out from it.
        if (c->width > 0) w = c->width, h = c->height;
        // A negative moveX means the window stays put.
        if (c->moveX >= 0) {
            const TutorialPlace p = TutorialPlaceOnScreen(c->moveX, c->moveY, w, h);
            x = p.x, y = p.y;
        }
    }
};

// Plays one table of events on a single model, so each row depends on the state the earlier rows
// left. Opening 40 after page 34 skips the waiting step 35, which is allowed because openings may
// jump ahead.
TEST(TutorialSteps, APlayersWalkShowsEveryPageInOrderAndEndsTheTutorial) {
    // Each event: a screen opens a page (open > 0) or the player clicks the window (open == 0);
    // then the page on show (0: the window is closed) and the screen that carries hints.
    struct Event {
        const char* what;
        int open;
        int shown;
        TutorialScreen hints;
    };
    using S = TutorialScreen;
    // clang-format off
    const Event walk[] = {
        {"briefing timer",        5,  5, S::None},
        {"click",                 0, 10, S::None},
        {"click",                 0, 11, S::None},
        {"click",                 0, 12, S::None},
        {"click",                 0, 13, S::None},
        {"click",                 0,  0, S::Briefing},
        {"briefing again",        5,  0, S::Briefing},  // the tutorial never goes back
        {"map timer",            20, 20, S::None},
        {"click",                 0, 21, S::None},
        {"click",                 0,  0, S::Map},
        {"North America",        25, 25, S::None},
        {"click",                 0, 26, S::None},
        {"click",                 0, 27, S::None},
        {"click",                 0,  0, S::Map},
        {"North America again",  25,  0, S::Map},
        {"market timer",         30, 30, S::None},
        {"click",                 0, 31, S::None},
        {"click",                 0, 32, S::None},
        {"click",                 0, 33, S::None},
        {"click",                 0, 34, S::None},
        {"click",                 0,  0, S::Market},
        {"market again",         30,  0, S::Market},
        {"station timer",        40, 40, S::None},
        {"click",                 0, 41, S::None},
        {"click",                 0, 42, S::None},
        {"click",                 0, 43, S::None},
        {"click",                 0,  0, S::Station},
        {"battlefield start",    50, 50, S::None},
        {"click",                 0, 51, S::None},
        {"click",                 0, 52, S::None},
        {"click",                 0, 53, S::None},
        {"click",                 0,  0, S::None},
        {"finish deploy",        55, 55, S::None},
        {"click",                 0, 56, S::None},
        {"click",                 0,  0, S::None},
        {"map timer",            60, 60, S::None},
    };
    // clang-format on
    WindowModel win;
    for (const Event& e : walk) {
        SCOPED_TRACE(std::string(e.what) + " -> " + std::to_string(e.shown));
        if (e.open > 0) {
            // A refused opening must not raise the window; the rows that expect this come while it
            // is closed, so `up` has to stay false.
            const bool wasUp = win.up;
            win.Open(e.open);
            if (e.shown == 0) {
                EXPECT_EQ(win.up, wasUp);
            }
        } else {
            win.Click();
        }
        EXPECT_EQ(win.up ? win.step : 0, e.shown);
        EXPECT_EQ(win.hintsOn, e.hints);
        // Wherever it goes, the window stays on the 800 x 600 screen.
        EXPECT_GE(win.x, 0);
        EXPECT_GE(win.y, 0);
        EXPECT_LE(win.x + win.w, 800);
        EXPECT_LE(win.y + win.h, 600);
    }
    // The walk stops with page 60 still up; this last click ends the tutorial instead of closing a
    // page.
    win.Click();
    EXPECT_TRUE(win.ended);
    EXPECT_FALSE(win.up);
}

TEST(TutorialSteps, ClosingPagesLeaveTheStepTheNextScreenWaitsFor) {
    struct Case {
        int step;
        int waitsAt;
        bool mapTimer;
    };
    // After the briefing the map opens its page; after the market and the station screen the map
    // shows its own hints; after the battle the map closes the tutorial.
    const Case cases[] = {{13, 20, false}, {21, 21, false}, {27, 27, false}, {34, 35, true},
                          {35, 35, true},  {43, 50, true},  {53, 53, false}, {56, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const TutorialClick* click = TutorialClickAt(c.step);
        ASSERT_NE(click, nullptr);
        EXPECT_TRUE(click->close);
        // A tagAfter of 0 keeps the current step: page 21 waits at 21, while page 13 moves on to
        // 20 and page 34 to 35.
        EXPECT_EQ(click->tagAfter != 0 ? click->tagAfter : c.step, c.waitsAt);
        EXPECT_EQ(click->enableMapTimer, c.mapTimer);
    }
}

// Checks the page list and the click table against each other: a page without a click, or a click
// leading to a number that is no page, would leave the player stuck.
TEST(TutorialSteps, EveryPageHasItsTextAndEveryClickLeadsToAPage) {
    for (int step : TutorialSteps()) {
        SCOPED_TRACE(step);
        const TutorialPage page = TutorialPageText(step);
        EXPECT_FALSE(page.title.empty());
        EXPECT_NE(TutorialGuideRow(step), 0);
        EXPECT_NE(TutorialClickAt(step), nullptr);
    }
    for (const TutorialClick& c : TutorialClicks()) {
        SCOPED_TRACE(c.step);
        EXPECT_TRUE(c.next == 0 || IsTutorialStep(c.next));
        EXPECT_TRUE(c.tagAfter == 0 || IsTutorialStep(c.tagAfter));
        // A closing or ending click has no next page, and a click that does neither must name one,
        // or the step would become 0.
        EXPECT_EQ(c.next != 0, !c.close && !c.end);
        for (const TutorialHint& h : c.hints) {
            EXPECT_GE(h.x, 0);
            EXPECT_LT(h.x, 800);
            EXPECT_LT(h.y, 600);
        }
        for (const TutorialArrow& a : c.arrows) {
            EXPECT_GE(a.direction, 1);
            EXPECT_LE(a.direction, 4);
        }
    }
    EXPECT_EQ(TutorialClickAt(7), nullptr);  // an unknown step does nothing
    EXPECT_EQ(TutorialPageText(60).paragraphs.back(), "Good luck. You`ll need it...");
    EXPECT_EQ(TutorialPageText(5).paragraphs.size(), 5u);  // the five basic tasks
    EXPECT_EQ(TutorialPageText(52).picture, "\\HELP\\unitstandard.jpg");
}

TEST(TutorialSteps, EveryPageOpensWithItsOwnTitle) {
    const struct {
        int step;
        const char* title;
    } cases[] = {
        {5, "Generally, basic game tasks will be to:"},
        {10, "MISSION BRIEFING WINDOW"},
        {11, "MISSION OBJECTIVE"},
        {12, "YOUR INITIAL UNITS"},
        {13, "YOUR INITIAL STATIONS"},
        {20, "This is a main World Map Screen"},
        {21, "YOUR CURRENT SITUATION"},
        {25, "CONTINENT MAP SCREEN"},
        {26, "COUNTRY ATTRIBUTES"},
        {27, "YOU & YOUR AGENCY DATA"},
        {30, "COUNTRY MARKET"},
        {31, "COUNTRY MARKET WINDOW"},
        {32, "CARGO LOAD WINDOW"},
        {33, "WORLD MARKET WINDOW"},
        {34, "BUTTONS"},
        {35, "Click Visit Station"},
        {40, "You can build stations anywhere in the"},
        {41, "STATION ATTRIBUTES"},
        {42, "Station can contain your agency units"},
        {43, "Transfer Units to / from the Station"},
        {50, "Combat takes place here, in Combat screen"},
        {51, "COMBAT TYPES"},
        {52, "COMBAT UNIT"},
        {53, "DEPLOYMENT"},
        {55, "COMBAT VICTORY"},
        {56, "COMBAT MOVEMENT"},
        {60, "END OF TUTORIAL"},
    };
    for (const auto& c : cases) EXPECT_EQ(TutorialPageText(c.step).title, c.title) << c.step;
    // Equal counts make a new page fail here until it gets a row; the loop above cannot notice a
    // page that the table leaves out.
    EXPECT_EQ(std::size(cases), TutorialSteps().size());  // every page of the tutorial is listed
}

// Step 29 is no page, yet Quit is offered there, so the answer follows the step number and not the
// page list. The rows put the upper end of the range between 29 and 30, and the lower end above 5
// and no higher than 10.
TEST(TutorialSteps, QuitIsOfferedOnTheBriefingAndMapPagesOnly) {
    const struct {
        int step;
        bool offered;
    } cases[] = {{5, false}, {10, true}, {13, true},  {21, true},
                 {27, true}, {29, true}, {30, false}, {60, false}};
    for (const auto& c : cases) EXPECT_EQ(QuitTutorialOffered(c.step), c.offered) << c.step;
}

TEST(TutorialSteps, TheGuideChangesWithTheScreenExplained) {
    const struct {
        int step, row;
    } cases[] = {{5, 400},  {13, 400}, {20, 401}, {21, 401}, {25, 402}, {27, 402}, {30, 403},
                 {35, 403}, {40, 404}, {43, 404}, {50, 405}, {56, 405}, {60, 406}, {15, 0}};
    // The row moves up by one with each group of pages, from 400 for the briefing to 406 for the
    // end; 15 belongs to no page and gives 0.
    for (const auto& c : cases) EXPECT_EQ(TutorialGuideRow(c.step), c.row) << c.step;
}

// A step opens when it is a page and not lower than the current one. Equal steps must pass, since
// a closing click may leave the step on the page to open next, as 13 does with 20. Gaps are fine:
// 21 to 30 skips the continent pages 25 to 27.
TEST(TutorialSteps, OpeningsGoOnlyForward) {
    const struct {
        int current, step;
        bool opens;
    } cases[] = {
        {0, 5, true},    {20, 20, true}, {21, 25, true}, {27, 25, false}, {21, 30, true},
        {35, 30, false}, {35, 40, true}, {50, 50, true}, {35, 50, true},  {53, 55, true},
        {60, 55, false}, {60, 60, true}, {0, 7, false},  // not a page
    };
    for (const auto& c : cases)
        EXPECT_EQ(TutorialOpens(c.current, c.step), c.opens) << c.current << " " << c.step;
}

}  // namespace
}  // namespace dm
