#include "shell/menu_screen.h"

#include <string>
#include <vector>

#include "data/version.h"
#include "data/world.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "shell/drawings_ui.h"
#include "shell/mode_screen.h"

namespace dm {

namespace {

// clang-format off
const MenuScreen::ButtonSpec kButtons[] = {
    // caption          x    y    w    h  hint  handler
    {"New Game",       24,  41, 190, 38, "",   &MenuScreen::OnNewGameClick},
    {"Load Game",      24,  97, 190, 38, "",   &MenuScreen::OnLoadGameClick},
    // In the free place between "Load Game" and "Score Tables", drawn like its neighbours.
    {"Options",        24, 154, 190, 38, "",   &MenuScreen::OnOptionsClick},
    {"Score Tables",   24, 212, 190, 38, "",   &MenuScreen::OnScoreTablesClick},
    {"Help",           24, 271, 190, 38, "",   &MenuScreen::OnHelpClick},
    {"About",          24, 329, 190, 38, "",   &MenuScreen::OnAboutClick},
    {"Get More Games", 24, 384, 190, 38, "",   &MenuScreen::OnMoreGamesClick},
    {"Exit",           24, 436, 190, 38, "",   &MenuScreen::OnExitClick},
};
// clang-format on

constexpr int kMosaicX = 477, kMosaicY = 140, kMosaicPitch = 53;

const Font kButtonFont = MakeFont(14, clYellow, true);
const Font kTitleFont = MakeFont(30, clBlack, true);
constexpr Color kTitleColor = RGB(255, 204, 0);

Font VersionFont(const World& w) {
    return ScaledFont(w, 9, clRed, true);
}

// A unit picture drawn at 1/divisor of its size.
void DrawScaledUnit(Canvas& c, const Picture& p, int x, int y, int divisor) {
    if (p.Empty()) return;
    const int w = p.Width() / divisor, h = p.Height() / divisor;
    c.StretchDraw(Bounds(x, y, w, h), p);
}

}  // namespace

SpeedButton& MenuScreen::ButtonFor(const ButtonSpec& row) {
    SpeedButton* const buttons[] = {&newGameButton, &loadGameButton, &optionsButton,   &scoreTablesButton,
                                    &helpButton,    &aboutButton,    &moreGamesButton, &exitButton};
    return RowControl(kButtons, buttons, row);
}

MenuScreen::MenuScreen(World& w, ShellState& shell) : w_(w), shell_(shell) {
    Name = "MenuScreen";
    Maximize();
    Color = clBlack;
    BindButtonRows(*this, kButtons, &MenuScreen::ButtonFor, [](SpeedButton& s, const ButtonSpec&) {
        s.Font = kButtonFont;
        s.Cursor = Cursor::Hand;
    });
    for (Label* l : {&titleShadowLabel, &titleLabel}) {
        l->Caption = kGameTitle;
        l->Font = kTitleFont;
    }
    titleShadowLabel.SetBounds(370, 42, 0, 0);
    titleLabel.SetBounds(368, 40, 0, 0);
    titleLabel.Font.Color = kTitleColor;
    UpdateCommands();
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // The menu has no quick help of its own: F1 opens the whole guide, as "Help" does.
    OnKeyDown = [this](Key k) {
        if (k == Key::F1) PressControl(helpButton);
    };
}

void MenuScreen::UpdateCommands() {
    newGameButton.Enabled = static_cast<bool>(OnNewGame);
    loadGameButton.Enabled = static_cast<bool>(OnLoadGame);
    optionsButton.Enabled = static_cast<bool>(OnOptions);
    scoreTablesButton.Enabled = static_cast<bool>(OnScoreTables);
    aboutButton.Enabled = static_cast<bool>(OnAbout);
}

void MenuScreen::FormActivate() {
    if (!shell_.modeScreenDone && OnModeScreen) OnModeScreen();
}

std::vector<std::string> MenuPicturePaths(World& w) {
    std::vector<std::string> paths = {w.AppDir + "\\SLI\\SCR\\FULL\\paris.bmp",
                                      w.AppDir + "\\SLI\\SCR\\LABEL\\LOGO.BMP"};
    for (int row : MenuMosaicRows(w)) paths.push_back(UnitPicturePath(w, row));
    auto exists = [&w](int row) { return App().Paths().Find(UnitPicturePath(w, row)).has_value(); };
    for (int k = 0; k < kMenuStripCount; ++k) paths.push_back(UnitPicturePath(w, MenuStripRow(w, k, exists)));
    return paths;
}

std::vector<std::pair<Font, std::string>> MenuTexts(const World& w) {
    std::vector<std::pair<Font, std::string>> texts;
    for (const MenuScreen::ButtonSpec& b : kButtons) texts.emplace_back(kButtonFont, b.caption);
    Font title = kTitleFont;
    texts.emplace_back(title, kGameTitle);
    title.Color = kTitleColor;
    texts.emplace_back(title, kGameTitle);
    texts.emplace_back(VersionFont(w), MenuVersionText());
    return texts;
}

namespace {
bool picturesAhead = false;  // the menu's pictures are being decoded since the start
}  // namespace

void PrefetchMenuPictures(World& w) {
    PreloadPicturesMeanwhile(MenuPicturePaths(w));
    picturesAhead = true;
}

void MenuScreen::FormPaint() {
    // The mode screen comes over the menu before any frame is shown, and the menu is painted again
    // as it goes: this paint would never be seen, and the pictures go on decoding meanwhile. The
    // canvas's memory serves the mode screen meanwhile (platform/picture.cpp keeps it).
    if (!shell_.modeScreenDone && OnModeScreen) {
        Canvas.SetSize(0, 0);
        return;
    }
    if (!picturesLoaded_) {
        // The start waits for this first paint: its some fifty pictures are decoded side by side.
        // (When they are under way since the start, the loads below take them as they come.)
        picturesLoaded_ = true;
        if (!picturesAhead) PreloadPictures(MenuPicturePaths(w_));
    }
    const Picture& back = SharedPicture(w_.AppDir + "\\SLI\\SCR\\FULL\\paris.bmp");
    if (!back.Empty()) Canvas.Draw(0, 0, back);

    const auto mosaic = MenuMosaicRows(w_);
    for (int i = 0; i < 9; ++i) {
        if (mosaic[static_cast<std::size_t>(i)] == 0) continue;
        const Picture& p = UnitPicture(w_, mosaic[static_cast<std::size_t>(i)]);
        const int x = kMosaicX + kMosaicPitch * (i % 3), y = kMosaicY + kMosaicPitch * (i / 3);
        DrawScaledUnit(Canvas, p, x, y, p.Width() > 55 ? 2 : 1);
    }

    Picture logo = SharedPicture(w_.AppDir + "\\SLI\\SCR\\LABEL\\LOGO.BMP");
    if (!logo.Empty()) {
        if (!logo.Transparent) logo.SetTransparentColor(logo.Pixel(0, logo.Height() - 1));
        Canvas.Draw(523, 345, logo);
    }

    Canvas.Brush.Clear = true;
    Canvas.Font = VersionFont(w_);
    Canvas.TextOut(670, 3, MenuVersionText());

    auto exists = [this](int row) { return App().Paths().Find(UnitPicturePath(w_, row)).has_value(); };
    for (int k = 0; k < kMenuStripCount; ++k) {
        const int row = MenuStripRow(w_, k, exists);
        const Rect box = Bounds(27 * k + 2, 560, 25, 25);
        Canvas.Brush.Color = clBlack;
        Canvas.FillRect(box);
        if (row == 0) continue;
        const Picture& p = UnitPicture(w_, row);
        const int divisor = p.Width() < 56 ? 2 : 4;
        const int pw = p.Width() / divisor, ph = p.Height() / divisor;
        Canvas.SetClip(box);
        DrawScaledUnit(Canvas, p, box.left + (25 - pw) / 2, box.top + (25 - ph) / 2, divisor);
        Canvas.ResetClip();
    }
}

void MenuScreen::OnNewGameClick() {
    PlayEffect(w_, kClickEffect);
    OnNewGame();
}

void MenuScreen::OnLoadGameClick() {
    PlayEffect(w_, kClickEffect);
    OnLoadGame();
}

void MenuScreen::OnOptionsClick() {
    PlayEffect(w_, kClickEffect);
    OnOptions();
}

void MenuScreen::OnScoreTablesClick() {
    PlayEffect(w_, kClickEffect);
    OnScoreTables();
}

void MenuScreen::OnHelpClick() {
    OpenPage("\\help\\help.htm");
}

void MenuScreen::OnAboutClick() {
    PlayEffect(w_, kClickEffect);
    OnAbout();
}

void MenuScreen::OnMoreGamesClick() {
    OpenPage("\\help\\games\\game_demos.htm");
}

void MenuScreen::OnExitClick() {
    PlayEffect(w_, kClickEffect);
    RestoreStartupMode(shell_);
    Close();
    App().Terminate();
}

void MenuScreen::OpenPage(std::string_view page) {
    const std::string path = w_.AppDir + std::string(page);
    const auto found = App().Paths().Find(path);
    const SpawnResult r = found ? ShellOpen(*found) : SpawnResult{false, -1, "the file is missing"};
    if (!r.started) MessageBox(CannotOpenMessage(path, r), "Help", MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace dm
