/*
 * Plays one leg of a flight as a modal animation that ends by itself. The leg's mode and step
 * count give the start and end points and the aircraft picture; activation starts a short timer,
 * which runs Animate once. Animate changes the positions and flags that DrawFrame reads, so a
 * repaint in between shows the same moment.
 */
#include "travel/flight_screen.h"

#include <algorithm>
#include <cmath>

#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 451;
constexpr int kHeight = 285;
constexpr int kStartX = 20;
constexpr int kStepPixels = 10;
constexpr int kFlightY = 20;
// The whole route: 30 steps of 10 pixels.
constexpr int kRouteEndX = kStartX + 30 * kStepPixels;

}  // namespace

std::string FlightPicturePath(const World& w, int mode) {
    int cargo = 0, other = 0;
    for (int s = 1; s <= kMaxUnitSlots; ++s) {
        const TUnitSlot& u = w.UnitSlots[s];
        // Counts the air units at location 0. Attack helicopters are in neither number, so they do
        // not change the picture.
        if (u.unit == 0 || u.location != 0 || u.category != kAirForce) continue;
        if (u.subtype == subtype::kCargoPlane)
            ++cargo;
        else if (u.subtype != subtype::kAttackHelicopter)
            ++other;
    }
    // Each number must stay one digit in the file name: seven cargo planes and two others give
    // AV52.BMP.
    cargo = std::min(cargo, 5);
    other = std::min(other, 5);
    std::string prefix = mode == kFlightReturn ? "RAV" : "AV";
    return w.AppDir + "\\SLI\\SCR\\LET\\" + prefix + std::to_string(cargo) + std::to_string(other) + ".BMP";
}

int FlightStartX(const FlightAnimation& f) {
    bool afterInterception = f.mode == kFlightContinue || f.mode == kFlightReturn;
    // The later legs begin where the intercepted one stopped: after 12 steps that is 12 * 10 + 20
    // = 140.
    return afterInterception ? f.Steps() * kStepPixels + kStartX : kStartX;
}

int FlightEndX(const FlightAnimation& f) {
    switch (f.mode) {
        case kFlightReturn:
            return kStartX;
        case kFlightContinue:
            return kRouteEndX;
        default:
            return kStartX + f.Steps() * kStepPixels;
    }
}

FlightScreen::FlightScreen(World& w, const FlightAnimation& flight) : w_(w), flight_(flight) {
    Name = "FlightScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = RGB(120, 160, 210);
    background_.LoadFromFile(w.AppDir + "\\SLI\\SCR\\NEBO.jpg");
    aircraft_.LoadFromFile(FlightPicturePath(w, flight.mode));
    aircraft_.SetTransparentColor(clFuchsia);
    // Aside from the game's standard generator, which the rules draw from next (the engine shows
    // no flight).
    StandardGenerator standard(w.clock.Peek());
    int enemy = 1 + static_cast<int>(standard() % 3);
    enemy_.LoadFromFile(w.AppDir + "\\SLI\\SCR\\LET\\EN" + std::to_string(enemy) + ".BMP");
    enemy_.SetTransparentColor(clFuchsia);
    aircraftX = FlightStartX(flight);
    startTimer.Interval = 50;
    startTimer.OnTimer = [this] {
        // Switched off first, so the timer fires once for an activation and cannot start a second
        // run.
        startTimer.SetEnabled(false);
        Animate();
    };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
}

void FlightScreen::FormActivate() {
    startTimer.SetEnabled(true);
}

void FlightScreen::DrawFrame() {
    dm::Canvas& c = Canvas;
    if (!background_.Empty())
        c.Draw(0, 0, background_);
    else {
        c.Brush.Color = Color;
        c.FillRect(Rect(0, 0, Width, Height));
    }
    if (enemyShown) c.Draw(enemyX_, kFlightY, enemy_);
    c.Draw(aircraftX, kFlightY, aircraft_);
    if (interceptShown) {
        c.Font = ScaledFont(w_, 12, clRed, true);
        c.Brush.Clear = true;
        c.TextOut(160, 10, "INTERCEPT!");
        c.Brush.Clear = false;
    }
    DrawFrameShadow(c, Width, Height);
}

void FlightScreen::FormPaint() {
    DrawFrame();
}

void FlightScreen::Animate() {
    const int steps = flight_.Steps();
    const int start = FlightStartX(flight_);
    const int end = FlightEndX(flight_);
    if (flight_.mode == kFlightReturn) {
        enemyX_ = start + 90;
        enemyShown = true;
        DrawFrame();
        App().Pause(75);
    }
    for (int i = 1; i <= steps; ++i) {
        // Worked out from the start each time, so rounding does not add up and the last step lands
        // exactly on the end. Continuing from 140 to 320 in 12 steps moves 15 pixels a step. With
        // no steps the loop, and so the division, is skipped.
        aircraftX = start + static_cast<int>(std::lround(double(end - start) * i / steps));
        DrawFrame();
        App().Pause(40);
    }
    if (flight_.mode == kFlightIntercept) {
        // This puts the enemy 90 pixels ahead of the aircraft: after 12 steps 20 + 110 + 120 - 20
        // = 230 against 140. The returning leg starts with it at the same place, 140 + 90.
        enemyX_ = start + 110 + steps * kStepPixels - 20;
        enemyShown = true;
        DrawFrame();
        App().Pause(75);
        interceptShown = true;
        DrawFrame();
        App().Pause(1100);
    }
    ModalResult = mrOk;
    Close();
}

void ShowFlightScreen(World& w, const FlightAnimation& flight) {
    FlightScreen form(w, flight);
    form.ShowModal();
}

}  // namespace dm
