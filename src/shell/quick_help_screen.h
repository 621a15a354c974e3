// The quick help QuickHelpScreen: one full-window picture of help for the screen that opened it, closed
// by a click anywhere; "MORE HELP" opens the complete help document.
#pragma once

#include <string>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

// The pages: 1 map, 2 battlefield, 3 market, 4 mission end and statistics, 5 station screen.
constexpr int kQuickHelpPages = 5;
// "\HELP\QHELP...gif" of a page, or empty for a page that does not exist.
std::string QuickHelpPicture(int page);
// Navy behind the map and market pages, yellow behind the others.
Color QuickHelpColour(int page);

class QuickHelpScreen : public Form {
public:
    explicit QuickHelpScreen(World& w);

    using ButtonSpec = ButtonRow<QuickHelpScreen>;
    SpeedButton& ButtonFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void OnMoreHelpClick();

    Image pageImage{*this};
    SpeedButton moreHelpButton{*this};

private:
    World& w_;
};

// Shows page `page` modally over the calling screen and returns when it is closed.
void ShowQuickHelp(World& w, int page);

}  // namespace dm
