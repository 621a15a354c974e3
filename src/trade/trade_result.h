#pragma once

#include <functional>
#include <string>
#include <utility>

namespace dm {

struct World;

// The answer of a "may I?" query and of a "do it" operation: whether it is (or was) done, and the
// text the screen shows when it is not. A refusal with an empty text is a silent one (a button
// that would be disabled, a buy of more pieces than the stock holds).
struct Verdict {
    bool ok = true;
    std::string message;

    static Verdict Yes() { return {}; }
    static Verdict No(std::string text = {}) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

// Our own words for a result the game cannot store (signed 32 bits): the action is refused.
inline constexpr const char* kCashLimit = "Your cash cannot grow beyond 2,147,483,647$";
inline constexpr const char* kCargoLimit = "Your cargo space cannot be counted beyond 2,147,483,647 kg";

// Steps of other subsystems that the trade rules run. An unset hook is skipped.
struct TradeHooks {
    // The mission check (unit just destroyed, event); runs after sales, repairs and transfers.
    std::function<void(World&, int unit, int event)> checkMission;
};

inline void RunCheckMission(World& w, const TradeHooks& hooks) {
    if (hooks.checkMission) hooks.checkMission(w, 0, 0);
}

}  // namespace dm
