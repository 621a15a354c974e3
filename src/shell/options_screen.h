// The Options screen, from the main menu's "Options" and with F2 anywhere: fullscreen or window and
// the scaling (as F11 and F10 switch them), the sound volume and mute, pausing the sound while the
// window has no focus, and the autosave. Every change counts at
// once and goes to the settings file; Close, Enter or Esc leave.
#pragma once

#include <span>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;
class GameSettings;

class OptionsScreen : public Form {
public:
    OptionsScreen(World& w, GameSettings& settings);

    using ButtonSpec = ButtonRow<OptionsScreen>;
    static std::span<const ButtonSpec> ButtonTable();
    SpeedButton& ButtonFor(const ButtonSpec& row);
    CheckBox& CheckBoxFor(const ButtonSpec& row);

    // Shows the settings as they are and waits for Close.
    void Run();
    // Shows them again after a change made elsewhere (the M key).
    void ShowSettings();

    void FormPaint();
    void FormKeyDown(Key key);
    void OnQuieterClick();
    void OnLouderClick();
    void OnFullscreenClick();
    void OnPixelPerfectClick();
    void OnMuteClick();
    void OnPauseOutOfFocusClick();
    void OnAutosaveClick();
    void OnCloseClick();

    SpeedButton quieterButton{*this}, louderButton{*this};
    CheckBox fullscreenCheckBox{*this}, pixelPerfectCheckBox{*this};
    CheckBox muteCheckBox{*this}, pauseOutOfFocusCheckBox{*this}, autosaveCheckBox{*this};
    Button closeButton{*this};

private:
    void ChangeVolume(int step);
    World& w_;
    GameSettings& settings_;
};

}  // namespace dm
