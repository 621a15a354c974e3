// The window against a real X server: the CI runs these under Xvfb, once without and once with a
// window manager (without one, SDL takes a fullscreen request as granted while the window keeps
// its size). Under the headless driver they are skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
    for (Scaling scaling : {Scaling::Sharp, Scaling::PixelPerfect}) {
        App().SetScaling(scaling);
        EXPECT_EQ(App().Viewport(), FitCanvas(screen.w, screen.h, scaling));
        EXPECT_EQ(ClickAtCanvas(799, 599), (Point{799, 599}));
        EXPECT_EQ(ClickAtCanvas(0, 0), (Point{0, 0}));
    }
    App().SetScaling(Scaling::Sharp);

    EXPECT_FALSE(App().ToggleFullscreen());
    Settle();
    EXPECT_FALSE(App().Fullscreen());
    EXPECT_EQ(ServerSize(), windowed);
    EXPECT_EQ(App().Viewport(), FitCanvas(windowed.x, windowed.y, App().CanvasScaling()));
    f.Hide();
}

// The game opens fullscreen at once: the window covers the display from its first frame, and the
// canvas fills it as 4 : 3 allows. Run in a process of its own, which opens its window so.
TEST(X11WindowOpened, FullscreenCoversTheDisplayFromTheStart) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            App().ChooseDisplay(DisplayChoice{true, Scaling::Sharp});
            if (!App().Init("Dravenmark test")) std::exit(2);
            SDL_Rect screen{};
            SDL_GetDisplayBounds(0, &screen);
            Point size;
            ServerWindowSize(App().Window(), size.x, size.y);
            const bool covers = App().Fullscreen() && size == (Point{screen.w, screen.h});
            std::exit(covers && App().Viewport() == FitCanvas(screen.w, screen.h, Scaling::Sharp) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dm
