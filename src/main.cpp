// Start-up of the game: opens the window through the platform layer and shows an empty canvas
// until the shell's screens take over.
#include <cstdio>

#include "platform/application.h"

int main(int, char**) {
    dm::Application& app = dm::App();
    if (!app.Init("Dravenmark")) {
        std::fprintf(stderr, "dravenmark: cannot open the window: %s\n", app.Error().c_str());
        return 1;
    }
    dm::Form main;
    main.Name = "Dravenmark";
    main.Color = dm::clBlack;
    main.Maximize();
    main.Show();
    app.Run();
    return 0;
}
