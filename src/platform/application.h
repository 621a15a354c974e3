// The application object: the one window (the 800 x 600 canvas fullscreen or in a window, scaled
// as the player chose; F11 or Alt+Enter toggles fullscreen, F10 the scaling), the stack of visible
// forms, the message loop (ShowModal nests it; it sleeps in SDL_WaitEventTimeout until input or
// the next timer, and presents only when the picture changed), Pause, the game's path resolver,
// and input injection for headless tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picture.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace dm {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;

// How the canvas is scaled to the window. Sharp: nearest neighbour up to the next whole multiple,
// then linear down to the size that fits, so the pixels stay sharp without some being wider than
// others. Pixel-perfect: whole multiples only, letterboxed.
enum class Scaling { Sharp, PixelPerfect };

// The display the player chose: fullscreen (the canvas as large as 4 : 3 allows, letterboxed) or a
// window (the largest whole multiple of the canvas that fits the desktop's work area, resizable).
struct DisplayChoice {
    bool fullscreen = false;
    Scaling scaling = Scaling::Sharp;
    bool operator==(const DisplayChoice&) const = default;
};

// Where the canvas lies in a window of this size.
Rect FitCanvas(int windowWidth, int windowHeight, Scaling scaling = Scaling::PixelPerfect);
// The window's size in window mode for a desktop work area of this size: the largest whole
// multiple of the canvas that fits it with the window's frame (at least 1 x).
Point WindowSizeFor(int workWidth, int workHeight);

struct DisplayMode {
    int width = 800, height = 600, bitsPerPixel = 32;
    float dpi = 96;
};

class Application {
public:
    Application();
    ~Application();

    // The game's file resolver (base/file_io.h); both roots are the current directory until
    // set otherwise.
    PathResolver& Paths() { return paths_; }
    void SetPaths(PathResolver p) { paths_ = std::move(p); }

    // Opens the window (once). False with the reason in Error() when SDL cannot start.
    bool Init(const std::string& title = "Dravenmark");
    // The display connection alone, which Init opens when it is not yet open. Its set-up may start
    // a program (a session bus), so it comes before any thread of the game: a child started while
    // another thread holds a lock of the allocator can hang on it.
    bool InitVideo();
    bool Initialized() const { return window_ != nullptr; }
    // The application's title: the window's caption and that of a message box given none.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    // The window's icon (a picture with alpha); kept for a window opened later.
    void SetIcon(const Picture& icon);
    const std::string& Error() const { return error_; }
    bool Headless() const { return headless_; }
    // Headless runs skip the waiting of Pause (the picture is still composed).
    bool InstantPause = false;
    // How long the mouse rests on a control before its hint shows, and how long the hint then
    // stays (a move of the mouse takes it away at once), so that it never hides a button for long.
    int HintPause = 600;
    int HintShowTime = 4000;

    // The window's close button: calls this when set (the game decides), else terminates.
    std::function<void()> OnCloseRequest;
    // Whether ending the run now loses the player's work; in the browser the page asks before it
    // is closed or reloaded then (its window has no close button of its own).
    std::function<bool()> WouldLoseWork;
    // The program is asked to end without a person at the window (SIGTERM, SIGINT, SIGHUP, the
    // desktop session ending): calls this when set, else terminates.
    std::function<void()> OnEndRequest;
    // The window gained (true) or lost the input focus.
    std::function<void(bool focused)> OnFocusChanged;
    // Keys the game takes wherever they are pressed, asked before the form in front; letters,
    // digits and Space only while no edit field has the focus. True when the key was taken.
    std::function<bool(Key)> OnHotKey;
    // A modal form shown takes no mouse presses for this long, so that a click aimed at what was
    // there before cannot answer it.
    int ClickGuardMs = 300;
    // True while a form shown modally still drops the mouse presses it is given.
    bool ClicksHeldBack(const Form& f) const { return ClickGuarded(&f); }
    // A short note over every form ("Game saved"), gone after ms.
    void ShowNote(const std::string& text, int ms = 2000);
    const std::string& Note() const { return note_; }

    // The message loop until Terminate (or the window is closed).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles what is pending without waiting.
    void ProcessMessages();
    // Waits at most maxWaitMs (-1: until something happens) for input or a timer, handles it,
    // composes and presents. False once terminated.
    bool Step(int maxWaitMs = -1);
    // Waits ms - kPauseSlackMs without spinning (nothing at all for 15 ms or less); the window
    // stays alive, input is kept for afterwards.
    void Pause(int ms);
    static constexpr int kPauseSlackMs = 15;
    void Minimize();
    // Desktop fullscreen where a window manager grants it, else a borderless window over the
    // whole display; back to the window as it was. Nothing waits for the switch to settle. True
    // when the window is now fullscreen; a refused attempt leaves the window as it was.
    bool ToggleFullscreen();
    bool SetFullscreen(bool on);
    bool Fullscreen() const { return fullscreen_ != FullscreenKind::Off; }
    Scaling CanvasScaling() const { return scaling_; }
    void SetScaling(Scaling s);

    // The display: before Init, the one the window opens in; after, applied at once.
    void ChooseDisplay(const DisplayChoice& choice);
    // The display chosen last (by the program or the player): what the settings keep. Fullscreen()
    // says whether the window really is.
    DisplayChoice Display() const { return {wantFullscreen_, scaling_}; }
    // Called after the player changed the display with F11, Alt+Enter or F10 (so that the game
    // can keep the choice); not for changes the program makes itself.
    std::function<void()> OnDisplayChanged;
    // Called after every frame shown on the window.
    std::function<void()> OnFramePresented;
    std::uint64_t Ticks() const;
    DisplayMode Desktop() const;

    // Forms, bottom first.
    const std::vector<Form*>& Forms() const { return stack_; }
    Form* ActiveForm() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The composed picture of all visible forms, with the hint and the note over it.
    const Canvas& Screen();
    // The forms alone, as a screenshot keeps them.
    Picture Screenshot();
    bool SaveScreen(const std::string& path);

    // Input in canvas coordinates, dispatched at once (headless tests, scripted demos).
    void MouseDown(int x, int y, MouseButton b = MouseButton::Left);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y, MouseButton b = MouseButton::Left);
    void Click(int x, int y);
    void Wheel(int x, int y, int steps);
    void PressKey(Key key);
    void Type(const std::string& utf8);
    // The same, queued as window events at the window position of the canvas pixel, so they pass
    // through the window's scaling like a real click (they arrive in the running loop).
    void PostClick(int x, int y);
    void PostKey(Key key);
    void PostText(const std::string& utf8);
    // Composes the forms and shows the picture when it changed (or always, with force).
    void Present(bool force = false) { ComposeAndPresent(force); }

    // Window and canvas coordinates; the viewport follows the window's size as the server has it.
    Rect Viewport() const;
    Point WindowToCanvas(int wx, int wy) const;
    Point CanvasToWindow(int x, int y) const;
    SDL_Window* Window() const { return window_; }

    Point MousePos() const { return mouse_; }
    Control* HoveredControl() const { return hover_; }
    Control* CapturedControl() const { return capture_; }

    // Used by forms, controls and timers.
    void ShowForm(Form& f);
    void HideForm(Form& f);
    int RunModal(Form& f);
    void Forget(Form& f);
    void Forget(Control& c);
    void AddTimer(Timer* t);
    void RemoveTimer(Timer* t);
    void StartTextInput(bool on);

private:
    // One event, or false when waitMs (-1: no limit) passed without one.
    bool WaitForEvent(SDL_Event& e, int waitMs);
    void HandleEvent(const SDL_Event& e);
    void DispatchKey(Key key, bool alt);
    void FireTimers();
    int NextWait(int maxWaitMs) const;
    void ComposeAndPresent(bool force = false);
    void Compose(bool overlays = true);
    void DrawHint();
    void DrawNote();
    bool ClickGuarded(const Form* f) const;
    void UpdateCursor();
    Form* InputFormAt(int x, int y) const;
    static bool HintFor(const Control* c);
    bool HintVisible() const;
    void ActivateTop(Form* before, bool fire = true);
    bool EnterFullscreen();
    bool CoverDisplay();
    void RestoreWindowed();
    bool CoversDisplay() const;
    void RefreshWindowSize();
    void PresentScaled(SDL_Surface* window, const Rect& viewport);
    void PlayerChangedDisplay();

    enum class FullscreenKind { Off, Desktop, Borderless };
    FullscreenKind fullscreen_ = FullscreenKind::Off;
    Rect windowed_;  // where the window was before fullscreen (its size when it opened fullscreen)
    int windowWidth_ = kCanvasWidth, windowHeight_ = kCanvasHeight;
    bool wantFullscreen_ = false;
    Scaling scaling_ = Scaling::Sharp;
    SDL_Surface* lastSurface_ = nullptr;  // the window's pixels and the canvas's place in them when
    Rect lastViewport_;                   // the whole window was last sent
    bool windowChanged_ = true;
    std::thread prefault_;    // taking the window's pages before the first frame
    void SettlePrefault();    // waits for it to end
    std::string exitAtForm_;  // $DRAVENMARK_BENCH_EXIT_AT: the form whose first frame ends the process

    PathResolver paths_;
    Picture icon_;
    SDL_Window* window_ = nullptr;
    std::string error_;
    std::string title_ = "Dravenmark";
    bool headless_ = false;
    bool terminated_ = false;
    std::vector<Form*> stack_;
    std::vector<Timer*> timers_;
    std::deque<std::unique_ptr<SDL_Event>> deferred_;
    Canvas screen_;
    // What the last frame shown looked like: its size and a fingerprint of its pixels (a copy of
    // them would cost the first frame two more megabytes of fresh memory, and every frame a copy).
    int presentedWidth_ = 0, presentedHeight_ = 0;
    std::uint64_t presentedPrint_ = 0;
    bool needPresent_ = true;
    std::vector<Form*> presentedStack_;  // the forms of the last frame shown
    Point mouse_{-1, -1};
    Form* captureForm_ = nullptr;
    Control* capture_ = nullptr;
    Control* hover_ = nullptr;
    std::uint64_t hoverSince_ = 0;
    bool hintShown_ = false;
    Cursor cursor_ = Cursor::Default;
    int pauseDepth_ = 0;
    std::string note_;
    std::uint64_t noteUntil_ = 0;
};

// The one application object.
Application& App();

// A message that must reach the player even when no window could open: stderr and, where a
// display is there, a message box of its own.
void ShowFatalMessage(const std::string& text);

}  // namespace dm
