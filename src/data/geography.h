#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "data/short_string.h"

namespace dm {

struct World;

constexpr int kCountryCount = 117;
constexpr int kRegionRecords = 20;  // region codes 151..170; 151..163 are defined

// Country indices that rules name.
namespace country {
constexpr std::uint8_t kFrance = 5;
constexpr std::uint8_t kGermany = 6;
constexpr std::uint8_t kGreatBritain = 9;
constexpr std::uint8_t kItaly = 13;
constexpr std::uint8_t kRussia = 26;
constexpr std::uint8_t kUnitedStates = 29;
}  // namespace country

// A one-byte place: 0 or 250 anywhere, 1..117 a country, 151..170 a region, 201..206 a continent.
using LocationCode = std::uint8_t;
constexpr LocationCode kAnywhere = 0;
constexpr LocationCode kAnyCountry = 250;
constexpr LocationCode kFirstRegion = 151;
constexpr LocationCode kFirstContinent = 201;

enum PoliticalStatus : std::uint8_t {
    kNormal = 0,
    kDisorder = 1,
    kSanctions = 2,
    kColdWar = 3,
    kCivilWar = 4,
    kWar = 5,
};

// A position on a map picture, in pixels. (The platform has its own Point for drawing.)
struct MapPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const MapPoint&) const = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
struct LabelColours {
    Rgb background;
    Rgb text;
};

struct TCountryRecord {
    ShortString<13> name;
    std::uint8_t continent = 0;                // 1..6
    MapPoint mapPoint;                         // on the continent map
    MapPoint worldPoint;                       // on the world map; 1 pixel = 32 miles
    std::array<std::uint8_t, 8> neighbours{};  // filled from the front, 0 = empty
    std::uint8_t politicalStatus = 0;
    std::uint16_t statusSince = 0;  // day of the last status change
    std::uint8_t unusedByte = 0;    // kept for the saved-game layout; play never reads it
    std::uint8_t opponent = 0;
    std::uint8_t stationIndex = 0;          // 1..30 in Stations, 0 = none
    std::uint8_t stationKind = 0;           // 1..5, 0 = none
    std::array<std::uint8_t, 3> ratings{};  // 1..5 each
    std::uint8_t wealthLevel = 0;           // 1..5
    std::uint8_t patron = 0;                // 29, 26, 5 or 9
    std::int8_t standing = 0;               // -120..120
    std::uint8_t flagIndex = 0;             // 1-based in the flag picture list
    std::int8_t priceDrift = 0;             // -3..3 percent
};
using TCountries = std::array<TCountryRecord, kCountryCount + 1>;  // 1..117; [0] unused

// Region code 150 + k is record k (1..20); [0] unused.
using TRegionSets = std::array<std::bitset<256>, kRegionRecords + 1>;

// ---- Building ----
void BuildCountries(World& w);        // static and dynamic fields, country count
void ResetCountryDynamics(World& w);  // status, statusSince, opponent, station fields, priceDrift
void BuildRegionSets(World& w);

// ---- Queries ----
std::string CountryName(const World& w, int country);  // empty outside 1..count
std::string ContinentName(int continent);              // empty outside 1..6
std::string LocationName(int code);                    // cut to 30
std::string StatusText(int status);                    // empty outside 0..5
LabelColours StatusColours(int status);
// " by " / " vs " + opponent for statuses 2, 3, 5; otherwise just the status text.
std::string StatusLabelText(const World& w, int country);
std::string StandingText(int standing);  // empty beyond +-120
LabelColours StandingColours(int standing);
std::string NationalBankName(const World& w, int country);  // cut to 50
// Members of a region code (151..170) in country order; false for any other code.
bool IsRegionMember(const World& w, int regionCode, int country);
// The second point on its continent map where a country's name is drawn and which also takes
// clicks, for the countries whose name does not fit at their map point; (0, 0) for the others.
MapPoint LabelPoint(int country);

// A random concrete country for a place, or 0 (see the location codes); salt is added to the seed.
int ResolveLocation(World& w, int code, int salt);

}  // namespace dm
