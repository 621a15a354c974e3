/*
 * Turns the numbers of a mission into the English that the screens print. ObjectiveText builds the
 * sentence and ObjectiveCaption shortens it; MissionBriefing gathers the running mission's values
 * and hands them to BriefingLines, which picks the wording by type and variant. The objective's
 * amount changes meaning with the type: thousands of money for type 1, an enemy group slot for
 * type 2, a number of stations for type 3. Codes outside the known ranges give empty text rather
 * than an error.
 */
#include "missions/objective_text.h"

#include "data/world.h"

namespace dm {
namespace {

// A row outside the catalogue gives an empty name, so the sentence around it is still built.
std::string UnitName(const World& w, int row) {
    if (row < 1 || row > kCatalogueCapacity) return {};
    return w.Catalogue[static_cast<std::size_t>(row)].name.str();
}

std::string StationKindName(const World& w, int kind) {
    if (kind < 1 || kind > 5) return {};
    return w.StationKinds[static_cast<std::size_t>(kind)].name.str();
}

// Replaces all four notes at once; the asterisk they explain stands in the first line of the type
// 1 and type 6 briefings.
void ProfitNotes(BriefingText& b) {
    b.notes = {"(*) Profit shows how much money you`ve actually made during the mission.",
               "    Profit is a sum of all current agency assets (cash, cargo value,",
               "    stations value, units value) MINUS",
               "    Initial Agency Capital (cash, stations, units on the mission start)"};
}

}  // namespace

// Type 1 has a time part that names no days: amount 50 gives a profit of 50000, followed by "as
// soon as possible." when withDays is set. Types 2 to 5 and 7 append inDays, type 6 appends it
// with a full stop, and an unknown type gives an empty string.
std::string ObjectiveText(const World& w, int type, int target, int amount, int days, bool withDays) {
    const std::string inDays = withDays ? " in " + std::to_string(days) + " days" : "";
    switch (type) {
        case 1:
            return "Make profit of " + FormatMoney(amount * 1000) + (withDays ? " as soon as possible." : "");
        case 2:
            return "Eliminate " + UnitName(w, target) + inDays;
        case 3:
            return "Establish " + std::to_string(amount) + " " + StationKindName(w, target) + "s" + inDays;
        case 4:
            return "Rob the " + NationalBankName(w, target) + inDays;
        case 5:
            return "Find and rescue " + UnitName(w, target) + inDays;
        case 6:
            return std::string("Make maximum profit") + (withDays ? inDays + "." : "");
        case 7:
            return "Overthrow government in " + CountryName(w, target) + inDays;
        default:
            return {};
    }
}

// The zero for days does not show, because withDays is false.
std::string ObjectiveCaption(const World& w, int type, int target, int amount) {
    return Cut(ObjectiveText(w, type, target, amount, 0, false), kObjectiveCaptionLength);
}

// Types 3 and 7 get no time here, although ObjectiveText can put days in their sentences.
std::string MissionTimeText(int type, int days) {
    if (type == 1) return "As soon as possible.";
    if (type == 2 || type == 4 || type == 5 || type == 6) return std::to_string(days) + " days.";
    return {};
}

std::string SelectionTimeText(int type, int days) {
    if (type == 1) return "As soon as possible!";
    return std::to_string(days) + " Days";
}

// The codes 5, 10 and 20 must match exactly, while 21 to 900 is one band: 425 reads as Turbulent,
// and 15 gives an empty word.
std::string WorldSituationText(int code) {
    if (code == 5) return "Peaceful";
    if (code == 10) return "Normal";
    if (code == 20) return "Violent";
    if (code >= 21 && code <= 900) return "Turbulent";
    return {};
}

// The bands meet without gaps from -100 to 100, both ends included: -50 is still Hostile, -49
// already Not Friendly.
std::string AttitudeBiasText(int bias) {
    if (bias >= -100 && bias <= -50) return "Hostile";
    if (bias >= -49 && bias <= -20) return "Not Friendly";
    if (bias >= -19 && bias <= 20) return "Normal";
    if (bias >= 21 && bias <= 50) return "Friendly";
    if (bias >= 51 && bias <= 100) return "Excellent";
    return {};
}

int ObjectiveHomeLocation(const World& w) {
    const int slot = w.gs.objectiveAmount;
    // For type 2 the amount is a slot in the enemy groups, counted from 1; the range check must
    // come before it is used as an index.
    if (w.gs.missionType != 2 || slot < 1 || slot > kEnemyGroupCount) return 0;
    return w.EnemyGroups[static_cast<std::size_t>(slot)].homeArea;
}

// Reads the groups in the scenario record itself, so it works before StartMission has copied them
// into the world.
int ScenarioHomeLocation(const TScenario& s) {
    const int slot = s.objectiveAmount;
    if (s.missionType != 2 || slot < 1 || slot > kEnemyGroupCount) return 0;
    return s.groups[static_cast<std::size_t>(slot)].homeArea;
}

// Fills only the lines a variant needs; those left untouched stay blank and space the text out.
// Types other than 1, 2 and 6 return an entirely empty briefing.
BriefingText BriefingLines(int type, int variant, int amount, int days, std::string_view target,
                           std::string_view home) {
    BriefingText b;
    auto& L = b.lines;  // L[0] is L1
    const std::string t(target);
    const std::string h(home);
    const std::string d = std::to_string(days);
    if (type == 1) {
        L[0] = "Your mission is to make profit* of " + FormatMoney(amount * 1000);
        if (variant == 0) {
            L[1] = "Mission time: as soon as possible.";
        } else {
            // A variant other than 0 and 1 takes the bank attack wording.
            L[1] = variant == 1 ? "Stay away from the trouble and focus on trade."
                                : "Try to increase small initial capital by bank attacks.";
            L[3] = "Mission time: as soon as possible.";
        }
        ProfitNotes(b);
    } else if (type == 2) {
        if (variant == 0) {
            L[0] = "This is a `Find and Destroy` mission.";
            L[1] = "You`ll have is to find and eliminate " + t + ".";
            L[3] = t + " is hiding somewhere in the " + h + ".";
            L[4] = "First, try to make money, then buy more agency units";
            L[5] = "and establish stations. Then, go for " + t + ".";
            L[7] = "Mission time: " + d + " days.";
        } else if (variant == 1) {
            L[0] = "Your mission is to find and eliminate " + t + ".";
            L[1] = t + " is hiding somewhere in the " + h + ".";
            L[3] = "Travel extensively in order to intercept the target.";
            L[5] = "Mission time is very short: " + d + " days;";
            L[6] = "use your time wisely.";
        } else {
            L[0] = "Your mission is to find and eliminate " + t + ".";
            L[2] = t + " can be in every country in the world;";
            L[3] = "finding him will be extremely difficult.";
            L[5] = "Earn money, buy units and establish Agency Bases* around the world.";
            L[6] = "Also, travel extensively in order to intercept the target.";
            // Only the last two notes are set, so N1 and N2 stay blank.
            b.notes[2] = "(*) Agency Base can track enemy movement in all neighbor countries.";
            b.notes[3] = "   Thus it is so important to strategically establish Bases around the world.";
        }
    } else if (type == 6) {
        if (variant == 0) {
            L[0] = "Your mission is to make maximum profit(*) -";
            L[1] = "- earn as much money as you can.";
            L[3] = "Mission time: " + d + " days.";
        } else {
            L[0] = "Your mission is to make maximum profit(*): ";
            L[1] = "earn as much money as you can.";
            if (variant == 1) {
                L[2] = "Mission time: " + d + " days.";
                L[4] = "Time is short in this mission.";
                L[5] = "In order to save time, use fast cargo planes";
                L[6] = "and try to trade between neighbor countries.";
            } else {
                L[3] = "Mission time: " + d + " days.";
                L[5] = "Try to increase small initial capital by bank attacks.";
            }
        }
        ProfitNotes(b);
    }
    return b;
}

BriefingText MissionBriefing(const World& w) {
    const TGameState& gs = w.gs;
    std::string target;
    if (gs.objectiveTarget >= 1 && gs.objectiveTarget <= kCatalogueCapacity) {
        target = w.Catalogue[gs.objectiveTarget].name.str();
    }
    return BriefingLines(gs.missionType, gs.briefingVariant, gs.objectiveAmount, gs.missionDays, target,
                         LocationName(ObjectiveHomeLocation(w)));
}

}  // namespace dm
