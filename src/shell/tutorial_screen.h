// The tutorial window TutorialPageScreen: a small box over the briefing, the map, the market, the station
// screen and the battlefield that explains the screen beneath, one page per click, and leaves
// hints and pointer arrows on that screen when it closes. The step machine is in tutorial.h; the
// window's tag is the step.
#pragma once

#include <string>
#include <vector>

#include "platform/button_row.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/tutorial.h"

namespace dm {

struct World;

class TutorialPageScreen : public Form {
public:
    explicit TutorialPageScreen(World& w);

    using ButtonSpec = ButtonRow<TutorialPageScreen>;
    SpeedButton& ButtonFor(const ButtonSpec& row);

    // Opens the window modally at `step` while the tutorial runs, unless the window is already up
    // or the tutorial is past that step. Returns once it closed and wrote its hints.
    void Open(int step);
    int Step() const { return Tag; }
    // Puts the window at a step without showing it; its next paint shows that page.
    void SetStep(int step) { Tag = pending_ = step; }
    // A new mission starts the tutorial from its first page.
    void Restart();
    // The hints the last closed page left on `screen`, for screens that draw them on every paint.
    void PaintHints(TutorialScreen screen, dm::Canvas& c) const;

    void FormActivate();
    void FormPaint();
    void FormClick();
    void OnCloseClick();

    SpeedButton closeButton{*this};

private:
    void PaintPage();
    void AfterClose(const TutorialClick& click);
    void EndTutorial();

    World& w_;
    int pending_ = 0;  // the step the next paint shows
    const TutorialClick* closedBy_ = nullptr;
    const TutorialClick* hints_ = nullptr;  // the page whose hints stand on a screen
    bool ended_ = false;
};

// A line of a page as the window draws it: its text, its top and the width it had room for
// (less beside the guide's picture in the top right corner).
struct TutorialLine {
    std::string text;
    int y, room;
    int paragraph;  // which of the page's paragraphs it belongs to
};
// The page's paragraphs wrapped to a window `width` wide, a paragraph never ending in a word alone
// on its last line.
std::vector<TutorialLine> TutorialPageLines(const World& w, int step, int width);
// The top of "Click to continue" in a window `height` high: the lines end above it.
int TutorialContinueTop(const World& w, int height);

// A pointer arrow: a red triangle outlined in yellow, its tip at (x, y), its base 24 pixels wide
// and 50 pixels behind the tip (direction 1 base to the right, 2 below, 3 to the left, 4 above).
void DrawTutorialArrow(dm::Canvas& c, int x, int y, int direction);
// A hint on a screen: bold yellow over a red shadow.
void DrawTutorialHint(dm::Canvas& c, const World& w, int x, int y, const char* text);

}  // namespace dm
