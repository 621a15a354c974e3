#include "data/action_log.h"

#include <string>
#include <utility>

#include "data/world.h"

namespace dm {

void StartRecordedWorld(World& w, std::uint32_t seed) {
    w.clock = Clock::Deterministic(0);
    StartupWorld(w);
    w.clock = Clock::Deterministic(seed);
}

void RecordSeed(World& w) {
    if (!w.clock.IsDeterministic()) return;
    const std::uint32_t seed = w.clock.Peek();
    // The engine's `seed` makes a new clock: the standard generator starts again too.
    w.clock = Clock::Deterministic(seed);
    if (w.hooks.recordAction) w.hooks.recordAction(w, "seed " + std::to_string(seed));
}

NotRecorded::NotRecorded(World& w) : w_(w), kept_(std::move(w.hooks.recordAction)) {
    w_.hooks.recordAction = nullptr;
}

NotRecorded::~NotRecorded() {
    w_.hooks.recordAction = std::move(kept_);
}

}  // namespace dm
