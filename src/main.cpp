// The game: everything from the command line to the end of the run is in shell/launch_ui.
#include "shell/launch_ui.h"

int main(int argc, char** argv) {
    return dm::RunGame(argc, argv);
}
