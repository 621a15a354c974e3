/*
 * Answers what a situation code stands for by looking it up in one constant table, kRows. The rows
 * are put together from the formulas, headquarters rules, texts and dialogs defined ahead of them,
 * so a change to one of those shared constants reaches each row that names it. EncounterRowOf
 * finds a row by its code and falls back to a blank one, while GroupClassOf gives a group's code
 * offset and combat type and may give null. Texts keep their braces here, for FillIn to replace
 * when they are shown. Nothing in the tables changes at run time, so rows may be held by reference
 * or pointer.
 */
#include "combat/encounter_table.h"

#include <algorithm>

#include "data/catalogue.h"
#include "data/encounter_codes.h"
#include "data/format.h"

// A row names only what it has; GCC 12 warns about every member left to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace dm {

// The rounding comes before the division, and the cast then drops any fraction toward zero. The
// bank robbery's level (r0 + r1 + 1.5 * r2, divisor 2) with ratings 2, 3, 3 sums to 9.5, rounds to
// 10 and gives 5; with 2, 2, 3 it sums to 8.5, rounds to 8 and gives 4.
int RatingFormula::Apply(int rating0, int rating1, int rating2) const {
    // Rows 101 to 104 and 301 to 304 set no level formula, so their divisor is 0; this keeps them
    // from dividing by it.
    if (!Defined()) return 0;
    // Summed as double so that a weight such as 1.5 keeps its half until the rounding below.
    const double sum = r0 * rating0 + r1 * rating1 + r2 * rating2 + offset;
    return static_cast<int>(RoundHalfEven(sum) / divisor);
}

namespace {

using namespace subtype;
using enum EncounterCountry;
// EncounterSetup, EncounterAmount, HqPoints and VictoryEffect each have a None, so opening them
// all with using enum, as is done for EncounterCountry, would make that name clash. Their values
// are brought in one by one instead.
constexpr auto Field = EncounterSetup::Field;
// The station rows leave country at its default, First, which has no meaning for them: a station
// encounter takes place in the second argument's country.
constexpr auto Station = EncounterSetup::Station;
// Each Field row names its country outright, since the default First would silently put a new row
// in the wrong place when its country is the second argument.
constexpr auto GroupHere = EncounterSetup::GroupHere;
// Row 101 both carries this setup and describes one of its results; 102 to 104 have no setup of
// their own. In the group rows alone do the two move orders differ, because whether a group
// attacks is not fixed by its row.
constexpr auto GroupRaid = EncounterSetup::GroupRaid;
// The customs row also sets declinePays, so the sum its question shows as {money} is the one a
// decline pays.
constexpr auto CustomsTax = EncounterAmount::CustomsTax;
// The field demand of the criminals; their demand on a station uses StationProtection instead,
// with the same force class and formulas.
constexpr auto CriminalsShare = EncounterAmount::CriminalsShare;
constexpr auto StationTax = EncounterAmount::StationTax;
constexpr auto StationProtection = EncounterAmount::StationProtection;
// Used where the agency does the attacking. These rows leave declinePays false, so calling the job
// off costs nothing.
constexpr auto JobValue = EncounterAmount::JobValue;
// The rule must name a category and subtype, because the points come from that unit and not just
// the picture.
constexpr auto UnitStrength = HqPoints::UnitStrength;
// The unit named in such a rule gives the picture alone. Ratings of 4 and 2 make 3 points,
// whatever that unit's strength is.
constexpr auto Ratings = HqPoints::Ratings;
// The robbery row leaves category and subtype at 0, since a station picture takes the place of a
// unit. Ratings[1] of 4 and ratings[2] of 3 make 4 / 2 + 3 = 5 points.
constexpr auto Bank = HqPoints::Bank;
// The four victory effects belong to rows where enemyAttacks is false; a fight that is forced on
// the agency has no effect beyond the battle's own result.
constexpr auto BankRobbed = VictoryEffect::BankRobbed;
constexpr auto DocumentsStolen = VictoryEffect::DocumentsStolen;
constexpr auto PoliticianRemoved = VictoryEffect::PoliticianRemoved;
// The coup is the one Field row whose move orders are kStay: the others send the agency out of the
// country or back to its origin.
constexpr auto GovernmentOverthrown = VictoryEffect::GovernmentOverthrown;

// The base formulas of the force's level and of its units' experience.
constexpr RatingFormula kR0{.r0 = 1, .divisor = 1};
// Passes the second rating through unchanged, so 4 stays 4; the army rows use it for both level
// and experience.
constexpr RatingFormula kR1{.r1 = 1, .divisor = 1};
// Ratings of 2 and 1 give 1 and 0. The two lawyer rows that use it also set lowestLevel to 1,
// because the default of 2 would hide the low end of this formula.
constexpr RatingFormula kR0Less1{.r0 = 1, .offset = -1, .divisor = 1};
// The half of an odd sum is lost: ratings 4 and 3 make 7 / 2 = 3.
constexpr RatingFormula kR0R2Mean{.r0 = 1, .r2 = 1, .divisor = 2};
// Gives the units' experience for the police and air force rows; the same ratings at 4 and 4 give
// 4 here but only 3 through kAirLevel.
constexpr RatingFormula kR0R1Mean{.r0 = 1, .r1 = 1, .divisor = 2};
// The operations face the government's own strength.
constexpr RatingFormula kR1R2Mean{.r1 = 1, .r2 = 1, .divisor = 2};
// The offset is taken off before the halving, so it only matters for an even sum: ratings 4 and 4
// give 7 / 2 = 3 instead of 4, while 4 and 3 give 6 / 2 = 3, the same as the plain mean. Two zero
// ratings give -1 / 2, which is cut to 0.
constexpr RatingFormula kAirLevel{.r0 = 1, .r1 = 1, .offset = -1, .divisor = 2};

// The headquarters the country's forces keep.
constexpr HqRule kLawyerChief{Ratings, "Chief", "Lawyer ", kAgencyPeople, kLawyer};
// The name uses {country16} and not {country}, which caps the country's part of it at 16 letters.
// The coup row names the same category and subtype, but takes its points from the ratings and so
// has a rule of its own.
constexpr HqRule kArmyHq{UnitStrength, "HQ {country16}", "", kArmyCategory, 5};
// Shared by the police rows, the WMD search and group code 304. The theft row has the same unit
// under another name, with points from the ratings.
constexpr HqRule kPoliceChief{UnitStrength, "Police", "Chief", kHardMercenaries, kPolice};
// The four air rows use it and none of them sets agentIsHq, so the agent's strength is not at
// stake in the air.
constexpr HqRule kWingCommand{UnitStrength, "Wing", "Command", kAirForce, kFighter};

// The same words stand again as a literal in kGroupClasses, for groups with a leader, and so do
// those of kArmy and kUrban; a change of wording has to be made in both places.
constexpr const char* kLegal = "Legal Combat";
constexpr const char* kArmy = "Army Combat";
// The theft and elimination rows extend this wording in literals of their own, which do not follow
// a change here.
constexpr const char* kUrban = "Urban Combat";
// Has no counterpart in kGroupClasses: a group's combat type runs from 1 to 4, so no group leads
// to an air fight.
constexpr const char* kAir = "Air Combat";
// The side lines name {country}, the encounter's country, whose forces the computer fields.
constexpr const char* kByLawyers = "Attacker: Lawyers of {country}";
constexpr const char* kByArmy = "Attacker: Army of {country}";
// The WMD row fields the same force class and headquarters as the police, but has its own side
// line.
constexpr const char* kByPolice = "Attacker: Police of {country}";
// Both criminals rows weigh the first rating negatively, so a higher rating means a weaker gang:
// r0 = 2 gives level 7 - 2 = 5 and experience 6 - 2 = 4, while r0 = 5 gives 2 and 1.
constexpr const char* kByCriminals = "Attacker: Criminals of {country}";
// In the sanctions and war rows {country} is the opponent of the country being entered, which is
// {other}; this line therefore names the air force that blocks the way.
constexpr const char* kByAirForce = "Attacker: Air Force of {country}";

// Army, police and air force stop the agency at the border.
constexpr std::array<const char*, 5> kNotWelcome{"", "{unwelcome}",
                                                 "(Agency status in {country} : {standing})",
                                                 "Do you insist to enter this country?", ""};
// This is text only. The departure itself comes from the row's kLeaveCountry order together with
// declineStays being false, so a row using these lines needs both.
constexpr std::array<const char*, 2> kLeaveNow{"You must immediately leave the country", ""};
// Matches the kReturnToOrigin order of the three Field air rows; as with kLeaveNow, the order and
// not the text does the moving.
constexpr std::array<const char*, 2> kBackToOrigin{"You must now return to the origin", ""};
// The field criminals and WMD rows spell this sentence with one blank in literals of their own, so
// an edit here does not reach them.
constexpr const char* kDefendTurns = "You must defend  for 10 turns";  // two blanks, as always written
// Despite its name it also serves kRaidDefend, which is not an air fight.
constexpr const char* kDefendTurnsAir = "You must defend for 10 tyrns";
// A row has no field for the number of turns, so the 10 in these texts is plain wording and
// changing it does not change the length of a battle.
constexpr const char* kAttackTurns = "You have 10 turns for attack";
// Used by StationThreat and by the two station rows that demand money, where it shows only if the
// player chooses to fight.
constexpr const char* kDefendStation = "You must defend station for 10 tyrns";
// Contrary to its name, this warns that the government will remember the deed. The operation
// questions carry their own wording of it, so the two are edited separately.
constexpr const char* kNoBlame = "(Government of {country} won`t forget this action!)";

// A group raiding a station, and a group where the agency is.
constexpr DialogRule kRaidLetGo{
    .question = {"Agency {station} {stationCountry} informs:", "Enemy group has arrived in {stationCountry}",
                 "(Enemy is defensive)", "Do you want your Agency {station} to attack group?", ""},
    .accept = "Attack",
    .decline = "Let them go",
    .accepted = kAttackTurns,
};
// Replaces kRaidLetGo through aggressiveDialog when the raiding group attacks. There is only an OK
// button, so it needs no captions, no declined lines and no decline flags.
constexpr DialogRule kRaidDefend{
    .question = {"Agency {station} {stationCountry} informs:", "Enemy group has arrived in {stationCountry}",
                 "(Enemy is aggressive)", "You must defend your {station}", ""},
    .okOnly = true,
    .accepted = kDefendTurnsAir,
};
// The two decline flags belong together: the agency stays where it is, so the group has to be sent
// elsewhere, or it would still be standing in the same country after the text says it has left.
constexpr DialogRule kGroupLetGo{
    .question = {"Enemy group is in {country}", "", "(Enemy is defensive)", "Do you want to attack?", ""},
    .accept = "Fight",
    .decline = "Let them go",
    .declined = {"Group has left the country.", ""},
    .declineStays = true,
    .declineMovesGroup = true,
};
// Both decline flags stay false here, so running away leaves the group in place and the agency
// follows orderWhenAttacked, which is kLeaveCountry in rows 301 to 304 and agrees with the
// declined text.
constexpr DialogRule kGroupAttacks{
    .question = {"Enemy group is in {country}", "", "(Enemy is aggressive)", "Will you fight?", ""},
    .accept = "Fight",
    .decline = "Runaway",
    .declined = {"You must immediately leave the country.", ""},
};

// A station the country's forces come to destroy.
constexpr DialogRule StationThreat(const char* who) {
    // The sentence runs on from `who` into the next line, so the caller's text must end in "want
    // to ". The pointer is stored and not copied, so it has to be a string literal or something
    // else that lasts as long as the table. The two empty lines leave the combat title showing
    // above.
    return {.question = {"", "", who, "destroy your Agency {station} in {country}.", ""},
            .okOnly = true,
            .accepted = kDefendStation};
}

// clang-format off
constexpr EncounterRow kRows[] = {
    {.code = code::kCustoms, .setup = Field, .combatType = 2, .kind = 21, .country = First, .amount = CustomsTax,
     .forceClass = 20, .level = kR0Less1, .lowestLevel = 1, .experience = kR0R2Mean,
     .hq = kLawyerChief, .agentIsHq = true, .title = kLegal, .sideLine = kByLawyers,
     .dialog = {.question = {"", "", "You must pay customs tax: {money} in cash.", "Will you fight or pay?", ""},
                .accept = "Fight", .decline = "Pay Tax", .accepted = kDefendTurns,
                .declined = {"Tax is paid", "Enemy retreated"}, .declinePays = true, .declineStays = true},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry},
    {.code = code::kArmy, .setup = Field, .combatType = 3, .kind = 31, .country = First, .enemyAttacks = true,
     .forceClass = 30, .level = kR1, .experience = kR1,
     .hq = kArmyHq, .agentIsHq = true, .title = kArmy, .sideLine = kByArmy, .yellowLines = true,
     .dialog = {.question = kNotWelcome, .decline = "Runaway", .accepted = kDefendTurns, .declined = kLeaveNow},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry},
    {.code = code::kCoup, .setup = Field, .combatType = 3, .kind = 37, .country = Second,
     .forceClass = 37, .level = {.r0 = 1, .r1 = 1, .offset = 1, .divisor = 1}, .levelVaries = false,
     .experience = kR1R2Mean,
     .hq = {Ratings, "HQ Base", "Commander", kArmyCategory, 5}, .agentIsHq = true,
     .title = "Army Combat - Military Coup", .sideLine = "Defender: Army HQ of {country}",
     .dialog = {.question = {"", "Are you ready to overthrow", "Government of {country}?",
                             "Reward (1): Free Agency {base} in country.",
                             "Reward (2),(3): 3 Heavy Units, `Ally` Agency status."},
                .accepted = kAttackTurns, .declined = {"Military Coup canceled", ""}},
     .operation = {.picture = "coup", .bodyTop = 90,
                   .lines = {"Army Attack - Government Overthrow", "Ready to overthrow Government of {country}?", "",
                             "Reward 1: Free Agency {base} in country.", "Reward 2: 3 Heavy Units; ",
                             "Reward 3: `Ally` Agency status in {country}", ""}},
     .orderWhenAttacked = kStay, .orderOtherwise = kStay, .victory = GovernmentOverthrown},
    {.code = code::kBankRobbery, .setup = Field, .combatType = 4, .kind = 42, .country = First, .amount = JobValue,
     .forceClass = 42, .level = {.r0 = 1, .r1 = 1, .r2 = 1.5, .divisor = 2}, .experience = kR0R2Mean,
     .hq = {Bank, "Bank of", "{country}"}, .agentIsHq = true, .title = kUrban, .sideLine = "Defender: {bank}",
     .dialog = {.question = {"", "Are you ready to rob", "the {bank}?", kNoBlame, ""},
                .accepted = kAttackTurns, .declined = {"BANK ATTACK CANCELED", ""}, .declineStays = true},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry, .victory = BankRobbed},
    {.code = code::kCriminals, .setup = Field, .combatType = 4, .kind = 43, .country = First, .enemyAttacks = true,
     .amount = CriminalsShare,
     .forceClass = 40, .level = {.r0 = -1, .offset = 7, .divisor = 1}, .experience = {.r0 = -1, .offset = 6, .divisor = 1},
     .hq = {UnitStrength, "Gang", "Boss", kHardMercenaries, kCriminal}, .agentIsHq = true,
     .title = kUrban, .sideLine = kByCriminals,
     .dialog = {.question = {"", "", "Criminals want {money} in cash.", "Will you fight or pay?", ""},
                .accept = "Fight", .decline = "Pay", .accepted = "You must defend for 10 turns",
                .declined = {"Money is paid", "Enemy retreated"}, .declinePays = true, .declineStays = true},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry},
    // Asked for; a group without a class stays at 44, with nothing of its own.
    {.code = code::kGroupHere, .setup = GroupHere},
    {.code = code::kWmdFound, .setup = Field, .combatType = 4, .kind = 45, .country = Second, .enemyAttacks = true,
     .forceClass = 45, .level = kR0, .experience = kR0,
     .hq = kPoliceChief, .title = kUrban, .sideLine = "Attacker: AntiDrug Team of {country}",
     .dialog = {.question = {"Authorities of {country}", "found WMD in your cargo.",
                             "Trade of WMD is strictly forbidden.", "Will you fight?", ""},
                .accept = "Fight", .decline = "Runaway", .accepted = "You must defend for 10 turns",
                .declined = kLeaveNow},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry},
    {.code = code::kPolice, .setup = Field, .combatType = 4, .kind = 46, .country = Second, .enemyAttacks = true,
     .forceClass = 45, .level = kR1, .experience = kR0R1Mean,
     .hq = kPoliceChief, .title = kUrban, .sideLine = kByPolice,
     .dialog = {.question = kNotWelcome, .decline = "Runaway", .accepted = kDefendTurns, .declined = kLeaveNow},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry},
    {.code = code::kTheft, .setup = Field, .combatType = 4, .kind = 47, .country = Second,
     .forceClass = 45, .level = {.r0 = 1, .r2 = 1, .divisor = 1}, .experience = kR1R2Mean,
     .hq = {Ratings, "Ministry", "Security", kHardMercenaries, kPolice}, .agentIsHq = true,
     .title = "Urban Combat - Espionage", .sideLine = "Defender: {country} Ministry",
     .dialog = {.question = {"", "Are you ready to steal documents", "from {country} ministry?", kNoBlame, ""},
                .accepted = kAttackTurns, .declined = {"Espionage canceled", ""}, .declineStays = true},
     .operation = {.picture = "steal",
                   .lines = {"Urban Attack", "Stealing Technology / Secret Documents",
                             "Are you ready to steal documents", "from {country} ministry?",
                             "({country} Government won`t forget this action!)", "", ""}},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry, .victory = DocumentsStolen},
    {.code = code::kElimination, .setup = Field, .combatType = 4, .kind = 48, .country = Second, .amount = JobValue,
     .forceClass = 45, .level = {.r1 = 1, .r2 = 1, .offset = 1, .divisor = 1}, .levelVaries = false,
     .experience = kR1R2Mean,
     .hq = {UnitStrength, "Politician", "", kAgencyPeople, kPolitician}, .agentIsHq = true,
     .title = "Urban Combat - Political Elimination", .sideLine = "Defender: {country} Politician",
     .dialog = {.question = {"", "Are you ready to eliminate", "{country} Politician?", kNoBlame, ""},
                .declined = {"Politician elimination canceled", ""}, .declineStays = true},
     .operation = {.picture = "murder",
                   .lines = {"Urban Attack - Political Elimination", "", "Are you ready to eliminate",
                             "{country} Politician?", "({country} Government won`t forget this action)",
                             "Reward: Money for job done", ""}},
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kLeaveCountry, .victory = PoliticianRemoved},
    // The air force of the country that imposes the sanctions or wages the war.
    {.code = code::kSanctionsZone, .setup = Field, .combatType = 5, .kind = 52, .country = OpponentOfSecond,
     .otherIsSecond = true, .enemyAttacks = true,
     .forceClass = 50, .level = kAirLevel, .experience = kR0R1Mean,
     .hq = kWingCommand, .title = kAir, .sideLine = kByAirForce,
     .dialog = {.question = {"{other} is under sanctions", "performed by {country}",
                             "You are entering forbidden flight zone.", "Do you want to continue?", ""},
                .decline = "Runaway", .accepted = kDefendTurnsAir, .declined = kBackToOrigin},
     .orderWhenAttacked = kReturnToOrigin, .orderOtherwise = kReturnToOrigin},
    {.code = code::kWarZone, .setup = Field, .combatType = 5, .kind = 53, .country = OpponentOfSecond,
     .otherIsSecond = true, .enemyAttacks = true,
     .forceClass = 50, .level = kAirLevel, .experience = kR0R1Mean,
     .hq = kWingCommand, .title = kAir, .sideLine = kByAirForce,
     .dialog = {.question = {"{country} is in war with {other}", "Air Force of {country} has blocked this airspace",
                             "You are entering forbidden war zone", "Do you want to continue?", ""},
                .decline = "Runaway", .accepted = kDefendTurnsAir, .declined = kBackToOrigin},
     .orderWhenAttacked = kReturnToOrigin, .orderOtherwise = kReturnToOrigin},
    {.code = code::kAirForce, .setup = Field, .combatType = 5, .kind = 54, .country = Second, .otherIsSecond = true,
     .enemyAttacks = true,
     .forceClass = 50, .level = kAirLevel, .experience = kR0R1Mean,
     .hq = kWingCommand, .title = kAir, .sideLine = kByAirForce,
     .dialog = {.question = kNotWelcome, .decline = "Runaway", .accepted = kDefendTurnsAir,
                .declined = kBackToOrigin},
     .orderWhenAttacked = kReturnToOrigin, .orderOtherwise = kReturnToOrigin},

    // A group raids a station: it brings its own force and headquarters. The titles below show only
    // for a group without a leader, where the kind of fight names the country's own forces.
    {.code = 101, .setup = GroupRaid, .experience = kR0,
     .dialog = kRaidLetGo, .aggressiveDialog = &kRaidDefend,
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kReturnToOrigin},
    {.code = 102, .experience = kR0R2Mean, .title = kLegal, .sideLine = kByLawyers,
     .dialog = kRaidLetGo, .aggressiveDialog = &kRaidDefend,
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kReturnToOrigin},
    {.code = 103, .experience = kR1, .title = kArmy, .sideLine = kByArmy,
     .dialog = kRaidLetGo, .aggressiveDialog = &kRaidDefend,
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kReturnToOrigin},
    {.code = 104, .experience = kR0R1Mean,
     .dialog = kRaidLetGo, .aggressiveDialog = &kRaidDefend,
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kReturnToOrigin},

    // The country's forces attack the agency's station at night.
    {.code = code::kStationLawyers, .setup = Station, .combatType = 2, .kind = 21, .enemyAttacks = true,
     .amount = StationTax,
     .forceClass = 20, .level = kR0Less1, .lowestLevel = 1, .experience = kR0R2Mean,
     .hq = {UnitStrength, "Lawyer", "", kAgencyPeople, kLawyer}, .title = kLegal, .sideLine = kByLawyers,
     .dialog = {.question = {"", "", "Your Agency {station}  in {country}", "must pay tax ammount: {money}.",
                             "Will you fight or pay?"},
                .accept = "Fight", .decline = "Pay", .accepted = kDefendStation,
                .declined = {"Tax is paid", "Enemy retreated"}, .declinePays = true, .declineStays = true},
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kStationEncounterOver},
    {.code = code::kStationArmy, .setup = Station, .combatType = 3, .kind = 31, .enemyAttacks = true,
     .forceClass = 30, .level = kR1, .experience = kR1,
     .hq = kArmyHq, .title = kArmy, .sideLine = kByArmy, .yellowLines = true,
     .dialog = StationThreat("Army of {country} want to "),
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kStationEncounterOver},
    {.code = code::kStationPolice, .setup = Station, .combatType = 4, .kind = 41, .enemyAttacks = true,
     .forceClass = 45, .level = kR1, .experience = kR0R1Mean,
     .hq = kPoliceChief, .title = kUrban, .sideLine = kByPolice,
     .dialog = StationThreat("Police of {country} want to "),
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kStationEncounterOver},
    {.code = code::kStationAirForce, .setup = Station, .combatType = 5, .kind = 51, .enemyAttacks = true,
     .forceClass = 50, .level = kAirLevel, .experience = kR0R1Mean,
     .hq = kWingCommand, .title = kAir, .sideLine = kByAirForce,
     .dialog = StationThreat("Air Force of {country} want to "),
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kStationEncounterOver},
    {.code = code::kStationCriminals, .setup = Station, .combatType = 4, .kind = 43, .enemyAttacks = true,
     .amount = StationProtection,
     .forceClass = 40, .level = {.r0 = -1, .offset = 7, .divisor = 1}, .experience = {.r0 = -1, .offset = 6, .divisor = 1},
     .hq = {UnitStrength, "Criminal", "Boss", kHardMercenaries, kCriminal}, .title = kUrban, .sideLine = kByCriminals,
     .dialog = {.question = {"", "", "Criminals want {money} in cash", "from your Agency {station} in {country}.",
                             "Will you fight or pay?"},
                .accept = "Fight", .decline = "Pay", .accepted = kDefendStation,
                .declined = {"Money is paid", "Enemy retreated"}, .declinePays = true, .declineStays = true},
     .orderWhenAttacked = kStationEncounterOver, .orderOtherwise = kStationEncounterOver},

    // A group where the agency is. Without a leader, the kind of fight names the country's forces
    // and pictures their headquarters; the agent is the HQ except against women.
    {.code = 301, .experience = kR0,
     .dialog = kGroupLetGo, .aggressiveDialog = &kGroupAttacks,
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kStay},
    {.code = 302, .experience = kR0R2Mean, .hq = kLawyerChief, .agentIsHq = true, .title = kLegal,
     .sideLine = kByLawyers, .dialog = kGroupLetGo, .aggressiveDialog = &kGroupAttacks,
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kStay},
    {.code = 303, .experience = kR1, .hq = kArmyHq, .agentIsHq = true, .title = kArmy, .sideLine = kByArmy,
     .dialog = kGroupLetGo, .aggressiveDialog = &kGroupAttacks,
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kStay},
    {.code = 304, .experience = kR0R1Mean, .hq = kPoliceChief, .agentIsHq = true,
     .dialog = kGroupLetGo, .aggressiveDialog = &kGroupAttacks,
     .orderWhenAttacked = kLeaveCountry, .orderOtherwise = kStay},
};
// clang-format on

constexpr GroupClassRow kGroupClasses[] = {
    {11, 1, 1, "Women Combat"},
    {21, 2, 2, "Legal Combat"},
    {31, 3, 3, "Army Combat"},
    {41, 4, 4, "Urban Combat"},
};

// All defaults: no setup, no force, no operation picture. Code that reads a row for an unknown
// code therefore finds nothing to do and needs no null check.
constexpr EncounterRow kUnknown{};

}  // namespace

// The span looks straight into the static table, in the order the rows are written, and stays
// valid for the whole run.
std::span<const EncounterRow> EncounterRows() {
    return kRows;
}

// Never fails: the reference is either to a table row or to kUnknown, both of which live as long
// as the program. A caller that must tell them apart can compare the row's code with the one it
// asked for.
const EncounterRow& EncounterRowOf(int code) {
    // The first match wins, so a second row with the same code would never be found.
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows),
                                   [code](const EncounterRow& r) { return r.code == code; });
    return row != std::end(kRows) ? *row : kUnknown;
}

// Unlike EncounterRowOf there is no blank row to fall back on, so the caller has to test for null
// before reading the offset.
const GroupClassRow* GroupClassOf(int groupClass) {
    // Class 31 finds offset 3 and combat type 3, which leads to code 103 for a raid and 303 for a
    // group met where the agency is. The match is exact, so class 30 finds nothing.
    for (const GroupClassRow& g : kGroupClasses)
        if (g.groupClass == groupClass) return &g;
    return nullptr;
}

}  // namespace dm
