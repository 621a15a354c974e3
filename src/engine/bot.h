// A player of random legal moves: it looks at the session's game and picks a command that makes
// sense there (an answer to the open step, a trade, a flight). Used to play whole missions in the
// tests and the benchmark. The recorded 400-mission session (tests/engine/bot_session.sh) follows
// its choices: a change to them means recording that session again.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace dm {

class EngineSession;

class RandomBot {
public:
    RandomBot(const EngineSession& session, std::uint32_t seed) : session_(session), random_(seed) {}

    // The next command; empty when the mission is over (or none runs).
    std::string Next();

private:
    int Pick(int lo, int hi);  // lo..hi inclusive
    std::string Answer();
    std::string Move();
    int AnyUnit();

    const EngineSession& session_;
    std::mt19937 random_;
};

}  // namespace dm
