// dravenmark-monkey: the whole game, played by seeded random input through the window's own event
// queue, as a person's clicks, drags, keys and typing would arrive. It looks for crashes, hangs
// and (in a sanitizer build) any report of the sanitizers.
//
//   dravenmark-monkey --events 5000 --seed 7 --log monkey.log --writable DIR [--data-dir DIR]
//   dravenmark-monkey --replay monkey.log --writable DIR
//
// Every event is written to the log before it is sent (and the log flushed), so a run that fails
// can be played again from its log. Most events aim at the controls of the form on top, those
// clicked least so far first, so that the monkey gets through the menu into missions and reaches
// every screen of the map; the rest go anywhere on the form. The menu's Exit is never pressed.
// A watchdog ends the run when no event could be sent for --hang seconds (10 by default).
// At the end the screens reached are listed ("screens: ...").
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/world.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "shell/game_ui.h"
#include "shell/launch_ui.h"

namespace dm {
namespace {

constexpr int kMonkeyClickGuardMs = 20;

struct Options {
    int events = 5000;
    std::uint32_t seed = 1;
    std::string log = "monkey.log";
    std::string replay;
    std::string dataDir = DM_GAME_DIR;
    std::string writable;
    int hangSeconds = 10;
    int tickMs = 2;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--events")
            o.events = std::atoi(value.c_str());
        else if (key == "--seed")
            o.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "--log")
            o.log = value;
        else if (key == "--replay")
            o.replay = value;
        else if (key == "--data-dir")
            o.dataDir = value;
        else if (key == "--writable")
            o.writable = value;
        else if (key == "--hang")
            o.hangSeconds = std::atoi(value.c_str());
        else
            return false;
    }
    return argc % 2 == 1 && !o.writable.empty();
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One input, as the log writes it: "<n> <form> click X Y", "drag X Y X Y", "key NAME",
// "text WORD", "wheel X Y STEPS" (canvas coordinates).
struct Action {
    std::string kind;
    int x = 0, y = 0, x2 = 0, y2 = 0, steps = 0;
    std::string word;

    std::string Text() const {
        std::ostringstream s;
        s << kind;
        if (kind == "click") s << ' ' << x << ' ' << y;
        if (kind == "drag") s << ' ' << x << ' ' << y << ' ' << x2 << ' ' << y2;
        if (kind == "wheel") s << ' ' << x << ' ' << y << ' ' << steps;
        if (kind == "key" || kind == "text") s << ' ' << word;
        return s.str();
    }
    static Action Parse(std::istringstream& in) {
        Action a;
        in >> a.kind;
        if (a.kind == "click") in >> a.x >> a.y;
        if (a.kind == "drag") in >> a.x >> a.y >> a.x2 >> a.y2;
        if (a.kind == "wheel") in >> a.x >> a.y >> a.steps;
        if (a.kind == "key" || a.kind == "text") in >> a.word;
        return a;
    }
};

class Monkey {
public:
    Monkey(const Options& o, GameScreens& screens) : o_(o), screens_(screens), random_(o.seed) {
        if (!o.replay.empty()) {
            std::ifstream in(o.replay);
            for (std::string line; std::getline(in, line);) {
                std::istringstream s(line);
                int n = 0;
                std::string form;
                if (!(s >> n >> form) || form == "screen") continue;
                script_.push_back({form, Action::Parse(s)});
            }
        }
        log_ = std::fopen(o.log.c_str(), "w");
        if (o.replay.empty())
            std::fprintf(log_, "# seed %u, %d events\n", o.seed, o.events);
        else
            std::fprintf(log_, "# replay of %s, %zu events\n", o.replay.c_str(), script_.size());
        std::fflush(log_);
        beat_ = NowMs();
        timer_.Interval = o.tickMs;
        timer_.OnTimer = [this] { Tick(); };
        timer_.SetEnabled(true);
        watchdog_ = std::thread([this] { Watch(); });
    }
    ~Monkey() {
        stop_ = true;
        watchdog_.join();
        if (log_ != nullptr) std::fclose(log_);
    }

    int Sent() const { return sent_; }
    const std::set<std::string>& Screens() const { return screens_seen_; }

private:
    // Sends the next event once the previous ones are handled.
    void Tick() {
        beat_ = NowMs();
        Form* top = App().ActiveForm();
        if (top == nullptr) return;
        if (screens_seen_.insert(top->Name).second) {
            std::fprintf(log_, "%d screen %s\n", sent_.load(), top->Name.c_str());
            std::fflush(log_);
        }
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        if (sent_ >= Total()) {
            timer_.SetEnabled(false);
            App().Terminate();
            return;
        }
        // A form without controls (a splash, an animation) waits for a click or its timer: a few
        // clicks a second are enough there.
        const std::int64_t now = NowMs();
        if (o_.replay.empty() && Targets(*top).empty() && now - sentAt_ < kIdleFormPauseMs) return;
        sentAt_ = now;
        Action a;
        if (o_.replay.empty()) {
            a = Choose(*top);
        } else {
            // Played again: each event waits a while for the form it was sent to.
            const auto& [form, action] = script_[static_cast<std::size_t>(sent_.load())];
            if (form != top->Name && ++waited_ < 500) return;
            waited_ = 0;
            a = action;
        }
        std::fprintf(log_, "%d %s %s  # %lld ms\n", sent_.load(), top->Name.c_str(), a.Text().c_str(),
                     static_cast<long long>(now - start_));
        std::fflush(log_);
        last_ = top->Name + " " + a.Text();
        ++sent_;
        // The game's pauses (animations, the waits between battle moves) are skipped but for one
        // stretch of events in five, where input arrives during them as it does in play.
        App().InstantPause = sent_ / kPauseStretch % 5 != 0;
        Send(a);
    }

    int Total() const { return o_.replay.empty() ? o_.events : static_cast<int>(script_.size()); }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // The controls a click may aim at: visible and enabled, the menu's Exit left out.
    std::vector<Control*> Targets(const Form& f) const {
        std::vector<Control*> out;
        for (Control* c : f.Controls()) {
            if (!c->Visible || !c->Enabled || c->Width <= 0 || c->Height <= 0) continue;
            if (c == &screens_.menuScreen.exitButton) continue;
            if (dynamic_cast<Label*>(c) != nullptr || dynamic_cast<Image*>(c) != nullptr) continue;
            out.push_back(c);
        }
        return out;
    }

    // Over the menu's Exit while the menu is shown, beneath whatever form is on top: a click meant
    // for a dialog that closes the moment before lands on the menu.
    bool OverExit(Point p) const {
        const auto& menu = screens_.menuScreen;
        const Control& exit = menu.exitButton;
        return menu.Visible() && exit.BoundsRect().Contains(p.x - menu.Left, p.y - menu.Top);
    }
    Point InControl(const Form& f, const Control& c) {
        Point p;
        // A control that lies wholly over the menu's Exit is clicked there all the same.
        for (int tries = 0; tries < 20; ++tries) {
            p = {f.Left + c.Left + Pick(0, std::max(0, c.Width - 1)),
                 f.Top + c.Top + Pick(0, std::max(0, c.Height - 1))};
            if (!OverExit(p)) break;
        }
        return p;
    }
    Point InForm(const Form& f) {
        return {f.Left + Pick(0, std::max(0, f.Width - 1)), f.Top + Pick(0, std::max(0, f.Height - 1))};
    }
    // A point on the form that is not over the menu's Exit.
    Point Anywhere(const Form& f) {
        for (;;) {
            const Point p = InForm(f);
            if (!OverExit(p)) return p;
        }
    }
    // The control clicked least often so far, among a few drawn at random.
    Control* LeastUsed(const Form& f, const std::vector<Control*>& targets) {
        Control* best = nullptr;
        int fewest = 0;
        for (int k = 0; k < 3; ++k) {
            Control* c = targets[static_cast<std::size_t>(Pick(0, static_cast<int>(targets.size()) - 1))];
            const int used = clicks_[{f.Name, c}];
            if (best == nullptr || used < fewest) best = c, fewest = used;
        }
        ++clicks_[{f.Name, best}];
        return best;
    }

    Action Choose(const Form& f) {
        static const char* const kKeys[] = {
            "Escape", "Return", "Tab",    "Left",     "Right", "Up", "Down", "Backspace", "Space", "Delete",
            "Home",   "End",    "PageUp", "PageDown", "F1",    "A",  "Y",    "N",         "1",     "5"};
        static const char* const kWords[] = {
            "Ana",        "x",           "Agency_7", "\xC3\xBC\xC3\xB1\xC3\xAF",
            "1234567890", "Zo\xC3\xAB",  "a.sav",    "..",
            "SK101.OBJ",  "\xE2\x82\xAC"};
        const std::vector<Control*> targets = Targets(f);
        Action a;
        const int roll = Pick(1, 100);
        if (roll <= 60 && !targets.empty()) {
            const Point p = InControl(f, *LeastUsed(f, targets));
            a.kind = "click", a.x = p.x, a.y = p.y;
        } else if (roll <= 75) {
            const Point p = Anywhere(f);
            a.kind = "click", a.x = p.x, a.y = p.y;
        } else if (roll <= 85) {
            const Point from =
                !targets.empty() && Pick(0, 1) == 0 ? InControl(f, *LeastUsed(f, targets)) : Anywhere(f);
            const Point to = Anywhere(f);
            a.kind = "drag", a.x = from.x, a.y = from.y, a.x2 = to.x, a.y2 = to.y;
        } else if (roll <= 93) {
            a.kind = "key", a.word = kKeys[Pick(0, static_cast<int>(std::size(kKeys)) - 1)];
        } else if (roll <= 97) {
            a.kind = "text", a.word = kWords[Pick(0, static_cast<int>(std::size(kWords)) - 1)];
        } else {
            const Point p = InForm(f);
            a.kind = "wheel", a.x = p.x, a.y = p.y, a.steps = Pick(0, 1) == 0 ? -1 : 1;
        }
        return a;
    }

    static void Push(SDL_Event& e) { SDL_PushEvent(&e); }

    void Mouse(Uint32 type, Point canvas, Uint32 state = 0) {
        const Point w = App().CanvasToWindow(canvas.x, canvas.y);
        SDL_Event e{};
        e.type = type;
        const Uint32 id = App().Window() != nullptr ? SDL_GetWindowID(App().Window()) : 0;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = w.x;
            e.motion.y = w.y;
            e.motion.state = state;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = w.x;
            e.button.y = w.y;
        }
        Push(e);
    }

    void Send(const Action& a) {
        const Uint32 id = App().Window() != nullptr ? SDL_GetWindowID(App().Window()) : 0;
        if (a.kind == "click") {
            Mouse(SDL_MOUSEMOTION, {a.x, a.y});
            Mouse(SDL_MOUSEBUTTONDOWN, {a.x, a.y});
            Mouse(SDL_MOUSEBUTTONUP, {a.x, a.y});
        } else if (a.kind == "drag") {
            Mouse(SDL_MOUSEMOTION, {a.x, a.y});
            Mouse(SDL_MOUSEBUTTONDOWN, {a.x, a.y});
            for (int k = 1; k <= 4; ++k)
                Mouse(SDL_MOUSEMOTION, {a.x + (a.x2 - a.x) * k / 4, a.y + (a.y2 - a.y) * k / 4},
                      SDL_BUTTON_LMASK);
            Mouse(SDL_MOUSEBUTTONUP, {a.x2, a.y2});
        } else if (a.kind == "key") {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = id;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDL_GetKeyFromName(a.word.c_str());
            Push(e);
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            Push(e);
        } else if (a.kind == "text") {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = id;
            SDL_strlcpy(e.text.text, a.word.c_str(), sizeof e.text.text);
            Push(e);
        } else if (a.kind == "wheel") {
            Mouse(SDL_MOUSEMOTION, {a.x, a.y});
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = id;
            e.wheel.y = a.steps;
            Push(e);
        }
    }

    // Ends the run when the game stops taking events: the log names the last one sent.
    void Watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (NowMs() - beat_ > o_.hangSeconds * 1000LL) {
                std::fprintf(stderr, "dravenmark-monkey: no answer for %d s after event %d (%s); log: %s\n",
                             o_.hangSeconds, sent_.load(), last_.c_str(), o_.log.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    const Options& o_;
    GameScreens& screens_;
    std::mt19937 random_;
    std::vector<std::pair<std::string, Action>> script_;
    static constexpr int kIdleFormPauseMs = 100;
    static constexpr int kPauseStretch = 250;
    int waited_ = 0;
    std::int64_t sentAt_ = 0;
    const std::int64_t start_ = NowMs();
    std::FILE* log_ = nullptr;
    std::atomic<int> sent_{0};
    std::atomic<std::int64_t> beat_{0};
    std::atomic<bool> stop_{false};
    std::string last_;
    std::map<std::pair<std::string, Control*>, int> clicks_;
    std::set<std::string> screens_seen_;
    Timer timer_;
    std::thread watchdog_;
};

}  // namespace
}  // namespace dm

int main(int argc, char** argv) {
    dm::Options options;
    if (!dm::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: dravenmark-monkey --writable DIR [--events N] [--seed N] [--log FILE] "
                     "[--replay FILE] [--data-dir DIR] [--hang SECONDS]\n");
        return 2;
    }
    // The game starts as the player's does, in a window, on the folders given.
    std::vector<std::string> args = {"dravenmark-monkey", "--window",   "--data-dir",
                                     options.dataDir,     "--user-dir", options.writable};
    std::vector<char*> game;
    for (std::string& a : args) game.push_back(a.data());
    std::unique_ptr<dm::Monkey> monkey;
    const int status =
        dm::RunGame(static_cast<int>(game.size()), game.data(), [&](dm::World& w, dm::GameScreens& screens) {
            w.clock = dm::Clock::Deterministic(options.seed);  // the game's own chances repeat with the run
            // A new window drops clicks for a while. The monkey clicks every few milliseconds: at the
            // player's 300 ms most of its clicks would be lost and the run would crawl; a short
            // guard still drops some on every window that opens.
            dm::App().ClickGuardMs = dm::kMonkeyClickGuardMs;
            monkey = std::make_unique<dm::Monkey>(options, screens);
        });
    if (monkey == nullptr) return status == 0 ? 1 : status;
    const int sent = monkey->Sent();
    const int wanted = options.replay.empty() ? options.events : sent;
    std::printf("events: %d\nscreens:", sent);
    for (const std::string& s : monkey->Screens()) std::printf(" %s", s.c_str());
    std::printf("\n");
    std::fflush(stdout);  // a sanitizer's report at exit ends the process without flushing
    monkey.reset();
    if (status != 0) return status;
    if (sent < wanted) {
        std::fprintf(stderr, "dravenmark-monkey: the game ended after %d of %d events\n", sent, wanted);
        return 1;
    }
    return 0;
}
