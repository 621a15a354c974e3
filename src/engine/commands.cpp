// The commands that change the game: each checks its arguments against the game, calls the rules
// and says what came of it. They run on the session's strand, so a rule may stop in a modal step.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "combat/operations.h"
#include "data/world.h"
#include "engine/args.h"
#include "engine/queries.h"
#include "engine/session.h"
#include "missions/scenarios.h"
#include "persistence/character_choice.h"
#include "trade/escort.h"
#include "trade/market.h"
#include "trade/market_prices.h"
#include "trade/station_transfer.h"
#include "trade/stations.h"
#include "travel/travel.h"

namespace dm {

using engine::Number;

// Both numbers are parsed before the error is tested; Number keeps the first message, so a bad
// scenario is reported ahead of a bad character row. CanStart then judges the scenario before the
// names are looked at.
void EngineSession::Start(const Args& args) {
    World& w = *w_;
    std::string error;
    const int s = Number(args, 1, "S", 1, kScenarioRecords, error);
    const int row = Number(args, 2, "ROW", 1, kCharacterCount, error);
    if (!error.empty()) return Fail(error);
    if (const Verdict may = act::CanStart(w, s); !may) return Fail(may.message);
    const std::string names = Utf8ToCp1252(args[3]);
    // Splits at the first bar, so "Ann|Blue|Red" gives the player "Ann" and the company
    // "Blue|Red". A lone "|" gives two empty names, while a text without a bar is refused.
    const std::size_t bar = names.find('|');
    if (bar == std::string::npos) return Fail("the names are written PLAYER|COMPANY");
    // Either name may be empty, as the character screen takes them: a game played there replays.
    const std::string player = names.substr(0, bar);
    const std::string company = names.substr(bar + 1);

    missionEndShown_ = false;
    if (const Verdict v = act::Start(w, s, row, player, company); !v) return Fail(v.message);
    fields_.Set("scenario", s).Set("missionName", w.gs.missionName.str()).Set("location", w.gs.location);
}

void EngineSession::Buy(const Args& args) {
    World& w = *w_;
    // Rows are numbered in the AllItems view, so that view is built before the number is checked
    // against its count. With an empty market the range is 1..0 and every row is refused.
    BuildMarketRows(w, MarketView::AllItems);
    std::string error;
    const int row = Number(args, 1, "ROW", 1, w.MarketRows.count(), error);
    if (!error.empty()) return Fail(error);
    // The quantity is five or one: "5" buys five pieces, and any other text buys one.
    const int n = args[2] == "5" ? 5 : 1;
    const Verdict v = act::Buy(w, row, n);
    // A refusal may come without a message; the command then supplies its own, so the caller still
    // learns why nothing was bought.
    if (!v) return Fail(v.message.empty() ? "the market does not sell that many pieces" : v.message);
    BuildMarketRows(w, MarketView::AllItems);
    fields_.Set("cash", w.gs.cash).Set("freeCargo", w.gs.freeCargo);
}

// Sells part or all of one cargo lot. The offers are refreshed before anything is sold, and an
// empty hold is refused first, so the range check on the lot has at least one valid number.
void EngineSession::SellLot(const Args& args) {
    World& w = *w_;
    RefreshCargoOffers(w);
    if (w.CargoHold.count() == 0) return Fail("the cargo hold is empty");
    std::string error;
    const int lot = Number(args, 1, "LOT", 1, w.CargoHold.count(), error);
    // Has to return before the lot is used: a failed Number yields 0, while lots count from 1. The
    // second test below does the same for the quantity, which for a lot of 7 must be 1..7.
    if (!error.empty()) return Fail(error);
    const bool all = args[2] == "all";
    const int n = all ? w.CargoHold[lot].quantity : Number(args, 2, "N", 1, w.CargoHold[lot].quantity, error);
    if (!error.empty()) return Fail(error);
    const SaleResult r =
        all ? act::SellAll(w, lot, MarketView::AllItems) : act::Sell(w, lot, n, MarketView::AllItems);
    if (!r.verdict)
        return Fail(r.verdict.message.empty() ? "this lot cannot be sold here" : r.verdict.message);
    if (r.profitGain > 0) ShowCashAnimation(w, CashAnimation{r.profitGain});
    BuildMarketRows(w, MarketView::AllItems);
    fields_.Set("cash", w.gs.cash).Set("profit", AgencyProfit(w));
}

// Takes a row of the same AllItems view as Buy, so a row number means the same in both commands.
// The list is rebuilt after a successful hire, and the reply names the unit slot that was filled.
void EngineSession::Hire(const Args& args) {
    World& w = *w_;
    BuildMarketRows(w, MarketView::AllItems);
    std::string error;
    const int row = Number(args, 1, "ROW", 1, w.MarketRows.count(), error);
    if (!error.empty()) return Fail(error);
    const HireResult r = act::Hire(w, row);
    if (!r.verdict) return Fail(r.verdict.message.empty() ? "this row cannot be hired" : r.verdict.message);
    BuildMarketRows(w, MarketView::AllItems);
    fields_.Set("slot", r.slot).Set("cash", w.gs.cash).Set("freeCargo", w.gs.freeCargo);
}

void EngineSession::BuyStationKind(const Args& args) {
    World& w = *w_;
    std::string error;
    const int kind = Number(args, 1, "KIND", 1, kStationKindCount, error);
    if (!error.empty()) return Fail(error);
    const Verdict v = act::BuyStation(w, kind);
    if (!v) return Fail(v.message.empty() ? "that station cannot be bought here" : v.message);
    fields_.Set("cash", w.gs.cash).Set("stationKind", w.Countries[w.gs.location].stationKind);
}

// Posts an escort unit to the station in the current country. The argument is a unit slot, but the
// rule wants a position in the list: with escort slots 4, 9 and 12, slot 9 is passed on as index
// 1.
void EngineSession::ToStation(const Args& args) {
    World& w = *w_;
    StationTransfer lists = OpenStation(w);
    // Kind 0 stands for no station, so it is refused before the lists are searched.
    if (lists.kind == 0) return Fail("the agency has no station here");
    const int slot = std::stoi(args[1]);
    const auto it = std::find(lists.escort.begin(), lists.escort.end(), slot);
    if (it == lists.escort.end())
        return Fail("slot " + args[1] + " is not a unit of the escort that may be posted");
    const Verdict v = act::PostToStation(w, lists, static_cast<int>(it - lists.escort.begin()));
    if (!v) return Fail(v.message.empty() ? "the station does not take this unit" : v.message);
    fields_.Set("freeCargo", w.gs.freeCargo);
}

// The reverse of ToStation: the slot is looked up among the units posted at the station, and its
// position there goes to TakeBack.
void EngineSession::ToEscort(const Args& args) {
    World& w = *w_;
    StationTransfer lists = OpenStation(w);
    if (lists.kind == 0) return Fail("the agency has no station here");
    const int slot = std::stoi(args[1]);
    const auto it = std::find(lists.station.begin(), lists.station.end(), slot);
    if (it == lists.station.end()) return Fail("slot " + args[1] + " is not posted at this station");
    const Verdict v = act::TakeBack(w, lists, static_cast<int>(it - lists.station.begin()));
    if (!v) return Fail(v.message.empty() ? "the unit cannot join the escort" : v.message);
    fields_.Set("freeCargo", w.gs.freeCargo);
}

// Serves two commands, told apart by args[0]: "repair" repairs and anything else sells. Both
// accept only a slot that BuildEscortList returns.
void EngineSession::RepairOrSell(const Args& args) {
    World& w = *w_;
    const int slot = std::stoi(args[1]);
    bool inEscort = false;
    for (const EscortEntry& e : BuildEscortList(w)) inEscort = inEscort || e.slot == slot;
    if (!inEscort) return Fail("slot " + args[1] + " is not a unit of the escort");
    // Refusals come before the question: the game asks first and refuses after YES, but an answer
    // that can only be refused is no answer to ask for.
    bool done = false;
    if (args[0] == "repair") {
        if (!CanRepair(w, slot)) return Fail("this unit needs no repair");
        // Cash equal to the cost is enough; only less is refused.
        if (w.gs.cash < RepairCost(w, slot)) return Fail(kNotEnoughMoneyForRepair);
        done = static_cast<bool>(act::Repair(w, slot));
    } else {
        const Prompt question = SaleQuestion(w, slot);
        // Any code but the sale question itself is a refusal, so its notice becomes the error text
        // and SellUnit is not called.
        if (question.code != kPromptSellUnit)
            return Fail(engine::PromptNotice(w, question.code, question.p1, question.p2));
        done = static_cast<bool>(act::SellUnit(w, slot).verdict);
    }
    // A repair or sale that the rule did not carry out is not an error at this point: the command
    // succeeds and reports done as false.
    fields_.Set("done", done).Set("cash", w.gs.cash);
}

void EngineSession::TravelTo(const Args& args) {
    World& w = *w_;
    const int destination = std::stoi(args[1]);
    // Worked out before the flight, so miles and minutes in the reply describe the planned trip.
    // The location is read afterwards and need not be the destination, as when the flight turned
    // back.
    const TravelConfirmation c = PrepareTravelConfirmation(w, destination);
    if (!c.travelEnabled) return Fail("the agency is already in " + CountryName(w, destination));
    const TravelOutcome out = act::Travel(w, *this, destination);
    if (out.missionOver) missionEndShown_ = true;
    fields_.Set("destination", destination)
        .Set("miles", c.miles)
        .Set("minutes", c.time.TotalMinutes())
        .Set("interception", out.interception)
        .Set("turnedBack", out.turnedBack)
        .Set("arrived", out.arrived)
        .Set("arrivalEncounter", out.arrivalEncounter)
        .Set("groupMet", out.groupMet)
        .Set("dayEnded", out.dayEnded)
        .Set("location", w.gs.location);
}

void EngineSession::Operation(const Args& args) {
    World& w = *w_;
    // The rule calls this back with the operation's tag when it needs a decision; the dialog's
    // lines are copied into a vector for AwaitYesNo, whose answer goes back to the rule.
    const Verdict v = act::Operation(w, *this, act::OperationByName(args[1]), [this](World& world, int tag) {
        const OperationDialogText t = OperationDialogTexts(world, tag);
        return AwaitYesNo(std::vector<std::string>(t.lines.begin(), t.lines.end()));
    });
    // Only a refusal with a message fails the command. One without a message still succeeds and
    // reports done as false, unlike Buy, which puts in a text of its own.
    if (!v && !v.message.empty()) return Fail(v.message);
    fields_.Set("done", v.ok).Set("moveOrder", w.gs.moveOrder).Set("actionsAllowed", w.gs.actionsAllowed);
}

// Paths are the file system's (UTF-8), and so are the messages that name a file.
void EngineSession::Save(const Args& args) {
    const FileResult r = act::Save(*w_, args[1]);
    if (!r) return Fail(r.message.empty() ? "the game could not be saved" : r.message, true);
    fields_.Set("path", Json::Utf8(args[1]));
}

void EngineSession::Load(const Args& args) {
    const FileResult r = act::Load(*w_, args[1]);
    if (!r) return Fail(r.message.empty() ? "the game could not be loaded" : r.message, true);
    World& w = *w_;
    // Taken from the loaded game: a mission already decided in the file counts as having had its
    // end shown, and a running one does not.
    missionEndShown_ = w.gs.missionOutcome != kRunning;
    fields_.Set("path", Json::Utf8(args[1])).Set("scenario", w.gs.scenario).Set("location", w.gs.location);
}

void EngineSession::FreshWorld(const Args&) {
    act::NewGame(*w_);
    missionEndShown_ = false;
}

}  // namespace dm
