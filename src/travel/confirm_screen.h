// The travel confirmation (TravelConfirmScreen): the destination's panel, the station there, the distance and
// the flight time; "TRAVEL" confirms, a click anywhere else cancels.
#pragma once

#include <span>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "travel/travel.h"

namespace dm {

struct World;

class TravelConfirmScreen : public Form {
public:
    TravelConfirmScreen(World& w, int destination);

    using ButtonSpec = ButtonRow<TravelConfirmScreen>;
    static std::span<const ButtonSpec> ButtonTable();
    Button& ButtonFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void FormClick();
    void OnTravelClick();

    const TravelConfirmation& Confirmation() const { return confirmation_; }

    Button travelButton{*this};

private:
    World& w_;
    int destination_;
    TravelConfirmation confirmation_;
};

// Shows the confirmation for a destination; true when the player pressed "TRAVEL".
bool ConfirmTravel(World& w, int destination);

}  // namespace dm
