// The player's settings while the game runs: applied to the sound at once, changed by the Options
// screen and the M key, and written back to the settings file after every change.
#pragma once

#include <string>

#include "persistence/settings.h"
#include "platform/application.h"

namespace dm {

class GameSettings {
public:
    // The settings read at start and the file they go back to (empty: kept for this run only).
    void Use(const Settings& settings, std::string path);
    const Settings& Get() const { return settings_; }
    // Applies a change and writes the file; a file that cannot be written is logged and noted.
    void Change(const Settings& settings);
    // The window gained or lost the focus: the sound pauses meanwhile when the player wants it.
    void FocusChanged(bool focused);
    // The player chose a display (Options, F11, Alt+Enter, F10): kept with the other settings.
    void DisplayChosen(const DisplayChoice& display);

private:
    void Apply() const;
    Settings settings_;
    std::string path_;
    bool focused_ = true;
};

}  // namespace dm
