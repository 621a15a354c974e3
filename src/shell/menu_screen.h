// The main menu MenuScreen: the game's first window, with its column of commands, the unit mosaic,
// the logo, the version and the strip of unit pictures along the bottom.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/startup.h"

namespace dm {

struct World;

class MenuScreen : public Form {
public:
    MenuScreen(World& w, ShellState& shell);

    // What the commands open; set by whoever owns the other screens. A command whose screen is
    // not set stays disabled.
    std::function<void()> OnModeScreen;
    std::function<void()> OnNewGame;
    std::function<void()> OnLoadGame;
    std::function<void()> OnOptions;
    std::function<void()> OnScoreTables;
    std::function<void()> OnAbout;
    // Enables the commands whose screens are set; call after setting them.
    void UpdateCommands();

    using ButtonSpec = ButtonRow<MenuScreen>;
    SpeedButton& ButtonFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void OnNewGameClick();
    void OnLoadGameClick();
    void OnOptionsClick();
    void OnScoreTablesClick();
    void OnHelpClick();
    void OnAboutClick();
    void OnMoreGamesClick();
    void OnExitClick();

    SpeedButton newGameButton{*this}, loadGameButton{*this}, optionsButton{*this}, scoreTablesButton{*this},
        helpButton{*this}, aboutButton{*this}, moreGamesButton{*this}, exitButton{*this};
    Label titleShadowLabel{*this}, titleLabel{*this};

private:
    void OpenPage(std::string_view page);
    World& w_;
    ShellState& shell_;
    bool picturesLoaded_ = false;
};

// The menu's texts in their fonts, for rendering them ahead (platform/fonts.h).
std::vector<std::pair<Font, std::string>> MenuTexts(const World& w);
// The pictures the menu shows (background, logo, mosaic, bottom strip).
std::vector<std::string> MenuPicturePaths(World& w);
// Starts decoding them on a thread of their own, so that the menu's first paint finds them ready:
// called before the window opens, whose opening takes longer.
void PrefetchMenuPictures(World& w);

}  // namespace dm
