// The window against a real X server: the CI runs these under Xvfb, once without and once with a
// window manager (without one, SDL takes a fullscreen request as granted while the window keeps
// its size). Under the headless driver they are skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/application.h"
#include "platform/window_system.h"
#include "test_support.h"

namespace dm {
namespace {

class X11Window : public ::testing::Test {
protected:
    void SetUp() override {
        test::InitApp();
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::strcmp(driver, "x11") != 0) GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11";
        ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    }
    // Runs the loop a while: a window that falls back after its first frames shows it by then.
    static void Settle() {
        std::uint64_t end = App().Ticks() + 600;
        while (App().Ticks() < end) App().Step(20);
    }
    static Point ServerSize() {
        Point size;
        ServerWindowSize(App().Window(), size.x, size.y);
        return size;
    }
    static Point ClickAtCanvas(int x, int y) {
        Point w = App().CanvasToWindow(x, y);
        return App().WindowToCanvas(w.x, w.y);
    }

    SDL_Rect screen{};
};

TEST_F(X11Window, FullscreenCoversTheDisplayAndComesBackToTheWindow) {
    Form f;
    f.Color = clNavy;
    f.Show();
    Settle();
    const Point windowed = ServerSize();
    ASSERT_LT(windowed.x, screen.w);

    EXPECT_TRUE(App().ToggleFullscreen());
    Settle();
    EXPECT_TRUE(App().Fullscreen());
    EXPECT_EQ(ServerSize(), (Point{screen.w, screen.h}));
    EXPECT_EQ(App().Viewport(), FitCanvas(screen.w, screen.h));
    EXPECT_EQ(ClickAtCanvas(799, 599), (Point{799, 599}));

    EXPECT_FALSE(App().ToggleFullscreen());
    Settle();
    EXPECT_FALSE(App().Fullscreen());
    EXPECT_EQ(ServerSize(), windowed);
    EXPECT_EQ(App().Viewport(), FitCanvas(windowed.x, windowed.y));
    f.Hide();
}

}  // namespace
}  // namespace dm
