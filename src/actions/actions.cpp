/*
 * Runs player actions by calling the game's rules and reporting them, as lines of text, to the
 * recorder kept in the world's hooks. The moment of the report matters: a simple action calls its
 * rule first and reports only a success, while one that may ask questions reports itself first.
 * Places in a list are turned into stock places or unit slots before the rule runs, since the rule
 * is handed the same world or lists and may change them. No state is kept here: it lives in the
 * world and the objects passed in.
 */
#include "actions/actions.h"

#include <memory>
#include <span>
#include <utility>

#include "actions/wiring.h"
#include "base/text_codec.h"
#include "combat/encounter.h"
#include "data/world.h"
#include "missions/mission_check.h"
#include "missions/scenarios.h"
#include "persistence/character_choice.h"
#include "persistence/saved_game.h"
#include "trade/market_prices.h"
#include "trade/stations.h"

namespace dm::act {

namespace {

void Record(World& w, const std::string& line) {
    if (w.hooks.recordAction) w.hooks.recordAction(w, line);
}

// Each number brings its own leading space, so Words("buy", {3, 5}) gives "buy 3 5" with nothing
// trailing.
std::string Words(std::string_view name, std::initializer_list<long long> numbers) {
    std::string line(name);
    for (const long long n : numbers) line += " " + std::to_string(n);
    return line;
}

// The engine's market rows are the whole stock: a row of the view shown is recorded as the goods'
// place in the stock.
int StockRow(const World& w, int row) {
    // Callers translate the row before the rule has checked it, so a row out of range comes back
    // unchanged instead of indexing past the rows.
    if (row < 1 || row > w.MarketRows.count()) return row;
    // Matched by catalogue index: if row 2 of the view shows goods that stand ninth in the stock,
    // the result is 9.
    for (int i = 1; i <= w.MarketStock.count(); ++i)
        if (w.MarketStock[i].index == w.MarketRows[row].index) return i;
    return row;
}

// The unit slot at a place of one of the station screen's lists (0: no such place).
int SlotAt(std::span<const int> places, int place) {
    return place >= 0 && place < static_cast<int>(places.size()) ? places[static_cast<std::size_t>(place)]
                                                                 : 0;
}

struct NamedOperation {
    int code;
    std::string_view name;
};
// Both lookups below read this one table, so a name and its code cannot drift apart.
constexpr NamedOperation kOperations[] = {
    {code::kBankRobbery, "bank"},
    {code::kTheft, "theft"},
    {code::kElimination, "murder"},
    {code::kCoup, "coup"},
};

}  // namespace

void SetRecorder(World& w, Recorder recorder) {
    w.hooks.recordAction = std::move(recorder);
}

std::string_view OperationName(int operation) {
    for (const NamedOperation& o : kOperations)
        if (o.code == operation) return o.name;
    return {};
}

int OperationByName(std::string_view name) {
    // The match is exact, including case: "bank" is found, "Bank" gives 0.
    for (const NamedOperation& o : kOperations)
        if (o.name == name) return o.code;
    return 0;
}

// The actions that open no modal step are recorded once they went ahead.

Verdict CanStart(const World& w, int scenario) {
    const TScenario* record = ScenarioRecord(w, scenario);
    if (record == nullptr || record->number == 0)
        return Verdict::No("there is no scenario " + std::to_string(scenario));
    return Verdict::Yes();
}

Verdict Start(World& w, int scenario, int character, const std::string& player, const std::string& company) {
    // Checked before the reset, so an unknown scenario leaves the running game untouched.
    if (Verdict may = CanStart(w, scenario); !may) return may;
    NewWorld(w);
    // The character is tried only once the mission is selected. If either step fails, the second
    // NewWorld clears what the first steps had set up, and no "start" line has been recorded.
    if (!SelectMission(w, scenario) || !ChooseCharacter(w, character, player, company)) {
        NewWorld(w);
        return Verdict::No("the mission could not be started");
    }
    return Verdict::Yes();
}

bool SelectMission(World& w, int row) {
    return StartSelectedMission(w, row);
}

// The scenario is read from the world, where the earlier mission selection left it, because only
// the character is passed in here. Scenario 5 with character 2 is recorded as "start 5 2
// Player|Company".
bool ChooseCharacter(World& w, int character, const std::string& player, const std::string& company) {
    if (!ConfirmCharacter(w, character, player, company)) return false;
    // The engine reads its lines as UTF-8; the names are kept in the game's code page.
    Record(w, Words("start", {w.gs.scenario, character}) + " " + Cp1252ToUtf8(player) + "|" +
                  Cp1252ToUtf8(company));
    return true;
}

void NewGame(World& w) {
    // Recorded first, so that the recorder still sees the game being left.
    Record(w, "newworld");
    NewWorld(w);
}

Verdict Buy(World& w, int row, int n) {
    // Taken before the purchase, so the record holds the place the goods had when the player chose
    // them.
    const int stockRow = StockRow(w, row);
    const Verdict done = BuyAsCargo(w, row, n);
    if (done) Record(w, Words("buy", {stockRow, n}));
    return done;
}

HireResult Hire(World& w, int row, const std::function<bool(World&, int row)>& confirm) {
    const int stockRow = StockRow(w, row);
    // An unset confirm counts as a yes. Inside the lambda, r is the row, not the result being
    // declared.
    const HireResult r =
        HireSelectedRow(w, row, [&](World& world, int r) { return !confirm || confirm(world, r); });
    if (r.slot > 0) Record(w, Words("hire", {stockRow}));
    return r;
}

SaleResult Sell(World& w, int lot, int n, MarketView view, const TradeHooks& hooks) {
    // The dm:: prefix selects the trading rule; the bare name would also match this function.
    const SaleResult r = dm::Sell(w, lot, n, view, hooks);
    if (r.verdict) Record(w, Words("sell", {lot, n}));
    return r;
}

SaleResult SellAll(World& w, int lot, MarketView view, const TradeHooks& hooks) {
    const SaleResult r = dm::SellAll(w, lot, view, hooks);
    // Selling all of lot 2 is recorded as "sell 2 all", with no quantity.
    if (r.verdict) Record(w, Words("sell", {lot}) + " all");
    return r;
}

Verdict BuyStation(World& w, int kind, const TradeHooks& hooks) {
    const Verdict done = dm::BuyStation(w, kind);
    if (!done) return done;
    Record(w, Words("station", {kind}));
    // Runs after the record, so anything the mission check itself records follows the "station"
    // line.
    RunCheckMission(w, hooks);
    return done;
}

Verdict PostToStation(World& w, StationTransfer& lists, int escortPlace, const TradeHooks& hooks) {
    // Read before the move, while escortPlace still refers to the list the player chose from. The
    // record names the unit slot, not the place in the list.
    const int slot = SlotAt(lists.escort, escortPlace);
    const Verdict done = MoveToStation(w, lists, escortPlace, hooks);
    if (done) Record(w, Words("tostation", {slot}));
    return done;
}

Verdict TakeBack(World& w, StationTransfer& lists, int stationPlace, const TradeHooks& hooks) {
    const int slot = SlotAt(lists.station, stationPlace);
    const Verdict done = MoveToEscort(w, lists, stationPlace, hooks);
    if (done) Record(w, Words("toescort", {slot}));
    return done;
}

// The actions below open modal steps (questions, flights, encounters): they are recorded before
// they act, so that the answers of their steps follow them in the record.
Verdict Repair(World& w, int slot, const TradeHooks& hooks) {
    // Code 0 means there is no question to ask, so nothing is recorded, but the rule below is
    // still called and supplies the result.
    if (RepairQuestion(w, slot).code != 0) Record(w, Words("repair", {slot}));
    return RepairSelectedUnit(w, slot, hooks);
}

UnitSaleResult SellUnit(World& w, int slot, const TradeHooks& hooks) {
    if (SaleQuestion(w, slot).code != 0) Record(w, Words("sellunit", {slot}));
    return SellSelectedUnit(w, slot, hooks);
}

TravelOutcome Travel(World& w, Ui& ui, int destination) {
    // A country out of range or the present location is not recorded, yet still goes to
    // dm::Travel, which decides the outcome.
    if (destination >= 1 && destination <= kCountryCount && destination != w.gs.location)
        Record(w, Words("travel", {destination}));
    return dm::Travel(w, ui, destination, GameDayHooks());
}

Verdict Operation(World& w, int operation, const OperationRun& run) {
    if (std::string refusal = OperationRefusal(w, operation); !refusal.empty()) return Verdict::No(refusal);
    Record(w, "op " + std::string(OperationName(operation)));
    if (run) run(w, operation);
    // Applied even when run is unset or the player backed out of the question, since run reports
    // nothing back.
    ApplyLeaveOrder(w);
    return Verdict::Yes();
}

Verdict Operation(World& w, Ui& ui, int operation, const OperationConfirm& confirm) {
    bool done = false;
    // The inner verdict says only that the operation was allowed; done says whether it was carried
    // through. A refusal keeps its text, while an allowed operation that was not carried through
    // becomes a No without text, its "op" line already recorded.
    const Verdict v = Operation(
        w, operation, [&](World& world, int op) { done = RunAgencyOperation(world, ui, op, confirm); });
    return v && !done ? Verdict::No() : v;
}

FileResult Save(World& w, const std::string& path) {
    const FileResult r = SaveGame(w, path);
    if (r) Record(w, "save " + path);
    return r;
}

FileResult Load(World& w, const std::string& path) {
    // The game loads into a new world, as the menu does after every mission: what a saved game
    // does not hold (the score, the tutorial switch) must not come over from the last mission.
    // A refused file leaves the running game as it was.
    auto loaded = std::make_unique<World>(w);
    NewWorld(*loaded);
    const FileResult r = LoadGame(*loaded, path);
    if (!r) return r;
    // Assigned into the same World object, so references to w held by callers still refer to the
    // running game. The flag below must come after this, or the move would overwrite it.
    w = std::move(*loaded);
    w.gs.loadedGame = 1;
    BuildMarketStock(w);
    Record(w, "load " + path);
    return r;
}

bool Answer(World& w, bool yes) {
    Record(w, yes ? "answer yes" : "answer no");
    return yes;
}

void EncounterYes(World& w, Ui& ui, EncounterDialog& dialog) {
    Record(w, "answer yes");
    dialog.Accept(w, ui);
}

void EncounterNo(World& w, EncounterDialog& dialog) {
    Record(w, "answer no");
    dialog.Decline(w);
}

bool EncounterOk(World& w, Ui& ui, EncounterDialog& dialog) {
    Record(w, "answer ok");
    return dialog.Ok(w, ui);
}

bool EncounterContinue(World& w, EncounterDialog& dialog) {
    Record(w, "continue");
    return dialog.Click();
}

std::string Deploy(World& w, BattleContext& battle, DeployStrip& strip, int place, CellPos cell) {
    // Looked up before the drop, which is handed the strip and may change it.
    const int slot = strip.SlotAtPlace(place);
    std::string refusal = DeployFromStrip(w, battle, strip, place, cell);
    if (refusal.empty()) Record(w, Words("place", {slot, cell.depth, cell.lane}));
    return refusal;
}

void FinishDeploy(World& w) {
    Record(w, "finishdeploy");
    FinishDeployment(w);
}

std::string Arrange(World& w, BattleContext& battle, CellPos from, CellPos to) {
    // The drop is tried only if the unit may be picked up, and the first refusal is the one
    // returned. A move from depth 1, lane 2 to depth 3, lane 4 is recorded as "swap 1 2 3 4".
    std::string refusal = CanPickUp(w, from);
    if (refusal.empty()) refusal = ArrangeDrop(w, battle, from, to);
    if (refusal.empty()) Record(w, Words("swap", {from.depth, from.lane, to.depth, to.lane}));
    return refusal;
}

TurnEnd Fight(World& w, BattleContext& battle) {
    Record(w, "fight");
    return PlayTurn(w, battle);
}

}  // namespace dm::act
