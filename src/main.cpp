// The game: the rules wired and started, the window opened, every screen created once, and the
// main menu's loop until the player leaves.
#include <cstdio>
#include <memory>

#include "data/world.h"
#include "platform/application.h"
#include "shell/game_ui.h"
#include "shell/mode_screen.h"
#include "shell/startup.h"
#include "shell/wiring.h"

int main(int, char**) {
    auto world = std::make_unique<dm::World>();
    dm::ShellState shell;
    dm::InstallGameRules(*world);
    world->hooks.clearShellFlags = [&shell](dm::World&) { shell = dm::ShellState{}; };
    dm::StartupWorld(*world);

    dm::Application& app = dm::App();
    app.SetPaths(dm::PathResolver(world->AppDir, world->AppDir));
    if (!app.Init("DRVK")) {
        std::fprintf(stderr, "dravenmark: cannot open the window: %s\n", app.Error().c_str());
        return 1;
    }
    {
        dm::GameScreens screens(*world, shell);
        // The window's close button: a running mission is lost unless it was saved, so ask first.
        app.OnCloseRequest = [&] {
            if (world->gs.scenario != 0 &&
                !screens.ui.AskYesNo("Quit the game? The running mission is lost unless you saved it."))
                return;
            app.Terminate();
        };
        screens.F_MENI.Show();
        app.Run();
        app.OnCloseRequest = nullptr;
        dm::RestoreStartupMode(shell);
    }
    return 0;
}
