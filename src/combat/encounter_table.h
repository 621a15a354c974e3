#pragma once

// What each situation code means, one row a code: how the encounter is set up, what the
// computer fields, both headquarters, the titles and the dialog, and what a decline or a victory
// leaves behind. The rules that set up and run encounters read their row here; a new code is a
// new row (and, for a new kind of setup or consequence, a new value of its enum).
//
// Texts may name words in braces, filled in from the encounter when shown:
//   {country} {other}  the encounter's country and its other country
//   {country16}        the first 16 letters of {country}
//   {money}            the amount demanded or the job's value
//   {bank}             the national bank of {country}
//   {station}          the kind of the agency's station the encounter is about
//   {stationCountry}   the country of that station
//   {base}             the name of the largest kind of station
//   {unwelcome}        how {country} sees the agency: arrest, not welcome
//   {standing}         the agency's standing there in words

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dm {

// How PrepareEncounter fills the Encounter record.
enum class EncounterSetup : std::uint8_t {
    None,       // a code that is only ever the result of another one's setup
    Field,      // combat type and kind of the row, mode 1, in the row's country
    Station,    // at the agency's station in the second country, mode 2, the enemy attacks
    GroupHere,  // the group (second argument) where it stands: becomes 301..304
    GroupRaid,  // the group raids the station in the first country: becomes 101..104
};

// Which country a field encounter takes place in.
enum class EncounterCountry : std::uint8_t {
    First,             // the first argument
    Second,            // the second argument
    OpponentOfSecond,  // the country that imposes the sanctions on, or wages war against, the second
};

// The money the encounter is about (Encounter.amount).
enum class EncounterAmount : std::uint8_t {
    None,
    CustomsTax,         // a tenth of the cargo's value (or of the cash, or 500 a day)
    CriminalsShare,     // a share of the cash by the country's ratings and the danger
    StationTax,         // the station's profit, two to four times
    StationProtection,  // the station tax plus 700 an hour
    JobValue,           // what the job is worth in the present country
};

// A country's three ratings weighed: (r0 * ratings[0] + r1 * ratings[1] + r2 * ratings[2] +
// offset), rounded half to even, then divided by `divisor` (a divisor 0: no formula).
struct RatingFormula {
    double r0 = 0;
    double r1 = 0;
    double r2 = 0;
    int offset = 0;
    int divisor = 0;

    bool Defined() const { return divisor != 0; }
    int Apply(int rating0, int rating1, int rating2) const;
};

// How the computer's headquarters (side 2) is named, pictured and given its points.
enum class HqPoints : std::uint8_t {
    None,          // no headquarters of its own: "PC" with 10 points
    UnitStrength,  // pictured by a unit of the country, whose strength in the battle's kind it has
    Ratings,       // pictured by such a unit, with the mean of ratings[1] and ratings[2]
    Bank,          // the national bank: a station picture, ratings[1] / 2 + ratings[2]
};
struct HqRule {
    HqPoints points = HqPoints::None;
    const char* name1 = "";
    const char* name2 = "";
    std::uint8_t category = 0;  // of the picturing unit
    std::uint8_t subtype = 0;
};

// What a victory brings beyond the battle's own result.
enum class VictoryEffect : std::uint8_t {
    None,
    BankRobbed,
    DocumentsStolen,
    PoliticianRemoved,
    GovernmentOverthrown
};

// The encounter dialog for one situation.
struct DialogRule {
    // The lines of the question; an empty text leaves the line as it is (lines 1 and 2 start as
    // the combat title).
    std::array<const char*, 5> question{"", "", "", "", ""};
    // The two buttons' captions; OK alone when okOnly.
    const char* accept = "YES";
    const char* decline = "NO";
    bool okOnly = false;
    const char* accepted = "";  // line 2 after the player accepts
    std::array<const char*, 2> declined{"", ""};
    // A decline pays the amount; keeps the agency where it is (else the encounter's own move
    // order); sends the group elsewhere.
    bool declinePays = false;
    bool declineStays = false;
    bool declineMovesGroup = false;
};

// The question an operation asks before its encounter.
struct OperationQuestion {
    const char* picture = "";  // "" for an operation that does not ask
    int bodyTop = 100;
    std::array<const char*, 7> lines{"", "", "", "", "", "", ""};
};

struct EncounterRow {
    int code = 0;

    // ---- Setting up ----
    EncounterSetup setup = EncounterSetup::None;
    std::uint8_t combatType = 0;  // 1 women, 2 legal, 3 army, 4 urban, 5 air
    std::uint8_t kind = 0;
    EncounterCountry country = EncounterCountry::First;
    bool otherIsSecond = false;  // the second argument is the other country
    bool enemyAttacks = false;
    EncounterAmount amount = EncounterAmount::None;

    // ---- The computer's force ----
    std::uint8_t forceClass = 0;  // 0: the group brings its own lines
    RatingFormula level;          // the base of the force's level, before the danger
    bool levelVaries = true;      // a random -1..+1 on the level
    std::uint8_t lowestLevel = 2;
    RatingFormula experience;  // the base of its units' experience (0 without one)

    // ---- The fight ----
    HqRule hq;
    bool agentIsHq = false;  // the agent's strength is the agency's HQ and is written back
    const char* title = "";
    const char* sideLine = "";
    bool yellowLines = false;  // the dialog's labels in yellow on the army's picture
    DialogRule dialog;
    const DialogRule* aggressiveDialog = nullptr;  // groups: the dialog when the group attacks
    OperationQuestion operation;

    // ---- What it leaves ----
    int orderWhenAttacked = 0;  // the move order when the enemy attacked
    int orderOtherwise = 0;
    VictoryEffect victory = VictoryEffect::None;
};

// A group's class decides the code its encounter becomes (the asked-for code + codeOffset), the
// combat type and, while it has a leader, the combat's title; the encounter's kind is the class.
struct GroupClassRow {
    std::uint8_t groupClass = 0;
    std::uint8_t codeOffset = 0;
    std::uint8_t combatType = 0;
    const char* title = "";
};
// The row of a class, or null for a class that makes no encounter.
const GroupClassRow* GroupClassOf(int groupClass);

// The row of a code; a blank row (code 0, nothing set up) for a code the game does not know.
const EncounterRow& EncounterRowOf(int code);
std::span<const EncounterRow> EncounterRows();

// A text of the table with its words filled in by `word` (called with the name inside the braces).
template <typename WordFn>
std::string FillIn(std::string_view text, WordFn&& word) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        out.append(word(text.substr(open + 1, close - open - 1)));
        i = close + 1;
    }
    return out;
}

}  // namespace dm
