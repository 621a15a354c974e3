/*
 * Runs a modal choice among station kinds and carries out the purchase. ShowStationBuyScreen
 * builds the form, calls OpenStationBuy for the starting kind and captions, and turns the modal
 * result into 1 or 0. The chosen kind in kind_ is the state that links the parts: a click on a
 * picture changes it and repaints, the paint methods frame and describe it, and OnBuyClick passes
 * it to act::BuyStation. Which kinds may be chosen and what they cost is left to the trade
 * functions.
 */
#include "trade/station_buy_screen.h"

#include <string>
#include <utility>

#include "actions/actions.h"
#include "data/world.h"
#include "shell/drawings_ui.h"
#include "trade/panel_drawing_ui.h"
#include "trade/stations.h"

namespace dm {

namespace {

constexpr int kWidth = 395, kHeight = 366;
constexpr int kPictureWidth = 50, kPictureHeight = 36;  // the 140 x 100 pictures scaled down
constexpr int kPanelLeft = 36, kPanelTop = 90, kPanelRight = 364, kPanelBottom = 320;
constexpr int kLine = 19;
constexpr int kFigures = 210;  // profit and price end here

// clang-format off
const StationBuyButtonSpec kButtons[] = {
    // caption    x    y    w    h   hint                                       handler
    {"BUY",      36, 330, 150,  26, "Buy the selected station",                &StationBuyScreen::OnBuyClick},
    {"CANCEL",  214, 330, 150,  26, "Return without buying",                   &StationBuyScreen::OnCancelClick},
};
// clang-format on

using panel::Fill;
using panel::kShownKinds;
using panel::kStrengthColours;
using panel::kStrengthNames;

// The brush is clear while the text is written, so that no box is filled behind the letters, and
// solid again for the drawing that follows.
void Text(dm::Canvas& c, int x, int y, const std::string& text) {
    c.Brush.Clear = true;
    c.TextOut(x, y, text);
    c.Brush.Clear = false;
}

void RightText(dm::Canvas& c, int right, int y, const std::string& text) {
    Text(c, right - c.TextWidth(text), y, text);
}

void BlueLine(dm::Canvas& c, int y) {
    Fill(c, Rect(kPanelLeft + 6, y, kPanelRight - 6, y + 2), clBlue);
}

// A bar of `n` blocks over a black shadow.
void Bar(dm::Canvas& c, int x, int y, int n, dm::Color colour) {
    DrawPips(c, x, y, 9, colour, n, 2, 9);
}

}  // namespace

std::span<const StationBuyButtonSpec> StationBuyScreen::ButtonTable() {
    return kButtons;
}

Button& StationBuyScreen::ButtonFor(const StationBuyButtonSpec& def) {
    // The pointers stand in the order of the rows of kButtons, so a row added or moved there needs
    // the same change here.
    Button* const buttons[] = {&buyButton, &cancelButton};
    return RowControl(kButtons, buttons, def);
}

// Kinds count from 1: kind 1 starts at x = 36, kind 5 at 36 + 70 * 4 = 316. Painting and hit
// testing both use this rectangle, so they cannot drift apart.
Rect StationBuyScreen::KindPictureRect(int kind) {
    return Bounds(36 + 70 * (kind - 1), 30, kPictureWidth, kPictureHeight);
}

StationBuyScreen::StationBuyScreen(World& w, TradeHooks trade) : w_(w), trade_(std::move(trade)) {
    Name = "StationBuyScreen";
    SetBounds(0, 0, kWidth, kHeight);
    CenterOnScreen();
    Color = clBlack;
    titleLabel.SetBounds(36, 5, 0, 0);
    titleLabel.Font = ScaledFont(w_, 12, clYellow, true);
    titleLabel.Shadow = true;
    BindButtonRows(
        *this, kButtons, &StationBuyScreen::ButtonFor,
        [this](Button& b, const StationBuyButtonSpec&) { b.Font = ScaledFont(w_, 10, clBlack, true); });
    cancelButton.Cancel = true;
    buyButton.Default = true;
    OnPaint = [this] { FormPaint(); };
    OnMouseDown = [this](MouseButton b, int x, int y) { FormMouseDown(b, x, y); };
}

void StationBuyScreen::OpenStationBuy() {
    // kind_ is set first, since the Enabled test below asks about it.
    kind_ = InitialStationKind(w_);
    titleLabel.Caption = StationScreenTitle(w_);
    buyButton.Caption = StationBuyCaption(w_);
    // With a Base there is nothing higher to buy.
    buyButton.Enabled = CanSelectStationKind(w_, kind_);
}

// ---- Paint ----

void StationBuyScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    c.Draw(0, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZA1.JPG"));
    PaintKinds();
    PaintDetail();
    DrawFrameShadow(c, Width, Height);
}

void StationBuyScreen::PaintKinds() {
    dm::Canvas& c = Canvas;
    const int present = PresentStationKind(w_);
    for (int kind = 1; kind <= kStationKindCount; ++kind) {
        const Rect r = KindPictureRect(kind);
        // The selection is tested first and wins over ownership. With kind 2 present and kind 3
        // selected, 1 and 2 are red, 3 is lime, 4 and 5 are silver.
        const dm::Color frame = kind == kind_ ? clLime : kind <= present ? clRed : clSilver;
        // A solid box 3 pixels larger on each side; the picture drawn over it leaves the rim as
        // the frame.
        Fill(c, Rect(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3), frame);
        c.StretchDraw(r, SharedPicture(w_.AppDir + "\\SLI\\SCR\\BAZ\\B" + std::to_string(kind) + ".JPG"));
    }
}

void StationBuyScreen::PaintDetail() {
    dm::Canvas& c = Canvas;
    Fill(c, Rect(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom), clSilver);
    // Keeps the index into StationKinds in range; otherwise the panel stays an empty silver box.
    if (kind_ < 1 || kind_ > kStationKindCount) return;
    const TStationKind& kind = w_.StationKinds[kind_];
    const int x = kPanelLeft + 8;
    int y = kPanelTop + 4;

    c.Font = ScaledFont(w_, 9, clBlack, true);
    Text(c, x, y + 4, "Station Type:");
    c.Font = ScaledFont(w_, 13, clNavy, true);
    Text(c, x + 100, y, kind.name.str());
    y += kLine + 5;
    BlueLine(c, y);

    y += 4;
    c.Font = ScaledFont(w_, 9, clBlack, true);
    Text(c, x, y, "Capacity: " + std::to_string(kind.capacity) + " units");
    Bar(c, x + 130, y + 3, kind.capacity, clYellow);
    y += kLine - 2;
    c.Font = ScaledFont(w_, 8, clBlack);
    Text(c, x, y, AdmissionCaption(kind_));
    y += kLine;
    BlueLine(c, y);

    y += 4;
    c.Font = ScaledFont(w_, 9, clBlack, true);
    Text(c, x, y, "Station Strength:");
    for (int i = 0; i < 4; ++i) {
        // Two by two: i = 0 and 1 share the first line, 2 and 3 the second, with the odd ones 160
        // pixels to the right.
        const int sx = x + (i % 2) * 160, sy = y + kLine * (1 + i / 2);
        c.Font = ScaledFont(w_, 8, clBlack, true);
        Text(c, sx, sy, kStrengthNames[i]);
        const int value = kind.defence[kShownKinds[i]];
        Text(c, sx + 42, sy, std::to_string(value));
        Bar(c, sx + 56, sy + 3, value, kStrengthColours[i]);
    }
    y += 3 * kLine;
    BlueLine(c, y);

    y += 4;
    c.Font = ScaledFont(w_, 9, clBlack, true);
    Text(c, x, y, "Features:");
    c.Font = ScaledFont(w_, 8, clBlack);
    int fy = y;
    for (const std::string& feature : StationFeatures(kind_)) {
        Text(c, x + 76, fy, feature);
        fy += kLine - 4;
    }
    y = fy + 2;
    BlueLine(c, y);

    y += 5;
    const int here = w_.gs.location;
    c.Font = ScaledFont(w_, 9, clBlack, true);
    Text(c, x, y, "Profit per day:");
    c.Font = ScaledFont(w_, 10, clGreen, true);
    RightText(c, kFigures, y, FormatMoney(StationProfit(w_, here, kind_)));
    c.Draw(kFigures + 6, y + 2, SharedPicture(w_.AppDir + "\\SLI\\SCR\\LOV\\GREENdolar.BMP"));
    y += kLine + 1;
    c.Font = ScaledFont(w_, 9, clBlack, true);
    Text(c, x, y, "PRICE:");
    c.Font = ScaledFont(w_, 10, clRed, true);
    RightText(c, kFigures, y, FormatMoney(UpgradeCost(w_, here, kind_)));
    c.Draw(kFigures + 6, y + 2, SharedPicture(w_.AppDir + "\\SLI\\SCR\\LOV\\REDdolar.BMP"));
}

// ---- Input and handlers ----

void StationBuyScreen::FormMouseDown(MouseButton b, int x, int y) {
    if (b != MouseButton::Left) return;
    for (int kind = 1; kind <= kStationKindCount; ++kind) {
        // A picture that may not be selected is passed over like a miss, so the click leaves the
        // selection and the screen as they were.
        if (!KindPictureRect(kind).Contains(x, y) || !CanSelectStationKind(w_, kind)) continue;
        kind_ = kind;
        Repaint();
        return;
    }
}

void StationBuyScreen::OnBuyClick() {
    PlayEffect(w_, kClickEffect);
    // On a refusal the screen stays open with the same kind selected; a refusal without a message
    // passes in silence.
    const Verdict bought = act::BuyStation(w_, kind_, trade_);
    if (!bought) {
        if (!bought.message.empty()) UiOf(w_).ShowMessage(bought.message, MessageIcon::Warning);
        return;
    }
    // ShowStationBuyScreen reads this result after the form closes; mrOk alone counts as a
    // purchase.
    ModalResult = mrOk;
    Close();
}

void StationBuyScreen::OnCancelClick() {
    PlayEffect(w_, kClickEffect);
    ModalResult = mrCancel;
    Close();
}

int ShowStationBuyScreen(World& w, const TradeHooks& trade) {
    StationBuyScreen form(w, trade);
    form.OpenStationBuy();
    return form.ShowModal() == mrOk ? 1 : 0;
}

}  // namespace dm
