// The escort screen (EscortScreen): every unit travelling with the agency in a scrolling list of two
// columns, the selected unit's picture and card, its repair and its sale. The arithmetic and the
// questions are the rules' (trade/escort.h); the screen shows them.
#pragma once

#include <span>
#include <vector>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "trade/trade_result.h"

namespace dm {

struct World;

class EscortScreen;
using EscortButtonSpec = ButtonRow<EscortScreen>;

// The list area at (17, 17), in form coordinates.
constexpr int kEscortListWidth = 192;
constexpr int kEscortListHeight = 530;

class EscortScreen : public Form {
public:
    explicit EscortScreen(World& w, TradeHooks hooks = {});

    static std::span<const EscortButtonSpec> ButtonTable();
    SpeedButton& ButtonFor(const EscortButtonSpec& def);

    // Before showing: the list built afresh, nothing selected, scrolled to the top.
    void OpenEscort();
    void FormPaint();
    void FormMouseDown(MouseButton b, int x, int y);
    void OnRepairClick();
    void OnSellClick();
    void OnUpClick();
    void OnDownClick();
    void OnCloseClick();
    void OnMinimizeClick();

    // The unit slots of the list in display order; a unit sold meanwhile leaves a 0.
    const std::vector<int>& List() const { return list_; }
    int Selected() const { return selected_; }  // display entry, 0 when none
    int SelectedSlot() const { return selectedSlot_; }
    int ScrollOffset() const { return offset_; }

    SpeedButton repairButton{*this}, sellButton{*this}, upButton{*this}, downButton{*this};
    SpeedButton closeButton{*this}, minimizeButton{*this};

private:
    void PaintList(int shift);
    void PaintDetail();
    void Slide(int direction);
    void RefreshButtons();
    void ClearSelection();

    World& w_;
    TradeHooks hooks_;
    std::vector<int> list_;
    int offset_ = 0;
    int selected_ = 0;
    int selectedSlot_ = 0;
};

// Opens the escort screen modally; the caller checks the mission when it returns.
void ShowEscortScreen(World& w, const TradeHooks& hooks = {});

}  // namespace dm
