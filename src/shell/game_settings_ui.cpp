/*
 * Keeps the one copy of the player's settings for the run. Changes to sound, display or options
 * replace it whole through Change, which applies the sound and then saves.
 */
#include "shell/game_settings_ui.h"

#include "base/log.h"
#include "platform/application.h"
#include "platform/sound.h"
#include "shell/launch_ui.h"

namespace dm {

void GameSettings::Use(const Settings& settings, std::string path) {
    settings_ = settings;
    path_ = std::move(path);
    Apply();
}

void GameSettings::Change(const Settings& settings) {
    // Equal settings stop here, so a display choice that alters nothing causes no file write.
    if (settings == settings_) return;
    settings_ = settings;
    Apply();
    if (path_.empty()) return;
    if (const FileResult written = WriteSettings(path_, settings_); !written) {
        Log(written.message);
        App().ShowNote(written.message, 4000);
    }
}

void GameSettings::FocusChanged(bool focused) {
    focused_ = focused;
    Apply();
}

void GameSettings::DisplayChosen(const DisplayChoice& display) {
    Settings s = settings_;
    KeepDisplay(s, display);
    Change(s);
}

void GameSettings::Apply() const {
    SetSoundVolume(settings_.soundVolume);
    SetSoundMuted(settings_.mute);
    // Either condition failing lets the sound run.
    SetSoundSuspended(!focused_ && settings_.pauseSoundOnFocusLoss);
}

}  // namespace dm
