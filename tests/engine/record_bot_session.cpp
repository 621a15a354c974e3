// Writes the commands of a recorded bot session to standard output: a seed, then missions of
// every scenario in turn played by the random bot to their end, with the read-only queries mixed
// in. The file it writes, and the engine's answers to it, are kept under recorded/ so that a change
// to the engine's mechanics can be checked against answers recorded before it.
// Usage: record_bot_session [commands]
#include <cstdlib>
#include <iostream>
#include <string>

#include "data/world.h"
#include "engine/bot.h"
#include "engine/session.h"

int main(int argc, char** argv) {
    const int total = argc > 1 ? std::atoi(argv[1]) : 3000;
    const char* queries[] = {"state", "battle", "cargo", "groups", "statistics"};
    dm::EngineSession session;
    dm::RandomBot bot(session, 20260);
    auto play = [&](const std::string& command) {
        std::cout << command << '\n';
        session.Handle(command);
    };
    play("seed 4711");
    int missions = 0;
    for (int i = 0; i < total; ++i) {
        std::string command = bot.Next();
        if (command.empty()) {
            command = "start " + std::to_string(1 + missions % 34) + " " + std::to_string(1 + missions % 13) +
                      " Rec|Recorded Bots";
            ++missions;
        } else if (i % 11 == 4) {
            command = queries[(i / 11) % std::size(queries)];
        }
        play(command);
    }
    play("quit");
    return 0;
}
