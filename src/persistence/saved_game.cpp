/*
 * Turns the running game into a flat file of fixed-size records and back again. Writing and
 * reading both go through ForEachBlock, with Writer or Reader as the visitor, so the two
 * directions share one order of blocks and fields. A load fills a separate SavedGame:
 * DecodeSavedGame copies the world's tables into it, lays the file's values over them, trims the
 * lists and checks the state as a whole. Only when all of that succeeds does ApplySavedGame copy
 * the tables into the world. The catalogue of the running game fixes the expected size, so it has
 * to be in place before anything is encoded or decoded.
 */
#include "persistence/saved_game.h"

#include <algorithm>
#include <cctype>

#include "persistence/saved_game_layout.h"

namespace dm {
namespace {

using namespace saved_layout;

constexpr int kLastSavedLot = kSavedCargoLots - 1;       // 243
constexpr int kLastSavedEvent = kSavedEventEntries - 1;  // 458

// Shifts instead of copying memory, so the file is little-endian on every host and `p` needs no
// alignment: 258 is written as 02 01 00 00, and -1 as four bytes of 255.
void PutInt(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(u >> (8 * k));
}

// Assembles the value unsigned, because the top byte may reach the sign bit; the last cast brings
// negative numbers back.
std::int32_t GetInt(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(p[k]) << (8 * k);
    return static_cast<std::int32_t>(u);
}

// The records a block takes for its elements.
template <typename T, typename Elements>
int RecordsOf(const Block<T>& block, Elements&& elements) {
    // Counted by walking, since RowsInUse offers no size. The division rounds up, so a part-filled
    // record counts whole: 244 lots at four a record give (244 + 3) / 4 = 61.
    int n = 0;
    for (const auto& e : elements) {
        static_cast<void>(e);
        ++n;
    }
    return (n + block.perRecord - 1) / block.perRecord;
}

// ---- Writing ----

// Fills a file sized in advance, record by record, from the layout's fields.
class Writer {
public:
    explicit Writer(std::size_t records) { out_.resize(records * kSaveRecordSize); }

    template <typename T, typename Elements>
    void Put(const Block<T>& block, Elements&& elements) {
        // Counts elements across the whole block and starts at 0 for each block, so a block never
        // shares a record with the one before it. With four lots a record and a stride of 16, lot
        // 5 has place 1 and lies at byte 16 of the block's second record.
        int n = 0;
        for (const T& e : elements) {
            const int place = n % block.perRecord;
            if (place == 0) StartRecord();
            std::uint8_t* at = record_ + place * block.stride;
            for (const Field<T>& f : block.FieldsOf(n)) PutField(f, e, at + f.at.offset);
            ++n;
        }
    }

    // Cuts the buffer to the records really started and gives it away; `record_` no longer points
    // into the writer's own data, so nothing may be put afterwards.
    Bytes Take() {
        out_.resize(pos_);
        return std::move(out_);
    }

private:
    void StartRecord() {
        // Growing may move the buffer, which is why `record_` is taken from data() only after this
        // line.
        if (pos_ + kSaveRecordSize > out_.size()) out_.resize(pos_ + kSaveRecordSize);
        record_ = out_.data() + pos_;  // zero from the resize
        // Both bytes get their default before the fields are written, so a block that stores a
        // value there, such as the actions switch, overwrites it.
        record_[kFirstByte.offset] = 1;
        record_[kSecondByte.offset] = 1;
        pos_ += kSaveRecordSize;
    }

    template <typename T>
    static void PutField(const Field<T>& f, const T& e, std::uint8_t* p) {
        // The width alone selects the form: text is cut to 18 characters with the rest of its slot
        // left zero, four bytes take the whole integer, and one byte keeps the low eight bits.
        if (f.at.width == kTextBytes) {
            const std::string_view text = f.member.getText(e);
            const std::size_t n = std::min(text.size(), kTextCapacity);
            p[0] = static_cast<std::uint8_t>(n);
            std::copy_n(text.data(), n, p + 1);
        } else if (f.at.width == 4) {
            PutInt(p, f.member.get(e));
        } else {
            *p = static_cast<std::uint8_t>(f.member.get(e));
        }
    }

    Bytes out_;
    std::uint8_t* record_ = nullptr;
    std::size_t pos_ = 0;
};

// ---- Reading ----

bool IsCatalogueRow(const TCatalogue& catalogue, int row) {
    // Row 0 holds the row count in its index, so it is no row itself. The range is tested first
    // because it guards the subscript after it; a row inside the range with index 0 is unused.
    return row >= 1 && row <= std::min<int>(catalogue[0].index, kCatalogueCapacity) &&
           catalogue[static_cast<std::size_t>(row)].index != 0;
}

// A place as enemy groups keep it: a country, a region, a continent, or anywhere (0, 250).
bool IsPlace(std::int32_t v) {
    return (v >= 0 && v <= kCountryCount) || (v >= kFirstRegion && v < kFirstRegion + 13) ||
           (v >= kFirstContinent && v < kFirstContinent + 6) || v == kAnyCountry;
}

// Walks the records of a file through the layout, checking every value before it is narrowed
// into its member. The first value that does not fit stops the walk with a reason.
class Reader {
public:
    // Keeps only a view of the bytes and a reference to the catalogue, so both must outlive the
    // reader.
    Reader(std::span<const std::uint8_t> bytes, const TCatalogue& catalogue)
        : bytes_(bytes), catalogue_(catalogue) {}

    template <typename T, typename Elements>
    void Take(const Block<T>& block, Elements&& elements) {
        // Mirrors Writer::Put in the placing of elements. Values are stored as they pass, so a
        // walk that fails halfway leaves the elements before that point already changed.
        int n = 0;
        for (T& e : elements) {
            const int place = n % block.perRecord;
            if (place == 0 && !NextRecord()) return;
            const std::uint8_t* at = record_ + place * block.stride;
            for (const Field<T>& f : block.FieldsOf(n)) {
                // False ends this element only; the failed() test below tells a refused value,
                // which ends the walk, from an empty lot, after which the next lot is read.
                if (!TakeField(f, e, at + f.at.offset)) break;
            }
            if (failed()) return;
            ++n;
        }
    }

    bool AtEnd() const { return pos_ == bytes_.size(); }
    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }

private:
    bool NextRecord() {
        if (failed()) return false;
        // `pos_` moves only after this test and so never passes the end, which keeps the unsigned
        // subtraction from wrapping.
        if (bytes_.size() - pos_ < kSaveRecordSize) return Fail("it is too short");
        record_ = bytes_.data() + pos_;
        pos_ += kSaveRecordSize;
        return true;
    }

    bool Fail(std::string why) {
        // The first reason stays, so the message names the value that stopped the walk.
        if (!failed()) reason_ = std::move(why);
        return false;
    }
    bool Holds(const char* what, std::int32_t v, const char* after = "") {
        return Fail(std::string("it holds ") + what + " " + std::to_string(v) + after);
    }

    // Takes one value into its member; false when the rest of the element is not read (a
    // failure, or an empty cargo lot).
    template <typename T>
    bool TakeField(const Field<T>& f, T& e, const std::uint8_t* p) {
        if (f.at.width == kTextBytes) {
            // Tested before the view is built, so a length byte of 19 or more cannot reach into
            // the field behind the text.
            if (p[0] > kTextCapacity)
                return Fail(std::string("it holds ") + f.what + " longer than 18 characters");
            f.member.setText(e, std::string_view(reinterpret_cast<const char*>(p + 1), p[0]));
            return true;
        }
        // A one-byte field is read unsigned, as 0..255; only four-byte fields can be negative.
        const std::int32_t v = f.at.width == 4 ? GetInt(p) : *p;
        const Rule& rule = f.rule;
        switch (rule.check) {
            case Check::Any:
                break;
            case Check::Range:
                if (v < rule.lo || v > rule.hi) return Holds(f.what, v);
                break;
            case Check::OneOf:
                if (std::find(rule.allowed.begin(), rule.allowed.end(), v) == rule.allowed.end())
                    return Holds(f.what, v);
                break;
            case Check::Place:
                if (!IsPlace(v)) return Holds(f.what, v);
                break;
            case Check::Row:
            case Check::LotRow:
                // 0 passes as "none" and never reaches the catalogue lookup.
                if (v != 0 && !IsCatalogueRow(catalogue_, v))
                    return Holds(f.what, v, ", which is not in the catalogue");
                // TakeLot sets the index itself, so the setter below is skipped.
                if (rule.check == Check::LotRow) return TakeLot(e, v);
                break;
            case Check::Unread:
                return true;
            case Check::Same:
                // The element still holds the running game's value here, copied in by
                // DecodeSavedGame. Returning without the setter matters: the catalogue count has a
                // getter only.
                if (v != f.member.get(e)) return Fail(f.what);
                return true;
        }
        f.member.set(e, v);
        return true;
    }

    // A lot of a row starts as a copy of the row; an empty lot takes nothing more from the file.
    bool TakeLot(TCargoLot& lot, std::int32_t row) {
        if (row == 0) {
            lot.index = 0;
            return false;
        }
        // Replaces the whole lot, so the index must stay the first field of a lot; price, offer
        // and quantity from the file are laid over the copy afterwards.
        lot = catalogue_[static_cast<std::size_t>(row)];
        return true;
    }
    // TakeField is compiled for every element type, so the call needs a match for each; for a
    // cargo lot the overload above is preferred.
    template <typename T>
    bool TakeLot(T&, std::int32_t) {
        return true;  // only cargo lots are checked so
    }

    std::span<const std::uint8_t> bytes_;
    const TCatalogue& catalogue_;
    const std::uint8_t* record_ = nullptr;
    std::size_t pos_ = 0;
    // Empty means no failure, so Fail needs a text that is not empty; a field checked with Same
    // must therefore have its `what` filled in.
    std::string reason_;
};

}  // namespace

// Walks the same blocks as the encoder, so the two agree. Only the number of catalogue rows in use
// can change the result; the other blocks have a fixed number of elements.
std::size_t SavedGameSize(const World& w) {
    int records = 0;
    ForEachBlock(w, [&](const auto& block, auto&& elements) { records += RecordsOf(block, elements); });
    return static_cast<std::size_t>(records) * kSaveRecordSize;
}

namespace {
// A saved game whose catalogue had every row in use: anything longer is refused unread.
std::size_t LargestSavedGameSize(const World& w) {
    // Catalogue rows take one record each, so records and rows can be subtracted from one another.
    const int unused = kCatalogueCapacity - RecordsOf(kCatalogueRowRecord, SavedRows(w));
    return SavedGameSize(w) + static_cast<std::size_t>(unused) * kSaveRecordSize;
}
}  // namespace

Bytes EncodeSavedGame(const World& w) {
    Writer out(SavedGameSize(w) / kSaveRecordSize);
    ForEachBlock(w, [&](const auto& block, auto&& elements) { out.Put(block, elements); });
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

    // The copies come before the walk because the file does not hold every field, Same compares
    // against them, and SavedRows needs the catalogue's count to know how many rows to visit.
    out.gs = w.gs;
    out.Countries = w.Countries;
    out.UnitSlots = w.UnitSlots;
    out.CargoHold = w.CargoHold;
    out.Stations = w.Stations;
    out.EnemyGroups = w.EnemyGroups;
    out.Catalogue = w.Catalogue;
    out.EventLog = w.EventLog;

    // Rows are checked against the built-in catalogue, which a load does not change.
    Reader in(bytes, out.Catalogue);
    ForEachBlock(out, [&](const auto& block, auto&& elements) { in.Take(block, elements); });
    // Asked before AtEnd, since a walk that stopped early is not at the end either and would be
    // reported with the wrong reason.
    if (in.failed()) return refuse(in.reason());
    if (!in.AtEnd()) return refuse("it is too long");

    // Lots and events beyond what the file holds are gone: clear them and count only what came
    // back, instead of leaving the running game's entries behind a count that reaches them.
    if (out.CargoHold.count() > kLastSavedLot) out.CargoHold.count() = kLastSavedLot;
    for (int lot = kLastSavedLot + 1; lot <= kListCapacity; ++lot) out.CargoHold[lot] = TCargoLot{};
    // Entry 0 keeps the number of events in its value, which the field's range allows to exceed
    // the 458 events stored.
    if (out.EventLog[0].value > kLastSavedEvent) out.EventLog[0].value = kLastSavedEvent;
    for (int e = kLastSavedEvent + 1; e <= kEventLogCapacity; ++e) {
        out.EventLog[static_cast<std::size_t>(e)] = TEventEntry{};
    }
    // Runs after the trimming, because the cargo checks walk the lots up to the count and expect
    // empty ones beyond it.
    if (const std::string why = ImpossibleState(w, out); !why.empty()) return refuse(why);

    // The file keeps 18 characters of the mission's name; the scenario beside it has it whole.
    TGameState& gs = out.gs;
    // The scenario number can be used as an index here: its range was checked by the walk, and
    // ImpossibleState has refused a scenario that does not exist.
    const std::string_view full = w.Scenarios[gs.scenario].name.view();
    if (gs.missionName.view() == full.substr(0, std::min(full.size(), kTextCapacity))) gs.missionName = full;
    return FileResult::Ok();
}

// Checks nothing, so it is only for a state that DecodeSavedGame accepted. A table added to
// SavedGame has to be copied both here and there.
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
    // The whole file is built in memory before the disk is touched.
    const Bytes bytes = EncodeSavedGame(w);
    const std::string error = ReplaceFile(path, bytes);
    if (!error.empty()) {
        return FileResult::Failed("The game could not be saved to " + std::string(FileNameOf(path)) + ": " +
                                  error + ".");
    }
    return FileResult::Ok();
}

FileResult ReadSavedGame(const World& w, const std::string& path, SavedGame& out) {
    // The limit only bounds the read; DecodeSavedGame still demands the exact size.
    const ReadResult file = ReadWholeFile(path, LargestSavedGameSize(w));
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
    // Any failure gives the blank summary with `ok` false, and the reason is dropped. Each call
    // reads and decodes the entire file.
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
    // The numbers are not padded: day 12 at 9:05 ends in " T1295".
    return gs.missionName.str() + " T" + std::to_string(gs.day) + std::to_string(gs.hour) +
           std::to_string(gs.minute);
}

std::string SaveFilePath(std::string_view chosenPath) {
    std::string path(chosenPath);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (std::size_t k = start; k < path.size(); ++k) {
        const auto c = static_cast<unsigned char>(path[k]);
        // Only ASCII letters change; bytes from 0x80 up stay, so multi-byte characters in a name
        // survive. "/Games/My Save" becomes "/Games/my save.sav".
        if (c < 0x80) path[k] = static_cast<char>(std::tolower(c));
    }
    return path + ".sav";
}

}  // namespace dm
