// The mission briefing BriefingScreen: the mission, its objective and briefing on the left, the
// agency's units and stations on the right. A click anywhere closes it.
#pragma once

#include <functional>

#include "platform/form.h"

namespace dm {

struct World;

class BriefingScreen : public Form {
public:
    explicit BriefingScreen(World& w);

    void FormPaint();
    void FormClick();

    // The tutorial's first page, half a second after the briefing of the tutorial mission shows.
    std::function<void()> OnTutorial;
    Timer tutorialTimer;

private:
    void PaintLeftHalf();
    void PaintRightHalf();
    World& w_;
};

constexpr int kBriefingCards = 24;
constexpr int kBriefingCardPitch = 75;  // four unit cards to a row

}  // namespace dm
