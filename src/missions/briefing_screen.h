// The mission briefing TF_misija: the mission, its objective and briefing on the left, the
// agency's units and stations on the right. A click anywhere closes it.
#pragma once

#include "platform/form.h"

namespace dm {

struct World;

class TF_misija : public Form {
public:
    explicit TF_misija(World& w);

    void FormPaint();
    void FormClick();

private:
    void PaintLeftHalf();
    void PaintRightHalf();
    World& w_;
};

constexpr int kBriefingCards = 24;

}  // namespace dm
