/*
 * Asks the player to confirm one market row and reports the answer, without changing the World.
 * Ask stores the row and runs the form modally; FormActivate fills the text lines and FormPaint
 * draws the unit from that row. The click handlers set ModalResult and close the form, which lets
 * Ask return.
 */
#include "trade/hire_screen.h"

#include <string>

#include "combat/combat_picture_screen.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/hiring.h"

namespace dm {

namespace {

constexpr int kWidth = 292;
constexpr int kHeight = 237;
const char* const kBackground = "\\SLI\\SCR\\FULL\\NEBO1.JPG";
constexpr const char* kCancelHint = "Click to cancel";

// clang-format off
const HireScreen::ButtonSpec kButtons[] = {
    // caption   x    y   w   h  hint  handler
    {"Buy",      5, 200, 81, 31, "",   &HireScreen::OnBuyClick},
    {"Cancel", 206, 200, 81, 31, "",   &HireScreen::OnCancelClick},
};
// clang-format on

}  // namespace

Button& HireScreen::ButtonFor(const ButtonSpec& row) {
    // Same order as the rows of kButtons, because the two are matched by position.
    Button* const buttons[] = {&buyButton, &cancelButton};
    return RowControl(kButtons, buttons, row);
}

HireScreen::HireScreen(World& w) : w_(w) {
    Name = "HireScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = clNavy;
    Label* lines[] = {&line1Label, &line2Label, &line3Label};
    const int tops[] = {113, 136, 158};
    for (int i = 0; i < 3; ++i) {
        Label& l = *lines[i];
        l.AutoSize = false;
        l.SetBounds(8, tops[i], 273, 20);
        l.Font = MakeFont(11, clWhite, true);
        l.Shadow = true;
        // The labels take up much of the form and get their own clicks, so they need the cancel
        // handler as well.
        l.OnClick = [this] { OnCancelClick(); };
    }
    BindButtonRows(*this, kButtons, &HireScreen::ButtonFor,
                   [](Button& b, const ButtonSpec&) { b.Font = MakeFont(10, clBlack, true); });
    buyButton.Default = true;
    cancelButton.Cancel = true;
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // A click anywhere else on the dialog cancels.
    OnClick = [this] { OnCancelClick(); };
}

bool HireScreen::Ask(int row) {
    // Set before ShowModal, because activation and painting both read it.
    row_ = row;
    // Clears the answer of an earlier use, so an old mrOk cannot count as a new one.
    ModalResult = mrNone;
    return ShowModal() == mrOk;
}

void HireScreen::FormActivate() {
    const auto lines = HireDialogLines(w_, row_);
    line1Label.Caption = lines[0];
    line2Label.Caption = lines[1];
    line3Label.Caption = lines[2];
    App().Present();
}

void HireScreen::FormPaint() {
    const Picture& back = SharedPicture(w_.AppDir + kBackground);
    if (!back.Empty()) Canvas.StretchDraw(Bounds(0, 0, kWidth, kHeight), back);
    // A row outside the list draws no unit; HireDialogLines gives empty lines for the same case.
    if (row_ >= 1 && row_ <= w_.MarketRows.count()) {
        const TStockEntry& entry = w_.MarketRows[row_];
        // Without its name lines: the card beside names the row, and the dialog's text follows.
        CombatPicture(Canvas, 50, 25, w_, entry.index, 0, 0, 1, 0);
        DrawUnitCard(Canvas, w_, 126, 25, entry.index);
    }
    Canvas.Font = ScaledFont(w_, 7, clWhite);
    Canvas.Brush.Clear = true;
    ShadowText(Canvas, 114, 221, kCancelHint, clWhite);
    Canvas.Brush.Clear = false;
    DrawFrameShadow(Canvas, kWidth, kHeight);
}

// Records the answer and nothing more; paying and taking the unit belong to CompleteHire.
void HireScreen::OnBuyClick() {
    PlayEffect(w_, kClickEffect);
    ModalResult = mrOk;
    Close();
}

// Shared by the Cancel button, the three labels and the form itself.
void HireScreen::OnCancelClick() {
    ModalResult = mrCancel;
    Close();
}

}  // namespace dm
