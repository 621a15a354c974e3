#pragma once

// The political situation of the countries and the day's world news.

#include <cstdint>

namespace dm {

struct World;

// The great powers that never come under sanctions.
bool IsProtectedPower(int country);

// How many candidates StartCondition draws before it gives up.
constexpr int kStartConditionAttempts = 400;

// Puts one more country (two for a cold war or a war) into `status` (1..5), drawn from
// `continent` (1..6, 0 = anywhere). Returns the country, or 0 when no country could take the
// status: then nothing changed.
int StartCondition(World& w, int status, int continent);

// The mission's initial conditions from gs.conditionSeeds.
void ApplyConditionSeeds(World& w);

// Every country's standing drawn around gs.attitudeBias, within -100..100.
void RandomiseStandings(World& w);

// The standing of a country (code up to 150), a region's members (151..200) or a continent's
// countries (201..210), drawn from centre - 45 .. centre + 44, kept within -100..100.
void SetStandings(World& w, int code, int centre);

enum class FollowUp : std::uint8_t {
    kNone,
    kEnded,  // a situation returned to Normal
    kPeace,  // a cold war or a war ended; both sides are Normal
};

struct StatusChange {
    std::uint8_t oldStatus = 0;
    std::uint8_t newStatus = 0;
    FollowUp followUp = FollowUp::kNone;
    std::uint8_t opponent = 0;  // the other side of a peace
    bool changed() const { return oldStatus != newStatus; }
};

// The chances (per cent) that a status ends or turns into another one in a day.
struct DailyChances {
    int ends = 0;
    int turns = 0;
};
DailyChances DailyChancesOf(int status);

// One country's daily draw; applies the new status (to both sides of a cold war or a war).
StatusChange DailyStatusChange(World& w, int country);

// The day's political step: statuses change, every situation that ends sets off a new one
// elsewhere, and NewsList is rewritten. True when any status changed.
bool PoliticalDay(World& w);

}  // namespace dm
