#include "persistence/saved_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::FileBytes;
using testing::FileSizeLimit;
using testing::StartedWorld;
using testing::TempFolder;
using testing::WriteBytes;

int FirstRow(const World& w, int category, int subtype) {
    for (int row = 1; row <= CatalogueCount(w); ++row) {
        const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
        if (r.index != 0 && r.category == category && r.subtype == subtype) return row;
    }
    return 0;
}

// A mission some days in: the agency with its escort and seven cargo lots, two stations (one
// damaged, with units), enemy groups with lines, a long event log and changed catalogue marks.
std::unique_ptr<World> MidGameWorld() {
    auto w = StartedWorld(7000);
    TGameState& gs = w->gs;
    gs.combatPhase = 1010;
    gs.location = 29;
    gs.mapView = 3;
    gs.cash = -1234567;
    gs.maxCargo = 80000;
    gs.freeCargo = 12345;
    gs.speed = 540;
    gs.reserve = {7, 8, 9};
    gs.names = {"Ana Kovac", "Black Hawk Inc."};
    gs.day = 3;
    gs.hour = 14;
    gs.minute = 5;
    gs.initialCapital = 2500000;
    gs.daysPassed = 2;
    gs.actionsAllowed = 0;
    gs.mapMode = 2;
    gs.flightTime = {1, 4, 30};
    gs.combatByte = 6;
    gs.promptParams = {510, -3, 70000, 4};
    gs.spare = 9;
    gs.danger = 4;
    gs.missionType = 3;
    gs.missionOutcome = kLost;
    gs.objectiveTarget = 117;
    gs.objectiveAmount = 40000;
    gs.missionDays = 60;
    gs.traceFlag = 1;
    gs.moveOrder = 101;
    gs.missionName = "Operation Dark Cloud";  // 20 characters
    gs.attitudeBias = -7;
    gs.scenario = 12;
    // not stored
    gs.score = 4321;
    gs.briefingVariant = 2;
    gs.tutorial = 1;

    TCountryRecord& c5 = w->Countries[5];
    c5.politicalStatus = 5;
    c5.statusSince = 2;
    c5.unusedByte = 77;
    c5.opponent = 9;
    c5.standing = -110;
    c5.priceDrift = -3;
    w->Countries[117].standing = 120;
    w->Countries[117].priceDrift = 3;

    const int soldier = FirstRow(*w, kHardMercenaries, subtype::kSoldier);
    const int plane = FirstRow(*w, kAirForce, subtype::kCargoPlane);
    EXPECT_NE(InsertUnit(*w, 1, kAgentInsertMode, 0), kNoFreeSlot);
    EXPECT_NE(InsertUnit(*w, plane, 0, 0), kNoFreeSlot);
    const int guard = InsertUnit(*w, soldier, 0, 5);
    w->UnitSlots[static_cast<std::size_t>(guard)].experience = 45;
    w->UnitSlots[static_cast<std::size_t>(guard)].rank = 2;
    w->UnitSlots[static_cast<std::size_t>(guard)].strength[kArmy] = 3;

    const int cell = PlaceStation(*w, 5, 1, true);
    const int base = PlaceStation(*w, 117, 5, true);
    w->Stations[static_cast<std::size_t>(base)].defence[kAir] = 1;  // damaged
    w->Stations[static_cast<std::size_t>(cell)].spare = 0;

    TEnemyGroup& g = w->EnemyGroups[4];
    g.groupClass = 31;
    g.leader = static_cast<std::uint16_t>(soldier);
    g.position = 152;
    g.aggressive = 1;
    g.lines[0] = {5, kHardMercenaries, subtype::kSoldier, 2, static_cast<std::uint16_t>(soldier)};
    g.lines[2] = {2, kAirForce, subtype::kFighter, 3, 0};
    g.homeArea = 201;
    g.nationality = 44;

    w->CargoHold.count() = 7;
    for (int lot = 1; lot <= 7; ++lot) {
        TCargoLot& l = w->CargoHold[lot];
        l = w->Catalogue[static_cast<std::size_t>(100 + lot)];
        l.price = 1000 * lot;
        l.offer = 1500 * lot;
        l.quantity = static_cast<std::uint8_t>(lot + 10);
    }

    for (int e = 1; e <= 470; ++e) AppendEvent(*w, e % 2 ? kEnemyUnitDestroyed : kBankRobbed, e);

    TCatalogueRecord& marked = w->Catalogue[static_cast<std::size_t>(soldier)];
    marked.ownershipMark = kServingCaptured;
    marked.isIndividual = 1;
    marked.sellingCountries = {1, 2, 117, 0, 0};
    return w;
}

// Another running game: whatever a load stores must come from the file, the rest stays.
std::unique_ptr<World> OtherWorld() {
    auto w = StartedWorld(9000);
    w->gs.location = 1;
    w->gs.cash = 50;
    w->gs.score = 999;
    w->gs.briefingVariant = 1;
    w->gs.loadedGame = 1;
    w->gs.conditionSeeds[3] = {4, 2};
    w->EnemyGroups[4].nationality = 61;
    w->CargoHold.count() = 250;
    w->CargoHold[244] = w->Catalogue[300];
    w->CargoHold[244].quantity = 3;
    InsertUnit(*w, 2, kAgentInsertMode, 0);
    for (int e = 1; e <= 500; ++e) AppendEvent(*w, 1, 3);
    return w;
}

// Puts a 32-bit value into integer `field` of record `record`.
void Patch(Bytes& file, int record, int field, std::int32_t value) {
    std::memcpy(file.data() + static_cast<std::size_t>(record) * kSaveRecordSize + 4 * field, &value, 4);
}

std::int32_t Field(const Bytes& file, int record, int field) {
    std::int32_t v = 0;
    std::memcpy(&v, file.data() + static_cast<std::size_t>(record) * kSaveRecordSize + 4 * field, 4);
    return v;
}

constexpr int kCargoRecord = 359;  // the first cargo record: its first value is the lot count

// A file as the game writes it again after loading it: lots beyond 243 and events beyond 458 are
// not in the file, so they are not counted either.
Bytes AsReloaded(Bytes file) {
    const int events = static_cast<int>(file.size() / kSaveRecordSize) - 51;
    Patch(file, kCargoRecord, 0, std::min(Field(file, kCargoRecord, 0), 243));
    Patch(file, events, 1, std::min(Field(file, events, 1), 458));
    return file;
}

TEST(SavedGame, MidGameRoundTripRestoresTheStoredFieldsOnly) {
    auto saved = MidGameWorld();
    const Bytes file = EncodeSavedGame(*saved);
    ASSERT_EQ(file.size(), SavedGameSize(*saved));

    auto w = OtherWorld();
    ASSERT_TRUE(LoadGameFromBytes(*w, file)) << LoadGameFromBytes(*w, file).message;

    // Everything stored comes back: the file written from the loaded game is the same file.
    EXPECT_EQ(EncodeSavedGame(*w), AsReloaded(file));

    const TGameState& gs = w->gs;
    EXPECT_EQ(gs.cash, -1234567);
    EXPECT_EQ(gs.location, 29);
    EXPECT_EQ(gs.names[0], "Ana Kovac");
    EXPECT_EQ(gs.names[1], "Black Hawk Inc.");
    EXPECT_EQ(gs.missionName, "Operation Dark Clo");  // cut to 18
    EXPECT_EQ(gs.missionOutcome, kLost);
    EXPECT_EQ(gs.attitudeBias, -7);
    EXPECT_EQ(gs.promptParams[1], -3);
    EXPECT_EQ(gs.actionsAllowed, 0);
    EXPECT_EQ(gs.traceFlag, 1);
    EXPECT_EQ(gs.day, 3);
    EXPECT_EQ(gs.scenario, 12);
    // Not stored: they keep the values of the game that was running.
    EXPECT_EQ(gs.score, 999);
    EXPECT_EQ(gs.briefingVariant, 1);
    EXPECT_EQ(gs.tutorial, 0);
    EXPECT_EQ(gs.loadedGame, 1);
    EXPECT_EQ(gs.conditionSeeds[3].count, 4);
    EXPECT_EQ(w->EnemyGroups[4].nationality, 61);

    EXPECT_EQ(w->Countries[5].standing, -110);
    EXPECT_EQ(w->Countries[5].priceDrift, -3);
    EXPECT_EQ(w->Countries[5].unusedByte, 77);
    EXPECT_EQ(w->Countries[5].politicalStatus, 5);
    EXPECT_EQ(w->Countries[117].standing, 120);
    EXPECT_EQ(w->Countries[5].stationKind, 1);

    for (int s = 0; s < kSavedUnitSlots; ++s) {
        const TUnitSlot& a = saved->UnitSlots[static_cast<std::size_t>(s)];
        const TUnitSlot& b = w->UnitSlots[static_cast<std::size_t>(s)];
        EXPECT_EQ(b.unit, a.unit) << s;
        EXPECT_EQ(b.location, a.location) << s;
        EXPECT_EQ(b.strength, a.strength) << s;
        EXPECT_EQ(b.experience, a.experience) << s;
        EXPECT_EQ(b.value, a.value) << s;
    }
    for (int s = 1; s <= kMaxStations; ++s) {
        EXPECT_EQ(w->Stations[static_cast<std::size_t>(s)].defence,
                  saved->Stations[static_cast<std::size_t>(s)].defence);
        EXPECT_EQ(w->Stations[static_cast<std::size_t>(s)].kind,
                  saved->Stations[static_cast<std::size_t>(s)].kind);
    }
    const TEnemyGroup& g = w->EnemyGroups[4];
    EXPECT_EQ(g.position, 152);
    EXPECT_EQ(g.aggressive, 1);
    EXPECT_EQ(g.lines[0].unitType, saved->EnemyGroups[4].lines[0].unitType);
    EXPECT_EQ(g.lines[2].grade, 3);
    EXPECT_EQ(g.homeArea, 201);

    // Cargo lots are the catalogue row with the stored price, offer and quantity.
    EXPECT_EQ(w->CargoHold.count(), 7);
    for (int lot = 1; lot <= 7; ++lot) {
        const TCargoLot& l = w->CargoHold[lot];
        EXPECT_EQ(l.index, 100 + lot);
        EXPECT_EQ(l.name, w->Catalogue[static_cast<std::size_t>(100 + lot)].name);
        EXPECT_EQ(l.weight, w->Catalogue[static_cast<std::size_t>(100 + lot)].weight);
        EXPECT_EQ(l.price, 1000 * lot);
        EXPECT_EQ(l.offer, 1500 * lot);
        EXPECT_EQ(l.quantity, lot + 10);
    }
    const int soldier = saved->EnemyGroups[4].leader;
    const TCatalogueRecord& marked = w->Catalogue[static_cast<std::size_t>(soldier)];
    EXPECT_EQ(marked.ownershipMark, kServingCaptured);
    EXPECT_EQ(marked.isIndividual, 1);
    EXPECT_EQ(marked.sellingCountries, (std::array<std::uint8_t, 5>{1, 2, 117, 0, 0}));
    EXPECT_EQ(w->Catalogue[1].ownershipMark, kServing);  // the agent

    // The event log comes back up to entry 458; the rest is gone, also from the count.
    EXPECT_EQ(w->EventLog[0].value, 458);
    EXPECT_EQ(w->EventLog[458].value, 458);
    EXPECT_EQ(w->EventLog[459].kind, 0);
    EXPECT_EQ(w->EventLog[459].value, 0);
}

TEST(SavedGame, EveryFieldLiesWhereTheRecordLayoutPutsIt) {
    auto w = MidGameWorld();
    const Bytes file = EncodeSavedGame(*w);
    int guard = 0, base = 0;
    for (int s = 1; s < kSavedUnitSlots; ++s) {
        if (w->UnitSlots[static_cast<std::size_t>(s)].location == 5) guard = s;
    }
    for (int s = 1; s <= kMaxStations; ++s) {
        if (w->Stations[static_cast<std::size_t>(s)].country == 117) base = s;
    }
    ASSERT_NE(guard, 0);
    ASSERT_NE(base, 0);
    const int soldier = w->EnemyGroups[4].leader;
    const int units = 2 + kCountryCount, stations = units + kSavedUnitSlots + 61;
    const int groups = stations + kMaxStations, catalogue = groups + kEnemyGroupCount;
    const int events = static_cast<int>(file.size() / kSaveRecordSize) - 51;
    constexpr int B1 = 19, B2 = 20;  // the two bytes behind the integers

    struct Case {
        const char* what;
        int record, field;
        std::int32_t value;
    } const cases[] = {
        {"combat phase", 0, 0, 1010},
        {"location", 0, 1, 29},
        {"always 0", 0, 2, 0},
        {"map view", 0, 3, 3},
        {"cash", 0, 4, -1234567},
        {"max cargo", 0, 5, w->gs.maxCargo},
        {"free cargo", 0, 6, w->gs.freeCargo},
        {"speed", 0, 7, w->gs.speed},
        {"third reserve", 0, 10, 9},
        {"country count", 0, 11, 117},
        {"day", 0, 12, 3},
        {"hour", 0, 13, 14},
        {"minute", 0, 14, 5},
        {"initial capital", 0, 15, 2500000},
        {"days passed", 0, 16, 2},
        {"unused byte of part one", 0, B1, 1},
        {"actions allowed", 0, B2, 0},
        {"map mode", 1, 0, 2},
        {"flight minutes", 1, 3, 30},
        {"combat byte", 1, 4, 6},
        {"first prompt value", 1, 5, 510},
        {"second prompt value", 1, 6, -3},
        {"fourth prompt value", 1, 8, 4},
        {"spare", 1, 9, 9},
        {"danger", 1, 10, 4},
        {"mission type", 1, 11, 3},
        {"lost, sign-extended", 1, 12, -1},
        {"objective target", 1, 13, 117},
        {"objective amount", 1, 14, 40000},
        {"mission days", 1, 15, 60},
        {"move order", 1, 16, 101},
        {"attitude bias", 1, 17, -7},
        {"scenario", 1, 18, 12},
        {"trace flag", 1, B1, 1},
        {"unused byte of part two", 1, B2, 1},
        {"status of country 5", 2 + 4, 0, 5},
        {"status since", 2 + 4, 1, 2},
        {"station kind", 2 + 4, 3, 1},
        {"standing", 2 + 4, 4, -110},
        {"price drift", 2 + 4, 5, -3},
        {"opponent", 2 + 4, 6, 9},
        {"byte before the opponent", 2 + 4, B1, 77},
        {"agent's unit", units, 1, 1},
        {"guard's army strength", units + guard, 2 + kArmy, 3},
        {"guard's location", units + guard, 10, 5},
        {"guard's experience", units + guard, 11, 45},
        {"guard's rank", units + guard, 12, 2},
        {"lot count", units + kSavedUnitSlots, 0, 7},
        {"row of lot 1", units + kSavedUnitSlots, 4, 101},
        {"price paid for lot 1", units + kSavedUnitSlots, 5, 1000},
        {"offer for lot 1", units + kSavedUnitSlots, 6, 1500},
        {"quantity of lot 5", units + kSavedUnitSlots + 1, 7, 15},
        {"station country", stations + base - 1, 0, 117},
        {"station kind", stations + base - 1, 1, 5},
        {"damaged air defence", stations + base - 1, 8 + kAir, 1},
        {"group class", groups + 3, 0, 31},
        {"group leader", groups + 3, 1, soldier},
        {"group position", groups + 3, 2, 152},
        {"aggressive", groups + 3, B1, 1},
        {"first line count", groups + 3, 3, 5},
        {"first line grade", groups + 3, 6, 2},
        {"first line unit", groups + 3, 7, soldier},
        {"third line category", groups + 3, 14, kAirForce},
        {"third line grade", groups + 3, 16, 3},
        {"home area", groups + 3, 18, 201},
        {"catalogue count", catalogue, 0, kCatalogueCount},
        {"agent row's mark", catalogue + 1, 5, kServing},
        {"event count", events, 1, 470},
        {"first event", events, 2, kEnemyUnitDestroyed},
        {"first event's value", events, 3, 1},
        {"event 458", events + 50, 17, 458},
    };
    for (const Case& c : cases) {
        const std::size_t at = static_cast<std::size_t>(c.record) * kSaveRecordSize;
        const std::int32_t got = c.field == B1   ? file[at + 114]
                                 : c.field == B2 ? file[at + 115]
                                                 : Field(file, c.record, c.field);
        EXPECT_EQ(got, c.value) << c.what;
    }
    // The names and the mission name: a length byte, then the characters.
    const auto text = [&](int record, std::size_t offset) {
        const std::size_t at = static_cast<std::size_t>(record) * kSaveRecordSize + offset;
        return std::string(file.begin() + long(at) + 1, file.begin() + long(at) + 1 + file[at]);
    };
    EXPECT_EQ(text(0, 76), "Ana Kovac");
    EXPECT_EQ(text(0, 95), "Black Hawk Inc.");
    EXPECT_EQ(text(1, 76), "Operation Dark Clo");
    EXPECT_EQ(text(1, 95), "");
}

TEST(SavedGame, LotsBeyondTheLastStoredOneAreAbsentAfterALoad) {
    auto saved = MidGameWorld();
    saved->CargoHold.count() = 245;
    for (int lot = 8; lot <= 245; ++lot) {
        saved->CargoHold[lot] = saved->Catalogue[200];
        saved->CargoHold[lot].quantity = 1;
    }
    auto w = OtherWorld();
    ASSERT_TRUE(LoadGameFromBytes(*w, EncodeSavedGame(*saved)));
    EXPECT_EQ(w->CargoHold.count(), 243);
    EXPECT_EQ(w->CargoHold[243].index, 200);
    EXPECT_EQ(w->CargoHold[244].index, 0);
    EXPECT_EQ(w->CargoHold[244].quantity, 0);
    EXPECT_EQ(w->CargoHold[245].index, 0);
}

TEST(SavedGame, DamagedFilesAreRefusedAndTheGameStaysAsItWas) {
    auto saved = MidGameWorld();
    const Bytes good = EncodeSavedGame(*saved);
    const int records = static_cast<int>(good.size() / kSaveRecordSize);
    // First records of the blocks: state 0, 1; countries 2; units 119; cargo 359; stations 420;
    // groups 450; catalogue size 470; catalogue rows 471; event log records-51.
    constexpr int kCountries = 2, kUnits = 119, kCargo = kCargoRecord, kStations = 420, kGroups = 450,
                  kCatSize = 470;
    const int kEvents = records - 51;
    const int soldierSlot = 3;  // the third unit inserted

    struct Case {
        const char* what;
        std::function<Bytes()> make;
    };
    auto cut = [&](std::size_t size) {
        return [&good, size] { return Bytes(good.begin(), good.begin() + long(size)); };
    };
    auto patched = [&](int record, int field, std::int32_t value) {
        return [&good, record, field, value] {
            Bytes b = good;
            Patch(b, record, field, value);
            return b;
        };
    };
    const std::size_t R = kSaveRecordSize;
    const Case cases[] = {
        {"empty", cut(0)},
        {"cut in part one", cut(50)},
        {"cut in part two", cut(R + 100)},
        {"cut in the countries", cut(kCountries * R + 60 * R + 7)},
        {"cut in the unit slots", cut(kUnits * R + 3 * R)},
        {"cut in the cargo", cut(kCargo * R + R / 2)},
        {"cut in the stations", cut(kStations * R + 29 * R)},
        {"cut in the groups", cut(kGroups * R + 5 * R + 1)},
        {"cut in the catalogue size", cut(kCatSize * R + 10)},
        {"cut in the catalogue rows", cut((kCatSize + 100) * R)},
        {"cut in the event log", cut(good.size() - 1)},
        {"one byte too long",
         [&good] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }},
        {"a location above 117", patched(0, 1, 118)},
        {"a location that is no country", patched(0, 1, 0)},
        {"another country count", patched(0, 11, 116)},
        {"a political status above 5", patched(kCountries + 4, 0, 6)},
        {"an opponent above 117", patched(kCountries + 4, 6, 200)},
        {"a station kind above 5 in a country", patched(kCountries + 4, 3, 6)},
        {"a unit row beyond the catalogue", patched(kUnits + soldierSlot, 1, kCatalogueCount + 1)},
        {"a unit located in no country", patched(kUnits + soldierSlot, 10, 151)},
        {"a strength that is no byte", patched(kUnits + soldierSlot, 2, 256)},
        {"a cargo lot beyond the catalogue", patched(kCargo + 1, 4, 999)},
        {"too many cargo lots", patched(kCargo, 0, 251)},
        {"a station kind above 5", patched(kStations + 1, 1, 6)},
        {"a station in no country", patched(kStations + 1, 0, 118)},
        {"a grade above 3", patched(kGroups + 3, 6, 4)},
        {"another catalogue", patched(kCatSize, 0, kCatalogueCount - 1)},
        {"a selling country above 117", patched(kCatSize + 1, 0, 118)},
        {"an event count above the log", patched(kEvents, 1, 501)},
        {"a mission outcome out of range", patched(1, 12, 255)},
        {"a scenario beyond the catalogue", patched(1, 18, 41)},
        {"a name longer than 18",
         [&good] {
             Bytes b = good;
             b[76] = 19;
             return b;
         }},
    };

    auto w = OtherWorld();
    const Bytes before = EncodeSavedGame(*w);
    const TGameState gsBefore = w->gs;
    for (const Case& c : cases) {
        const FileResult r = LoadGameFromBytes(*w, c.make());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message.rfind(kNotASavedGame, 0), 0u) << c.what << ": " << r.message;
        EXPECT_EQ(EncodeSavedGame(*w), before) << c.what;
        EXPECT_EQ(w->gs.score, gsBefore.score) << c.what;
        EXPECT_EQ(w->CargoHold[244].index, 300) << c.what;
    }
    // The unpatched file is good, so each refusal above is the damage's doing.
    EXPECT_TRUE(LoadGameFromBytes(*w, good));
}

TEST(SavedGame, FilesOnDiskAreReplacedWholeOrNotAtAll) {
    TempFolder dir;
    const std::string path = dir / "first t3145.sav";
    auto first = MidGameWorld();
    ASSERT_TRUE(SaveGame(*first, path));
    const Bytes old = FileBytes(path);
    EXPECT_EQ(old, EncodeSavedGame(*first));

    auto second = OtherWorld();
    FileResult interrupted;
    {
        FileSizeLimit limit(4096);  // the disk fills up after 4 kB
        interrupted = SaveGame(*second, path);
    }
    EXPECT_FALSE(interrupted.ok);
    EXPECT_NE(interrupted.message.find("could not be saved"), std::string::npos) << interrupted.message;
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "a temporary file was left";

    // Saving again to the same name replaces the file.
    ASSERT_TRUE(SaveGame(*second, path));
    EXPECT_EQ(FileBytes(path), EncodeSavedGame(*second));

    auto w = StartedWorld();
    ASSERT_TRUE(LoadGame(*w, path));
    EXPECT_EQ(EncodeSavedGame(*w), AsReloaded(EncodeSavedGame(*second)));

    const FileResult missing = LoadGame(*w, dir / "none.sav");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("none.sav"), std::string::npos);

    WriteBytes(dir / "big.sav", Bytes(2'000'000, 0));
    EXPECT_EQ(LoadGame(*w, dir / "big.sav").message.rfind(kNotASavedGame, 0), 0u);
}

TEST(SavedGame, ProposedNameAndFileName) {
    TGameState gs;
    gs.missionName = "Desert Fox";
    gs.day = 3;
    gs.hour = 14;
    gs.minute = 5;
    EXPECT_EQ(ProposedSaveName(gs), "Desert Fox T3145");

    struct {
        const char* chosen;
        const char* file;
    } const cases[] = {
        {"/home/Ana/Games/SAVE/Desert Fox T3145", "/home/Ana/Games/SAVE/desert fox t3145.sav"},
        {"/home/Ana/SAVE/Mine.sav", "/home/Ana/SAVE/mine.sav.sav"},
        {"Plain", "plain.sav"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFilePath(c.chosen), c.file) << c.chosen;
}

}  // namespace
}  // namespace dm
