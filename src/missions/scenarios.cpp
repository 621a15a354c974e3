/*
 * Turns the written scenario table into the world's scenario records and answers simple lookups on
 * them. BuildScenarioCatalogue copies each source entry and sends its unit requests through
 * ResolveRequest to ResolveCatalogueUnit, which looks for a name first and then draws among the
 * rows that pass Fits. RuleFor decides which tests Fits applies to a kind of unit. Resolving only
 * reads catalogue rows, but a draw reseeds the world's random generator, so the order of requests
 * matters to random state.
 */
#include "missions/scenarios.h"

#include <array>
#include <string>

#include "data/world.h"
#include "missions/scenario_table.h"

namespace dm {
namespace {

// How strictly a kind is matched once category and subtype agree: A tests grade and country, B
// tests nothing more, C tests grade, D tests cargo tonnage and country but not grade. None means
// the kind cannot be drawn at all.
enum class Rule { None, A, B, C, D };

// Later tests override earlier ones, as the rules were laid down.
Rule RuleFor(int category, int subtype) {
    Rule rule = Rule::None;
    // This is a broad default for both categories. The cargo plane also passes here and gets A,
    // and only the last test turns that into D, so that test must stay below this one.
    if (category == 2 || category == 3) rule = Rule::A;
    if ((category == 4 && subtype >= 1 && subtype <= 3) || (category == 5 && subtype == 7)) rule = Rule::B;
    if (category == 5 && (subtype == 1 || subtype == 5 || subtype == 6)) rule = Rule::C;
    if (category == 5 && subtype >= 2 && subtype <= 4) rule = Rule::C;
    if (category == 5 && (subtype == 8 || subtype == 9)) rule = Rule::B;
    if (category == 3 && subtype == subtype::kCargoPlane) rule = Rule::D;
    return rule;
}

// The request in plain ints, kept as a local copy so that the grade range can be widened for a
// second search. It is filled by position, so the member order must match the initialiser in
// ResolveCatalogueUnit.
struct Request {
    int category, subtype, capacityMax, capacityMin, gradeMax, gradeMin, nationality;
};

// Tests run from general to specific: unused rows, then rows marked kServing or kWithheld, then
// the kind, and only then the rule. Both ends of the grade and tonnage ranges are inclusive.
bool Fits(const TCatalogueRecord& row, Rule rule, const Request& r) {
    if (row.index == 0) return false;
    if (row.ownershipMark == kServing || row.ownershipMark == kWithheld) return false;
    if (row.category != r.category || row.subtype != r.subtype) return false;
    const bool inGrades = row.grade >= r.gradeMin && row.grade <= r.gradeMax;
    switch (rule) {
        case Rule::A: {
            if (!inGrades) return false;
            if (row.homeCountry == r.nationality) return true;
            for (std::uint8_t c : row.sellingCountries) {
                // A zero entry is skipped, so a request with nationality 0 cannot match through an
                // unfilled selling slot.
                if (c != 0 && c == r.nationality) return true;
            }
            return false;
        }
        case Rule::B:
            return true;
        case Rule::C:
            return inGrades;
        case Rule::D:
            if (row.cargoTonnes < r.capacityMin || row.cargoTonnes > r.capacityMax) return false;
            // Russia asks for Russian aircraft only, the United States accepts everything except
            // Russian ones, and any other nationality takes whatever has the right tonnage.
            if (r.nationality == country::kRussia) return row.homeCountry == country::kRussia;
            if (r.nationality == country::kUnitedStates) return row.homeCountry != country::kRussia;
            return true;
        case Rule::None:
            return false;
    }
    return false;
}

// Only the first 15 fitting units in catalogue order take part in the draw.
constexpr int kMaxCandidates = 15;

// Writes catalogue row numbers, not positions, to the front of out and returns how many there are.
// Entries past that count keep their earlier contents, so callers must stay below it.
int Candidates(const World& w, Rule rule, const Request& r, std::array<std::uint16_t, kMaxCandidates>& out) {
    int n = 0;
    const int count = CatalogueCount(w);
    for (int i = 1; i <= count && n < kMaxCandidates; ++i) {
        if (Fits(w.Catalogue[i], rule, r)) out[n++] = static_cast<std::uint16_t>(i);
    }
    return n;
}

// Looks at the kind alone: grade, country, tonnage and ownership mark are ignored, so the row may
// be one that Fits turned down. Returns 0 when no row has the kind.
std::uint16_t FirstRowOfKind(const World& w, int category, int subtype) {
    const int count = CatalogueCount(w);
    for (int i = 1; i <= count; ++i) {
        const TCatalogueRecord& row = w.Catalogue[i];
        if (row.index != 0 && row.category == category && row.subtype == subtype)
            return static_cast<std::uint16_t>(i);
    }
    return 0;
}

std::uint16_t ResolveRequest(World& w, const UnitRequest& req) {
    std::string name = req.name ? std::string(req.name) : std::string();
    int category = req.kind.category;
    int subtype = req.kind.subtype;
    // An individual is passed on by name, and the row's own category and subtype replace those of
    // the request. The name search returns the first row with that name, so an earlier namesake
    // would win over personRow.
    if (req.personRow != 0) {
        const TCatalogueRecord& person = w.Catalogue[req.personRow];
        name = person.name.str();
        category = person.category;
        subtype = person.subtype;
    }
    return ResolveCatalogueUnit(w, name, category, subtype, req.capacityMax, req.capacityMin, req.gradeMax,
                                req.gradeMin, req.nationality);
}

TEnemyGroup GroupFrom(const GroupSpec& group) {
    TEnemyGroup g;
    g.groupClass = group.groupClass;
    g.leader = group.leader;
    g.position = group.position;
    g.aggressive = group.aggressive;
    for (std::size_t k = 0; k < group.lines.size(); ++k) {
        g.lines[k].count = group.lines[k].count;
        g.lines[k].category = group.lines[k].kind.category;
        g.lines[k].subtype = group.lines[k].kind.subtype;
        g.lines[k].grade = group.lines[k].grade;
    }
    g.homeArea = group.homeArea;
    g.nationality = group.nationality;
    return g;
}

}  // namespace

std::uint16_t ResolveCatalogueUnit(World& w, std::string_view name, int category, int subtype,
                                   int capacityMax, int capacityMin, int gradeMax, int gradeMin,
                                   int nationality) {
    const std::string wanted = Cut(name, 25);
    const int count = CatalogueCount(w);
    // A name match returns at once, without looking at kind, ranges or ownership mark and without
    // touching the random generator.
    if (!wanted.empty()) {
        for (int i = 1; i <= count; ++i) {
            if (w.Catalogue[i].index != 0 && w.Catalogue[i].name.view() == wanted)
                return static_cast<std::uint16_t>(i);
        }
    }
    const Rule rule = RuleFor(category, subtype);
    if (rule == Rule::None) return 0;

    Request r{category, subtype, capacityMax, capacityMin, gradeMax, gradeMin, nationality};
    std::array<std::uint16_t, kMaxCandidates> candidates{};
    int n = Candidates(w, rule, r, candidates);
    if (n == 0) {
        // Only the grade range is relaxed; country and tonnage still count. Rules B and D never
        // read the grade, so for them this second search finds nothing again and the fallback
        // below decides.
        r.gradeMin = 0;
        r.gradeMax = 3;
        n = Candidates(w, rule, r, candidates);
    }
    // The widened search is the last one: a request nothing fits takes the first row of its kind.
    if (n == 0) return FirstRowOfKind(w, category, subtype);

    // The seed joins a draw from the world's clock object with the tick count. This point is
    // reached only with at least one candidate.
    const int fromRuntime = w.clock.StandardRandom(500);
    RandomSeed(w, static_cast<std::uint32_t>(fromRuntime) + Ticks(w));
    // The draw is numbered from 1 and shifted to an index. With 3 candidates the call is
    // RandomRange(w, 1, 4), and results 1 to 3 pick indexes 0 to 2.
    return candidates[static_cast<std::size_t>(RandomRange(w, 1, n + 1) - 1)];
}

void BuildScenarioCatalogue(World& w) {
    for (TScenario& s : w.Scenarios) {
        s = TScenario{};
        // A fresh record gets this value in each group slot, so slots that the source leaves empty
        // still carry 1.
        for (TEnemyGroup& g : s.groups) g.aggressive = 1;
    }
    for (const ScenarioSource& src : ScenarioSources()) {
        TScenario& s = w.Scenarios[src.number];
        s.number = src.number;
        s.name = src.name;
        // Score tables are numbered from the scenario: scenario 1 uses table 101 and scenario 34
        // uses 134. The field is 8 bits wide, so numbers above 155 would wrap.
        s.scoreTable = static_cast<std::uint8_t>(100 + src.number);
        s.missionType = src.missionType;
        s.objectiveTarget = src.objectiveTarget;
        s.objectiveAmount = src.objectiveAmount;
        s.missionDays = src.missionDays;
        s.initialCash = src.initialCash;
        s.startArea = src.startArea;
        for (std::size_t k = 0; k < src.units.size(); ++k) {
            const UnitRequest& req = src.units[k];
            // Skipping leaves the escort slot at its default and does not close the gap: request k
            // always belongs to slot k + 1.
            if (req.empty()) continue;
            s.escort[k + 1].unit = ResolveRequest(w, req);
            s.escort[k + 1].station = req.station;
        }
        for (std::size_t k = 0; k < src.stations.size(); ++k) {
            s.stations[k + 1].level = src.stations[k].level;
            s.stations[k + 1].location = src.stations[k].location;
        }
        // Unlike escorts, stations and groups, attitudes are stored from index 0, with no shift.
        for (std::size_t k = 0; k < src.attitudes.size(); ++k) {
            s.attitudes[k].location = src.attitudes[k].location;
            s.attitudes[k].value = src.attitudes[k].value;
        }
        s.worldSituation = src.worldSituation;
        s.attitudeBias = src.attitudeBias;
        for (std::size_t k = 0; k < src.groups.size(); ++k) {
            if (src.groups[k].leader != 0) s.groups[k + 1] = GroupFrom(src.groups[k]);
        }
        s.briefingVariant = src.briefingVariant;
    }
}

// The pointer leads into the world itself, so a later BuildScenarioCatalogue changes what it
// shows.
const TScenario* ScenarioRecord(const World& w, int s) {
    if (s < 1 || s > kScenarioRecords) return nullptr;
    return &w.Scenarios[static_cast<std::size_t>(s)];
}

int FilledScenarioCount(const World& w) {
    int n = 0;
    for (int s = 1; s <= kScenarioRecords; ++s) {
        if (w.Scenarios[static_cast<std::size_t>(s)].number != 0) ++n;
    }
    return n;
}

std::string_view MissionTypeName(int missionType) {
    // The empty first name lets the mission type serve directly as the index. The views point at
    // string literals and stay valid for the whole run.
    static constexpr std::array<std::string_view, 8> kNames = {
        "",           "Quick Profit",  "Find and Destroy", "Establish base",
        "Rob a Bank", "Find & Rescue", "Make Profit",      "Overthrow Government"};
    if (missionType < 1 || missionType > 7) return {};
    return kNames[static_cast<std::size_t>(missionType)];
}

}  // namespace dm
