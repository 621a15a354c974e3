/*
 * Moves countries between Normal and the five situations, keeps both sides of a cold war or war in
 * step, and draws the standings. PoliticalDay walks the countries once a day: DailyStatusChange
 * rolls for each one that is not Normal, and a situation that ends makes StartCondition put a new
 * one on a Normal country. StartCondition also serves ApplyConditionSeeds for the initial
 * situations. All of them work directly on the World's country records, and draws are mostly
 * preceded by a reseed from the ticks plus a mixture. Country numbers start at 1, and 0 stands for
 * none.
 */
#include "world/politics.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

#include "data/world.h"

namespace dm {

namespace {

constexpr std::array<std::uint8_t, 12> kProtectedPowers = {5, 6, 9, 13, 26, 29, 39, 48, 51, 55, 83, 91};
// The sanctioning power by the draw 0..3.
constexpr std::array<std::uint8_t, 4> kSanctioningPowers = {country::kUnitedStates, country::kFrance,
                                                            country::kGreatBritain, country::kRussia};

// Capped at kCountryCount, so that a larger count in gs can't lead the loops past the country
// table or past the bitset in PoliticalDay.
int CountryCount(const World& w) {
    return std::min<int>(w.gs.countryCount, kCountryCount);
}

bool IsCountry(const World& w, int c) {
    return c >= 1 && c <= CountryCount(w);
}

TCountryRecord& CountryAt(World& w, int c) {
    return w.Countries[static_cast<std::size_t>(c)];
}

// The mixture sets apart draws made within the same tick. The sum is unsigned, so it wraps without
// harm.
std::uint32_t Seed(World& w, int mixture) {
    return Ticks(w) + static_cast<std::uint32_t>(mixture);
}

bool IsPairStatus(int status) {
    return status == kColdWar || status == kWar;
}

// Neighbours that could become the other side of a new cold war or war.
std::vector<int> FreePartners(const World& w, int candidate) {
    // An empty result is normal, and StartCondition then goes on to another candidate. Neighbour
    // entries that are not country numbers, such as 0, are passed over.
    std::vector<int> partners;
    for (std::uint8_t n : w.Countries[static_cast<std::size_t>(candidate)].neighbours) {
        if (!IsCountry(w, n) || n == candidate) continue;
        const TCountryRecord& p = w.Countries[n];
        // A partner that already changed through a new situation today is passed over as the
        // candidate itself is: no country starts two situations in one day.
        if (p.politicalStatus == kNormal && p.statusSince != w.gs.day) partners.push_back(n);
    }
    return partners;
}

// Entries are filled from index 1, hence the increment before the access. When the list is full
// the news is dropped, but the status change it would have reported stands.
void AppendNews(World& w, int country, int oldStatus, int newStatus) {
    if (w.NewsList.count >= kNewsCapacity) return;
    TNewsEntry& e = w.NewsList.entries[++w.NewsList.count];
    e.kind = 1;
    e.country = static_cast<std::uint8_t>(country);
    e.oldStatus = static_cast<std::uint8_t>(oldStatus);
    e.newStatus = static_cast<std::uint8_t>(newStatus);
}

void DrawStanding(World& w, int country, int mixture, int low, int high) {
    RandomSeed(w, Seed(w, mixture));
    // The upper bound is exclusive. SetStandings can pass a range turned inside out when its
    // centre lies far outside the scale: centre 200 gives low 155 and high 100, so low is taken
    // and clamped to 100.
    const int value = high > low ? RandomRange(w, low, high) : low;
    CountryAt(w, country).standing = static_cast<std::int8_t>(std::clamp(value, -100, 100));
}

}  // namespace

bool IsProtectedPower(int country) {
    return std::find(kProtectedPowers.begin(), kProtectedPowers.end(), country) != kProtectedPowers.end();
}

int StartCondition(World& w, int status, int continent) {
    if (status < kDisorder || status > kWar) return 0;
    const int count = CountryCount(w);
    // The game reseeded the standard generator from the clock before every try and so waited for
    // the clock to move on; seeding it once and drawing on gives every try a fresh candidate.
    w.clock.ReseedStandard();
    for (int attempt = 0; attempt < kStartConditionAttempts; ++attempt) {
        // The number picks the candidate through the seed and is kept, because the sanctions
        // branch seeds with it again.
        const int number = w.clock.StandardRandom(1000);
        RandomSeed(w, Seed(w, number + 1));
        const int candidate = RandomRange(w, 0, count + 1);  // 0 is possible and never taken
        if (!IsCountry(w, candidate)) continue;
        TCountryRecord& c = CountryAt(w, candidate);
        if (continent != 0 && c.continent != continent) continue;
        if (c.politicalStatus != kNormal) continue;
        if (status == kSanctions && IsProtectedPower(candidate)) continue;
        // A country whose last situation began today is not given another one, even if it is
        // Normal again.
        if (c.statusSince == w.gs.day) continue;

        if (IsPairStatus(status)) {
            const std::vector<int> partners = FreePartners(w, candidate);
            // Nothing has been written up to this point, so giving up on a candidate needs no
            // undoing.
            if (partners.empty()) continue;
            const int partner =
                partners[static_cast<std::size_t>(w.clock.StandardRandom(static_cast<int>(partners.size())))];
            TCountryRecord& p = CountryAt(w, partner);
            // Both records change together and point at each other. DailyStatusChange follows the
            // opponent number to end or turn the situation for both sides.
            c.politicalStatus = p.politicalStatus = static_cast<std::uint8_t>(status);
            c.opponent = static_cast<std::uint8_t>(partner);
            p.opponent = static_cast<std::uint8_t>(candidate);
            c.statusSince = p.statusSince = w.gs.day;
            return candidate;
        }

        c.politicalStatus = static_cast<std::uint8_t>(status);
        c.statusSince = w.gs.day;
        // Here opponent names the power behind the sanctions. That power's own record stays as it
        // is, since sanctions are not a pair status.
        if (status == kSanctions) {
            // The fresh draw only moves the standard generator on; the seed takes the number
            // that picked the candidate.
            w.clock.ReseedStandard();
            w.clock.StandardRandom(1000);
            Pause(w, 1);
            RandomSeed(w, Seed(w, 300 * (number + 1)));
            c.opponent = kSanctioningPowers[static_cast<std::size_t>(RandomRange(w, 0, 4))];
        }
        return candidate;
    }
    return 0;
}

void ApplyConditionSeeds(World& w) {
    // A seed that finds no country is simply lost. Each status draws only from countries still
    // Normal, so the lower statuses get the first pick.
    for (int s = kDisorder; s <= kWar; ++s) {
        const TConditionSeed& seed = w.gs.conditionSeeds[static_cast<std::size_t>(s)];
        for (int i = 0; i < seed.count; ++i) {
            Pause(w, 2);
            StartCondition(w, s, seed.parameter);
        }
    }
}

void RandomiseStandings(World& w) {
    for (int c = 1; c <= CountryCount(w); ++c) {
        RandomSeed(w, Seed(w, 9 * c));
        // The draw gives 0..199, so a bias of 0 yields -100..99. With a bias of 50 the range is
        // -50..149, and everything above 100 is clamped to 100. Clamping before the cast also
        // keeps the value within an int8.
        const int d = RandomRange(w, 0, 200) + w.gs.attitudeBias - 100;
        CountryAt(w, c).standing = static_cast<std::int8_t>(std::clamp(d, -100, 100));
    }
}

void SetStandings(World& w, int code, int centre) {
    // The limits are cut before the draw, so values stay evenly spread instead of piling up at the
    // edge: centre 80 draws from 35..99.
    const int low = std::max(centre - 45, -100);
    const int high = std::min(centre + 45, 100);
    const int count = CountryCount(w);
    if (code < 150) {
        if (IsCountry(w, code)) DrawStanding(w, code, 6 * code, low, high);
    } else if (code >= 151 && code <= 200) {
        for (int t = 1; t <= count; ++t) {
            if (IsRegionMember(w, code, t)) DrawStanding(w, t, 6 * t, low, high);
        }
    } else if (code >= 201 && code <= 210) {
        for (int t = 1; t <= count; ++t) {
            if (w.Countries[static_cast<std::size_t>(t)].continent + 200 == code)
                DrawStanding(w, t, 6 * t, low, high);
        }
    }
}

// The first number is the chance to end, the second the chance to turn. Sanctions and civil war
// must keep 0 for turning, because DailyStatusChange would send them to a cold war.
DailyChances DailyChancesOf(int status) {
    switch (status) {
        case kDisorder:
            return {5, 10};
        case kSanctions:
            return {7, 0};
        case kColdWar:
            return {2, 4};
        case kCivilWar:
            return {7, 0};
        case kWar:
            return {5, 2};
        default:
            return {0, 0};
    }
}

StatusChange DailyStatusChange(World& w, int country) {
    StatusChange change;
    if (!IsCountry(w, country)) return change;
    TCountryRecord& c = CountryAt(w, country);
    const int s = c.politicalStatus;
    change.oldStatus = change.newStatus = static_cast<std::uint8_t>(s);
    if (s < kDisorder || s > kWar) return change;

    RandomSeed(w, Seed(w, 3 * w.gs.minute + 5 * country + 10 * s));
    const int e = RandomRange(w, 1, 101);
    const DailyChances chances = DailyChancesOf(s);
    // One roll of 1..100 decides both questions. For disorder (5, 10), 1..5 ends it, 6..15 turns
    // it into a civil war and 16..100 leaves it alone.
    if (e > chances.ends + chances.turns) return change;

    if (e <= chances.ends) {
        change.newStatus = kNormal;
        if (IsPairStatus(s)) {
            change.followUp = FollowUp::kPeace;
            change.opponent = c.opponent;
        } else {
            change.followUp = FollowUp::kEnded;
        }
    } else {
        change.newStatus = s == kDisorder ? kCivilWar : s == kColdWar ? kWar : kColdWar;
    }

    c.politicalStatus = change.newStatus;
    // The other side gets the same status at once, whether the situation ends or turns.
    if (IsPairStatus(s) && IsCountry(w, c.opponent))
        CountryAt(w, c.opponent).politicalStatus = change.newStatus;
    return change;
}

bool PoliticalDay(World& w) {
    w.NewsList = TNewsList{};
    std::bitset<kCountryCount + 1> handled;
    bool changed = false;

    for (int c = 1; c <= CountryCount(w); ++c) {
        if (handled[static_cast<std::size_t>(c)] ||
            w.Countries[static_cast<std::size_t>(c)].politicalStatus == kNormal)
            continue;
        const StatusChange change = DailyStatusChange(w, c);
        if (!change.changed()) continue;

        changed = true;
        AppendNews(w, c, change.oldStatus, change.newStatus);
        handled.set(static_cast<std::size_t>(c));
        // The former opponent is Normal now, but a follow-up may give it a new situation before
        // the loop reaches it. The mark keeps it from being rolled for today.
        if (change.followUp == FollowUp::kPeace && IsCountry(w, change.opponent))
            handled.set(change.opponent);

        if (change.followUp == FollowUp::kNone) continue;
        // Every situation that ends sets off a new one somewhere else.
        RandomSeed(w, Seed(w, 5 * c + 10 * w.gs.minute + 5 * w.gs.hour));
        const int f = RandomRange(w, 1, 101);
        int status;
        if (change.followUp == FollowUp::kEnded) {
            constexpr std::array<int, 3> kByRemainder = {kDisorder, kSanctions, kCivilWar};
            // Of the rolls 1..100, 33 give disorder, 34 sanctions and 33 civil war. The other
            // branch splits evenly between cold war and war.
            status = kByRemainder[static_cast<std::size_t>(f % 3)];
        } else {
            status = f % 2 == 0 ? kColdWar : kWar;
        }
        const int picked = StartCondition(w, status, 0);
        if (picked == 0) continue;  // no country could take it: the world stays a little calmer
        // The loop may still have this country ahead of it, and without the mark a situation could
        // end on the day it began.
        handled.set(static_cast<std::size_t>(picked));
        AppendNews(w, picked, kNormal, status);
    }
    return changed;
}

}  // namespace dm
