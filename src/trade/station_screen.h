// The station of the present country (StationScreen): its figures, the units posted there and, in
// transfer mode, the escort beside them, with a panel that moves one unit at a time either way.
// Admission, capacity and cargo space are the rules' (trade/station_transfer.h).
#pragma once

#include <functional>
#include <span>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "trade/station_transfer.h"
#include "trade/trade_result.h"

namespace dm {

struct World;

// What the station screen opens that lives elsewhere; an unset hook is skipped.
struct StationScreenHooks {
    TradeHooks trade;
    std::function<void(World&, int page)> showHelp;          // "Quick Help": page 5
    std::function<void(World&, int page)> showTutorialPage;  // the tutorial's station page (40)
};

constexpr int kStationHelpPage = 5;
constexpr int kStationTutorialPage = 40;

class StationScreen;
using StationButtonSpec = ButtonRow<StationScreen>;

class StationScreen : public Form {
public:
    explicit StationScreen(World& w, StationScreenHooks hooks = {});

    static std::span<const StationButtonSpec> ButtonTable();
    SpeedButton& ButtonFor(const StationButtonSpec& def);
    // Where place `i` (0-based) of the station list and of the escort list (scrolled by `offset`
    // rows) is drawn.
    static Rect StationPlaceRect(int i);
    static Rect EscortPlaceRect(int i, int offset);

    // Before showing: the lists filled from the unit slots, out of transfer mode.
    void OpenStationScreen();
    void FormPaint();
    void FormMouseDown(MouseButton b, int x, int y);
    void OnTutorialTimer();
    void OnTransferClick();
    void OnImproveClick();
    void OnHelpClick();
    void OnCloseClick();
    void OnMinimizeClick();
    void OnMoveClick();
    void OnUpClick();
    void OnDownClick();

    const StationTransfer& Lists() const { return lists_; }
    bool TransferMode() const { return transfer_; }
    int SelectedEscortPlace() const { return escortPlace_; }    // -1 when none
    int SelectedStationPlace() const { return stationPlace_; }  // -1 when none
    int EscortOffset() const { return offset_; }

    SpeedButton transferButton{*this}, improveButton{*this}, helpButton{*this}, closeButton{*this},
        minimizeButton{*this};
    SpeedButton moveButton{*this}, upButton{*this}, downButton{*this};
    Timer tutorialTimer;

private:
    void PaintFigures();
    void PaintStationPlaces();
    void PaintTransferPanel();
    void PaintEscortPlaces(dm::Canvas& c, int offset, int rows) const;
    void Slide(int direction);
    void RefreshButtons();
    void ClearSelection();
    bool CloseIfMissionOver();

    World& w_;
    StationScreenHooks hooks_;
    StationTransfer lists_;
    bool transfer_ = false;
    int escortPlace_ = -1;
    int stationPlace_ = -1;
    int offset_ = 0;
};

// Shows the station screen of the present country (nothing where it has no station).
void ShowStationScreen(World& w, const StationScreenHooks& hooks = {});
// The map's station button: the station screen where the agency has a station, else the
// establish screen, and after a purchase the mission check.
void VisitOrEstablishStation(World& w, const StationScreenHooks& hooks = {});

}  // namespace dm
