// The tutorial's step machine: which page follows which on a click, where the window goes, what
// each page says, which screen may open which page, and the hints and pointer arrows a closing
// page leaves on the screen beneath. The window itself is in tutorial_screen.h.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace dm {

// The screens the tutorial explains and writes on.
enum class TutorialScreen { None, Briefing, Map, Market, Station, Battlefield };

// The steps that other screens open.
constexpr int kTutorialBriefingStep = 5;
constexpr int kTutorialMapStep = 20;
constexpr int kTutorialContinentStep = 25;
constexpr int kTutorialMarketStep = 30;
constexpr int kTutorialVisitStationStep = 35;
constexpr int kTutorialStationStep = 40;
constexpr int kTutorialCombatStep = 50;
constexpr int kTutorialDeployedStep = 55;
constexpr int kTutorialEndStep = 60;

constexpr int kTutorialWidth = 339, kTutorialHeight = 236;

// Text written on a screen: bold, shadowed, at (x, y) of that screen.
struct TutorialHint {
    int x, y;
    const char* text;
};
// A pointer arrow, tip at (x, y); direction 1 base to the right of the tip, 2 below, 3 to the
// left, 4 above.
struct TutorialArrow {
    int x, y, direction;
};

// What a click on the window does at a step. Fields left at their defaults do nothing.
struct TutorialClick {
    int step;
    int next = 0;                 // the next page, shown in the same window (0: none)
    int moveX = -1, moveY = -1;   // the window's new place (-1: stays)
    int width = 0, height = 0;    // the window's new size (0: stays)
    bool close = false;           // the window closes
    int pauseMs = 0;              // a short wait before the hints are written
    int tagAfter = 0;             // the step the closed window waits at (0: stays)
    bool enableMapTimer = false;  // the map shows the next hint on its own
    bool showTransfer = false;    // the station screen's transfer button alone
    bool end = false;             // the tutorial is over
    TutorialScreen hintsOn = TutorialScreen::None;
    std::vector<TutorialHint> hints = {};
    std::vector<TutorialArrow> arrows = {};
};

// What the map writes on every tick of its timer while the tutorial waits at a step: "Click
// Visit Station" at 35 and "Click" / "Rob The Bank" at 50, each with its pointer.
struct TutorialWaitingHints {
    int step;
    std::vector<TutorialHint> hints;
    std::vector<TutorialArrow> arrows;
};
const TutorialWaitingHints* TutorialMapHintsAt(int step);

// The click of a step, or nothing for a step where a click does nothing.
const TutorialClick* TutorialClickAt(int step);
std::span<const TutorialClick> TutorialClicks();

// Every step the window can show, in order.
std::span<const int> TutorialSteps();
bool IsTutorialStep(int step);

// A page: the title line, the explanation in paragraphs (an empty one is a half-line gap) and an
// extra picture (a game path, or empty). The window wraps the paragraphs to its width.
struct TutorialPage {
    std::string title;
    std::vector<std::string> paragraphs;
    std::string picture;
};
TutorialPage TutorialPageText(int step);

// "Quit Tutorial" is offered on the briefing and the world map pages (10..29).
bool QuitTutorialOffered(int step);
// The guide's picture beside the text: catalogue rows 400..406 by the tens of the step.
int TutorialGuideRow(int step);

// Where the window stands when a page is opened.
enum class TutorialPlacement { Stay, Centre, RightOfBattlefield };
TutorialPlacement TutorialPlacementAt(int step);
// The window's left edge for the battlefield's deployment page.
int TutorialBattlefieldLeft(int width);
// A place for the window that keeps all of it on the 800 x 600 screen (the station screen's
// transfer page would otherwise hang 16 pixels below it).
struct TutorialPlace {
    int x, y;
};
TutorialPlace TutorialPlaceOnScreen(int x, int y, int width, int height);

// Whether a screen's opening of page `step` goes ahead while the tutorial stands at `current`.
// Screens open their page every time they are shown; the tutorial never goes back to an earlier
// page, so a second visit to the market or the briefing leaves the tutorial where it is.
bool TutorialOpens(int current, int step);

inline constexpr const char* kQuitTutorialQuestion = "Are you sure you want to exit Tutorial?";
inline constexpr const char* kClosingTutorialText = "Closing Tutorial...";
inline constexpr const char* kClickToContinue = "Click to continue";

}  // namespace dm
