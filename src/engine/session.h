// The headless engine: one game driven by text commands, one JSON answer per command.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "combat/battle_view.h"
#include "data/ui.h"
#include "data/world.h"
#include "engine/json.h"
#include "engine/strand.h"

namespace dm {

struct CombatContext;
class EncounterDialog;

// The modal steps a command can stop in; until the step is over only its own commands (and the
// read-only queries) are taken.
enum class Awaiting { None, Encounter, Deploy, Battle, Prompt };
std::string_view AwaitingName(Awaiting a);

class EngineSession : private Ui, private BattleView {
public:
    EngineSession();
    ~EngineSession() override;
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // One command line in, one JSON object out (without the line end).
    std::string Handle(std::string_view line);
    // The answer to a line longer than a command may be, of which only `length` is known.
    static std::string LineTooLong(std::uint64_t length);

    bool QuitRequested() const { return quit_; }
    Awaiting Await() const { return await_; }
    // While the encounter dialog is open: the dialog; while deploying: the slots still to deploy.
    const EncounterDialog* Dialog() const { return dialog_; }
    const std::vector<int>& Strip() const { return strip_; }
    World& world() { return *w_; }
    const World& world() const { return *w_; }

private:
    using Args = std::vector<std::string>;

    // ---- Ui: what the rules show ----
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool AskYesNo(const std::string& text) override;
    int ShowPrompt(int code, int p1, int p2) override;
    void ShowDailyReport(World& w, const DailyReport& report) override;
    void RunEncounter(World& w, CombatContext& context) override;
    void ShowFlight(World& w, const FlightAnimation& flight) override;
    void ShowCashAnimation(World& w, const CashAnimation& cash) override;
    void ShowMissionEnd(World& w) override;

    // ---- BattleView: what the battle reports ----
    void UnitSlid(CellPos from, CellPos to, int stepPauseMs) override;
    void UnitsSwapped(CellPos a, CellPos b, int stepPauseMs) override;
    void Explosion(CellPos target, int explosionRow, int framePauseMs) override;
    void Conversion(CellPos woman, CellPos target, int framePauseMs) override;
    void HqHit(int side, int explosionRow, int framePauseMs, int afterPauseMs) override;
    void UnitLeftField(CellPos cell, int stepPauseMs) override;
    void StrikeSettled(CellPos attacker, CellPos target, int damage, int outcome) override;
    void ConversionSettled(CellPos woman, CellPos target, bool won) override;

    // ---- Running commands ----
    // The command table: one row a command, with the member that runs it.
    struct CommandSpec;
    static std::span<const CommandSpec> Commands();
    static const CommandSpec* FindCommand(std::string_view name);
    std::string Dispatch(const Args& args);
    std::string Answer();
    // Texts are in the game's code page, except those marked UTF-8 (paths and the messages that
    // name a file): both are written out as UTF-8 once.
    static std::string Error(std::string text, bool utf8 = false);
    // Inside a running command: the refusal that becomes the answer (the game is left as it was).
    void Fail(std::string text, bool utf8 = false);
    // Inside a running command: shows the modal step and waits for one of its commands.
    Args AwaitCommand(Awaiting step, Json info);
    bool AwaitYesNo(std::vector<std::string> lines);
    void RunAction(const CommandSpec& def, const Args& args);
    void AfterAction();

    // Checks before a command that changes the game; an empty text when it may go ahead.
    std::string CheckAction(const CommandSpec& def, const Args& args) const;
    std::string CheckModal(const Args& args) const;

    // The commands.
    void Quit(const Args& args);
    void Help(const Args& args);
    void Version(const Args& args);
    void Seed(const Args& args);
    void Query(const Args& args);  // the queries that answer with one table of the game
    void QueryDistances(const Args& args);
    void QueryStatistics(const Args& args);
    void QueryCatalogue(const Args& args);
    void QueryPrices(const Args& args);
    void Start(const Args& args);
    void Buy(const Args& args);
    void SellLot(const Args& args);
    void Hire(const Args& args);
    void BuyStationKind(const Args& args);
    void ToStation(const Args& args);
    void ToEscort(const Args& args);
    void RepairOrSell(const Args& args);
    void TravelTo(const Args& args);
    void Operation(const Args& args);
    void Save(const Args& args);
    void Load(const Args& args);
    void FreshWorld(const Args& args);

    std::unique_ptr<World> w_;
    Awaiting await_ = Awaiting::None;
    Json awaitInfo_;
    Args pending_;
    bool quit_ = false;
    bool missionEndShown_ = false;
    const EncounterDialog* dialog_ = nullptr;
    std::vector<int> strip_;

    // The answer being built.
    Json fields_;
    Json messages_;
    Json events_;
    Json strikes_ = Json::Array();  // the strikes of the turn being fought
    TBattleGrid strikeGrid_{};      // the battlefield as it stood when the last strike began
    bool failed_ = false;
    std::string error_;
    bool errorUtf8_ = false;
    bool yesNoAnswer_ = false;

    // Last, so that it goes first: a step left open is cancelled while everything it unwinds
    // through (the strip, the answer, the world) is still there.
    Strand strand_;
};

}  // namespace dm
