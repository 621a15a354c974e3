// The installed-tree check's driver: the game's own start (command line, folders, log, settings,
// fonts, window, screens) with a script in place of the player. Copied beside the installed
// program, it finds the installed data as the game does; the script reaches the menu, starts a
// mission, saves it, enters a score and the profile, all through the game's resolver, and
// run_check.sh then looks where every file went.
#include <cstdio>
#include <string>

#include "data/world.h"
#include "missions/mission_start.h"
#include "persistence/character_choice.h"
#include "persistence/profile.h"
#include "persistence/saved_game.h"
#include "persistence/score_table.h"
#include "platform/application.h"
#include "shell/game_ui.h"
#include "shell/launch_ui.h"

namespace dm {
namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
}

void PlayAMission(World& w) {
    const PathResolver& paths = App().Paths();
    int lit = 0;
    const Canvas& screen = App().Screen();
    for (int y = 0; y < 600; y += 4)
        for (int x = 0; x < 800; x += 4) lit += screen.Pixel(x, y) != clBlack;
    Check(lit > 10000, "the menu is painted with the installed pictures");

    Check(StartMission(w, 2), "a mission starts");
    Check(ConfirmCharacter(w, 1, "Ana Horvat", "Northwind"), "the character is chosen");
    Check(static_cast<bool>(SaveProfile(paths, Profile{"Ana Horvat", "Northwind"})), "the profile is saved");

    const std::string folder = paths.Folder(w.AppDir + "\\SAVE");
    const std::string save = SaveFilePath(folder + "/" + ProposedSaveName(w.gs));
    Check(static_cast<bool>(SaveGame(w, save)), "the mission is saved as " + save);
    Check(static_cast<bool>(LoadGame(w, save)), "and loads again");

    w.gs.score = 4321;
    TScoreTable table;
    const int number = w.Scenarios[static_cast<std::size_t>(w.gs.scenario)].scoreTable;
    Check(static_cast<bool>(LoadScoreTable(paths, number, table)), "the score table is read");
    const ScoreEntryResult entered = EnterScore(paths, number, table, w.gs);
    Check(entered.entered && entered.saved.ok, "a score is entered into " + ScoreTableFile(paths, number));
}

}  // namespace
}  // namespace dm

int main(int argc, char** argv) {
    using namespace dm;
    Timer script;
    int waited = 0;
    const int status = RunGame(argc, argv, [&](World& w, GameScreens& screens) {
        script.Interval = 50;
        script.OnTimer = [&] {
            // The menu comes up once the screen-mode check has run.
            if (App().ActiveForm() != &screens.menuScreen && ++waited < 400) return;
            script.SetEnabled(false);
            Check(App().ActiveForm() == &screens.menuScreen, "the menu is reached");
            if (App().ActiveForm() == &screens.menuScreen) PlayAMission(w);
            App().Terminate();
        };
        script.SetEnabled(true);
    });
    Check(status == 0, "the game ends with status 0");
    return failures == 0 ? 0 : 1;
}
