// The tests' main: headless SDL drivers unless the caller chose others, then GoogleTest.
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DM_GAME_DIR", DM_GAME_DIR, 0);
    setenv("DM_TEST_OUTPUT_DIR", DM_TEST_OUTPUT_DIR, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
