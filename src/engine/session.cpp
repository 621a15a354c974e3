/*
 * Turns one line of text into one JSON answer, and runs the commands that change the game on a
 * strand so that they can stop halfway. Handle clears the previous answer, splits the line into
 * words and passes them to Dispatch, which runs queries at once but starts actions on the strand.
 * When the rules ask something through the Ui calls, AwaitCommand records the open step and
 * suspends; the answer then goes out with that step in it, and a later modal command resumes the
 * same call. Messages, events and strikes gather in shared members while the strand runs, so each
 * answer holds what happened since the line came in. A refusal replaces the whole answer but
 * leaves an open step open.
 */
#include "engine/session.h"

#include "engine/args.h"
#include "engine/line_reader.h"
#include "engine/queries.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <utility>

#include "actions/actions.h"
#include "actions/wiring.h"
#include "combat/battle.h"
#include "combat/battle_turns.h"
#include "combat/encounter.h"
#include "combat/prompts.h"
#include "data/version.h"
#include "missions/mission_check.h"
#include "travel/travel.h"
#include "world/daily_report.h"

namespace dm {

using engine::kActionsLocked;
using engine::Number;
using engine::NumberError;
using engine::ParseNumber;

namespace {

// Counted without the "..." that Echo adds: a word of 45 characters comes back as its first 40 and
// the dots.
constexpr std::size_t kEchoLength = 40;

// Decides in Dispatch where a command runs: Session, Query and Setting on the caller's side,
// Action on the strand from its start, Modal by resuming the strand that waits.
enum class Kind {
    Session,  // about the engine itself (quit, help, version); taken at any time
    Query,    // reads the game; taken at any time
    Setting,  // sets up the session (seed); not while a modal step waits
    Action,   // changes the game; not while a modal step waits
    Modal,    // answers a modal step
};

}  // namespace

// What is checked of an action's arguments on the main side, before anything changes.
enum class ArgCheck {
    None,
    Saving,     // a mission to save
    Travel,     // COUNTRY, not the country the agency is in
    Buy,        // ROW, N of 1 or 5
    Sell,       // LOT, N or all
    Row,        // ROW of the market
    Kind,       // KIND of a station
    Slot,       // SLOT of a unit
    Operation,  // the operation's name
};

// One row of the command table. The argument counts are enforced by Handle, the check by
// CheckAction, and the usage text serves both the help answer and the wrong-count error.
struct EngineSession::CommandSpec {
    std::string_view name;
    int minArgs;  // after the name
    int maxArgs;  // -1: the rest of the line is one argument
    Kind kind;
    const char* usage;
    // Null for the modal commands: Dispatch never calls it for them, since their words go to the
    // code waiting in AwaitCommand.
    void (EngineSession::*run)(const Args&);
    ArgCheck check = ArgCheck::None;
    bool needsMission = true;  // an action refused while no mission runs (or it is over)
};

// The table is static, so pointers and references to its rows stay valid while a command is
// suspended. Several rows share one member (the plain queries, and "repair" with "sellunit"); the
// name in args[0] is what tells them apart there. A new modal command also needs a case in
// CheckModal and in the loop that waits for it.
std::span<const EngineSession::CommandSpec> EngineSession::Commands() {
    using S = EngineSession;
    // clang-format off
    static constexpr CommandSpec kCommands[] = {
        {"seed",         1, 1, Kind::Setting, "seed N",                     &S::Seed},
        {"quit",         0, 0, Kind::Session, "quit",                       &S::Quit},
        {"help",         0, 0, Kind::Session, "help",                       &S::Help},
        {"version",      0, 0, Kind::Session, "version",                    &S::Version},
        {"scenarios",    0, 0, Kind::Query,   "scenarios",                  &S::Query},
        {"state",        0, 0, Kind::Query,   "state",                      &S::Query},
        {"units",        0, 0, Kind::Query,   "units",                      &S::Query},
        {"cargo",        0, 0, Kind::Query,   "cargo",                      &S::Query},
        {"stations",     0, 0, Kind::Query,   "stations",                   &S::Query},
        {"groups",       0, 0, Kind::Query,   "groups",                     &S::Query},
        {"countries",    0, 0, Kind::Query,   "countries",                  &S::Query},
        {"market",       0, 0, Kind::Query,   "market",                     &S::Query},
        {"catalogue",    1, 1, Kind::Query,   "catalogue ROW",              &S::QueryCatalogue},
        {"prices",       1, 1, Kind::Query,   "prices ROW",                 &S::QueryPrices},
        {"battle",       0, 0, Kind::Query,   "battle",                     &S::Query},
        {"distances",    0, 0, Kind::Query,   "distances",                  &S::QueryDistances},
        {"log",          0, 0, Kind::Query,   "log",                        &S::Query},
        {"statistics",   0, 0, Kind::Query,   "statistics",                 &S::QueryStatistics},
        {"start",        3, -1, Kind::Action, "start S ROW PLAYER|COMPANY", &S::Start,          ArgCheck::None, false},
        {"buy",          2, 2, Kind::Action,  "buy ROW N",                  &S::Buy,            ArgCheck::Buy},
        {"sell",         2, 2, Kind::Action,  "sell LOT N|all",             &S::SellLot,        ArgCheck::Sell},
        {"hire",         1, 1, Kind::Action,  "hire ROW",                   &S::Hire,           ArgCheck::Row},
        {"station",      1, 1, Kind::Action,  "station KIND",               &S::BuyStationKind, ArgCheck::Kind},
        {"tostation",    1, 1, Kind::Action,  "tostation SLOT",             &S::ToStation,      ArgCheck::Slot},
        {"toescort",     1, 1, Kind::Action,  "toescort SLOT",              &S::ToEscort,       ArgCheck::Slot},
        {"repair",       1, 1, Kind::Action,  "repair SLOT",                &S::RepairOrSell,   ArgCheck::Slot},
        {"sellunit",     1, 1, Kind::Action,  "sellunit SLOT",              &S::RepairOrSell,   ArgCheck::Slot},
        {"travel",       1, 1, Kind::Action,  "travel COUNTRY",             &S::TravelTo,       ArgCheck::Travel},
        {"op",           1, 1, Kind::Action,  "op bank|theft|murder|coup",  &S::Operation,      ArgCheck::Operation},
        {"save",         1, -1, Kind::Action, "save PATH",                  &S::Save,           ArgCheck::Saving, false},
        {"load",         1, -1, Kind::Action, "load PATH",                  &S::Load,           ArgCheck::None, false},
        {"newworld",     0, 0, Kind::Action,  "newworld",                   &S::FreshWorld,     ArgCheck::None, false},
        {"answer",       1, 1, Kind::Modal,   "answer yes|no|ok",           nullptr},
        {"continue",     0, 0, Kind::Modal,   "continue",                   nullptr},
        {"place",        3, 3, Kind::Modal,   "place SLOT DEPTH LANE",      nullptr},
        {"finishdeploy", 0, 0, Kind::Modal,   "finishdeploy",               nullptr},
        {"swap",         4, 4, Kind::Modal,   "swap DEPTH LANE DEPTH LANE", nullptr},
        {"fight",        0, 0, Kind::Modal,   "fight",                      nullptr},
    };
    // clang-format on
    return kCommands;
}

// The match is exact and case-sensitive; null means the name is unknown, which Handle turns into
// an error.
const EngineSession::CommandSpec* EngineSession::FindCommand(std::string_view name) {
    for (const CommandSpec& c : Commands())
        if (name == c.name) return &c;
    return nullptr;
}

namespace {

// A word of the input (UTF-8) quoted in an answer, in the game's code page like every other text.
std::string Echo(std::string_view text) {
    // Converted before it is cut: in the code page one character is one byte, so the cut cannot
    // split a character as it could in UTF-8.
    const std::string word = Utf8ToCp1252(text);
    if (word.size() <= kEchoLength) return word;
    return word.substr(0, kEchoLength) + "...";
}

// Written as [grid, depth, lane], so the cell at depth 2, lane 3 of grid 1 becomes [1,2,3].
Json Cell(CellPos p) {
    Json a = Json::Array();
    a.Push(p.grid).Push(p.depth).Push(p.lane);
    return a;
}

// The battle step's details are named apart from the step, so that the `battle` query (the whole
// battlefield) is never shadowed by them.
std::string_view DetailsName(Awaiting a) {
    return a == Awaiting::Battle ? "battleTurn" : AwaitingName(a);
}

// Empty lines are left out, so the array may be shorter than the prompt's own list of lines.
Json Lines(const std::vector<std::string>& lines) {
    Json a = Json::Array();
    for (const std::string& l : lines)
        if (!l.empty()) a.Push(l);
    return a;
}

}  // namespace

// The name goes into the "awaiting" field and the "modal step is open" error, so clients see it.
// None gives an empty text.
std::string_view AwaitingName(Awaiting a) {
    switch (a) {
        case Awaiting::Encounter:
            return "encounter";
        case Awaiting::Deploy:
            return "deploy";
        case Awaiting::Battle:
            return "battle";
        case Awaiting::Prompt:
            return "prompt";
        case Awaiting::None:
            break;
    }
    return "";
}

// The clock starts from seed 0, so a session that never sends "seed" starts from the same clock
// state each time. The session becomes the world's Ui last, after the startup work is done.
EngineSession::EngineSession() : w_(std::make_unique<World>()) {
    w_->clock = Clock::Deterministic(0);
    InstallGameRules(*w_);
    StartupWorld(*w_);
    w_->ui = this;
}

// This body runs before the members are destroyed, so the world has already lost its Ui when
// strand_ goes and unwinds a step left open.
EngineSession::~EngineSession() {
    w_->ui = nullptr;
}

// ---- The answer ----

std::string EngineSession::Error(std::string text, bool utf8) {
    // The flag picks how the text is read: as UTF-8 already, or as code page text to be converted.
    // The wrong choice would garble letters outside ASCII.
    Json j = Json::Object();
    j.Set("ok", false).Set("error", utf8 ? Json::Utf8(std::move(text)) : Json(std::move(text)));
    return j.Dump();
}

// Static and fed with a length alone, so a reader that has thrown away an oversized line can still
// answer it. Handle uses it for lines it did receive.
std::string EngineSession::LineTooLong(std::uint64_t length) {
    return Error("the line is too long (" + std::to_string(length) + " characters; at most " +
                 std::to_string(kMaxLineLength) + ")");
}

void EngineSession::Fail(std::string text, bool utf8) {
    // The first refusal wins: a later one, such as the strand failure Dispatch reports, does not
    // overwrite it.
    if (failed_) return;
    failed_ = true;
    error_ = std::move(text);
    errorUtf8_ = utf8;
}

std::string EngineSession::Answer() {
    // A failed command answers with the error alone; fields, messages, events and the open step
    // are not shown, though await_ keeps its value and the step can still be answered.
    if (failed_) return Error(error_, errorUtf8_);
    // "ok" first, then the fields of the command in the order it set them.
    Json& fields = fields_;
    // Empty lists are omitted, so a client must take a missing "messages" or "events" as none.
    if (messages_.Size() != 0) fields.Set("messages", messages_);
    if (events_.Size() != 0) fields.Set("events", events_);
    if (await_ != Awaiting::None) {
        fields.Set("awaiting", AwaitingName(await_));
        if (!awaitInfo_.IsNull()) fields.Set(DetailsName(await_), awaitInfo_);
    }
    return fields.Dump();
}

std::string EngineSession::Handle(std::string_view line) {
    // Reset for each line, not for each action. An action that stops at several steps spreads its
    // output over several answers, each with its own part.
    fields_ = Json::Object();
    fields_.Set("ok", true);
    messages_ = Json::Array();
    events_ = Json::Array();
    failed_ = false;
    error_.clear();
    errorUtf8_ = false;

    // Drops the carriage return of a CRLF line end, which would otherwise be refused below as a
    // control character; it does not count towards the length either.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineLength) return LineTooLong(line.size());
    for (const char ch : line) {
        // Without the cast, a plain char that is signed would make bytes from 0x80 up negative,
        // and accented letters would be refused as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return Error("the line holds control characters");
    }

    // Words separated by blanks; the last argument of "start", "save" and "load" is the rest of the line.
    Args args;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipBlanks();
    const CommandSpec* def = nullptr;
    while (i < line.size()) {
        // True once the name and all but the last argument are read. For "start 1 2 John Smith"
        // minArgs is 3, so with "start", "1" and "2" read the size is 3 and the rest, "John
        // Smith", becomes one argument with its inner blanks kept.
        if (def != nullptr && def->maxArgs < 0 && static_cast<int>(args.size()) == def->minArgs) {
            std::string_view rest = line.substr(i);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            args.emplace_back(rest);
            break;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        args.emplace_back(line.substr(start, i - start));
        // Looked up as soon as the first word is known, because the next pass needs maxArgs to
        // decide whether to split on or take the rest.
        if (args.size() == 1) def = FindCommand(args[0]);
        skipBlanks();
    }
    if (args.empty()) return Error("empty command");
    if (def == nullptr) return Error("unknown command: " + Echo(args[0]));
    const int given = static_cast<int>(args.size()) - 1;
    // For a command that takes the rest of the line, that rest counts as one argument, so minArgs
    // is also the upper limit.
    const int most = def->maxArgs < 0 ? def->minArgs : def->maxArgs;
    if (given < def->minArgs || given > most)
        return Error(std::string("wrong number of arguments; usage: ") + def->usage);
    return Dispatch(args);
}

std::string EngineSession::Dispatch(const Args& args) {
    // Dereferenced without a test: Handle has already refused names that FindCommand does not
    // know, so Dispatch must be given words checked there.
    const CommandSpec& def = *FindCommand(args[0]);
    // These run without touching the strand, which is why they can be taken while an action is
    // suspended in a modal step.
    if (def.kind == Kind::Session || def.kind == Kind::Query) {
        (this->*def.run)(args);
        return Answer();
    }
    if (await_ != Awaiting::None) {
        if (def.kind != Kind::Modal) {
            return Error("a modal step is open (" + std::string(AwaitingName(await_)) +
                         "): answer it first; queries are taken meanwhile");
        }
        // Checked before the strand is resumed, so a wrong answer leaves the suspended action
        // exactly where it was.
        if (std::string e = CheckModal(args); !e.empty()) return Error(e);
        // Must be set before Resume, because AwaitCommand returns pending_ as soon as it wakes.
        pending_ = args;
        strand_.Resume();
    } else {
        if (def.kind == Kind::Modal) return Error("nothing awaits \"" + args[0] + "\" now");
        if (def.kind == Kind::Setting) {
            (this->*def.run)(args);
            return Answer();
        }
        if (std::string e = CheckAction(def, args); !e.empty()) return Error(e);
        // The words are captured by copy because the action may outlive this call when it stops at
        // a step; the row is captured by reference, which is fine for the static table. Start
        // comes back when the action ends or first suspends.
        strand_.Start([this, &def, args] { RunAction(def, args); });
    }
    if (!strand_.Failure().empty()) Fail("the command failed: " + strand_.Failure());
    return Answer();
}

// Only raises the flag: the command still gets its answer, and the caller ends its loop by asking
// QuitRequested.
void EngineSession::Quit(const Args&) {
    quit_ = true;
}

void EngineSession::Help(const Args&) {
    Json commands = Json::Array();
    for (const CommandSpec& c : Commands()) commands.Push(std::string(c.usage));
    fields_.Set("commands", std::move(commands));
}

void EngineSession::Version(const Args&) {
    fields_.Set("version", std::string(kGameVersion));
}

void EngineSession::Seed(const Args& args) {
    long long n = 0;
    // The limit is the largest 32-bit unsigned value, so the cast below loses nothing. On a
    // refusal the clock is left as it was.
    if (!ParseNumber(args[1], 0, 4294967295LL, n)) return Fail(NumberError("N", 0, 4294967295LL));
    w_->clock = Clock::Deterministic(static_cast<std::uint32_t>(n));
    fields_.Set("seed", static_cast<long long>(n));
}

// ---- Checks on the main side, before anything changes ----

std::string EngineSession::CheckAction(const CommandSpec& def, const Args& args) const {
    // The order of the tests decides which refusal is given: the mission first, then travel, then
    // the lock on actions, then the arguments. An empty text lets the action start.
    const World& w = *w_;
    std::string error;
    if (!def.needsMission) {
        if (def.check == ArgCheck::Saving && w.gs.scenario == 0)
            return "no mission is running: nothing to save";
        return {};
    }
    if (w.gs.scenario == 0) return "no mission is running: start one first";
    if (w.gs.missionOutcome != kRunning) return "the mission is over: start a new one";
    // Handled ahead of the actionsAllowed test, so travelling is still open to an agency whose
    // other actions are locked.
    if (def.check == ArgCheck::Travel) {
        const int destination = Number(args, 1, "COUNTRY", 1, kCountryCount, error);
        // The location is compared only when the number was accepted, so that a range error is not
        // replaced.
        if (error.empty() && destination == w.gs.location)
            error = "the agency is already in " + CountryName(w, destination);
        return error;
    }
    if (w.gs.actionsAllowed == 0) return kActionsLocked;
    switch (def.check) {
        case ArgCheck::Buy:
            Number(args, 1, "ROW", 1, kListCapacity, error);
            // Compared as text, not as a number: "05" is refused although it would parse to 5.
            if (error.empty() && args[2] != "1" && args[2] != "5") error = "N must be 1 or 5";
            break;
        case ArgCheck::Sell:
            Number(args, 1, "LOT", 1, kListCapacity, error);
            // "all" is passed on as a word, so the selling code has to look for it before it reads
            // a number.
            if (args[2] != "all") Number(args, 2, "N", 1, 255, error);
            break;
        case ArgCheck::Row:
            Number(args, 1, "ROW", 1, kListCapacity, error);
            break;
        case ArgCheck::Kind:
            Number(args, 1, "KIND", 1, 5, error);
            break;
        case ArgCheck::Slot:
            Number(args, 1, "SLOT", 1, kMaxUnitSlots, error);
            break;
        case ArgCheck::Operation:
            if (act::OperationByName(args[1]) == 0)
                error = "unknown operation: " + Echo(args[1]) + " (bank, theft, murder, coup)";
            break;
        // Nothing is left to check for these here: Travel returned above, and None has no
        // arguments to test.
        case ArgCheck::None:
        case ArgCheck::Saving:
        case ArgCheck::Travel:
            break;
    }
    return error;
}

// Picks the rules by the open step, so a modal command of another step is refused with a hint at
// what fits. Only the form and ranges are judged here; whether a button is shown or a slot is
// waiting is decided by RunEncounter after the resume.
std::string EngineSession::CheckModal(const Args& args) const {
    const std::string& name = args[0];
    std::string error;
    const bool dialog = name == "answer" || name == "continue";
    switch (await_) {
        case Awaiting::Prompt:
            if (name != "answer") return "a question is open: answer yes or no";
            if (args[1] != "yes" && args[1] != "no") return "answer yes or answer no";
            return {};
        case Awaiting::Encounter:
            if (!dialog) return "the encounter dialog is open: answer yes|no|ok or continue";
            if (name == "answer" && args[1] != "yes" && args[1] != "no" && args[1] != "ok")
                return "answer yes, answer no or answer ok";
            return {};
        case Awaiting::Deploy:
            if (name == "finishdeploy") return {};
            if (name != "place") return "deployment is open: place SLOT DEPTH LANE or finishdeploy";
            // RunEncounter turns these words into numbers with std::stoi, which throws on text
            // that is no number, so they must be checked here first. Depths run 0 to 2 and lanes 1
            // to 3.
            Number(args, 1, "SLOT", 1, kMaxUnitSlots, error);
            Number(args, 2, "DEPTH", 0, 2, error);
            Number(args, 3, "LANE", 1, 3, error);
            return error;
        case Awaiting::Battle:
            if (name == "fight") return {};
            if (name != "swap") return "the battle is on: swap DEPTH LANE DEPTH LANE or fight";
            Number(args, 1, "DEPTH", 0, 2, error);
            Number(args, 2, "LANE", 1, 3, error);
            Number(args, 3, "DEPTH", 0, 2, error);
            Number(args, 4, "LANE", 1, 3, error);
            return error;
        case Awaiting::None:
            break;
    }
    return "nothing awaits an answer";
}

// ---- Running a command on the strand ----

void EngineSession::RunAction(const CommandSpec& def, const Args& args) {
    (this->*def.run)(args);
    // Runs on the strand too, and only once the command has returned, so not while it is still
    // suspended in a step.
    AfterAction();
}

void EngineSession::AfterAction() {
    World& w = *w_;
    // The map looks at the outcome whenever a screen closes.
    if (w.gs.scenario != 0 && w.gs.missionOutcome != kRunning && !missionEndShown_) ShowMissionEnd(w);
}

// To be called on the strand only. The step is recorded first, because Suspend hands control back
// to Dispatch, whose Answer reads it. The caller's local variables survive on the strand until the
// next modal command arrives.
EngineSession::Args EngineSession::AwaitCommand(Awaiting step, Json info) {
    await_ = step;
    awaitInfo_ = std::move(info);
    strand_.Suspend();
    // Closed right after the wake-up, so an action that now runs to its end leaves no step behind;
    // if it needs another answer, the next call opens a step before Dispatch builds its answer.
    await_ = Awaiting::None;
    awaitInfo_ = Json();
    return pending_;
}

bool EngineSession::AwaitYesNo(std::vector<std::string> lines) {
    Json info = Json::Object();
    info.Set("lines", Lines(lines));
    const Args a = AwaitCommand(Awaiting::Prompt, std::move(info));
    // The reply goes through act::Answer, and its result is what the asking rule gets.
    return act::Answer(*w_, a.size() == 2 && a[1] == "yes");
}

// ---- The Ui ----

void EngineSession::ShowMessage(const std::string& text, MessageIcon) {
    // Does not suspend: the rule goes on at once, and the text appears in the answer. The icon is
    // not reported.
    messages_.Push(text);
}

bool EngineSession::AskYesNo(const std::string& text) {
    return AwaitYesNo({text});
}

int EngineSession::ShowPrompt(int code, int p1, int p2) {
    const PromptContent c = PromptTexts(*w_, code, p1, p2);
    std::vector<std::string> lines(c.lines.begin(), c.lines.end());
    // Counts as answered with OK straight away, so a notice never opens a step; a real question
    // suspends the action in AwaitYesNo.
    if (c.okOnly) {
        // A notice with only OK: reported like a message box.
        messages_.Push(engine::NoticeText(lines));
        return kPromptOk;
    }
    return AwaitYesNo(lines) ? kPromptYes : kPromptNo;
}

// Each news line and enemy move is joined from its two parts with a blank. The stations are
// reported as a number, not as a list.
void EngineSession::ShowDailyReport(World&, const DailyReport& report) {
    Json news = Json::Array();
    for (const DailyNewsLine& n : report.news) news.Push(n.label + " " + n.text);
    Json moves = Json::Array();
    for (const DailyEnemyLine& m : report.enemyMoves) moves.Push(m.observerText + " " + m.moveText);
    Json e = Json::Object();
    e.Set("type", "dailyReport")
        .Set("title", report.title)
        .Set("daysPassed", report.daysPassed)
        .Set("news", std::move(news))
        .Set("enemyMoves", std::move(moves))
        .Set("stations", static_cast<int>(report.stations.size()))
        .Set("payment", static_cast<long long>(report.payment));
    events_.Push(std::move(e));
}

void EngineSession::ShowFlight(World&, const FlightAnimation& flight) {
    Json e = Json::Object();
    e.Set("type", "flight").Set("mode", flight.mode).Set("leg", flight.leg);
    events_.Push(std::move(e));
}

void EngineSession::ShowCashAnimation(World&, const CashAnimation& cash) {
    Json e = Json::Object();
    e.Set("type", "cash").Set("amount", cash.amount);
    events_.Push(std::move(e));
}

void EngineSession::ShowMissionEnd(World& w) {
    // Set here rather than in AfterAction, so the end is not reported twice when the rules
    // themselves call this through the Ui.
    missionEndShown_ = true;
    const MissionScore s = ComputeScore(w, true);
    Json e = Json::Object();
    e.Set("type", "missionEnd")
        .Set("outcome", w.gs.missionOutcome == kWon ? "won" : "lost")
        .Set("title", MissionEndTitle(w, true))
        .Set("score", s.score)
        .Set("scoreLine", ScoreLine(s));
    events_.Push(std::move(e));
}

// Holds a whole encounter in one call: dialog, deployment, then turns. It suspends at each wait,
// so w and ctx must stay alive across several command lines.
void EngineSession::RunEncounter(World& w, CombatContext& ctx) {
    // From here on the battle's reports (slides, strikes, retreats) arrive at this session.
    ctx.battle.view = this;
    DeployStrip strip = OpenBattlefield(w, ctx.battle);
    EncounterDialog& dialog = ctx.dialog;
    dialog.Open(w);

    // Called anew for each wait, so the details show the dialog as the last answer left it.
    auto dialogInfo = [&] { return engine::EncounterDetails(w, dialog, strip.slots); };

    // The dialog.
    dialog_ = &dialog;
    // Clears what Dialog() and Strip() expose on each way out, including the unwinding of a
    // cancelled strand, so that dialog_ does not outlive the encounter's context.
    struct Forget {
        EngineSession& s;
        ~Forget() {
            s.dialog_ = nullptr;
            s.strip_.clear();
        }
    } forget{*this};
    for (;;) {
        const Args a = AwaitCommand(Awaiting::Encounter, dialogInfo());
        if (a[0] == "continue") {
            if (act::EncounterContinue(w, dialog)) {
                dialog_ = nullptr;
                break;
            }
            // Fail and continue lead back to AwaitCommand: the suspend lets Dispatch send the
            // error while the dialog stays open for another try.
            Fail("the dialog waits for an answer");
            continue;
        }
        const int stage = dialog.Stage();
        if (a[1] == "ok") {
            if (!dialog.Bt3().visible) {
                Fail("this dialog has no OK button");
                continue;
            }
            // The dialog closes only if both calls return true; when EncounterOk returns false,
            // Click is not called and the dialog is shown again.
            if (act::EncounterOk(w, *this, dialog) && dialog.Click()) {
                dialog_ = nullptr;
                break;
            }
            continue;
        }
        // "ok" was handled above and CheckModal lets no other word through, so what is not "yes"
        // here is "no".
        const DialogButton& b = a[1] == "yes" ? dialog.Bt1() : dialog.Bt2();
        if (!b.visible || !b.enabled) {
            Fail("the dialog offers no \"" + a[1] + "\" now");
            continue;
        }
        if (a[1] == "yes")
            act::EncounterYes(w, *this, dialog);
        else
            act::EncounterNo(w, dialog);
        if (dialog.Stage() == stage && stage == 1 && a[1] == "yes") continue;  // the question stays
    }
    // A declined encounter ends here, with neither deployment nor battle.
    if (dialog.Tag() == kDialogTagDeclined) return;

    // Deployment.
    if (dialog.SkipDeployment()) {
        FinishDeployment(w);
    } else {
        for (;;) {
            Json slots = Json::Array();
            // Rebuilt on each pass, since a successful Deploy changes the strip. Zero entries are
            // empty places and are skipped: slots 4, 0, 7 are listed as 4, 7.
            strip_.clear();
            for (int s : strip.slots) {
                if (s == 0) continue;
                slots.Push(s);
                strip_.push_back(s);
            }
            Json info = Json::Object();
            info.Set("strip", std::move(slots)).Set("title", StripTitle(w));
            const Args a = AwaitCommand(Awaiting::Deploy, std::move(info));
            if (a[0] == "finishdeploy") {
                strip_.clear();
                break;
            }
            const int slot = std::stoi(a[1]);
            // Searches the strip's own slots, with their empty places, because the index found is
            // needed below. CheckModal has ruled out slot 0, so an empty place cannot match.
            const auto it = std::find(strip.slots.begin(), strip.slots.end(), slot);
            if (it == strip.slots.end()) {
                Fail("slot " + a[1] + " is not waiting to be deployed");
                continue;
            }
            // Deploy is given the strip and not the slot number, so the strip is first scrolled to
            // the chosen unit: with slots 4, 0, 7 and "place 7 ...", scroll becomes 2.
            strip.scroll = static_cast<int>(it - strip.slots.begin());
            const std::string refusal =
                act::Deploy(w, ctx.battle, strip, 1, CellPos{1, std::stoi(a[2]), std::stoi(a[3])});
            // A refused placement does not end the deployment; the loop waits again and the
            // refusal becomes the answer.
            if (!refusal.empty()) Fail(refusal);
        }
        act::FinishDeploy(w);
    }

    // The turns.
    int turns = 0;
    // One pass for each command: a swap arranges units and waits again without using up a turn,
    // and a fight plays one turn.
    for (;;) {
        const Args a = AwaitCommand(Awaiting::Battle, engine::BattleTurn(w));
        if (a[0] == "swap") {
            const CellPos from{1, std::stoi(a[1]), std::stoi(a[2])};
            const CellPos to{1, std::stoi(a[3]), std::stoi(a[4])};
            if (const std::string refusal = act::Arrange(w, ctx.battle, from, to); !refusal.empty())
                Fail(refusal);
            continue;
        }
        // Must be emptied before Fight, which fills it through StrikeSettled and
        // ConversionSettled; below it is moved into the answer.
        strikes_ = Json::Array();
        const TurnEnd end = act::Fight(w, ctx.battle);
        ++turns;
        // Goes into the answer of this "fight". If the battle goes on, the next wait adds the new
        // step to it; if not, the rest of the suspended action adds its messages and events.
        fields_.Set("turn", w.Encounter.turn)
            .Set("result", w.Encounter.result)
            .Set("strikes", std::move(strikes_));
        // "end" is set only when the battle stops by draw or is over; its absence means another
        // turn follows.
        if (end == TurnEnd::Draw) fields_.Set("end", "draw");
        if (end == TurnEnd::Over) fields_.Set("end", "over");
        // The guard only protects against a battle that never reports its end.
        if (end != TurnEnd::Continue || turns > kMaxTurns) break;
    }
}

// ---- The battle's reports ----

void EngineSession::UnitSlid(CellPos from, CellPos to, int) {
    Json e = Json::Object();
    e.Set("type", "slide").Set("from", Cell(from)).Set("to", Cell(to));
    events_.Push(std::move(e));
}

void EngineSession::UnitsSwapped(CellPos a, CellPos b, int) {
    Json e = Json::Object();
    e.Set("type", "swap").Set("a", Cell(a)).Set("b", Cell(b));
    events_.Push(std::move(e));
}

void EngineSession::Explosion(CellPos target, int, int) {
    // Keeps a copy of the grid as the strike begins, so that StrikeSettled can compare it with the
    // world's grid afterwards. The battle therefore has to report the explosion before it changes
    // the cells.
    strikeGrid_ = w_->BattleGrid;
    Json e = Json::Object();
    e.Set("type", "strike").Set("target", Cell(target));
    events_.Push(std::move(e));
}

void EngineSession::Conversion(CellPos woman, CellPos target, int) {
    strikeGrid_ = w_->BattleGrid;
    Json e = Json::Object();
    e.Set("type", "conversion").Set("from", Cell(woman)).Set("target", Cell(target));
    events_.Push(std::move(e));
}

void EngineSession::HqHit(int side, int, int, int) {
    // A hit on a headquarters takes its own copy as well, so a strike settled after it is not read
    // against an older grid.
    strikeGrid_ = w_->BattleGrid;
    Json e = Json::Object();
    e.Set("type", "hqHit").Set("side", side);
    events_.Push(std::move(e));
}

// Reported to the client as a "retreat" event, with the cell that was left.
void EngineSession::UnitLeftField(CellPos cell, int) {
    Json e = Json::Object();
    e.Set("type", "retreat").Set("cell", Cell(cell));
    events_.Push(std::move(e));
}

// Relies on the grid copied by the latest Explosion, Conversion or HqHit, so it must follow the
// report of its own strike. It adds to "strikes", apart from the events list.
void EngineSession::StrikeSettled(CellPos attacker, CellPos target, int damage, int outcome) {
    strikes_.Push(engine::StrikeEntry(*w_, strikeGrid_, attacker, target, damage, outcome));
}

void EngineSession::ConversionSettled(CellPos woman, CellPos target, bool won) {
    strikes_.Push(engine::ConversionEntry(*w_, strikeGrid_, woman, target, won));
}

}  // namespace dm
