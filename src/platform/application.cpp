#include "platform/application.h"

#include <SDL.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/log.h"
#include "platform/scaling.h"
#include "platform/text.h"
#include "platform/window_system.h"

#ifdef __EMSCRIPTEN__
extern "C" int dm_toggle_page_fullscreen();  // web/library.js
#endif

namespace dm {
namespace {

// A fingerprint of a picture's pixels for telling a frame from the last one shown: sixteen lanes
// of multiply-and-mix over the pixel pairs (wide enough for the compiler to run them side by
// side), then mixed into one. Each step is one-to-one, so a frame that differs in one place
// always differs in its fingerprint; the odds that frames differing in many places share one are
// those of a 64-bit coincidence.
std::uint64_t Fingerprint(const Picture& p) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    constexpr int kLanes = 16;
    std::uint64_t lane[kLanes];
    for (int k = 0; k < kLanes; ++k) lane[k] = std::uint64_t(k) + 1;
    auto step = [&](int k, std::uint64_t v) {
        lane[k] = (lane[k] ^ v) * kOdd;
        lane[k] ^= lane[k] >> 29;
    };
    for (int y = 0; y < p.Height(); ++y) {
        const std::uint32_t* row = p.Row(y);
        const int n = p.Width();
        int x = 0;
        for (; x + 2 * kLanes <= n; x += 2 * kLanes) {
            for (int k = 0; k < kLanes; ++k) {
                std::uint64_t pair = 0;
                std::memcpy(&pair, row + x + 2 * k, sizeof pair);
                step(k, pair);
            }
        }
        for (; x < n; ++x) step(0, row[x]);
    }
    std::uint64_t h = 0;
    for (const std::uint64_t l : lane) {
        h = (h ^ l) * kOdd;
        h ^= h >> 31;
    }
    return h;
}

// In the browser the page scales the canvas element, and the browser runs only while the game
// sleeps (Asyncify turns every SDL_Delay into a return to the browser's loop).
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

Key KeyFromSdl(SDL_Keycode k) {
    if (k >= 'a' && k <= 'z') return Key(k - 'a' + 'A');
    if (k >= '0' && k <= '9') return Key(k);
    switch (k) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    return Key::Other;
}

SDL_Keycode SdlFromKey(Key key) {
    int k = int(key);
    if (k >= 'A' && k <= 'Z') return SDL_Keycode(k - 'A' + 'a');
    if (k < 256) return SDL_Keycode(k);
    switch (key) {
        case Key::Left:
            return SDLK_LEFT;
        case Key::Right:
            return SDLK_RIGHT;
        case Key::Up:
            return SDLK_UP;
        case Key::Down:
            return SDLK_DOWN;
        case Key::PageUp:
            return SDLK_PAGEUP;
        case Key::PageDown:
            return SDLK_PAGEDOWN;
        case Key::Home:
            return SDLK_HOME;
        case Key::End:
            return SDLK_END;
        default:
            break;
    }
    if (k >= int(Key::F1) && k <= int(Key::F12)) return SDLK_F1 + (k - int(Key::F1));
    return SDLK_UNKNOWN;
}

MouseButton ButtonFromSdl(Uint8 b) {
    return b == SDL_BUTTON_RIGHT    ? MouseButton::Right
           : b == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                    : MouseButton::Left;
}

// A terminal that closes sends SIGHUP: the same as being asked to end with SIGTERM, which SDL turns
// into a quit event.
void OnHangUp(int) {
    ::kill(::getpid(), SIGTERM);
}

bool IsInput(Uint32 type) {
    return type == SDL_QUIT || type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT ||
           type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL;
}

}  // namespace

Rect FitCanvas(int w, int h, Scaling scaling) {
    if (w <= 0 || h <= 0) return Rect(0, 0, kCanvasWidth, kCanvasHeight);
    const int whole = std::min(w / kCanvasWidth, h / kCanvasHeight);
    int cw, ch;
    if (scaling == Scaling::PixelPerfect && whole >= 1) {
        cw = kCanvasWidth * whole;
        ch = kCanvasHeight * whole;
    } else if (w * kCanvasHeight <= h * kCanvasWidth) {
        // As large as 4 : 3 allows (a window smaller than the canvas, whatever the scaling).
        cw = w;
        ch = std::max(1, w * kCanvasHeight / kCanvasWidth);
    } else {
        ch = h;
        cw = std::max(1, h * kCanvasWidth / kCanvasHeight);
    }
    return Bounds((w - cw) / 2, (h - ch) / 2, cw, ch);
}

Point WindowSizeFor(int workWidth, int workHeight) {
    // Room for the window's frame and title bar.
    constexpr int kFrameWidth = 40, kFrameHeight = 60;
    const int s = std::max(
        1, std::min((workWidth - kFrameWidth) / kCanvasWidth, (workHeight - kFrameHeight) / kCanvasHeight));
    return {kCanvasWidth * s, kCanvasHeight * s};
}

Application& App() {
    static Application app;
    return app;
}

Application::Application() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    paths_ = PathResolver(cwd, cwd);
    screen_.SetSize(kCanvasWidth, kCanvasHeight, clBlack);
}

Application::~Application() {
    if (prefault_.joinable()) prefault_.join();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void ShowFatalMessage(const std::string& text) {
    std::fprintf(stderr, "dravenmark: %s\n", text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dravenmark", text.c_str(), nullptr);
}

void Application::SetIcon(const Picture& icon) {
    icon_ = icon;
    if (window_ != nullptr && !icon_.Empty()) SDL_SetWindowIcon(window_, icon_.Surface());
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, Cp1252ToUtf8(title).c_str());
}

bool Application::InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // The canvas is software; a GL-backed framebuffer only slows the start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The close button arrives as a window event of its own; a quit event then means a signal or
    // the session ending, which must not wait for an answer.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    struct sigaction hangUp {};
    if (::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_DFL) {
        hangUp.sa_handler = OnHangUp;
        ::sigaction(SIGHUP, &hangUp, nullptr);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    headless_ =
        driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    InstantPause = headless_;
    return true;
}

bool Application::Init(const std::string& title) {
    if (window_ != nullptr) return true;
    title_ = title;
    if (!InitVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    Point size{kCanvasWidth, kCanvasHeight};
    SDL_Rect usable;
    if (!headless_ && !kBrowser && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = WindowSizeFor(usable.w, usable.h);
    // Opened fullscreen at once, so that the first frame is already the whole screen's; set up
    // while still hidden, as the display allows, and then shown. (The page's canvas is sized by
    // the page, and only the player can take a page fullscreen.)
    const bool openFullscreen = wantFullscreen_ && !kBrowser;
    const Uint32 flags = kBrowser ? 0 : SDL_WINDOW_RESIZABLE | (openFullscreen ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(Cp1252ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.x, size.y, flags);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kCanvasWidth / 4, kCanvasHeight / 4);
    if (!icon_.Empty()) SDL_SetWindowIcon(window_, icon_.Surface());
    Log(std::string("video driver: ") + (driver != nullptr ? driver : "none"));
    if (openFullscreen) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        windowed_ = Bounds(x, y, size.x, size.y);
        // Without a window manager nobody would answer the request: the window is laid over the
        // display instead.
        if (WindowManagerRunning(window_) &&
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            fullscreen_ = FullscreenKind::Desktop;
        } else {
            CoverDisplay();
        }
        SDL_ShowWindow(window_);
    }
    RefreshWindowSize();
    SDL_StopTextInput();
    if (!headless_ && !kBrowser) {
        // The window's pixels are memory the server shares; taking its pages one by one would cost
        // the first frame several milliseconds. They are taken on another thread meanwhile, from
        // the bottom up while the first frame is written from the top down (the memory is only
        // prepared there, never written), until that frame is shown.
        if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
            const long page = sysconf(_SC_PAGESIZE);
            const auto start = reinterpret_cast<std::uintptr_t>(s->pixels) & ~std::uintptr_t(page - 1);
            const auto end = (reinterpret_cast<std::uintptr_t>(s->pixels) +
                              std::size_t(s->pitch) * std::size_t(s->h) + std::uintptr_t(page - 1)) &
                             ~std::uintptr_t(page - 1);
#if defined(MADV_POPULATE_WRITE)
            try {
                prefault_ = std::thread([start, end, page] {
                    const std::uintptr_t chunk = std::uintptr_t(page) * 64;
                    for (std::uintptr_t to = end; to > start;) {
                        const std::uintptr_t from = to - start > chunk ? to - chunk : start;
                        if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0 &&
                            errno == EINVAL)
                            break;  // a kernel without it
                        to = from;
                    }
                });
            } catch (const std::system_error&) {
                // No thread to be had: the first frame takes the pages itself.
            }
#endif
        }
    }
    if (const char* form = std::getenv("DRAVENMARK_BENCH_EXIT_AT")) exitAtForm_ = form;
    needPresent_ = true;
    return true;
}

std::uint64_t Application::Ticks() const {
    return SDL_GetTicks64();
}

DisplayMode Application::Desktop() const {
    DisplayMode m;
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
        m.width = dm.w;
        m.height = dm.h;
        m.bitsPerPixel = int(SDL_BITSPERPIXEL(dm.format));
    }
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0) m.dpi = hdpi;
    return m;
}

void Application::Terminate() {
    terminated_ = true;
}

void Application::Run() {
    if (window_ == nullptr && !Init()) return;
    while (Step(-1)) {
    }
}

void Application::Minimize() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

bool Application::ToggleFullscreen() {
    return SetFullscreen(!Fullscreen());
}

bool Application::SetFullscreen(bool on) {
    SettlePrefault();
    wantFullscreen_ = on;
    if (window_ == nullptr) return false;
    if (on == Fullscreen()) return on;
#ifdef __EMSCRIPTEN__
    // The page itself goes fullscreen; its style keeps the canvas at 4 : 3.
    fullscreen_ = dm_toggle_page_fullscreen() != 0 ? FullscreenKind::Desktop : FullscreenKind::Off;
    return Fullscreen();
#endif
    if (on) return EnterFullscreen();
    RestoreWindowed();
    RefreshWindowSize();
    needPresent_ = true;
    return false;
}

void Application::SetScaling(Scaling s) {
    scaling_ = s;
    needPresent_ = true;
}

void Application::ChooseDisplay(const DisplayChoice& choice) {
    SetScaling(choice.scaling);
    SetFullscreen(choice.fullscreen);
}

void Application::PlayerChangedDisplay() {
    needPresent_ = true;
    if (OnDisplayChanged) OnDisplayChanged();
}

bool Application::CoversDisplay() const {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return false;
    int w = 0, h = 0;
    ServerWindowSize(window_, w, h);
    return w >= screen.w && h >= screen.h;
}

bool Application::EnterFullscreen() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    ServerWindowSize(window_, w, h);
    windowed_ = Bounds(x, y, w, h);
    // A window manager grants desktop fullscreen in its own time; without one nothing answers that
    // request, but the window can be laid over the display itself, which takes effect at once.
    bool done = false;
    if (WindowManaged(window_)) {
        fullscreen_ = FullscreenKind::Desktop;
        done = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        if (!done) RestoreWindowed();
    }
    if (!done) done = CoverDisplay();
    RefreshWindowSize();
    needPresent_ = true;
    return done;
}

bool Application::CoverDisplay() {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return false;
    fullscreen_ = FullscreenKind::Borderless;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_PumpEvents();
    if (CoversDisplay()) return true;
    RestoreWindowed();
    return false;
}

void Application::RestoreWindowed() {
    const FullscreenKind was = fullscreen_;
    fullscreen_ = FullscreenKind::Off;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        SDL_SetWindowFullscreen(window_, 0);
    if (was == FullscreenKind::Borderless) SDL_SetWindowBordered(window_, SDL_TRUE);
    // Without a window manager SDL keeps the display's size as the window's after leaving
    // fullscreen: the size is set again so that SDL and the server agree.
    if (!windowed_.Empty()) {
        SDL_SetWindowSize(window_, windowed_.Width(), windowed_.Height());
        if (was == FullscreenKind::Borderless) SDL_SetWindowPosition(window_, windowed_.left, windowed_.top);
    }
}

void Application::RefreshWindowSize() {
    int w = 0, h = 0;
    if (window_ != nullptr) ServerWindowSize(window_, w, h);
    w = w > 0 ? w : kCanvasWidth;
    h = h > 0 ? h : kCanvasHeight;
    if (w != windowWidth_ || h != windowHeight_) windowChanged_ = true;
    windowWidth_ = w;
    windowHeight_ = h;
}

Rect Application::Viewport() const {
    return window_ != nullptr ? FitCanvas(windowWidth_, windowHeight_, scaling_)
                              : FitCanvas(kCanvasWidth, kCanvasHeight, scaling_);
}

Point Application::WindowToCanvas(int wx, int wy) const {
    Rect v = Viewport();
    // The canvas pixel under the middle of the window pixel: the one the scaling shows there.
    auto map = [](int p, int start, int length, int size) {
        long long q = ((long long)(p - start) * 2 + 1) * size;
        long long d = 2LL * length;
        return int(q >= 0 ? q / d : (q - d + 1) / d);
    };
    return {map(wx, v.left, v.Width(), kCanvasWidth), map(wy, v.top, v.Height(), kCanvasHeight)};
}

Point Application::CanvasToWindow(int x, int y) const {
    Rect v = Viewport();
    // The middle of the window pixels that show this canvas pixel.
    return {v.left + int(((long long)x * 2 + 1) * v.Width() / (2 * kCanvasWidth)),
            v.top + int(((long long)y * 2 + 1) * v.Height() / (2 * kCanvasHeight))};
}

// ---- forms ----

void Application::ShowForm(Form& f) {
    Form* before = ActiveForm();
    // Showing the form on top again changes nothing (a modal start always shows afresh).
    if (before == &f && !f.showingModal_) return;
    f.showingModal_ = false;
    // A press that opened this form ends here: its release must not click the form beneath.
    captureForm_ = nullptr;
    capture_ = nullptr;
    if (hover_ != nullptr && &hover_->Owner() != &f) hover_ = nullptr, hintShown_ = false;
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
    stack_.push_back(&f);
    f.Repaint();
    if (f.OnShow) f.OnShow();
    ActivateTop(before);
}

void Application::HideForm(Form& f) {
    auto it = std::find(stack_.begin(), stack_.end(), &f);
    if (it == stack_.end()) return;
    Form* before = ActiveForm();
    std::size_t index = std::size_t(it - stack_.begin());
    stack_.erase(it);
    if (captureForm_ == &f) captureForm_ = nullptr, capture_ = nullptr;
    if (hover_ != nullptr && &hover_->Owner() == &f) hover_ = nullptr;
    f.SetPopup(nullptr);
    if (f.OnHide) f.OnHide();
    // Forms the hidden one covered are drawn again, as the desktop did.
    const Rect gone = f.BoundsRect();
    std::vector<Form*> below(stack_.begin(), stack_.begin() + long(std::min(index, stack_.size())));
    for (Form* g : below) {
        if (g->BoundsRect().Intersects(gone) && std::find(stack_.begin(), stack_.end(), g) != stack_.end()) {
            g->Repaint();
        }
    }
    ActivateTop(before, !f.SystemDialog);
}

void Application::ActivateTop(Form* before, bool fire) {
    Form* top = ActiveForm();
    if (top == before) return;
    StartTextInput(top != nullptr && top->FocusedControl() != nullptr && top->FocusedControl()->WantsText());
    if (fire && top != nullptr && top->OnActivate) top->OnActivate();
}

int Application::RunModal(Form& f) {
    if (window_ == nullptr && !Init()) return mrCancel;  // no window: nothing can answer
    f.ModalResult = mrNone;
    ++f.modalDepth_;
    f.showingModal_ = true;
    f.clicksFrom_ = Ticks() + std::uint64_t(std::max(0, ClickGuardMs));
    ShowForm(f);
    // Opened from a handler with no input to follow, the form must appear before the loop waits;
    // one that closed itself as it opened is never shown (the start's mode screen on a desktop
    // that needs no switch would be a blank frame before the menu).
    if (f.ModalResult == mrNone) ComposeAndPresent();
    while (f.ModalResult == mrNone && !terminated_ && f.Visible()) Step(-1);
    int result = f.ModalResult != mrNone ? f.ModalResult : mrCancel;
    --f.modalDepth_;
    HideForm(f);
    ComposeAndPresent();
    return result;
}

void Application::Forget(Form& f) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
    if (captureForm_ == &f) captureForm_ = nullptr, capture_ = nullptr;
    if (hover_ != nullptr && &hover_->Owner() == &f) hover_ = nullptr;
}

void Application::Forget(Control& c) {
    if (capture_ == &c) capture_ = nullptr;
    if (hover_ == &c) hover_ = nullptr;
}

void Application::AddTimer(Timer* t) {
    timers_.push_back(t);
}

void Application::RemoveTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

void Application::StartTextInput(bool on) {
    if (window_ == nullptr) return;
    if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
}

bool Application::HintFor(const Control* c) {
    // A control a handler hid under the resting mouse has no hint to show.
    return c != nullptr && c->Visible && c->ShowHint && !c->Hint.empty();
}

bool Application::HintVisible() const {
    return hintShown_ && HintFor(hover_) && Ticks() < hoverSince_ + HintPause + HintShowTime;
}

Form* Application::InputFormAt(int x, int y) const {
    // Forms below the topmost modal one take no input.
    std::size_t floor = 0;
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        if (stack_[i]->Modal()) floor = i;
    }
    for (std::size_t i = stack_.size(); i-- > floor;) {
        if (stack_[i]->BoundsRect().Contains(x, y)) return stack_[i];
    }
    return nullptr;
}

// ---- input ----

void Application::MouseDown(int x, int y, MouseButton b) {
    mouse_ = {x, y};
    hintShown_ = false;
    hoverSince_ = Ticks();
    Form* f = InputFormAt(x, y);
    if (f == nullptr || ClickGuarded(f)) return;
    int fx = x - f->Left, fy = y - f->Top;
    Control* c = f->ControlAt(fx, fy);
    if (c != nullptr && !c->Enabled) return;
    if (f->Popup() != nullptr && c != f->Popup()) {
        Control* p = f->Popup();
        f->SetPopup(nullptr);
        p->CloseUp();
    }
    captureForm_ = f;
    capture_ = c;
    if (c != nullptr) {
        if (c->CanFocus()) f->SetFocusedControl(c);
        c->MouseDown(b, fx - c->Left, fy - c->Top);
    } else {
        f->SetFocusedControl(nullptr);
        if (f->OnMouseDown) f->OnMouseDown(b, fx, fy);
    }
    needPresent_ = true;
}

bool Application::ClickGuarded(const Form* f) const {
    return f->Modal() && Ticks() < f->clicksFrom_;
}

void Application::MouseMove(int x, int y) {
    if (Point{x, y} != mouse_) {
        hintShown_ = false;
        hoverSince_ = Ticks();
    }
    mouse_ = {x, y};
    Form* f = captureForm_ != nullptr ? captureForm_ : InputFormAt(x, y);
    Control* over = nullptr;
    if (f != nullptr) {
        int fx = x - f->Left, fy = y - f->Top;
        over = InputFormAt(x, y) == f ? f->ControlAt(fx, fy) : nullptr;
        if (capture_ != nullptr) {
            capture_->MouseMove(fx - capture_->Left, fy - capture_->Top);
        } else if (captureForm_ == f) {
            // A drag begun on the form stays the form's, over its controls too.
            if (f->OnMouseMove) f->OnMouseMove(fx, fy);
        } else if (over != nullptr && over->Enabled) {
            over->MouseMove(fx - over->Left, fy - over->Top);
        } else if (over == nullptr && f->OnMouseMove) {
            f->OnMouseMove(fx, fy);
        }
    }
    if (over != hover_) {
        hover_ = over;
        hoverSince_ = Ticks();
    }
    UpdateCursor();
}

void Application::MouseUp(int x, int y, MouseButton b) {
    mouse_ = {x, y};
    Form* f = captureForm_;
    Control* c = capture_;
    captureForm_ = nullptr;
    capture_ = nullptr;
    if (f == nullptr || !f->Visible()) return;
    int fx = x - f->Left, fy = y - f->Top;
    if (c != nullptr) {
        c->MouseUp(b, fx - c->Left, fy - c->Top);
    } else {
        if (f->OnMouseUp) f->OnMouseUp(b, fx, fy);
        if (b == MouseButton::Left && f->BoundsRect().Contains(x, y) && f->OnClick) f->OnClick();
    }
    needPresent_ = true;
}

void Application::Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
}

void Application::Wheel(int x, int y, int steps) {
    Form* f = InputFormAt(x, y);
    if (f == nullptr) return;
    if (Control* c = f->ControlAt(x - f->Left, y - f->Top); c != nullptr && c->Enabled) c->MouseWheel(steps);
}

void Application::PressKey(Key key) {
    DispatchKey(key, false);
}

void Application::DispatchKey(Key key, bool alt) {
    if ((key == Key::Enter && alt) || key == Key::F11) {
        ToggleFullscreen();
        PlayerChangedDisplay();
        return;
    }
    if (key == Key::F10) {
        SetScaling(scaling_ == Scaling::Sharp ? Scaling::PixelPerfect : Scaling::Sharp);
        PlayerChangedDisplay();
        return;
    }
    Form* f = ActiveForm();
    if (f == nullptr) return;
    hintShown_ = false;
    Control* focus = f->FocusedControl();
    const bool typing = focus != nullptr && focus->Visible && focus->Enabled && focus->WantsText();
    const bool printable =
        key == Key::Space || (key >= Key('0') && key <= Key('9')) || (key >= Key('A') && key <= Key('Z'));
    if (OnHotKey && !(typing && printable) && OnHotKey(key)) return;
    if (Control* c = f->FocusedControl(); c != nullptr && c->Visible && c->Enabled && c->KeyDown(key)) return;
    if (f->Popup() != nullptr && f->Popup()->KeyDown(key)) return;
    if (key == Key::Tab) {
        // The next control that takes the focus, in the order of the form's members.
        const auto& cs = f->Controls();
        const std::size_t n = cs.size();
        auto it = std::find(cs.begin(), cs.end(), f->FocusedControl());
        for (std::size_t k = 1; k <= n; ++k) {
            Control* c = it == cs.end() ? cs[k - 1] : cs[(std::size_t(it - cs.begin()) + k) % n];
            if (c->CanFocus() && c->Visible && c->Enabled) {
                f->SetFocusedControl(c);
                break;
            }
        }
        return;
    }
    if (key == Key::Enter || key == Key::Escape) {
        for (Control* c : f->Controls()) {
            if (c->Visible && c->Enabled && c->DialogKey(key)) return;
        }
    }
    if (f->OnKeyDown) f->OnKeyDown(key);
    if (f->OnKeyPress && (key == Key::Enter || key == Key::Escape || key == Key::Backspace)) {
        f->OnKeyPress(char(int(key)));
    }
}

void Application::Type(const std::string& utf8) {
    Form* f = ActiveForm();
    if (f == nullptr) return;
    std::string text = Utf8ToCp1252(utf8);
    if (Control* c = f->FocusedControl(); c != nullptr && c->WantsText()) {
        c->TextInput(text);
        return;
    }
    if (f->OnKeyPress) {
        for (char ch : text) f->OnKeyPress(ch);
    }
}

void Application::PostClick(int x, int y) {
    Point w = CanvasToWindow(x, y);
    Uint32 id = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = w.x;
    e.motion.y = w.y;
    SDL_PushEvent(&e);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = id;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = w.x;
        b.button.y = w.y;
        SDL_PushEvent(&b);
    }
}

void Application::PostKey(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SdlFromKey(key);
    SDL_PushEvent(&e);
}

void Application::PostText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof(e.text.text));
    SDL_PushEvent(&e);
}

void Application::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (OnEndRequest) {
                OnEndRequest();
            } else {
                Terminate();
            }
            break;
        case SDL_WINDOWEVENT:
            RefreshWindowSize();
            needPresent_ = true;
            windowChanged_ = true;  // shown, uncovered or resized: the whole window is sent again
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (OnCloseRequest) {
                    OnCloseRequest();
                } else {
                    Terminate();
                }
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (OnFocusChanged) OnFocusChanged(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            break;
        case SDL_MOUSEMOTION: {
            Point p = WindowToCanvas(e.motion.x, e.motion.y);
            MouseMove(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            Point p = WindowToCanvas(e.button.x, e.button.y);
            MouseMove(p.x, p.y);
            MouseDown(p.x, p.y, ButtonFromSdl(e.button.button));
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            Point p = WindowToCanvas(e.button.x, e.button.y);
            MouseUp(p.x, p.y, ButtonFromSdl(e.button.button));
            break;
        }
        case SDL_MOUSEWHEEL:
            Wheel(mouse_.x, mouse_.y, e.wheel.y);
            break;
        case SDL_KEYDOWN: {
            DispatchKey(KeyFromSdl(e.key.keysym.sym), (e.key.keysym.mod & KMOD_ALT) != 0);
            // Without an edit field there is no text input: letters and digits still reach the form.
            SDL_Keycode k = e.key.keysym.sym;
            Form* f = ActiveForm();
            bool printable = (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
            if (printable && !SDL_IsTextInputActive() && f != nullptr && f->OnKeyPress &&
                (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) == 0) {
                bool upper = ((e.key.keysym.mod & KMOD_SHIFT) != 0) != ((e.key.keysym.mod & KMOD_CAPS) != 0);
                f->OnKeyPress(char(upper && k >= 'a' ? k - 'a' + 'A' : k));
            }
            break;
        }
        case SDL_TEXTINPUT:
            Type(e.text.text);
            break;
        default:
            break;
    }
}

// ---- the loop ----

void Application::FireTimers() {
    std::uint64_t now = Ticks();
    std::vector<Timer*> due;
    for (Timer* t : timers_) {
        if (t->enabled_ && t->due_ <= now) due.push_back(t);
    }
    for (Timer* t : due) {
        // A handler may have stopped or destroyed a later timer.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end() || !t->enabled_) continue;
        t->due_ = now + std::uint64_t(std::max(1, t->Interval));
        if (t->OnTimer) t->OnTimer();
        needPresent_ = true;
    }
}

int Application::NextWait(int maxWaitMs) const {
    std::uint64_t now = Ticks();
    long long wait = maxWaitMs;
    auto limit = [&](std::uint64_t at) {
        long long w = at > now ? (long long)(at - now) : 0;
        if (wait < 0 || w < wait) wait = w;
    };
    for (const Timer* t : timers_) {
        if (t->enabled_) limit(t->due_);
    }
    if (HintFor(hover_) && !hintShown_) limit(hoverSince_ + HintPause);
    if (HintVisible()) limit(hoverSince_ + HintPause + HintShowTime);  // to take it away
    if (!note_.empty()) limit(noteUntil_);
    return int(wait);
}

bool Application::WaitForEvent(SDL_Event& e, int waitMs) {
    if (!headless_ && !kBrowser)
        return waitMs < 0 ? SDL_WaitEvent(&e) != 0 : SDL_WaitEventTimeout(&e, waitMs) != 0;
    // The dummy and offscreen drivers cannot block, and SDL would poll them every millisecond;
    // nothing but our own pushed events arrive there, so a coarser poll keeps an idle game idle.
    // In the browser each sleep is the browser's turn to queue the input.
    constexpr int kHeadlessPollMs = 15;
    const std::uint64_t end = waitMs < 0 ? UINT64_MAX : Ticks() + std::uint64_t(waitMs);
    for (;;) {
        if (SDL_PollEvent(&e) != 0) return true;
        std::uint64_t now = Ticks();
        if (now >= end) return false;
        SDL_Delay(Uint32(std::min<std::uint64_t>(end - now, kHeadlessPollMs)));
    }
}

void Application::SettlePrefault() {
    if (prefault_.joinable()) prefault_.join();
}

bool Application::Step(int maxWaitMs) {
    SettlePrefault();
    if (terminated_) return false;
    Form* top = ActiveForm();
    if (!deferred_.empty()) {
        while (!deferred_.empty() && !terminated_ && ActiveForm() == top &&
               !(top != nullptr && top->Modal() && top->ModalResult != mrNone)) {
            auto e = std::move(deferred_.front());
            deferred_.pop_front();
            HandleEvent(*e);
        }
    } else {
        // A form shown or hidden since the last frame is on the window before the wait.
        if (stack_ != presentedStack_) ComposeAndPresent();
        SDL_Event e;
        int wait = NextWait(maxWaitMs);
        bool got = window_ == nullptr ? false : WaitForEvent(e, wait);
        if (window_ == nullptr && wait > 0) SDL_Delay(Uint32(wait));
        if (got) HandleEvent(e);
    }
    // Events after one that ends a modal loop or changes the top form belong to the next loop.
    auto settled = [this, top = ActiveForm()] {
        return terminated_ || ActiveForm() != top ||
               (top != nullptr && top->ModalResult != mrNone && top->Modal());
    };
    SDL_Event e;
    while (!settled() && window_ != nullptr && SDL_PollEvent(&e)) HandleEvent(e);
    FireTimers();
    if (HintFor(hover_) && !hintShown_ && Ticks() >= hoverSince_ + HintPause && captureForm_ == nullptr) {
        hintShown_ = true;
    }
    if (!note_.empty() && Ticks() >= noteUntil_) note_.clear();
    ComposeAndPresent();
    return !terminated_;
}

void Application::ProcessMessages() {
    Step(0);
}

void Application::Pause(int ms) {
    SettlePrefault();
    // The game's pause waits until ms - 15 have passed: the short ones, there to move the tick
    // count on between seeded draws, do not wait and so need no frame either.
    const int wait = ms - kPauseSlackMs;
    if (wait <= 0) return;
    ComposeAndPresent();
    if (InstantPause || window_ == nullptr) return;
    std::uint64_t end = Ticks() + std::uint64_t(wait);
    ++pauseDepth_;
    while (!terminated_) {
        std::uint64_t now = Ticks();
        if (now >= end) break;
        SDL_Event e;
        if (!WaitForEvent(e, int(end - now))) continue;
        if (IsInput(e.type)) {
            deferred_.push_back(std::make_unique<SDL_Event>(e));  // handled when the pause is over
        } else {
            HandleEvent(e);
            ComposeAndPresent();
        }
    }
    --pauseDepth_;
}

const Canvas& Application::Screen() {
    Compose();
    return screen_;
}

Picture Application::Screenshot() {
    Compose(false);
    Picture shot = screen_.Bitmap();
    Compose();
    return shot;
}

bool Application::SaveScreen(const std::string& path) {
    return Screen().Bitmap().SaveToFile(path);
}

void Application::ShowNote(const std::string& text, int ms) {
    note_ = text;
    noteUntil_ = Ticks() + std::uint64_t(std::max(1, ms));
    needPresent_ = true;
}

void Application::Compose(bool overlays) {
    screen_.ResetClip();
    screen_.SetOrigin(0, 0);
    // A form whose canvas covers the whole screen hides everything below it (a form's canvas is
    // opaque): composing starts there.
    std::size_t first = stack_.size();
    while (first > 0) {
        const Form& f = *stack_[--first];
        if (f.Left <= 0 && f.Top <= 0 && f.Left + f.Canvas.Width() >= kCanvasWidth &&
            f.Top + f.Canvas.Height() >= kCanvasHeight)
            break;
    }
    if (first == 0) {
        screen_.Brush.Color = clBlack;
        screen_.FillRect(Rect(0, 0, kCanvasWidth, kCanvasHeight));
    }
    for (std::size_t i = first; i < stack_.size(); ++i)
        stack_[i]->ComposeOnto(screen_, stack_[i]->Left, stack_[i]->Top);
    if (!overlays) return;
    DrawHint();
    DrawNote();
}

// Top centre, over everything, in the colours of the game's own notices.
void Application::DrawNote() {
    if (note_.empty()) return;
    Canvas& c = screen_;
    c.Font = MakeFont(10, clYellow, true);
    const int w = c.TextWidth(note_) + 24, h = c.TextHeight() + 10;
    const Rect box = Bounds((kCanvasWidth - w) / 2, 8, w, h);
    c.Brush.Clear = false;
    c.Brush.Color = clNavy;
    c.Pen.Color = clYellow;
    c.Pen.Width = 1;
    c.Rectangle(box);
    c.Brush.Clear = true;
    c.TextOut(box.left + 12, box.top + 5, note_);
    c.Brush.Clear = false;
}

void Application::DrawHint() {
    if (HintVisible()) {
        Canvas& c = screen_;
        c.Font = MakeFont(8);
        int w = c.TextWidth(hover_->Hint) + 8, h = c.TextHeight() + 4;
        int x = std::clamp(mouse_.x, 0, std::max(0, kCanvasWidth - w));
        int y = mouse_.y + 20;
        if (y + h > kCanvasHeight) y = mouse_.y - h - 4;
        c.Brush.Clear = false;
        c.Brush.Color = clInfoBk;
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Rectangle(Bounds(x, y, w, h));
        c.Brush.Clear = true;
        c.TextOut(x + 4, y + 2, hover_->Hint);
        c.Brush.Clear = false;
    }
}

void Application::ComposeAndPresent(bool force) {
    // The window's pages may still be taken meanwhile; that ends with this frame, before the window
    // can change.
    struct Settle {
        Application& app;
        ~Settle() { app.SettlePrefault(); }
    } settle{*this};
    Compose();
    if (window_ == nullptr) {
        presentedStack_ = stack_;
        return;
    }
    const Picture& frame = screen_.Bitmap();
    const std::uint64_t print = Fingerprint(frame);
    const bool same =
        presentedWidth_ == frame.Width() && presentedHeight_ == frame.Height() && presentedPrint_ == print;
    if (same && !needPresent_ && !force) {
        presentedStack_ = stack_;
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    // Laid out for the window the server shows, which SDL's surface may exceed (the blit clips).
    RefreshWindowSize();
    Rect v = Viewport();
    PresentScaled(surface, v);
    // Only the letterbox strips are painted black: the canvas covers the rest. (After it: the
    // scaling's threads take the fresh pages of a new window side by side.)
    const int sw = surface->w, sh = surface->h;
    const SDL_Rect strips[4] = {{0, 0, sw, std::max(0, v.top)},
                                {0, v.bottom, sw, std::max(0, sh - v.bottom)},
                                {0, v.top, std::max(0, v.left), v.Height()},
                                {v.right, v.top, std::max(0, sw - v.right), v.Height()}};
    SDL_FillRects(surface, strips, 4, SDL_MapRGB(surface->format, 0, 0, 0));
    // The strips stay as the server has them until the window changes: only the canvas is sent.
    const SDL_Rect shown{v.left, v.top, v.Width(), v.Height()};
    if (surface == lastSurface_ && v == lastViewport_ && !windowChanged_) {
        SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
    } else {
        SDL_UpdateWindowSurface(window_);
        lastSurface_ = surface;
        lastViewport_ = v;
        windowChanged_ = false;
    }
    presentedWidth_ = frame.Width();
    presentedHeight_ = frame.Height();
    presentedPrint_ = print;
    needPresent_ = false;
    presentedStack_ = stack_;
    if (OnFramePresented) OnFramePresented();
    // The start-up benchmark times the process up to this frame: it ends here, as the bare
    // program it is measured against ends after its frame.
    if (!exitAtForm_.empty() && ActiveForm() != nullptr && ActiveForm()->Name == exitAtForm_) std::_Exit(0);
}

void Application::PresentScaled(SDL_Surface* surface, const Rect& v) {
    SDL_Rect dst{v.left, v.top, v.Width(), v.Height()};
    SDL_Surface* src = screen_.Bitmap().Surface();
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (dst.w == src->w && dst.h == src->h) {
        SDL_BlitSurface(src, nullptr, surface, &dst);
        return;
    }
    // The sharp scaling writes the window's pixels itself where their colour bytes lie as the
    // canvas's do (the unused byte takes the alpha); a whole multiple needs nearest neighbour only.
    const SDL_PixelFormat* f = surface->format;
    const bool alike =
        f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    const bool inside =
        dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= surface->w && dst.y + dst.h <= surface->h;
    const bool whole = dst.w % kCanvasWidth == 0 && dst.h % kCanvasHeight == 0;
    if (scaling_ == Scaling::Sharp && alike && inside && !whole && SDL_LockSurface(surface) == 0) {
        ScaleSharp(screen_.Bitmap(), static_cast<std::uint32_t*>(surface->pixels), surface->pitch, v);
        SDL_UnlockSurface(surface);
        return;
    }
    SDL_BlitScaled(src, nullptr, surface, &dst);  // nearest neighbour
}

void Application::UpdateCursor() {
    Cursor want = Cursor::Default;
    if (hover_ != nullptr && hover_->Cursor != Cursor::Default) {
        want = hover_->Cursor;
    } else if (Form* f = InputFormAt(mouse_.x, mouse_.y)) {
        want = f->Cursor;
    }
    if (want == cursor_ || window_ == nullptr) return;
    cursor_ = want;
    static SDL_Cursor* cursors[5] = {};
    int i = int(want);
    if (cursors[i] == nullptr) {
        SDL_SystemCursor id = want == Cursor::Cross   ? SDL_SYSTEM_CURSOR_CROSSHAIR
                              : want == Cursor::Hand  ? SDL_SYSTEM_CURSOR_HAND
                              : want == Cursor::IBeam ? SDL_SYSTEM_CURSOR_IBEAM
                                                      : SDL_SYSTEM_CURSOR_ARROW;
        cursors[i] = SDL_CreateSystemCursor(id);
    }
    if (cursors[i] != nullptr) SDL_SetCursor(cursors[i]);
}

}  // namespace dm

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build reports a leak of about 1 kB inside libdbus, which SDL's X11 video opens;
// it is the library's own and not ours to free, so every program of that build leaves it out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
