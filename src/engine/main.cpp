// dravenmark-engine: the game over a line protocol on standard input and output.
#include <iostream>
#include <string>

#include "engine/session.h"

int main() {
    std::ios::sync_with_stdio(false);
    dm::EngineSession session;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << session.Handle(line) << '\n' << std::flush;
        if (session.QuitRequested()) break;
    }
    return 0;
}
