// One set of keys on every screen that has a choice: Enter the default button, Esc what changes
// nothing, Y/N or 1/2 the two answers of an encounter, a key for each map button (shown in its
// hint), F1 the quick help. Each row opens a screen, presses one key and names what happened.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/screen_fixture.h"
#include "combat/combat_screen.h"
#include "combat/encounter.h"
#include "combat/encounter_screen.h"
#include "combat/operations.h"
#include "combat/prompt_screen.h"
#include "combat/prompts.h"
#include "combat/setup.h"
#include "data/world.h"
#include "persistence/character_choice.h"
#include "shell/game_settings_ui.h"
#include "shell/options_screen.h"
#include "shell_fixture.h"
#include "travel/confirm_screen.h"
#include "travel/map_screen.h"
#include "world/daily_report_screen.h"

namespace dm::testing {
namespace {

// Drives the screens by single key presses and turns each outcome into a short string that a table
// can compare. Every On... helper of the fixture builds one screen over the shared world, and most
// hand it to Press, which shows it, sends the key and reports whether it closed and with what
// answer. The map helper records which hook ran instead, or the question put to this Ui, which
// notes each text and answers no. The last test leaves the table and plays whole battles through
// RunCombat, with a script answering the dialogs.
class AnsweringUi : public Ui {
public:
    std::vector<std::string> asked;
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        return false;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { asked.push_back(text); }
};

// The members are public because the table's lambdas reach them through a Keys&, which protected
// access would not allow from the class TEST_F derives.
class Keys : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(OpenGameWindow("Dravenmark keys test"));
        App().InstantPause = true;
        w = MissionWorld(2, 7300);
        w->ui = &ui;
        here = w->gs.location;
        // Any country other than the current one will do: 2 when the player is in 1, otherwise 1.
        there = here == 1 ? 2 : 1;
    }
    void TearDown() override { HideAllForms(); }

    // What a key does on a form shown for the purpose: "closed" with its answer, or what the
    // form still shows.
    template <class F>
    std::string Press(F& form, Key key, const std::function<std::string()>& answer) {
        form.Show();
        App().PressKey(key);
        // Visibility has to be read before the Hide below, which would make every form look
        // closed. The answer is asked for only when the key closed the form; an empty one leaves
        // "closed " with its trailing space, as the Options and daily report rows expect.
        const std::string what = form.Visible() ? "open" : "closed " + answer();
        form.Hide();
        return what;
    }

    std::string OnTravel(Key key) {
        TravelConfirmScreen f(*w, there);
        return Press(f, key, [&] { return f.ModalResult == mrOk ? std::string("travel") : "cancel"; });
    }
    std::string OnOperation(Key key) {
        EncounterScreen f(*w, ui);
        // Tag carries the question in and the answer out: it is set to the operation and country
        // before the form is shown, and read back as kOperationYes or anything else, which counts
        // as no.
        f.Tag = OperationDialogTag(47, here);
        return Press(f, key, [&] { return f.Tag == kOperationYes ? std::string("yes") : "no"; });
    }
    // An encounter dialog for `code`: its stage when it stays open.
    std::string OnEncounter(int code, Key key, int units = 2) {
        PrepareEncounter(*w, code, here, here);
        // Written after PrepareEncounter so that the test's own unit count stands. The station
        // army rows pass 0, and there Enter closes the dialog while Esc leaves the question up.
        w->Encounter.playerUnitCount = static_cast<std::uint16_t>(units);
        w->gs.cash = 50000;
        // Declared before the screen that keeps a pointer to it, so it is destroyed after that
        // screen.
        EncounterDialog d;
        d.Open(*w);
        EncounterScreen f(*w, ui, &d);
        const std::string what = Press(f, key, [] { return std::string(); });
        if (what != "open") return "closed";
        // The stage is read from the dialog, not the form, so it is still there after Press has
        // hidden the form. Stages other than 2 and 3 count as the question still waiting.
        return d.Stage() == 2 ? "fight" : d.Stage() == 3 ? "declined" : "question";
    }
    // The customs dialog answered first, then the key.
    std::string OnAnswered(Key first, Key key) {
        PrepareEncounter(*w, code::kCustoms, here, here);
        w->Encounter.playerUnitCount = 2;
        EncounterDialog d;
        d.Open(*w);
        EncounterScreen f(*w, ui, &d);
        f.Show();
        // This key only answers the question. Press then shows the same form again and sends the
        // second key, which should close it; the dialog remembers whether the tax was chosen.
        App().PressKey(first);
        return Press(f, key, [&] { return d.Declined() ? std::string("declined") : "to the battle"; });
    }
    std::string OnPrompt(int code, Key key) {
        PromptScreen f(*w);
        // Has to be in place before Press shows the form.
        w->gs.promptParams[0] = code;
        return Press(f, key, [&] {
            return f.Tag == kPromptYes ? std::string("yes") : f.Tag == kPromptNo ? "no" : "ok";
        });
    }
    std::string OnOptions(Key key) {
        GameSettings settings;
        OptionsScreen f(*w, settings);
        const std::string what = Press(f, key, [] { return std::string(); });
        // The volume is added only when it is no longer 100, so "closed " for Enter and Esc also
        // says that they left it alone, while Left is expected to give "open volume 90".
        return what + (settings.Get().soundVolume != 100
                           ? " volume " + std::to_string(settings.Get().soundVolume)
                           : "");
    }
    std::string OnReport(Key key) {
        DailyReport report;
        report.daysPassed = 1;
        DailyReportScreen f(*w, report);
        return Press(f, key, [] { return std::string(); });
    }
    // The map with every screen it opens recorded; `locked`: after a leave-the-country order.
    std::string OnMap(Key key, bool locked = false) {
        std::string opened = "nothing";
        // Makes a hook that writes its name into opened. It holds opened by reference, so the
        // hooks must not outlive this call; the map that uses them is local too.
        auto open = [&](const char* name) { return [&opened, name](World&) { opened = name; }; };
        MapScreenHooks h;
        h.openMarket = open("market");
        h.openStation = open("station");
        h.openStationsOverview = open("stations");
        h.openEscort = open("escort");
        h.showBriefing = open("briefing");
        h.showStatistics = open("statistics");
        h.saveGame = open("save");
        h.showHelp = open("help");
        h.runOperation = [&opened](World&, int code) { opened = "operation " + std::to_string(code); };
        PlaceStation(*w, there, 1, true);  // the overview has something to show
        // Zero stands for the leave-the-country order. The locked rows expect B and R to do
        // nothing while O and F5 still work. It is set on every call because the rows share one
        // world.
        w->gs.actionsAllowed = locked ? 0 : 1;
        // The Ui is shared by all rows, so an earlier question would otherwise be taken for this
        // key's.
        ui.asked.clear();
        WorldMapScreen map(*w, h);
        map.Show();
        App().PressKey(key);
        map.Hide();
        // A question outranks a recorded hook: Esc on the map gives "asked " and the quit text,
        // and the refusal from AskYesNo keeps the game going.
        return ui.asked.empty() ? opened : "asked " + ui.asked.back();
    }

    std::unique_ptr<World> w;
    AnsweringUi ui;
    int here = 0, there = 0;
};

TEST_F(Keys, EachScreenAnswersItsKeys) {
    struct Case {
        const char* screen;
        Key key;
        std::string want;
        std::function<std::string(Keys&, Key)> press;
    };
    const auto travel = [](Keys& t, Key k) { return t.OnTravel(k); };
    const auto operation = [](Keys& t, Key k) { return t.OnOperation(k); };
    const auto customs = [](Keys& t, Key k) { return t.OnEncounter(code::kCustoms, k); };
    // Same helper as customs, but with no units in the player's escort.
    const auto stationArmy = [](Keys& t, Key k) { return t.OnEncounter(code::kStationArmy, k, 0); };
    // The first key settles the customs question, so the row's own key meets the page that
    // follows: N leads to the tax paid, 1 to the accepted fight.
    const auto declined = [](Keys& t, Key k) { return t.OnAnswered(Key('N'), k); };
    const auto accepted = [](Keys& t, Key k) { return t.OnAnswered(Key('1'), k); };
    const auto about = [](Keys& t, Key k) { return t.OnPrompt(kPromptAbout, k); };
    const auto sell = [](Keys& t, Key k) { return t.OnPrompt(kPromptSell, k); };
    const auto report = [](Keys& t, Key k) { return t.OnReport(k); };
    const auto options = [](Keys& t, Key k) { return t.OnOptions(k); };
    const auto map = [](Keys& t, Key k) { return t.OnMap(k); };
    const auto lockedMap = [](Keys& t, Key k) { return t.OnMap(k, true); };
    const std::string quit = "asked Are you sure you want to quit the game?";
    const Case cases[] = {
        {"travel confirmation", Key::Enter, "closed travel", travel},
        {"travel confirmation", Key::Escape, "closed cancel", travel},
        {"travel confirmation", Key('Y'), "open", travel},
        {"operation confirmation", Key::Enter, "closed yes", operation},
        {"operation confirmation", Key('Y'), "closed yes", operation},
        {"operation confirmation", Key('1'), "closed yes", operation},
        {"operation confirmation", Key::Escape, "closed no", operation},
        {"operation confirmation", Key('N'), "closed no", operation},
        {"operation confirmation", Key('2'), "closed no", operation},
        {"customs encounter", Key('Y'), "fight", customs},
        {"customs encounter", Key('1'), "fight", customs},
        {"customs encounter", Key('N'), "declined", customs},
        {"customs encounter", Key('2'), "declined", customs},
        // Declining costs the tax, so neither Esc nor Enter answers the question.
        {"customs encounter", Key::Escape, "question", customs},
        {"customs encounter", Key::Enter, "question", customs},
        {"army at a station, OK only", Key::Enter, "closed", stationArmy},
        {"army at a station, OK only", Key::Escape, "question", stationArmy},
        {"tax paid: click to continue", Key::Enter, "closed declined", declined},
        {"tax paid: click to continue", Key::Space, "closed declined", declined},
        {"fight accepted: click to continue", Key::Enter, "closed to the battle", accepted},
        {"About", Key::Enter, "closed ok", about},
        {"About", Key::Escape, "closed ok", about},
        {"sell question", Key::Enter, "closed yes", sell},
        {"sell question", Key::Escape, "closed no", sell},
        {"Options", Key::Enter, "closed ", options},
        {"Options", Key::Escape, "closed ", options},
        {"Options", Key::Left, "open volume 90", options},
        {"daily report", Key::Enter, "closed ", report},
        {"daily report", Key::Escape, "closed ", report},
        {"daily report", Key::Space, "closed ", report},
        {"map", Key('B'), "market", map},
        {"map", Key('S'), "station", map},
        {"map", Key('A'), "stations", map},
        {"map", Key('E'), "escort", map},
        {"map", Key('C'), "operation 37", map},
        {"map", Key('P'), "operation 48", map},
        {"map", Key('T'), "operation 47", map},
        {"map", Key('R'), "operation 42", map},
        {"map", Key('O'), "briefing", map},
        {"map", Key('I'), "statistics", map},
        {"map", Key::F5, "save", map},
        {"map", Key::F1, "help", map},
        {"map", Key::Escape, quit, map},
        {"map", Key('Z'), "nothing", map},
        {"map, leave the country", Key('B'), "nothing", lockedMap},
        {"map, leave the country", Key('R'), "nothing", lockedMap},
        {"map, leave the country", Key('O'), "briefing", lockedMap},
        {"map, leave the country", Key::F5, "save", lockedMap},
    };
    // Every row runs in the same fixture, so a helper must set whatever state it depends on rather
    // than count on a fresh world.
    for (const Case& c : cases) {
        EXPECT_EQ(c.press(*this, c.key), c.want) << c.screen << ", key " << static_cast<int>(c.key);
    }
}

TEST_F(Keys, EveryMapButtonNamesItsKeyInItsHint) {
    WorldMapScreen map(*w);
    for (const MapButtonSpec& entry : WorldMapScreen::ButtonTable()) {
        const std::string key(WorldMapScreen::KeyName(entry.handler));
        // An empty name has to stop the test here, since the suffix check below would then look
        // for " ()".
        ASSERT_FALSE(key.empty()) << entry.caption << entry.hint;
        const std::string& hint = map.ButtonFor(entry).Hint;
        // The 3 covers the space and the two brackets: for a key named F5 the last 2 + 3 = 5
        // characters must be " (F5)".
        EXPECT_EQ(hint.substr(hint.size() - key.size() - 3), " (" + key + ")") << hint;
        EXPECT_TRUE(map.ButtonFor(entry).ShowHint);
    }
}

}  // namespace
}  // namespace dm::testing

namespace dm::testing {
namespace {

// The agent warning comes with the first battle of a mission and not with the next.
TEST_F(ShellScreens, OnlyAMissionsFirstBattleWarnsThatTheAgentIsTheHeadquarters) {
    ASSERT_TRUE(StartSelectedMission(*world, 3));
    ASSERT_TRUE(ConfirmCharacter(*world, 3, "Ana Horvat", "Northwind"));
    world->gs.cash = 1000000;
    // One entry for each battle, as long as a single CombatScreen exists when its first dialog
    // comes up.
    std::vector<bool> warned;
    auto battle = [&] {
        // Runs while the encounter dialog is up, so the flag is read from the CombatScreen during
        // the battle and not after it has ended.
        const auto decline = [&] {
            for (Form* f : App().Forms())
                if (auto* combat = dynamic_cast<CombatScreen*>(f)) warned.push_back(combat->warnOfAgent);
            App().PostKey(Key('N'));  // pay the tax
        };
        // Two steps for the same screen: the first declines, the second presses Enter on the
        // tax-paid page. The script has to exist before RunCombat, which does not return until the
        // dialogs are answered.
        Script script({{"EncounterScreen", decline}, {"EncounterScreen", [] { App().PostKey(Key::Enter); }}});
        ASSERT_NE(PrepareEncounter(*world, code::kCustoms, world->gs.location, world->gs.location), 0);
        RunCombat(*world, screens->ui);
        // Fails if the battle ended before both dialog steps had been used.
        EXPECT_TRUE(script.Done());
    };
    battle();
    battle();
    // Only the Ui is told of a new mission; the world carries on as it is. That alone must bring
    // the warning back, hence true, false, true.
    screens->ui.NewMission();
    battle();
    EXPECT_EQ(warned, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace dm::testing
