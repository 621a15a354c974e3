// The agency's stations worldwide (StationsOverviewScreen): one row per station with its kind, country, daily
// profit, strengths and the units posted there.
#pragma once

#include <span>
#include <vector>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "trade/station_transfer.h"

namespace dm {

struct World;

class StationsOverviewScreen;
using OverviewButtonSpec = ButtonRow<StationsOverviewScreen>;

// The first row's top; rows follow at the rules' row height.
constexpr int kOverviewFirstRow = 54;

class StationsOverviewScreen : public Form {
public:
    explicit StationsOverviewScreen(World& w);

    static std::span<const OverviewButtonSpec> ButtonTable();
    SpeedButton& ButtonFor(const OverviewButtonSpec& def);

    // Before showing: the rows read from the station records.
    void OpenOverview();
    void FormPaint();
    void OnCloseClick();
    void OnMinimizeClick();

    const std::vector<StationOverviewRow>& Rows() const { return rows_; }

    SpeedButton closeButton{*this}, minimizeButton{*this};

private:
    void PaintHeads();
    void PaintRow(const StationOverviewRow& row, int y, int height);
    void PaintUnits(int country, const Rect& room);

    World& w_;
    std::vector<StationOverviewRow> rows_;
};

// Shows the overview modally; the map opens it only when the agency has a station.
void ShowStationsOverview(World& w);

}  // namespace dm
