/*
 * Fills the world's reference tables from built-in data and then completes the catalogue rows that
 * depend on them. BuildCategoryTable must run first, since FinishCatalogue takes strengths, prices
 * and weights from its subtypes and DistributeCatalogue tests interest against its grade ranges.
 * FinishCatalogue adds to the stored strengths, so a second run over the same rows would add them
 * twice. DistributeCatalogue settles where individuals are and which countries sell the trade
 * goods, and it also needs the countries' patrons and wealth levels. The lookups at the end share
 * the convention that rows, categories and subtypes count from 1.
 */
#include <vector>

#include "data/world.h"

namespace dm {
namespace {

// One built-in subtype. Strengths are given for all four grades, 0..3, but the price only for
// grade 1, because BuildCategoryTable derives the others. The weight is a fallback for catalogue
// rows that carry none.
struct SubtypeData {
    int category;
    int subtype;
    const char* name;
    std::int32_t defaultWeight;
    std::uint8_t strengthByGrade[kStrengthKinds][4];  // Convert, Legal, Army, Urban, Air
    std::int32_t gradeOnePrice;
};

// clang-format off
const SubtypeData kSubtypes[] = {
    // cat, sub, name, default kg, strength by grade per kind (C, L, Ar, U, Air), grade-1 price
    {1, 1, "Hand Gun", 100, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}}, 30000},
    {1, 2, "Rifle", 400, {{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}, {1, 1, 1, 1}, {0, 0, 0, 0}}, 40000},
    {1, 3, "Sniper Rifle", 400, {{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}, {3, 3, 3, 3}, {0, 0, 0, 0}}, 45000},
    {1, 4, "Assault Rifle", 500, {{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}, {2, 2, 2, 2}, {0, 0, 0, 0}}, 50000},
    {1, 5, "Sub Mashine Gun", 400, {{0, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 3, 3}, {2, 2, 2, 2}, {0, 0, 0, 0}}, 50000},
    {1, 6, "Mashine Gun", 700, {{0, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 3, 3}, {3, 3, 3, 3}, {0, 0, 0, 0}}, 200000},
    {1, 7, "Mortar", 5000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 4, 4, 4}, {2, 2, 2, 2}, {0, 0, 0, 0}}, 300000},
    {1, 8, "Rocket Launcher", 1500, {{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 4, 4, 4}, {3, 3, 3, 3}, {0, 0, 0, 0}}, 300000},
    {2, 1, "Surface To Air", 4000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 2, 2}, {1, 1, 1, 2}, {3, 4, 5, 6}}, 900000},
    {2, 2, "Light Artillery", 1000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {5, 5, 5, 6}, {2, 3, 4, 4}, {0, 0, 0, 0}}, 50000},
    {2, 3, "Heavy Artillery", 4000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {7, 7, 8, 8}, {2, 3, 3, 4}, {0, 0, 0, 0}}, 500000},
    {2, 4, "Lgt Arm.Vehicle", 5000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 5, 6, 6}, {4, 5, 5, 6}, {0, 0, 0, 0}}, 400000},
    {2, 5, "Hvy Arm.Vehicle", 10000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {7, 8, 8, 8}, {5, 6, 7, 8}, {0, 0, 0, 0}}, 800000},
    {2, 6, "Tank", 30000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {9, 10, 11, 12}, {8, 8, 8, 9}, {0, 0, 0, 0}}, 2000000},
    {3, 1, "Transport helicop.", 10000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 2, 2}}, 1000000},
    {3, 2, "Cargo Plane", 20000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}}, 5000000},
    {3, 3, "Recconsant", 15000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}}, 1000000},
    {3, 4, "Attack helicop.", 5000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {5, 6, 6, 7}, {6, 7, 8, 9}, {2, 3, 4, 5}}, 3000000},
    {3, 5, "Fighter", 7000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {6, 7, 7, 7}, {5, 5, 6, 7}, {9, 10, 10, 11}}, 4500000},
    {3, 6, "Attacker", 9000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {7, 8, 8, 9}, {7, 7, 8, 8}, {5, 6, 7, 8}}, 4200000},
    {3, 7, "Bomber", 12000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {9, 10, 10, 11}, {8, 9, 10, 10}, {3, 3, 4, 5}}, 5600000},
    {4, 1, "Secretary", 60, {{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 100000},
    {4, 2, "Escort", 60, {{2, 3, 4, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 100000},
    {4, 3, "Lawyer", 80, {{0, 0, 0, 0}, {2, 3, 4, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 100000},
    {4, 4, "Politician", 85, {{0, 0, 0, 0}, {4, 6, 7, 8}, {0, 0, 0, 0}, {3, 4, 5, 6}, {0, 0, 0, 0}}, 500000},
    {5, 1, "Bodyguard", 90, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, 2}, {1, 1, 2, 2}, {0, 0, 0, 0}}, 30000},
    {5, 2, "Criminal", 80, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, 2}, {1, 1, 2, 2}, {0, 0, 0, 0}}, 30000},
    {5, 3, "Police", 90, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 2, 2}, {1, 2, 2, 3}, {0, 0, 0, 0}}, 50000},
    {5, 4, "Special Police", 90, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 2, 3}, {2, 2, 3, 3}, {0, 0, 0, 0}}, 65000},
    {5, 5, "Soldier", 100, {{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 3, 3}, {1, 2, 2, 3}, {0, 0, 0, 0}}, 65000},
    {5, 6, "Special soldier", 100, {{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 3, 4, 4}, {3, 3, 3, 4}, {0, 0, 0, 0}}, 70000},
    {5, 7, "Agent", 80, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}, {4, 4, 5, 5}, {0, 0, 0, 0}}, 100000},
    {5, 8, "Criminal Vehicle", 800, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 2, 2}, {3, 4, 4, 5}, {0, 0, 0, 0}}, 70000},
    {5, 9, "Police Vehicle", 800, {{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 3, 3}, {3, 4, 4, 5}, {0, 0, 0, 0}}, 80000},
    {6, 1, "Biological WMD", 1000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {6, 7, 8, 9}, {9, 10, 10, 12}, {0, 0, 0, 0}}, 400000},
    {6, 2, "Chemical WMD", 1000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {9, 10, 10, 12}, {6, 7, 8, 9}, {0, 0, 0, 0}}, 500000},
    {6, 3, "Nuclear WMD", 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {14, 14, 15, 15}, {12, 13, 14, 15}, {0, 0, 0, 0}}, 1200000},
    {7, 1, "Technology", 1000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 1500000},
    {7, 2, "State Secret", 10, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 550000},
    {7, 3, "Documentation", 50, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 850000},
    {7, 4, "Information", 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 700000},
    {7, 5, "Space Program", 41000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 15000000},
    {7, 6, "Nuclear Program", 35000, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 5000000},
};
// clang-format on

const char* const kCategoryNames[] = {"SMALL ARMS",     "ARMY", "Air force", "Mercanerie",
                                      "Mecenairy hard", "",     "Document"};

// Defaults for one kind of station, copied field by field into StationKinds.
struct StationKindData {
    const char* name;
    std::uint8_t capacity;
    StrengthVector defence;
};
// Kind k sits at index k - 1 here, while StationKinds keeps its entry 0 unused by this table.
const StationKindData kStationKinds[] = {
    {"Cell", 2, {{0, 2, 2, 2, 2}}},    {"House", 4, {{0, 3, 3, 3, 3}}}, {"Building", 6, {{0, 4, 4, 4, 4}}},
    {"Complex", 8, {{0, 4, 5, 5, 5}}}, {"Base", 10, {{0, 4, 6, 5, 6}}},
};

// Lowest and highest grade of interest for wealth levels 1..5. Grade 0 interests only levels 1 and
// 2, grade 3 only level 5, and grade 1 all of them.
const TInterestRange kInterest[] = {{0, 1}, {0, 1}, {1, 2}, {1, 2}, {1, 3}};

// What SubtypeOf refers to for a category or subtype out of range, so callers always get a valid
// reference and need no null check.
const TSubtypeRecord kNoSubtype{};

// Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t Rounded(double value) {
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

// Individuals with one of these marks keep the home country they were given; DistributeCatalogue
// does not move them.
bool IsWithheldOrServing(std::uint8_t mark) {
    return mark == kServing || mark == kServingCaptured || mark == kWithheld;
}

}  // namespace

// Kinds run 0..4 in the order of the strength columns above; any other number gives an empty
// string.
const char* StrengthKindName(int kind) {
    static const char* const kNames[] = {"Convert", "Legal", "Army", "Urban", "Air"};
    if (kind < 0 || kind >= kStrengthKinds) return "";
    return kNames[kind];
}

// Clears the category table before filling it, so a repeated call starts from the same state. All
// catalogue rows that look up a subtype rely on it having run.
void BuildCategoryTable(World& w) {
    w.CategoryTable = TCategoryTable{};
    for (int c = 1; c <= 7; ++c) w.CategoryTable[static_cast<std::size_t>(c)].name = kCategoryNames[c - 1];
    for (const SubtypeData& d : kSubtypes) {
        TSubtypeRecord& s = w.CategoryTable[static_cast<std::size_t>(d.category)]
                                .subtypes[static_cast<std::size_t>(d.subtype)];
        s.name = d.name;
        s.defaultWeight = d.defaultWeight;
        for (int k = 0; k < kStrengthKinds; ++k) {
            for (int g = 0; g < 4; ++g)
                s.strengthByGrade[static_cast<std::size_t>(k)][static_cast<std::size_t>(g)] =
                    d.strengthByGrade[k][g];
        }
        // Only grade 1 is set here; the loop below reads it to fill grades 0, 2 and 3.
        s.priceByGrade[1] = d.gradeOnePrice;
    }
    // The other grades' prices follow from grade 1; hard mercenaries spread less.
    for (int c = 1; c <= 7; ++c) {
        for (TSubtypeRecord& s : w.CategoryTable[static_cast<std::size_t>(c)].subtypes) {
            // Entries without a built-in subtype have no price and are skipped. Example: a rifle
            // at 40000 gets 32000, 46000 and 52000 for grades 0, 2 and 3, while police at 50000
            // get 42500, 56000 and 62000.
            const double p = s.priceByGrade[1];
            if (p <= 0) continue;
            if (c == kHardMercenaries) {
                s.priceByGrade[0] = Rounded(p * 0.85);
                s.priceByGrade[2] = Rounded(p * 1.12);
                s.priceByGrade[3] = Rounded(p * 1.24);
            } else {
                s.priceByGrade[0] = Rounded(p * 0.8);
                s.priceByGrade[2] = Rounded(p * 1.15);
                s.priceByGrade[3] = Rounded(p * 1.3);
            }
        }
    }
    for (int k = 1; k <= 5; ++k) {
        const StationKindData& d = kStationKinds[k - 1];
        TStationKind& kind = w.StationKinds[static_cast<std::size_t>(k)];
        kind.name = d.name;
        kind.capacity = d.capacity;
        kind.defence = d.defence;
    }
    for (int level = 1; level <= 5; ++level)
        w.InterestRange[static_cast<std::size_t>(level)] = kInterest[level - 1];
}

// Completes each used row in place. Zero in price or weight means "take the subtype's value", so a
// stored figure survives, except for the price of a cargo plane, which is always recomputed.
void FinishCatalogue(World& w) {
    const int count = CatalogueCount(w);
    for (int i = 1; i <= count && i <= kCatalogueCapacity; ++i) {
        TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(i)];
        // An index of 0 marks an unused row; gaps among the rows are skipped rather than ending
        // the loop.
        if (r.index == 0) continue;
        const TSubtypeRecord& s = SubtypeOf(w, r.category, r.subtype);
        // The subtype arrays have four grades, so a higher grade counts as 3 for the lookups; the
        // row's own grade is unchanged.
        const int grade = r.grade <= 3 ? r.grade : 3;

        // The built-in strengths are adjustments to the subtype's; byte arithmetic lets a stored
        // 255 subtract one.
        if (r.category != kDocuments) {
            for (int k = 0; k < kStrengthKinds; ++k) {
                // The cast wraps modulo 256: a stored 255 on a subtype strength of 3 gives 258,
                // which becomes 2. A stored 255 on a strength of 0 would stay 255, so such an
                // adjustment needs a subtype value of at least 1.
                r.strength[k] = static_cast<std::uint8_t>(
                    r.strength[k] +
                    s.strengthByGrade[static_cast<std::size_t>(k)][static_cast<std::size_t>(grade)]);
            }
        }
        if (r.price == 0) {
            const std::int32_t base = s.priceByGrade[static_cast<std::size_t>(grade)];
            // A percentage of 0 means none was given and leaves the full base. With a base of
            // 45000, 120 percent gives 54000.
            r.price = r.pricePercent != 0 ? Rounded(base * 0.01 * r.pricePercent) : base;
        }
        if (IsCargoPlane(r)) {
            // The grade factor is a double, so the whole product is computed in floating point and
            // only the result has to fit 32 bits. Grade 1, speed 800 and 20 tonnes give 1.1 * 800
            // * 1000 * 20 = 17600000, or 14080000 with Russia as home.
            std::int32_t price = Rounded((grade * 0.1 + 1) * r.speed * 1000 * r.cargoTonnes);
            if (r.homeCountry == country::kRussia) price = Rounded(price * 0.8);
            // Integer division drops the last two digits, so the price is rounded down to a
            // multiple of 100.
            r.price = price / 100 * 100;
        }
        if (r.weight == 0) r.weight = s.defaultWeight;
        // The selectable characters must be able to take part in every kind of fight.
        if (r.ownershipMark == kServing) {
            // Must follow the addition of the subtype strengths: raised earlier, the 1 would be
            // added to the subtype's value instead of serving as a minimum.
            for (int k : {kLegal, kArmy, kUrban}) {
                if (r.strength[k] == 0) r.strength[k] = 1;
            }
        }
    }
}

// Handles two separate groups of rows: individuals get a definite home country, and trade goods
// that are not individuals get up to five selling countries. Everything else passes through
// unchanged. The random choices are seeded from the tick count, which is why the loop pauses after
// a row that used one.
void DistributeCatalogue(World& w) {
    const int count = CatalogueCount(w);
    const int countries = w.gs.countryCount;
    std::vector<int> candidates;
    std::vector<bool> taken;
    candidates.reserve(static_cast<std::size_t>(countries));
    // Each great power's client countries, in country order (the same for every row it makes).
    std::array<std::vector<int>, 150> clients;
    for (int c = 1; c <= countries; ++c) {
        const int patron = w.Countries[static_cast<std::size_t>(c)].patron;
        // Patron numbers index the array of 150, so the range check guards the access. A country
        // that is its own patron is not listed as its own client.
        if (patron >= 1 && patron <= 149 && patron != c)
            clients[static_cast<std::size_t>(patron)].push_back(c);
    }
    for (int i = 1; i <= count && i <= kCatalogueCapacity; ++i) {
        TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(i)];
        if (r.index == 0) continue;
        bool drew = false;

        if (r.isIndividual && r.category != kDocuments && !IsWithheldOrServing(r.ownershipMark)) {
            const int place = ResolveLocation(w, r.homeCountry, i);
            // A result of 0 means no place was found, and the home country stays as it was.
            if (place != 0) r.homeCountry = static_cast<std::uint8_t>(place);
            drew = true;
        }

        const bool tradeGood = r.category == kSmallArms || r.category == kArmyCategory ||
                               r.category == kAirForce || r.category == kMassDestruction;
        // Grade 3 goods are left out, so whatever selling countries their rows already hold are
        // kept.
        if (!r.isIndividual && tradeGood && r.grade != 3) {
            // Cleared before the home is examined, so a home outside 1..200 leaves the row with no
            // selling country.
            r.sellingCountries = {};
            const int home = r.homeCountry;
            candidates.clear();
            int allowed = 0;
            if (home >= 1 && home <= 149) {
                // The client countries of a great power buy what it makes.
                for (int c : clients[static_cast<std::size_t>(home)]) {
                    if (IsInterested(w, i, c)) candidates.push_back(c);
                }
                // The better the grade, the fewer the sellers: four for grade 0, two for grade 1,
                // one for grade 2.
                allowed = r.grade == 0 ? 4 : r.grade == 1 ? 2 : 1;
            } else if (home >= 150 && home <= 200) {
                // Homes 150..200 are tested as regions. The first five members in country order
                // are taken without asking for interest, and as the limit is also five, this
                // branch never needs a draw.
                for (int c = 1; c <= countries && candidates.size() < 5; ++c) {
                    if (IsRegionMember(w, home, c)) candidates.push_back(c);
                }
                allowed = 5;
            }

            const int n = static_cast<int>(candidates.size());
            // Everyone fits, so all candidates are stored in country order and the clock is not
            // touched.
            if (n <= allowed) {
                for (int k = 0; k < n; ++k)
                    r.sellingCountries[static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(candidates[static_cast<std::size_t>(k)]);
            } else {
                // More candidates than places: the loop draws without repetition. With five
                // clients and grade 1, two different ones are picked, stored in the order drawn.
                taken.assign(static_cast<std::size_t>(n), false);
                for (int k = 0; k < allowed; ++k) {
                    int pick = -1;
                    // A draw that hits a taken candidate is repeated; the bound keeps an unlucky
                    // clock from looping, and then the first free candidate is taken.
                    for (int attempt = 0; attempt < 64 && pick < 0; ++attempt) {
                        // Adding the row and the attempt gives each retry its own seed even while
                        // the tick count stands still; with the same seed it would hit the same
                        // taken candidate again.
                        RandomSeed(w, Ticks(w) + static_cast<std::uint32_t>(i * 3 + attempt));
                        const int p = RandomRange(w, 1, n + 1) - 1;
                        if (p >= 0 && p < n && !taken[static_cast<std::size_t>(p)]) pick = p;
                    }
                    for (int p = 0; p < n && pick < 0; ++p) {
                        if (!taken[static_cast<std::size_t>(p)]) pick = p;
                    }
                    // The pick is valid here: there are more candidates than places, so at least
                    // one was still free for the fallback scan.
                    taken[static_cast<std::size_t>(pick)] = true;
                    r.sellingCountries[static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(candidates[static_cast<std::size_t>(pick)]);
                }
                drew = true;
            }
        }
        // Consecutive rows must not share a tick count.
        if (drew) Pause(w, 1);
    }
}

// Row 0 is no article; its index field holds the number of rows. The value is not limited here, so
// the loops above also check it against the capacity.
std::uint16_t CatalogueCount(const World& w) {
    return w.Catalogue[0].index;
}

// Never fails: numbers outside 1..10 give the blank subtype.
const TSubtypeRecord& SubtypeOf(const World& w, int category, int subtype) {
    if (category < 1 || category > 10 || subtype < 1 || subtype > 10) return kNoSubtype;
    return w.CategoryTable[static_cast<std::size_t>(category)].subtypes[static_cast<std::size_t>(subtype)];
}

// The grade is checked here because it indexes the price array; a bad category or subtype falls
// back to the blank record in SubtypeOf.
std::int32_t SubtypePrice(const World& w, int category, int subtype, int grade) {
    if (grade < 0 || grade > 3) return 0;
    return SubtypeOf(w, category, subtype).priceByGrade[static_cast<std::size_t>(grade)];
}

// Agency people interest every valid country, whatever its wealth. For other rows the grade must
// lie within the range of the country's wealth level, both ends included, so a level 3 country
// takes grades 1 and 2. A level outside 1..5 means no interest.
bool IsInterested(const World& w, int row, int country) {
    if (row < 1 || row > kCatalogueCapacity || country < 1 || country > kCountryCount) return false;
    const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
    if (r.category == kAgencyPeople) return true;
    const int level = w.Countries[static_cast<std::size_t>(country)].wealthLevel;
    if (level < 1 || level > 5) return false;
    const TInterestRange& range = w.InterestRange[static_cast<std::size_t>(level)];
    return r.grade >= range.lowest && r.grade <= range.highest;
}

bool IsCargoPlane(const TCatalogueRecord& row) {
    return row.category == kAirForce && row.subtype == subtype::kCargoPlane;
}

// Gives an empty view for a row number out of range and for an unused row alike.
std::string_view SubtypeName(const World& w, int row) {
    if (row < 1 || row > kCatalogueCapacity) return {};
    const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
    if (r.index == 0) return {};
    return SubtypeOf(w, r.category, r.subtype).name.view();
}

}  // namespace dm
