#pragma once

// What the end-of-day report shows, worked out by the rules so that the screen only draws it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dm {

struct World;

inline constexpr const char* kReportNone = "None";
inline constexpr const char* kNoRecordedMovement = "No recorded enemy movement";

struct DailyNewsLine {
    std::uint8_t country = 0;
    std::uint8_t oldStatus = 0;
    std::uint8_t newStatus = 0;
    std::string label;  // StatusText of the new status, drawn in its colours
    std::string text;   // "situation restored in ...", "among ... & ...", ...
};

// A move that some station saw: two lines of the report.
struct DailyEnemyLine {
    std::uint8_t group = 0;
    std::uint8_t seen = 0;
    std::uint8_t observer = 0;
    std::string observerText;  // "From " + country + " " + station kind + ":"
    std::string moveText;      // leader + " has left " / " arrived in " + country
};

struct DailyStationRow {
    std::uint8_t station = 0;  // record 1..30
    std::uint8_t kind = 0;
    std::uint8_t country = 0;
    std::string kindName;
    std::string countryName;
    std::int32_t profit = 0;  // one day
    std::string profitText;
};

struct DailyReport {
    int daysPassed = 0;
    std::string title;      // "End of Day " + (day - 1)
    std::string objective;  // "Mission Objective: " + the briefing's objective text
    int rowHeight = 15;     // of the station table: 15, 13 from 19 stations, 11 from 23

    std::vector<DailyNewsLine> news;  // empty: "None"

    bool enemyLogEmpty = true;        // "None" under the enemy activity
    bool noRecordedMovement = false;  // moves, but no station to see them
    std::vector<DailyEnemyLine> enemyMoves;

    std::vector<DailyStationRow> stations;
    std::int32_t total = 0;    // one day of all stations
    std::string totalText;     // "2x 48,000$"; empty when the total is 0
    std::int64_t payment = 0;  // days passed x total
};

using StationProfitFn = std::function<std::int32_t(const World&, int country, int kind)>;

// "in X", "situation restored in X", "in X by P", "among X & Y" for a news entry.
std::string NewsText(const World& w, int country, int newStatus);

// The report for the present state of NewsList, EnemyMoves and Stations. A missing profit
// function counts every station as earning nothing.
DailyReport BuildDailyReport(const World& w, int daysPassed, const StationProfitFn& stationProfit);

}  // namespace dm
