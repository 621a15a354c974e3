/*
 * Checks the encounter table as data, without opening a dialog or fighting a battle. One test
 * compares the codes in the rows with a hand-kept list and looks at what a lookup returns for a
 * code that has no row. The other runs the texts of each row through the word filler against a
 * seeded world and looks for placeholders left behind. A code added to the table therefore has to
 * be added to the list here too.
 */
#include "combat/encounter_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/encounter.h"
#include "combat/operations.h"
#include "data/world.h"

namespace dm {
namespace {

constexpr int kHere = 40;
constexpr int kThere = 41;

// Every code an encounter can have: the asked-for ones and those a group's class makes of them.
const std::vector<int> kAllCodes = {code::kCustoms,
                                    code::kArmy,
                                    code::kCoup,
                                    code::kBankRobbery,
                                    code::kCriminals,
                                    code::kGroupHere,
                                    code::kWmdFound,
                                    code::kPolice,
                                    code::kTheft,
                                    code::kElimination,
                                    code::kSanctionsZone,
                                    code::kWarZone,
                                    code::kAirForce,
                                    101,
                                    102,
                                    103,
                                    104,
                                    code::kStationLawyers,
                                    code::kStationArmy,
                                    code::kStationPolice,
                                    code::kStationAirForce,
                                    code::kStationCriminals,
                                    301,
                                    302,
                                    303,
                                    304};

TEST(EncounterTable, EveryCodeHasOneRowAndAnUnknownCodeNone) {
    std::set<int> seen;
    // The set's insert reports false for a value it already holds, so a second row with the same
    // code fails here and names the code.
    for (const EncounterRow& row : EncounterRows()) EXPECT_TRUE(seen.insert(row.code).second) << row.code;
    // Equality works both ways: a listed code without a row fails, and so does a row whose code is
    // not listed.
    EXPECT_EQ(seen, std::set<int>(kAllCodes.begin(), kAllCodes.end()));
    for (int c : kAllCodes) EXPECT_EQ(EncounterRowOf(c).code, c);
    // 105 and 305 lie just past the listed 104 and 304. The lookup still returns a row for them,
    // one with code 0, no setup and an undefined level.
    for (int unknown : {0, 22, 105, 201, 305}) {
        const EncounterRow& row = EncounterRowOf(unknown);
        EXPECT_EQ(row.code, 0) << unknown;
        EXPECT_EQ(row.setup, EncounterSetup::None) << unknown;
        EXPECT_FALSE(row.level.Defined()) << unknown;
    }
}

// A word the table misspells would reach the screen in braces.
TEST(EncounterTable, EveryTextFillsInItsWords) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(9000);
    StartupWorld(*w);
    NewWorld(*w);
    // Country 40 and station 3 refer to each other and agree on kind 4, so the station texts have
    // a station to describe.
    w->Countries[kHere].stationKind = 4;
    w->Countries[kHere].stationIndex = 3;
    w->Stations[3].country = kHere;
    w->Stations[3].kind = 4;
    const std::string here = CountryName(*w, kHere);
    // Searching for an empty string succeeds at position 0, so an empty name would let the country
    // check below pass for any text.
    ASSERT_FALSE(here.empty());

    auto check = [&](const char* text, int code, const char* what) {
        const std::string filled = EncounterText(*w, text);
        EXPECT_EQ(filled.find_first_of("{}"), std::string::npos) << code << " " << what << ": " << filled;
        // The raw text decides whether the name is expected; texts without the country placeholder
        // only have to be free of braces.
        if (std::string(text).find("{country}") != std::string::npos) {
            EXPECT_NE(filled.find(here), std::string::npos) << code << " " << what << ": " << filled;
        }
    };
    auto checkDialog = [&](const DialogRule& d, int code) {
        for (const char* line : d.question) check(line, code, "question");
        check(d.accepted, code, "accepted");
        for (const char* line : d.declined) check(line, code, "declined");
    };
    for (const EncounterRow& row : EncounterRows()) {
        // Starts each row from a blank encounter so that nothing set for the row before can fill
        // in a word.
        w->Encounter = BlankEncounter();
        w->Encounter.code = static_cast<std::uint16_t>(row.code);
        w->Encounter.country = kHere;
        w->Encounter.otherCountry = kThere;
        w->Encounter.station = 3;
        w->Encounter.amount = 4000;
        check(row.title, row.code, "title");
        check(row.sideLine, row.code, "side line");
        check(row.hq.name1, row.code, "HQ");
        check(row.hq.name2, row.code, "HQ");
        checkDialog(row.dialog, row.code);
        // The second dialog is optional; a null pointer means the row has none.
        if (row.aggressiveDialog != nullptr) checkDialog(*row.aggressiveDialog, row.code);

        if (!OperationAsksFirst(row.code)) continue;
        const OperationDialogText op = OperationDialogTexts(*w, OperationDialogTag(row.code, kHere));
        EXPECT_EQ(op.picture, row.operation.picture);
        for (const std::string& line : op.lines)
            EXPECT_EQ(line.find_first_of("{}"), std::string::npos) << row.code << ": " << line;
    }
}

}  // namespace
}  // namespace dm
