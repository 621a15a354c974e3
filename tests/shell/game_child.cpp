// A game process for the tests that end one from outside: the game's own start (command line,
// folders, settings, window, screens) with a mission started and its map up, then "ready" on
// standard output. What happens next is the test's: a signal, and the game as it ends.
#include <cstdio>

#include "actions/wiring.h"
#include "data/world.h"
#include "persistence/character_choice.h"
#include "platform/application.h"
#include "shell/game_ui.h"
#include "shell/launch_ui.h"

int main(int argc, char** argv) {
    using namespace dm;
    Timer start, ready;
    return RunGame(argc, argv, [&](World& w, GameScreens& screens) {
        start.Interval = 20;
        start.OnTimer = [&] {
            if (App().ActiveForm() != &screens.menuScreen) return;  // the mode check comes first
            start.SetEnabled(false);
            if (!StartSelectedMission(w, 3) || !ConfirmCharacter(w, 3, "Ana Horvat", "Northwind")) {
                std::puts("no mission");
                App().Terminate();
                return;
            }
            ready.SetEnabled(true);
            screens.menuScreen.Hide();
            screens.PlayMission();  // until the game ends
        };
        ready.Interval = 20;
        ready.OnTimer = [&] {
            if (App().ActiveForm() == nullptr || App().ActiveForm()->Name != "WorldMapScreen") return;
            ready.SetEnabled(false);
            std::puts("ready");
            std::fflush(stdout);
        };
        start.SetEnabled(true);
    });
}
