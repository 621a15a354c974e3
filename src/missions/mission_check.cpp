/*
 * Decides whether a mission is won or lost and turns the World into the figures of the statistics
 * page. CheckMission writes the outcome, which ComputeScore and MissionEndTitle read later, so it
 * has to run before the end page is shown. ComputeScore also stores its result in the game state,
 * while CollectStatistics only reads. Both walk the event log, whose entry 0 holds the number of
 * entries that follow.
 */
#include "missions/mission_check.h"

#include <algorithm>
#include <limits>

#include "data/world.h"
#include "trade/market.h"
#include "trade/stations.h"

namespace dm {
namespace {

enum MissionType : int {
    kQuickProfit = 1,
    kFindAndDestroy = 2,
    kEstablishBase = 3,
    kRobABank = 4,
    kFindAndRescue = 5,
    kMakeProfit = 6,
    kOverthrowGovernment = 7,
};

bool ObjectiveReached(const World& w, int unit, int event) {
    const TGameState& gs = w.gs;
    switch (gs.missionType) {
        case kQuickProfit:
            // The amount is in thousands: 500 asks for a profit of 500000. It is widened first so
            // that the product cannot overflow.
            return AgencyProfit(w) >= static_cast<std::int64_t>(gs.objectiveAmount) * 1000;
        case kFindAndDestroy:
            return unit != 0 && unit == gs.objectiveTarget;
        case kEstablishBase: {
            int stations = 0;
            for (int k = 1; k <= kMaxStations; ++k) {
                // Only the exact kind counts; a station of a higher kind does not stand in for the
                // target.
                if (w.Stations[static_cast<std::size_t>(k)].kind == gs.objectiveTarget) ++stations;
            }
            return stations >= gs.objectiveAmount;
        }
        case kRobABank:
            return gs.objectiveTarget == gs.location && event == kBankRobbedHere;
        case kFindAndRescue:
            return false;
        case kMakeProfit:
            // Won by lasting through the time: with 30 mission days this holds from day 31.
            // MissionLost is true at that same moment, so CheckMission has to ask about winning
            // first.
            return gs.day > gs.missionDays;
        case kOverthrowGovernment:
            return gs.objectiveTarget == gs.location && event == kGovernmentOverthrownHere;
        default:
            return false;
    }
}

bool MissionLost(const World& w, int unit) {
    const TGameState& gs = w.gs;
    // Quick Profit has no deadline; its time only costs points in ComputeScore.
    if (gs.missionType != kQuickProfit && gs.day > gs.missionDays) return true;
    // unit 0 means nothing was destroyed; it must not match an empty agent slot.
    if (unit == 0) return false;
    if (unit == w.UnitSlots[0].unit) return true;
    // The range test comes first because it protects the catalogue lookup.
    if (unit <= kCatalogueCapacity && IsCargoPlane(w.Catalogue[static_cast<std::size_t>(unit)]) &&
        !HasTwoCargoPlanes(w)) {
        return true;
    }
    return false;
}

}  // namespace

void CheckMission(World& w, int unit, int event) {
    if (ObjectiveReached(w, unit, event)) w.gs.missionOutcome = kWon;
    // A won mission stays won, even if a later call finds the objective no longer met or the time
    // over.
    if (w.gs.missionOutcome == kWon) return;
    if (MissionLost(w, unit)) w.gs.missionOutcome = kLost;
}

MissionScore ComputeScore(World& w, bool endOfMissionPage) {
    MissionScore s;
    s.profit = AgencyProfit(w);

    // The stored count is capped at the log's capacity, so the loop stays inside the array.
    const int used = std::min<int>(w.EventLog[0].value, kEventLogCapacity);
    int destroyed = 0;
    for (int i = 1; i <= used && destroyed < kDestroyedUnitsCounted; ++i) {
        const TEventEntry& e = w.EventLog[static_cast<std::size_t>(i)];
        if (e.kind != kEnemyUnitDestroyed) continue;
        // Counted before the catalogue test, so a row outside the catalogue uses up one of the
        // counted units but adds no value.
        ++destroyed;
        if (e.value <= kCatalogueCapacity) s.destroyedValue += w.Catalogue[e.value].price;
    }

    const TGameState& gs = w.gs;
    // Days start at 1: day 3, hour 5 is 2 * 24 + 5 = 53 hours. That costs 159 points in Quick
    // Profit; in a mission of 10 days it leaves 5 * (240 - 53) = 935.
    s.hoursUsed = (gs.day - 1) * 24 + gs.hour;
    s.timePenalty = gs.missionType == kQuickProfit;
    if (s.timePenalty) {
        s.timeValue = -3 * s.hoursUsed;
    } else {
        s.timeValue = std::max(0, 5 * (24 * gs.missionDays - s.hoursUsed));
    }

    // Each part is cut to a whole number by itself: a profit of 1234567 gives 123 and a destroyed
    // value of 2550000 gives 25, together 148.
    std::int64_t score = s.profit / 10000 + s.destroyedValue / 100000;
    s.timeValueCounted = endOfMissionPage && gs.missionOutcome == kWon;
    if (s.timeValueCounted) score += s.timeValue;
    s.score = static_cast<std::int32_t>(score);
    w.gs.score = s.score;
    return s;
}

std::string FormatMoneyWide(std::int64_t dollars) {
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    if (dollars >= -kLimit && dollars <= kLimit) return FormatMoney(static_cast<std::int32_t>(dollars));
    // The sign stays with the thousands and the rest is made positive. 2500000050 splits into
    // 2500000 and 50, and the rest is padded to "050" so that the digits keep their places.
    const std::int64_t thousands = dollars / 1000;
    const std::int64_t rest = (dollars < 0 ? -dollars : dollars) % 1000;
    std::string text = FormatMoney(static_cast<std::int32_t>(thousands));
    text.pop_back();  // the "$"
    const std::string digits = std::to_string(rest);
    return text + "," + std::string(3 - digits.size(), '0') + digits + "$";
}

std::string ScoreLine(const MissionScore& s) {
    std::string line = "SCORE = (5) " + FormatMoney(s.profit) + "/10.000 + " + "(6) " +
                       FormatMoneyWide(s.destroyedValue) + "/100.000  ";
    if (s.timeValueCounted) {
        if (s.timePenalty) {
            // The label already carries the minus, so -159 is written as 159.
            line += "- (Time Penalty)" + std::to_string(-static_cast<std::int64_t>(s.timeValue));
        } else {
            line += "+(Time Bonus:)" + std::to_string(s.timeValue);
        }
    }
    return line + " = " + std::to_string(s.score);
}

MissionStatistics CollectStatistics(const World& w) {
    MissionStatistics st;
    st.initialCapital = w.gs.initialCapital;
    st.cash = w.gs.cash;
    for (int i = 1; i <= w.CargoHold.count() && i <= kListCapacity; ++i) {
        st.cargoValue += static_cast<std::int64_t>(w.CargoHold[i].price) * w.CargoHold[i].quantity;
    }
    for (int k = 1; k <= kMaxStations; ++k) {
        const TStation& station = w.Stations[static_cast<std::size_t>(k)];
        if (station.kind != 0) st.stationsValue += StationPrice(w, station.country, station.kind);
    }
    for (int slot = 1; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        if (u.unit != 0) st.unitsValue += u.value;
    }
    const int used = std::min<int>(w.EventLog[0].value, kEventLogCapacity);
    for (int i = 1; i <= used; ++i) {
        const TEventEntry& e = w.EventLog[static_cast<std::size_t>(i)];
        // The two lists fill up independently, so the loop goes on through the log after one of
        // them is full.
        if (e.kind == kEnemyUnitDestroyed &&
            static_cast<int>(st.destroyedUnits.size()) < kDestroyedUnitsShown) {
            st.destroyedUnits.push_back(e.value);
        }
        if (e.kind == kBankRobbed && static_cast<int>(st.banksRobbed.size()) < kBanksShown) {
            st.banksRobbed.push_back(e.value);
        }
    }
    return st;
}

std::string MissionEndTitle(const World& w, bool endOfMissionPage) {
    if (!endOfMissionPage) return "STATISTICS";
    // Make Profit is reached by the time running out, whatever the profit, so its end is not
    // called a victory. An undecided mission gets an empty title.
    if (w.gs.missionOutcome == kWon) return w.gs.missionType == kMakeProfit ? "END OF MISSION" : "VICTORY";
    if (w.gs.missionOutcome == kLost) return "DEFEAT";
    return "";
}

}  // namespace dm
