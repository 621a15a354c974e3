// The headless window on the generated game directory and the small tools the screen tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/ui.h"
#include "mission_fixture.h"
#include "platform/application.h"
#include "window_fixture.h"

namespace dm::testing {

// Opens the window on the generated game directory with no form of an earlier test left up; what
// the screens write goes to a fresh folder, never into the game directory.
inline ::testing::AssertionResult OpenGameWindow(const std::string& title) {
    if (!InitTestWindow(title)) return ::testing::AssertionFailure() << App().Error();
    HideAllForms();
    App().SetPaths(PathResolver(DM_GAME_DIR, ScratchFolder("screens", "writable")));
    return ::testing::AssertionSuccess();
}

// Runs `then` once, from the message loop of whatever modal form is up by then.
struct Later {
    Timer timer;
    Later(int ms, std::function<void()> then) {
        timer.Interval = ms;
        timer.OnTimer = [this, then = std::move(then)] {
            timer.SetEnabled(false);
            then();
        };
        timer.SetEnabled(true);
    }
};

// Keeps the messages the rules show, in order.
class MessagesUi : public Ui {
public:
    std::vector<std::string> messages;
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
};

inline Point Centre(const Control& c) {
    return {c.Left + c.Width / 2, c.Top + c.Height / 2};
}

// A click on the middle of a control of form `f`, in screen coordinates.
inline void ClickControl(const Form& f, const Control& c) {
    const Point p = Centre(c);
    App().Click(f.Left + p.x, f.Top + p.y);
}

}  // namespace dm::testing
