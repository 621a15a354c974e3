/*
 * Asks the player to confirm a flight and reports the answer through the modal result.
 * ConfirmTravel runs the dialog; activation decides whether TRAVEL can be pressed, and painting
 * prepares the texts and the flight time for the destination. The button ends with mrOk, while
 * Escape or a click on the form's ground ends with mrCancel.
 */
#include "travel/confirm_screen.h"

#include <cmath>

#include "data/world.h"
#include "shell/drawings_ui.h"

namespace dm {

namespace {

constexpr int kWidth = 269;
constexpr int kHeight = 250;

// clang-format off
const TravelConfirmScreen::ButtonSpec kButtons[] = {
    // caption   x    y    w    h   hint                 handler
    {"TRAVEL",  40, 203, 185,  25, "Fly there (Enter)", &TravelConfirmScreen::OnTravelClick},
};
// clang-format on

void CentredLine(dm::Canvas& c, int y, const std::string& text) {
    c.Brush.Clear = true;
    c.TextOut((kWidth - c.TextWidth(text)) / 2, y, text);
    c.Brush.Clear = false;
}

}  // namespace

std::span<const TravelConfirmScreen::ButtonSpec> TravelConfirmScreen::ButtonTable() {
    return kButtons;
}

Button& TravelConfirmScreen::ButtonFor(const ButtonSpec& row) {
    // Listed in the order of kButtons; a new row needs its button at the same place here.
    Button* const buttons[] = {&travelButton};
    return RowControl(kButtons, buttons, row);
}

TravelConfirmScreen::TravelConfirmScreen(World& w, int destination) : w_(w), destination_(destination) {
    Name = "TravelConfirmScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = RGB(120, 160, 210);
    BindButtonRows(*this, kButtons, &TravelConfirmScreen::ButtonFor, [&w](Button& b, const ButtonSpec&) {
        b.Font = MakeFont(static_cast<int>(std::lround(9 * w.UiScale)), clBlack, true);
    });
    travelButton.Default = true;  // Enter flies; Esc stays, as a click beside the button does
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) FormClick();
    };
}

void TravelConfirmScreen::FormActivate() {
    // Countries count from 1. With a destination outside the range the dialog still opens, but it
    // can only be cancelled, and FormPaint stops after the background.
    if (destination_ < 1 || destination_ > kCountryCount) {
        DevDiagnostic(w_, " U52PUT NEMA DES T ZEMLJU");
        travelButton.Enabled = false;
        return;
    }
    // There is no flight to the country the agency is already in.
    travelButton.Enabled = destination_ != w_.gs.location;
}

void TravelConfirmScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Draw(0, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\NEBO1.JPG"));
    DrawFrameShadow(c, Width, Height);
    c.Pen.Color = clBlack;
    c.MoveTo(10, 35);
    c.LineTo(Width - 10, 35);
    if (destination_ < 1 || destination_ > kCountryCount) return;
    // Building the lines also stores the flight time in gs.flightTime for the flight.
    confirmation_ = PrepareTravelConfirmation(w_, destination_);
    // The panel starts below the rule at y 35, which would otherwise cut through the name.
    DrawCountryPanel(c, w_, 50, 40, destination_);

    c.Font = ScaledFont(w_, 8, clBlack);
    CentredLine(c, Height - 15, "Click to cancel");
    int lineWidth = c.TextWidth(confirmation_.stationLine);
    CentredLine(c, 150, confirmation_.stationLine);
    if (confirmation_.stationKind != 0) {
        const GamePictureLists& lists = SharedPictureLists();
        // Kind 0 means no station, so kind 1 has the first icon.
        c.Draw((kWidth + lineWidth) / 2 + 3, 150, lists.stationIcons[confirmation_.stationKind - 1]);
    }
    CentredLine(c, 165, confirmation_.distanceLine);
    c.Font = ScaledFont(w_, 9, clYellow, true);
    int x = (kWidth - c.TextWidth(confirmation_.flightLine)) / 2;
    ShadowText(c, x, 180, confirmation_.flightLine, clBlack, clYellow);
}

void TravelConfirmScreen::FormClick() {
    ModalResult = mrCancel;
    Close();
}

void TravelConfirmScreen::OnTravelClick() {
    PlayEffect(w_, kClickEffect);
    ModalResult = mrOk;
    Close();
}

bool ConfirmTravel(World& w, int destination) {
    // The dialog lives for this one question; closing it in another way than by TRAVEL counts as a
    // refusal.
    TravelConfirmScreen dialog(w, destination);
    return dialog.ShowModal() == mrOk;
}

}  // namespace dm
