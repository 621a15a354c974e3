/*
 * Checks that a running game survives being turned into bytes and back, and that damaged bytes
 * change nothing. One helper builds a game with distinctive values, another a different game to
 * load into; their differences show which values came from the file and which stayed. Further
 * tests compare single values with fixed record positions, damage copies of a good file one by
 * one, and replace files on disk. Positions are given as record and field numbers, so a change to
 * the layout has to be carried into the constants, both case tables and the reload helper
 * together.
 */
#include "persistence/saved_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "actions/wiring.h"
#include "persistence/character_choice.h"
#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::FileBytes;
using testing::FileSizeLimit;
using testing::StartedWorld;
using testing::TempFolder;
using testing::WriteBytes;

// At 27 characters the name is longer than the 18 the file keeps, which lets the tests tell the
// stored name from the one restored from the scenario.
constexpr int kLongNamedScenario = 15;  // "Find the Fugitive President"

// Rows count from 1, and rows with index 0 are passed over as empty. A result of 0 therefore means
// that no row matched.
int FirstRow(const World& w, int category, int subtype) {
    for (int row = 1; row <= CatalogueCount(w); ++row) {
        const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
        if (r.index != 0 && r.category == category && r.subtype == subtype) return row;
    }
    return 0;
}

// A mission some days in, as play leaves it: the agency with its escort and seven cargo lots, two
// more stations (one damaged, one with a unit), enemy groups with lines, a long event log and
// changed catalogue marks.
std::unique_ptr<World> MidGameWorld() {
    auto w = StartedWorld(7000);
    EXPECT_TRUE(StartSelectedMission(*w, kLongNamedScenario));
    EXPECT_TRUE(ConfirmCharacter(*w, 1, "Ana Kovac", "Black Hawk Inc."));
    TGameState& gs = w->gs;
    // The values from here on must be ones a load accepts, because this world also supplies the
    // undamaged file of the refusal test. There a phase of 1005 or a move order of 99 is refused,
    // while 1010 and 101 pass.
    gs.combatPhase = 1010;
    gs.location = 29;
    gs.mapView = 3;
    // Negative on purpose: the sign has to survive the trip through a 32-bit field.
    gs.cash = -1234567;
    gs.reserve = {7, 8, 9};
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
    gs.missionOutcome = kLost;
    gs.traceFlag = 1;
    gs.moveOrder = 101;
    // not stored
    gs.score = 4321;
    // These differ from the other world's values, for instance variant 2 against 1, so a load that
    // restored them would be noticed.
    gs.briefingVariant = 2;
    gs.tutorial = 1;

    // The status dates from day 2, which may not lie after the current day 3. Standing and drift
    // are negative here to exercise the sign.
    TCountryRecord& c5 = w->Countries[5];
    c5.politicalStatus = 5;
    c5.statusSince = 2;
    c5.unusedByte = 77;
    c5.opponent = 9;
    c5.standing = -110;
    c5.priceDrift = -3;
    // The last country takes the upper ends of both ranges; the refusal test goes one step
    // further, to 121 and 4.
    w->Countries[117].standing = 120;
    w->Countries[117].priceDrift = 3;

    // The stations come before the guard because a load refuses a unit posted to a country without
    // one. The returned record number is 0 if nothing was placed.
    const int cell = PlaceStation(*w, 5, 1, true);
    const int base = PlaceStation(*w, 117, 5, true);
    EXPECT_NE(cell, 0);
    EXPECT_NE(base, 0);
    w->Stations[static_cast<std::size_t>(base)].defence[kAir] = 1;  // damaged

    const int soldier = FirstRow(*w, kHardMercenaries, subtype::kSoldier);
    const int plane = FirstRow(*w, kAirForce, subtype::kCargoPlane);
    // Location 0 puts the plane with the agency, while the guard's 5 is the country of the first
    // station.
    EXPECT_NE(InsertUnit(*w, plane, 0, 0), kNoFreeSlot);
    const int guard = InsertUnit(*w, soldier, 0, 5);
    w->UnitSlots[static_cast<std::size_t>(guard)].experience = 45;
    w->UnitSlots[static_cast<std::size_t>(guard)].rank = 2;
    w->UnitSlots[static_cast<std::size_t>(guard)].strength[kArmy] = 3;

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
        // The offer is taken from the price before the price is lowered, so the order matters.
        // With a price of 300, lot 2 gets an offer of 400, then a price of 298 and a quantity of
        // 12. All three differ from the catalogue row and must come from the file.
        TCargoLot& l = w->CargoHold[lot];
        l = w->Catalogue[static_cast<std::size_t>(100 + lot)];
        l.offer = l.price + l.price / 3;
        l.price -= lot;
        l.quantity = static_cast<std::uint8_t>(lot + 10);
        // The free capacity has to shrink with each lot, since a load checks it against what the
        // hold carries.
        gs.freeCargo -= l.weight * l.quantity;
    }

    // 470 entries are more than the 458 a file keeps. Each value is the entry's own number, so a
    // shifted entry shows at once; odd numbers get the one kind, even numbers the other.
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
    // 250 is the highest lot count a load accepts. Lot 244 lies just past the last one a file can
    // hold, so it shows whether a load clears the part of the hold that the file does not
    // describe.
    w->CargoHold.count() = 250;
    w->CargoHold[244] = w->Catalogue[300];
    w->CargoHold[244].quantity = 3;
    InsertUnit(*w, 2, kAgentInsertMode, 0);
    // Fills the log up to its limit of 500, so that entry 459 holds something a load has to
    // remove.
    for (int e = 1; e <= 500; ++e) AppendEvent(*w, 1, 3);
    return w;
}

// Puts a 32-bit value into integer `field` of record `record`.
void Patch(Bytes& file, int record, int field, std::int32_t value) {
    // Records count from 0 and fields 0 to 18 are the integers of a record. There is no bounds
    // check, and field 19 would already hit the first text at byte 76. Copying the bytes avoids
    // any question of alignment.
    std::memcpy(file.data() + static_cast<std::size_t>(record) * kSaveRecordSize + 4 * field, &value, 4);
}

// The reading counterpart of Patch, with the same addressing and the same lack of a bounds check.
std::int32_t Field(const Bytes& file, int record, int field) {
    std::int32_t v = 0;
    std::memcpy(&v, file.data() + static_cast<std::size_t>(record) * kSaveRecordSize + 4 * field, 4);
    return v;
}

constexpr int kCargoRecord = 359;  // the first cargo record: its first value is the lot count

// A file as the game writes it again after loading it: lots beyond 243 and events beyond 458 are
// not in the file, so they are not counted either.
Bytes AsReloaded(Bytes file) {
    // The log is the last 51 records, so its start is counted back from the end of the file. Entry
    // 0 of the log carries the count in its value, which is field 1.
    const int events = static_cast<int>(file.size() / kSaveRecordSize) - 51;
    // The cargo block is 61 records of four lots, numbers 0 to 243, and the place of lot 0 holds
    // the count. A count of 245 thus becomes 243, while 7 stays 7.
    Patch(file, kCargoRecord, 0, std::min(Field(file, kCargoRecord, 0), 243));
    // Nine events to a record make 51 * 9 = 459 entries, 0 to 458. The 470 events of the mid-game
    // world therefore come back as 458.
    Patch(file, events, 1, std::min(Field(file, events, 1), 458));
    return file;
}

TEST(SavedGame, MidGameRoundTripRestoresTheStoredFieldsOnly) {
    auto saved = MidGameWorld();
    const Bytes file = EncodeSavedGame(*saved);
    ASSERT_EQ(file.size(), SavedGameSize(*saved));

    auto w = OtherWorld();
    // The second load runs only if the first one failed, to fetch its message for the report.
    ASSERT_TRUE(LoadGameFromBytes(*w, file)) << LoadGameFromBytes(*w, file).message;

    // Everything stored comes back: the file written from the loaded game is the same file.
    EXPECT_EQ(EncodeSavedGame(*w), AsReloaded(file));

    // Comparing the bytes cannot reveal a field that encoding leaves out altogether, so the values
    // are also checked one by one.
    const TGameState& gs = w->gs;
    EXPECT_EQ(gs.cash, -1234567);
    EXPECT_EQ(gs.location, 29);
    EXPECT_EQ(gs.names[0], "Ana Kovac");
    EXPECT_EQ(gs.names[1], "Black Hawk Inc.");
    // The file keeps 18 characters; the name comes back whole from the scenario.
    EXPECT_EQ(gs.missionName, "Find the Fugitive President");
    EXPECT_EQ(gs.missionOutcome, kLost);
    EXPECT_EQ(gs.attitudeBias, saved->gs.attitudeBias);
    EXPECT_EQ(gs.promptParams[1], -3);
    EXPECT_EQ(gs.actionsAllowed, 0);
    EXPECT_EQ(gs.traceFlag, 1);
    EXPECT_EQ(gs.day, 3);
    EXPECT_EQ(gs.scenario, kLongNamedScenario);
    // Not stored: they keep the values of the game that was running.
    EXPECT_EQ(gs.score, 999);
    EXPECT_EQ(gs.briefingVariant, 1);
    EXPECT_EQ(gs.tutorial, 0);
    EXPECT_EQ(gs.loadedGame, 1);
    EXPECT_EQ(gs.conditionSeeds[3].count, 4);
    // The group's other fields are loaded, but its nationality is not in the file and stays at 61
    // instead of the saved 44.
    EXPECT_EQ(w->EnemyGroups[4].nationality, 61);

    EXPECT_EQ(w->Countries[5].standing, -110);
    EXPECT_EQ(w->Countries[5].priceDrift, -3);
    EXPECT_EQ(w->Countries[5].unusedByte, 77);
    EXPECT_EQ(w->Countries[5].politicalStatus, 5);
    EXPECT_EQ(w->Countries[117].standing, 120);
    EXPECT_EQ(w->Countries[5].stationKind, 1);

    // Starts at slot 0, because unit slots count from 0 while stations and cargo lots count from
    // 1.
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
        EXPECT_EQ(l.price, saved->CargoHold[lot].price);
        EXPECT_EQ(l.offer, saved->CargoHold[lot].offer);
        EXPECT_EQ(l.quantity, lot + 10);
    }
    // The row number is taken from the saved world, so a wrongly loaded leader cannot steer the
    // check to another row.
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

// A round trip would also pass if writing and reading shared the same mistake. This test pins the
// positions themselves, so files written earlier stay readable.
TEST(SavedGame, EveryFieldLiesWhereTheRecordLayoutPutsIt) {
    auto w = MidGameWorld();
    const Bytes file = EncodeSavedGame(*w);
    // The slots are looked up by country rather than assumed, because placing units and stations
    // chooses them.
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
    // Each block starts where the previous one ends: 2 state records and 117 countries give 119
    // for the units, 240 slots give 359 for the cargo, and its 61 records give 420 for the
    // stations. 30 stations and 20 groups then lead to 450 and 470.
    const int units = 2 + kCountryCount, stations = units + kSavedUnitSlots + 61;
    const int groups = stations + kMaxStations, catalogue = groups + kEnemyGroupCount;
    const int events = static_cast<int>(file.size() / kSaveRecordSize) - 51;
    // Markers, not integer positions: 19 integers take 76 bytes and two texts of 19 bytes each
    // follow, which puts the two bytes at 114 and 115.
    constexpr int B1 = 19, B2 = 20;  // the two bytes behind the integers

    // Blocks that count from 1 need one less in the record number: country 5 is 2 + 4 and group 4
    // is groups + 3. Unit slots count from 0 and are added as they are. Lot n lies in cargo record
    // n / 4 from field 4 * (n % 4), so lot 5 has its quantity in record 1, field 7. Event n lies
    // in record n / 9, so the value of event 458 is field 17 of record 50.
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
        {"mission type", 1, 11, w->gs.missionType},
        {"lost, sign-extended", 1, 12, -1},
        {"objective target", 1, 13, w->gs.objectiveTarget},
        {"objective amount", 1, 14, w->gs.objectiveAmount},
        {"mission days", 1, 15, w->gs.missionDays},
        {"move order", 1, 16, 101},
        {"attitude bias", 1, 17, w->gs.attitudeBias},
        {"scenario", 1, 18, kLongNamedScenario},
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
        {"price paid for lot 1", units + kSavedUnitSlots, 5, w->CargoHold[1].price},
        {"offer for lot 1", units + kSavedUnitSlots, 6, w->CargoHold[1].offer},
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
        // The two bytes are read directly and widened; going through Field would read four bytes
        // of text instead.
        const std::int32_t got = c.field == B1   ? file[at + 114]
                                 : c.field == B2 ? file[at + 115]
                                                 : Field(file, c.record, c.field);
        EXPECT_EQ(got, c.value) << c.what;
    }
    // The names and the mission name: a length byte, then the characters.
    const auto text = [&](int record, std::size_t offset) {
        // A text takes 19 bytes, its length and up to 18 characters, so the two of a record start
        // at 76 and 95.
        const std::size_t at = static_cast<std::size_t>(record) * kSaveRecordSize + offset;
        return std::string(file.begin() + long(at) + 1, file.begin() + long(at) + 1 + file[at]);
    };
    EXPECT_EQ(text(0, 76), "Ana Kovac");
    EXPECT_EQ(text(0, 95), "Black Hawk Inc.");
    // Exactly 18 characters including the space at the end, which is part of the stored name and
    // must not be trimmed.
    EXPECT_EQ(text(1, 76), "Find the Fugitive ");
    EXPECT_EQ(text(1, 95), "");
}

TEST(SavedGame, LotsBeyondTheLastStoredOneAreAbsentAfterALoad) {
    auto saved = MidGameWorld();
    // Still below the limit of 250, so a count of 245 is a game that play allows although the file
    // has no room for its last two lots.
    saved->CargoHold.count() = 245;
    for (int lot = 8; lot <= 245; ++lot) {
        saved->CargoHold[lot] = saved->Catalogue[200];
        saved->CargoHold[lot].quantity = 1;
    }
    auto w = OtherWorld();
    ASSERT_TRUE(LoadGameFromBytes(*w, EncodeSavedGame(*saved)));
    EXPECT_EQ(w->CargoHold.count(), 243);
    EXPECT_EQ(w->CargoHold[243].index, 200);
    // The world loaded into had a lot from row 300 here. It must be gone, or it would turn up as
    // cargo of the loaded game.
    EXPECT_EQ(w->CargoHold[244].index, 0);
    EXPECT_EQ(w->CargoHold[244].quantity, 0);
    EXPECT_EQ(w->CargoHold[245].index, 0);
}

// First records of the blocks: state 0, 1; countries 2; units 119; cargo 359; stations 420;
// groups 450; catalogue size 470; catalogue rows 471; event log: the last 51.
constexpr int kCountries = 2, kUnits = 119, kCargo = kCargoRecord, kStations = 420, kGroups = 450,
              kCatSize = 470;

// Where the mid-game world keeps the things the damage below aims at.
struct Places {
    int guard = 0;      // the unit posted at the station in country 5
    int plane = 0;      // a cargo plane with the agency
    int cell = 0;       // the station record in country 5
    int noStation = 0;  // a country without a station
    int events = 0;     // the first record of the event log
};

// Looks the places up in the world instead of fixing their numbers. What is not found stays 0, and
// the caller has to check that before using it as an index.
Places PlacesOf(const World& w, const Bytes& file) {
    Places p;
    for (int s = 1; s < kSavedUnitSlots; ++s) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(s)];
        if (u.unit != 0 && u.location == 5) p.guard = s;
        // The last condition keeps the first plane found, as the search goes on for the guard.
        if (u.unit != 0 && u.location == 0 && IsCargoPlane(w.Catalogue[u.unit]) && p.plane == 0) p.plane = s;
    }
    p.cell = w.Countries[5].stationIndex;
    // Runs from the highest country down and ends at the first one without a station.
    for (int c = kCountryCount; c >= 1 && p.noStation == 0; --c)
        if (w.Countries[static_cast<std::size_t>(c)].stationIndex == 0) p.noStation = c;
    p.events = static_cast<int>(file.size() / kSaveRecordSize) - 51;
    return p;
}

// One world serves all cases, so a load has to reject a file before it changes anything: a single
// value let through would show in this case's comparison and in those that follow.
TEST(SavedGame, DamagedFilesAreRefusedAndTheGameStaysAsItWas) {
    auto saved = MidGameWorld();
    const Bytes good = EncodeSavedGame(*saved);
    const Places at = PlacesOf(*saved, good);
    ASSERT_NE(at.guard, 0);
    ASSERT_NE(at.plane, 0);
    ASSERT_NE(at.cell, 0);
    ASSERT_NE(at.noStation, 0);
    // Station records count from 1 and lose one here, whereas unit slots start at 0 and are added
    // unchanged.
    const int station = kStations + at.cell - 1;
    const int plane = kUnits + at.plane, guard = kUnits + at.guard;
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

    struct Patch1 {
        int record, field;
        std::int32_t value;
    };
    // A case holds a function instead of the bytes, so each damaged copy is built when its turn
    // comes and dropped afterwards.
    struct Case {
        const char* what;
        std::function<Bytes()> make;
    };
    // The size is captured by value because the returned function outlives this call; the good
    // file lives as long as the test and is captured by reference.
    auto cut = [&](std::size_t size) {
        return [&good, size] { return Bytes(good.begin(), good.begin() + long(size)); };
    };
    // Takes several patches, since some damage needs more than one field. A lot beyond the count,
    // for example, gets both a row and a quantity so that the lot itself looks complete.
    auto patched = [&](std::vector<Patch1> patches) {
        return [&good, patches] {
            Bytes b = good;
            for (const Patch1& p : patches) Patch(b, p.record, p.field, p.value);
            return b;
        };
    };
    auto one = [&](int record, int field, std::int32_t value) { return patched({{record, field, value}}); };
    const std::size_t R = kSaveRecordSize;
    // The cuts fall inside records as well as exactly between two of them, such as after 3 whole
    // unit slots. A test for whole records alone would miss the latter.
    std::vector<Case> cases = {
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
        {"a name longer than 18",
         [&good] {
             Bytes b = good;
             // Byte 76 is the length of the first name. With 19 characters it would reach into
             // byte 95, the length of the second name.
             b[76] = 19;
             return b;
         }},
        // Single fields beyond what play gives them.
        {"a location above 117", one(0, 1, 118)},
        {"a location that is no country", one(0, 1, 0)},
        {"a combat phase of no phase", one(0, 0, 1005)},
        {"a map view of no map", one(0, 3, 7)},
        {"no speed", one(0, 7, 0)},
        {"another country count", one(0, 11, 116)},
        {"day 0", one(0, 12, 0)},
        {"day 65535, which wraps after a flight", one(0, 12, 65535)},
        {"the clock at 255:00", one(0, 13, 255)},
        {"the clock at 24:00", one(0, 13, 24)},
        {"minute 60", one(0, 14, 60)},
        {"an actions switch of 2",
         [&good] {
             Bytes b = good;
             // The switch is the second byte behind the texts, not one of the integers, so Patch
             // cannot reach it.
             b[115] = 2;
             return b;
         }},
        {"map mode 0", one(1, 0, 0)},
        {"a flight of 24 hours", one(1, 2, 24)},
        {"danger 10", one(1, 10, 10)},
        {"mission type 0", one(1, 11, 0)},
        {"a mission outcome out of range", one(1, 12, 255)},
        {"a move order of no order", one(1, 16, 99)},
        {"scenario 0", one(1, 18, 0)},
        {"a scenario beyond the catalogue", one(1, 18, 41)},
        {"an empty scenario record", one(1, 18, 40)},
        {"another scenario's mission", one(1, 18, 2)},
        {"another objective", one(1, 14, 2)},
        {"other mission days", one(1, 15, 400)},
        {"a political status above 5", one(kCountries + 4, 0, 6)},
        {"a status changed after today", one(kCountries + 4, 1, 4)},
        {"an opponent above 117", one(kCountries + 4, 6, 200)},
        {"a station kind above 5 in a country", one(kCountries + 4, 3, 6)},
        {"a standing beyond 120", one(kCountries + 4, 4, 121)},
        {"a price drift of 4 %", one(kCountries + 4, 5, 4)},
        {"a unit row beyond the catalogue", one(guard, 1, kCatalogueCount + 1)},
        {"a unit located in no country", one(guard, 10, 151)},
        {"a strength that is no byte", one(guard, 2, 256)},
        {"a unit of another category than its row", one(guard, 8, kSmallArms)},
        {"a negative unit value", one(guard, 14, -1)},
        {"a free slot with a value", one(kUnits + kSavedUnitSlots - 1, 14, 5)},
        {"a cargo lot beyond the catalogue", one(kCargo + 1, 4, 999)},
        {"too many cargo lots", one(kCargo, 0, 251)},
        {"a cargo lot of quantity 0", one(kCargo + 1, 7, 0)},
        {"a lot beyond the count", patched({{kCargo + 2, 8, 101}, {kCargo + 2, 11, 1}})},
        {"an empty lot within the count", one(kCargo + 1, 4, 0)},
        {"a station kind above 5", one(station, 1, 6)},
        {"a station in no country", one(station, 0, 118)},
        {"a grade above 3", one(kGroups + 3, 6, 4)},
        {"a group class of no fight", one(kGroups + 3, 0, 12)},
        {"a group in no place", one(kGroups + 3, 2, 170)},
        {"another catalogue", one(kCatSize, 0, kCatalogueCount - 1)},
        {"a selling country above 117", one(kCatSize + 1, 0, 118)},
        {"an ownership mark of no meaning", one(kCatSize + 1, 5, 5)},
        {"an event count above the log", one(at.events, 1, 501)},
        // States no play reaches, each field within its own range.
        {"free cargo above the capacity", one(0, 6, kMax)},
        {"free cargo below what the hold carries", one(0, 6, kMin)},
        {"a capacity the planes do not give", one(0, 5, saved->gs.maxCargo + 1000)},
        {"a negative capacity with the planes", one(0, 5, -2147483647)},
        {"a speed no plane flies", one(0, 7, saved->gs.speed + 1)},
        {"lot 1 priced -2147483647", one(kCargo, 5, -2147483647)},
        {"lot 1 priced far above any market", one(kCargo, 5, kMax)},
        {"lot 1 offered far above any market", one(kCargo, 6, kMax)},
        {"a unit posted where no station stands", one(guard, 10, at.noStation)},
        {"a cargo plane with another capacity", one(plane, 13, 250)},
        {"a defence of 128 over a full defence", one(station, 8 + kArmy, 128)},
        {"a full defence of another kind", one(station, 3 + kArmy, 99)},
        {"a station its country does not name", one(kCountries + 4, 2, 0)},
        {"a country naming a free station record", one(kCountries + 6, 2, 30)},
        {"a free station record with a country", one(kStations + 29, 0, 7)},
        {"a group leader without a kind of fight", one(kGroups + 3, 0, 0)},
    };
    // Every integer of a record type at both ends of its range: no field takes either.
    const struct {
        const char* what;
        // Each entry becomes two cases, with the lowest and the highest 32-bit value. Arithmetic
        // on a field before its range is checked could overflow with these.
        int record, field;
    } fields[] = {
        {"location", 0, 1},
        {"map view", 0, 3},
        {"max cargo", 0, 5},
        {"free cargo", 0, 6},
        {"speed", 0, 7},
        {"reserve", 0, 8},
        {"day", 0, 12},
        {"hour", 0, 13},
        {"days passed", 0, 16},
        {"flight days", 1, 1},
        {"combat byte", 1, 4},
        {"danger", 1, 10},
        {"mission type", 1, 11},
        {"objective", 1, 13},
        {"attitude bias", 1, 17},
        {"scenario", 1, 18},
        {"status", kCountries, 0},
        {"standing", kCountries, 4},
        {"unit", guard, 1},
        {"strength", guard, 3},
        {"experience", guard, 11},
        {"unit value", guard, 14},
        {"lot count", kCargo, 0},
        {"lot row", kCargo, 4},
        {"lot price", kCargo, 5},
        {"lot offer", kCargo, 6},
        {"lot quantity", kCargo, 7},
        {"station kind", station, 1},
        {"defence", station, 8},
        {"group class", kGroups + 3, 0},
        {"group line", kGroups + 3, 3},
        {"home area", kGroups + 3, 18},
        {"ownership", kCatSize + 1, 5},
        {"event count", at.events, 1},
        {"event", at.events, 2},
    };
    for (const auto& f : fields) {
        for (std::int32_t v : {kMin, kMax}) cases.push_back({f.what, one(f.record, f.field, v)});
    }

    auto w = OtherWorld();
    // The encoded form shows every stored field at once, but not the fields a file leaves out; two
    // of those are checked separately in the loop.
    const Bytes before = EncodeSavedGame(*w);
    const TGameState gsBefore = w->gs;
    for (const Case& c : cases) {
        const FileResult r = LoadGameFromBytes(*w, c.make());
        EXPECT_FALSE(r.ok) << c.what;
        // rfind with position 0 tests whether the message begins with the fixed text.
        EXPECT_EQ(r.message.rfind(kNotASavedGame, 0), 0u) << c.what << ": " << r.message;
        // More than four further characters are required, so the fixed text followed by mere
        // punctuation does not count as a reason.
        EXPECT_GT(r.message.size(), std::string_view(kNotASavedGame).size() + 4) << c.what << ": no reason";
        EXPECT_EQ(EncodeSavedGame(*w), before) << c.what;
        EXPECT_EQ(w->gs.score, gsBefore.score) << c.what;
        // Lot 244 lies past the last lot of a file, so the byte comparison would not notice its
        // loss.
        EXPECT_EQ(w->CargoHold[244].index, 300) << c.what;
    }
    // The unpatched file is good, so each refusal above is the damage's doing.
    EXPECT_TRUE(LoadGameFromBytes(*w, good)) << LoadGameFromBytes(*w, good).message;
}

// What play leaves behind loads: every scenario at its start (the engine's random games check
// the states after many moves).
TEST(SavedGame, EveryStatePlayReachesLoads) {
    // The record numbers include empty ones, whose number is 0; they cannot be started and are
    // skipped.
    for (int s = 1; s <= kScenarioRecords; ++s) {
        auto w = StartedWorld(100 + static_cast<std::uint32_t>(s));
        if (w->Scenarios[static_cast<std::size_t>(s)].number == 0) continue;
        ASSERT_TRUE(StartSelectedMission(*w, s)) << s;
        // The remainder plus 1 stays within 1 to kCharacterCount, so the scenarios also vary the
        // character.
        ASSERT_TRUE(ConfirmCharacter(*w, 1 + s % kCharacterCount, "A", "B")) << s;
        const Bytes file = EncodeSavedGame(*w);
        auto other = OtherWorld();
        const FileResult r = LoadGameFromBytes(*other, file);
        EXPECT_TRUE(r.ok) << "scenario " << s << ": " << r.message;
        // Compared without AsReloaded: the lots and events of a fresh mission lie within what a
        // file holds, so no count is cut.
        EXPECT_EQ(EncodeSavedGame(*other), file) << s;
    }
}

TEST(SavedGame, FilesOnDiskAreReplacedWholeOrNotAtAll) {
    TempFolder dir;
    const std::string path = dir / "first t3145.sav";
    auto first = MidGameWorld();
    ASSERT_TRUE(SaveGame(*first, path));
    // Kept in memory as the reference for the interrupted save, after which the file must still
    // have these very bytes.
    const Bytes old = FileBytes(path);
    EXPECT_EQ(old, EncodeSavedGame(*first));

    auto second = StartedWorld(9000);
    ASSERT_TRUE(StartSelectedMission(*second, 3));
    FileResult interrupted;
    {
        // A saved game has well over 470 records and is far larger than 4096 bytes, so the write
        // breaks off partway. The block ends the limit again, or the later save would fail too.
        FileSizeLimit limit(4096);  // the disk fills up after 4 kB
        interrupted = SaveGame(*second, path);
    }
    EXPECT_FALSE(interrupted.ok);
    EXPECT_NE(interrupted.message.find("could not be saved"), std::string::npos) << interrupted.message;
    EXPECT_EQ(FileBytes(path), old);
    // One entry in the folder means that the failed save has also removed whatever it had begun to
    // write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "a temporary file was left";

    // Saving again to the same name replaces the file.
    ASSERT_TRUE(SaveGame(*second, path));
    EXPECT_EQ(FileBytes(path), EncodeSavedGame(*second));

    auto w = StartedWorld();
    ASSERT_TRUE(LoadGame(*w, path));
    // The second game differs from the first, so this also shows that the new content was loaded
    // and not the old.
    EXPECT_EQ(EncodeSavedGame(*w), AsReloaded(EncodeSavedGame(*second)));

    const FileResult missing = LoadGame(*w, dir / "none.sav");
    EXPECT_FALSE(missing.ok);
    // The message has to name the file, so that the player can tell which one could not be loaded.
    EXPECT_NE(missing.message.find("none.sav"), std::string::npos);

    // Two million zero bytes must be refused with the same opening text as a damaged file, not
    // with an error of another kind.
    WriteBytes(dir / "big.sav", Bytes(2'000'000, 0));
    EXPECT_EQ(LoadGame(*w, dir / "big.sav").message.rfind(kNotASavedGame, 0), 0u);
}

// A bare game state is enough here, as the proposal uses nothing but the mission name, the day and
// the time. The numbers are joined without padding: 3, 14 and 5 become "T3145".
TEST(SavedGame, ProposedNameAndFileName) {
    TGameState gs;
    gs.missionName = "Desert Fox";
    gs.day = 3;
    gs.hour = 14;
    gs.minute = 5;
    EXPECT_EQ(ProposedSaveName(gs), "Desert Fox T3145");

    // Just the last part of the path is lowered; "Ana" and "SAVE" keep their capitals, because
    // changing a folder's name could point to another place. The extension is appended even to a
    // name that already has one, and a name without a folder stays without one.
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
