// The end-of-mission page MissionEndScreen: the verdict, the mission and its objective, the agency's
// money, stations and units, the enemy units destroyed, the banks robbed and the score. Opened with
// tag 0 when a mission ends, with tag 1 from the map as the running statistics (no verdict, no
// time value).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

constexpr int kMissionEndPage = 0;
constexpr int kStatisticsPage = 1;
constexpr int kMissionEndHelpPage = 4;

class MissionEndScreen;
using EndButtonSpec = ButtonRow<MissionEndScreen>;

class MissionEndScreen : public Form {
public:
    explicit MissionEndScreen(World& w);

    static std::span<const EndButtonSpec> ButtonTable();
    Control& ControlFor(const EndButtonSpec& def);

    // The quick help at a page; "?" stays disabled without it.
    std::function<void(World&, int page)> showHelp;

    void FormActivate();
    void FormPaint();
    void OnCloseClick();
    void OnMinimizeClick();
    void OnHelpClick();

    Label resultLabel{*this};
    Button closeButton{*this}, minimizeButton{*this};
    SpeedButton helpButton{*this};

private:
    void PaintMission();
    void PaintMoney();
    int PaintStations(int y);
    int PaintUnits(int y);
    int PaintDestroyed(int y);
    int PaintBanks(int y);
    void PaintScore();
    void ValueLine(int y, const std::string& label, std::int64_t value, dm::Color colour);
    World& w_;
};

// Shows the page modally with its tag (kMissionEndPage or kStatisticsPage).
void ShowMissionEndScreen(World& w, int tag, std::function<void(World&, int)> showHelp = {});

}  // namespace dm
