/*
 * Turns the state of the world into the texts and sums of the end-of-day report without changing
 * that state. BuildDailyReport walks the stations, the news and the enemy moves, all counted from
 * 1, and copies what the screen needs into a DailyReport. EndOfDay calls it after the politics and
 * the enemy moves, then pays report.payment and hands the same report to the screen.
 */
#include "world/daily_report.h"

#include "data/world.h"
#include "missions/objective_text.h"

namespace dm {

namespace {

std::string KindName(const World& w, int kind) {
    if (kind < 1 || kind > 5) return {};
    return w.StationKinds[static_cast<std::size_t>(kind)].name.str();
}

int RowHeight(int stations) {
    if (stations < 19) return 15;
    if (stations <= 22) return 13;
    return 11;
}

}  // namespace

std::string NewsText(const World& w, int country, int newStatus) {
    const std::string name = CountryName(w, country);
    // The opponent is the country's present one, not one kept in the news entry, so the text must
    // be made before the politics change again.
    const int opponent = country >= 1 && country <= kCountryCount
                             ? w.Countries[static_cast<std::size_t>(country)].opponent
                             : 0;
    switch (newStatus) {
        case kNormal:
            return "situation restored in " + name;
        case kSanctions:
            return "in " + name + " by " + CountryName(w, opponent);
        case kColdWar:
        case kWar:
            return "among " + name + " & " + CountryName(w, opponent);
        default:
            return "in " + name;
    }
}

DailyReport BuildDailyReport(const World& w, int daysPassed, const StationProfitFn& stationProfit) {
    DailyReport report;
    report.daysPassed = daysPassed;
    // The clock already stands on the new day, so the day that ended is one less.
    report.title = "End of Day " + std::to_string(static_cast<int>(w.gs.day) - 1);
    report.objective = "Mission Objective: " +
                       ObjectiveCaption(w, w.gs.missionType, w.gs.objectiveTarget, w.gs.objectiveAmount);

    for (int s = 1; s <= kMaxStations; ++s) {
        const TStation& station = w.Stations[static_cast<std::size_t>(s)];
        if (station.kind == 0) continue;
        DailyStationRow row;
        row.station = static_cast<std::uint8_t>(s);
        row.kind = station.kind;
        row.country = station.country;
        row.kindName = KindName(w, station.kind);
        row.countryName = CountryName(w, station.country);
        row.profit = stationProfit ? stationProfit(w, station.country, station.kind) : 0;
        row.profitText = FormatMoney(row.profit);
        report.total += row.profit;
        report.stations.push_back(std::move(row));
    }
    report.rowHeight = RowHeight(static_cast<int>(report.stations.size()));
    // A total of zero or below leaves the payment at 0, so a loss is not taken from the cash.
    if (report.total > 0) {
        report.totalText = std::to_string(daysPassed) + "x " + FormatMoney(report.total);
        // Widening before the multiplication matters: 3 days of 1,000,000,000 would not fit in 32
        // bits.
        report.payment = static_cast<std::int64_t>(daysPassed) * report.total;
    }

    for (int i = 1; i <= w.NewsList.count && i <= kNewsCapacity; ++i) {
        const TNewsEntry& e = w.NewsList.entries[static_cast<std::size_t>(i)];
        report.news.push_back({e.country, e.oldStatus, e.newStatus, StatusText(e.newStatus),
                               NewsText(w, e.country, e.newStatus)});
    }

    report.enemyLogEmpty = w.EnemyMoves.count == 0;
    // The two flags exclude each other. With stations but only unseen moves, both stay false and
    // enemyMoves is empty.
    report.noRecordedMovement = !report.enemyLogEmpty && report.stations.empty();
    if (!report.noRecordedMovement) {
        for (int i = 1; i <= w.EnemyMoves.count && i <= kEnemyGroupCount; ++i) {
            const TEnemyMove& move = w.EnemyMoves.entries[static_cast<std::size_t>(i)];
            if (move.seen == 0) continue;
            // The kind is looked up in the observer's country; an observer out of range gives 0,
            // which KindName turns into an empty name.
            const int observerKind = move.observer >= 1 && move.observer <= kCountryCount
                                         ? w.Countries[move.observer].stationKind
                                         : 0;
            const std::uint16_t leader = w.EnemyGroups[move.group].leader;
            const std::string leaderName =
                leader <= kCatalogueCapacity ? w.Catalogue[leader].name.str() : std::string();
            DailyEnemyLine line;
            line.group = move.group;
            line.seen = move.seen;
            line.observer = move.observer;
            line.observerText =
                "From " + CountryName(w, move.observer) + " " + KindName(w, observerKind) + ":";
            // A seen value of 1 names the country left; any other non-zero value names the one
            // reached.
            line.moveText = move.seen == 1 ? leaderName + " has left " + CountryName(w, move.from)
                                           : leaderName + " arrived in " + CountryName(w, move.to);
            report.enemyMoves.push_back(std::move(line));
        }
    }
    return report;
}

}  // namespace dm
