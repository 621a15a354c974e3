// The flight animation (FlightScreen): the agency's aircraft crossing the sky for one leg of a flight,
// with the enemy at an interception.
#pragma once

#include <string>

#include "platform/form.h"
#include "platform/picture.h"
#include "travel/travel.h"

namespace dm {

struct World;

// "\SLI\SCR\LET\" + "AV" (or "RAV" returning) + cargo planes + other aircraft (each at most 5)
// + ".BMP", for the aircraft that fly with the agency.
std::string FlightPicturePath(const World& w, int mode);
// Where the aircraft starts: 20, or the interception point for the continuing and returning legs.
int FlightStartX(const FlightAnimation& f);
// Where the aircraft ends up after the leg.
int FlightEndX(const FlightAnimation& f);

class FlightScreen : public Form {
public:
    FlightScreen(World& w, const FlightAnimation& flight);

    void FormActivate();
    void FormPaint();
    // The whole leg, step by step (the timer starts it 50 ms after activation).
    void Animate();

    Timer startTimer;
    int aircraftX = 20;
    bool enemyShown = false;
    bool interceptShown = false;

private:
    void DrawFrame();
    World& w_;
    FlightAnimation flight_;
    Picture background_, aircraft_, enemy_;
    int enemyX_ = 0;
};

// Shows one leg modally; it closes itself.
void ShowFlightScreen(World& w, const FlightAnimation& flight);

}  // namespace dm
