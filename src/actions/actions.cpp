#include "actions/actions.h"

#include <memory>
#include <span>
#include <utility>

#include "actions/wiring.h"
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

std::string Words(std::string_view name, std::initializer_list<long long> numbers) {
    std::string line(name);
    for (const long long n : numbers) line += " " + std::to_string(n);
    return line;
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
    for (const NamedOperation& o : kOperations)
        if (o.name == name) return o.code;
    return 0;
}

Verdict CanStart(const World& w, int scenario) {
    const TScenario* record = ScenarioRecord(w, scenario);
    if (record == nullptr || record->number == 0)
        return Verdict::No("there is no scenario " + std::to_string(scenario));
    return Verdict::Yes();
}

Verdict Start(World& w, int scenario, int character, const std::string& player, const std::string& company) {
    if (Verdict may = CanStart(w, scenario); !may) return may;
    Record(w, Words("start", {scenario, character}) + " " + player + "|" + company);
    NewWorld(w);
    if (!StartSelectedMission(w, scenario) || !ConfirmCharacter(w, character, player, company)) {
        NewWorld(w);
        return Verdict::No("the mission could not be started");
    }
    return Verdict::Yes();
}

void NewGame(World& w) {
    Record(w, "newworld");
    NewWorld(w);
}

// The trades and transfers open no modal step: they are recorded once they went ahead.
Verdict Buy(World& w, int row, int n) {
    const Verdict done = BuyAsCargo(w, row, n);
    if (done) Record(w, Words("buy", {row, n}));
    return done;
}

HireResult Hire(World& w, int row, const std::function<bool(World&, int row)>& confirm) {
    const HireResult r =
        HireSelectedRow(w, row, [&](World& world, int r) { return !confirm || confirm(world, r); });
    if (r.slot > 0) Record(w, Words("hire", {row}));
    return r;
}

SaleResult Sell(World& w, int lot, int n, MarketView view) {
    const SaleResult r = dm::Sell(w, lot, n, view, GameTradeHooks());
    if (r.verdict) Record(w, Words("sell", {lot, n}));
    return r;
}

SaleResult SellAll(World& w, int lot, MarketView view) {
    const SaleResult r = dm::SellAll(w, lot, view, GameTradeHooks());
    if (r.verdict) Record(w, Words("sell", {lot}) + " all");
    return r;
}

Verdict BuyStation(World& w, int kind) {
    const Verdict done = dm::BuyStation(w, kind);
    if (!done) return done;
    Record(w, Words("station", {kind}));
    CheckMission(w, 0, 0);
    return done;
}

Verdict PostToStation(World& w, StationTransfer& lists, int escortPlace) {
    const int slot = SlotAt(lists.escort, escortPlace);
    const Verdict done = MoveToStation(w, lists, escortPlace, GameTradeHooks());
    if (done) Record(w, Words("tostation", {slot}));
    return done;
}

Verdict TakeBack(World& w, StationTransfer& lists, int stationPlace) {
    const int slot = SlotAt(lists.station, stationPlace);
    const Verdict done = MoveToEscort(w, lists, stationPlace, GameTradeHooks());
    if (done) Record(w, Words("toescort", {slot}));
    return done;
}

// The actions below open modal steps (questions, flights, encounters): they are recorded before
// they act, so that the answers of their steps follow them in the record.
Verdict Repair(World& w, int slot) {
    if (RepairQuestion(w, slot).code != 0) Record(w, Words("repair", {slot}));
    return RepairSelectedUnit(w, slot, GameTradeHooks());
}

UnitSaleResult SellUnit(World& w, int slot) {
    if (SaleQuestion(w, slot).code != 0) Record(w, Words("sellunit", {slot}));
    return SellSelectedUnit(w, slot, GameTradeHooks());
}

TravelOutcome Travel(World& w, Ui& ui, int destination) {
    if (destination >= 1 && destination <= kCountryCount && destination != w.gs.location)
        Record(w, Words("travel", {destination}));
    return dm::Travel(w, ui, destination, GameDayHooks());
}

Verdict Operation(World& w, Ui& ui, int operation, const OperationConfirm& confirm) {
    if (std::string refusal = OperationRefusal(w, operation); !refusal.empty()) return Verdict::No(refusal);
    Record(w, "op " + std::string(OperationName(operation)));
    return RunAgencyOperation(w, ui, operation, confirm) ? Verdict::Yes() : Verdict::No();
}

FileResult Save(World& w, const std::string& path) {
    Record(w, "save " + path);
    return SaveGame(w, path);
}

FileResult Load(World& w, const std::string& path) {
    // The game loads into a new world, as the menu does after every mission: what a saved game
    // does not hold (the score, the tutorial switch) must not come over from the last mission.
    // A refused file leaves the running game as it was.
    Record(w, "load " + path);
    auto loaded = std::make_unique<World>(w);
    NewWorld(*loaded);
    const FileResult r = LoadGame(*loaded, path);
    if (!r) return r;
    w = std::move(*loaded);
    w.gs.loadedGame = 1;
    BuildMarketStock(w);
    return r;
}

bool Answer(World& w, bool yes) {
    Record(w, yes ? "answer yes" : "answer no");
    return yes;
}

}  // namespace dm::act
