// The read-only commands: the game's tables under their own field names.
#include "engine/queries.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/encounter.h"
#include "combat/prompts.h"
#include "combat/strength.h"
#include "data/world.h"
#include "engine/session.h"
#include "missions/mission_check.h"
#include "missions/scenarios.h"
#include "trade/market.h"
#include "trade/market_prices.h"
#include "trade/station_price_list.h"
#include "travel/travel.h"

namespace dm {

namespace {

// A cell's position is printed as three numbers in a fixed order: grid, depth, lane. Clients read
// them by place, so the order is part of the answer's format.
Json Cell(CellPos p) {
    Json a = Json::Array();
    a.Push(p.grid).Push(p.depth).Push(p.lane);
    return a;
}

// A row outside 1 to kCatalogueCapacity gives an empty name instead of an array access. Battle
// cells rely on this: one whose unit is 0 is printed with the name "".
std::string RowName(const World& w, int row) {
    return row >= 1 && row <= kCatalogueCapacity ? w.Catalogue[static_cast<std::size_t>(row)].name.str()
                                                 : std::string();
}

// One number for each strength kind, in index order; the cast selects Json's int constructor
// whatever the element type is.
Json Strengths(const StrengthVector& s) {
    Json a = Json::Array();
    for (int k = 0; k < kStrengthKinds; ++k) a.Push(static_cast<int>(s[k]));
    return a;
}

Json Scenarios(const World& w) {
    Json list = Json::Array();
    for (int s = 1; s <= kScenarioRecords; ++s) {
        const TScenario* r = ScenarioRecord(w, s);
        // Records that are absent or numbered 0 are left out, so a scenario's place in the list
        // need not match its record; clients should go by "number".
        if (r == nullptr || r->number == 0) continue;
        Json j = Json::Object();
        // The cash is held in thousands and printed in full: 500 becomes 500000. It is widened to
        // long long before the multiplication, so the product is not computed in a narrower type.
        j.Set("number", r->number)
            .Set("name", r->name.str())
            .Set("type", MissionTypeName(r->missionType))
            .Set("days", r->missionDays)
            .Set("cash", static_cast<long long>(r->initialCash) * 1000);
        list.Push(std::move(j));
    }
    return list;
}

Json State(const World& w) {
    // The fields are copied from the game state, apart from two: locationName is looked up from
    // the location, and profit is worked out by AgencyProfit when the query runs.
    const TGameState& gs = w.gs;
    Json names = Json::Array();
    names.Push(gs.names[0].str()).Push(gs.names[1].str());
    Json j = Json::Object();
    j.Set("location", gs.location)
        .Set("locationName", CountryName(w, gs.location))
        .Set("cash", gs.cash)
        .Set("maxCargo", gs.maxCargo)
        .Set("freeCargo", gs.freeCargo)
        .Set("speed", gs.speed)
        .Set("day", gs.day)
        .Set("hour", gs.hour)
        .Set("minute", gs.minute)
        .Set("daysPassed", gs.daysPassed)
        .Set("flightTime", Json::Array().Push(gs.flightTime[0]).Push(gs.flightTime[1]).Push(gs.flightTime[2]))
        .Set("danger", gs.danger)
        .Set("missionType", gs.missionType)
        .Set("missionOutcome", gs.missionOutcome)
        .Set("objectiveTarget", gs.objectiveTarget)
        .Set("objectiveAmount", gs.objectiveAmount)
        .Set("missionDays", gs.missionDays)
        .Set("initialCapital", gs.initialCapital)
        .Set("moveOrder", gs.moveOrder)
        .Set("actionsAllowed", gs.actionsAllowed)
        .Set("score", gs.score)
        .Set("scenario", gs.scenario)
        .Set("missionName", gs.missionName.str())
        .Set("tutorial", gs.tutorial)
        .Set("names", std::move(names))
        .Set("profit", AgencyProfit(w));
    return j;
}

Json Units(const World& w) {
    Json list = Json::Array();
    // Slot 0 is included here, unlike in the deployable list of EncounterDetails, which starts at
    // 1.
    for (int slot = 0; slot <= kMaxUnitSlots; ++slot) {
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        // A unit of 0 marks an empty slot. Gaps are not printed, so each entry carries its slot
        // number: with slots 1 and 3 filled, the list has two entries, for 1 and 3.
        if (u.unit == 0) continue;
        Json j = Json::Object();
        j.Set("slot", slot)
            .Set("unit", u.unit)
            .Set("name", w.Catalogue[u.unit].name.str())
            .Set("category", u.category)
            .Set("subtype", u.subtype)
            .Set("location", u.location)
            .Set("strength", Strengths(u.strength))
            .Set("experience", u.experience)
            .Set("rank", u.rank)
            .Set("cargoTonnes", u.cargoTonnes)
            .Set("capturedMark", u.capturedMark)
            .Set("value", u.value);
        list.Push(std::move(j));
    }
    return list;
}

// A catalogue row's trading fields; the market's rows carry no offer.
Json& AddRow(Json& j, const TCatalogueRecord& r, bool withOffer = true) {
    // The fields are added to the caller's object and the same object is returned, so the caller
    // can put keys in front of them, as "lot" is in Cargo, and chain more behind.
    j.Set("index", r.index)
        .Set("name", r.name.str())
        .Set("category", r.category)
        .Set("subtype", r.subtype)
        .Set("grade", r.grade)
        .Set("price", r.price);
    // Without an offer the key is missing altogether, not null; when present it stands between
    // price and quantity.
    if (withOffer) j.Set("offer", r.offer);
    return j.Set("quantity", r.quantity).Set("weight", r.weight);
}

Json Cargo(World& w) {
    // The offers are refreshed before the lots are read, so that the printed ones are current.
    // This is why the function needs a World it may change.
    RefreshCargoOffers(w);
    Json list = Json::Array();
    // Lots are counted from 1 up to and including count(), and the same number is printed as
    // "lot".
    for (int lot = 1; lot <= w.CargoHold.count(); ++lot) {
        Json j = Json::Object();
        j.Set("lot", lot);
        list.Push(std::move(AddRow(j, w.CargoHold[lot])));
    }
    return list;
}

Json Market(World& w) {
    // The rows are built afresh before they are read, in the view of all items. The row numbers
    // printed below refer to this list, so another view built later may give the same number to a
    // different item.
    BuildMarketRows(w, MarketView::AllItems);
    Json list = Json::Array();
    for (int row = 1; row <= w.MarketRows.count(); ++row) {
        const TCatalogueRecord& r = w.MarketRows[row];
        // The buttons are asked for by row number, not by catalogue index, so this must come after
        // the rows are built.
        const MarketButtons b = MarketButtonsFor(w, row);
        Json j = Json::Object();
        // Set and AddRow both return j itself, so the whole chain fills one object: the row number
        // first, then the trading fields, then the three flags.
        AddRow(j.Set("row", row), r, false).Set("buy", b.buy).Set("buyFive", b.buyFive).Set("hire", b.hire);
        list.Push(std::move(j));
    }
    return list;
}

Json Stations(const World& w) {
    Json list = Json::Array();
    for (int s = 1; s <= kMaxStations; ++s) {
        const TStation& st = w.Stations[static_cast<std::size_t>(s)];
        // A kind of 0 marks an unused station record. It is skipped before the country and kind
        // names are looked up, and the station number keeps the remaining entries identifiable.
        if (st.kind == 0) continue;
        Json j = Json::Object();
        j.Set("station", s)
            .Set("country", st.country)
            .Set("countryName", CountryName(w, st.country))
            .Set("kind", st.kind)
            .Set("kindName", w.StationKinds[st.kind].name.str())
            .Set("defence", Strengths(st.defence))
            .Set("fullDefence", Strengths(st.fullDefence));
        list.Push(std::move(j));
    }
    return list;
}

Json Groups(const World& w) {
    Json list = Json::Array();
    for (int g = 1; g <= kEnemyGroupCount; ++g) {
        const TEnemyGroup& e = w.EnemyGroups[static_cast<std::size_t>(g)];
        // A group without a leader is an unused record and is skipped.
        if (e.leader == 0) continue;
        Json lines = Json::Array();
        for (const TEnemyLine& l : e.lines) {
            // Empty lines are dropped one by one; a group with a leader but no filled line is
            // still listed, with "lines" as an empty array.
            if (l.count == 0) continue;
            Json lj = Json::Object();
            lj.Set("count", l.count)
                .Set("category", l.category)
                .Set("subtype", l.subtype)
                .Set("grade", l.grade)
                .Set("unitType", l.unitType);
            lines.Push(std::move(lj));
        }
        Json j = Json::Object();
        j.Set("group", g)
            .Set("groupClass", e.groupClass)
            .Set("leader", e.leader)
            .Set("leaderName", w.Catalogue[e.leader].name.str())
            .Set("position", e.position)
            .Set("aggressive", e.aggressive)
            .Set("lines", std::move(lines))
            .Set("homeArea", e.homeArea)
            .Set("nationality", e.nationality);
        list.Push(std::move(j));
    }
    return list;
}

Json Countries(const World& w) {
    Json list = Json::Array();
    for (int c = 1; c <= kCountryCount; ++c) {
        const TCountryRecord& r = w.Countries[static_cast<std::size_t>(c)];
        Json neighbours = Json::Array();
        // Zeros are unused places in the fixed-size list. The element is a byte, which promotes to
        // int when Json picks a constructor, so it prints as a number and not as a character.
        for (const std::uint8_t n : r.neighbours)
            if (n != 0) neighbours.Push(n);
        Json j = Json::Object();
        // No country is skipped, so the entry with index c is always at place c - 1 of the array.
        j.Set("index", c)
            .Set("name", r.name.str())
            .Set("continent", r.continent)
            .Set("worldPoint", Json::Array().Push(r.worldPoint.x).Push(r.worldPoint.y))
            .Set("neighbours", std::move(neighbours))
            .Set("politicalStatus", r.politicalStatus)
            .Set("opponent", r.opponent)
            .Set("standing", r.standing)
            .Set("stationKind", r.stationKind)
            .Set("priceDrift", r.priceDrift)
            .Set("wealthLevel", r.wealthLevel);
        list.Push(std::move(j));
    }
    return list;
}

Json CatalogueRow(const World& w, int row) {
    // The row is used as an index without a check; QueryCatalogue passes it through CatalogueArg
    // first, and a new caller must do the same.
    const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
    Json selling = Json::Array();
    // As with the neighbours of a country, zeros are unused places and are not printed.
    for (const std::uint8_t c : r.sellingCountries)
        if (c != 0) selling.Push(c);
    Json j = Json::Object();
    AddRow(j, r)
        .Set("subtypeName", SubtypeName(w, row))
        .Set("strength", Strengths(r.strength))
        .Set("cargoTonnes", r.cargoTonnes)
        .Set("speed", r.speed)
        .Set("homeCountry", r.homeCountry)
        .Set("isIndividual", r.isIndividual)
        .Set("ownershipMark", r.ownershipMark)
        .Set("sellingCountries", std::move(selling));
    return j;
}

Json Prices(const World& w, int row) {
    Json list = Json::Array();
    // The entries keep the order in which StationPriceList returns them; nothing is sorted or
    // filtered here.
    for (const StationPriceEntry& e : StationPriceList(w, row)) {
        Json j = Json::Object();
        j.Set("country", e.country)
            .Set("countryName", CountryName(w, e.country))
            .Set("price", e.price)
            .Set("profit", e.profit);
        list.Push(std::move(j));
    }
    return list;
}

// The statistics page opened from the map; like the page, it stores the score in gs.score.
Json Statistics(World& w) {
    const MissionStatistics st = CollectStatistics(w);
    const MissionScore sc = ComputeScore(w, false);
    // Prints a list of whole numbers as an array; an empty list becomes [], so its key is still
    // there for the client.
    auto list = [](const std::vector<int>& v) {
        Json a = Json::Array();
        for (int x : v) a.Push(x);
        return a;
    };
    Json j = Json::Object();
    // The casts to long long settle which Json constructor is taken, so these sums are printed as
    // whole numbers whatever type they are kept in.
    j.Set("title", MissionEndTitle(w, false))
        .Set("initialCapital", st.initialCapital)
        .Set("cash", st.cash)
        .Set("cargoValue", static_cast<long long>(st.cargoValue))
        .Set("stationsValue", static_cast<long long>(st.stationsValue))
        .Set("unitsValue", static_cast<long long>(st.unitsValue))
        .Set("destroyedUnits", list(st.destroyedUnits))
        .Set("banksRobbed", list(st.banksRobbed))
        .Set("profit", sc.profit)
        .Set("destroyedValue", static_cast<long long>(sc.destroyedValue))
        .Set("score", sc.score)
        .Set("scoreLine", ScoreLine(sc));
    return j;
}

// Miles and flight time from the agency's country to every country, at the agency's speed.
Json Distances(const World& w) {
    Json list = Json::Array();
    // The agency's own country is in the list too, so entry c is at place c - 1 here as well.
    for (int c = 1; c <= kCountryCount; ++c) {
        // The location is handed on as a country number, which is why QueryDistances refuses to
        // run while it is outside 1 to kCountryCount.
        const int miles = CountryDistance(w, w.gs.location, c);
        Json j = Json::Object();
        j.Set("country", c)
            .Set("name", CountryName(w, c))
            .Set("miles", miles)
            .Set("minutes", FlightTime(miles, w.gs.speed).TotalMinutes());
        list.Push(std::move(j));
    }
    return list;
}

// The mission's event log, oldest first.
Json EventLog(const World& w) {
    Json list = Json::Array();
    // Entry 0 is no event: its value holds how many entries are in use. With a value of 3, entries
    // 1 to 3 are read; a count beyond the capacity is cut to it, so the loop stays within the log.
    const int used = std::min<int>(w.EventLog[0].value, kEventLogCapacity);
    for (int i = 1; i <= used; ++i) {
        const TEventEntry& e = w.EventLog[static_cast<std::size_t>(i)];
        // The kind decides what the value means: a catalogue row for a destroyed unit, a country
        // otherwise. The name below is looked up to match.
        const bool destroyed = e.kind == kEnemyUnitDestroyed;
        Json j = Json::Object();
        // A kind that is neither of the two known here gets an empty "event", but its number is
        // still printed, so the entry is not lost.
        j.Set("kind", e.kind)
            .Set("event", destroyed               ? "enemyUnitDestroyed"
                          : e.kind == kBankRobbed ? "bankRobbed"
                                                  : "")
            .Set("value", e.value)
            .Set("name", destroyed ? RowName(w, e.value) : CountryName(w, e.value));
        list.Push(std::move(j));
    }
    return list;
}

Json Headquarters(const World& w) {
    Json list = Json::Array();
    int side = 1;
    // The pointers are walked in the order side1, side2, which is what makes the running number
    // match the side.
    for (const TSide* s : {&w.Encounter.side1, &w.Encounter.side2}) {
        Json j = Json::Object();
        j.Set("side", side++)
            .Set("names", Json::Array().Push(s->name1.str()).Push(s->name2.str()))
            .Set("points", s->points);
        list.Push(std::move(j));
    }
    return list;
}

Json HqPoints(const World& w) {
    // Push returns a reference to the temporary array, and the return copies it while the
    // temporary is still alive. The order is side 1, then side 2.
    return Json::Array().Push(w.Encounter.side1.points).Push(w.Encounter.side2.points);
}

const TBattleCell& CellOf(const TBattleGrid& grid, CellPos p) {
    // The cell is taken from the grid passed in, not from the world. The strike entries need this
    // to describe the moment before the strike, while CellAt gives the cells as they are now.
    return grid[static_cast<std::size_t>(BattleCellIndex(p.grid, p.depth, p.lane))];
}

// What every strike entry starts with: who struck from where, and whom (read as the cells stood
// when the strike began).
Json StrikeStart(const World& w, const TBattleGrid& before, const char* kind, CellPos attacker,
                 CellPos target) {
    const TBattleCell& a = CellOf(before, attacker);
    Json j = Json::Object();
    j.Set("kind", kind)
        .Set("side", a.owner)
        .Set("attacker", Cell(attacker))
        .Set("unit", a.unit)
        .Set("name", RowName(w, a.unit))
        .Set("target", Cell(target));
    // A headquarters is not a unit in a cell, so it is not looked up and the entry ends without
    // targetUnit and targetName. Clients can tell the two forms apart by "kind".
    if (target.depth == kHqDepth) return j;
    const TBattleCell& t = CellOf(before, target);
    // Set returns a reference to the local j, so the return makes a copy of it.
    return j.Set("targetUnit", t.unit).Set("targetName", RowName(w, t.unit));
}

const char* OutcomeName(int outcome) {
    switch (outcome) {
        case kDestroyed:
            return "destroyed";
        case kBeatenDown:
            return "beatenDown";
        // Any code other than the two above counts as survived, so a new outcome needs its own
        // case here.
        default:
            return "survived";
    }
}

// Reads a row argument; false (with the error set) when it is not a catalogue row.
bool CatalogueArg(const World& w, const std::string& text, int& row, std::string& error) {
    // The upper limit is the number of rows in the catalogue now, not its capacity, and the error
    // text names the same limit. The row is written on success alone and the error on failure
    // alone.
    const int count = CatalogueCount(w);
    long long v = 0;
    // At most six digits and nothing else are let through, so stoll can neither throw nor
    // overflow. "-1", "12a" and "1234567" are refused, while "007" is read as 7.
    bool good = !text.empty() && text.size() <= 6;
    for (const char c : text) good = good && c >= '0' && c <= '9';
    if (good) v = std::stoll(text);
    if (!good || v < 1 || v > count) {
        error = "ROW must be a whole number from 1 to " + std::to_string(count);
        return false;
    }
    row = static_cast<int>(v);
    return true;
}

}  // namespace

namespace engine {

Json Battlefield(const World& w) {
    Json cells = Json::Array();
    // Empty cells are printed too, with unit 0 and an empty name, so the array always has
    // kBattleCells entries in cell index order.
    for (int i = 0; i < kBattleCells; ++i) {
        const CellPos p = CellPosOf(i);
        const TBattleCell& c = CellAt(w, p);
        Json j = Json::Object();
        j.Set("grid", p.grid)
            .Set("depth", p.depth)
            .Set("lane", p.lane)
            .Set("owner", c.owner)
            .Set("unit", c.unit)
            .Set("name", RowName(w, c.unit))
            .Set("strength", c.strength)
            .Set("experience", c.experience)
            .Set("rank", c.rank)
            .Set("frameSide", c.frameSide)
            .Set("planMark", c.planMark)
            .Set("slot", c.slot);
        cells.Push(std::move(j));
    }
    Json j = Json::Object();
    // The points of both sides appear twice: "hq" is the bare pair that BattleTurn also sends,
    // while "headquarters" gives them with the side numbers and names.
    j.Set("code", w.Encounter.code)
        .Set("combatType", w.Encounter.combatType)
        .Set("phase", w.gs.combatPhase)
        .Set("cells", std::move(cells))
        .Set("hq", HqPoints(w))
        .Set("headquarters", Headquarters(w))
        .Set("turn", w.Encounter.turn)
        .Set("result", w.Encounter.result);
    return j;
}

Json BattleTurn(const World& w) {
    // The short form of Battlefield: the turn and the points, under the same keys, without the
    // cells.
    Json j = Json::Object();
    j.Set("turn", w.Encounter.turn).Set("hq", HqPoints(w));
    return j;
}

Json EncounterDetails(const World& w, const EncounterDialog& dialog, const std::vector<int>& strip) {
    const TEncounter& e = w.Encounter;
    const CombatTitleText title = CombatTitle(w);
    Json lines = Json::Array();
    // Empty lines are kept here, so the array follows the dialog line by line; NoticeText, by
    // contrast, drops them.
    for (const std::string& l : dialog.Lines()) lines.Push(l);
    Json buttons = Json::Array();
    for (const DialogButton* b : {&dialog.Bt1(), &dialog.Bt2(), &dialog.Bt3()}) {
        // Hidden buttons are left out, so a place in the array is not a button number: when the
        // second is hidden, the third moves up to second place. A disabled button stays, marked by
        // "enabled".
        if (!b->visible) continue;
        Json j = Json::Object();
        j.Set("caption", b->caption).Set("enabled", b->enabled);
        buttons.Push(std::move(j));
    }
    Json forces = Json::Array();
    for (const TForceLine& f : e.forces) {
        // Unused lines are skipped before their unit is used as a catalogue index.
        if (f.count == 0) continue;
        const TCatalogueRecord& r = w.Catalogue[f.unit];
        Json j = Json::Object();
        j.Set("category", f.category)
            .Set("count", f.count)
            .Set("unit", f.unit)
            .Set("name", RowName(w, f.unit))
            .Set("grade", r.grade)
            .Set("strength", Strengths(r.strength));
        forces.Push(std::move(j));
    }
    Json deployable = Json::Array();
    for (const int slot : strip) {
        // The strip may hold numbers that are no unit slot; they are dropped before UnitSlots is
        // indexed. The slot number is printed because the list then no longer matches the strip
        // place by place.
        if (slot < 1 || slot > kMaxUnitSlots) continue;
        const TUnitSlot& u = w.UnitSlots[static_cast<std::size_t>(slot)];
        Json j = Json::Object();
        // The strength comes from DeployStrength for this slot, whereas "forces" above prints the
        // catalogue's strengths as an array; the same key has two forms in one answer.
        j.Set("slot", slot)
            .Set("unit", u.unit)
            .Set("name", RowName(w, u.unit))
            .Set("strength", DeployStrength(w, slot));
        deployable.Push(std::move(j));
    }
    Json info = Json::Object();
    // Some keys differ from the fields behind them: "sides" is the title's sideLine and "level" is
    // forceLevel. Clients depend on the keys, so renaming a field must not change them.
    info.Set("code", e.code)
        .Set("title", title.title)
        .Set("sides", title.sideLine)
        .Set("stage", dialog.Stage())
        .Set("lines", std::move(lines))
        .Set("buttons", std::move(buttons))
        .Set("kind", e.kind)
        .Set("combatType", e.combatType)
        .Set("country", e.country)
        .Set("otherCountry", e.otherCountry)
        .Set("mode", e.mode)
        .Set("enemyAttacks", e.enemyAttacks)
        .Set("atStation", e.atStation)
        .Set("station", e.station)
        .Set("group", e.group)
        .Set("amount", e.amount)
        .Set("forces", std::move(forces))
        .Set("level", e.forceLevel)
        .Set("playerUnitCount", e.playerUnitCount)
        .Set("deployable", std::move(deployable))
        .Set("headquarters", Headquarters(w));
    return info;
}

Json StrikeEntry(const World& w, const TBattleGrid& before, CellPos attacker, CellPos target, int damage,
                 int outcome) {
    // Two moments meet in this entry: before tells who fought, while w tells what is left. It must
    // therefore be built after the strike has been applied to w, with a copy of the grid taken
    // earlier.
    Json j = StrikeStart(w, before, target.depth == kHqDepth ? "hq" : "fight", attacker, target);
    if (target.depth == kHqDepth) {
        // The grid of the target decides whose headquarters was hit: grid 1 belongs to side 1, any
        // other to side 2. The remainder is called pointsLeft here and strengthLeft for a unit.
        const TSide& s = target.grid == 1 ? w.Encounter.side1 : w.Encounter.side2;
        return j.Set("damage", damage).Set("outcome", OutcomeName(outcome)).Set("pointsLeft", s.points);
    }
    // What is left of the target: a beaten unit may since have been pushed a cell back.
    const int left = outcome == kSurvived ? CellAt(w, target).strength : outcome == kBeatenDown ? 1 : 0;
    // The number left follows the outcome: a survivor's strength is read from its cell as it
    // stands now, a beaten unit is given as 1, and a destroyed one as 0.
    return j.Set("damage", damage).Set("outcome", OutcomeName(outcome)).Set("strengthLeft", left);
}

Json ConversionEntry(const World& w, const TBattleGrid& before, CellPos woman, CellPos target, bool won) {
    // The entry starts like a strike's but ends with "won" alone: it has no damage, outcome or
    // strengthLeft.
    Json j = StrikeStart(w, before, "conversion", woman, target);
    return j.Set("won", won);
}

std::string NoticeText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        // Skipping empty lines first keeps double spaces out of the text: "A", "", "B" becomes "A
        // B". When there is nothing but empty lines the result is empty.
        if (l.empty()) continue;
        if (!text.empty()) text += ' ';
        text += l;
    }
    return text;
}

std::string PromptNotice(const World& w, int code, int p1, int p2) {
    const PromptContent c = PromptTexts(w, code, p1, p2);
    // The lines are copied into a vector through their iterators, because NoticeText takes a
    // vector and the prompt may keep them in another container.
    return NoticeText(std::vector<std::string>(c.lines.begin(), c.lines.end()));
}

}  // namespace engine

namespace {

// The queries that answer with one table of the game under their own name.
struct TableQuery {
    std::string_view name;
    // The world is passed as changeable because Cargo and Market update it before they read it.
    Json (*answer)(World&);
};
// Wraps a function that takes a const World so that it fits the pointer type in TableQuery. F is a
// template argument, so each function gets its own wrapper with a plain address that the constexpr
// table can hold.
template <Json (*F)(const World&)>
Json Reading(World& w) {
    return F(w);
}
// A name here serves twice, as the command word that Query compares and as the key of the answer.
// Names must differ from one another, since Query does not stop at the first match.
constexpr TableQuery kTableQueries[] = {
    {"scenarios", Reading<Scenarios>},
    {"state", Reading<State>},
    {"units", Reading<Units>},
    {"cargo", Cargo},
    {"stations", Reading<Stations>},
    {"groups", Reading<Groups>},
    {"countries", Reading<Countries>},
    {"market", Market},
    {"battle", Reading<engine::Battlefield>},
    {"log", Reading<EventLog>},
};

}  // namespace

void EngineSession::Query(const Args& args) {
    // The command word itself is args[0]; a word that is not in the table adds no field and raises
    // no error here.
    for (const TableQuery& q : kTableQueries)
        if (args[0] == q.name) fields_.Set(std::string(q.name), q.answer(*w_));
}

void EngineSession::QueryDistances(const Args&) {
    const World& w = *w_;
    // A location that is no country means that no mission is running. The check comes first
    // because Distances measures from this location.
    if (w.gs.location < 1 || w.gs.location > kCountryCount)
        return Fail("no mission is running: start one first");
    // The starting country and the speed are sent along, as the miles depend on the one and the
    // minutes on both.
    fields_.Set("from", w.gs.location).Set("speed", w.gs.speed).Set("distances", Distances(w));
}

void EngineSession::QueryStatistics(const Args&) {
    World& w = *w_;
    // Checked before Statistics runs, because that call stores a score in the game state; a
    // refused query leaves the state as it was.
    if (w.gs.scenario == 0) return Fail("no mission is running: start one first");
    fields_.Set("statistics", Statistics(w));
}

void EngineSession::QueryCatalogue(const Args& args) {
    const World& w = *w_;
    int row = 0;
    std::string error;
    // The word after the command must be present in args. CatalogueArg has already worded the
    // error, so it is passed on as it is, and no field is set.
    if (!CatalogueArg(w, args[1], row, error)) return Fail(error);
    fields_.Set("catalogue", CatalogueRow(w, row));
}

void EngineSession::QueryPrices(const Args& args) {
    const World& w = *w_;
    int row = 0;
    std::string error;
    // The same check as for the catalogue query, so both commands accept the same rows and refuse
    // the others with the same message.
    if (!CatalogueArg(w, args[1], row, error)) return Fail(error);
    fields_.Set("title", StationPriceTitle(w, row)).Set("prices", Prices(w, row));
}

}  // namespace dm
