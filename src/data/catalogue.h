#pragma once

#include <array>
#include <cstdint>

#include "data/short_string.h"

namespace dm {

struct World;

// The five strength kinds, always in this order.
enum StrengthKind : std::uint8_t {
    kConvert = 0,
    kLegal = 1,
    kArmy = 2,
    kUrban = 3,
    kAir = 4,
};
constexpr int kStrengthKinds = 5;

struct StrengthVector {
    std::array<std::uint8_t, kStrengthKinds> v{};

    std::uint8_t& operator[](int kind) { return v[static_cast<std::size_t>(kind)]; }
    std::uint8_t operator[](int kind) const { return v[static_cast<std::size_t>(kind)]; }
    bool operator==(const StrengthVector&) const = default;
};

// Labels as the unit cards show them ("A i r" is the large card's spacing of "Air").
const char* StrengthKindName(int kind);

// Categories 1..7 of the catalogue.
enum Category : std::uint8_t {
    kSmallArms = 1,
    kArmyCategory = 2,
    kAirForce = 3,
    kAgencyPeople = 4,     // "Mercanerie"
    kHardMercenaries = 5,  // "Mecenairy hard"
    kMassDestruction = 6,
    kDocuments = 7,
};

// Subtypes that rules test by number.
namespace subtype {
// category 3
constexpr std::uint8_t kTransportHelicopter = 1;
constexpr std::uint8_t kCargoPlane = 2;
constexpr std::uint8_t kAttackHelicopter = 4;
constexpr std::uint8_t kFighter = 5;
constexpr std::uint8_t kAttacker = 6;
constexpr std::uint8_t kBomber = 7;
// category 4
constexpr std::uint8_t kSecretary = 1;
constexpr std::uint8_t kEscort = 2;
constexpr std::uint8_t kLawyer = 3;
constexpr std::uint8_t kPolitician = 4;
// category 5
constexpr std::uint8_t kBodyguard = 1;
constexpr std::uint8_t kCriminal = 2;
constexpr std::uint8_t kPolice = 3;
constexpr std::uint8_t kSpecialPolice = 4;
constexpr std::uint8_t kSoldier = 5;
constexpr std::uint8_t kSpecialSoldier = 6;
constexpr std::uint8_t kAgent = 7;
constexpr std::uint8_t kCriminalVehicle = 8;
constexpr std::uint8_t kPoliceVehicle = 9;
}  // namespace subtype

// Ownership marks of individual rows.
enum OwnershipMark : std::uint8_t {
    kFree = 0,
    kServing = 10,          // serving the agency
    kServingCaptured = 11,  // serving, goes back to withheld when released
    kWithheld = 100,        // never offered: targets, politicians, people kept for scenarios
};

struct TSubtypeRecord {
    ShortString<23> name;
    std::int32_t defaultWeight = 0;  // kg
    // strengthByGrade[kind][grade]
    std::array<std::array<std::uint8_t, 4>, kStrengthKinds> strengthByGrade{};
    std::array<std::int32_t, 4> priceByGrade{};  // dollars, grades 0..3
};

struct TCategoryRecord {
    ShortString<27> name;
    std::array<TSubtypeRecord, 11> subtypes{};  // 1..10; [0] unused
};

// Categories 1..10 ([0] unused); only 1..7 are filled.
using TCategoryTable = std::array<TCategoryRecord, 11>;

// One catalogue row. The same layout is a cargo lot (price = price paid per piece, offer = what
// the present country pays, quantity = pieces) and a market stock entry (price = the price here,
// quantity = pieces for sale).
struct TCatalogueRecord {
    std::uint16_t index = 0;  // the row's own number; 0 = empty row / empty slot
    std::uint8_t category = 0;
    std::uint8_t subtype = 0;
    ShortString<25> name;
    std::uint8_t homeCountry = 0;  // a LocationCode
    ShortString<5> pictureName;
    StrengthVector strength;  // in the built-in data signed adjustments, absolute after finishing
    std::uint8_t cargoTonnes = 0;
    std::int32_t weight = 0;  // kg
    std::int32_t price = 0;   // dollars
    std::uint8_t pricePercent = 0;
    std::int32_t offer = 0;
    std::uint8_t quantity = 0;
    ShortString<2> pictureFolder;
    std::uint8_t grade = 1;
    std::uint8_t isIndividual = 0;
    std::uint16_t speed = 0;  // mph, cargo planes
    std::uint8_t ownershipMark = 0;
    std::array<std::uint8_t, 5> sellingCountries{};  // country indices, 0 = empty entry
};
using TCargoLot = TCatalogueRecord;
using TStockEntry = TCatalogueRecord;

// The blank row: all zero except grade 1.
inline TCatalogueRecord BlankCatalogueRow() {
    return TCatalogueRecord{};
}

constexpr int kCatalogueCapacity = 1000;
constexpr std::uint16_t kCatalogueCount = 597;
// Rows 1..13 are the selectable agency characters, rows 21..33 the wanted persons of the missions.
constexpr int kAgencyCharacters = 13;
constexpr int kFirstTargetRow = 21;
constexpr int kLastTargetRow = 33;
// Rows 0..1000; row 0 keeps the count in its index field.
using TCatalogue = std::array<TCatalogueRecord, kCatalogueCapacity + 1>;

// A market or cargo list: 251 records, record 0 keeps the count in its index field, 1..250 the
// entries in order.
constexpr int kListCapacity = 250;
struct TCatalogueList {
    std::array<TCatalogueRecord, kListCapacity + 1> rows{};

    std::uint16_t& count() { return rows[0].index; }
    std::uint16_t count() const { return rows[0].index; }
    TCatalogueRecord& operator[](int i) { return rows[static_cast<std::size_t>(i)]; }
    const TCatalogueRecord& operator[](int i) const { return rows[static_cast<std::size_t>(i)]; }
};

struct TStationKind {
    ShortString<11> name;
    std::uint8_t capacity = 0;
    StrengthVector defence;
};
using TStationKinds = std::array<TStationKind, 6>;  // kinds 1..5; [0] unused

struct TInterestRange {
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};
using TInterestRanges = std::array<TInterestRange, 6>;  // wealth levels 1..5; [0] unused

// ---- Building (called by the set-up sequences) ----
void BuildCategoryTable(World& w);  // also the station kinds and the interest ranges
void BuildCatalogue(World& w);
void FinishCatalogue(World& w);
void DistributeCatalogue(World& w);

// ---- Queries ----
std::uint16_t CatalogueCount(const World& w);
const TSubtypeRecord& SubtypeOf(const World& w, int category, int subtype);
std::int32_t SubtypePrice(const World& w, int category, int subtype, int grade);
bool IsInterested(const World& w, int row, int country);
bool IsCargoPlane(const TCatalogueRecord& row);
// The text of a row's subtype ("Cargo Plane"); empty for an empty row.
std::string_view SubtypeName(const World& w, int row);

}  // namespace dm
