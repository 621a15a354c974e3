#pragma once

// Deciding a mission, and its score.

#include <cstdint>
#include <string>
#include <vector>

namespace dm {

struct World;

// Event arguments of CheckMission.
enum MissionEvent : int { kNoEvent = 0, kBankRobbedHere = 1, kGovernmentOverthrownHere = 2 };

// Run after everything that can decide the mission. unit: the catalogue row of a unit just
// destroyed in battle (0 = none). Sets gs.missionOutcome to 1 when the objective is reached, else
// to 255 when time is up, the agent died or the last cargo plane was lost.
void CheckMission(World& w, int unit, int event);

// The score and its parts as the statistics page shows them.
struct MissionScore {
    std::int32_t profit = 0;          // (5)
    std::int64_t destroyedValue = 0;  // (6)
    std::int32_t hoursUsed = 0;
    std::int32_t timeValue = 0;  // Quick Profit: -3 an hour; otherwise 5 an hour left, never below 0
    bool timeValueCounted = false;
    bool timePenalty = false;  // Quick Profit: the time value is a penalty
    std::int32_t score = 0;
};

// Only the first 141 destroyed enemy units count towards the destroyed value.
constexpr int kDestroyedUnitsCounted = 141;

// Computes the score and stores it in gs.score. The time value is added only on the end-of-mission
// page (endOfMissionPage) after a won mission; the statistics page opened from the map never adds it.
MissionScore ComputeScore(World& w, bool endOfMissionPage);

// FormatMoney for sums that can pass two billion dollars (the destroyed value of 141 large
// aircraft), instead of wrapping round to a negative figure.
std::string FormatMoneyWide(std::int64_t dollars);

// "SCORE = (5) ... = score", the bottom line of the page.
std::string ScoreLine(const MissionScore& s);

// The figures and pictures of the statistics page.
struct MissionStatistics {
    std::int32_t initialCapital = 0;  // (IAC)
    std::int32_t cash = 0;            // (1)
    std::int64_t cargoValue = 0;      // (2) price paid x pieces
    std::int64_t stationsValue = 0;   // (3)
    std::int64_t unitsValue = 0;      // (4) the units' own values, slots 1..239
    std::vector<int> destroyedUnits;  // catalogue rows of the first 140 destroyed enemy units
    std::vector<int> banksRobbed;     // countries, at most 50
};
constexpr int kDestroyedUnitsShown = 140;
constexpr int kBanksShown = 50;
MissionStatistics CollectStatistics(const World& w);

// "END OF MISSION", "VICTORY", "DEFEAT" on the end-of-mission page; "STATISTICS" from the map.
std::string MissionEndTitle(const World& w, bool endOfMissionPage);

}  // namespace dm
