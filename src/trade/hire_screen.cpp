#include "trade/hire_screen.h"

#include <string>

#include "combat/combat_picture_screen.h"
#include "data/drawings_ui.h"
#include "data/world.h"
#include "platform/application.h"
#include "trade/hiring.h"

namespace dm {

namespace {

constexpr int kWidth = 292;
constexpr int kHeight = 237;
const char* const kBackground = "\\SLI\\SCR\\FULL\\NEBO1.JPG";
constexpr const char* kCancelHint = "Click to cancel";

}  // namespace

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
        l.OnClick = [this] { OnCancelClick(); };
    }
    buyButton.SetBounds(5, 200, 81, 31);
    buyButton.Caption = "Buy";
    buyButton.Default = true;
    buyButton.Font = MakeFont(10, clBlack, true);
    buyButton.OnClick = [this] { OnBuyClick(); };
    cancelButton.SetBounds(206, 200, 81, 31);
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.Font = MakeFont(10, clBlack, true);
    cancelButton.OnClick = [this] { OnCancelClick(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // A click anywhere else on the dialog cancels.
    OnClick = [this] { OnCancelClick(); };
}

bool HireScreen::Ask(int row) {
    row_ = row;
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

void HireScreen::OnBuyClick() {
    PlayEffect(w_, kClickEffect);
    ModalResult = mrOk;
    Close();
}

void HireScreen::OnCancelClick() {
    ModalResult = mrCancel;
    Close();
}

}  // namespace dm
