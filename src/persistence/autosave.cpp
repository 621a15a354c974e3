/*
 * Keeps an encoded snapshot of the running mission in memory and writes that snapshot, not the
 * live world, when asked. Autosave::AtRest replaces or drops the snapshot, so a later Write stores
 * the last state at rest.
 */
#include "persistence/autosave.h"

#include "data/world.h"
#include "persistence/saved_game.h"

namespace dm {

bool MayAutosave(const World& w) {
    return w.gs.scenario != 0 && w.gs.tutorial == 0 && w.gs.missionOutcome == kRunning;
}

void Autosave::AtRest(const World& w) {
    if (MayAutosave(w))
        state_ = EncodeSavedGame(w);
    else
        Forget();
}

FileResult Autosave::Write(const std::string& path) const {
    if (state_.empty()) return FileResult::Failed("There is no mission to save.");
    if (path.empty()) return FileResult::Failed("The autosave has no folder to go to.");
    const std::string error = ReplaceFile(path, state_);
    if (!error.empty()) return FileResult::Failed("The autosave could not be written: " + error + ".");
    return FileResult::Ok();
}

}  // namespace dm
