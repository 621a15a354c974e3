// Establishing a station in the present country, or moving it up a kind (StationBuyScreen): the five kinds
// as pictures, the figures of the selected one, its daily profit and what it costs from here.
#pragma once

#include <span>

#include "actions/wiring.h"
#include "platform/button_row.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

class StationBuyScreen;
using StationBuyButtonSpec = ButtonRow<StationBuyScreen>;

class StationBuyScreen : public Form {
public:
    // `trade`: the mission check after a purchase (the game's own unless a test gives another).
    explicit StationBuyScreen(World& w, TradeHooks trade = GameTradeHooks());

    static std::span<const StationBuyButtonSpec> ButtonTable();
    Button& ButtonFor(const StationBuyButtonSpec& def);
    // Where the picture of a kind (1..5) stands; a click inside selects it.
    static Rect KindPictureRect(int kind);

    // Before showing: the kind above the present one selected, the title and the buy caption.
    void OpenStationBuy();
    void FormPaint();
    void FormMouseDown(MouseButton b, int x, int y);
    void OnBuyClick();
    void OnCancelClick();

    int SelectedKind() const { return kind_; }

    Label titleLabel{*this};
    Button buyButton{*this}, cancelButton{*this};

private:
    void PaintKinds();
    void PaintDetail();

    World& w_;
    TradeHooks trade_;
    int kind_ = 1;
};

// Shows the screen for the present country; 1 when a station was bought or upgraded (and the
// mission checked), else 0.
int ShowStationBuyScreen(World& w, const TradeHooks& trade = GameTradeHooks());

}  // namespace dm
