// The autosave: the running mission as it was the last time it was at rest on the map (between the
// player's actions, never halfway through a flight or a battle), written to "\SAVE\autosave.sav"
// in the user's folder at the end of every day and when the program is asked to end.
#pragma once

#include <string>
#include <string_view>

#include "base/file_io.h"

namespace dm {

struct World;

inline constexpr std::string_view kAutosaveGamePath = "\\SAVE\\autosave.sav";

// A mission the autosave keeps: one that runs (not over) and is not the tutorial, whose flag a
// saved game does not store.
bool MayAutosave(const World& w);

class Autosave {
public:
    // Remembers the game as it is now, when it may be kept; otherwise forgets what it held.
    void AtRest(const World& w);
    // The mission is over or left: nothing to keep.
    void Forget() { state_.clear(); }
    bool Holds() const { return !state_.empty(); }
    // Writes what it holds to path, whole or not at all.
    FileResult Write(const std::string& path) const;

private:
    Bytes state_;
};

}  // namespace dm
