// One function per player action, for every front end (the screens and the headless engine): each
// checks, acts and applies every consequence (the mission check, the leave-the-country lock, a
// loaded game's market), then returns its refusal or its result. A front end parses its
// input, calls the action and shows what came back; it never re-checks a rule itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "actions/wiring.h"
#include "base/file_io.h"
#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/encounter.h"
#include "combat/operations.h"
#include "trade/escort.h"
#include "trade/hiring.h"
#include "trade/market.h"
#include "trade/station_transfer.h"
#include "trade/trade_result.h"
#include "travel/travel.h"

namespace dm {

struct World;
class Ui;

namespace act {

// Every action that goes ahead is announced as the headless engine's command line for it
// ("buy 3 5", "travel 41"): one that opens a modal step before it acts, so that the step's answers
// follow it; the others once they are done. Names are in the game's code page, paths as the file
// system has them. Set this to keep a record of a game; unset, nothing is recorded.
using Recorder = std::function<void(World&, std::string_view line)>;
void SetRecorder(World& w, Recorder recorder);

// The engine's name of an operation ("bank", "theft", "murder", "coup") and back (0: none).
std::string_view OperationName(int operation);
int OperationByName(std::string_view name);

// Whether scenario record `scenario` can be started (it holds a scenario).
Verdict CanStart(const World& w, int scenario);
// A new game: a clean world, scenario `scenario` (1-based record), the character of catalogue
// row `character` and the two names. Refused (the world left clean) when the mission cannot start.
Verdict Start(World& w, int scenario, int character, const std::string& player, const std::string& company);
// The two halves of a start as the screens take it, with the briefing between: the mission of
// selection row `row` (row 1: the tutorial's), then the character and the names (recorded then,
// as the engine's "start").
bool SelectMission(World& w, int row);
bool ChooseCharacter(World& w, int character, const std::string& player, const std::string& company);
// Back to a clean world, no mission running.
void NewGame(World& w);

// The market: `row` of the rows shown (w.MarketRows), `lot` of the cargo hold; `view` is the view
// shown, so that goods new to the stock also appear in its rows. Sales run the mission check.
Verdict Buy(World& w, int row, int n);
// `confirm` is the hire dialog (true for "Buy"); unset: hired without asking.
HireResult Hire(World& w, int row, const std::function<bool(World&, int row)>& confirm = {});
SaleResult Sell(World& w, int lot, int n, MarketView view, const TradeHooks& hooks = GameTradeHooks());
SaleResult SellAll(World& w, int lot, MarketView view, const TradeHooks& hooks = GameTradeHooks());

// Establishing a station of `kind` here or improving the one here; then the mission check.
Verdict BuyStation(World& w, int kind, const TradeHooks& hooks = GameTradeHooks());
// Posting escort place `escortPlace` of `lists` to the station here, and taking station place
// `stationPlace` back into the escort.
Verdict PostToStation(World& w, StationTransfer& lists, int escortPlace,
                      const TradeHooks& hooks = GameTradeHooks());
Verdict TakeBack(World& w, StationTransfer& lists, int stationPlace,
                 const TradeHooks& hooks = GameTradeHooks());

// The escort's two buttons: they ask through the Ui (the prompt dialog) and act on YES.
Verdict Repair(World& w, int slot, const TradeHooks& hooks = GameTradeHooks());
UnitSaleResult SellUnit(World& w, int slot, const TradeHooks& hooks = GameTradeHooks());

// The flight to `destination` and everything it brings (encounters, the arrival, the night).
TravelOutcome Travel(World& w, Ui& ui, int destination);

// An operation here (code::kCoup, kElimination, kTheft, kBankRobbery): the refusal (the coup
// where the agency has its Base), then `run` (the question and the encounter), then the lock that
// an order to leave the country puts on the country's actions. A refusal changes nothing.
using OperationRun = std::function<void(World&, int operation)>;
Verdict Operation(World& w, int operation, const OperationRun& run);
// The same with the game's own question and encounter through `ui`; `confirm` is the operation
// dialog (unset: straight on). Refused with an empty text when the question was answered "No".
Verdict Operation(World& w, Ui& ui, int operation, const OperationConfirm& confirm = {});

// Saving the running game, and loading one into a new world that replaces `w` only when the file
// is good; the loaded game resumes (its market rebuilt).
FileResult Save(World& w, const std::string& path);
FileResult Load(World& w, const std::string& path);

// The answer to a yes/no question of a modal step (the operation dialog, the prompt dialog):
// announced like an action, so that a record of the game holds it too.
bool Answer(World& w, bool yes);

// ---- The steps of an encounter: its dialog, the deployment, the battle ----

// The dialog's buttons ("answer yes", "answer no", "answer ok") and a click on it ("continue").
// Ok and Continue say whether the dialog is over.
void EncounterYes(World& w, Ui& ui, EncounterDialog& dialog);
void EncounterNo(World& w, EncounterDialog& dialog);
bool EncounterOk(World& w, Ui& ui, EncounterDialog& dialog);
bool EncounterContinue(World& w, EncounterDialog& dialog);

// The unit of strip place 1..4 dropped on `cell` ("place SLOT DEPTH LANE"), and "Finish Deploy".
// The refusal, or an empty text.
std::string Deploy(World& w, BattleContext& battle, DeployStrip& strip, int place, CellPos cell);
void FinishDeploy(World& w);
// A unit of the agency moved or swapped on the field ("swap …": the refusal, or an empty text),
// and one turn fought ("fight").
std::string Arrange(World& w, BattleContext& battle, CellPos from, CellPos to);
TurnEnd Fight(World& w, BattleContext& battle);

}  // namespace act
}  // namespace dm
