// A started world on the generated game directory, the headless window, and the game's screens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/screen_fixture.h"
#include "actions/wiring.h"
#include "data/world.h"
#include "platform/application.h"
#include "shell/game_ui.h"
#include "shell/startup.h"
#include "travel/map_screen.h"
#include "travel/travel.h"

namespace dm::testing {

inline std::string ScratchFolder(const std::string& name) {
    return ScratchFolder("shell", name);
}

inline std::string ShotPath(const std::string& name) {
    return OutputPath("shell_" + name + ".png");
}

// How many pixels of a part of the screen pass a test.
inline int PixelsWhere(const Canvas& c, const Rect& r, const std::function<bool(Color)>& test) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += test(c.Pixel(x, y)) ? 1 : 0;
    return n;
}
// A screen that shows something: far more than a few pixels differ from its top-left one.
inline bool NotBlank(const Canvas& c, const Rect& r = Bounds(0, 0, 800, 600)) {
    const Color first = c.Pixel(r.left, r.top);
    return PixelsWhere(c, r, [&](Color p) { return p != first; }) > r.Width() * r.Height() / 4;
}
inline bool Yellowish(Color c) {
    return c.r > 200 && c.g > 200 && c.b < 90;
}
inline bool Reddish(Color c) {
    return c.r > 200 && c.g < 80 && c.b < 80;
}

// The nearest country the world map can be clicked on whose flight from `from` lasts past the
// first midnight (a day starts at 00:00); 0 when there is none.
inline int CountryOverMidnight(const World& w, int from) {
    int best = 0, bestMinutes = 0;
    for (int i = 1; i <= kCountryCount; ++i) {
        if (i == from || w.Countries[i].continent == 0) continue;
        const int minutes = FlightTime(CountryDistance(w, from, i), w.gs.speed).TotalMinutes();
        const MapPoint p = w.Countries[i].worldPoint;
        if (minutes > 24 * 60 + 60 && (best == 0 || minutes < bestMinutes) &&
            CountryAtPoint(w, kWorldView, p.x, p.y) == i) {
            best = i;
            bestMinutes = minutes;
        }
    }
    return best;
}

// Acts on the screens as they come up: each step waits for its form to be on top (and, when it
// has one, for its condition to hold), then looks at it and posts the player's input. Anything
// else that comes up (a message box) is noted and dismissed, so a fault shows as a failure instead
// of a hang; after `giveUpSeconds` every form is closed so that every modal loop ends.
class Script {
public:
    struct Step {
        Step(std::string form, std::function<void()> act) : form(std::move(form)), act(std::move(act)) {}
        Step(std::string form, std::function<bool()> ready, std::function<void()> act)
            : form(std::move(form)), ready(std::move(ready)), act(std::move(act)) {}
        std::string form;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Script(std::vector<Step> steps, int giveUpSeconds = 20)
        : steps_(std::move(steps)), giveUpTicks_(giveUpSeconds * 1000 / kTickMs) {
        timer_.Interval = kTickMs;
        timer_.OnTimer = [this] { Tick(); };
        timer_.SetEnabled(true);
    }
    ~Script() { timer_.SetEnabled(false); }
    bool Done() const { return next_ == steps_.size(); }
    // How many steps have been taken.
    std::size_t Taken() const { return next_; }
    const std::vector<std::string>& Unexpected() const { return unexpected_; }

private:
    static constexpr int kTickMs = 25;
    void Tick() {
        Form* top = App().ActiveForm();
        if (++ticks_ > giveUpTicks_) {
            if (top != nullptr) top->Close();
            return;
        }
        if (top == nullptr || Done()) return;
        // A dismissed box may still be on top until its key is handled, and a form that has its
        // answer is on its way out.
        if (top == dismissed_ || (top->Modal() && top->ModalResult != mrNone)) return;
        dismissed_ = nullptr;
        const Step& step = steps_[next_];
        if (top->Name == step.form && (!step.ready || step.ready())) {
            ++next_;
            step.act();
        } else if (top->Name == "MessageBox" && step.form != "MessageBox") {
            unexpected_.push_back(top->Name);
            App().SaveScreen(ShotPath("unexpected_message_" + std::to_string(unexpected_.size())));
            App().PostKey(Key::Enter);
            dismissed_ = top;
        }
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    int giveUpTicks_;
    Form* dismissed_ = nullptr;
    std::vector<std::string> unexpected_;
    Timer timer_;
};

class ShellScreens : public ::testing::Test {
protected:
    void SetUp() override {
        writable = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        world = std::make_unique<World>();
        world->clock = Clock::Deterministic(5000);
        InstallGameRules(*world);
        StartupWorld(*world);
        world->AppDir = DM_GAME_DIR;
        App().SetPaths(PathResolver(DM_GAME_DIR, writable));
        ASSERT_TRUE(InitTestWindow("Dravenmark test")) << App().Error();
        HideAllForms();
        shell.modeScreenDone = true;  // the mode screen has its own test
        screens = std::make_unique<GameScreens>(*world, shell);
    }
    void TearDown() override {
        screens.reset();
        HideAllForms();
    }

    std::string writable;
    std::unique_ptr<World> world;
    ShellState shell;
    std::unique_ptr<GameScreens> screens;
};

}  // namespace dm::testing
