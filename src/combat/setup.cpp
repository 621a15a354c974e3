/*
 * Decides whether the player is attacked on a journey or at a station, and sets up the battle in
 * the shared record w.Encounter. CheckTravelAttack and CheckStationAttack make one roll against
 * chances built from standing, political status, wealth and danger, and pass a hit to
 * PrepareEncounter. That fills the encounter's basic fields, then the money at stake, then the
 * computer's units, and last the two sides' head records. The later steps read the fields written
 * by the earlier ones, so their order matters. Numbers outside the country, group or catalogue
 * range read as blank records or zero.
 */
#include "combat/setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/computer_side.h"
#include "combat/encounter.h"
#include "combat/encounter_table.h"
#include "data/world.h"
#include "trade/stations.h"

namespace dm {

namespace {

// clang-format off
constexpr ForceRow kForceTable[] = {
    // Lawyers: n lawyers at level n.
    {20, 1, {1, 0, 0, 0, 0, 0}}, {20, 2, {2, 0, 0, 0, 0, 0}}, {20, 3, {3, 0, 0, 0, 0, 0}},
    {20, 4, {4, 0, 0, 0, 0, 0}}, {20, 5, {5, 0, 0, 0, 0, 0}}, {20, 6, {6, 0, 0, 0, 0, 0}},
    {20, 7, {7, 0, 0, 0, 0, 0}}, {20, 8, {8, 0, 0, 0, 0, 0}}, {20, 9, {9, 0, 0, 0, 0, 0}},
    // Army.
    {30, 1, {1, 0, 0, 0, 0, 0}},
    {30, 2, {2, 0, 0, 0, 0, 0}},
    {30, 3, {3, 0, 0, 0, 0, 0}}, {30, 3, {2, 1, 0, 0, 0, 0}}, {30, 3, {0, 3, 0, 0, 0, 0}}, {30, 3, {2, 0, 1, 0, 0, 0}},
    {30, 4, {3, 1, 0, 0, 0, 0}}, {30, 4, {2, 2, 0, 0, 0, 0}}, {30, 4, {0, 4, 0, 0, 0, 0}},
    {30, 4, {3, 0, 1, 0, 0, 0}}, {30, 4, {2, 0, 2, 0, 0, 0}}, {30, 4, {3, 0, 0, 1, 0, 0}},
    {30, 5, {3, 2, 0, 0, 0, 0}}, {30, 5, {1, 4, 0, 0, 0, 0}}, {30, 5, {0, 3, 0, 2, 0, 0}}, {30, 5, {0, 4, 0, 1, 0, 0}},
    {30, 6, {3, 1, 2, 0, 0, 0}}, {30, 6, {3, 1, 0, 2, 0, 0}}, {30, 6, {0, 4, 0, 2, 0, 0}},
    {30, 7, {4, 0, 3, 0, 0, 0}}, {30, 7, {2, 0, 0, 4, 0, 1}}, {30, 7, {0, 5, 0, 1, 0, 1}},
    {30, 8, {4, 3, 0, 1, 0, 0}},
    {30, 9, {4, 2, 0, 3, 0, 0}},
    // The army defending its government.
    {37, 1, {0, 0, 0, 1, 0, 0}},
    {37, 2, {0, 0, 0, 2, 0, 0}},
    {37, 3, {0, 0, 2, 1, 0, 0}}, {37, 3, {0, 0, 2, 0, 0, 1}}, {37, 3, {0, 0, 3, 0, 0, 0}}, {37, 3, {0, 0, 0, 2, 0, 1}},
    {37, 4, {0, 1, 0, 3, 0, 0}}, {37, 4, {0, 0, 2, 2, 0, 0}}, {37, 4, {0, 0, 3, 0, 0, 1}},
    {37, 5, {0, 0, 3, 2, 0, 0}}, {37, 5, {0, 0, 2, 3, 0, 0}}, {37, 5, {0, 0, 3, 0, 0, 2}},
    {37, 6, {0, 0, 3, 1, 0, 2}}, {37, 6, {0, 0, 3, 1, 0, 2}}, {37, 6, {0, 0, 4, 0, 0, 2}},
    {37, 7, {0, 0, 4, 0, 0, 3}}, {37, 7, {0, 0, 2, 4, 0, 1}}, {37, 7, {0, 0, 3, 2, 0, 2}},
    {37, 8, {0, 0, 5, 2, 0, 1}}, {37, 8, {0, 0, 4, 3, 0, 1}}, {37, 8, {0, 0, 3, 3, 0, 2}},
    {37, 9, {0, 0, 4, 4, 0, 1}}, {37, 9, {0, 0, 3, 4, 0, 2}}, {37, 9, {0, 0, 3, 3, 0, 3}}, {37, 9, {0, 0, 2, 4, 0, 3}},
    // Criminals: no level 1.
    {40, 2, {0, 2, 0}}, {40, 2, {0, 1, 1}},
    {40, 3, {0, 3, 0}}, {40, 3, {0, 2, 1}},
    {40, 4, {0, 4, 0}}, {40, 4, {0, 3, 1}},
    {40, 5, {0, 4, 1}}, {40, 5, {0, 3, 2}},
    {40, 6, {0, 5, 1}}, {40, 6, {0, 4, 2}}, {40, 6, {0, 3, 3}},
    {40, 7, {0, 5, 2}}, {40, 7, {0, 4, 3}}, {40, 7, {0, 3, 4}},
    {40, 8, {0, 6, 2}}, {40, 8, {0, 5, 3}}, {40, 8, {0, 4, 4}},
    {40, 9, {0, 8, 1}}, {40, 9, {0, 7, 2}}, {40, 9, {0, 6, 3}}, {40, 9, {0, 5, 4}},
    // The police guarding the national bank.
    {42, 1, {0, 0, 1, 0}},
    {42, 2, {0, 0, 2, 0}}, {42, 2, {0, 1, 0, 1}},
    {42, 3, {0, 1, 2, 0}}, {42, 3, {0, 2, 1, 0}},
    {42, 4, {0, 3, 1, 0}}, {42, 4, {0, 2, 2, 0}},
    {42, 5, {1, 2, 2, 0}}, {42, 5, {0, 2, 2, 1}},
    {42, 6, {3, 0, 2, 1}}, {42, 6, {2, 1, 3, 0}},
    {42, 7, {3, 0, 3, 1}},
    {42, 8, {3, 0, 3, 2}},
    {42, 9, {0, 4, 3, 2}},
    // Police.
    {45, 1, {0, 1, 0}},
    {45, 2, {2, 0, 0}}, {45, 2, {0, 2, 0}},
    {45, 3, {0, 3, 0}}, {45, 3, {2, 1, 0}},
    {45, 4, {3, 0, 1}}, {45, 4, {2, 1, 1}}, {45, 4, {2, 0, 2}}, {45, 4, {0, 2, 2}},
    {45, 5, {3, 2, 0}}, {45, 5, {4, 0, 1}}, {45, 5, {3, 0, 2}}, {45, 5, {0, 3, 2}},
    {45, 6, {5, 0, 1}}, {45, 6, {4, 0, 2}}, {45, 6, {2, 2, 2}},
    {45, 7, {6, 0, 1}}, {45, 7, {4, 1, 2}}, {45, 7, {2, 2, 3}},
    {45, 8, {5, 2, 1}}, {45, 8, {4, 2, 2}}, {45, 8, {3, 2, 3}},
    {45, 9, {6, 1, 2}}, {45, 9, {4, 2, 3}}, {45, 9, {3, 2, 4}},
    // Air force.
    {50, 1, {0, 1}},
    {50, 2, {2, 0}}, {50, 2, {0, 2}},
    {50, 3, {0, 3}}, {50, 3, {0, 2}},
    {50, 4, {2, 2}}, {50, 4, {0, 4}},
    {50, 5, {2, 3}},
    {50, 6, {2, 4}},
    {50, 7, {3, 4}},
    {50, 8, {3, 5}},
    {50, 9, {2, 7}},
};
// clang-format on

// The unit slots of each force class, in the order of the compositions' counts.
struct ForceClassSlots {
    // Ties a force class to what its counts stand for: count i of a kForceTable row is the number
    // of units of slot i.
    std::uint8_t forceClass;
    std::array<ForceSlot, 6> slots;
};
using namespace subtype;
// Reordering these slots changes the meaning of the class 30 and 37 rows. For example {2, 0, 0, 4,
// 0, 1} is two soldiers, four units of army subtype 5 and one attack helicopter.
constexpr std::array<ForceSlot, 6> kArmySlots{{{kHardMercenaries, kSoldier},
                                               {kHardMercenaries, kSpecialSoldier},
                                               {kArmyCategory, 4},
                                               {kArmyCategory, 5},
                                               {kArmyCategory, 5},
                                               {kAirForce, kAttackHelicopter}}};
// Classes with fewer than six slots leave the rest zeroed, which matches the zero counts that end
// their rows.
constexpr ForceClassSlots kForceClassSlots[] = {
    {20, {{{kAgencyPeople, kLawyer}}}},
    {30, kArmySlots},
    {37, kArmySlots},  // the army defending its government
    {40,
     {{{kHardMercenaries, kBodyguard}, {kHardMercenaries, kCriminal}, {kHardMercenaries, kCriminalVehicle}}}},
    {42,
     {{{kHardMercenaries, kPolice},
       {kHardMercenaries, kSpecialPolice},
       {kHardMercenaries, kPoliceVehicle},
       {kArmyCategory, 4}}}},
    {45,
     {{{kHardMercenaries, kPolice}, {kHardMercenaries, kSpecialPolice}, {kHardMercenaries, kPoliceVehicle}}}},
    {50, {{{kAirForce, kAttacker}, {kAirForce, kFighter}, {kAirForce, kBomber}}}},
};

// Mixes the game clock into the random seeds. Day 10 at 8:30 gives 30 + 120 + 360 = 510. The
// arithmetic is unsigned, so wrapping does no harm.
std::uint32_t ClockSalt(const World& w) {
    return 3u * w.gs.day + 15u * w.gs.hour + 12u * w.gs.minute;
}

// The country is checked but the index i is not; callers here pass 0, 1 or 2.
int Rating(const World& w, int country, int i) {
    if (country < 1 || country > kCountryCount) return 0;
    return w.Countries[static_cast<std::size_t>(country)].ratings[static_cast<std::size_t>(i)];
}

// Returns a reference to a shared blank record for a bad number, so callers can read fields
// without a null test.
const TCountryRecord& CountryOf(const World& w, int country) {
    static const TCountryRecord none{};
    if (country < 1 || country > kCountryCount) return none;
    return w.Countries[static_cast<std::size_t>(country)];
}

// The group record b, or a blank one for a number outside 1..20.
const TEnemyGroup& GroupOf(const World& w, int g) {
    static const TEnemyGroup none{};
    if (g < 1 || g > kEnemyGroupCount) return none;
    return w.EnemyGroups[static_cast<std::size_t>(g)];
}

enum class StandingClass { Hostile, Neutral, Friendly, Beyond };
// Both ends of a band belong to it: -34 is hostile, -33 and 33 are neutral, 34 is friendly. Beyond
// covers values outside -120..120, which earn no chance from standing, though danger and the other
// bonuses still count.
StandingClass ClassOf(int standing) {
    if (standing >= -120 && standing <= -34) return StandingClass::Hostile;
    if (standing >= -33 && standing <= 33) return StandingClass::Neutral;
    if (standing >= 34 && standing <= 120) return StandingClass::Friendly;
    return StandingClass::Beyond;
}

// Combat types count from 1 and the strength array from 0, so type 1 reads strength[0].
int StrengthOfKind(const World& w, int row, int combatType) {
    if (row < 1 || row > kCatalogueCapacity || combatType < 1 || combatType > kStrengthKinds) return 0;
    return w.Catalogue[static_cast<std::size_t>(row)].strength[combatType - 1];
}

std::string_view RowName(const World& w, int row) {
    if (row < 1 || row > kCatalogueCapacity) return {};
    return w.Catalogue[static_cast<std::size_t>(row)].name.view();
}

// Points are kept in a byte. Clamping turns 300 into 255, where a plain cast would wrap it to 44.
std::uint8_t Points(int p) {
    return static_cast<std::uint8_t>(std::clamp(p, 0, 255));
}

// A group of class 11, 21, 31 or 41 makes the asked-for code + 1..4, of combat type 1..4.
void FillFromGroupClass(TEncounter& e, int groupClass, int base) {
    // An unknown class leaves the encounter as it was, with the code the caller asked for. Base
    // 300 is used for a group met in the field and 100 for a raid, so an offset of 2 gives 302 or
    // 102.
    const GroupClassRow* g = GroupClassOf(groupClass);
    if (g == nullptr) return;
    e.code = static_cast<std::uint16_t>(base + g->codeOffset);
    e.combatType = g->combatType;
    e.kind = g->groupClass;
}

// The station comes from the country's own record. Mode 2 goes with atStation, while encounters in
// the field use mode 1.
void FillStationFields(World& w, TEncounter& e, int country) {
    e.enemyAttacks = 1;
    e.atStation = 1;
    e.mode = 2;
    e.country = static_cast<std::uint8_t>(country);
    e.station = CountryOf(w, country).stationIndex;
}

}  // namespace

std::span<const ForceRow> ForceTable() {
    return kForceTable;
}

int ForceClass(int code) {
    return EncounterRowOf(code).forceClass;
}

std::array<ForceSlot, 6> ForceSlots(int forceClass) {
    for (const ForceClassSlots& c : kForceClassSlots)
        if (c.forceClass == forceClass) return c.slots;
    return {};
}

// Works out the sum by the encounter's kind of demand, then replaces anything under 1000 by a
// random one and caps the result to 32 bits. The sum is kept in 64 bits until then, since price
// times quantity can outgrow an int.
std::int32_t DemandedAmount(World& w, int code, int country) {
    std::int64_t amount = 0;
    const TCountryRecord& c = CountryOf(w, country);
    switch (EncounterRowOf(code).amount) {
        case EncounterAmount::CustomsTax: {
            std::int64_t cargo = 0;
            for (int i = 1; i <= std::min<int>(w.CargoHold.count(), kListCapacity); ++i)
                cargo += static_cast<std::int64_t>(w.CargoHold[i].price) * w.CargoHold[i].quantity;
            // A tenth of the cargo's value: 45000 gives 4500. With nothing to tax it is a tenth of
            // the cash, and with no cash either, 500 for each day on the calendar.
            amount = RoundHalfEven(0.1 * static_cast<double>(cargo));
            if (amount == 0) amount = RoundHalfEven(0.1 * w.gs.cash);
            if (amount == 0) amount = static_cast<std::int64_t>(w.gs.day) * 500;
            break;
        }
        case EncounterAmount::CriminalsShare: {
            // Low ratings and high danger raise the share. Ratings 3 and 4 with danger 2 give (3 +
            // 2 + 2) / 12, so 7000 of 12000 in cash.
            const double share = (6 - c.ratings[0] + 6 - c.ratings[1] + w.gs.danger) * (1.0 / 12.0);
            amount = RoundHalfEven(share * w.gs.cash);
            // The cash limit is needed because the share can pass one: ratings 1 and 1 with danger
            // 4 make 14/12.
            amount = std::max<std::int64_t>(std::min<std::int64_t>(amount, w.gs.cash), 500);
            break;
        }
        case EncounterAmount::StationTax:
            // The hour picks a factor from 2 to 4: at 7 o'clock 7 % 3 + 2 asks for three times the
            // station's profit.
            amount =
                static_cast<std::int64_t>(StationProfit(w, country, c.stationKind)) * (w.gs.hour % 3 + 2);
            break;
        case EncounterAmount::StationProtection:
            // The same factor as the tax, plus 700 for each hour of the clock: at 10 o'clock three
            // times the profit plus 7000.
            amount =
                static_cast<std::int64_t>(StationProfit(w, country, c.stationKind)) * (w.gs.hour % 3 + 2) +
                w.gs.hour * 700;
            break;
        default:
            break;
    }
    // Also catches zero and negative sums, such as those of a station without profit. The
    // replacement is a multiple of 2000: a draw of 2 gives 6000.
    if (amount < 1000) {
        w.clock.ReseedStandard();
        amount = (w.clock.StandardRandom(5) + 1) * 2000;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(amount, INT32_MAX));
}

// The product of the three ratings sets the value, political status lowers it, and a draw shifts
// it by whole percents. Ratings 3, 4 and 2 with status 2 give 504000 - 6000 = 498000, so base is
// 4980; a draw of 40 adds ten percent and the result is 547800. Working in hundreds keeps the
// result a round number.
std::int32_t JobValue(World& w, int country) {
    const TCountryRecord& c = CountryOf(w, country);
    const std::int64_t v = static_cast<std::int64_t>(c.ratings[0]) * c.ratings[1] * c.ratings[2] * 21000 -
                           c.politicalStatus * 3000;
    const std::int64_t base = v / 100;
    w.clock.ReseedStandard();
    const int d = w.clock.StandardRandom(60);
    const double value = static_cast<double>(base) + (d - 30) * static_cast<double>(base) * 0.01;
    return static_cast<std::int32_t>(100 * RoundHalfEven(value));
}

// What a and b mean depends on the row's setup: departure and arrival for a journey, while b is a
// group number in the two group setups. The return value is the code passed in; for a group,
// e.code may end up different.
int PrepareEncounter(World& w, int code, int a, int b) {
    if (a == 0) DevDiagnostic(w, "0 for Dep. Country in C3 Gen.Att. start");
    if (b == 0) DevDiagnostic(w, "0 for Arr. Country in C3 Gen.Att. start");

    // Starts from a blank record, so fields that a setup does not write cannot carry over from the
    // last battle.
    w.Encounter = BlankEncounter();
    TEncounter& e = w.Encounter;
    e.code = static_cast<std::uint16_t>(code);
    const EncounterRow& row = EncounterRowOf(code);
    switch (row.setup) {
        case EncounterSetup::Field:
            e.combatType = row.combatType;
            e.kind = row.kind;
            // The enemy's country is the first one, the second one, or the opponent recorded for
            // the second.
            e.country = static_cast<std::uint8_t>(row.country == EncounterCountry::First ? a
                                                  : row.country == EncounterCountry::Second
                                                      ? b
                                                      : CountryOf(w, b).opponent);
            e.mode = 1;
            if (row.otherIsSecond) e.otherCountry = static_cast<std::uint8_t>(b);
            e.enemyAttacks = row.enemyAttacks ? 1 : 0;
            break;
        case EncounterSetup::Station:
            e.combatType = row.combatType;
            e.kind = row.kind;
            FillStationFields(w, e, b);
            break;
        case EncounterSetup::GroupHere: {
            const TEnemyGroup& g = GroupOf(w, b);
            // A group without a leader is stored as 0, and the steps below then treat the
            // encounter as having no group.
            e.group = static_cast<std::uint8_t>(g.leader != 0 ? b : 0);
            FillFromGroupClass(e, g.groupClass, 300);
            e.mode = 1;
            e.country = g.position;
            e.enemyAttacks = g.aggressive;
            break;
        }
        case EncounterSetup::GroupRaid: {
            const TEnemyGroup& g = GroupOf(w, b);
            e.atStation = 1;
            e.station = CountryOf(w, g.position).stationIndex;
            e.group = static_cast<std::uint8_t>(g.leader != 0 ? b : 0);
            e.mode = 2;
            e.country = static_cast<std::uint8_t>(a);
            e.enemyAttacks = g.aggressive;
            FillFromGroupClass(e, g.groupClass, 100);
            break;
        }
        case EncounterSetup::None:
            break;
    }
    // A job is priced for the agency's present location, a demand for the encounter's country. The
    // latter is known only after the switch above.
    if (row.amount == EncounterAmount::JobValue)
        e.amount = JobValue(w, w.gs.location);
    else if (row.amount != EncounterAmount::None)
        e.amount = DemandedAmount(w, code, e.country);

    // Passes e.code and not code, because the group setups may have replaced it.
    BuildComputerForce(w, e.code);
    BuildSideRecords(w);
    if (e.country == 0) DevDiagnostic(w, "0 for Dep. Country in C3 Gen.Att.");
    return code;
}

// Returns the code of the attack found, or 0. A single roll f is held against the thresholds in
// turn and the first one above it wins, so the order of the tests is part of the odds.
int CheckTravelAttack(World& w, int mode, int departure, int destination) {
    if (departure == 0) DevDiagnostic(w, "0 for Dep. Country in C3 Poss.Att.");
    if (destination == 0) DevDiagnostic(w, "0 for Arr. Country in C3 Poss.Att.");

    const TCountryRecord& dest = CountryOf(w, destination);
    RandomSeed(w, Ticks(w) + 5u * static_cast<std::uint32_t>(destination) + ClockSalt(w));
    const int f = RandomRange(w, 1, 101);
    const int d = 10 * w.gs.danger;
    // Danger adds ten points to all thresholds, even those of zero: with danger 2, a threshold of
    // 15 is a hit for f below 35.
    auto hits = [&](int threshold) { return threshold + d > f; };
    const StandingClass standing = ClassOf(dest.standing);

    int found = 0;
    if (mode == kFlightCheck) {
        // air force, sanctions, cold war, war
        std::array<int, 4> p{};
        switch (standing) {
            case StandingClass::Hostile:
                p = {40, 10, 0, 15};
                break;
            case StandingClass::Neutral:
                p = {15, 20, 0, 25};
                break;
            case StandingClass::Friendly:
                p = {0, 30, 0, 35};
                break;
            case StandingClass::Beyond:
                break;
        }
        // A miss on the political test still falls through to the air force. Over a friendly
        // country under sanctions with danger 1, f = 38 is below 30 + 10 and finds the sanctions
        // zone, while f = 45 finds nothing.
        if (dest.politicalStatus == kSanctions && hits(p[1]))
            found = code::kSanctionsZone;
        else if (dest.politicalStatus == kColdWar && hits(p[2]))
            found = code::kWarZone;
        else if (dest.politicalStatus == kWar && hits(p[3]))
            found = code::kWarZone;
        else if (hits(p[0]))
            found = code::kAirForce;
    } else if (mode == kArrivalCheck) {
        // customs, army, police, criminals, weapons of mass destruction
        std::array<int, 5> p{};
        switch (standing) {
            case StandingClass::Hostile:
                p = {0, 50, 35, 0, 3};
                break;
            case StandingClass::Neutral:
                p = {15, 0, 10, 18, 17};
                break;
            case StandingClass::Friendly:
                p = {24, 0, 5, 25, 30};
                break;
            case StandingClass::Beyond:
                break;
        }
        const int level = dest.wealthLevel;
        const int wmdBonus = level >= 5 ? 30 : level >= 3 ? 22 : level >= 1 ? 10 : 0;
        const int customsBonus = level >= 5 ? 8 : level >= 3 ? 5 : level >= 1 ? 3 : 0;
        const int criminalsBonus = dest.politicalStatus == kCivilWar ? 10 : 0;
        bool carriesWmd = false;
        // The hold counts from 1, and the bound keeps the index within the list's capacity even if
        // the stored count is larger.
        for (int i = 1; i <= std::min<int>(w.CargoHold.count(), kListCapacity); ++i)
            if (w.CargoHold[i].category == kMassDestruction) carriesWmd = true;

        // Because the roll is shared, a later test matters only where its threshold tops the
        // earlier ones. In a friendly country of wealth level 5 in civil war, with danger 0 and no
        // such cargo, police take f up to 4, customs (24 + 8) up to 31 and criminals (25 + 10) 32
        // to 34.
        if (carriesWmd && hits(p[4] + wmdBonus))
            found = code::kWmdFound;
        else if (hits(p[1]))
            found = code::kArmy;
        else if (hits(p[2]))
            found = code::kPolice;
        else if (hits(p[0] + customsBonus))
            found = code::kCustoms;
        else if (hits(p[3] + criminalsBonus))
            found = code::kCriminals;
    }
    // No attack: w.Encounter is left untouched.
    if (found == 0) return 0;

    if (departure == 0) DevDiagnostic(w, "0 for dep. country in C3 possible attack end");
    if (destination == 0) DevDiagnostic(w, "0 for arr. country in C3 possible attack end");
    PrepareEncounter(w, found, departure, destination);
    return found;
}

// Standing, political status and wealth each add to the four chances, which are then tried against
// one roll in a fixed order. In a friendly country in civil war with wealth level 1, lawyers have
// 15 and criminals 10 + 16 + 12 = 38; with danger 1 the lawyers come for f below 25 and the
// criminals for 25 to 47.
int CheckStationAttack(World& w, int a) {
    const TCountryRecord& c = CountryOf(w, a);
    RandomSeed(w, Ticks(w) + 21u * static_cast<std::uint32_t>(a) + ClockSalt(w));
    const int f = RandomRange(w, 1, 101);
    const int d = 10 * w.gs.danger;

    int lawyers = 0, criminals = 0, police = 0, army = 0;
    switch (ClassOf(c.standing)) {
        case StandingClass::Hostile:
            police += 20, army += 20;
            break;
        case StandingClass::Neutral:
            lawyers += 10;
            break;
        case StandingClass::Friendly:
            lawyers += 15, criminals += 10;
            break;
        case StandingClass::Beyond:
            break;
    }
    switch (c.politicalStatus) {
        case kDisorder:
            criminals += 8;
            break;
        case kCivilWar:
            criminals += 16, police += 8, army += 8;
            break;
        case kWar:
            police += 13, army += 16;
            break;
        default:
            break;
    }
    if (c.wealthLevel == 1 || c.wealthLevel == 2)
        criminals += 12;
    else if (c.wealthLevel == 3)
        criminals += 8;
    else if (c.wealthLevel == 4)
        criminals += 4;

    int found = 0;
    if (lawyers + d > f)
        found = code::kStationLawyers;
    else if (criminals + d > f)
        found = code::kStationCriminals;
    else if (c.stationKind >= 1 && c.stationKind <= 3) {
        // Station kinds 1 to 3 draw the police and kinds 4 and 5 the army or air force; other
        // kinds face neither.
        if (police + d > f) found = code::kStationPolice;
    } else if (c.stationKind == 4 || c.stationKind == 5) {
        // The roll is used a second time to choose the arm. With a second rating of 5 and a high
        // enough chance, f = 12 sends the air force and f = 13 the army.
        if (army + d > f)
            found = (c.ratings[1] == 5 && f % 3 == 0) ? code::kStationAirForce : code::kStationArmy;
    }
    // The station's country is passed as both departure and arrival.
    if (found != 0) PrepareEncounter(w, found, a, a);
    return found;
}

// Reads the country from w.Encounter, so the encounter's fields must be filled first. The level is
// the row's base plus danger plus a shift of -1, 0 or 1: base 5, danger 2 and shift -1 give 6.
int ForceLevel(World& w, int code) {
    const int country = w.Encounter.country;
    const int r0 = Rating(w, country, 0), r1 = Rating(w, country, 1), r2 = Rating(w, country, 2);
    const EncounterRow& row = EncounterRowOf(code);
    // Used when the row defines no level formula; the diagnostic then names the code.
    int base = 4;
    if (row.level.Defined())
        base = row.level.Apply(r0, r1, r2);
    else
        DevDiagnostic(
            w, "Def. No. of pc units-comb3: no No. of PC unit for this attack type:" + std::to_string(code));
    RandomSeed(w, Ticks(w) + ClockSalt(w));
    int m = RandomRange(w, 0, 3) - 1;
    if (!row.levelVaries) m = 0;
    int level = base + w.gs.danger + m;
    // The floor comes first: only the rows whose lowest level is 1 (customs, lawyers at a station)
    // ever field a level-1 force, and the criminals have no level-1 composition at all.
    if (level <= 0) level = 1;
    if (level < row.lowestLevel) level = row.lowestLevel;
    // Nine is the highest level that kForceTable has compositions for.
    return std::min(level, 9);
}

void BuildComputerForce(World& w, int code) {
    TEncounter& e = w.Encounter;
    e.forces = {};
    const TEnemyGroup& g = GroupOf(w, e.group);
    // A group brings its own units line by line, so no level is worked out and no composition is
    // drawn.
    if (e.group != 0 && g.leader != 0) {
        for (std::size_t i = 0; i < e.forces.size(); ++i) {
            e.forces[i].count = g.lines[i].count;
            e.forces[i].category = g.lines[i].category;
            e.forces[i].unit = g.lines[i].unitType;
        }
        return;
    }

    const int forceClass = ForceClass(code);
    const int level = ForceLevel(w, code);
    std::vector<const ForceRow*> candidates;
    // Gathers the compositions for exactly this class and level, and one of them is drawn below.
    for (const ForceRow& row : kForceTable)
        if (row.forceClass == forceClass && row.level == level) candidates.push_back(&row);
    if (candidates.empty()) return;  // the groups' codes: no composition of their own

    RandomSeed(w, Ticks(w) + ClockSalt(w));
    const int n = static_cast<int>(candidates.size());
    // The pick counts from 1. The clamp keeps the index inside the list whatever the draw gives at
    // its upper end.
    const int pick = std::clamp(RandomRange(w, 1, n + 1), 1, n);
    const ForceRow& row = *candidates[static_cast<std::size_t>(pick - 1)];
    e.forceLevel = static_cast<std::uint8_t>(level);
    const std::array<ForceSlot, 6> slots = ForceSlots(forceClass);

    std::size_t line = 0;
    for (std::size_t s = 0; s < slots.size() && line < e.forces.size(); ++s) {
        if (row.counts[s] == 0) continue;
        TForceLine& f = e.forces[line++];
        f.category = slots[s].category;
        f.count = row.counts[s];
        f.unit = static_cast<std::uint16_t>(UnitChooser(w, slots[s].category, slots[s].subtype, e.country));
    }
}

// Returns a slot number, or 0 when there is no cargo plane. The search starts at 1 because slot 0
// is the agent's, and of equally large planes the lowest slot wins.
int LargestCargoPlane(const World& w) {
    int best = 0;
    for (int s = 1; s <= kMaxUnitSlots; ++s) {
        const TUnitSlot& slot = w.UnitSlots[static_cast<std::size_t>(s)];
        if (slot.unit == 0 || slot.category != kAirForce || slot.subtype != subtype::kCargoPlane) continue;
        if (best == 0 || slot.cargoTonnes > w.UnitSlots[static_cast<std::size_t>(best)].cargoTonnes) best = s;
    }
    return best;
}

// Fills the name, picture and points that stand for each side. It needs the encounter's country,
// type, station and group, so it runs after the setup.
void BuildSideRecords(World& w) {
    TEncounter& e = w.Encounter;
    const int type = e.combatType;
    // Turns the combat type into an array index; a type out of range uses the first kind, which
    // keeps the reads below within bounds.
    const int kind = type >= 1 && type <= kStrengthKinds ? type - 1 : 0;
    const int r1 = Rating(w, e.country, 1), r2 = Rating(w, e.country, 2);
    const std::string country = CountryName(w, e.country);
    const bool atStation = e.atStation != 0;

    // Side 1: the station, the agent, or in the air the largest cargo plane.
    TSide& s1 = e.side1;
    s1 = TSide{};
    if (atStation) {
        const int st = CountryOf(w, e.country).stationIndex;
        // A station index out of range is clamped to the nearest valid record instead of reading
        // past the array.
        const TStation& station = w.Stations[static_cast<std::size_t>(std::clamp(st, 0, kMaxStations))];
        const int stationKind = std::clamp<int>(station.kind, 0, 5);
        s1.name1 = w.StationKinds[static_cast<std::size_t>(stationKind)].name.view();
        s1.points = station.defence[kind];
        s1.pictureKind = 2;
        s1.pictureId = station.kind;
    } else if (type == 5) {
        const int plane = LargestCargoPlane(w);
        const TUnitSlot& slot = w.UnitSlots[static_cast<std::size_t>(plane)];
        s1.name1 = RowName(w, slot.unit);
        s1.points = slot.strength[kAir];
        s1.pictureKind = 1;
        s1.pictureId = slot.unit;
        s1.planeSlot = static_cast<std::uint8_t>(plane);
    } else {
        const TUnitSlot& agent = w.UnitSlots[0];
        s1.name1 = w.gs.names[0].view();
        s1.points = agent.strength[kind];
        s1.pictureKind = 1;
        s1.pictureId = agent.unit;
    }

    TSide& s2 = e.side2;
    s2 = TSide{};
    const TEnemyGroup& g = GroupOf(w, e.group);
    // The group's leader heads the side, and the HQ rules below are skipped.
    if (e.group != 0) {
        s2.name1 = RowName(w, g.leader);
        s2.pictureKind = 1;
        s2.pictureId = g.leader;
        s2.points = Points(StrengthOfKind(w, g.leader, type));
        return;
    }
    // These values stay when the encounter's row has no HQ rule.
    s2.name1 = "PC";
    s2.points = 10;

    // A unit of the country's own forces pictures the HQ, with its strength in the battle's kind
    // unless the HQ has points of its own.
    const HqRule& hq = EncounterRowOf(e.code).hq;
    auto name = [&w](const char* text) { return EncounterText(w, text); };
    switch (hq.points) {
        case HqPoints::None:
            break;
        case HqPoints::Bank:
            s2.name1 = name(hq.name1);
            s2.name2 = name(hq.name2);
            s2.pictureKind = 2;
            s2.pictureId = 20;  // the bank among the station pictures
            // Integer division drops the half: ratings 5 and 3 give 2 + 3 = 5 points.
            s2.points = Points(r1 / 2 + r2);
            break;
        case HqPoints::UnitStrength:
        case HqPoints::Ratings: {
            s2.name1 = name(hq.name1);
            s2.name2 = name(hq.name2);
            // One choice serves both picture and strength, so the unit shown is the one whose
            // strength counts. With HqPoints::Ratings the points are the mean of two ratings,
            // rounded down: 4 and 3 give 3.
            const int row = UnitChooser(w, hq.category, hq.subtype, e.country);
            s2.pictureKind = 1;
            s2.pictureId = static_cast<std::uint16_t>(row);
            s2.points = Points(hq.points == HqPoints::Ratings ? (r1 + r2) / 2 : StrengthOfKind(w, row, type));
            break;
        }
    }
}

}  // namespace dm
