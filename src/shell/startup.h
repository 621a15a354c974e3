// The shell's own state and the small rules of the start-up, the main menu and the screen mode.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace dm {

struct World;

// The screen mode found at start.
struct StartupMode {
    int width = 0, height = 0;
    long long colours = 0;  // 2 to the power of bitsPerPixel
    int bitsPerPixel = 0;
};

struct ShellState {
    bool modeScreenDone = false;  // the screen-mode screen runs once per program run
    bool modeChanged = false;     // the program switched the mode itself
    StartupMode startupMode;
};

// The version shown on the menu: "1.40" + ".0." + 5.
inline constexpr const char* kVersionNumber = "1.40";
inline constexpr const char* kVersionRelease = ".0.";
constexpr int kVersionBuild = 5;
std::string MenuVersionText();  // "Version: 1.40.0.5"

// The font scale for a screen of this many pixels per inch: 96 / dpi above 96 up to 120, else 1.
double UiScaleForDpi(double dpi);

StartupMode MakeStartupMode(int width, int height, int bitsPerPixel);
// Whether the screen must be switched to 800 x 600 (any colour depth is kept).
bool NeedsModeSwitch(const StartupMode& mode);
// The parameters of the mode switch: " /w800 /h600 /b16".
std::string ModeSwitchParameters(int width, int height, int bits);

inline constexpr const char* kChangingResolutionText = "CHANGING SCREEN RESOLUTION TO 800x600....";
inline constexpr const char* kAutomaticChangeFailedText =
    " AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION TO\r  800x600 WITH 256 "
    "COLORS\r AND START PROGRAM AGAIN";
inline constexpr const char* kCouldntExecuteText = "Couldnt execute the application";

// The nine units of the menu's mosaic, resolved by name on every paint (row 0 when none fits).
std::array<int, 9> MenuMosaicRows(World& w);
constexpr int kMenuStripCount = 41;
// The row of picture k of the menu's bottom strip: the first row from 12k + 50 upwards whose
// picture exists (0 when none does).
int MenuStripRow(const World& w, int k, const std::function<bool(int row)>& pictureExists);

}  // namespace dm
