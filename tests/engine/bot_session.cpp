// engine_bot_session: plays missions through the headless engine with the random bot and prints
// every command and its answer. The recorded digest of its 400-mission transcript proves that a
// change to the rules' code left the game's behaviour as it was (tests/engine/bot_session.sh).
//
// Usage: engine_bot_session [MISSIONS]   (run in a scratch folder: it saves games there)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "data/world.h"
#include "engine/bot.h"
#include "engine/session.h"
#include "missions/scenarios.h"

namespace {

// Far more than any mission needs; a mission still running then is ended with a new world.
constexpr int kCommandsPerMission = 20000;
// The agents a mission may start with (catalogue rows 1..13).
constexpr int kAgents = 13;
// Commands the engine must refuse, mixed in now and then.
const std::vector<std::string> kRefused = {
    "buy 999 5", "sell 1 0",     "place 1 9 9",           "answer maybe",
    "hire -3",   "toescort 239", "load no-such-game.sav", "travel 0"};
// What the transcript shows of the world at the end of each mission.
const std::vector<std::string> kEndQueries = {"state",  "units",     "cargo", "stations",
                                              "groups", "countries", "log"};

std::vector<int> PlayableScenarios(const dm::World& w) {
    std::vector<int> found;
    for (int s = 1; s <= dm::kScenarioRecords; ++s) {
        const dm::TScenario* r = dm::ScenarioRecord(w, s);
        if (r != nullptr && r->number != 0) found.push_back(s);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const int missions = argc > 1 ? std::atoi(argv[1]) : 400;
    std::ios::sync_with_stdio(false);
    dm::EngineSession session;
    auto play = [&session](const std::string& command) {
        std::cout << command << '\n' << session.Handle(command) << '\n';
    };
    play("seed 1");
    const std::vector<int> scenarios = PlayableScenarios(session.world());
    if (scenarios.empty()) {
        std::fprintf(stderr, "engine_bot_session: no scenario to play\n");
        return 1;
    }
    dm::RandomBot bot(session, 2026);
    for (int m = 0; m < missions; ++m) {
        const int s = scenarios[static_cast<std::size_t>(m) % scenarios.size()];
        play("start " + std::to_string(s) + " " + std::to_string(1 + m % kAgents) + " Bot|Fixture");
        for (int i = 1; i <= kCommandsPerMission; ++i) {
            const std::string command = bot.Next();
            if (command.empty()) break;
            play(command);
            if (i % 23 == 0) play(kRefused[static_cast<std::size_t>(i / 23) % kRefused.size()]);
            // A saved game of whatever play reached loads again, and the game goes on from it.
            if (i % 13 == 0 && session.Await() == dm::Awaiting::None && session.world().gs.scenario != 0) {
                play("save bot.sav");
                play("load bot.sav");
            }
        }
        for (const std::string& query : kEndQueries) play(query);
        if (session.world().gs.missionOutcome == dm::kRunning) play("newworld");
    }
    std::cout << std::flush;
    return std::cout ? 0 : 1;
}
