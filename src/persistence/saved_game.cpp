#include "persistence/saved_game.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <initializer_list>

namespace dm {
namespace {

constexpr int kIntegers = 19;
constexpr std::size_t kStringBytes = 19;  // length byte + 18 characters
constexpr std::size_t kStringCapacity = kStringBytes - 1;

// Far beyond any mission, with room left for the longest advance of the clock (a flight of 255
// days): the day counter must never wrap to 0.
constexpr int kLastPlayedDay = 60000;

constexpr int kStateRecords = 2;
constexpr int kCargoRecords = kSavedCargoLots / 4;       // 61
constexpr int kEventRecords = kSavedEventEntries / 9;    // 51
constexpr int kLastSavedLot = kSavedCargoLots - 1;       // 243
constexpr int kLastSavedEvent = kSavedEventEntries - 1;  // 458
static_assert(kCargoRecords * 4 == kSavedCargoLots && kEventRecords * 9 == kSavedEventEntries);

// One record as it lies in the file. A fresh record has zero integers, empty strings and both
// bytes at 1; fields a block does not use keep these values.
struct Record {
    std::array<std::int32_t, kIntegers> i{};
    std::array<std::uint8_t, kStringBytes> s1{};
    std::array<std::uint8_t, kStringBytes> s2{};
    std::uint8_t b1 = 1;
    std::uint8_t b2 = 1;
};

void SetString(std::array<std::uint8_t, kStringBytes>& s, std::string_view text) {
    const std::size_t n = std::min(text.size(), kStringCapacity);
    s.fill(0);
    s[0] = static_cast<std::uint8_t>(n);
    std::copy_n(text.data(), n, s.begin() + 1);
}

// Appends records to a file sized in advance (one byte at a time would be slow for some
// hundred kilobytes).
class Writer {
public:
    explicit Writer(std::size_t records) { out_.resize(records * kSaveRecordSize); }

    void Put(const Record& r) {
        if (pos_ + kSaveRecordSize > out_.size()) out_.resize(pos_ + kSaveRecordSize);
        std::uint8_t* p = out_.data() + pos_;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, r.i.data(), sizeof r.i);
            p += sizeof r.i;
        } else {
            for (std::int32_t v : r.i) {
                const auto u = static_cast<std::uint32_t>(v);
                for (int k = 0; k < 4; ++k) *p++ = static_cast<std::uint8_t>(u >> (8 * k));
            }
        }
        p = std::copy(r.s1.begin(), r.s1.end(), p);
        p = std::copy(r.s2.begin(), r.s2.end(), p);
        *p++ = r.b1;
        *p = r.b2;
        pos_ += kSaveRecordSize;
    }

    Bytes Take() {
        out_.resize(pos_);
        return std::move(out_);
    }

private:
    Bytes out_;
    std::size_t pos_ = 0;
};

int NonEmptyRows(const TCatalogue& catalogue, int count) {
    int n = 0;
    for (int row = 1; row <= count; ++row) {
        if (catalogue[static_cast<std::size_t>(row)].index != 0) ++n;
    }
    return n;
}

int SavedCatalogueCount(const World& w) {
    return std::min<int>(w.Catalogue[0].index, kCatalogueCapacity);
}

// ---- Reading ----

// Walks the records of a file, checking every value before it is narrowed into its field. The
// first value that does not fit stops the walk with a reason.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Next(Record& r) {
        if (failed()) return false;
        if (bytes_.size() - pos_ < kSaveRecordSize) return Fail("it is too short");
        const std::uint8_t* p = bytes_.data() + pos_;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(r.i.data(), p, sizeof r.i);
        } else {
            for (int k = 0; k < kIntegers; ++k) {
                std::uint32_t u = 0;
                for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(p[4 * k + b]) << (8 * b);
                r.i[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(u);
            }
        }
        std::copy_n(p + 76, kStringBytes, r.s1.begin());
        std::copy_n(p + 95, kStringBytes, r.s2.begin());
        r.b1 = p[114];
        r.b2 = p[115];
        pos_ += kSaveRecordSize;
        return true;
    }

    bool AtEnd() const { return pos_ == bytes_.size(); }

    bool Fail(std::string why) {
        if (!failed()) reason_ = std::move(why);
        return false;
    }
    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }

    // Range checks; each returns the value narrowed, or 0 after recording the failure.
    std::int32_t In(std::int32_t v, std::int32_t lo, std::int32_t hi, const char* what) {
        if (v < lo || v > hi) {
            Fail(std::string("it holds ") + what + " " + std::to_string(v));
            return 0;
        }
        return v;
    }
    std::uint8_t U8(std::int32_t v, const char* what) {
        return static_cast<std::uint8_t>(In(v, 0, 255, what));
    }
    std::uint16_t U16(std::int32_t v, const char* what) {
        return static_cast<std::uint16_t>(In(v, 0, 65535, what));
    }
    // A byte field written sign-extended.
    std::uint8_t S8(std::int32_t v, const char* what) {
        return static_cast<std::uint8_t>(In(v, -128, 127, what));
    }
    // A byte flag: 0 or 1.
    std::uint8_t Flag(std::int32_t v, const char* what) {
        return static_cast<std::uint8_t>(In(v, 0, 1, what));
    }
    // One of the few values play gives a field.
    std::int32_t OneOf(std::int32_t v, std::initializer_list<std::int32_t> allowed, const char* what) {
        if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return v;
        Fail(std::string("it holds ") + what + " " + std::to_string(v));
        return 0;
    }

    std::string_view Text(const std::array<std::uint8_t, kStringBytes>& s, const char* what) {
        if (s[0] > kStringCapacity) {
            Fail(std::string("it holds ") + what + " longer than 18 characters");
            return {};
        }
        return std::string_view(reinterpret_cast<const char*>(s.data() + 1), s[0]);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string reason_;
};

bool IsCatalogueRow(const TCatalogue& catalogue, int row) {
    return row >= 1 && row <= std::min<int>(catalogue[0].index, kCatalogueCapacity) &&
           catalogue[static_cast<std::size_t>(row)].index != 0;
}

// 0 or a row of the built-in catalogue.
std::uint16_t Row(Reader& in, const TCatalogue& catalogue, std::int32_t v, const char* what) {
    if (v != 0 && !IsCatalogueRow(catalogue, v)) {
        in.Fail(std::string("it holds ") + what + " " + std::to_string(v) +
                ", which is not in the catalogue");
        return 0;
    }
    return static_cast<std::uint16_t>(v);
}

std::uint8_t Country(Reader& in, std::int32_t v, bool noneAllowed, const char* what) {
    return static_cast<std::uint8_t>(in.In(v, noneAllowed ? 0 : 1, kCountryCount, what));
}

// A place as enemy groups keep it: a country, a region, a continent, or anywhere (0, 250).
std::uint8_t Place(Reader& in, std::int32_t v, const char* what) {
    const bool known = (v >= 0 && v <= kCountryCount) || (v >= kFirstRegion && v < kFirstRegion + 13) ||
                       (v >= kFirstContinent && v < kFirstContinent + 6) || v == kAnyCountry;
    if (!known) {
        in.Fail(std::string("it holds ") + what + " " + std::to_string(v));
        return 0;
    }
    return static_cast<std::uint8_t>(v);
}

}  // namespace

std::size_t SavedGameSize(const World& w) {
    const int records = kStateRecords + kCountryCount + kSavedUnitSlots + kCargoRecords + kMaxStations +
                        kEnemyGroupCount + 1 + NonEmptyRows(w.Catalogue, SavedCatalogueCount(w)) +
                        kEventRecords;
    return static_cast<std::size_t>(records) * kSaveRecordSize;
}

Bytes EncodeSavedGame(const World& w) {
    Writer out(SavedGameSize(w) / kSaveRecordSize);
    const TGameState& gs = w.gs;

    {
        Record r;
        r.i[0] = gs.combatPhase;
        r.i[1] = gs.location;
        r.i[2] = 0;
        r.i[3] = gs.mapView;
        r.i[4] = gs.cash;
        r.i[5] = gs.maxCargo;
        r.i[6] = gs.freeCargo;
        r.i[7] = gs.speed;
        for (int k = 0; k < 3; ++k) r.i[8 + k] = gs.reserve[k];
        SetString(r.s1, gs.names[0].view());
        SetString(r.s2, gs.names[1].view());
        r.i[11] = gs.countryCount;
        r.i[12] = gs.day;
        r.i[13] = gs.hour;
        r.i[14] = gs.minute;
        r.i[15] = gs.initialCapital;
        r.i[16] = gs.daysPassed;
        r.b2 = gs.actionsAllowed;
        out.Put(r);
    }
    {
        Record r;
        r.i[0] = gs.mapMode;
        for (int k = 0; k < 3; ++k) r.i[1 + k] = gs.flightTime[k];
        r.i[4] = gs.combatByte;
        for (int k = 0; k < 4; ++k) r.i[5 + k] = gs.promptParams[k];
        r.i[9] = gs.spare;
        r.i[10] = gs.danger;
        r.i[11] = gs.missionType;
        r.i[12] = static_cast<std::int8_t>(gs.missionOutcome);  // 255 (lost) is written as -1
        r.i[13] = gs.objectiveTarget;
        r.i[14] = gs.objectiveAmount;
        r.i[15] = gs.missionDays;
        r.b1 = gs.traceFlag;
        r.i[16] = gs.moveOrder;
        SetString(r.s1, gs.missionName.view());  // cut to 18
        r.i[17] = gs.attitudeBias;
        r.i[18] = gs.scenario;
        out.Put(r);
    }
    for (int c = 1; c <= kCountryCount; ++c) {
        const TCountryRecord& k = w.Countries[static_cast<std::size_t>(c)];
        Record r;
        r.i[0] = k.politicalStatus;
        r.i[1] = k.statusSince;
        r.b1 = k.unusedByte;
        r.i[6] = k.opponent;
        r.i[2] = k.stationIndex;
        r.i[3] = k.stationKind;
        r.i[4] = k.standing;
        r.i[5] = k.priceDrift;
        out.Put(r);
    }
    for (int s = 0; s < kSavedUnitSlots; ++s) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(s)];
        Record r;
        r.i[0] = u.reserved;
        r.i[1] = u.unit;
        for (int k = 0; k < kStrengthKinds; ++k) r.i[2 + k] = u.strength[k];
        r.i[7] = u.padding;
        r.i[8] = u.category;
        r.i[9] = u.subtype;
        r.i[10] = u.location;
        r.i[11] = u.experience;
        r.i[12] = u.rank;
        r.i[13] = u.cargoTonnes;
        r.i[14] = u.value;
        out.Put(r);
    }
    for (int j = 0; j < kCargoRecords; ++j) {
        Record r;
        for (int m = 0; m < 4; ++m) {
            const TCargoLot& lot = w.CargoHold[4 * j + m];
            r.i[4 * m] = lot.index;
            r.i[4 * m + 1] = lot.price;
            r.i[4 * m + 2] = lot.offer;
            r.i[4 * m + 3] = lot.quantity;
        }
        out.Put(r);
    }
    for (int s = 1; s <= kMaxStations; ++s) {
        const TStation& st = w.Stations[static_cast<std::size_t>(s)];
        Record r;
        r.i[0] = st.country;
        r.i[1] = st.kind;
        r.i[2] = st.spare;
        for (int k = 0; k < kStrengthKinds; ++k) {
            r.i[3 + k] = st.fullDefence[k];
            r.i[8 + k] = st.defence[k];
        }
        out.Put(r);
    }
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        const TEnemyGroup& grp = w.EnemyGroups[static_cast<std::size_t>(g)];
        Record r;
        r.i[0] = grp.groupClass;
        r.i[1] = grp.leader;
        r.i[2] = grp.position;
        r.b1 = grp.aggressive;
        for (int k = 1; k <= 3; ++k) {
            const TEnemyLine& line = grp.lines[static_cast<std::size_t>(k - 1)];
            r.i[5 * k - 2] = line.count;
            r.i[5 * k - 1] = line.category;
            r.i[5 * k] = line.subtype;
            r.i[5 * k + 1] = line.grade;
            r.i[5 * k + 2] = line.unitType;
        }
        r.i[18] = grp.homeArea;
        out.Put(r);
    }
    const int count = SavedCatalogueCount(w);
    {
        Record r;
        r.i[0] = count;
        out.Put(r);
    }
    for (int row = 1; row <= count; ++row) {
        const TCatalogueRecord& c = w.Catalogue[static_cast<std::size_t>(row)];
        if (c.index == 0) continue;
        Record r;
        for (int k = 0; k < 5; ++k) r.i[k] = c.sellingCountries[static_cast<std::size_t>(k)];
        r.i[5] = c.ownershipMark;
        r.b1 = c.isIndividual;
        out.Put(r);
    }
    for (int k = 0; k < kEventRecords; ++k) {
        Record r;
        for (int e = 0; e < 9; ++e) {
            const TEventEntry& entry = w.EventLog[static_cast<std::size_t>(9 * k + e)];
            r.i[2 * e] = entry.kind;
            r.i[2 * e + 1] = entry.value;
        }
        out.Put(r);
    }
    return out.Take();
}

FileResult DecodeSavedGame(const World& w, std::span<const std::uint8_t> bytes, SavedGame& out) {
    const auto refuse = [](const std::string& why) {
        return FileResult::Failed(std::string(kNotASavedGame) + " (" + why + ").");
    };
    const std::size_t expected = SavedGameSize(w);
    if (bytes.empty()) return refuse("it is empty");
    if (bytes.size() < expected) return refuse("it is too short");
    if (bytes.size() > expected) return refuse("it is too long");

    out.gs = w.gs;
    out.Countries = w.Countries;
    out.UnitSlots = w.UnitSlots;
    out.CargoHold = w.CargoHold;
    out.Stations = w.Stations;
    out.EnemyGroups = w.EnemyGroups;
    out.Catalogue = w.Catalogue;
    out.EventLog = w.EventLog;

    Reader in(bytes);
    Record r;
    TGameState& gs = out.gs;

    if (in.Next(r)) {
        gs.combatPhase =
            static_cast<std::uint16_t>(in.OneOf(r.i[0], {0, 1000, 1010, 1020}, "a combat phase"));
        gs.location = Country(in, r.i[1], false, "a location");
        gs.mapView = static_cast<std::uint8_t>(in.OneOf(r.i[3], {0, 1, 2, 3, 4, 5, 6, 10}, "a map view"));
        gs.cash = r.i[4];
        gs.maxCargo = r.i[5];
        gs.freeCargo = r.i[6];
        gs.speed = static_cast<std::uint16_t>(in.In(r.i[7], 1, kNoPlaneSpeed, "a speed"));
        for (int k = 0; k < 3; ++k) gs.reserve[k] = in.U16(r.i[8 + k], "a reserve value");
        gs.names[0] = in.Text(r.s1, "a player name");
        gs.names[1] = in.Text(r.s2, "an agency name");
        gs.countryCount =
            static_cast<std::uint8_t>(in.In(r.i[11], kCountryCount, kCountryCount, "a country count"));
        gs.day = static_cast<std::uint16_t>(in.In(r.i[12], 1, kLastPlayedDay, "a day"));
        gs.hour = static_cast<std::uint8_t>(in.In(r.i[13], 0, 23, "an hour"));
        gs.minute = static_cast<std::uint8_t>(in.In(r.i[14], 0, 59, "a minute"));
        gs.initialCapital = r.i[15];
        gs.daysPassed = in.U8(r.i[16], "a count of days");
        gs.actionsAllowed = in.Flag(r.b2, "an actions switch");
    }
    if (in.Next(r)) {
        gs.mapMode = static_cast<std::uint8_t>(in.OneOf(r.i[0], {1, 2, 101, 102}, "a map mode"));
        gs.flightTime[0] = in.U8(r.i[1], "a flight time");
        gs.flightTime[1] = static_cast<std::uint8_t>(in.In(r.i[2], 0, 23, "a flight time"));
        gs.flightTime[2] = static_cast<std::uint8_t>(in.In(r.i[3], 0, 59, "a flight time"));
        gs.combatByte = in.U8(r.i[4], "a combat value");
        for (int k = 0; k < 4; ++k) gs.promptParams[k] = r.i[5 + k];
        gs.spare = in.U8(r.i[9], "a spare value");
        gs.danger = static_cast<std::uint8_t>(in.In(r.i[10], 0, 9, "a danger level"));
        gs.missionType = static_cast<std::uint8_t>(in.In(r.i[11], 1, 7, "a mission type"));
        gs.missionOutcome = static_cast<std::uint8_t>(in.OneOf(r.i[12], {0, 1, -1}, "a mission outcome"));
        gs.objectiveTarget = in.U16(r.i[13], "an objective target");
        gs.objectiveAmount = in.U16(r.i[14], "an objective amount");
        gs.missionDays = in.U16(r.i[15], "a number of mission days");
        gs.traceFlag = r.b1;
        gs.moveOrder = static_cast<std::uint8_t>(in.OneOf(r.i[16], {0, 100, 101, 200}, "a move order"));
        gs.missionName = in.Text(r.s1, "a mission name");
        gs.attitudeBias = static_cast<std::int8_t>(in.S8(r.i[17], "an attitude bias"));
        gs.scenario = static_cast<std::uint8_t>(in.In(r.i[18], 1, kScenarioRecords, "a scenario"));
    }
    for (int c = 1; c <= kCountryCount && in.Next(r); ++c) {
        TCountryRecord& k = out.Countries[static_cast<std::size_t>(c)];
        k.politicalStatus = static_cast<std::uint8_t>(in.In(r.i[0], 0, 5, "a political status"));
        k.statusSince = in.U16(r.i[1], "a status day");
        k.unusedByte = r.b1;
        k.opponent = Country(in, r.i[6], true, "an opponent");
        k.stationIndex = static_cast<std::uint8_t>(in.In(r.i[2], 0, kMaxStations, "a station number"));
        k.stationKind = static_cast<std::uint8_t>(in.In(r.i[3], 0, 5, "a station kind"));
        k.standing = static_cast<std::int8_t>(in.In(r.i[4], -120, 120, "a standing"));
        k.priceDrift = static_cast<std::int8_t>(in.In(r.i[5], -3, 3, "a price drift"));
    }
    for (int s = 0; s < kSavedUnitSlots && in.Next(r); ++s) {
        TUnitSlot& u = out.UnitSlots[static_cast<std::size_t>(s)];
        u.reserved = in.U16(r.i[0], "a slot value");
        u.unit = Row(in, out.Catalogue, r.i[1], "a unit");
        for (int k = 0; k < kStrengthKinds; ++k) u.strength[k] = in.U8(r.i[2 + k], "a strength");
        u.padding = in.U8(r.i[7], "a slot value");
        u.category = static_cast<std::uint8_t>(in.In(r.i[8], 0, kDocuments, "a unit category"));
        u.subtype = static_cast<std::uint8_t>(in.In(r.i[9], 0, 10, "a unit subtype"));
        u.location = Country(in, r.i[10], true, "a unit location");
        u.experience = in.U16(r.i[11], "an experience");
        u.rank = in.U8(r.i[12], "a rank");
        u.cargoTonnes = in.U8(r.i[13], "a cargo capacity");
        u.value = r.i[14];
    }
    for (int j = 0; j < kCargoRecords && in.Next(r); ++j) {
        for (int m = 0; m < 4; ++m) {
            const int lot = 4 * j + m;
            TCargoLot& l = out.CargoHold[lot];
            if (lot == 0) {
                l.index =
                    static_cast<std::uint16_t>(in.In(r.i[0], 0, kListCapacity, "a number of cargo lots"));
                continue;
            }
            const std::uint16_t row = Row(in, out.Catalogue, r.i[4 * m], "a cargo lot");
            if (row != 0) {
                l = out.Catalogue[row];
                l.price = r.i[4 * m + 1];
                l.offer = r.i[4 * m + 2];
                l.quantity = static_cast<std::uint8_t>(in.In(r.i[4 * m + 3], 1, 255, "a cargo quantity"));
            } else {
                l.index = 0;
            }
        }
    }
    for (int s = 1; s <= kMaxStations && in.Next(r); ++s) {
        TStation& st = out.Stations[static_cast<std::size_t>(s)];
        st.country = Country(in, r.i[0], true, "a station country");
        st.kind = static_cast<std::uint8_t>(in.In(r.i[1], 0, 5, "a station kind"));
        st.spare = in.U8(r.i[2], "a station value");
        for (int k = 0; k < kStrengthKinds; ++k) {
            st.fullDefence[k] = in.U8(r.i[3 + k], "a station defence");
            st.defence[k] = in.U8(r.i[8 + k], "a station defence");
        }
    }
    for (int g = 1; g <= kEnemyGroupCount && in.Next(r); ++g) {
        TEnemyGroup& grp = out.EnemyGroups[static_cast<std::size_t>(g)];
        grp.groupClass = static_cast<std::uint8_t>(in.OneOf(r.i[0], {0, 11, 21, 31, 41}, "a group class"));
        grp.leader = Row(in, out.Catalogue, r.i[1], "a group leader");
        grp.position = Place(in, r.i[2], "a group position");
        grp.aggressive = in.Flag(r.b1, "a group's attack switch");
        for (int k = 1; k <= 3; ++k) {
            TEnemyLine& line = grp.lines[static_cast<std::size_t>(k - 1)];
            line.count = in.U8(r.i[5 * k - 2], "a group line");
            line.category =
                static_cast<std::uint8_t>(in.In(r.i[5 * k - 1], 0, kDocuments, "a group category"));
            line.subtype = static_cast<std::uint8_t>(in.In(r.i[5 * k], 0, 10, "a group subtype"));
            line.grade = static_cast<std::uint8_t>(in.In(r.i[5 * k + 1], 0, 3, "a grade"));
            line.unitType = Row(in, out.Catalogue, r.i[5 * k + 2], "a group unit");
        }
        grp.homeArea = Place(in, r.i[18], "a home area");
        // nationality is not stored: it keeps its value
    }
    if (in.Next(r)) {
        // The rows that follow are those of the built-in catalogue, so its size must match.
        const int count = SavedCatalogueCount(w);
        if (r.i[0] != count) in.Fail("it was saved with a different catalogue");
    }
    for (int row = 1; row <= SavedCatalogueCount(w) && !in.failed(); ++row) {
        TCatalogueRecord& c = out.Catalogue[static_cast<std::size_t>(row)];
        if (c.index == 0) continue;
        if (!in.Next(r)) break;
        for (int k = 0; k < 5; ++k) {
            c.sellingCountries[static_cast<std::size_t>(k)] = Country(in, r.i[k], true, "a selling country");
        }
        c.ownershipMark = static_cast<std::uint8_t>(
            in.OneOf(r.i[5], {kFree, kServing, kServingCaptured, kWithheld}, "an ownership mark"));
        c.isIndividual = in.Flag(r.b1, "an individual's mark");
    }
    for (int k = 0; k < kEventRecords && in.Next(r); ++k) {
        for (int e = 0; e < 9; ++e) {
            const int n = 9 * k + e;
            TEventEntry& entry = out.EventLog[static_cast<std::size_t>(n)];
            entry.kind = in.U8(r.i[2 * e], "an event");
            entry.value =
                n == 0 ? static_cast<std::uint16_t>(in.In(r.i[1], 0, kEventLogCapacity, "an event count"))
                       : in.U16(r.i[2 * e + 1], "an event value");
        }
    }
    if (in.failed()) return refuse(in.reason());
    if (!in.AtEnd()) return refuse("it is too long");

    // Lots and events beyond what the file holds are gone: clear them and count only what came
    // back, instead of leaving the running game's entries behind a count that reaches them.
    if (out.CargoHold.count() > kLastSavedLot) out.CargoHold.count() = kLastSavedLot;
    for (int lot = kLastSavedLot + 1; lot <= kListCapacity; ++lot) out.CargoHold[lot] = TCargoLot{};
    if (out.EventLog[0].value > kLastSavedEvent) out.EventLog[0].value = kLastSavedEvent;
    for (int e = kLastSavedEvent + 1; e <= kEventLogCapacity; ++e) {
        out.EventLog[static_cast<std::size_t>(e)] = TEventEntry{};
    }
    if (const std::string why = ImpossibleState(w, out); !why.empty()) return refuse(why);

    // The file keeps 18 characters of the mission's name; the scenario beside it has it whole.
    const std::string_view full = w.Scenarios[gs.scenario].name.view();
    if (gs.missionName.view() == full.substr(0, std::min(full.size(), kStringCapacity)))
        gs.missionName = full;
    return FileResult::Ok();
}

void ApplySavedGame(World& w, const SavedGame& saved) {
    w.gs = saved.gs;
    w.Countries = saved.Countries;
    w.UnitSlots = saved.UnitSlots;
    w.CargoHold = saved.CargoHold;
    w.Stations = saved.Stations;
    w.EnemyGroups = saved.EnemyGroups;
    w.Catalogue = saved.Catalogue;
    w.EventLog = saved.EventLog;
}

FileResult LoadGameFromBytes(World& w, std::span<const std::uint8_t> bytes) {
    auto saved = std::make_unique<SavedGame>();
    FileResult r = DecodeSavedGame(w, bytes, *saved);
    if (r) ApplySavedGame(w, *saved);
    return r;
}

FileResult SaveGame(const World& w, const std::string& path) {
    const Bytes bytes = EncodeSavedGame(w);
    const std::string error = ReplaceFile(path, bytes);
    if (!error.empty()) {
        return FileResult::Failed("The game could not be saved to " + std::string(FileNameOf(path)) + ": " +
                                  error + ".");
    }
    return FileResult::Ok();
}

FileResult ReadSavedGame(const World& w, const std::string& path, SavedGame& out) {
    // Anything longer than the largest possible saved game is refused unread.
    const std::size_t largest = (kStateRecords + kCountryCount + kSavedUnitSlots + kCargoRecords +
                                 kMaxStations + kEnemyGroupCount + 1 + kCatalogueCapacity + kEventRecords) *
                                kSaveRecordSize;
    const ReadResult file = ReadWholeFile(path, largest);
    if (!file.ok) {
        if (file.tooLong) {
            return FileResult::Failed(std::string(kNotASavedGame) + " (it is too long).");
        }
        return FileResult::Failed("The saved game " + std::string(FileNameOf(path)) +
                                  " could not be read: " + file.error + ".");
    }
    return DecodeSavedGame(w, file.bytes, out);
}

FileResult LoadGame(World& w, const std::string& path) {
    auto saved = std::make_unique<SavedGame>();
    FileResult r = ReadSavedGame(w, path, *saved);
    if (r) ApplySavedGame(w, *saved);
    return r;
}

SavedGameSummary SummarizeSavedGame(const World& w, const std::string& path) {
    SavedGameSummary summary;
    auto saved = std::make_unique<SavedGame>();
    if (!ReadSavedGame(w, path, *saved)) return summary;
    summary.ok = true;
    summary.missionName = saved->gs.missionName.str();
    summary.day = saved->gs.day;
    summary.hour = saved->gs.hour;
    summary.minute = saved->gs.minute;
    summary.cash = saved->gs.cash;
    return summary;
}

std::string ProposedSaveName(const TGameState& gs) {
    return gs.missionName.str() + " T" + std::to_string(gs.day) + std::to_string(gs.hour) +
           std::to_string(gs.minute);
}

std::string SaveFilePath(std::string_view chosenPath) {
    std::string path(chosenPath);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (std::size_t k = start; k < path.size(); ++k) {
        const auto c = static_cast<unsigned char>(path[k]);
        if (c < 0x80) path[k] = static_cast<char>(std::tolower(c));
    }
    return path + ".sav";
}

}  // namespace dm
