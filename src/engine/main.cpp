// dravenmark-engine: the game over a line protocol on standard input and output.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "data/command_line.h"
#include "engine/line_reader.h"
#include "engine/session.h"

int main(int argc, char** argv) {
    const dm::EngineOptions options = dm::ParseEngineOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "dravenmark-engine: %s\n%s", options.error.c_str(), dm::EngineUsage().c_str());
        return dm::kUsageExitStatus;
    }
    if (options.help) {
        std::fputs(dm::EngineUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(dm::VersionText("dravenmark-engine").c_str(), stdout);
        return 0;
    }
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);  // the answers are flushed below, not before every read
    try {
        dm::EngineSession session;
        dm::InputLine line;
        while (dm::ReadLine(std::cin, line)) {
            std::cout << (line.Cut() ? dm::EngineSession::LineTooLong(line.length)
                                     : session.Handle(line.text))
                      << '\n';
            // A client waits for each answer; the lines of a script piped in are answered in one go.
            if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
            if (!std::cout) {
                std::fprintf(stderr, "dravenmark-engine: cannot write the answer\n");
                return 1;
            }
            if (session.QuitRequested()) break;
        }
        if (std::cin.bad()) {
            std::fprintf(stderr, "dravenmark-engine: cannot read the commands\n");
            return 1;
        }
        if (!std::cout.flush()) {
            std::fprintf(stderr, "dravenmark-engine: cannot write the answer\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravenmark-engine: %s\n", e.what());
        return 1;
    }
    return 0;
}
