/*
 * Checks the scenario records against a second, hand-kept table, and checks the lookup that turns
 * an escort request into a catalogue row. The first fixture starts a world and compares plain
 * fields, stations, attitudes and enemy groups for equality, while escort units picked at random
 * are held only to the limits asked for. The second fixture starts from a bare world, adds a few
 * rows and repeats one request under many seeds, so that the set of results shows which rows can
 * be chosen. A deliberate change to a scenario has to be made in the table here as well as in the
 * records.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/world.h"
#include "mission_fixture.h"
#include "missions/scenarios.h"

namespace dm {
namespace {

using testing::AddRow;
using testing::BareWorld;
using testing::StartedWorld;

// The scenarios as the design lists them, written down a second time: escort entries either name a
// unit, name an individual's row or ask for a random unit of a kind (grade, capacity, nationality).
struct UnitCase {
    // A request is read in a fixed order: a non-zero row wins, then a name the catalogue has, then
    // category and subtype. So {"", 361, ...} asks for the unit named in row 361, {"Marines", 0,
    // ...} for the first row with that name, and {"", 0, 5, 6, 1, 2, ...} for a random unit of
    // category 5, subtype 6 and grade 1 to 2.
    const char* name;
    // In {"", 0, 3, 2, 0, 3, 8, 12, 29, 0} the values after the subtype are grade 0 to 3, capacity
    // 8 to 12, nationality 29 and station 0. Entries with no special limit use 0 to 3 and 0 to
    // 255. Capacity is compared only for cargo planes, nationality only for army and air force
    // units. Each minimum comes before its maximum here, the reverse of the order
    // ResolveCatalogueUnit takes.
    int row, category, subtype, gradeMin, gradeMax, capacityMin, capacityMax, nationality, station;
};
// Position in the list matters: the first pair is compared with stations[1] of the record, the
// second with stations[2]. A location may occur more than once, as 203 does three times in
// scenario 21, so pairs must not be merged or sorted.
struct StationCase {
    // Level 0 marks an unused entry in the record, so a listed station needs at least 1; the table
    // uses 1 to 5.
    int level, location;
};
// Compared by position as well, with {0, 0} expected in the slots after the last listed pair. The
// location can be a single country or a wider area: scenario 17 lists both 38, which the objective
// tests print as Cuba, and 206, which they print as Africa.
struct AttitudeCase {
    int location, value;
};
// One kind of unit inside an enemy group: {3, 5, 8, 3} means three units of category 5, subtype 8,
// at grade 3. Grade is a single value, not a range as in an escort request.
struct LineCase {
    int count, category, subtype, grade;
};
struct GroupCase {
    // The slot is the index into the record's groups, counted from 1, so groups are matched by
    // slot and not by their place in the list. {1, 27, 41, 203, 0, 203, 29, ...} is slot 1, leader
    // 27, class 41, position 203, not aggressive, home 203, nationality 29. Position and home
    // agree in every listed group, and both are 0 in scenarios 12, 26 and 30.
    int slot, leader, groupClass, position, aggressive, home, nationality;
    // Three lines are compared per group. A shorter list expects zeros in the rest, as in scenario
    // 26, which gives two.
    std::vector<LineCase> lines;
};
struct ScenarioCase {
    // Serves both as the index into the world's scenarios and as the base of the expected score
    // table: scenario 34 must have table 134.
    int number;
    const char* name;
    // Scenario 3 reads 2, 27, 1, 3, 3100, 203, 20, 0, 1: type 2, target 27, amount 1, 3 days, cash
    // 3100, start 203, situation 20, bias 0, variant 1. For type 2 the target is a catalogue row,
    // and in each such scenario the group in slot 1 has that same row as its leader, so the two
    // have to be changed together.
    int type, target, amount, days, cash, start, worldSituation, bias, variant;
    // Units and stations fill the record's entries from 1 upwards in list order, and the entries
    // left over must be unused. The tests stop at kScenarioEntries, so a list must not be longer
    // than that or its tail is not compared.
    std::vector<UnitCase> units;
    std::vector<StationCase> stations;
    std::vector<AttitudeCase> attitudes;
    std::vector<GroupCase> groups;
};

// clang-format off
const ScenarioCase kCases[] = {
    {1, "Tutorial Mission", 6, 0, 0, 5, 650, 37, 10, 0, 1,
     {{"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 361, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 422, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 487, 0, 0, 0, 3, 0, 255, 0, 0}, {"Corporal II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Corporal II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 430, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130J", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 391, 0, 0, 0, 3, 0, 255, 0, 3}},
     {{2, 29}, {1, 26}, {3, 37}},
     {},
     {}},
    {2, "Deep Undercover", 1, 0, 3300, 0, 350, 201, 10, 0, 1,
     {{"Corporal", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Corporal", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 455, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hawk II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bombardier 700", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{2, 202}, {1, 203}, {1, 201}},
     {},
     {}},
    {3, "Cartel Boss", 2, 27, 1, 3, 3100, 203, 20, 0, 1,
     {{"Cobra AH-1G", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 417, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-5 Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"C-130E", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{1, 203}},
     {},
     {{1, 27, 41, 203, 0, 203, 29, {{3, 5, 8, 3}, {3, 2, 4, 2}, {1, 4, 1, 3}}}}},
    {4, "Dictator", 2, 31, 1, 10, 1250, 206, 20, 0, 0,
     {{"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 1, 0, 1, 0, 255, 0, 0}, {"", 0, 5, 1, 0, 1, 0, 255, 0, 0}, {"Bombardier 700", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 3, 6, 1, 2, 0, 255, 29, 0}},
     {{5, 206}, {1, 206}, {1, 206}, {1, 206}, {1, 206}},
     {},
     {{1, 31, 31, 206, 0, 206, 26, {{4, 2, 4, 2}, {3, 3, 4, 2}, {1, 4, 1, 1}}}}},
    {5, "Death Squad", 1, 0, 14000, 0, 880, 202, 20, 0, 2,
     {{"Sniper", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Sniper", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Mirage V", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 3}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bombardier 700", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{2, 201}, {1, 202}, {5, 206}},
     {{203, -50}, {204, -50}},
     {}},
    {6, "Black Team", 6, 0, 0, 4, 650, 201, 10, 40, 1,
     {{"", 363, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 416, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 472, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 454, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 3, 2, 0, 3, 2, 2, 29, 0}},
     {{2, 201}, {1, 201}},
     {},
     {}},
    {7, "Operation Moscow", 6, 0, 0, 7, 9000, 26, 20, 20, 1,
     {{"SpecNaz", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"SpecNaz", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"MiG-23 Flogger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"MIG-25 Foxbat", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Suhoj 27", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"DELGA", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"DELGA", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 422, 0, 0, 0, 3, 0, 255, 0, 0}, {"An-72 Coaler", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"An-72 Coaler", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{3, 26}, {1, 151}, {1, 151}, {1, 201}, {1, 201}},
     {},
     {}},
    {8, "Canal General", 2, 29, 1, 10, 3000, 202, 10, 10, 0,
     {{"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{3, 29}, {1, 202}, {1, 202}},
     {{38, -100}},
     {{1, 29, 31, 202, 0, 202, 9, {{2, 2, 5, 2}, {2, 3, 5, 1}, {4, 5, 5, 1}}}}},
    {9, "The Colonel", 2, 32, 1, 12, 550, 204, 20, 0, 0,
     {{"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"Cobra AH-1G", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Cobra AH-1F", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"", 450, 0, 0, 0, 3, 0, 255, 0, 0}, {"DC9 (C-9A)", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 204}, {3, 204}},
     {},
     {{1, 32, 31, 204, 0, 204, 26, {{3, 2, 4, 2}, {1, 3, 4, 2}, {4, 2, 5, 2}}}}},
    {10, "ASIS-Sidney", 1, 0, 50000, 0, 5800, 91, 10, 0, 0,
     {{"F/A-18A Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F/A-18C Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M2", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"LAV 25G", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"LAV 25G", 0, 0, 0, 0, 3, 0, 255, 0, 3}, {"", 459, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 461, 0, 0, 0, 3, 0, 255, 0, 0}, {"Sergeant III", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 376, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bae 146", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bae 146", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 91}, {2, 85}, {3, 89}, {1, 48}, {1, 201}, {1, 202}, {1, 203}, {1, 204}, {1, 205}, {1, 206}},
     {{83, -30}, {87, -40}, {74, -45}},
     {}},
    {11, "Royal Air Force", 6, 0, 0, 25, 5000, 9, 10, -30, 0,
     {{"Tornado Mk1", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Tornado Mk1", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Jaguar", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Jaguar", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Sea Harrier", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Sea Harrier", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hawk II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hawk II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"F-4G Phantom", 0, 0, 0, 0, 3, 0, 255, 0, 5}, {"F-4G Phantom", 0, 0, 0, 0, 3, 0, 255, 0, 5}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130J", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 9}, {1, 202}, {1, 205}, {1, 203}, {5, 204}},
     {},
     {}},
    {12, "Prime Minister", 2, 30, 1, 18, 3900, 201, 20, 15, 2,
     {{"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 368, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"CH-124 SK", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"CH-124 SK", 0, 0, 0, 0, 3, 0, 255, 0, 9}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"KIOWA", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-16C Falcon", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-16A Falcon", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-16A Falcon", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130E", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{3, 201}, {1, 201}, {1, 202}, {1, 202}, {1, 203}, {1, 203}, {1, 204}, {1, 204}, {5, 205}, {1, 206}},
     {},
     {{1, 30, 41, 0, 0, 0, 26, {{4, 5, 8, 2}, {4, 5, 1, 3}, {1, 2, 5, 2}}}}},
    {13, "Central Intelligence", 1, 0, 20000, 0, 1500, 29, 10, -10, 0,
     {{"", 361, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 374, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 4, 1, 0, 3, 0, 255, 0, 0}, {"", 0, 4, 3, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 3, 5, 1, 1, 0, 255, 29, 0}, {"C-130E", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 29}, {3, 152}, {3, 161}, {1, 204}, {1, 203}},
     {{202, 100}, {203, 100}, {151, -50}, {26, -100}, {38, -100}, {81, -40}, {87, -100}, {83, -50}},
     {}},
    {14, "KGB Contract", 1, 0, 10000, 30, 500, 26, 10, 20, 0,
     {{"", 392, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 434, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 4, 3, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 2, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 2, 3, 0, 255, 0, 0}, {"", 0, 3, 5, 2, 3, 0, 255, 26, 0}, {"", 0, 3, 2, 0, 3, 8, 12, 26, 0}},
     {{5, 26}, {3, 83}, {3, 38}, {1, 151}, {1, 206}},
     {{202, -100}, {203, -100}, {151, 100}, {26, 100}, {38, 100}, {81, 100}, {87, 100}, {83, 100}},
     {}},
    {15, "Find the Fugitive President", 2, 21, 1, 4, 1200, 204, 10, 40, 1,
     {{"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Lieutenant II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Lieutenant II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Lieutenant II", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1F", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1F", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-17 GlobeMas.", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{4, 59}, {5, 29}, {1, 204}, {2, 204}},
     {{66, -50}, {73, -50}, {59, 100}, {61, -50}},
     {{1, 21, 41, 204, 0, 204, 26, {{2, 2, 5, 2}, {1, 4, 1, 2}, {3, 5, 8, 1}}}}},
    {16, "Corporation", 6, 0, 0, 150, 20000, 202, 5, 20, 0,
     {{"", 0, 3, 2, 0, 3, 7, 9, 29, 0}, {"", 0, 5, 1, 1, 3, 0, 255, 0, 0}, {"", 0, 5, 1, 1, 3, 0, 255, 0, 0}, {"", 481, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 1, 1, 3, 0, 255, 0, 0}, {"", 476, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 480, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 482, 0, 0, 0, 3, 0, 255, 0, 0}, {"GulfStream", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{2, 201}, {2, 202}, {2, 203}, {2, 204}, {2, 205}, {2, 206}},
     {},
     {}},
    {17, "CIA Central America", 1, 0, 10000, 30, 800, 29, 10, 20, 2,
     {{"", 0, 3, 2, 0, 3, 8, 12, 29, 0}, {"", 0, 3, 2, 0, 3, 8, 12, 29, 0}, {"", 0, 3, 5, 2, 3, 0, 255, 29, 0}, {"", 0, 3, 5, 2, 3, 0, 255, 29, 0}, {"", 0, 5, 6, 2, 3, 0, 255, 0, 0}, {"", 0, 5, 6, 2, 3, 0, 255, 0, 0}, {"", 0, 5, 6, 2, 3, 0, 255, 0, 0}, {"", 0, 4, 1, 0, 3, 0, 255, 0, 0}},
     {{5, 29}, {3, 54}, {3, 37}},
     {{38, 100}, {29, 100}, {201, -90}, {204, -90}, {205, -90}, {206, -90}},
     {}},
    {18, "BND", 6, 0, 1, 65, 25000, 6, 20, -5, 0,
     {{"Luchspanzer", 0, 0, 0, 0, 3, 0, 255, 0, 6}, {"Luchspanzer", 0, 0, 0, 0, 3, 0, 255, 0, 6}, {"Tornado Mk1", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Luchspanzer", 0, 0, 0, 0, 3, 0, 255, 0, 6}, {"Tornado Mk1", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Tornado Mk2", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 6}, {"Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 6}, {"", 0, 3, 5, 2, 3, 0, 255, 26, 6}, {"", 366, 0, 0, 0, 3, 0, 255, 0, 19}, {"", 367, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 368, 0, 0, 0, 3, 0, 255, 0, 0}, {"ATR 72", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{1, 116}, {1, 53}, {2, 19}, {2, 20}, {1, 75}, {5, 6}, {1, 203}, {1, 202}},
     {},
     {}},
    {19, "CIA Unlimited", 6, 0, 0, 100, 200000, 29, 20, -20, 0,
     {{"Sniper", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Sniper", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F/A-18C Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 371, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 372, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"KIOWA", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"KIOWA", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"KIOWA", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"", 459, 0, 0, 0, 3, 0, 255, 0, 0}, {"GulfStream", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"GulfStream", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"GulfStream", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 29}, {3, 62}, {1, 51}, {3, 9}, {2, 88}, {2, 201}, {1, 202}, {1, 202}, {1, 203}, {1, 203}, {1, 204}, {1, 205}, {1, 205}, {1, 206}, {1, 206}},
     {{38, -50}, {29, 100}, {160, -20}, {162, -20}},
     {}},
    {20, "Asia in Flames", 6, 0, 0, 150, 500, 205, 525, 0, 0,
     {{"F-4G Phantom", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 0, 1, 0, 255, 0, 0}, {"", 0, 5, 5, 0, 1, 0, 255, 0, 0}, {"", 0, 5, 5, 0, 1, 0, 255, 0, 0}, {"BTR-60", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"BTR-80", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Mirage F1", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 4, 3, 0, 3, 0, 255, 0, 0}, {"Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Boeing 747", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{2, 9}, {2, 202}, {1, 205}, {3, 205}, {5, 205}, {2, 201}},
     {},
     {}},
    {21, "Drug Baron II", 2, 27, 1, 7, 1500, 29, 10, 0, 0,
     {{"LAV 25F", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Corporal II", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"Corporal II", 0, 0, 0, 0, 3, 0, 255, 0, 3}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{1, 203}, {1, 203}, {1, 203}, {1, 202}, {1, 202}, {1, 202}, {1, 201}, {1, 204}, {1, 205}},
     {},
     {{1, 27, 41, 203, 0, 203, 9, {{3, 3, 4, 2}, {4, 5, 8, 2}, {1, 4, 1, 3}}}}},
    {22, "Red Magnate", 6, 0, 0, 130, 50000, 26, 5, 0, 0,
     {{"An124 Condor", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Benz", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 458, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 456, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 455, 0, 0, 0, 3, 0, 255, 0, 0}, {"B-Professional", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"B-Professional", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"B-Professional", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{4, 26}, {1, 151}, {1, 162}},
     {},
     {}},
    {23, "World War III", 6, 0, 0, 100, 200, 202, 25, 0, 0,
     {{"", 0, 3, 2, 0, 3, 3, 5, 29, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"Lieutenant", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Lieutenant", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Lieutenant", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-5 Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-5 Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-5 Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-5 Tiger", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-17 GlobeMas.", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{1, 201}, {1, 202}, {1, 204}},
     {},
     {}},
    {24, "Cold War", 6, 0, 0, 120, 300, 201, 23, 0, 0,
     {{"Learjet 35", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Learjet 35", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 7, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 1, 0, 2, 0, 255, 0, 0}, {"", 0, 5, 1, 0, 2, 0, 255, 0, 0}, {"", 0, 4, 3, 0, 3, 0, 255, 0, 0}, {"F/A-18A Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F/A-18A Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-15C Eagle", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-15C Eagle", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 5, 1, 2, 0, 255, 0, 0}},
     {{1, 201}, {1, 204}, {1, 205}, {1, 206}},
     {},
     {}},
    {25, "Oil Wars", 6, 0, 0, 45, 500, 203, 425, 0, 0,
     {{"C-17 GlobeMas.", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-17 GlobeMas.", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M2", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M2", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M2", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"A-10 Thunderbolt", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"A-10 Thunderbolt", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}},
     {{1, 204}, {2, 204}, {1, 204}, {2, 29}, {2, 26}},
     {},
     {}},
    {26, "The Terror Mastermind", 2, 23, 1, 30, 3000, 204, 10, 40, 2,
     {{"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"C-5A Galaxy", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{3, 59}, {2, 204}, {2, 204}},
     {{66, -100}, {73, -100}, {59, 100}, {61, -100}},
     {{1, 23, 41, 0, 0, 0, 29, {{4, 5, 8, 2}, {3, 5, 2, 2}}}}},
    {27, "Law Firm", 6, 0, 0, 95, 10000, 49, 5, -10, 0,
     {{"", 411, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 433, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 422, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 497, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 489, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 500, 0, 0, 0, 3, 0, 255, 0, 5}, {"", 470, 0, 0, 0, 3, 0, 255, 0, 6}, {"", 0, 5, 1, 2, 3, 0, 255, 0, 0}, {"", 0, 5, 1, 2, 3, 0, 255, 0, 0}, {"Benz", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 1, 2, 3, 0, 255, 0, 1}, {"", 0, 5, 1, 2, 3, 0, 255, 0, 4}, {"Cessna 550", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 411, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 411, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 29}, {2, 9}, {2, 88}, {3, 39}, {1, 203}, {1, 204}, {1, 205}, {1, 206}},
     {},
     {}},
    {28, "MOSSAD Operation", 1, 0, 50000, 0, 5800, 59, 10, -20, 0,
     {{"", 379, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 380, 0, 0, 0, 3, 0, 255, 0, 0}, {"Lavi", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Kfir", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"M113 A2", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"M113 A2", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"M113 A2", 0, 0, 0, 0, 3, 0, 255, 0, 3}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 4}, {"Sergeant III", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Sergeant III", 0, 0, 0, 0, 3, 0, 255, 0, 5}, {"Sergeant III", 0, 0, 0, 0, 3, 0, 255, 0, 6}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 59}, {3, 29}, {3, 116}, {1, 204}, {1, 204}, {1, 204}, {1, 203}},
     {{202, 30}, {204, -30}, {59, 100}},
     {}},
    {29, "Bank Robbers", 6, 0, 0, 15, 0, 201, 10, 0, 2,
     {{"Jeep", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Jeep", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Jeep", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Guards", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 430, 0, 0, 0, 3, 0, 255, 0, 0}, {"Embraer 145", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {},
     {},
     {}},
    {30, "The General", 2, 28, 1, 55, 2000, 206, 20, 10, 0,
     {{"Bradley M2", 0, 0, 0, 0, 3, 0, 255, 0, 1}, {"Bradley M2", 0, 0, 0, 0, 3, 0, 255, 0, 2}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 3}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 4}, {"LAV 300", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"LAV 300", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"LAV 300", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"LAV 300", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Pro-Group", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-17 GlobeMas.", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{4, 206}, {3, 206}, {2, 201}, {2, 202}, {1, 206}, {1, 206}, {1, 203}, {1, 204}, {1, 205}},
     {},
     {{1, 28, 31, 0, 1, 0, 26, {{3, 3, 4, 2}, {3, 2, 5, 2}, {3, 3, 4, 2}}}}},
    {31, "Secretaries", 6, 0, 1, 65, 25000, 204, 20, -5, 0,
     {{"", 448, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 449, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 450, 0, 0, 0, 3, 0, 255, 0, 1}, {"", 452, 0, 0, 0, 3, 0, 255, 0, 3}, {"", 453, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 454, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 495, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 496, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 497, 0, 0, 0, 3, 0, 255, 0, 4}, {"", 498, 0, 0, 0, 3, 0, 255, 0, 5}, {"", 499, 0, 0, 0, 3, 0, 255, 0, 0}, {"ATR 72", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{1, 204}, {1, 204}, {1, 205}, {1, 202}, {1, 201}, {2, 203}},
     {},
     {}},
    {32, "US Air Force", 6, 0, 0, 45, 5000, 29, 20, -40, 0,
     {{"AC130 Gunship", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AC130 Gunship", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F/A-18C Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"A-10 Thunderbolt", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"A-10 Thunderbolt", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F/A-18A Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F/A-18A Hornet", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"F-16D Falcon", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1F", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-5A Galaxy", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-5B Galaxy", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{5, 29}, {5, 88}, {5, 63}, {4, 37}, {5, 203}, {4, 206}, {5, 152}, {4, 158}},
     {},
     {}},
    {33, "Nuclear War", 6, 0, 0, 200, 2000, 203, 25, -70, 0,
     {{"", 0, 5, 5, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 5, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 5, 6, 1, 2, 0, 255, 0, 0}, {"", 0, 3, 5, 1, 2, 0, 255, 29, 0}, {"", 0, 3, 5, 1, 2, 0, 255, 29, 0}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 3, 4, 1, 2, 0, 255, 29, 0}, {"", 0, 3, 4, 1, 2, 0, 255, 29, 0}, {"", 0, 3, 2, 0, 3, 12, 25, 29, 0}, {"", 0, 3, 2, 0, 3, 12, 25, 29, 0}},
     {},
     {},
     {}},
    {34, "Target the Insurgent Chief", 2, 33, 1, 15, 6000, 204, 10, -20, 0,
     {{"AH-64 Apache", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Marines", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1G", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Cobra AH-1S", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"", 0, 5, 6, 0, 1, 0, 255, 0, 0}, {"Hummer HHV", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Hummer", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130H", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"C-130J", 0, 0, 0, 0, 3, 0, 255, 0, 0}, {"Bradley M3", 0, 0, 0, 0, 3, 0, 255, 0, 0}},
     {{2, 59}, {4, 63}, {1, 204}},
     {{66, -100}, {73, -10}, {59, 100}},
     {{1, 33, 41, 204, 1, 204, 26, {{4, 5, 8, 3}, {2, 2, 4, 2}, {2, 5, 2, 3}}}, {2, 32, 31, 204, 0, 204, 26, {{3, 2, 4, 2}, {1, 3, 4, 2}, {4, 2, 5, 2}}}}},
};
// clang-format on

int FirstRowNamed(const World& w, std::string_view name) {
    // Rows run from 1 to the count inclusive, which leaves 0 free to mean that no row has the
    // name. Searching upwards makes the lowest row win when a name occurs twice, the same choice
    // ResolveCatalogueUnit is expected to make.
    for (int i = 1; i <= CatalogueCount(w); ++i) {
        // A row whose index is 0 is passed over even if its name matches.
        if (w.Catalogue[i].index != 0 && w.Catalogue[i].name.view() == name) return i;
    }
    return 0;
}

// Tells whether a country can supply a unit, either as its maker or as one of the sellers. A
// French plane that is also sold in the United States therefore counts for both countries.
bool SoldOrMadeIn(const TCatalogueRecord& row, int country) {
    if (row.homeCountry == country) return true;
    for (std::uint8_t c : row.sellingCountries) {
        // Unused seller slots hold 0. Without the first test, asking for country 0 would match
        // such a slot in almost any row.
        if (c != 0 && c == country) return true;
    }
    return false;
}

class ScenarioCatalogueTest : public ::testing::Test {
protected:
    // Runs before each test, so every test has a newly started world and cannot see changes made
    // by another.
    void SetUp() override { w = StartedWorld(4242); }
    std::unique_ptr<World> w;
};

TEST_F(ScenarioCatalogueTest, RecordsHoldTheScenariosAsListed) {
    for (const ScenarioCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The record is found by number, not by place in the table, and its own number field is
        // then checked against that index. Reordering the table would not change what is compared.
        const TScenario& s = w->Scenarios[c.number];
        EXPECT_EQ(s.number, c.number);
        EXPECT_EQ(s.name.view(), c.name);
        EXPECT_EQ(s.scoreTable, 100 + c.number);
        EXPECT_EQ(s.missionType, c.type);
        EXPECT_EQ(s.objectiveTarget, c.target);
        EXPECT_EQ(s.objectiveAmount, c.amount);
        EXPECT_EQ(s.missionDays, c.days);
        EXPECT_EQ(s.initialCash, c.cash);
        EXPECT_EQ(s.startArea, c.start);
        EXPECT_EQ(s.worldSituation, c.worldSituation);
        EXPECT_EQ(s.attitudeBias, c.bias);
        EXPECT_EQ(s.briefingVariant, c.variant);

        // Record entries count from 1 and the list from 0, so entry 3 is compared with element 2.
        for (int k = 1; k <= kScenarioEntries; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            if (i < c.stations.size()) {
                EXPECT_EQ(s.stations[k].level, c.stations[i].level) << "station " << k;
                EXPECT_EQ(s.stations[k].location, c.stations[i].location) << "station " << k;
            } else {
                // For an entry past the end of the list only the level has to be 0; its location
                // is not compared.
                EXPECT_EQ(s.stations[k].level, 0) << "station " << k;
            }
        }
        // Attitudes count from 0, unlike stations and groups. Slots after the listed ones must be
        // zero in both fields: scenario 5 lists two pairs, so slot 2 and those after it expect 0
        // and 0.
        for (std::size_t k = 0; k < s.attitudes.size(); ++k) {
            const AttitudeCase expected = k < c.attitudes.size() ? c.attitudes[k] : AttitudeCase{0, 0};
            EXPECT_EQ(s.attitudes[k].location, expected.location) << "attitude " << k;
            EXPECT_EQ(s.attitudes[k].value, expected.value) << "attitude " << k;
        }
        for (int g = 1; g <= kEnemyGroupCount; ++g) {
            const TEnemyGroup& group = s.groups[g];
            // Stays null when the scenario lists nothing for this slot. Scenario 34 fills slots 1
            // and 2, scenario 3 only slot 1, and scenario 1 none.
            const GroupCase* expected = nullptr;
            for (const GroupCase& gc : c.groups) {
                if (gc.slot == g) expected = &gc;
            }
            // An unused slot is not all zeros: the leader is 0 but the aggressive flag is 1. An
            // empty slot therefore has to be recognised by its leader, not by that flag. Leaving
            // the loop step here also keeps the null pointer from being read below.
            if (expected == nullptr) {
                EXPECT_EQ(group.leader, 0) << "slot " << g;
                EXPECT_EQ(group.aggressive, 1) << "an empty slot is aggressive, slot " << g;
                continue;
            }
            EXPECT_EQ(group.leader, expected->leader);
            EXPECT_EQ(group.groupClass, expected->groupClass);
            EXPECT_EQ(group.position, expected->position);
            EXPECT_EQ(group.aggressive, expected->aggressive);
            EXPECT_EQ(group.homeArea, expected->home);
            EXPECT_EQ(group.nationality, expected->nationality);
            for (std::size_t k = 0; k < 3; ++k) {
                // Missing lines are compared with zeros, so leftover values in an unused line make
                // the test fail.
                const LineCase line = k < expected->lines.size() ? expected->lines[k] : LineCase{0, 0, 0, 0};
                EXPECT_EQ(group.lines[k].count, line.count) << "line " << k;
                EXPECT_EQ(group.lines[k].category, line.category) << "line " << k;
                EXPECT_EQ(group.lines[k].subtype, line.subtype) << "line " << k;
                EXPECT_EQ(group.lines[k].grade, line.grade) << "line " << k;
                // The record says only what kind of unit a line wants. The concrete type must
                // still be 0 here, even though the world has been started.
                EXPECT_EQ(group.lines[k].unitType, 0) << "chosen at mission start, line " << k;
            }
        }
    }
    // The records after the last scenario must be blank in number, name and first escort entry.
    // The 34 is the size of the table above, so adding a scenario means raising it; otherwise the
    // new record would be expected to be empty.
    for (int s = 34 + 1; s <= kScenarioRecords; ++s) {
        EXPECT_EQ(w->Scenarios[s].number, 0) << s;
        EXPECT_TRUE(w->Scenarios[s].name.empty()) << s;
        EXPECT_EQ(w->Scenarios[s].escort[1].unit, 0) << s;
    }
}

// Repeats the order in which a request is resolved: by row, by name, then by kind. The first two
// cases have one right answer and are compared exactly; a random pick can be any fitting row, so
// only its properties are checked.
TEST_F(ScenarioCatalogueTest, EscortEntriesResolveToTheUnitsAsked) {
    for (const ScenarioCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const TScenario& s = w->Scenarios[c.number];
        for (int k = 1; k <= kScenarioEntries; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            const TScenarioEscort& e = s.escort[k];
            // Entries after the listed units must hold 0, which here means no unit.
            if (i >= c.units.size()) {
                EXPECT_EQ(e.unit, 0) << "entry " << k;
                continue;
            }
            const UnitCase& u = c.units[i];
            // Unit 0 would turn catalogue row 0 into the subject of the checks below, so the test
            // ends at once. An ASSERT leaves the whole test function, which means later entries
            // and scenarios are not looked at after such a failure.
            ASSERT_NE(e.unit, 0) << "entry " << k;
            EXPECT_EQ(e.station, u.station) << "entry " << k;
            const TCatalogueRecord& row = w->Catalogue[e.unit];
            if (u.row != 0) {
                // The given row supplies only a name, and the lookup goes by that name. If a lower
                // row has the same name, the lower row is the expected one, so comparing with the
                // given row directly would be wrong.
                EXPECT_EQ(e.unit, FirstRowNamed(*w, w->Catalogue[u.row].name.view())) << "entry " << k;
                continue;
            }
            // A listed name that the catalogue lacks is not an error: it falls through to the
            // checks by kind, or to the skip below when no category is given either.
            if (u.name[0] != 0 && FirstRowNamed(*w, u.name) != 0) {
                EXPECT_EQ(e.unit, FirstRowNamed(*w, u.name)) << "entry " << k;
                continue;
            }
            if (u.category == 0) continue;  // a name the catalogue lacks: drawn by its fallback
            EXPECT_EQ(row.category, u.category) << "entry " << k;
            EXPECT_EQ(row.subtype, u.subtype) << "entry " << k;
            // Reached only by units picked by kind. Someone already serving or withheld must not
            // be handed out as an escort, while units asked for by row or name have left the loop
            // step before this check.
            EXPECT_NE(row.ownershipMark, kServing) << "entry " << k;
            EXPECT_NE(row.ownershipMark, kWithheld) << "entry " << k;
            // Cargo planes follow rules of their own: they are chosen by tonnage instead of grade,
            // and their origin is judged more loosely than that of other aircraft.
            const bool cargoPlane = u.category == kAirForce && u.subtype == subtype::kCargoPlane;
            if (cargoPlane) {
                EXPECT_GE(row.cargoTonnes, u.capacityMin) << "entry " << k;
                EXPECT_LE(row.cargoTonnes, u.capacityMax) << "entry " << k;
                // Asking for Russia demands a Russian plane, but asking for the United States only
                // rules Russian ones out, so a French plane is accepted there. Any other
                // nationality puts no condition on a cargo plane's origin.
                if (u.nationality == country::kRussia) EXPECT_EQ(row.homeCountry, country::kRussia);
                if (u.nationality == country::kUnitedStates) EXPECT_NE(row.homeCountry, country::kRussia);
            } else if (!(u.category == kAgencyPeople || u.subtype == subtype::kAgent)) {
                // The resolver may widen a grade range that nothing fits. Requiring the original
                // limits here means the started catalogue must offer a fitting unit for each
                // listed request. Agency people and agents are left out of the grade check.
                EXPECT_GE(row.grade, u.gradeMin) << "entry " << k;
                EXPECT_LE(row.grade, u.gradeMax) << "entry " << k;
            }
            if (!cargoPlane && (u.category == kArmyCategory || u.category == kAirForce)) {
                // Being sold in the country is enough; the unit need not be made there. Cargo
                // planes are excluded because their origin was already checked above by a
                // different rule.
                EXPECT_TRUE(SoldOrMadeIn(row, u.nationality)) << "entry " << k;
            }
        }
    }
}

// ---- ResolveCatalogueUnit on a small catalogue of its own ----

class ResolveTest : public ::testing::Test {
protected:
    // Starts from a bare world so that the rows each test adds are the ones it reasons about,
    // which lets the sets of possible results be written out in full.
    void SetUp() override { w = BareWorld(); }
    // Draws the request under many seeds and collects the rows drawn.
    std::set<int> Draws(const char* name, int category, int subtype, int capMax, int capMin, int gradeMax,
                        int gradeMin, int nationality) {
        // A set drops repeats, so the result is the collection of rows that can be drawn, with no
        // record of how often each came up.
        std::set<int> rows;
        // The seeds are fixed, so a test gives the same result on every run. With 15 candidates
        // and an even draw, the chance that 400 tries miss a given row is about one in a million
        // million, so a row absent from the result can be taken as excluded.
        for (std::uint32_t seed = 1; seed <= 400; ++seed) {
            // The draw takes its randomness from the world's clock, so replacing the clock is what
            // makes the calls differ. The catalogue is not rebuilt between calls; the tests rely
            // on a draw leaving its rows available for the next one.
            w->clock = Clock::Deterministic(seed * 37);
            // Maximum comes before minimum for both capacity and grade: 12, 8, 3, 0 means 8 to 12
            // tonnes and grade 0 to 3. All four are plain integers, so swapped limits would
            // compile without complaint.
            rows.insert(ResolveCatalogueUnit(*w, name, category, subtype, capMax, capMin, gradeMax, gradeMin,
                                             nationality));
        }
        return rows;
    }
    std::unique_ptr<World> w;
};

// The kind passed along is deliberately at odds with the named unit: a soldier is found although a
// fighter is asked for. With two rows named Sea Hawk, the lower one, 9, is returned.
TEST_F(ResolveTest, ANameFindsItsUnitWhateverTheFallback) {
    AddRow(*w, 5, kHardMercenaries, subtype::kSoldier, "Marines");
    AddRow(*w, 9, kAirForce, subtype::kFighter, "Sea Hawk");
    AddRow(*w, 12, kAirForce, subtype::kFighter, "Sea Hawk");
    EXPECT_EQ(ResolveCatalogueUnit(*w, "Marines", kAirForce, subtype::kFighter, 255, 0, 3, 0, 0), 5);
    EXPECT_EQ(ResolveCatalogueUnit(*w, "Sea Hawk", kHardMercenaries, subtype::kSoldier, 255, 0, 3, 0, 0), 9);
}

TEST_F(ResolveTest, NamesAreComparedExactlyOnTheirFirst25Characters) {
    AddRow(*w, 3, kHardMercenaries, subtype::kSoldier, "Marines");
    AddRow(*w, 4, kHardMercenaries, subtype::kSoldier, "Sergeant");
    AddRow(*w, 6, kHardMercenaries, subtype::kSoldier, "Abcdefghijklmnopqrstuvwxy");  // 25 characters
    // The request is cut to its first 25 characters, which end at the letter y and equal the name
    // in row 6. Category and subtype are 0, a kind none of the three rows has, so the answer comes
    // from the name.
    EXPECT_EQ(ResolveCatalogueUnit(*w, "Abcdefghijklmnopqrstuvwxyz and more", 0, 0, 255, 0, 3, 0, 0), 6);
    // One letter or one blank off: drawn at random among the soldiers.
    EXPECT_EQ(Draws("marines", kHardMercenaries, subtype::kSoldier, 255, 0, 3, 0, 0),
              (std::set<int>{3, 4, 6}));
    EXPECT_EQ(Draws("Marines ", kHardMercenaries, subtype::kSoldier, 255, 0, 3, 0, 0),
              (std::set<int>{3, 4, 6}));
    // A name with no rule for its fallback matches nothing.
    EXPECT_EQ(ResolveCatalogueUnit(*w, "Nobody", kDocuments, 1, 255, 0, 3, 0, 0), 0);
}

// There are 20 fitting rows, 100 to 119, but only 100 to 114 can come up: candidates are gathered
// in row order and the gathering stops at 15. Units in higher rows are out of reach as long as 15
// lower ones fit.
TEST_F(ResolveTest, OnlyTheFirst15FittingUnitsAreDrawn) {
    for (int row = 100; row < 120; ++row) AddRow(*w, row, kHardMercenaries, subtype::kBodyguard, "Guard", 2);
    // This row comes first in the catalogue but has grade 0, outside the requested 1 to 3. It must
    // not use up one of the 15 places, or row 114 would drop out of the result.
    AddRow(*w, 90, kHardMercenaries, subtype::kBodyguard, "Rookie", 0);  // outside the grade range
    const std::set<int> drawn = Draws("", kHardMercenaries, subtype::kBodyguard, 255, 0, 3, 1, 0);
    std::set<int> first15;
    for (int row = 100; row < 115; ++row) first15.insert(row);
    EXPECT_EQ(drawn, first15);
}

// Only the exact marks for serving and withheld keep a unit out. Dora carries the separate mark
// for serving and captured and can still be drawn, so the filter must not treat the marks as one
// group.
TEST_F(ResolveTest, HiredAndWithheldUnitsAreNeverDrawn) {
    AddRow(*w, 20, kAgencyPeople, subtype::kSecretary, "Anna").ownershipMark = kServing;
    AddRow(*w, 21, kAgencyPeople, subtype::kSecretary, "Bea").ownershipMark = kWithheld;
    AddRow(*w, 22, kAgencyPeople, subtype::kSecretary, "Cleo");
    AddRow(*w, 23, kAgencyPeople, subtype::kSecretary, "Dora").ownershipMark = kServingCaptured;
    EXPECT_EQ(Draws("", kAgencyPeople, subtype::kSecretary, 255, 0, 0, 0, 0), (std::set<int>{22, 23}));
}

TEST_F(ResolveTest, TheGradeRangeWidensWhenNothingFits) {
    AddRow(*w, 30, kHardMercenaries, subtype::kSpecialSoldier, "Private", 0);
    AddRow(*w, 31, kHardMercenaries, subtype::kSpecialSoldier, "Corporal", 1);
    AddRow(*w, 32, kHardMercenaries, subtype::kCriminal, "Thug", 3);
    // No special soldier has grade 3, so the range opens up and both rows become possible. The
    // grade 3 criminal does not count: only the grade gives way, never the subtype.
    EXPECT_EQ(Draws("", kHardMercenaries, subtype::kSpecialSoldier, 255, 0, 3, 3, 0),
              (std::set<int>{30, 31}));
    // Row 31 fits grade 1 exactly, so the range stays as asked and the grade 0 soldier is left
    // out.
    EXPECT_EQ(Draws("", kHardMercenaries, subtype::kSpecialSoldier, 255, 0, 1, 1, 0), (std::set<int>{31}));
}

TEST_F(ResolveTest, AircraftComeFromTheNationAskedFor) {
    AddRow(*w, 40, kAirForce, subtype::kFighter, "Eagle", 2).homeCountry = country::kUnitedStates;
    AddRow(*w, 41, kAirForce, subtype::kFighter, "Flanker", 2).homeCountry = country::kRussia;
    TCatalogueRecord& sold = AddRow(*w, 42, kAirForce, subtype::kFighter, "Mirage", 2);
    sold.homeCountry = country::kFrance;
    // The United States is placed second among the sellers, so a search that looked only at the
    // first slot would miss this plane. The remaining slots are 0 and count as unused.
    sold.sellingCountries = {7, country::kUnitedStates, 0, 0, 0};
    AddRow(*w, 43, kAirForce, subtype::kFighter, "Old Eagle", 0).homeCountry = country::kUnitedStates;
    // Row 40 is made in the United States and row 42 is sold there. Row 43 has the right origin
    // but grade 0, below the requested 1, and since other rows fit, the range is not widened to
    // let it in.
    EXPECT_EQ(Draws("", kAirForce, subtype::kFighter, 255, 0, 3, 1, country::kUnitedStates),
              (std::set<int>{40, 42}));
    EXPECT_EQ(Draws("", kAirForce, subtype::kFighter, 255, 0, 3, 1, country::kRussia), (std::set<int>{41}));
}

// Tonnage has to fit first, then origin decides. Rows 52 and 53 both lie within 8 to 12 tonnes:
// asking for Russia leaves only 52, while nationality 0 accepts both.
TEST_F(ResolveTest, CargoPlanesByCapacityAndOrigin) {
    auto plane = [&](int row, int tonnes, int home) {
        TCatalogueRecord& r = AddRow(*w, row, kAirForce, subtype::kCargoPlane, "Plane");
        // Gives each plane a name of its own, so that rows stay distinct where names are compared.
        r.name = "Plane " + std::to_string(row);
        r.cargoTonnes = static_cast<std::uint8_t>(tonnes);
        r.homeCountry = static_cast<std::uint8_t>(home);
    };
    plane(50, 2, country::kUnitedStates);
    plane(51, 2, country::kRussia);
    plane(52, 9, country::kRussia);
    plane(53, 12, country::kFrance);
    plane(54, 30, country::kUnitedStates);
    // Equal limits ask for exactly 2 tonnes. Rows 50 and 51 both have that, and the request for
    // the United States excludes the Russian one.
    EXPECT_EQ(Draws("", kAirForce, subtype::kCargoPlane, 2, 2, 3, 0, country::kUnitedStates),
              (std::set<int>{50}));
    EXPECT_EQ(Draws("", kAirForce, subtype::kCargoPlane, 12, 8, 3, 0, country::kRussia), (std::set<int>{52}));
    EXPECT_EQ(Draws("", kAirForce, subtype::kCargoPlane, 12, 8, 3, 0, 0), (std::set<int>{52, 53}));
    // No plane of that capacity at all: the first cargo plane stands in.
    EXPECT_EQ(Draws("", kAirForce, subtype::kCargoPlane, 60, 40, 3, 0, 0), (std::set<int>{50}));
}

}  // namespace
}  // namespace dm
