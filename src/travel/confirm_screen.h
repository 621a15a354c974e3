// The travel confirmation (TF_PUT): the destination's panel, the station there, the distance and
// the flight time; "TRAVEL" confirms, a click anywhere else cancels.
#pragma once

#include <span>

#include "platform/controls.h"
#include "platform/form.h"
#include "travel/travel.h"

namespace dm {

struct World;

class TF_PUT : public Form {
public:
    TF_PUT(World& w, int destination);

    struct ButtonSpec {
        const char* caption;
        int x, y, w, h;
        void (TF_PUT::*handler)();
    };
    static std::span<const ButtonSpec> ButtonTable();

    void FormActivate();
    void FormPaint();
    void FormClick();
    void btTRAVELClick();

    const TravelConfirmation& Confirmation() const { return confirmation_; }

    Button btTRAVEL{*this};

private:
    World& w_;
    int destination_;
    TravelConfirmation confirmation_;
};

// Shows the confirmation for a destination; true when the player pressed "TRAVEL".
bool ConfirmTravel(World& w, int destination);

}  // namespace dm
