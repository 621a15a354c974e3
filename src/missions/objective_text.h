#pragma once

// The words of a mission: its objective sentence, time, briefing and the selection panel's words.

#include <array>
#include <string>
#include <string_view>

namespace dm {

struct World;
struct TScenario;

// The objective sentence of a mission type; withDays adds the time part.
std::string ObjectiveText(const World& w, int type, int target, int amount, int days, bool withDays);

// The objective as the briefing, the selection panel and the end page write it: at most 35
// characters, without the days.
std::string ObjectiveCaption(const World& w, int type, int target, int amount);
constexpr std::size_t kObjectiveCaptionLength = 35;

// "As soon as possible." for Quick Profit, days + " days." for types 2, 4, 5 and 6, else empty
// (the briefing and the end-of-mission page).
std::string MissionTimeText(int type, int days);
// "As soon as possible!" for Quick Profit, otherwise days + " Days" (the selection panel).
std::string SelectionTimeText(int type, int days);

// The word for a world situation code ("Peaceful", "Normal", "Violent", "Turbulent").
std::string WorldSituationText(int code);
// The agency's status in the world for an attitude bias ("Hostile" .. "Excellent").
std::string AttitudeBiasText(int bias);

// The target's whereabouts for a Find and Destroy objective: the home area of the enemy group in
// the objective's group slot (0 = anywhere, also for other types or an empty slot).
int ObjectiveHomeLocation(const World& w);
int ScenarioHomeLocation(const TScenario& s);

// The eight briefing lines and the four notes; empty strings are blank lines.
struct BriefingText {
    std::array<std::string, 8> lines;  // L1..L8
    std::array<std::string, 4> notes;  // N1..N4
};
BriefingText BriefingLines(int type, int variant, int amount, int days, std::string_view target,
                           std::string_view home);
// The briefing of the running mission.
BriefingText MissionBriefing(const World& w);

}  // namespace dm
