// The game's side of replayable sessions: the world starts up on the engine's clock, a mission
// starts from the clock's own reading as the engine's `seed`, and the screens' own questions stay
// out of the record (the actions record themselves through the world's recordAction hook).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace dm {

struct World;

// The game's world starts up as the engine's does, on the engine's clock from 0 (the scenarios'
// escorts are drawn there), and then plays on from `seed`, the real clock's reading: so the engine
// can replay the session log.
void StartRecordedWorld(World& w, std::uint32_t seed);

// A mission begins: the clock starts again from its own reading, as the engine's `seed` starts
// it, and "seed N" goes to the record.
void RecordSeed(World& w);

// While one stands, nothing of the world is recorded: the screens' own questions ("Quit the
// game?") go through the same Ui as the rules' but are no action of the game.
class NotRecorded {
public:
    explicit NotRecorded(World& w);
    ~NotRecorded();
    NotRecorded(const NotRecorded&) = delete;
    NotRecorded& operator=(const NotRecorded&) = delete;

private:
    World& w_;
    std::function<void(World&, std::string_view)> kept_;
};

}  // namespace dm
