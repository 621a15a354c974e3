/*
 * Shows the escort units in a modal form and turns clicks into selection, scrolling, repair and
 * sale. ShowEscortScreen builds the form, OpenEscort fills list_ with unit slots, and ShowModal
 * then runs it. Handlers change the state and call Repaint; FormPaint redraws everything from
 * list_, offset_ and the selection, and ends by setting which buttons are enabled. selected_ (a
 * display entry) and selectedSlot_ (a unit slot) describe the same unit and must be set and
 * cleared together.
 */
#include "trade/escort_screen.h"

#include <algorithm>
#include <utility>

#include "actions/actions.h"
#include "combat/combat_picture_screen.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/drawings_ui.h"
#include "trade/escort.h"
#include "trade/panel_drawing_ui.h"

namespace dm {

namespace {

constexpr int kLeft = 0, kTop = 43;
// Tall enough for the five rows of the list (and the sixth that a click may still reach).
constexpr int kWidth = 790, kHeight = 557;
constexpr int kPictureX = 244, kPictureY = 130;
constexpr int kCardX = 320, kCardY = 130;
constexpr int kPanelX = 572, kPanelY = 350;
constexpr int kSlideSteps = 3;
constexpr int kSlidePause = 50;

// clang-format off
const EscortButtonSpec kButtons[] = {
    // caption        x    y    w    h   hint                                   handler
    {"Repair Unit", 367, 296,  97,  25, "Repair the selected unit",            &EscortScreen::OnRepairClick},
    {"Sell Unit",   367, 332,  97,  25, "Sell the selected unit",              &EscortScreen::OnSellClick},
    {"UP",          211,  17,  41,  28, "Scroll the list up",                  &EscortScreen::OnUpClick},
    {"Down",        211,  45,  41,  28, "Scroll the list down",                &EscortScreen::OnDownClick},
    {"_",           680,   6,  20,  20, "Minimize",                            &EscortScreen::OnMinimizeClick},
    {"Close",       704,   6,  78,  20, "Return to the map",                   &EscortScreen::OnCloseClick},
};
// clang-format on

const Rect kListArea = Bounds(kEscortListX, kEscortListY, kEscortListWidth, kEscortListHeight);

using panel::Frame;

void Decoration(dm::Canvas& c, const World& w, int x, int y, const char* name) {
    c.Draw(x, y, SharedPicture(w.AppDir + "\\SLI\\SCR\\LABEL\\" + name, clWhite));
}

}  // namespace

std::span<const EscortButtonSpec> EscortScreen::ButtonTable() {
    return kButtons;
}

// The array must follow the row order of kButtons, where Minimize comes before Close, although the
// class declares closeButton first.
SpeedButton& EscortScreen::ButtonFor(const EscortButtonSpec& def) {
    SpeedButton* const buttons[] = {&repairButton, &sellButton,     &upButton,
                                    &downButton,   &minimizeButton, &closeButton};
    return RowControl(kButtons, buttons, def);
}

// Keeps a reference to the World, which must outlive the form, but its own copy of the hooks. The
// event lambdas capture this, so they are tied to this one object.
EscortScreen::EscortScreen(World& w, TradeHooks hooks) : w_(w), hooks_(std::move(hooks)) {
    Name = "EscortScreen";
    SetBounds(kLeft, kTop, kWidth, kHeight);
    Color = clBlack;
    BindButtonRows(*this, kButtons, &EscortScreen::ButtonFor,
                   [this](SpeedButton& b, const EscortButtonSpec&) {
                       b.Flat = false;
                       b.Font = ScaledFont(w_, 9, clBlack, true);
                   });
    OnPaint = [this] { FormPaint(); };
    OnMouseDown = [this](MouseButton b, int x, int y) { FormMouseDown(b, x, y); };
    OnKeyDown = [this](Key k) {
        if (k == Key::Escape) OnCloseClick();
    };
}

// Keeps just the slots, because the catalogue row is read from the World again at each paint.
// Rebuilding drops the zeros left by earlier sales, so the old offset and selection would no
// longer point at the same units and are reset.
void EscortScreen::OpenEscort() {
    list_.clear();
    for (const EscortEntry& e : BuildEscortList(w_)) list_.push_back(e.slot);
    offset_ = 0;
    ClearSelection();
}

// ---- Paint ----

void EscortScreen::FormPaint() {
    dm::Canvas& c = Canvas;
    // The background covers the whole picture, so it must come before everything else.
    c.Draw(0, 0, SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\GRAD2.JPG"));
    c.Font = ScaledFont(w_, 12, clYellow, true);
    ShadowText(c, 238, 4, "Company Escort Units", clYellow);
    Decoration(c, w_, 229, 72, "LUK.BMP");
    Decoration(c, w_, 224, 110, "PRbox.BMP");
    Decoration(c, w_, 209, 2, "PRlamD.BMP");
    Decoration(c, w_, 2, 2, "PRlamL.BMP");
    Decoration(c, w_, 17, 2, "lamH1.BMP");
    PaintList(0);
    PaintDetail();
    DrawAgencyPanel(c, w_, kPanelX, kPanelY);
    DrawFrameShadow(c, Width, Height);
    // Done on each paint, which is why handlers that change the selection, the offset or a unit
    // need only call Repaint.
    RefreshButtons();
}

// The list as a picture of its own, scrolled by `scroll` rows and `extraRows` taller, so a slide
// can copy any band of it.
static dm::Canvas ListPicture(const World& w, const std::vector<int>& list, int scroll, int extraRows,
                              int selected) {
    dm::Canvas p(kEscortListWidth, kEscortListHeight + extraRows * kEscortRowPitch, clGray);
    // One row more than the five visible ones is drawn. At scroll 2 without extra rows that means
    // entries 5 to 16, or fewer when the list ends sooner.
    const int rows = kEscortVisibleRows + 1 + extraRows;
    for (int entry = scroll * 2 + 1; entry <= static_cast<int>(list.size()) && entry <= (scroll + rows) * 2;
         ++entry) {
        const int slot = list[static_cast<std::size_t>(entry - 1)];
        if (slot == 0) continue;  // sold while the screen is open: its place stays blank
        const PicturePlace at = EscortPicturePlace(entry, scroll);
        // EscortPicturePlace answers in form coordinates; this picture has its own origin, so the
        // list's corner is subtracted.
        const int x = at.x - kEscortListX, y = at.y - kEscortListY;
        CombatPicture(p, x, y, w, w.UnitSlots[slot].unit, 0, slot, 0, 0);
        if (entry == selected) Frame(p, Bounds(x - 3, y - 3, kCombatPictureWidth + 6, 98), clYellow, 2);
    }
    return p;
}

// A shift of 0 draws the list and its frame. Any other value leaves the pictures alone, because
// Slide has just copied its own band there, and redraws what lies on top.
void EscortScreen::PaintList(int shift) {
    dm::Canvas& c = Canvas;
    if (shift == 0) {
        c.CopyRect(kListArea, ListPicture(w_, list_, offset_, 0, selected_),
                   Bounds(0, 0, kEscortListWidth, kEscortListHeight));
    }
    // The frame lies on the edge of the copied area, so it has to be drawn again after each copy.
    Frame(c, kListArea, clBlue, 1);
    // Sold units leave zeros behind, so the list is empty only when the screen opened without any
    // units.
    if (list_.empty()) {
        c.Font = ScaledFont(w_, 9, clYellow, true);
        ShadowText(c, kEscortListX + 12, kEscortListY + 40, "No units travel with", clYellow);
        ShadowText(c, kEscortListX + 12, kEscortListY + 56, "the agency.", clYellow);
    }
}

void EscortScreen::PaintDetail() {
    dm::Canvas& c = Canvas;
    if (selectedSlot_ == 0) {
        c.Font = ScaledFont(w_, 9, clYellow, true);
        ShadowText(c, kPictureX + 4, kPictureY + 20, "Click a unit in the list to see its card,", clYellow);
        ShadowText(c, kPictureX + 4, kPictureY + 36, "to repair it or to sell it.", clYellow);
        return;
    }
    const int row = w_.UnitSlots[selectedSlot_].unit;
    CombatPicture(c, kPictureX, kPictureY, w_, row, 0, selectedSlot_, 0, 0);
    DrawUnitCard(c, w_, kCardX, kCardY, row, selectedSlot_);
    c.Font = ScaledFont(w_, 8, clYellow, true);
    // The same test enables the repair button, so a dash here goes with a disabled button.
    const bool damaged = CanRepair(w_, selectedSlot_);
    ShadowText(c, 470, 302, "Repair cost: " + (damaged ? FormatMoney(RepairCost(w_, selectedSlot_)) : "-"),
               clYellow);
    ShadowText(c, 470, 338, "Sale price: " + FormatMoney(SellPrice(w_, selectedSlot_)), clYellow);
}

// ---- Input ----

void EscortScreen::FormMouseDown(MouseButton b, int x, int y) {
    if (b != MouseButton::Left) return;
    const int entry = EscortEntryAt(x, y, offset_);
    // An odd number of units leaves a blank place in the last row, and the rows below the list
    // also give entries, so the entry is checked before it is used as an index.
    if (entry < 1 || entry > static_cast<int>(list_.size())) return;
    const int slot = list_[static_cast<std::size_t>(entry - 1)];
    // A press on a sold unit's blank place keeps the current selection.
    if (slot == 0) return;
    selected_ = entry;
    selectedSlot_ = slot;
    Repaint();
}

void EscortScreen::RefreshButtons() {
    repairButton.Enabled = selectedSlot_ != 0 && CanRepair(w_, selectedSlot_);
    sellButton.Enabled = selectedSlot_ != 0;
    upButton.Enabled = CanScrollEscortUp(offset_);
    downButton.Enabled = CanScrollEscortDown(offset_, static_cast<int>(list_.size()));
}

void EscortScreen::ClearSelection() {
    selected_ = 0;
    selectedSlot_ = 0;
}

// ---- Handlers ----

void EscortScreen::OnRepairClick() {
    if (selectedSlot_ == 0) return;
    PlayEffect(w_, kClickEffect);
    act::Repair(w_, selectedSlot_, hooks_);  // the rules ask, and say why when they refuse
    // Repaints after a refusal too. After a repair this shows the new strengths and disables the
    // button, since CanRepair is then false.
    Repaint();
}

void EscortScreen::OnSellClick() {
    if (selected_ == 0) return;
    PlayEffect(w_, kClickEffect);
    const UnitSaleResult sale = act::SellUnit(w_, selectedSlot_, hooks_);
    // After a refusal or a NO the unit is still there, so the list and the selection stay as they
    // are.
    if (!sale.verdict) return;
    // Must come before ClearSelection, which resets the index used here. Writing 0 instead of
    // erasing keeps the other entries at their places and the scroll offset valid.
    list_[static_cast<std::size_t>(selected_ - 1)] = 0;  // the list closes up on the next opening
    ClearSelection();
    Repaint();
    if (sale.missionWon) Close();
}

void EscortScreen::OnUpClick() {
    PlayEffect(w_, kClickEffect);
    // Tested here because Slide moves the offset without checking it.
    if (CanScrollEscortUp(offset_)) Slide(-1);
}

void EscortScreen::OnDownClick() {
    PlayEffect(w_, kClickEffect);
    if (CanScrollEscortDown(offset_, static_cast<int>(list_.size()))) Slide(+1);
}

// Three copies of the list, each a third of a row further, then the list at its new place.
void EscortScreen::Slide(int direction) {
    const int from = offset_, to = offset_ + direction;
    const int top = std::min(from, to);
    // Starts at the smaller of the two offsets and is one row taller, so it holds both the old and
    // the new view and each step only copies another band.
    const dm::Canvas tall = ListPicture(w_, list_, top, 1, selected_);
    for (int step = 1; step <= kSlideSteps; ++step) {
        // Going down, y runs 34, 69, 104; going up it runs 70, 35, 0. Multiplying before dividing
        // makes the last step land exactly on the new row.
        const int y = (from - top) * kEscortRowPitch + (to - from) * kEscortRowPitch * step / kSlideSteps;
        Canvas.CopyRect(kListArea, tall, Bounds(0, y, kEscortListWidth, kEscortListHeight));
        PaintList(1);
        App().Pause(kSlidePause);  // a slide of the list: no time of the game's clock
    }
    // Changed only after the steps, then the full repaint draws the list from the new offset and
    // updates the scroll buttons.
    offset_ = to;
    Repaint();
}

void EscortScreen::OnCloseClick() {
    PlayEffect(w_, kClickEffect);
    Close();
}

void EscortScreen::OnMinimizeClick() {
    PlayEffect(w_, kClickEffect);
    App().Minimize();
}

void ShowEscortScreen(World& w, const TradeHooks& hooks) {
    EscortScreen form(w, hooks);
    // Needed before ShowModal: a newly constructed form has an empty list.
    form.OpenEscort();
    form.ShowModal();
}

}  // namespace dm
