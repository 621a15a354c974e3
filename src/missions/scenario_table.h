#pragma once

// The built-in scenarios as they are written down, before their unit requests are resolved into
// catalogue rows. BuildScenarioCatalogue turns each entry into a scenario record.

#include <array>
#include <cstdint>
#include <span>

namespace dm {

// Category and subtype of a catalogue row, as the unit requests and group lines name them.
struct UnitKind {
    uint8_t category = 0;
    uint8_t subtype = 0;
};

inline constexpr UnitKind kCargoPlaneKind{3, 2};
inline constexpr UnitKind kAttackHelicopKind{3, 4};
inline constexpr UnitKind kFighterKind{3, 5};
inline constexpr UnitKind kAttackerKind{3, 6};
inline constexpr UnitKind kLgtArmVehicleKind{2, 4};
inline constexpr UnitKind kHvyArmVehicleKind{2, 5};
inline constexpr UnitKind kSecretaryKind{4, 1};
inline constexpr UnitKind kLawyerKind{4, 3};
inline constexpr UnitKind kBodyguardKind{5, 1};
inline constexpr UnitKind kCriminalKind{5, 2};
inline constexpr UnitKind kSpecialPoliceKind{5, 4};
inline constexpr UnitKind kSoldierKind{5, 5};
inline constexpr UnitKind kSpecialSoldierKind{5, 6};
inline constexpr UnitKind kAgentKind{5, 7};
inline constexpr UnitKind kCriminalVehicleKind{5, 8};

// One escort entry: a name to look up (or the catalogue row of an individual whose name is used),
// and the fallback search when the name finds nothing.
struct UnitRequest {
    const char* name = nullptr;  // nullptr or "" = no name, resolved by the fallback
    uint16_t personRow = 0;      // an individual: the request carries that row's name
    UnitKind kind{};
    uint8_t capacityMax = 255;
    uint8_t capacityMin = 0;
    uint8_t gradeMax = 3;
    uint8_t gradeMin = 0;
    uint8_t nationality = 0;
    uint8_t station = 0;  // k = placed in the k-th station of the scenario, 0 = with the agency

    constexpr bool empty() const {
        return (name == nullptr || name[0] == 0) && personRow == 0 && kind.category == 0;
    }
};

struct StationSpec {
    uint8_t level = 0;  // 0 = empty entry
    uint8_t location = 0;
};

struct AttitudeSpec {
    int32_t location = 0;
    int32_t value = 0;
};

struct GroupLineSpec {
    uint8_t count = 0;
    UnitKind kind{};
    uint8_t grade = 0;
};

struct GroupSpec {
    uint16_t leader = 0;  // 0 = empty slot
    uint8_t groupClass = 0;
    uint8_t position = 0;
    uint8_t aggressive = 1;
    uint8_t homeArea = 0;
    uint8_t nationality = 0;
    std::array<GroupLineSpec, 3> lines{};
};

struct ScenarioSource {
    uint16_t number = 0;
    const char* name = "";
    uint8_t missionType = 0;
    uint16_t objectiveTarget = 0;
    uint16_t objectiveAmount = 0;
    uint16_t missionDays = 0;
    int32_t initialCash = 0;  // thousands of dollars
    uint8_t startArea = 0;
    uint16_t worldSituation = 0;
    int8_t attitudeBias = 0;
    uint8_t briefingVariant = 0;
    std::array<UnitRequest, 15> units{};
    std::array<StationSpec, 15> stations{};
    std::array<AttitudeSpec, 10> attitudes{};
    std::array<GroupSpec, 2> groups{};  // group slots 1 and 2; the other slots stay empty
};

inline constexpr int kFilledScenarioCount = 34;

// The 34 scenarios in catalogue order (entry i is scenario i + 1).
std::span<const ScenarioSource> ScenarioSources();

}  // namespace dm
