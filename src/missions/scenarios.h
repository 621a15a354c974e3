#pragma once

// The scenario catalogue: built once at start-up from the scenario table, read-only afterwards.

#include <cstdint>
#include <string_view>

namespace dm {

struct World;
struct TScenario;

// Clears the 40 records and fills 1..34, resolving every unit request into a catalogue row.
// Needs the finished and distributed catalogue.
void BuildScenarioCatalogue(World& w);

// A catalogue unit for a request: the first unit whose name equals `name` (cut to 25 characters),
// or a random unit among the first 15 that fit the request's category, subtype and ranges. When no
// unit fits even with the grade range widened to 0..3, the first row of the category and subtype
// is taken (0 if the catalogue has none).
std::uint16_t ResolveCatalogueUnit(World& w, std::string_view name, int category, int subtype,
                                   int capacityMax, int capacityMin, int gradeMax, int gradeMin,
                                   int nationality);

// Scenario record s (1..40), or nullptr outside the table.
const TScenario* ScenarioRecord(const World& w, int s);
// Records with a scenario number (the list the selection screen shows).
int FilledScenarioCount(const World& w);

// Names of the mission types 1..7 ("Quick Profit", ...); empty for any other type.
std::string_view MissionTypeName(int missionType);

}  // namespace dm
