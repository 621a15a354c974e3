#pragma once

#include <string>

namespace dm {

struct World;

// Forward-declared parameter records; each belongs to the subsystem whose screen shows it.
struct DailyReport;      // end of day (world)
struct CombatContext;    // an encounter and its battle (combat)
struct FlightAnimation;  // a flight on the map (travel)
struct CashAnimation;    // money flowing in or out (travel)

enum class MessageIcon { Information, Warning, Error, Exclamation };

// The seam through which rules open modal screens. Every method has a harmless default, so the
// headless engine and test fakes override only what they need, and a new method breaks nobody.
class Ui {
public:
    virtual ~Ui() = default;

    // A message box with OK.
    virtual void ShowMessage(const std::string& /*text*/, MessageIcon /*icon*/) {}
    void ShowMessage(const std::string& text) { ShowMessage(text, MessageIcon::Information); }

    // A Yes/No question; the default answers No.
    virtual bool AskYesNo(const std::string& /*text*/) { return false; }

    // The result / prompt dialog: a prompt code and its two parameters (also written to
    // gs.promptParams by the caller). Returns the dialog's Tag: 1 first button (YES), 2 second
    // (NO), 0 the single OK button. The default presses OK.
    virtual int ShowPrompt(int /*code*/, int /*p1*/, int /*p2*/) { return 0; }

    // The end-of-day report.
    virtual void ShowDailyReport(World& /*w*/, const DailyReport& /*report*/) {}

    // The combat screen for the prepared Encounter: dialog, deployment and battle.
    virtual void RunEncounter(World& /*w*/, CombatContext& /*context*/) {}

    // The flight and cash animations.
    virtual void ShowFlight(World& /*w*/, const FlightAnimation& /*flight*/) {}
    virtual void ShowCashAnimation(World& /*w*/, const CashAnimation& /*cash*/) {}

    // The mission-end screen for gs.missionOutcome.
    virtual void ShowMissionEnd(World& /*w*/) {}

    // Waits ms - 15 milliseconds while the screens keep painting (a pause of 15 ms or less does
    // not wait). Headless: returns at once. The World's Pause helper moves the clock on either way.
    virtual void Pause(int /*ms*/) {}

    // Plays a sound effect: a catalogue row (below 60000) or 60000, the click.
    virtual void PlayEffect(int /*code*/) {}

    // The tutorial's window at a step, from a screen it explains (the battlefield: 50 at its start,
    // 55 after the deployment). Nothing happens outside the tutorial.
    virtual void ShowTutorialPage(World& /*w*/, int /*step*/) {}
};

}  // namespace dm
