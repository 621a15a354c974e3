// The saved game's layout, field by field: where each value lies in its 116-byte record, which
// member of the game it holds and what the loader accepts there. The writer and the reader both
// walk these tables (saved_game.cpp), so a field is added, moved or checked in one place.
//
// A record is 19 little-endian 32-bit integers (bytes 0..75), two strings of a length byte and 18
// characters (76..94, 95..113) and two bytes (114, 115). A fresh record has zero integers, empty
// strings and both bytes at 1; what a block does not use keeps these values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/world.h"
#include "persistence/saved_game.h"

namespace dm::saved_layout {

// ---- Where a value lies ----

struct Slot {
    std::uint8_t offset = 0;  // from the start of the record (of the element, for several a record)
    std::uint8_t width = 0;   // 4: an integer, 1: a byte, kTextBytes: a string
};
constexpr std::uint8_t kTextBytes = 19;  // length byte + 18 characters
constexpr std::size_t kTextCapacity = kTextBytes - 1;
constexpr int kIntegers = 19;

constexpr Slot Int(int k) {
    return {static_cast<std::uint8_t>(4 * k), 4};
}
constexpr Slot kFirstText{76, kTextBytes};
constexpr Slot kSecondText{95, kTextBytes};
constexpr Slot kFirstByte{114, 1};
constexpr Slot kSecondByte{115, 1};
static_assert(Int(kIntegers).offset == kFirstText.offset &&
              kFirstText.offset + kTextBytes == kSecondText.offset &&
              kSecondText.offset + kTextBytes == kFirstByte.offset &&
              kSecondByte.offset + 1 == kSaveRecordSize);

// ---- Which member holds it ----

// Reads and writes one member of an element; an integer member goes through get/set, a string
// through getText/setText.
template <typename T>
struct Access {
    std::int32_t (*get)(const T&) = nullptr;
    void (*set)(T&, std::int32_t) = nullptr;
    std::string_view (*getText)(const T&) = nullptr;
    void (*setText)(T&, std::string_view) = nullptr;
};

namespace detail {

template <typename>
struct ClassOf;
template <typename C, typename V>
struct ClassOf<V C::*> {
    using type = C;
};

// Follows a path of members and array indices from an element: <&TEnemyGroup::lines, 0,
// &TEnemyLine::count> is group.lines[0].count.
template <auto Step, auto... Rest, typename E>
constexpr decltype(auto) Follow(E& e) {
    if constexpr (std::is_member_object_pointer_v<decltype(Step)>) {
        if constexpr (sizeof...(Rest) == 0)
            return (e.*Step);
        else
            return Follow<Rest...>(e.*Step);
    } else {
        if constexpr (sizeof...(Rest) == 0)
            return (e[Step]);
        else
            return Follow<Rest...>(e[Step]);
    }
}

}  // namespace detail

// The member at a path (see Follow), as the file keeps it.
template <auto First, auto... Rest>
constexpr auto Of() {
    using T = typename detail::ClassOf<decltype(First)>::type;
    using V = std::remove_cvref_t<decltype(detail::Follow<First, Rest...>(std::declval<T&>()))>;
    Access<T> a;
    if constexpr (std::is_integral_v<V>) {
        a.get = [](const T& e) { return static_cast<std::int32_t>(detail::Follow<First, Rest...>(e)); };
        a.set = [](T& e, std::int32_t v) { detail::Follow<First, Rest...>(e) = static_cast<V>(v); };
    } else {
        a.getText = [](const T& e) { return detail::Follow<First, Rest...>(e).view(); };
        a.setText = [](T& e, std::string_view s) { detail::Follow<First, Rest...>(e) = s; };
    }
    return a;
}

// An unsigned byte the file keeps sign-extended (255 is written as -1).
template <auto Member>
constexpr auto AsSignedByte() {
    using T = typename detail::ClassOf<decltype(Member)>::type;
    Access<T> a = Of<Member>();
    a.get = [](const T& e) { return static_cast<std::int32_t>(static_cast<std::int8_t>(e.*Member)); };
    return a;
}

// ---- What the loader accepts ----

enum class Check : std::uint8_t {
    Any,     // every value the member can hold; strings: at most 18 characters
    Range,   // lo..hi
    OneOf,   // one of `allowed`
    Row,     // 0 or a row of the built-in catalogue
    LotRow,  // as Row: the lot becomes a copy of its row, or stays empty with the rest unread
    Place,   // a place as enemy groups keep it: a country, a region, a continent, or anywhere
    Unread,  // written, but a load keeps the running game's value
    Same,    // must be the running game's own value (what names the whole reason)
};

struct Rule {
    Check check = Check::Any;
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    std::span<const std::int32_t> allowed{};
};

constexpr Rule Range(std::int32_t lo, std::int32_t hi) {
    return {Check::Range, lo, hi};
}
constexpr Rule OneOf(std::span<const std::int32_t> allowed) {
    return {Check::OneOf, 0, 0, allowed};
}
constexpr Rule kAny{};
constexpr Rule kU8 = Range(0, 255);
constexpr Rule kU16 = Range(0, 65535);
constexpr Rule kS8 = Range(-128, 127);  // a signed byte
constexpr Rule kFlag = Range(0, 1);
constexpr Rule kCountry = Range(1, kCountryCount);
constexpr Rule kCountryOrNone = Range(0, kCountryCount);
constexpr Rule kRow{Check::Row};
constexpr Rule kLotRow{Check::LotRow};
constexpr Rule kPlace{Check::Place};
constexpr Rule kUnread{Check::Unread};
constexpr Rule kSame{Check::Same};

// Far beyond any mission, with room left for the longest advance of the clock (a flight of 255
// days): the day counter must never wrap to 0.
constexpr int kLastPlayedDay = 60000;

constexpr std::int32_t kCombatPhases[] = {0, 1000, 1010, 1020};
constexpr std::int32_t kMapViews[] = {0, 1, 2, 3, 4, 5, 6, 10};
constexpr std::int32_t kMapModes[] = {1, 2, 101, 102};
constexpr std::int32_t kMissionOutcomes[] = {0, 1, -1};
constexpr std::int32_t kMoveOrders[] = {0, 100, 101, 200};
constexpr std::int32_t kGroupClasses[] = {0, 11, 21, 31, 41};
constexpr std::int32_t kOwnershipMarks[] = {kFree, kServing, kServingCaptured, kWithheld};

// ---- Fields and blocks ----

template <typename T>
struct Field {
    Slot at;
    Access<T> member;
    Rule rule;
    const char* what = "";  // named in a refused load's reason
};

// Consecutive records of one kind of element: one element a record, or `perRecord` elements side
// by side `stride` bytes apart. Element 0 may have fields of its own (a count in place of an entry).
template <typename T>
struct Block {
    std::span<const Field<T>> fields;
    std::span<const Field<T>> first{};
    int perRecord = 1;
    int stride = 0;

    std::span<const Field<T>> FieldsOf(int element) const {
        return element == 0 && !first.empty() ? first : fields;
    }
};

// Every field inside its record (or its element's share of it), and no two on the same bytes.
template <typename T>
constexpr bool FitsItsRecord(const Block<T>& b) {
    const int room = b.perRecord == 1 ? static_cast<int>(kSaveRecordSize) : b.stride;
    if (b.perRecord * room > static_cast<int>(kSaveRecordSize)) return false;
    for (std::span<const Field<T>> list : {b.fields, b.first}) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Slot s = list[i].at;
            if (s.offset + s.width > room) return false;
            for (std::size_t j = 0; j < i; ++j) {
                const Slot o = list[j].at;
                if (s.offset < o.offset + o.width && o.offset < s.offset + s.width) return false;
            }
        }
    }
    return true;
}

// clang-format off
using G = TGameState;
constexpr Field<G> kStateFields[] = {
    // slot        member                              accepted                      named
    {Int(0),       Of<&G::combatPhase>(),              OneOf(kCombatPhases),         "a combat phase"},
    {Int(1),       Of<&G::location>(),                 kCountry,                     "a location"},
    // integer 2 stays 0
    {Int(3),       Of<&G::mapView>(),                  OneOf(kMapViews),             "a map view"},
    {Int(4),       Of<&G::cash>(),                     kAny},
    {Int(5),       Of<&G::maxCargo>(),                 kAny},
    {Int(6),       Of<&G::freeCargo>(),                kAny},
    {Int(7),       Of<&G::speed>(),                    Range(1, kNoPlaneSpeed),      "a speed"},
    {Int(8),       Of<&G::reserve, 0>(),               kU16,                         "a reserve value"},
    {Int(9),       Of<&G::reserve, 1>(),               kU16,                         "a reserve value"},
    {Int(10),      Of<&G::reserve, 2>(),               kU16,                         "a reserve value"},
    {kFirstText,   Of<&G::names, 0>(),                 kAny,                         "a player name"},
    {kSecondText,  Of<&G::names, 1>(),                 kAny,                         "an agency name"},
    {Int(11),      Of<&G::countryCount>(),             Range(kCountryCount, kCountryCount), "a country count"},
    {Int(12),      Of<&G::day>(),                      Range(1, kLastPlayedDay),     "a day"},
    {Int(13),      Of<&G::hour>(),                     Range(0, 23),                 "an hour"},
    {Int(14),      Of<&G::minute>(),                   Range(0, 59),                 "a minute"},
    {Int(15),      Of<&G::initialCapital>(),           kAny},
    {Int(16),      Of<&G::daysPassed>(),               kU8,                          "a count of days"},
    {kSecondByte,  Of<&G::actionsAllowed>(),           kFlag,                        "an actions switch"},
};
constexpr Field<G> kMissionFields[] = {
    {Int(0),       Of<&G::mapMode>(),                  OneOf(kMapModes),             "a map mode"},
    {Int(1),       Of<&G::flightTime, 0>(),            kU8,                          "a flight time"},
    {Int(2),       Of<&G::flightTime, 1>(),            Range(0, 23),                 "a flight time"},
    {Int(3),       Of<&G::flightTime, 2>(),            Range(0, 59),                 "a flight time"},
    {Int(4),       Of<&G::combatByte>(),               kU8,                          "a combat value"},
    {Int(5),       Of<&G::promptParams, 0>(),          kAny},
    {Int(6),       Of<&G::promptParams, 1>(),          kAny},
    {Int(7),       Of<&G::promptParams, 2>(),          kAny},
    {Int(8),       Of<&G::promptParams, 3>(),          kAny},
    {Int(9),       Of<&G::spare>(),                    kU8,                          "a spare value"},
    {Int(10),      Of<&G::danger>(),                   Range(0, 9),                  "a danger level"},
    {Int(11),      Of<&G::missionType>(),              Range(1, 7),                  "a mission type"},
    {Int(12),      AsSignedByte<&G::missionOutcome>(), OneOf(kMissionOutcomes),      "a mission outcome"},
    {Int(13),      Of<&G::objectiveTarget>(),          kU16,                         "an objective target"},
    {Int(14),      Of<&G::objectiveAmount>(),          kU16,                         "an objective amount"},
    {Int(15),      Of<&G::missionDays>(),              kU16,                         "a number of mission days"},
    {kFirstByte,   Of<&G::traceFlag>(),                kAny},
    {Int(16),      Of<&G::moveOrder>(),                OneOf(kMoveOrders),           "a move order"},
    {kFirstText,   Of<&G::missionName>(),              kAny,                         "a mission name"},  // cut to 18
    {Int(17),      Of<&G::attitudeBias>(),             kS8,                          "an attitude bias"},
    {Int(18),      Of<&G::scenario>(),                 Range(1, kScenarioRecords),   "a scenario"},
};

using C = TCountryRecord;
constexpr Field<C> kCountryFields[] = {
    {Int(0),       Of<&C::politicalStatus>(),          Range(0, 5),                  "a political status"},
    {Int(1),       Of<&C::statusSince>(),              kU16,                         "a status day"},
    {kFirstByte,   Of<&C::unusedByte>(),               kAny},
    {Int(6),       Of<&C::opponent>(),                 kCountryOrNone,               "an opponent"},
    {Int(2),       Of<&C::stationIndex>(),             Range(0, kMaxStations),       "a station number"},
    {Int(3),       Of<&C::stationKind>(),              Range(0, 5),                  "a station kind"},
    {Int(4),       Of<&C::standing>(),                 Range(-120, 120),             "a standing"},
    {Int(5),       Of<&C::priceDrift>(),               Range(-3, 3),                 "a price drift"},
};

using U = TUnitSlot;
constexpr Field<U> kUnitSlotFields[] = {
    {Int(0),       Of<&U::reserved>(),                 kU16,                         "a slot value"},
    {Int(1),       Of<&U::unit>(),                     kRow,                         "a unit"},
    {Int(2),       Of<&U::strength, 0>(),              kU8,                          "a strength"},
    {Int(3),       Of<&U::strength, 1>(),              kU8,                          "a strength"},
    {Int(4),       Of<&U::strength, 2>(),              kU8,                          "a strength"},
    {Int(5),       Of<&U::strength, 3>(),              kU8,                          "a strength"},
    {Int(6),       Of<&U::strength, 4>(),              kU8,                          "a strength"},
    {Int(7),       Of<&U::padding>(),                  kU8,                          "a slot value"},
    {Int(8),       Of<&U::category>(),                 Range(0, kDocuments),         "a unit category"},
    {Int(9),       Of<&U::subtype>(),                  Range(0, 10),                 "a unit subtype"},
    {Int(10),      Of<&U::location>(),                 kCountryOrNone,               "a unit location"},
    {Int(11),      Of<&U::experience>(),               kU16,                         "an experience"},
    {Int(12),      Of<&U::rank>(),                     kU8,                          "a rank"},
    {Int(13),      Of<&U::cargoTonnes>(),              kU8,                          "a cargo capacity"},
    {Int(14),      Of<&U::value>(),                    kAny},
};

// Four lots a record; lot 0 holds the number of lots.
using L = TCargoLot;
constexpr Field<L> kLotCountFields[] = {
    {Int(0),       Of<&L::index>(),                    Range(0, kListCapacity),      "a number of cargo lots"},
    {Int(1),       Of<&L::price>(),                    kUnread},
    {Int(2),       Of<&L::offer>(),                    kUnread},
    {Int(3),       Of<&L::quantity>(),                 kUnread},
};
constexpr Field<L> kLotFields[] = {
    {Int(0),       Of<&L::index>(),                    kLotRow,                      "a cargo lot"},
    {Int(1),       Of<&L::price>(),                    kAny},
    {Int(2),       Of<&L::offer>(),                    kAny},
    {Int(3),       Of<&L::quantity>(),                 Range(1, 255),                "a cargo quantity"},
};

// The two defences alternate, in the order the loader has always checked them.
using S = TStation;
constexpr Field<S> kStationFields[] = {
    {Int(0),       Of<&S::country>(),                  kCountryOrNone,               "a station country"},
    {Int(1),       Of<&S::kind>(),                     Range(0, 5),                  "a station kind"},
    {Int(2),       Of<&S::spare>(),                    kU8,                          "a station value"},
    {Int(3),       Of<&S::fullDefence, 0>(),           kU8,                          "a station defence"},
    {Int(8),       Of<&S::defence, 0>(),               kU8,                          "a station defence"},
    {Int(4),       Of<&S::fullDefence, 1>(),           kU8,                          "a station defence"},
    {Int(9),       Of<&S::defence, 1>(),               kU8,                          "a station defence"},
    {Int(5),       Of<&S::fullDefence, 2>(),           kU8,                          "a station defence"},
    {Int(10),      Of<&S::defence, 2>(),               kU8,                          "a station defence"},
    {Int(6),       Of<&S::fullDefence, 3>(),           kU8,                          "a station defence"},
    {Int(11),      Of<&S::defence, 3>(),               kU8,                          "a station defence"},
    {Int(7),       Of<&S::fullDefence, 4>(),           kU8,                          "a station defence"},
    {Int(12),      Of<&S::defence, 4>(),               kU8,                          "a station defence"},
};

// A group's nationality is not stored: it keeps its value.
using E = TEnemyGroup;
using EL = TEnemyLine;
constexpr Field<E> kGroupFields[] = {
    {Int(0),       Of<&E::groupClass>(),               OneOf(kGroupClasses),         "a group class"},
    {Int(1),       Of<&E::leader>(),                   kRow,                         "a group leader"},
    {Int(2),       Of<&E::position>(),                 kPlace,                       "a group position"},
    {kFirstByte,   Of<&E::aggressive>(),               kFlag,                        "a group's attack switch"},
    {Int(3),       Of<&E::lines, 0, &EL::count>(),     kU8,                          "a group line"},
    {Int(4),       Of<&E::lines, 0, &EL::category>(),  Range(0, kDocuments),         "a group category"},
    {Int(5),       Of<&E::lines, 0, &EL::subtype>(),   Range(0, 10),                 "a group subtype"},
    {Int(6),       Of<&E::lines, 0, &EL::grade>(),     Range(0, 3),                  "a grade"},
    {Int(7),       Of<&E::lines, 0, &EL::unitType>(),  kRow,                         "a group unit"},
    {Int(8),       Of<&E::lines, 1, &EL::count>(),     kU8,                          "a group line"},
    {Int(9),       Of<&E::lines, 1, &EL::category>(),  Range(0, kDocuments),         "a group category"},
    {Int(10),      Of<&E::lines, 1, &EL::subtype>(),   Range(0, 10),                 "a group subtype"},
    {Int(11),      Of<&E::lines, 1, &EL::grade>(),     Range(0, 3),                  "a grade"},
    {Int(12),      Of<&E::lines, 1, &EL::unitType>(),  kRow,                         "a group unit"},
    {Int(13),      Of<&E::lines, 2, &EL::count>(),     kU8,                          "a group line"},
    {Int(14),      Of<&E::lines, 2, &EL::category>(),  Range(0, kDocuments),         "a group category"},
    {Int(15),      Of<&E::lines, 2, &EL::subtype>(),   Range(0, 10),                 "a group subtype"},
    {Int(16),      Of<&E::lines, 2, &EL::grade>(),     Range(0, 3),                  "a grade"},
    {Int(17),      Of<&E::lines, 2, &EL::unitType>(),  kRow,                         "a group unit"},
    {Int(18),      Of<&E::homeArea>(),                 kPlace,                       "a home area"},
};

// The rows that follow are those of the built-in catalogue, so its size must match.
using R = TCatalogueRecord;
constexpr Access<R> kSavedRowCount{.get = [](const R& row0) {
    return static_cast<std::int32_t>(std::min<int>(row0.index, kCatalogueCapacity));
}};
constexpr Field<R> kCatalogueCountFields[] = {
    {Int(0),       kSavedRowCount,                     kSame,                        "it was saved with a different catalogue"},
};
// The rows in use, in order.
constexpr Field<R> kCatalogueRowFields[] = {
    {Int(0),       Of<&R::sellingCountries, 0>(),      kCountryOrNone,               "a selling country"},
    {Int(1),       Of<&R::sellingCountries, 1>(),      kCountryOrNone,               "a selling country"},
    {Int(2),       Of<&R::sellingCountries, 2>(),      kCountryOrNone,               "a selling country"},
    {Int(3),       Of<&R::sellingCountries, 3>(),      kCountryOrNone,               "a selling country"},
    {Int(4),       Of<&R::sellingCountries, 4>(),      kCountryOrNone,               "a selling country"},
    {Int(5),       Of<&R::ownershipMark>(),            OneOf(kOwnershipMarks),       "an ownership mark"},
    {kFirstByte,   Of<&R::isIndividual>(),             kFlag,                        "an individual's mark"},
};

// Nine events a record; entry 0 holds the number of events.
using V = TEventEntry;
constexpr Field<V> kEventCountFields[] = {
    {Int(0),       Of<&V::kind>(),                     kU8,                          "an event"},
    {Int(1),       Of<&V::value>(),                    Range(0, kEventLogCapacity),  "an event count"},
};
constexpr Field<V> kEventFields[] = {
    {Int(0),       Of<&V::kind>(),                     kU8,                          "an event"},
    {Int(1),       Of<&V::value>(),                    kU16,                         "an event value"},
};
// clang-format on

constexpr Block<G> kStateRecord{kStateFields};
constexpr Block<G> kMissionRecord{kMissionFields};
constexpr Block<C> kCountryRecord{kCountryFields};
constexpr Block<U> kUnitSlotRecord{kUnitSlotFields};
constexpr Block<L> kCargoRecord{kLotFields, kLotCountFields, 4, 16};
constexpr Block<S> kStationRecord{kStationFields};
constexpr Block<E> kGroupRecord{kGroupFields};
constexpr Block<R> kCatalogueCountRecord{kCatalogueCountFields};
constexpr Block<R> kCatalogueRowRecord{kCatalogueRowFields};
constexpr Block<V> kEventRecord{kEventFields, kEventCountFields, 9, 8};

static_assert(FitsItsRecord(kStateRecord) && FitsItsRecord(kMissionRecord) && FitsItsRecord(kCountryRecord) &&
              FitsItsRecord(kUnitSlotRecord) && FitsItsRecord(kCargoRecord) &&
              FitsItsRecord(kStationRecord) && FitsItsRecord(kGroupRecord) &&
              FitsItsRecord(kCatalogueCountRecord) && FitsItsRecord(kCatalogueRowRecord) &&
              FitsItsRecord(kEventRecord));
static_assert(kSavedCargoLots % kCargoRecord.perRecord == 0 &&
              kSavedEventEntries % kEventRecord.perRecord == 0);

// The rows of a catalogue in use, in order. (Written out rather than as a filter view: clang's
// concepts do not take GCC 12's views, and the fuzzers are built with clang.)
template <typename Row>
class RowsInUse {
public:
    explicit RowsInUse(std::span<Row> rows) : first_(rows.data()), last_(rows.data() + rows.size()) {}

    class Iterator {
    public:
        Iterator(Row* at, Row* last) : at_(at), last_(last) { Skip(); }
        Row& operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ != last_ && at_->index == 0) ++at_;
        }
        Row* at_;
        Row* last_;
    };
    Iterator begin() const { return {first_, last_}; }
    Iterator end() const { return {last_, last_}; }

private:
    Row* first_;
    Row* last_;
};

// The catalogue's rows a saved game holds: those in use, in order.
template <typename Tables>
auto SavedRows(Tables& t) {
    const int rows = std::min<int>(t.Catalogue[0].index, kCatalogueCapacity);
    return RowsInUse(std::span(t.Catalogue).subspan(1, static_cast<std::size_t>(rows)));
}

// The file, block by block, over the tables of the running game (to write them) or of a load (to
// read into them): `visit(block, elements)` for each block in file order.
template <typename Tables, typename Visit>
void ForEachBlock(Tables& t, Visit&& visit) {
    visit(kStateRecord, std::span(&t.gs, 1));
    visit(kMissionRecord, std::span(&t.gs, 1));
    visit(kCountryRecord, std::span(t.Countries).subspan(1, kCountryCount));
    visit(kUnitSlotRecord, std::span(t.UnitSlots).first(kSavedUnitSlots));
    visit(kCargoRecord, std::span(t.CargoHold.rows).first(kSavedCargoLots));
    visit(kStationRecord, std::span(t.Stations).subspan(1, kMaxStations));
    visit(kGroupRecord, std::span(t.EnemyGroups).subspan(1, kEnemyGroupCount));
    visit(kCatalogueCountRecord, std::span(t.Catalogue).first(1));
    visit(kCatalogueRowRecord, SavedRows(t));
    visit(kEventRecord, std::span(t.EventLog).first(kSavedEventEntries));
}

}  // namespace dm::saved_layout
