/*
 * Holds the fixed geography of the world and answers questions about it: names, status and
 * standing labels, regions, and which country a location code stands for. BuildCountries copies
 * the constant country table into the world and then clears the changing fields, while
 * BuildRegionSets fills the membership sets. Both must run before the queries that read the world,
 * since those look only at the copies. ResolveLocation joins the parts: it gathers the countries
 * that fit a code from the sets, neighbour lists or continents, then draws one with the world's
 * random generator.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "data/world.h"

namespace dm {
namespace {

// A country's number is not stored; it is the row's position plus one. Regions, neighbour lists,
// bank names and label points all refer to that number, so moving or inserting a row would
// silently change what they point at. Neighbour lists shorter than eight are filled up with 0,
// which means no neighbour.
struct CountryData {
    const char* name;
    std::uint8_t continent;
    std::uint8_t wealthLevel;
    std::array<std::uint8_t, 3> ratings;
    std::uint8_t patron;
    std::uint8_t flagIndex;
    MapPoint worldPoint;
    MapPoint mapPoint;
    std::array<std::uint8_t, 8> neighbours;
};

// Neighbour lists are kept exactly as they stand, one-way links included: travel and the enemy
// groups use each list as written.
// clang-format off
const CountryData kCountries[] = {
    // name, continent, level, ratings, patron, flag, world point, continent-map point, neighbours
    {"Norway", 1, 4, {5, 3, 4}, 29, 16, {295, 139}, {286, 47}, {2, 4, 9}},  // 1
    {"Sweden", 1, 4, {5, 4, 4}, 29, 24, {312, 150}, {343, 109}, {1, 3, 4}},  // 2
    {"Finland", 1, 4, {4, 2, 4}, 29, 9, {340, 120}, {496, 18}, {2, 4, 26}},  // 3
    {"Denmark", 1, 4, {4, 2, 4}, 29, 48, {297, 165}, {280, 159}, {6, 2, 1}},  // 4
    {"France", 1, 5, {5, 4, 4}, 29, 10, {280, 203}, {178, 334}, {11, 7, 13, 6}},  // 5
    {"Germany", 1, 5, {5, 4, 5}, 29, 47, {299, 184}, {295, 266}, {5, 7, 8, 28, 27, 4, 20}},  // 6
    {"Belgium", 1, 4, {4, 2, 3}, 29, 5, {286, 187}, {220, 281}, {5, 6, 8}},  // 7
    {"Netherlands", 1, 4, {5, 3, 3}, 29, 15, {288, 181}, {238, 236}, {6, 7, 9}},  // 8
    {"Great Britain", 1, 5, {5, 5, 4}, 29, 11, {267, 174}, {134, 239}, {10, 5, 6}},  // 9
    {"Ireland", 1, 4, {4, 3, 3}, 29, 14, {251, 177}, {42, 231}, {9, 5, 11}},  // 10
    {"Spain", 1, 4, {4, 3, 3}, 9, 8, {266, 226}, {111, 481}, {12, 5}},  // 11
    {"Portugal", 1, 3, {3, 2, 3}, 29, 58, {254, 225}, {53, 467}, {11, 9, 10}},  // 12
    {"Italy", 1, 5, {5, 3, 3}, 29, 52, {306, 216}, {331, 429}, {5, 19, 15, 20}},  // 13
    {"Greece", 1, 4, {3, 3, 3}, 9, 12, {330, 230}, {450, 494}, {15, 16}},  // 14
    {"Yugoslavia", 1, 3, {3, 3, 2}, 26, 30, {321, 213}, {404, 406}, {13, 16, 17, 18, 19}},  // 15
    {"Bulgaria", 1, 2, {3, 3, 2}, 26, 59, {337, 216}, {494, 428}, {14, 15, 17}},  // 16
    {"Romania", 1, 2, {3, 3, 2}, 26, 21, {336, 205}, {495, 372}, {15, 16, 18, 21}},  // 17
    {"Hungary", 1, 2, {3, 3, 3}, 26, 13, {321, 202}, {418, 352}, {15, 17, 19, 27}},  // 18
    {"Austria", 1, 4, {4, 3, 4}, 29, 3, {309, 200}, {340, 349}, {13, 15, 18, 6, 27, 20}},  // 19
    {"Switzerland", 1, 4, {5, 4, 5}, 9, 43, {296, 202}, {265, 355}, {5, 6, 13}},  // 20
    {"Ukraina", 1, 3, {3, 3, 2}, 26, 28, {349, 194}, {536, 297}, {17, 16, 22, 28}},  // 21
    {"Belarus", 1, 3, {3, 3, 2}, 26, 60, {343, 176}, {528, 237}, {28, 21, 26, 24, 25}},  // 22
    {"Estonia", 1, 2, {3, 3, 2}, 26, 32, {337, 152}, {504, 89}, {3, 26, 24}},  // 23
    {"Latvia", 1, 2, {3, 3, 2}, 26, 57, {337, 162}, {493, 143}, {23, 26, 25, 22}},  // 24
    {"Lithuania", 1, 2, {3, 3, 2}, 26, 31, {331, 168}, {470, 195}, {24, 22, 28}},  // 25
    {"Russia", 1, 5, {5, 5, 3}, 26, 22, {485, 136}, {564, 102}, {3, 24, 21, 22, 23}},  // 26
    {"Chech Rep", 1, 3, {4, 2, 3}, 26, 46, {317, 193}, {386, 304}, {6, 28, 18, 19, 21}},  // 27
    {"Poland", 1, 4, {3, 3, 3}, 26, 20, {323, 181}, {412, 249}, {6, 27, 21, 22, 25}},  // 28
    {"United States", 2, 5, {5, 5, 5}, 29, 29, {67, 239}, {238, 172}, {30, 38, 39, 43}},  // 29
    {"Mexico", 2, 3, {3, 3, 3}, 29, 42, {57, 281}, {180, 355}, {33, 31, 38, 29}},  // 30
    {"Guatemala", 2, 2, {2, 2, 2}, 29, 61, {83, 298}, {299, 447}, {30, 33, 34, 32}},  // 31
    {"El Salvador", 2, 2, {2, 2, 2}, 29, 62, {90, 304}, {319, 474}, {31, 34, 35}},  // 32
    {"Belize", 2, 1, {2, 1, 2}, 29, 63, {89, 294}, {332, 394}, {30, 31, 38}},  // 33
    {"Honduras", 2, 2, {3, 2, 2}, 29, 64, {97, 300}, {350, 445}, {32, 35, 38, 40}},  // 34
    {"Nicaragua", 2, 2, {3, 2, 3}, 26, 65, {100, 307}, {387, 476}, {34, 36, 40}},  // 35
    {"Costa Rica", 2, 2, {2, 1, 3}, 29, 66, {102, 313}, {362, 516}, {35, 37}},  // 36
    {"Panama", 2, 2, {2, 2, 3}, 29, 18, {116, 316}, {443, 546}, {36, 40, 41}},  // 37
    {"Cuba", 2, 3, {3, 3, 2}, 26, 45, {112, 280}, {408, 371}, {40, 41, 43, 29, 34}},  // 38
    {"Canada", 2, 5, {5, 4, 5}, 29, 7, {50, 168}, {416, 34}, {29, 42}},  // 39
    {"Jamaica", 2, 1, {2, 2, 1}, 9, 67, {119, 292}, {456, 434}, {41, 38, 35}},  // 40
    {"Haiti", 2, 2, {1, 2, 1}, 9, 68, {134, 291}, {511, 431}, {40, 42, 38}},  // 41
    {"Dominicana", 2, 2, {2, 2, 1}, 9, 69, {143, 292}, {552, 428}, {41, 43}},  // 42
    {"Bahamas", 2, 1, {3, 2, 2}, 29, 70, {126, 278}, {462, 337}, {38, 41, 29}},  // 43
    {"Venezuela", 3, 3, {3, 2, 4}, 29, 34, {151, 321}, {304, 38}, {45, 46, 51}},  // 44
    {"Colombia", 3, 2, {3, 2, 2}, 29, 71, {131, 329}, {240, 68}, {49, 50, 44, 51}},  // 45
    {"Guyana", 3, 1, {2, 1, 2}, 5, 72, {170, 329}, {365, 65}, {45, 47, 51}},  // 46
    {"Suriname", 3, 1, {2, 1, 2}, 5, 73, {182, 331}, {407, 66}, {46, 51}},  // 47
    {"New Zealend", 3, 4, {5, 3, 4}, 9, 17, {24, 479}, {50, 484}, {54, 49, 50}},  // 48
    {"Ecuador", 3, 3, {3, 2, 2}, 29, 74, {117, 346}, {190, 126}, {45, 50}},  // 49
    {"Peru", 3, 3, {3, 3, 3}, 29, 75, {127, 368}, {213, 185}, {49, 45, 51, 52}},  // 50
    {"Brazil", 3, 4, {4, 5, 3}, 29, 6, {188, 371}, {435, 213}, {44, 50, 55, 52, 53, 46, 45, 56}},  // 51
    {"Bolivia", 3, 2, {3, 3, 2}, 29, 76, {153, 383}, {310, 239}, {50, 51, 53, 55, 54}},  // 52
    {"Paraguay", 3, 2, {3, 3, 2}, 29, 77, {171, 403}, {364, 293}, {51, 52, 55}},  // 53
    {"Chile", 3, 3, {3, 4, 3}, 29, 33, {135, 436}, {255, 370}, {50, 52, 55, 48}},  // 54
    {"Argentina", 3, 4, {3, 4, 4}, 29, 2, {153, 438}, {308, 410}, {54, 52, 53, 51, 56}},  // 55
    {"Uruguay", 3, 3, {3, 2, 2}, 29, 56, {174, 429}, {387, 385}, {55, 51}},  // 56
    {"Turkey", 4, 3, {3, 4, 3}, 29, 26, {360, 228}, {62, 126}, {58, 61, 66, 71}},  // 57
    {"Syria", 4, 3, {3, 3, 3}, 26, 78, {368, 242}, {89, 193}, {57, 59, 60, 61}},  // 58
    {"Israel", 4, 5, {5, 5, 3}, 29, 50, {359, 248}, {31, 256}, {58, 60, 62}},  // 59
    {"Jordan", 4, 3, {2, 3, 3}, 29, 35, {362, 257}, {66, 283}, {58, 59, 61, 62}},  // 60
    {"Iraq", 4, 3, {3, 4, 4}, 26, 51, {382, 248}, {155, 231}, {57, 58, 62, 63, 66}},  // 61
    {"Saudi Arabia", 4, 4, {3, 4, 5}, 29, 23, {384, 277}, {176, 393}, {61, 63, 64, 65, 67, 60}},  // 62
    {"Kuwait", 4, 4, {4, 4, 5}, 29, 55, {392, 260}, {215, 300}, {61, 62}},  // 63
    {"Yemen", 4, 2, {2, 2, 3}, 26, 79, {393, 299}, {219, 515}, {62, 65}},  // 64
    {"Oman", 4, 2, {2, 2, 3}, 29, 80, {416, 285}, {345, 447}, {62, 64, 67}},  // 65
    {"Iran", 4, 3, {3, 3, 3}, 26, 81, {410, 252}, {315, 245}, {61, 71, 70, 73, 74, 57}},  // 66
    {"Emirates", 4, 3, {3, 2, 5}, 29, 1, {409, 277}, {305, 393}, {62, 65}},  // 67
    {"Uzbekistan", 4, 2, {2, 2, 3}, 26, 82, {433, 219}, {455, 82}, {72, 70, 69, 73}},  // 68
    {"Tajikistan", 4, 1, {2, 2, 4}, 26, 83, {462, 233}, {560, 93}, {72, 73, 74, 68}},  // 69
    {"Turkmenistan", 4, 2, {2, 2, 3}, 26, 84, {422, 229}, {372, 114}, {72, 68, 73, 66}},  // 70
    {"Azerbejdzan", 4, 1, {2, 2, 2}, 26, 85, {390, 224}, {217, 93}, {57, 66}},  // 71
    {"Kazakhstan", 4, 3, {1, 2, 2}, 26, 86, {440, 194}, {502, 22}, {70, 68, 69}},  // 72
    {"Afghanistan", 4, 1, {1, 1, 2}, 26, 87, {439, 248}, {472, 229}, {70, 66, 74, 68}},  // 73
    {"Pakistan", 4, 3, {2, 3, 2}, 26, 41, {449, 258}, {528, 299}, {66, 73, 69}},  // 74
    {"India", 5, 4, {3, 4, 2}, 26, 88, {470, 279}, {58, 176}, {83, 77, 76}},  // 75
    {"Sri Lanka", 5, 2, {2, 3, 1}, 26, 89, {482, 318}, {84, 325}, {75, 77}},  // 76
    {"Bangladesh", 5, 1, {1, 2, 1}, 26, 90, {498, 270}, {163, 156}, {75, 83, 78}},  // 77
    {"Burma", 5, 2, {2, 2, 2}, 26, 91, {509, 284}, {209, 199}, {77, 83, 79, 81}},  // 78
    {"Thailand", 5, 4, {3, 4, 3}, 29, 25, {522, 300}, {241, 274}, {78, 81, 80, 89}},  // 79
    {"Cambodia", 5, 1, {1, 2, 2}, 26, 92, {531, 305}, {299, 284}, {79, 81}},  // 80
    {"Vietnam", 5, 2, {1, 3, 2}, 26, 93, {534, 295}, {324, 261}, {79, 80, 83}},  // 81
    {"Philipines", 5, 3, {3, 3, 3}, 29, 19, {567, 303}, {451, 268}, {81, 89}},  // 82
    {"China", 5, 5, {3, 4, 3}, 26, 44, {535, 265}, {349, 120}, {75, 84, 85, 77, 81, 78, 87}},  // 83
    {"Mongolia", 5, 2, {1, 2, 1}, 26, 94, {522, 202}, {293, 13}, {83, 87}},  // 84
    {"Taiwan", 5, 3, {4, 3, 4}, 29, 27, {566, 276}, {452, 182}, {83, 82}},  // 85
    {"South Korea", 5, 3, {4, 4, 4}, 29, 54, {578, 238}, {507, 85}, {87, 88}},  // 86
    {"North Korea", 5, 2, {2, 4, 2}, 26, 95, {575, 226}, {524, 18}, {86, 83, 88}},  // 87
    {"Japan", 5, 5, {5, 3, 5}, 29, 53, {593, 243}, {561, 120}, {87, 83}},  // 88
    {"Malaysia", 5, 3, {3, 2, 3}, 5, 96, {524, 326}, {277, 380}, {90, 79}},  // 89
    {"Indonesia", 5, 3, {3, 3, 2}, 5, 97, {523, 346}, {291, 447}, {89, 91, 82}},  // 90
    {"Australia", 5, 4, {5, 4, 4}, 29, 4, {577, 412}, {545, 516}, {90, 89, 82}},  // 91
    {"Morocco", 6, 2, {2, 1, 2}, 5, 98, {257, 250}, {130, 53}, {97, 93}},  // 92
    {"Algeria", 6, 2, {2, 3, 2}, 5, 99, {279, 262}, {191, 89}, {97, 98, 94, 95, 99, 92}},  // 93
    {"Tunisia", 6, 2, {2, 2, 2}, 5, 100, {297, 244}, {248, 23}, {93, 95}},  // 94
    {"Libya", 6, 3, {2, 3, 3}, 5, 101, {313, 262}, {295, 89}, {93, 94, 99, 100, 96}},  // 95
    {"Egypt", 6, 3, {3, 4, 3}, 5, 49, {347, 266}, {380, 95}, {95, 101}},  // 96
    {"Mauritania", 6, 1, {1, 1, 1}, 9, 102, {246, 278}, {93, 137}, {92, 93, 98, 104}},  // 97
    {"Mali", 6, 1, {1, 1, 1}, 5, 103, {268, 287}, {157, 153}, {93, 97, 104, 105, 99}},  // 98
    {"Niger", 6, 2, {1, 2, 2}, 5, 104, {294, 291}, {240, 164}, {93, 95, 100, 106, 105}},  // 99
    {"Chad", 6, 1, {1, 1, 1}, 5, 105, {320, 302}, {307, 191}, {99, 107, 101, 108, 95}},  // 100
    {"Sudan", 6, 2, {1, 2, 1}, 26, 106, {347, 301}, {386, 199}, {100, 96, 102, 109, 108}},  // 101
    {"Ethiopia", 6, 1, {1, 1, 1}, 26, 107, {370, 312}, {453, 224}, {101, 109, 103}},  // 102
    {"Somalia", 6, 1, {1, 1, 1}, 26, 108, {391, 319}, {513, 255}, {102, 109}},  // 103
    {"Guinea", 6, 1, {1, 2, 1}, 5, 40, {244, 307}, {78, 223}, {97, 98, 105}},  // 104
    {"Ghana", 6, 1, {1, 2, 1}, 29, 109, {267, 312}, {159, 231}, {104, 98, 99, 106}},  // 105
    {"Nigeria ", 6, 3, {2, 3, 2}, 29, 110, {293, 310}, {227, 225}, {105, 99, 100, 107}},  // 106
    {"Cameron", 6, 2, {1, 2, 2}, 5, 111, {305, 328}, {260, 279}, {106, 100, 108}},  // 107
    {"Congo", 6, 2, {1, 2, 2}, 9, 112, {330, 340}, {340, 304}, {107, 100, 109, 110, 113, 112}},  // 108
    {"Kenya", 6, 2, {2, 2, 3}, 29, 39, {364, 330}, {440, 284}, {102, 103, 110, 108}},  // 109
    {"Tanzania", 6, 2, {2, 2, 2}, 29, 113, {360, 349}, {421, 334}, {109, 108, 113, 111}},  // 110
    {"Mozambique", 6, 2, {1, 1, 1}, 5, 38, {362, 376}, {431, 425}, {110, 113, 116, 117}},  // 111
    {"Angola", 6, 1, {1, 1, 1}, 26, 114, {317, 365}, {285, 366}, {108, 113, 114}},  // 112
    {"Zambia", 6, 2, {2, 2, 2}, 29, 115, {342, 374}, {365, 387}, {112, 108, 110, 111, 116}},  // 113
    {"Namibia", 6, 1, {1, 1, 1}, 9, 36, {316, 391}, {274, 440}, {112, 115, 116}},  // 114
    {"Botswana", 6, 1, {1, 1, 1}, 26, 116, {331, 390}, {341, 445}, {114, 113, 116}},  // 115
    {"South Africa", 6, 5, {4, 4, 4}, 9, 117, {334, 411}, {371, 505}, {114, 115, 111}},  // 116
    {"Madagascar", 6, 1, {2, 1, 1}, 29, 118, {389, 384}, {512, 433}, {111, 110}},  // 117
};
// clang-format on
static_assert(std::size(kCountries) == kCountryCount);

// The code is 150 plus the number of the set in the world's RegionSets, and the members are
// country numbers.
struct RegionData {
    int code;
    std::vector<int> members;
};

// A country may belong to several regions: Germany (6) is in both 152 and 153. The order of
// members has no effect, because BuildRegionSets turns each list into a set.
const RegionData kRegions[] = {
    {151, {16, 17, 21, 22, 23, 24, 25, 27, 28}},
    {152, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    {153, {6, 9, 11, 13}},
    {154, {1, 2, 3, 4}},
    {155, {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 89, 90}},
    {156, {30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43}},
    {157, {29, 39, 48, 54, 55, 56, 91}},
    {158, {78, 79, 82, 85, 86}},
    {159, {44, 49, 50, 52, 53, 54, 55}},
    {160, {58, 64, 68, 69, 70, 71, 72, 73}},
    {161, {105, 106, 109, 110, 113, 117}},
    {162, {80, 81, 84, 87, 101, 102, 103, 112, 115}},
    {163, {38, 57, 58, 61, 66, 83, 87, 95}},
};

// In the order of the continent numbers 1..6 used by the country table; ContinentName subtracts
// one to index it.
const char* const kContinentNames[] = {"Europe", "N.America", " S.America", "Middle East", "Asia", "Africa"};

// Only countries whose bank has a name of its own are listed. NationalBankName composes a text for
// the others.
struct BankName {
    int country;
    const char* name;
};
const BankName kBankNames[] = {
    {1, "Norges Bank"},
    {2, "Sveriges Riksbank"},
    {4, "Danmarks Nationalbank"},
    {5, "Banque de France"},
    {6, "Deutsche Bundesbank"},
    {7, "Banque Nationale de Belgique"},
    {8, "De Nederlandsche Bank"},
    {9, "Bank of England"},
    {10, "Central Bank of Ireland"},
    {11, "Banco de Espana"},
    {12, "Banco de Portugal"},
    {13, "Banca d Italia"},
    {19, "Oesterreichische Nationalbank"},
    {20, "Schweizerische Nationalbank"},
};

// Label positions for some countries only. LabelPoint answers a default point for the rest, so a
// caller can't take every result as a listed position.
struct LabelData {
    int country;
    MapPoint point;
};
const LabelData kLabelPoints[] = {
    {21, {566, 274}},  {27, {360, 280}},  {31, {296, 426}}, {34, {358, 436}}, {39, {442, 10}},
    {42, {564, 424}},  {46, {362, 52}},   {47, {414, 56}},  {69, {550, 130}}, {72, {534, 22}},
    {79, {242, 254}},  {80, {296, 296}},  {81, {318, 156}}, {92, {120, 30}},  {107, {254, 262}},
    {111, {432, 392}}, {116, {316, 500}},
};

// The count comes from the game record, so it is capped here before it serves as a loop limit or
// index bound. It may still be 0 when the record is blank, and ResolveLocation then finds no
// country.
int CountryCountOf(const World& w) {
    return std::min<int>(w.gs.countryCount, kCountryCount);
}

}  // namespace

// Fills records 1..117 from the table, whose rows start at 0. Running it again restores the fixed
// data and also discards the statuses, opponents and stations of a game in progress.
void BuildCountries(World& w) {
    for (int i = 1; i <= kCountryCount; ++i) {
        const CountryData& d = kCountries[i - 1];
        TCountryRecord& c = w.Countries[static_cast<std::size_t>(i)];
        // Starts from a blank record so that fields the table does not supply hold no leftovers.
        c = TCountryRecord{};
        c.name = d.name;
        c.continent = d.continent;
        c.mapPoint = d.mapPoint;
        c.worldPoint = d.worldPoint;
        c.neighbours = d.neighbours;
        c.ratings = d.ratings;
        c.wealthLevel = d.wealthLevel;
        c.patron = d.patron;
        c.flagIndex = d.flagIndex;
    }
    // Must follow the loop in effect, as it also sets the country count that ResolveLocation
    // depends on.
    ResetCountryDynamics(w);
}

// Clears what changes during play: status, its start, opponent, station and price drift. The fixed
// columns copied by BuildCountries stay, so a new game can call this without building the
// countries again.
void ResetCountryDynamics(World& w) {
    // The count lives in the game record, which a new game blanks; it is put back here so that
    // every loop over the countries (and the saved game) still sees all of them.
    w.gs.countryCount = kCountryCount;
    for (int i = 1; i <= kCountryCount; ++i) {
        TCountryRecord& c = w.Countries[static_cast<std::size_t>(i)];
        c.politicalStatus = kNormal;
        c.statusSince = 0;
        c.opponent = 0;
        c.stationIndex = 0;
        c.stationKind = 0;
        c.priceDrift = 0;
    }
}

void BuildRegionSets(World& w) {
    // Emptied first, because members are only ever added below; a second build would otherwise
    // keep countries that have left a list.
    for (auto& set : w.RegionSets) set.reset();
    for (const RegionData& r : kRegions) {
        // The bit number is the country number itself. Region 153 sets bits 6, 9, 11 and 13 in set
        // 3.
        for (int member : r.members)
            w.RegionSets[static_cast<std::size_t>(r.code - 150)].set(static_cast<std::size_t>(member));
    }
}

std::string CountryName(const World& w, int country) {
    // Number 0, used for no opponent, and numbers past the table give an empty text instead of
    // reading a record that is not a country.
    if (country < 1 || country > kCountryCount) return {};
    return w.Countries[static_cast<std::size_t>(country)].name.str();
}

std::string ContinentName(int continent) {
    if (continent < 1 || continent > 6) return {};
    return kContinentNames[continent - 1];
}

// Gives a text for the whole world, a pair of continents or a single continent. 56 becomes
// "Asia/Africa" and 205 becomes "Asia"; other codes, the regions 151..163 among them, give an
// empty text. Here 12..77 are read as two continent digits, whereas ResolveLocation reads the same
// numbers as countries.
std::string LocationName(int code) {
    std::string name;
    if (code == 0) {
        name = "Whole World";
    } else if (code >= 12 && code <= 77) {
        name = ContinentName(code / 10) + "/" + ContinentName(code % 10);
    } else if (code >= 201 && code <= 206) {
        name = ContinentName(code - 200);
    }
    return Cut(name, 30);
}

// The position in the list is the status number, as in StatusColours. A further status needs an
// entry in both lists and a wider range check in both functions.
std::string StatusText(int status) {
    static const char* const kNames[] = {"Normal", "Disorder", "Sanctions", "Cold war", "Civil war", "War"};
    if (status < 0 || status > 5) return {};
    return kNames[status];
}

LabelColours StatusColours(int status) {
    static const LabelColours kColours[] = {
        {{0, 128, 0}, {255, 255, 0}}, {{201, 209, 46}, {0, 0, 0}},  {{192, 192, 192}, {0, 0, 0}},
        {{214, 113, 12}, {0, 0, 0}},  {{253, 131, 113}, {0, 0, 0}}, {{255, 0, 0}, {255, 255, 0}},
    };
    if (status < 0 || status > 5) return {};
    return kColours[status];
}

// Adds the other country only where the status involves one: "Sanctions by Russia", "War vs Iraq".
// For those statuses the opponent must be a valid country number, since CountryName gives an empty
// text for anything else. Disorder and civil war show the status alone.
std::string StatusLabelText(const World& w, int country) {
    if (country < 1 || country > kCountryCount) return {};
    const TCountryRecord& c = w.Countries[static_cast<std::size_t>(country)];
    std::string text = StatusText(c.politicalStatus);
    if (c.politicalStatus == kSanctions) text += " by " + CountryName(w, c.opponent);
    if (c.politicalStatus == kColdWar || c.politicalStatus == kWar)
        text += " vs " + CountryName(w, c.opponent);
    return text;
}

// Three bands that meet without a gap: 33 is still "Neutral" and 34 is "Ally", -33 is "Neutral"
// and -34 is "State Enemy". Beyond 120 either way the text is empty.
std::string StandingText(int standing) {
    if (standing >= 34 && standing <= 120) return "Ally";
    if (standing >= -33 && standing <= 33) return "Neutral";
    if (standing >= -120 && standing <= -34) return "State Enemy";
    return {};
}

// Uses the same inner limits as StandingText, so a change to 34 or -33 must be made in both. There
// are no outer limits here: 121 still gets the colours of an ally although it has no text.
LabelColours StandingColours(int standing) {
    if (standing >= 34) return {{224, 224, 224}, {0, 0, 128}};
    if (standing >= -33) return {{147, 147, 147}, {0, 255, 0}};
    return {{65, 65, 65}, {255, 0, 0}};
}

// Looks for a listed name first and otherwise builds one from the country's name: 5 gives "Banque
// de France", 3 gives "Central Bank of Finland". The fallback reads the world's records, so the
// countries must have been built.
std::string NationalBankName(const World& w, int country) {
    for (const BankName& b : kBankNames) {
        if (b.country == country) return Cut(b.name, 50);
    }
    return Cut("Central Bank of " + CountryName(w, country), 50);
}

bool IsRegionMember(const World& w, int regionCode, int country) {
    // Both numbers are checked before they index anything, so a code outside the region records
    // simply has no members. The country limit is wider than the table; numbers above 117 are
    // allowed through and are in no set.
    if (regionCode < 151 || regionCode > 150 + kRegionRecords || country < 0 || country > 255) return false;
    return w.RegionSets[static_cast<std::size_t>(regionCode - 150)].test(static_cast<std::size_t>(country));
}

MapPoint LabelPoint(int country) {
    for (const LabelData& l : kLabelPoints) {
        if (l.country == country) return l.point;
    }
    return {};
}

// Turns a location code into one country number, or 0 when nothing fits. A region or continent
// code draws from its members, and a country code draws from that country's neighbours, not the
// country itself. Each successful call reseeds the world's generator, so adding or moving a call
// also changes the random numbers drawn after it.
int ResolveLocation(World& w, int code, int salt) {
    const int count = CountryCountOf(w);
    std::vector<int> candidates;
    candidates.reserve(static_cast<std::size_t>(count));
    // Wider than the regions that are filled; a code without members leaves the candidates empty
    // and ends in 0.
    if (code >= 151 && code <= 200) {
        for (int i = 1; i <= count; ++i) {
            if (IsRegionMember(w, code, i)) candidates.push_back(i);
        }
    } else if (code >= 1 && code <= count) {
        // Uses the country's own list only, so a one-way link counts in one direction. Spain (11)
        // lists 12 and 5 and so resolves to Portugal or France, and its six zero entries are left
        // out.
        for (std::uint8_t n : w.Countries[static_cast<std::size_t>(code)].neighbours) {
            if (n != 0) candidates.push_back(n);
        }
    } else if (code == kAnywhere || code == kAnyCountry) {
        // With no countries the range below would be empty, so this returns before the generator
        // is touched.
        if (count == 0) return 0;
        // Mixes a draw from the clock's generator into the seed instead of the salt, so salt has
        // no influence on this branch.
        RandomSeed(w, Ticks(w) + w.clock.Standard()());
        return RandomRange(w, 1, count + 1);
    } else if (code >= 201 && code <= 206) {
        for (int i = 1; i <= count; ++i) {
            // Codes 201..206 stand for continents 1..6; 203 collects every country whose continent
            // is 3.
            if (w.Countries[static_cast<std::size_t>(i)].continent == code - 200) candidates.push_back(i);
        }
    } else {
        return 0;
    }
    // Keeps the draw and the indexing below from running on an empty list, and leaves the
    // generator as it was.
    if (candidates.empty()) return 0;
    const int n = static_cast<int>(candidates.size());
    // The salt lets calls with the same code in the same tick start from different seeds. For
    // Germany (6) with seven neighbours and salt 2, 4*7 + 7*6 + 5*2 adds 80 to the ticks; salt 3
    // would add 85.
    RandomSeed(w, Ticks(w) + static_cast<std::uint32_t>(4 * n + 7 * code + 5 * salt));
    // The upper end is passed as one past the last choice, so pick runs from 1 to n and needs the
    // minus one to index the list.
    int pick = RandomRange(w, 1, n + 1);
    return candidates[static_cast<std::size_t>(pick - 1)];
}

}  // namespace dm
