/*
 * Holds the built-in scenarios as one constant table and hands it out as a read-only view. A row
 * pairs the mission's settings with the player's units, stations, attitudes and enemy groups, and
 * the small constexpr helpers above the table turn short calls into the unit requests and group
 * lines that fill it. The requests are descriptions: no unit is looked up or drawn here, so a row
 * may ask for a named unit, a fixed person or a random pick within bounds. Rows use designated
 * initializers, which must follow the member order of ScenarioSource, and a static_assert ties the
 * row count to kFilledScenarioCount.
 */
#include "missions/scenario_table.h"

#include <iterator>

namespace dm {
namespace {

// Countries and areas the scenarios name (location codes).
enum : uint8_t {
    // Serves as position and homeArea for groups that are not bound to one area, as in Prime
    // Minister, The Terror Mastermind and The General. It shares the value 0 with a zeroed byte,
    // so the number alone cannot tell the whole world from an area that was left out.
    kWholeWorld = 0,
    // The codes are spelled out one by one because the list is not in numeric order: 20 and 19
    // stand before 6. An enumerator added without a value takes the previous one plus 1, so a new
    // entry right after kGermany would silently become 7.
    kSwitzerland = 20,
    kAustria = 19,
    kGermany = 6,
    kGreatBritain = 9,
    // This code plays several parts in the table: start area, station area, attitude entry, group
    // nationality and country of manufacture. It also feeds kOriginRussia below, so a change here
    // reaches the cargo plane requests as well.
    kRussia = 26,
    // The value 29 is also that of kCanalGeneral, which counts catalogue rows and not places. Both
    // enums are unscoped and turn into plain integers without a cast, so the compiler does not
    // notice when one is written where the other belongs.
    kUnitedStates = 29,
    kPanama = 37,
    kCuba = 38,
    kCanada = 39,
    kNewZealend = 48,
    kEcuador = 49,
    kBrazil = 51,
    kParaguay = 53,
    kChile = 54,
    // An attitude list can hold a region and a country side by side. MOSSAD Operation gives
    // kMiddleEast -30 and then kIsrael 100, with the region ahead of the country.
    kIsrael = 59,
    kIraq = 61,
    kSaudiArabia = 62,
    kKuwait = 63,
    kIran = 66,
    kAfghanistan = 73,
    kPakistan = 74,
    kIndia = 75,
    kVietnam = 81,
    kChina = 83,
    kTaiwan = 85,
    kNorthKorea = 87,
    kJapan = 88,
    kMalaysia = 89,
    kAustralia = 91,
    kSouthAfrica = 116,
    // From here on the codes stand for whole regions, 201 to 206, and they go into the same fields
    // as the country codes. A row may repeat a region to get several stations there: Dictator
    // lists a cell in kAfrica four times beside its base. Some rows also use codes from 151 to 162
    // as bare numbers, so check the table for those before giving a new name one of them.
    kEurope = 201,
    kNAmerica = 202,
    kSAmerica = 203,
    kMiddleEast = 204,
    kAsia = 205,
    // The underlying type is uint8_t, so 255 is the highest code that fits. A larger enumerator
    // would be rejected by the compiler, and the helpers that take a country as uint8_t would have
    // to be widened along with the enum.
    kAfrica = 206,
};

// Mission types.
enum : uint8_t { kQuickProfit = 1, kFindAndDestroy = 2, kMakeProfit = 6 };

// Station levels.
enum : uint8_t { kCell = 1, kHouse = 2, kBuilding = 3, kComplex = 4, kBase = 5 };

// Target characters (catalogue rows).
enum : uint16_t {
    // These values are used twice in a find-and-destroy row: as objectiveTarget and as the leader
    // of the row's first group. The two must be changed together, or the mission would aim at a
    // character whom none of its groups brings along. The objectiveAmount of those rows is 1, for
    // the one target.
    kFugitivePresident = 21,
    kTerrorMastermind = 23,
    // Two missions hunt this character, Cartel Boss with 3 days and Drug Baron II with 7. Their
    // groups have different escorts and nationalities, so the shared constant fixes who the target
    // is and nothing else about the group.
    kDrugBaron = 27,
    kGeneral = 28,
    kCanalGeneral = 29,
    kPrimeMinister = 30,
    kDictator = 31,
    // Besides being the target of The Colonel, this character leads the second group of Target the
    // Insurgent Chief, with the same three escort lines. The objective there is kInsurgentChief,
    // so being a group's leader does not by itself make a character the target.
    kColonel = 32,
    kInsurgentChief = 33,
};

// A catalogue unit found by its name; the kind is where a request without a match falls back to.
constexpr UnitRequest Named(const char* name, UnitKind kind, uint8_t station = 0) {
    // Starting from a default request leaves the grade bounds, capacity bounds, nationality and
    // personRow at the defaults of UnitRequest. The helpers differ in which of these fields they
    // fill in.
    UnitRequest r;
    // The text is a search key and not a label for display. Forms such as "C-17 GlobeMas." or
    // "MIG-25 Foxbat" therefore have to stay as the catalogue spells them, and tidying one up here
    // alone would send the request to its fallback.
    r.name = name;
    r.kind = kind;
    // The default 0 is for a unit without a station number of its own. Royal Air Force passes 1
    // and 5 beside a list of five stations, so reordering or shortening a row's stations means
    // going through these numbers too.
    r.station = station;
    return r;
}

// An individual person of the catalogue: the request carries the name of that row.
constexpr UnitRequest Person(uint16_t row, uint8_t station = 0) {
    // The kind is not set, so it keeps its default and tells nothing about the person. Code that
    // reads a request has to look at personRow before it relies on kind.
    UnitRequest r;
    // Person rows need 16 bits: the table asks for rows such as 361 and 500, and in a uint8_t 361
    // would wrap to 105. The station beside it stays a byte, so swapping the two arguments would
    // cut the row number short.
    r.personRow = row;
    r.station = station;
    return r;
}

// A unit of the given kind, drawn by grade instead of by name. The station is the fourth argument
// here but the third in Named, and all the numbers are uint8_t, so a misplaced one still compiles.
// Random(kBodyguard, 2, 3, 4) asks for grade 2 to 3 at station 4, while Random(kBodyguard, 2, 3)
// gives the same grades with station 0. Naming a station means writing out both grades first.
constexpr UnitRequest Random(UnitKind kind, uint8_t gradeMin = 0, uint8_t gradeMax = 3, uint8_t station = 0) {
    UnitRequest r;
    r.kind = kind;
    // The bounds are stored as given, without a check or a swap, so the caller puts the lower
    // grade first. Random(kSecretary) leaves both out and gets the span 0 to 3, the same as the
    // soldiers of Nuclear War, who have it written out.
    r.gradeMin = gradeMin;
    r.gradeMax = gradeMax;
    r.station = station;
    return r;
}

// Aircraft drawn among those a given country produces or sells.
constexpr UnitRequest RandomMadeIn(UnitKind kind, uint8_t gradeMin, uint8_t gradeMax, uint8_t country,
                                   uint8_t station = 0) {
    // Building on Random keeps the handling of grades and station in one place, so a field added
    // there carries over. RandomMadeIn(kFighter, 2, 3, kRussia, 6) becomes a fighter request with
    // grades 2 to 3, station 6 and nationality 26.
    UnitRequest r = Random(kind, gradeMin, gradeMax, station);
    // This has to come after the call to Random, which returns a whole new request with the
    // nationality at its default. The country is not optional, since without it the request would
    // be no different from a plain Random one.
    r.nationality = country;
    return r;
}

// A cargo plane by capacity; origin 26 asks for a Russian plane, 29 for one built elsewhere.
constexpr uint8_t kOriginRussia = kRussia;
// For a cargo plane this 29 rules out Russian planes and does not ask for American ones, whereas
// in RandomMadeIn the same number does name the country. The separate constant keeps the two
// meanings apart in the table rows.
constexpr uint8_t kOriginNotRussia = kUnitedStates;
// Takes no station and sets no grades, so both stay at their defaults and capacity does the
// narrowing. In KGB Contract, RandomPlane(8, 12, kOriginRussia) yields a request with capacity 8
// to 12 and nationality 26.
constexpr UnitRequest RandomPlane(uint8_t capacityMin, uint8_t capacityMax, uint8_t origin) {
    UnitRequest r;
    // The kind is fixed because the meaning given to origin holds for cargo planes alone. Other
    // aircraft go through RandomMadeIn, where nationality is a real country.
    r.kind = kCargoPlaneKind;
    // As with grades, the lower bound comes first and nothing here reorders the two. Equal bounds
    // are a valid request: Black Team passes 2 and 2 to ask for exactly that capacity.
    r.capacityMin = capacityMin;
    r.capacityMax = capacityMax;
    r.nationality = origin;
    return r;
}

// One escort line of an enemy group: how many units, of what kind and of which grade. The grade is
// a single value and not a range as in Random. The groups in the table carry three lines apiece,
// and a group that needs fewer fills the slot with Line(0, {}, 0), as The Terror Mastermind does.
// The count of 0 is what makes that line empty, since its kind is just the zero value.
constexpr GroupLineSpec Line(uint8_t count, UnitKind kind, uint8_t grade) {
    // The values are matched by position, so this depends on GroupLineSpec declaring count, kind
    // and grade in that order. Count and grade share a type, so swapping those two members would
    // still compile and would turn 4 units of grade 2 into 2 units of grade 4.
    return {count, kind, grade};
}

// Short names for the unit kinds, which keep the table rows to a readable width. They are plain
// UnitKind constants with the same values as the long names, so either form can be used in a
// helper call.
constexpr UnitKind kHeli = kAttackHelicopKind;
// The same kind that RandomPlane sets by itself. Rows use this alias when they ask for a certain
// plane by name, such as Named("C-130H", kPlane).
constexpr UnitKind kPlane = kCargoPlaneKind;
constexpr UnitKind kFighter = kFighterKind;
// The split between fighter and attacker follows the table and not the look of the name: "Mirage
// V" is requested as a fighter but "Mirage F1" as an attacker. "AC130 Gunship" belongs here too,
// while the C-130 transports are requested as kPlane.
constexpr UnitKind kAttacker = kAttackerKind;
// Do not go by the letters in a unit's name: "LAV 25F", "LAV 25G" and "LAV 300" are requested as
// kHav. The named units requested under this kind are "Hummer HHV", "Hummer" and "DELGA".
constexpr UnitKind kLav = kLgtArmVehicleKind;
constexpr UnitKind kHav = kHvyArmVehicleKind;
// Secretaries turn up on both sides, among the player's units through Random(kSecretary) and as a
// single escort in several enemy groups.
constexpr UnitKind kSecretary = kSecretaryKind;
constexpr UnitKind kLawyer = kLawyerKind;
constexpr UnitKind kBodyguard = kBodyguardKind;
// Used in group lines alone, for The Terror Mastermind and Target the Insurgent Chief. The
// player's unit lists do not ask for this kind.
constexpr UnitKind kCriminal = kCriminalKind;
// Near-identical rank names can belong to different kinds. "Corporal" is requested as special
// police in Deep Undercover, but "Corporal II" as a special soldier in the Tutorial Mission, so
// the kind has to be checked whenever a name is copied from another row.
constexpr UnitKind kSpecPolice = kSpecialPoliceKind;
constexpr UnitKind kSoldier = kSoldierKind;
constexpr UnitKind kSpecSoldier = kSpecialSoldierKind;
constexpr UnitKind kAgent = kAgentKind;
// Serves the player's side as well as the enemy's: "Benz" and "Jeep" are requested by name, while
// group lines ask for the kind by count and grade.
constexpr UnitKind kCrimVehicle = kCriminalVehicleKind;

// clang-format off
const ScenarioSource kScenarios[] = {
    {.number = 1, .name = "Tutorial Mission", .missionType = kMakeProfit, .missionDays = 5, .initialCash = 650,
     .startArea = kPanama, .worldSituation = 10, .attitudeBias = 0, .briefingVariant = 1,
     .units = {Named("AH-64 Apache", kHeli), Person(361), Person(422), Person(487), Named("Corporal II", kSpecSoldier),
               Named("Corporal II", kSpecSoldier), Person(430), Named("C-130J", kPlane), Person(391, 3)},
     .stations = {{{kHouse, kUnitedStates}, {kCell, kRussia}, {kBuilding, kPanama}}}},

    {.number = 2, .name = "Deep Undercover", .missionType = kQuickProfit, .objectiveAmount = 3300, .initialCash = 350,
     .startArea = kEurope, .worldSituation = 10, .attitudeBias = 0, .briefingVariant = 1,
     .units = {Named("Corporal", kSpecPolice), Named("Corporal", kSpecPolice), Person(455), Named("Hawk II", kAttacker),
               Named("Bombardier 700", kPlane)},
     .stations = {{{kHouse, kNAmerica}, {kCell, kSAmerica}, {kCell, kEurope}}}},

    {.number = 3, .name = "Cartel Boss", .missionType = kFindAndDestroy, .objectiveTarget = kDrugBaron, .objectiveAmount = 1,
     .missionDays = 3, .initialCash = 3100, .startArea = kSAmerica, .worldSituation = 20, .attitudeBias = 0, .briefingVariant = 1,
     .units = {Named("Cobra AH-1G", kHeli), Person(417), Named("F-5 Tiger", kFighter), Random(kSoldier, 1, 2),
               Random(kSoldier, 1, 2), Named("C-130E", kPlane)},
     .stations = {{{kCell, kSAmerica}}},
     .groups = {{{.leader = kDrugBaron, .groupClass = 41, .position = kSAmerica, .aggressive = 0, .homeArea = kSAmerica,
                  .nationality = kUnitedStates,
                  .lines = {Line(3, kCrimVehicle, 3), Line(3, kLav, 2), Line(1, kSecretary, 3)}}}}},

    {.number = 4, .name = "Dictator", .missionType = kFindAndDestroy, .objectiveTarget = kDictator, .objectiveAmount = 1,
     .missionDays = 10, .initialCash = 1250, .startArea = kAfrica, .worldSituation = 20, .attitudeBias = 0, .briefingVariant = 0,
     .units = {Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSoldier, 1, 2),
               Random(kSoldier, 1, 2), Random(kBodyguard, 0, 1), Random(kBodyguard, 0, 1), Named("Bombardier 700", kPlane),
               RandomMadeIn(kAttacker, 1, 2, kUnitedStates)},
     .stations = {{{kBase, kAfrica}, {kCell, kAfrica}, {kCell, kAfrica}, {kCell, kAfrica}, {kCell, kAfrica}}},
     .groups = {{{.leader = kDictator, .groupClass = 31, .position = kAfrica, .aggressive = 0, .homeArea = kAfrica,
                  .nationality = kRussia,
                  .lines = {Line(4, kLav, 2), Line(3, kHeli, 2), Line(1, kSecretary, 1)}}}}},

    {.number = 5, .name = "Death Squad", .missionType = kQuickProfit, .objectiveAmount = 14000, .initialCash = 880,
     .startArea = kNAmerica, .worldSituation = 20, .attitudeBias = 0, .briefingVariant = 2,
     .units = {Named("Sniper", kSoldier), Named("Sniper", kSoldier), Named("Pro-Group", kSpecSoldier),
               Named("Pro-Group", kSpecSoldier), Named("Mirage V", kFighter), Named("Tiger", kHeli, 3),
               Named("Hummer HHV", kLav), Named("Bombardier 700", kPlane)},
     .stations = {{{kHouse, kEurope}, {kCell, kNAmerica}, {kBase, kAfrica}}},
     .attitudes = {{{kSAmerica, -50}, {kMiddleEast, -50}}}},

    {.number = 6, .name = "Black Team", .missionType = kMakeProfit, .missionDays = 4, .initialCash = 650,
     .startArea = kEurope, .worldSituation = 10, .attitudeBias = 40, .briefingVariant = 1,
     .units = {Person(363), Person(416), Person(472), Random(kSoldier, 1, 2), Random(kSoldier, 1, 2), Person(454),
               RandomPlane(2, 2, kOriginNotRussia)},
     .stations = {{{kHouse, kEurope}, {kCell, kEurope}}}},

    {.number = 7, .name = "Operation Moscow", .missionType = kMakeProfit, .missionDays = 7, .initialCash = 9000,
     .startArea = kRussia, .worldSituation = 20, .attitudeBias = 20, .briefingVariant = 1,
     .units = {Named("SpecNaz", kSpecSoldier), Named("SpecNaz", kSpecSoldier), Named("MiG-23 Flogger", kFighter),
               Named("MIG-25 Foxbat", kFighter), Named("Suhoj 27", kAttacker), Named("DELGA", kLav), Named("DELGA", kLav),
               Person(422), Named("An-72 Coaler", kPlane), Named("An-72 Coaler", kPlane)},
     .stations = {{{kBuilding, kRussia}, {kCell, 151}, {kCell, 151}, {kCell, kEurope}, {kCell, kEurope}}}},

    {.number = 8, .name = "Canal General", .missionType = kFindAndDestroy, .objectiveTarget = kCanalGeneral,
     .objectiveAmount = 1, .missionDays = 10, .initialCash = 3000, .startArea = kNAmerica, .worldSituation = 10,
     .attitudeBias = 10, .briefingVariant = 0,
     .units = {Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Named("Hummer HHV", kLav),
               Named("Cobra AH-1S", kHeli), Named("Cobra AH-1S", kHeli, 1), Named("Cobra AH-1S", kHeli),
               Named("C-130H", kPlane), Named("Hummer HHV", kLav)},
     .stations = {{{kBuilding, kUnitedStates}, {kCell, kNAmerica}, {kCell, kNAmerica}}},
     .attitudes = {{{kCuba, -100}}},
     .groups = {{{.leader = kCanalGeneral, .groupClass = 31, .position = kNAmerica, .aggressive = 0, .homeArea = kNAmerica,
                  .nationality = kGreatBritain,
                  .lines = {Line(2, kHav, 2), Line(2, kFighter, 1), Line(4, kSoldier, 1)}}}}},

    {.number = 9, .name = "The Colonel", .missionType = kFindAndDestroy, .objectiveTarget = kColonel, .objectiveAmount = 1,
     .missionDays = 12, .initialCash = 550, .startArea = kMiddleEast, .worldSituation = 20, .attitudeBias = 0,
     .briefingVariant = 0,
     .units = {Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2),
               Named("Cobra AH-1G", kHeli, 1), Named("Cobra AH-1S", kHeli, 1), Named("Cobra AH-1F", kHeli, 2),
               Named("AH-64 Apache", kHeli, 2), Person(450), Named("DC9 (C-9A)", kPlane)},
     .stations = {{{kBase, kMiddleEast}, {kBuilding, kMiddleEast}}},
     .groups = {{{.leader = kColonel, .groupClass = 31, .position = kMiddleEast, .aggressive = 0, .homeArea = kMiddleEast,
                  .nationality = kRussia,
                  .lines = {Line(3, kLav, 2), Line(1, kHeli, 2), Line(4, kHav, 2)}}}}},

    {.number = 10, .name = "ASIS-Sidney", .missionType = kQuickProfit, .objectiveAmount = 50000, .initialCash = 5800,
     .startArea = kAustralia, .worldSituation = 10, .attitudeBias = 0, .briefingVariant = 0,
     .units = {Named("F/A-18A Hornet", kAttacker), Named("F/A-18C Hornet", kAttacker), Named("Bradley M2", kHav, 1),
               Named("LAV 25G", kHav, 2), Named("LAV 25G", kHav, 3), Person(459), Person(461), Named("Sergeant III", kSpecSoldier),
               Person(376), Named("Bae 146", kPlane), Named("Bae 146", kPlane)},
     .stations = {{{kBase, kAustralia}, {kHouse, kTaiwan}, {kBuilding, kMalaysia}, {kCell, kNewZealend}, {kCell, kEurope},
                   {kCell, kNAmerica}, {kCell, kSAmerica}, {kCell, kMiddleEast}, {kCell, kAsia}, {kCell, kAfrica}}},
     .attitudes = {{{kChina, -30}, {kNorthKorea, -40}, {kPakistan, -45}}}},

    {.number = 11, .name = "Royal Air Force", .missionType = kMakeProfit, .missionDays = 25, .initialCash = 5000,
     .startArea = kGreatBritain, .worldSituation = 10, .attitudeBias = -30, .briefingVariant = 0,
     .units = {Named("Tornado Mk1", kFighter, 1), Named("Tornado Mk1", kFighter, 1), Named("Jaguar", kAttacker),
               Named("Jaguar", kAttacker), Named("Sea Harrier", kAttacker), Named("Sea Harrier", kAttacker),
               Named("Hawk II", kAttacker), Named("Hawk II", kAttacker), Named("AH-64 Apache", kHeli, 1),
               Named("AH-64 Apache", kHeli, 1), Named("F-4G Phantom", kAttacker, 5), Named("F-4G Phantom", kAttacker, 5),
               Named("C-130H", kPlane), Named("C-130H", kPlane), Named("C-130J", kPlane)},
     .stations = {{{kBase, kGreatBritain}, {kCell, kNAmerica}, {kCell, kAsia}, {kCell, kSAmerica}, {kBase, kMiddleEast}}}},

    {.number = 12, .name = "Prime Minister", .missionType = kFindAndDestroy, .objectiveTarget = kPrimeMinister,
     .objectiveAmount = 1, .missionDays = 18, .initialCash = 3900, .startArea = kEurope, .worldSituation = 20,
     .attitudeBias = 15, .briefingVariant = 2,
     .units = {Random(kSoldier, 1, 2), Random(kSoldier, 1, 2), Random(kSoldier, 1, 2), Person(368), Named("Hummer HHV", kLav),
               Named("Hummer HHV", kLav, 1), Named("CH-124 SK", kHeli), Named("CH-124 SK", kHeli, 9),
               Named("Cobra AH-1S", kHeli, 1), Named("KIOWA", kHeli), Named("F-16C Falcon", kFighter),
               Named("F-16A Falcon", kFighter), Named("F-16A Falcon", kFighter), Named("C-130H", kPlane),
               Named("C-130E", kPlane)},
     .stations = {{{kBuilding, kEurope}, {kCell, kEurope}, {kCell, kNAmerica}, {kCell, kNAmerica}, {kCell, kSAmerica},
                   {kCell, kSAmerica}, {kCell, kMiddleEast}, {kCell, kMiddleEast}, {kBase, kAsia}, {kCell, kAfrica}}},
     .groups = {{{.leader = kPrimeMinister, .groupClass = 41, .position = kWholeWorld, .aggressive = 0,
                  .homeArea = kWholeWorld, .nationality = kRussia,
                  .lines = {Line(4, kCrimVehicle, 2), Line(4, kBodyguard, 3), Line(1, kHav, 2)}}}}},

    {.number = 13, .name = "Central Intelligence", .missionType = kQuickProfit, .objectiveAmount = 20000,
     .initialCash = 1500, .startArea = kUnitedStates, .worldSituation = 10, .attitudeBias = -10, .briefingVariant = 0,
     .units = {Person(361), Person(374), Random(kSecretary), Random(kLawyer), Named("Marines", kSoldier),
               Named("Marines", kSoldier), RandomMadeIn(kFighter, 1, 1, kUnitedStates), Named("C-130E", kPlane),
               Named("C-130H", kPlane)},
     .stations = {{{kBase, kUnitedStates}, {kBuilding, 152}, {kBuilding, 161}, {kCell, kMiddleEast}, {kCell, kSAmerica}}},
     .attitudes = {{{kNAmerica, 100}, {kSAmerica, 100}, {151, -50}, {kRussia, -100}, {kCuba, -100}, {kVietnam, -40},
                    {kNorthKorea, -100}, {kChina, -50}}}},

    {.number = 14, .name = "KGB Contract", .missionType = kQuickProfit, .objectiveAmount = 10000, .missionDays = 30,
     .initialCash = 500, .startArea = kRussia, .worldSituation = 10, .attitudeBias = 20, .briefingVariant = 0,
     .units = {Person(392), Person(434), Random(kLawyer), Random(kSoldier, 2, 3), Random(kSoldier, 2, 3),
               RandomMadeIn(kFighter, 2, 3, kRussia), RandomPlane(8, 12, kOriginRussia)},
     .stations = {{{kBase, kRussia}, {kBuilding, kChina}, {kBuilding, kCuba}, {kCell, 151}, {kCell, kAfrica}}},
     .attitudes = {{{kNAmerica, -100}, {kSAmerica, -100}, {151, 100}, {kRussia, 100}, {kCuba, 100}, {kVietnam, 100},
                    {kNorthKorea, 100}, {kChina, 100}}}},

    {.number = 15, .name = "Find the Fugitive President", .missionType = kFindAndDestroy,
     .objectiveTarget = kFugitivePresident, .objectiveAmount = 1, .missionDays = 4, .initialCash = 1200,
     .startArea = kMiddleEast, .worldSituation = 10, .attitudeBias = 40, .briefingVariant = 1,
     .units = {Named("Marines", kSoldier), Named("Marines", kSoldier), Named("Lieutenant II", kSpecPolice),
               Named("Lieutenant II", kSpecPolice), Named("Lieutenant II", kSpecPolice), Named("Cobra AH-1F", kHeli),
               Named("Cobra AH-1F", kHeli), Named("C-17 GlobeMas.", kPlane)},
     .stations = {{{kComplex, kIsrael}, {kBase, kUnitedStates}, {kCell, kMiddleEast}, {kHouse, kMiddleEast}}},
     .attitudes = {{{kIran, -50}, {kAfghanistan, -50}, {kIsrael, 100}, {kIraq, -50}}},
     .groups = {{{.leader = kFugitivePresident, .groupClass = 41, .position = kMiddleEast, .aggressive = 0,
                  .homeArea = kMiddleEast, .nationality = kRussia,
                  .lines = {Line(2, kHav, 2), Line(1, kSecretary, 2), Line(3, kCrimVehicle, 1)}}}}},

    {.number = 16, .name = "Corporation", .missionType = kMakeProfit, .missionDays = 150, .initialCash = 20000,
     .startArea = kNAmerica, .worldSituation = 5, .attitudeBias = 20, .briefingVariant = 0,
     .units = {RandomPlane(7, 9, kOriginNotRussia), Random(kBodyguard, 1, 3), Random(kBodyguard, 1, 3), Person(481),
               Random(kBodyguard, 1, 3), Person(476), Person(480), Person(482), Named("GulfStream", kPlane)},
     .stations = {{{kHouse, kEurope}, {kHouse, kNAmerica}, {kHouse, kSAmerica}, {kHouse, kMiddleEast}, {kHouse, kAsia},
                   {kHouse, kAfrica}}}},

    {.number = 17, .name = "CIA Central America", .missionType = kQuickProfit, .objectiveAmount = 10000,
     .missionDays = 30, .initialCash = 800, .startArea = kUnitedStates, .worldSituation = 10, .attitudeBias = 20,
     .briefingVariant = 2,
     .units = {RandomPlane(8, 12, kOriginNotRussia), RandomPlane(8, 12, kOriginNotRussia),
               RandomMadeIn(kFighter, 2, 3, kUnitedStates), RandomMadeIn(kFighter, 2, 3, kUnitedStates),
               Random(kSpecSoldier, 2, 3), Random(kSpecSoldier, 2, 3), Random(kSpecSoldier, 2, 3), Random(kSecretary)},
     .stations = {{{kBase, kUnitedStates}, {kBuilding, kChile}, {kBuilding, kPanama}}},
     .attitudes = {{{kCuba, 100}, {kUnitedStates, 100}, {kEurope, -90}, {kMiddleEast, -90}, {kAsia, -90},
                    {kAfrica, -90}}}},

    {.number = 18, .name = "BND", .missionType = kMakeProfit, .objectiveAmount = 1, .missionDays = 65,
     .initialCash = 25000, .startArea = kGermany, .worldSituation = 20, .attitudeBias = -5, .briefingVariant = 0,
     .units = {Named("Luchspanzer", kHav, 6), Named("Luchspanzer", kHav, 6), Named("Tornado Mk1", kFighter),
               Named("Luchspanzer", kHav, 6), Named("Tornado Mk1", kFighter), Named("Tornado Mk2", kFighter),
               Named("Tiger", kHeli, 6), Named("Tiger", kHeli, 6), RandomMadeIn(kFighter, 2, 3, kRussia, 6),
               Person(366, 19), Person(367), Person(368), Named("ATR 72", kPlane)},
     .stations = {{{kCell, kSouthAfrica}, {kCell, kParaguay}, {kHouse, kAustria}, {kHouse, kSwitzerland}, {kCell, kIndia},
                   {kBase, kGermany}, {kCell, kSAmerica}, {kCell, kNAmerica}}}},

    {.number = 19, .name = "CIA Unlimited", .missionType = kMakeProfit, .missionDays = 100, .initialCash = 200000,
     .startArea = kUnitedStates, .worldSituation = 20, .attitudeBias = -20, .briefingVariant = 0,
     .units = {Named("Sniper", kSoldier), Named("Sniper", kSoldier), Named("F/A-18C Hornet", kAttacker), Person(371),
               Person(372), Named("Marines", kSoldier), Named("Marines", kSoldier), Named("KIOWA", kHeli, 1),
               Named("KIOWA", kHeli, 1), Named("KIOWA", kHeli, 2), Person(459), Named("GulfStream", kPlane),
               Named("GulfStream", kPlane), Named("GulfStream", kPlane)},
     .stations = {{{kBase, kUnitedStates}, {kBuilding, kSaudiArabia}, {kCell, kBrazil}, {kBuilding, kGreatBritain},
                   {kHouse, kJapan}, {kHouse, kEurope}, {kCell, kNAmerica}, {kCell, kNAmerica}, {kCell, kSAmerica},
                   {kCell, kSAmerica}, {kCell, kMiddleEast}, {kCell, kAsia}, {kCell, kAsia}, {kCell, kAfrica},
                   {kCell, kAfrica}}},
     .attitudes = {{{kCuba, -50}, {kUnitedStates, 100}, {160, -20}, {162, -20}}}},

    {.number = 20, .name = "Asia in Flames", .missionType = kMakeProfit, .missionDays = 150, .initialCash = 500,
     .startArea = kAsia, .worldSituation = 525, .attitudeBias = 0, .briefingVariant = 0,
     .units = {Named("F-4G Phantom", kAttacker), Random(kSoldier, 0, 1), Random(kSoldier, 0, 1), Random(kSoldier, 0, 1),
               Named("BTR-60", kHav), Named("BTR-80", kHav), Named("Mirage F1", kAttacker), Random(kLawyer),
               Named("Tiger", kHeli), Named("Tiger", kHeli), Named("Boeing 747", kPlane)},
     .stations = {{{kHouse, kGreatBritain}, {kHouse, kNAmerica}, {kCell, kAsia}, {kBuilding, kAsia}, {kBase, kAsia},
                   {kHouse, kEurope}}}},

    {.number = 21, .name = "Drug Baron II", .missionType = kFindAndDestroy, .objectiveTarget = kDrugBaron,
     .objectiveAmount = 1, .missionDays = 7, .initialCash = 1500, .startArea = kUnitedStates, .worldSituation = 10,
     .attitudeBias = 0, .briefingVariant = 0,
     .units = {Named("LAV 25F", kHav), Named("Hummer HHV", kLav), Named("Marines", kSoldier), Named("Marines", kSoldier),
               Named("Marines", kSoldier), Named("Marines", kSoldier, 1), Named("Corporal II", kSpecSoldier, 2),
               Named("Corporal II", kSpecSoldier, 3), Named("C-130H", kPlane)},
     .stations = {{{kCell, kSAmerica}, {kCell, kSAmerica}, {kCell, kSAmerica}, {kCell, kNAmerica}, {kCell, kNAmerica},
                   {kCell, kNAmerica}, {kCell, kEurope}, {kCell, kMiddleEast}, {kCell, kAsia}}},
     .groups = {{{.leader = kDrugBaron, .groupClass = 41, .position = kSAmerica, .aggressive = 0, .homeArea = kSAmerica,
                  .nationality = kGreatBritain,
                  .lines = {Line(3, kHeli, 2), Line(4, kCrimVehicle, 2), Line(1, kSecretary, 3)}}}}},

    {.number = 22, .name = "Red Magnate", .missionType = kMakeProfit, .missionDays = 130, .initialCash = 50000,
     .startArea = kRussia, .worldSituation = 5, .attitudeBias = 0, .briefingVariant = 0,
     .units = {Named("An124 Condor", kPlane), Named("Benz", kCrimVehicle), Person(458), Person(456), Person(455),
               Named("B-Professional", kBodyguard), Named("B-Professional", kBodyguard), Named("B-Professional", kBodyguard),
               Named("Guards", kBodyguard), Named("Guards", kBodyguard), Named("Guards", kBodyguard),
               Named("Guards", kBodyguard)},
     .stations = {{{kComplex, kRussia}, {kCell, 151}, {kCell, 162}}}},

    {.number = 23, .name = "World War III", .missionType = kMakeProfit, .missionDays = 100, .initialCash = 200,
     .startArea = kNAmerica, .worldSituation = 25, .attitudeBias = 0, .briefingVariant = 0,
     .units = {RandomPlane(3, 5, kOriginNotRussia), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2),
               Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Named("Lieutenant", kSpecPolice),
               Named("Lieutenant", kSpecPolice), Named("Lieutenant", kSpecPolice), Named("Bradley M3", kHav),
               Named("F-5 Tiger", kFighter), Named("F-5 Tiger", kFighter), Named("F-5 Tiger", kFighter),
               Named("F-5 Tiger", kFighter), Named("C-17 GlobeMas.", kPlane)},
     .stations = {{{kCell, kEurope}, {kCell, kNAmerica}, {kCell, kMiddleEast}}}},

    {.number = 24, .name = "Cold War", .missionType = kMakeProfit, .missionDays = 120, .initialCash = 300,
     .startArea = kEurope, .worldSituation = 23, .attitudeBias = 0, .briefingVariant = 0,
     .units = {Named("Learjet 35", kPlane), Named("Learjet 35", kPlane), Random(kAgent), Random(kBodyguard, 0, 2),
               Random(kBodyguard, 0, 2), Random(kLawyer), Named("F/A-18A Hornet", kAttacker),
               Named("F/A-18A Hornet", kAttacker), Named("F-15C Eagle", kFighter), Named("F-15C Eagle", kFighter),
               Random(kSoldier, 1, 2), Random(kSoldier, 1, 2), Random(kSoldier, 1, 2), Random(kSoldier, 1, 2),
               Random(kSoldier, 1, 2)},
     .stations = {{{kCell, kEurope}, {kCell, kMiddleEast}, {kCell, kAsia}, {kCell, kAfrica}}}},

    {.number = 25, .name = "Oil Wars", .missionType = kMakeProfit, .missionDays = 45, .initialCash = 500,
     .startArea = kSAmerica, .worldSituation = 425, .attitudeBias = 0, .briefingVariant = 0,
     .units = {Named("C-17 GlobeMas.", kPlane), Named("C-17 GlobeMas.", kPlane), Named("Bradley M2", kHav),
               Named("Bradley M2", kHav), Named("Bradley M2", kHav), Named("Bradley M3", kHav), Named("Bradley M3", kHav),
               Named("A-10 Thunderbolt", kAttacker), Named("A-10 Thunderbolt", kAttacker), Random(kSpecSoldier, 1, 2),
               Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2)},
     .stations = {{{kCell, kMiddleEast}, {kHouse, kMiddleEast}, {kCell, kMiddleEast}, {kHouse, kUnitedStates},
                   {kHouse, kRussia}}}},

    {.number = 26, .name = "The Terror Mastermind", .missionType = kFindAndDestroy, .objectiveTarget = kTerrorMastermind,
     .objectiveAmount = 1, .missionDays = 30, .initialCash = 3000, .startArea = kMiddleEast, .worldSituation = 10,
     .attitudeBias = 40, .briefingVariant = 2,
     .units = {Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2),
               Named("C-5A Galaxy", kPlane), Named("AH-64 Apache", kHeli), Named("AH-64 Apache", kHeli),
               Named("AH-64 Apache", kHeli)},
     .stations = {{{kBuilding, kIsrael}, {kHouse, kMiddleEast}, {kHouse, kMiddleEast}}},
     .attitudes = {{{kIran, -100}, {kAfghanistan, -100}, {kIsrael, 100}, {kIraq, -100}}},
     .groups = {{{.leader = kTerrorMastermind, .groupClass = 41, .position = kWholeWorld, .aggressive = 0,
                  .homeArea = kWholeWorld, .nationality = kUnitedStates,
                  .lines = {Line(4, kCrimVehicle, 2), Line(3, kCriminal, 2), Line(0, {}, 0)}}}}},

    {.number = 27, .name = "Law Firm", .missionType = kMakeProfit, .missionDays = 95, .initialCash = 10000,
     .startArea = kEcuador, .worldSituation = 5, .attitudeBias = -10, .briefingVariant = 0,
     .units = {Person(411), Person(433), Person(422), Person(497), Person(489), Person(500, 5), Person(470, 6),
               Random(kBodyguard, 2, 3), Random(kBodyguard, 2, 3), Named("Benz", kCrimVehicle), Random(kBodyguard, 2, 3, 1),
               Random(kBodyguard, 2, 3, 4), Named("Cessna 550", kPlane), Person(411), Person(411)},
     .stations = {{{kBase, kUnitedStates}, {kHouse, kGreatBritain}, {kHouse, kJapan}, {kBuilding, kCanada},
                   {kCell, kSAmerica}, {kCell, kMiddleEast}, {kCell, kAsia}, {kCell, kAfrica}}}},

    {.number = 28, .name = "MOSSAD Operation", .missionType = kQuickProfit, .objectiveAmount = 50000,
     .initialCash = 5800, .startArea = kIsrael, .worldSituation = 10, .attitudeBias = -20, .briefingVariant = 0,
     .units = {Person(379), Person(380), Named("Lavi", kFighter, 1), Named("Kfir", kFighter), Named("M113 A2", kHav, 1),
               Named("M113 A2", kHav, 2), Named("M113 A2", kHav, 3), Named("Pro-Group", kSpecSoldier),
               Named("Pro-Group", kSpecSoldier), Named("Pro-Group", kSpecSoldier, 4), Named("Sergeant III", kSpecSoldier),
               Named("Sergeant III", kSpecSoldier, 5), Named("Sergeant III", kSpecSoldier, 6), Named("C-130H", kPlane)},
     .stations = {{{kBase, kIsrael}, {kBuilding, kUnitedStates}, {kBuilding, kSouthAfrica}, {kCell, kMiddleEast},
                   {kCell, kMiddleEast}, {kCell, kMiddleEast}, {kCell, kSAmerica}}},
     .attitudes = {{{kNAmerica, 30}, {kMiddleEast, -30}, {kIsrael, 100}}}},

    {.number = 29, .name = "Bank Robbers", .missionType = kMakeProfit, .missionDays = 15, .initialCash = 0,
     .startArea = kEurope, .worldSituation = 10, .attitudeBias = 0, .briefingVariant = 2,
     .units = {Named("Jeep", kCrimVehicle), Named("Jeep", kCrimVehicle), Named("Jeep", kCrimVehicle),
               Named("Guards", kBodyguard), Named("Guards", kBodyguard), Named("Guards", kBodyguard), Person(430),
               Named("Embraer 145", kPlane)}},

    {.number = 30, .name = "The General", .missionType = kFindAndDestroy, .objectiveTarget = kGeneral,
     .objectiveAmount = 1, .missionDays = 55, .initialCash = 2000, .startArea = kAfrica, .worldSituation = 20,
     .attitudeBias = 10, .briefingVariant = 0,
     .units = {Named("Bradley M2", kHav, 1), Named("Bradley M2", kHav, 2), Named("Bradley M3", kHav, 3),
               Named("Bradley M3", kHav, 4), Named("LAV 300", kHav), Named("LAV 300", kHav), Named("LAV 300", kHav),
               Named("LAV 300", kHav), Named("Cobra AH-1S", kHeli), Named("Cobra AH-1S", kHeli), Named("Marines", kSoldier),
               Named("Marines", kSoldier), Named("Pro-Group", kSpecSoldier), Named("Pro-Group", kSpecSoldier),
               Named("C-17 GlobeMas.", kPlane)},
     .stations = {{{kComplex, kAfrica}, {kBuilding, kAfrica}, {kHouse, kEurope}, {kHouse, kNAmerica}, {kCell, kAfrica},
                   {kCell, kAfrica}, {kCell, kSAmerica}, {kCell, kMiddleEast}, {kCell, kAsia}}},
     .groups = {{{.leader = kGeneral, .groupClass = 31, .position = kWholeWorld, .aggressive = 1, .homeArea = kWholeWorld,
                  .nationality = kRussia,
                  .lines = {Line(3, kHeli, 2), Line(3, kHav, 2), Line(3, kHeli, 2)}}}}},

    {.number = 31, .name = "Secretaries", .missionType = kMakeProfit, .objectiveAmount = 1, .missionDays = 65,
     .initialCash = 25000, .startArea = kMiddleEast, .worldSituation = 20, .attitudeBias = -5, .briefingVariant = 0,
     .units = {Person(448), Person(449), Person(450, 1), Person(452, 3), Person(453), Person(454), Person(495), Person(496),
               Person(497, 4), Person(498, 5), Person(499), Named("ATR 72", kPlane)},
     .stations = {{{kCell, kMiddleEast}, {kCell, kMiddleEast}, {kCell, kAsia}, {kCell, kNAmerica}, {kCell, kEurope},
                   {kHouse, kSAmerica}}}},

    {.number = 32, .name = "US Air Force", .missionType = kMakeProfit, .missionDays = 45, .initialCash = 5000,
     .startArea = kUnitedStates, .worldSituation = 20, .attitudeBias = -40, .briefingVariant = 0,
     .units = {Named("AC130 Gunship", kAttacker), Named("AC130 Gunship", kAttacker), Named("F/A-18C Hornet", kAttacker),
               Named("A-10 Thunderbolt", kAttacker), Named("A-10 Thunderbolt", kAttacker),
               Named("F/A-18A Hornet", kAttacker), Named("F/A-18A Hornet", kAttacker), Named("F-16D Falcon", kFighter),
               Named("Cobra AH-1S", kHeli), Named("Cobra AH-1S", kHeli), Named("Cobra AH-1F", kHeli),
               Named("AH-64 Apache", kHeli), Named("AH-64 Apache", kHeli), Named("C-5A Galaxy", kPlane),
               Named("C-5B Galaxy", kPlane)},
     .stations = {{{kBase, kUnitedStates}, {kBase, kJapan}, {kBase, kKuwait}, {kComplex, kPanama}, {kBase, kSAmerica},
                   {kComplex, kAfrica}, {kBase, 152}, {kComplex, 158}}}},

    {.number = 33, .name = "Nuclear War", .missionType = kMakeProfit, .missionDays = 200, .initialCash = 2000,
     .startArea = kSAmerica, .worldSituation = 25, .attitudeBias = -70, .briefingVariant = 0,
     .units = {Random(kSoldier, 0, 3), Random(kSoldier, 0, 3), Random(kSoldier, 0, 3), Random(kSpecSoldier, 1, 2),
               Random(kSpecSoldier, 1, 2), Random(kSpecSoldier, 1, 2), RandomMadeIn(kFighter, 1, 2, kUnitedStates),
               RandomMadeIn(kFighter, 1, 2, kUnitedStates), Named("Bradley M3", kHav),
               RandomMadeIn(kHeli, 1, 2, kUnitedStates), RandomMadeIn(kHeli, 1, 2, kUnitedStates),
               RandomPlane(12, 25, kOriginNotRussia), RandomPlane(12, 25, kOriginNotRussia)}},

    {.number = 34, .name = "Target the Insurgent Chief", .missionType = kFindAndDestroy,
     .objectiveTarget = kInsurgentChief, .objectiveAmount = 1, .missionDays = 15, .initialCash = 6000,
     .startArea = kMiddleEast, .worldSituation = 10, .attitudeBias = -20, .briefingVariant = 0,
     .units = {Named("AH-64 Apache", kHeli), Named("Marines", kSoldier), Named("Marines", kSoldier),
               Named("Cobra AH-1G", kHeli), Named("Cobra AH-1S", kHeli), Random(kSpecSoldier, 0, 1),
               Named("Hummer HHV", kLav), Named("Hummer", kLav), Named("C-130H", kPlane), Named("C-130J", kPlane),
               Named("Bradley M3", kHav)},
     .stations = {{{kHouse, kIsrael}, {kComplex, kKuwait}, {kCell, kMiddleEast}}},
     .attitudes = {{{kIran, -100}, {kAfghanistan, -10}, {kIsrael, 100}}},
     .groups = {{{.leader = kInsurgentChief, .groupClass = 41, .position = kMiddleEast, .aggressive = 1,
                  .homeArea = kMiddleEast, .nationality = kRussia,
                  .lines = {Line(4, kCrimVehicle, 3), Line(2, kLav, 2), Line(2, kCriminal, 3)}},
                 {.leader = kColonel, .groupClass = 31, .position = kMiddleEast, .aggressive = 0, .homeArea = kMiddleEast,
                  .nationality = kRussia,
                  .lines = {Line(3, kLav, 2), Line(1, kHeli, 2), Line(4, kHav, 2)}}}}},
};
// clang-format on

static_assert(std::size(kScenarios) == kFilledScenarioCount);

}  // namespace

// Gives access to the whole table in row order, without copying it. The number fields run from 1
// to 34 without a gap, so scenario n sits at index n - 1, and a row that is inserted or moved has
// to keep that match. Callers should be ready for missing parts: Bank Robbers and Nuclear War give
// no stations, many rows give no attitudes or groups, and Bank Robbers starts with 0 cash. At the
// other end, the fullest rows list 15 units or 15 stations, and worldSituation goes up to 525,
// which does not fit in a byte.
std::span<const ScenarioSource> ScenarioSources() {
    // The span takes its length from the array type, so it follows the table when rows are added.
    // The array has static storage, which keeps the view valid until the program ends, and its
    // const elements keep callers from changing a scenario through it.
    return kScenarios;
}

}  // namespace dm
