#include "world/enemy_groups.h"

#include <algorithm>

#include "data/world.h"

namespace dm {

namespace {

int CountryCount(const World& w) {
    return std::min<int>(w.gs.countryCount, kCountryCount);
}

bool IsCountry(const World& w, int c) {
    return c >= 1 && c <= CountryCount(w);
}

std::uint32_t Seed(World& w, int mixture) {
    return Ticks(w) + static_cast<std::uint32_t>(mixture);
}

// The first country in order that is not `except` and, when asked, holds no station.
int FirstFreeCountry(const World& w, int except, bool avoidStations) {
    for (int c = 1; c <= CountryCount(w); ++c) {
        if (c != except && !(avoidStations && HasStationIn(w, c))) return c;
    }
    return 0;
}

// A random country; with avoidStations one without a station. Redraws go on along the same stream
// so that they never depend on the clock moving on.
int RandomCountry(World& w, int mixture, bool avoidStations) {
    RandomSeed(w, Seed(w, mixture));
    for (int attempt = 0; attempt < kGroupDrawAttempts; ++attempt) {
        const int c = RandomRange(w, 1, CountryCount(w) + 1);
        if (!(avoidStations && HasStationIn(w, c))) return c;
    }
    return FirstFreeCountry(w, 0, avoidStations);
}

// A member of a region or continent without a station; 0 when the code has no members.
int PlaceInArea(World& w, int code) {
    int last = 0;
    for (int attempt = 0; attempt < kGroupDrawAttempts; ++attempt) {
        // The salt changes with each redraw, so a redraw within the same millisecond differs.
        const int c = ResolveLocation(w, code, attempt);
        if (!IsCountry(w, c)) return 0;
        if (!HasStationIn(w, c)) return c;
        last = c;
    }
    return last;
}

// One draw of the three ways to move; 0 when that way found no country other than the position.
int DrawDestination(World& w, int g, int attempt) {
    const TEnemyGroup& group = w.EnemyGroups[static_cast<std::size_t>(g)];
    const int position = group.position;
    const int retry = 11 * attempt;  // 0 on the first try: the game's own mixture
    RandomSeed(w, Seed(w, 5 * g + 7 * w.gs.minute + retry));
    const int r = group.homeArea != 0 ? RandomRange(w, 1, 71) : RandomRange(w, 1, 101);

    if (r <= 70) {
        int code;
        if (r <= 40) {
            code = position;  // its listed neighbours
        } else {
            const int continent =
                IsCountry(w, position) ? w.Countries[static_cast<std::size_t>(position)].continent : 0;
            if (continent == 0) return 0;
            code = 200 + continent;
        }
        for (int k = 0; k < kGroupDrawAttempts; ++k) {
            const int c = ResolveLocation(w, code, g + 20 * (k + attempt));
            if (!IsCountry(w, c)) return 0;
            if (c != position) return c;
        }
        return 0;
    }

    RandomSeed(w, Seed(w, 9 * g + 5 * w.gs.minute + retry));
    for (int k = 0; k < kGroupDrawAttempts; ++k) {
        const int c = RandomRange(w, 1, CountryCount(w) + 1);
        if (c != position) return c;
    }
    return 0;
}

}  // namespace

bool HasStationIn(const World& w, int country) {
    if (country == 0) return false;
    for (int s = 1; s <= kMaxStations; ++s) {
        const TStation& station = w.Stations[static_cast<std::size_t>(s)];
        if (station.kind != 0 && station.country == country) return true;
    }
    return false;
}

int ChooseDestination(World& w, int g, bool avoidStations) {
    if (g < 1 || g > kEnemyGroupCount || CountryCount(w) == 0) return 0;
    int last = 0;
    for (int attempt = 0; attempt < kGroupDrawAttempts; ++attempt) {
        const int c = DrawDestination(w, g, attempt);
        if (c == 0) continue;
        last = c;
        if (!(avoidStations && HasStationIn(w, c))) return c;
    }
    // Nothing drawn would do (a country without neighbours, a continent full of stations): any
    // suitable country rather than none.
    const int fallback =
        FirstFreeCountry(w, w.EnemyGroups[static_cast<std::size_t>(g)].position, avoidStations);
    return fallback != 0 ? fallback : last;
}

MoveSighting ObserveMove(const World& w, int from, int to) {
    auto watcher = [&w](int c) -> int {
        if (!IsCountry(w, c)) return 0;
        const TCountryRecord& country = w.Countries[static_cast<std::size_t>(c)];
        if (country.stationIndex != 0) return c;
        for (std::uint8_t n : country.neighbours) {
            if (!IsCountry(w, n)) continue;
            const int kind = w.Countries[n].stationKind;
            if (kind == 4 || kind == 5) return n;
        }
        return 0;
    };
    const int departure = watcher(from);
    const int arrival = watcher(to);
    MoveSighting sighting;
    sighting.seen = static_cast<std::uint8_t>((departure != 0 ? 1 : 0) + (arrival != 0 ? 2 : 0));
    sighting.observer = static_cast<std::uint8_t>(arrival != 0 ? arrival : departure);
    return sighting;
}

void MoveEnemyGroups(World& w, bool placing) {
    w.EnemyMoves = TEnemyMoves{};
    if (CountryCount(w) == 0) return;

    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        TEnemyGroup& group = w.EnemyGroups[static_cast<std::size_t>(g)];
        if (group.leader == 0) continue;

        if (group.position == kAnywhere || group.position == kAnyCountry) {
            group.position = static_cast<std::uint8_t>(RandomCountry(w, 2 * g, placing));
            continue;  // placed: it does not move in this call
        }
        if (placing && group.position >= 151 && group.position <= 209) {
            int c = PlaceInArea(w, group.position);
            // An area without members is read as "anywhere".
            if (c == 0) c = RandomCountry(w, 2 * g, true);
            group.position = static_cast<std::uint8_t>(c);
        }

        // The game draws whether the group moves, and every value of the draw says yes.
        RandomSeed(w, Seed(w, 3 * g));
        RandomRange(w, 1, 101);

        const int destination = ChooseDestination(w, g, false);
        if (destination == 0) continue;  // nowhere to go: it stays, and nothing is logged
        const int from = group.position;
        const MoveSighting sighting = ObserveMove(w, from, destination);
        TEnemyMove& move = w.EnemyMoves.entries[++w.EnemyMoves.count];
        move.group = static_cast<std::uint8_t>(g);
        move.from = static_cast<std::uint8_t>(from);
        move.to = static_cast<std::uint8_t>(destination);
        move.seen = sighting.seen;
        move.observer = sighting.observer;
        group.position = static_cast<std::uint8_t>(destination);
    }
}

}  // namespace dm
