/*
 * Carries the result of a battle over into the rest of the game. StoreHqPoints writes the
 * headquarters' remaining points back to the station, the cargo plane or the agent, while the
 * defeat, victory and retreat functions change money, standing, units, stations and the mission
 * outcome. They take the facts from w.Encounter, and victory picks its effect from the encounter
 * table. Each deed calls CheckMission last, so the check meets the world with the deed's changes
 * already made.
 */
#include "combat/consequences.h"

#include <algorithm>
#include <string>

#include "combat/computer_side.h"
#include "combat/encounter.h"
#include "combat/encounter_table.h"
#include "combat/prompts.h"
#include "data/world.h"
#include "missions/mission_check.h"
#include "trade/hiring.h"

namespace dm {

namespace {

// The code and parameters are stored in the game state before the prompt is shown, so they are
// already there while it is open.
void ShowPrompt(World& w, int code, int p1, int p2) {
    w.gs.promptParams = {code, p1, p2, 0};
    UiOf(w).ShowPrompt(code, p1, p2);
}

void Message(World& w, const std::string& text) {
    UiOf(w).ShowMessage(text, MessageIcon::Information);
}

// The sum is made in 64 bits and clamped, so cash stops at the limit instead of wrapping:
// 2147483000 plus 10000 becomes 2147483647.
void Pay(World& w, std::int64_t amount) {
    const std::int64_t cash = static_cast<std::int64_t>(w.gs.cash) + amount;
    w.gs.cash = static_cast<std::int32_t>(std::clamp<std::int64_t>(cash, INT32_MIN, INT32_MAX));
}

// Looks up the agency's current location, not the encounter's country. Outside the country table
// it gives null, and the standing functions then change nothing.
TCountryRecord* Here(World& w) {
    const int c = w.gs.location;
    if (c < 1 || c > kCountryCount) return nullptr;
    return &w.Countries[static_cast<std::size_t>(c)];
}

void LowerStanding(World& w) {
    // The subtraction is done in int and held at the floor before it is narrowed back to eight
    // bits, so repeated deeds cannot wrap the standing.
    if (TCountryRecord* c = Here(w))
        c->standing = static_cast<std::int8_t>(std::max(c->standing - kDeedStanding, kStandingFloor));
}

void RaiseStanding(World& w) {
    if (TCountryRecord* c = Here(w))
        c->standing = static_cast<std::int8_t>(std::min(c->standing + kDeedStanding, kStandingCeiling));
}

// The two document subtypes a ministry keeps, by the country's wealth level.
std::pair<int, int> DocumentSubtypes(int wealthLevel) {
    // The first subtype also sets the price when no document is left. Level 3 names the same
    // subtype twice, and the default serves level 5, which Theft uses for an unknown country.
    switch (wealthLevel) {
        case 1:
            return {2, 3};
        case 2:
            return {3, 1};
        case 3:
            return {1, 1};
        case 4:
            return {2, 5};
        default:
            return {5, 6};
    }
}

void Theft(World& w) {
    const TEncounter& e = w.Encounter;
    const int level = e.country >= 1 && e.country <= kCountryCount ? w.Countries[e.country].wealthLevel : 5;
    const auto [s, t] = DocumentSubtypes(level);
    const int row = DocumentChooser(w, kDocuments, s, t);

    if (row == 0) {
        // Every document of the kind is already taken: the papers found are sold at the price of
        // such a document.
        const std::int32_t price = SubtypePrice(w, kDocuments, s, 1);
        Message(w, "Stealing success. The stolen papers were sold for " + FormatMoney(price));
        Pay(w, price);
    } else {
        TCatalogueRecord& doc = w.Catalogue[static_cast<std::size_t>(row)];
        const bool fits = NeedsNoCargoSpace(w, row, doc.weight);
        // A full cargo list is treated like a full hold: the document is sold at once.
        if (fits && w.CargoHold.count() < kListCapacity) {
            // The list counts from 1, so raising the count first gives the index of the new last
            // lot.
            const int i = ++w.CargoHold.count();
            TCargoLot& lot = w.CargoHold[i];
            lot = doc;
            lot.price = doc.price;
            lot.offer = doc.price;
            lot.quantity = 1;
            // This mark keeps DocumentChooser from drawing the document again. The branch that
            // sells it at once leaves the mark alone, so that document can still turn up in a
            // later theft.
            doc.ownershipMark = kServing;
            w.gs.freeCargo -= doc.weight;
            Message(w, "Stealing success. " + doc.name.str() + " is in your possesion now");
        } else {
            Message(w, "Stealing success. You have stollen " + doc.name.str() + " and sold it for " +
                           FormatMoney(doc.price));
            Message(w, "Not enough free cargo space");
            Pay(w, doc.price);
        }
    }
    w.gs.moveOrder = kLeaveCountry;
    LowerStanding(w);
    CheckMission(w, 0, kNoEvent);
}

void BankRobbed(World& w) {
    const TEncounter& e = w.Encounter;
    // The robbery is entered as an event before the mission check below.
    AppendEvent(w, kBankRobbed, e.country);
    Pay(w, e.amount);
    w.gs.moveOrder = kLeaveCountry;
    Message(w, "You`ve robbed the bank for " + FormatMoney(e.amount));
    LowerStanding(w);
    CheckMission(w, 0, kBankRobbedHere);
}

void PoliticianRemoved(World& w) {
    const TEncounter& e = w.Encounter;
    Message(w, "Politician has been removed.\nProfit from Contract for this job is:" + FormatMoney(e.amount) +
                   "\nYou must leave the country now.");
    Pay(w, e.amount);
    w.gs.moveOrder = kLeaveCountry;
    LowerStanding(w);
    CheckMission(w, 0, kNoEvent);
}

// Unlike the other deeds, a coup raises the standing and gives no order to leave the country.
void Coup(World& w) {
    const TEncounter& e = w.Encounter;
    RaiseStanding(w);
    Message(w, "Now you have Base and 3 Heavy units in " + CountryName(w, e.country));
    const int country = e.country;
    // A country with a kind 5 station keeps it and its record. Kind 0 gets a new one with the flag
    // true, kinds 1 to 4 get kind 5 with the flag false.
    const int kind = country >= 1 && country <= kCountryCount ? w.Countries[country].stationKind : 0;
    int record = kind == 5 ? w.Countries[country].stationIndex : 0;
    if (kind == 0) record = PlaceStation(w, country, 5, true);
    if (kind >= 1 && kind <= 4) record = PlaceStation(w, country, 5, false);

    // Without a station record to post them at, the new units travel with the agency.
    const int post = record != 0 ? w.gs.location : 0;
    // The last argument of UnitChooser is country 1 for all three units, so the choice does not
    // depend on where the coup took place.
    InsertUnit(w, UnitChooser(w, kArmyCategory, 5, 1), 0, post);
    InsertUnit(w, UnitChooser(w, kAirForce, subtype::kAttackHelicopter, 1), 0, post);
    InsertUnit(w, UnitChooser(w, kHardMercenaries, subtype::kSoldier, 1), 0, post);
    CheckMission(w, 0, kGovernmentOverthrownHere);
}

}  // namespace

// Combat types count from 1 and strength columns from 0, so type 3 is kept in defence[2]. A type
// outside the range has no column and nothing is stored.
void StoreHqPoints(World& w) {
    const TEncounter& e = w.Encounter;
    const int type = e.combatType;
    if (type < 1 || type > kStrengthKinds) return;
    if (e.atStation != 0) {
        const int s = e.country >= 1 && e.country <= kCountryCount ? w.Countries[e.country].stationIndex : 0;
        if (s >= 1 && s <= kMaxStations)
            w.Stations[static_cast<std::size_t>(s)].defence[type - 1] = e.side1.points;
        // Returning here even without a valid station keeps a station's points from being written
        // to the agent or plane.
        return;
    }
    // An air battle's HQ is the cargo plane (the agent when there is none); the station's air
    // defence above is not the agent's to keep.
    if (type == 5) {
        w.UnitSlots[e.side1.planeSlot].strength[kAir] = e.side1.points;
        return;
    }
    // When the agent is not the headquarters, the points belong to nothing lasting and are
    // dropped.
    if (EncounterRowOf(e.code).agentIsHq) w.UnitSlots[0].strength[type - 1] = e.side1.points;
}

void DefeatConsequences(World& w) {
    const TEncounter& e = w.Encounter;
    // Away from a station the defeat costs the mission, except in the tutorial, where only the
    // prompt appears.
    if (e.atStation == 0) {
        if (w.gs.tutorial == 0) w.gs.missionOutcome = kLost;
        ShowPrompt(w, kPromptDead, 0, 0);
        return;
    }
    const int s = e.station;
    const TStation* station =
        s >= 1 && s <= kMaxStations ? &w.Stations[static_cast<std::size_t>(s)] : nullptr;
    // The prompt comes before the removal because it reads the station's country and kind. Without
    // a valid station it falls back to the encounter's country and kind 0.
    ShowPrompt(w, kPromptStationDestroyed, station ? station->country : e.country,
               station ? station->kind : 0);
    if (!station) return;
    // The units posted there fall with the station: left behind, nothing could reach them again
    // and they would still count in the agency's worth.
    const int post = station->country;
    // The loop starts at 1 because slot 0 is the agent, who outlives the station.
    for (int i = 1; i <= kMaxUnitSlots; ++i) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(i)];
        if (u.unit != 0 && u.location == post) DeleteUnit(w, i);
    }
    // The station goes last, since the pointer above refers to its record.
    RemoveStation(w, s);
}

void VictoryConsequences(World& w) {
    const TEncounter& e = w.Encounter;
    switch (EncounterRowOf(e.code).victory) {
        case VictoryEffect::BankRobbed:
            BankRobbed(w);
            break;
        case VictoryEffect::DocumentsStolen:
            Theft(w);
            break;
        case VictoryEffect::PoliticianRemoved:
            PoliticianRemoved(w);
            break;
        case VictoryEffect::GovernmentOverthrown:
            Coup(w);
            break;
        case VictoryEffect::None:
            break;
    }
    // This comes on top of the effect above: beating an enemy group in a raid or on the spot also
    // clears its record.
    if ((IsGroupRaidCode(e.code) || IsGroupHereCode(e.code)) && e.group >= 1 && e.group <= kEnemyGroupCount) {
        TEnemyGroup& g = w.EnemyGroups[e.group];
        // The leader must be compared before it is zeroed below, or a mission aimed at that leader
        // could not be won here.
        if (w.gs.missionType == 2 && g.leader == w.gs.objectiveTarget) w.gs.missionOutcome = kWon;
        g.groupClass = 0;
        g.leader = 0;
        g.position = 0;
    }
}

// Only the prompt is shown; the enemy group's record, the cash and the standing stay as they were.
void RetreatConsequences(World& w) {
    ShowPrompt(w, kPromptEnemyRetreated, 0, 0);
}

}  // namespace dm
