#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "test_support.h"

namespace dm {
namespace {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { test::InitApp(); }
};

// What the window shows at a canvas pixel: the last presented frame, not the composed one.
Color Presented(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(App().Window());
    Point w = App().CanvasToWindow(x, y);
    if (s == nullptr || w.x < 0 || w.y < 0 || w.x >= s->w || w.y >= s->h) return clBlack;
    Uint32 p =
        *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + w.y * s->pitch + w.x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return RGB(r, g, b);
}

TEST_F(FormTest, ShowModalReturnsTheResultAfterAScriptedClick) {
    Form f;
    f.SetBounds(100, 100, 300, 200);
    Button ok{f};
    ok.SetBounds(50, 60, 80, 25);
    ok.OnClick = [&] { f.ModalResult = 42; };
    App().PostClick(100 + 60, 100 + 70);
    EXPECT_EQ(f.ShowModal(), 42);
    EXPECT_FALSE(f.Visible());
}

TEST_F(FormTest, ModalFormTakesTheInputFromTheFormsBelow) {
    Form below;
    int belowClicks = 0;
    below.OnClick = [&] { ++belowClicks; };
    below.Show();
    Form dialog;
    dialog.SetBounds(300, 250, 200, 100);
    bool dialogClicked = false;
    dialog.OnClick = [&] { dialogClicked = true; };
    App().PostClick(10, 10);    // on the form below: ignored while the dialog is up
    App().PostClick(350, 270);  // on the dialog
    App().PostKey(Key::Escape);
    Timer done;
    done.Interval = 30;
    done.OnTimer = [&] { dialog.Close(); };
    done.SetEnabled(true);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(dialogClicked);
    EXPECT_EQ(belowClicks, 0);
    below.Hide();
}

TEST_F(FormTest, QueuedKeysReachTheNestedLoopsInTurn) {
    // Two Esc presses queued at once: the first closes the inner dialog, the second the outer one.
    Form outer, inner;
    auto closeOnEsc = [](Form& f) {
        f.OnKeyDown = [&f](Key k) {
            if (k == Key::Escape) f.Close();
        };
    };
    closeOnEsc(outer);
    closeOnEsc(inner);
    int innerResult = -1;
    bool opened = false;
    outer.OnActivate = [&] {
        if (opened) return;
        opened = true;
        innerResult = inner.ShowModal();
    };
    Timer guard;  // ends the test instead of hanging if a key went astray
    guard.Interval = 1000;
    guard.OnTimer = [&] { App().ActiveForm()->ModalResult = 99; };
    guard.SetEnabled(true);
    App().PostKey(Key::Escape);
    App().PostKey(Key::Escape);
    EXPECT_EQ(outer.ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrCancel);
}

TEST_F(FormTest, AMessageOpenedOnMouseDownTakesTheRelease) {
    Form board;
    int clicks = 0, messages = 0;
    board.OnMouseDown = [&](MouseButton, int, int) {
        ++messages;
        App().PostKey(Key::Enter);
        MessageBox("YOU CAN PLACE UNITS ONLY IN BLUE FIELDS ON LEFT SIDE");
    };
    board.OnClick = [&] { ++clicks; };
    board.Show();
    App().PostClick(600, 300);
    App().ProcessMessages();
    App().ProcessMessages();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(clicks, 0);
    board.Hide();
}

TEST_F(FormTest, TimerFiresUnderTheLoop) {
    Form f;
    Timer t;
    t.Interval = 25;
    std::uint64_t started = App().Ticks();
    t.OnTimer = [&] {
        t.SetEnabled(false);
        f.ModalResult = mrOk;
    };
    t.SetEnabled(true);
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_GE(App().Ticks() - started, 25u);
    EXPECT_FALSE(t.Enabled());
}

TEST_F(FormTest, HidingAFormRepaintsTheFormItUncovered) {
    Form lower;
    Color paint = clRed;
    lower.OnPaint = [&] {
        lower.Canvas.Brush.Color = paint;
        lower.Canvas.FillRect(Rect(0, 0, 800, 600));
    };
    lower.Show();
    EXPECT_EQ(App().Screen().Pixel(400, 300), clRed);
    lower.Canvas.SetPixel(1, 1, clYellow);  // drawn outside OnPaint
    lower.Show();                           // already on top: nothing is repainted
    EXPECT_EQ(App().Screen().Pixel(1, 1), clYellow);
    Form upper;
    upper.SetBounds(300, 200, 200, 200);
    upper.Color = clNavy;
    upper.Show();
    EXPECT_EQ(App().Screen().Pixel(400, 300), clNavy);
    lower.Canvas.Brush.Color = clWhite;  // drawn over, as a screen's animation would
    lower.Canvas.FillRect(Rect(0, 0, 800, 600));
    paint = clGreen;
    upper.Hide();
    EXPECT_EQ(App().Screen().Pixel(400, 300), clGreen);
    lower.Hide();
}

// A frame goes to the window only when its pixels differ from the last one sent (or when asked),
// so a screen that only waits sends nothing; a change of one pixel, or back, is always sent.
TEST_F(FormTest, AFrameIsSentWhenAPixelChangesAndOnlyThen) {
    Form f;
    f.Color = clNavy;
    f.Show();
    App().Present();
    int frames = 0;
    App().OnFramePresented = [&] { ++frames; };
    App().Present();
    EXPECT_EQ(frames, 0);
    const Point cells[] = {{0, 0}, {1, 0}, {799, 599}, {400, 300}};
    for (const Point& c : cells) {
        f.Canvas.SetPixel(c.x, c.y, clYellow);
        App().Present();
        EXPECT_EQ(Presented(c.x, c.y), clYellow) << c.x << "," << c.y;
        f.Canvas.SetPixel(c.x, c.y, clNavy);
        App().Present();
        EXPECT_EQ(Presented(c.x, c.y), clNavy) << c.x << "," << c.y;
    }
    EXPECT_EQ(frames, 8);
    App().Present();
    EXPECT_EQ(frames, 8);
    App().Present(true);
    EXPECT_EQ(frames, 9);
    App().OnFramePresented = nullptr;
    f.Hide();
}

TEST_F(FormTest, ActivateRunsWhenAFormComesToTheTop) {
    Form menu, other;
    int activations = 0;
    menu.OnActivate = [&] { ++activations; };
    menu.Show();
    EXPECT_EQ(activations, 1);
    other.Show();
    other.Hide();
    EXPECT_EQ(activations, 2);  // back on top after the other closed
    App().PostKey(Key::Enter);
    MessageBox("Not enough money");
    EXPECT_EQ(activations, 2);  // a message box is not a form of the game: no new activation
    menu.Hide();
}

TEST(CanvasFit, AsLargeAsFourToThreeAllowsOrWholeMultiplesOnly) {
    struct Case {
        int w, h;
        Rect sharp, pixelPerfect;
    };
    const Case cases[] = {
        {800, 600, Rect(0, 0, 800, 600), Rect(0, 0, 800, 600)},
        {1600, 1200, Rect(0, 0, 1600, 1200), Rect(0, 0, 1600, 1200)},
        {1700, 1300, Rect(0, 12, 1700, 1287), Rect(50, 50, 1650, 1250)},
        {1000, 600, Rect(100, 0, 900, 600), Rect(100, 0, 900, 600)},
        {1920, 1080, Rect(240, 0, 1680, 1080), Rect(560, 240, 1360, 840)},
        {1024, 768, Rect(0, 0, 1024, 768), Rect(112, 84, 912, 684)},
        {2560, 1440, Rect(320, 0, 2240, 1440), Rect(480, 120, 2080, 1320)},
        {400, 600, Rect(0, 150, 400, 450), Rect(0, 150, 400, 450)},  // below 1 x: fitted either way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitCanvas(c.w, c.h, Scaling::Sharp), c.sharp) << c.w << "x" << c.h;
        EXPECT_EQ(FitCanvas(c.w, c.h, Scaling::PixelPerfect), c.pixelPerfect) << c.w << "x" << c.h;
    }
}

TEST(CanvasFit, TheWindowIsTheLargestWholeMultipleThatFitsTheWorkArea) {
    EXPECT_EQ(WindowSizeFor(1920, 1040), (Point{800, 600}));
    EXPECT_EQ(WindowSizeFor(2560, 1400), (Point{1600, 1200}));
    EXPECT_EQ(WindowSizeFor(3840, 2100), (Point{2400, 1800}));
    EXPECT_EQ(WindowSizeFor(800, 560), (Point{800, 600}));  // never below 1 x
}

// The window pixel under the mouse names the canvas pixel the scaling shows there, at whole and
// fractional scales alike; a click posted at a canvas pixel comes back to it.
TEST_F(FormTest, AClickAtAWindowPositionLandsOnTheRightCanvasPixel) {
    Form f;
    Point got{-1, -1};
    f.OnMouseDown = [&](MouseButton, int x, int y) { got = {x, y}; };
    f.Show();
    struct Case {
        int w, h;
        Scaling scaling;
        int wx, wy;
        Point want;
    };
    const Case cases[] = {
        {1600, 1200, Scaling::Sharp, 801, 401, {400, 200}},  // scale 2
        {1600, 1200, Scaling::Sharp, 1599, 1199, {799, 599}},
        {1000, 600, Scaling::Sharp, 150, 50, {50, 50}},  // scale 1, 100 pixels of border left and right
        {1920, 1080, Scaling::Sharp, 240 + 720, 540, {400, 300}},  // scale 1.8
        {1920, 1080, Scaling::Sharp, 240 + 1, 1, {0, 0}},
        {1920, 1080, Scaling::Sharp, 1679, 1079, {799, 599}},
        {1920, 1080, Scaling::Sharp, 240 + 8, 0, {4, 0}},  // 8.5 / 1.8 = 4.7
        {1920, 1080, Scaling::Sharp, 240 + 9, 0, {5, 0}},  // 9.5 / 1.8 = 5.3: pixel 5 begins at 9
        {1920, 1080, Scaling::PixelPerfect, 560 + 400, 240 + 300, {400, 300}},
        {1024, 768, Scaling::Sharp, 1023, 767, {799, 599}},  // scale 1.28
        {1024, 768, Scaling::Sharp, 512, 384, {400, 300}},
    };
    for (const Case& c : cases) {
        App().SetScaling(c.scaling);
        SDL_SetWindowSize(App().Window(), c.w, c.h);
        int w = 0, h = 0;
        SDL_GetWindowSize(App().Window(), &w, &h);
        ASSERT_EQ(w, c.w);
        App().ProcessMessages();  // the resize
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(App().Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = c.wx;
        e.button.y = c.wy;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        got = {-1, -1};
        App().ProcessMessages();
        EXPECT_EQ(got, c.want) << c.w << "x" << c.h << " at " << c.wx << "," << c.wy;
        for (int x = 0; x < 800; x += 7) {
            const Point p = App().CanvasToWindow(x, 599 - x * 3 / 4);
            EXPECT_EQ(App().WindowToCanvas(p.x, p.y), (Point{x, 599 - x * 3 / 4})) << c.w << "x" << c.h;
        }
    }
    App().SetScaling(Scaling::Sharp);
    SDL_SetWindowSize(App().Window(), 800, 600);
    App().ProcessMessages();
    f.Hide();
}

// F11 and Alt+Enter toggle fullscreen, F10 the scaling; the game hears of each change the player
// makes, so that it can keep the choice, but not of the program's own.
TEST_F(FormTest, ThePlayersDisplayKeysChangeTheDisplayAndAreReported) {
    Form f;
    f.Show();
    int changes = 0;
    App().OnDisplayChanged = [&] { ++changes; };
    const DisplayChoice start = App().Display();
    App().PressKey(Key::F10);
    EXPECT_EQ(App().Display().scaling, Scaling::PixelPerfect);
    int w = 0, h = 0;
    SDL_GetWindowSize(App().Window(), &w, &h);
    EXPECT_EQ(App().Viewport(), FitCanvas(w, h, Scaling::PixelPerfect));
    App().PressKey(Key::F10);
    EXPECT_EQ(App().Display().scaling, Scaling::Sharp);
    App().PressKey(Key::F11);
    EXPECT_TRUE(App().Display().fullscreen);
    EXPECT_TRUE(App().Fullscreen());
    SDL_Event alt{};
    alt.type = SDL_KEYDOWN;
    alt.key.windowID = SDL_GetWindowID(App().Window());
    alt.key.keysym.sym = SDLK_RETURN;
    alt.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&alt);
    App().ProcessMessages();
    EXPECT_FALSE(App().Fullscreen());
    EXPECT_EQ(changes, 4);
    App().ChooseDisplay(DisplayChoice{true, Scaling::PixelPerfect});  // the program's own choice
    EXPECT_EQ(App().Display(), (DisplayChoice{true, Scaling::PixelPerfect}));
    App().ChooseDisplay(start);
    EXPECT_EQ(changes, 4);
    App().OnDisplayChanged = nullptr;
    EXPECT_EQ(App().Display(), start);
    f.Hide();
}

TEST_F(FormTest, EditTakesTextOnlyWhileFocusedAndKeepsItInTheCodePage) {
    Form f;
    Edit name{f};
    name.SetBounds(10, 10, 200, 21);
    name.MaxLength = 6;
    std::string typedOnForm;
    f.OnKeyPress = [&](char ch) { typedOnForm += ch; };
    f.Show();
    App().Type("ab");
    EXPECT_EQ(name.Text, "");
    EXPECT_EQ(typedOnForm, "ab");
    EXPECT_FALSE(SDL_IsTextInputActive());
    App().Click(20, 15);
    EXPECT_TRUE(name.Focused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    App().Type("Jos\xC3\xA9 \xE2\x82\xAC\xE4\xB8\xAD!xyz");  // e-acute, euro, a CJK character (dropped)
    EXPECT_EQ(name.Text, "Jos\xE9 \x80");                    // cut at six bytes
    App().PressKey(Key::Backspace);
    EXPECT_EQ(name.Text, "Jos\xE9 ");
    App().Click(500, 500);
    EXPECT_FALSE(name.Focused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    App().PressKey(Key::Tab);  // the focus comes back by keyboard
    EXPECT_TRUE(name.Focused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    f.Hide();
}

TEST_F(FormTest, AFocusedFieldShowsABlinkingCaretInItsTextsColour) {
    struct FastBlink {
        FastBlink() { Edit::CaretBlinkMs = 40; }
        ~FastBlink() { Edit::CaretBlinkMs = 530; }
    } fast;
    Form f;
    f.Color = clBlack;
    Edit name{f};
    name.SetBounds(10, 10, 200, 21);
    name.Color = clBlack;
    name.Font = MakeFont(10, clYellow, true);
    f.Show();
    auto caretPixels = [] {
        int n = 0;
        for (int y = 12; y < 29; ++y) n += App().Screen().Pixel(13, y) == clYellow;
        return n;
    };
    EXPECT_FALSE(name.CaretShown());
    EXPECT_EQ(caretPixels(), 0);
    name.SetFocus();
    EXPECT_TRUE(name.CaretShown());
    EXPECT_GT(caretPixels(), 8);  // yellow on the black field, at the start of the empty text
    // It goes and comes back while the field keeps the focus.
    const std::uint64_t start = App().Ticks();
    while (name.CaretShown() && App().Ticks() - start < 2000) App().Step(10);
    EXPECT_FALSE(name.CaretShown());
    EXPECT_EQ(caretPixels(), 0);
    while (!name.CaretShown() && App().Ticks() - start < 3000) App().Step(10);
    EXPECT_TRUE(name.CaretShown());
    // Typing shows it at once.
    while (name.CaretShown() && App().Ticks() - start < 4000) App().Step(10);
    App().Type("a");
    EXPECT_TRUE(name.CaretShown());
    name.Owner().SetFocusedControl(nullptr);
    EXPECT_FALSE(name.CaretShown());
    f.Hide();
}

TEST_F(FormTest, AHintShowsWhileTheMouseRestsOnItsControl) {
    Form f;
    f.Color = clNavy;
    SpeedButton b{f};
    b.SetBounds(100, 100, 80, 20);
    b.Hint = "Displays Army products";
    f.Show();
    App().HintPause = 0;
    App().MouseMove(110, 105);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clInfoBk);  // the tooltip below the pointer
    App().MouseMove(400, 400);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clNavy);

    // A hint goes after a while, even with the mouse resting; it comes back after a move.
    App().HintShowTime = 300;
    App().MouseMove(110, 105);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clInfoBk);
    SDL_Delay(350);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clNavy);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clNavy) << "the resting mouse does not bring it back";
    App().MouseMove(111, 105);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(114, 130), clInfoBk);
    App().HintShowTime = 4000;
    App().HintPause = 600;
    f.Hide();
}

TEST_F(FormTest, TheCloseButtonAsksTheGameAndAQuitEventEndsWithoutAsking) {
    bool asked = false, ended = false;
    App().OnCloseRequest = [&] { asked = true; };
    App().OnEndRequest = [&] { ended = true; };
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    App().ProcessMessages();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(ended);
    // A signal or the session ending: SDL's quit event, which asks nobody.
    asked = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    App().ProcessMessages();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(ended);
    App().OnCloseRequest = nullptr;
    App().OnEndRequest = nullptr;
    EXPECT_FALSE(App().Terminated());
}

TEST_F(FormTest, ANewModalFormTakesNoClickForItsFirst300Ms) {
    struct Guard {
        Guard() { App().ClickGuardMs = 300; }
        ~Guard() { App().ClickGuardMs = 0; }
    } guard;
    Form below;
    below.Show();
    int belowClicks = 0;
    below.OnClick = [&] { ++belowClicks; };
    App().Click(50, 50);  // a form shown without a loop of its own takes clicks at once
    EXPECT_EQ(belowClicks, 1);

    Form f;
    f.SetBounds(100, 100, 200, 100);
    Button ok{f};
    ok.SetBounds(10, 10, 80, 25);
    int clicks = 0, earlyClicks = -1;
    std::uint64_t shownAt = 0, earlyAt = 0;
    ok.OnClick = [&] { ++clicks; };
    bool shown = false;
    f.OnShow = [&] {
        shown = true;
        shownAt = App().Ticks();
    };
    Timer early, late;
    early.Interval = 1;
    early.OnTimer = [&] {
        early.SetEnabled(false);
        earlyAt = App().Ticks();
        App().Click(150, 120);  // the button, the moment the form is up
        earlyClicks = clicks;
    };
    // Well after the guard, counted from the showing: on a loaded machine the form may come up
    // long after the timers were started.
    late.Interval = 10;
    late.OnTimer = [&] {
        if (!shown || App().Ticks() < shownAt + 330) return;
        late.SetEnabled(false);
        App().Click(150, 120);
        f.ModalResult = mrOk;
    };
    early.SetEnabled(true);
    late.SetEnabled(true);
    f.ShowModal();
    ASSERT_LT(earlyAt - shownAt, 300u) << "the machine was too slow to click in time";
    EXPECT_EQ(earlyClicks, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 1);  // the guarded click did not fall through either
    below.Hide();
}

TEST_F(FormTest, ANoteShowsOverEveryFormUntilItsTimeIsUp) {
    Form f;
    f.Color = clGreen;
    f.Show();
    auto noteArea = [] {
        int yellow = 0;
        const Canvas& c = App().Screen();
        for (int y = 8; y < 40; ++y)
            for (int x = 300; x < 500; ++x) yellow += c.Pixel(x, y) == clYellow;
        return yellow;
    };
    App().ShowNote("Game saved", 60);
    EXPECT_EQ(App().Note(), "Game saved");
    EXPECT_GT(noteArea(), 50);
    // A screenshot keeps the forms alone.
    EXPECT_EQ(App().Screenshot().Pixel(400, 12), clGreen);
    const std::uint64_t start = App().Ticks();
    while (!App().Note().empty() && App().Ticks() - start < 2000) App().Step(100);
    EXPECT_TRUE(App().Note().empty());
    EXPECT_LT(App().Ticks() - start, 1000u);
    EXPECT_EQ(noteArea(), 0);
    f.Hide();
}

TEST_F(FormTest, PauseWaitsAllButFifteenMillisecondsAndKeepsInputForAfterwards) {
    Form f;
    f.Color = clNavy;
    int clicks = 0;
    f.OnClick = [&] { ++clicks; };
    f.Show();
    App().Present();
    bool instant = App().InstantPause;
    App().InstantPause = false;
    // A pause of 15 ms or less neither waits nor shows a frame.
    f.Canvas.Brush.Color = clRed;
    f.Canvas.FillRect(Rect(0, 0, 800, 600));
    App().Pause(15);
    EXPECT_EQ(Presented(400, 300), clNavy);
    App().PostClick(5, 5);
    std::uint64_t start = App().Ticks();
    App().Pause(40);
    EXPECT_GE(App().Ticks() - start, 25u);
    EXPECT_EQ(Presented(400, 300), clRed);
    EXPECT_EQ(clicks, 0);
    App().ProcessMessages();
    EXPECT_EQ(clicks, 1);
    App().InstantPause = instant;
    f.Hide();
}

TEST_F(FormTest, AModalFormIsOnTheWindowBeforeItsLoopWaitsAndTheHintBeneathIsGone) {
    Form map;
    map.Color = clRed;
    SpeedButton mission{map};
    mission.SetBounds(100, 100, 80, 20);
    mission.Hint = "Mission briefing";
    map.Show();
    App().HintPause = 0;
    App().MouseMove(110, 105);
    App().Step(0);
    App().HintPause = 600;
    ASSERT_EQ(Presented(113, 130), clInfoBk);
    // Opened as a click handler would, with no input to follow: the first frame must not wait.
    Form briefing;
    briefing.SetBounds(300, 250, 200, 100);
    briefing.Color = clNavy;
    Color dialogShown, hintPlace;
    Timer look;
    look.Interval = 20;
    look.OnTimer = [&] {
        look.SetEnabled(false);
        dialogShown = Presented(400, 300);
        hintPlace = Presented(113, 130);
        briefing.Close();
    };
    look.SetEnabled(true);
    briefing.ShowModal();
    EXPECT_EQ(dialogShown, clNavy);
    EXPECT_EQ(hintPlace, clRed);
    EXPECT_EQ(Presented(400, 300), clRed);  // and gone from the window once closed
    map.Hide();
}

TEST_F(FormTest, AControlHiddenUnderTheRestingMouseShowsNoHint) {
    Form f;
    f.Color = clNavy;
    SpeedButton b{f};
    b.SetBounds(100, 100, 80, 20);
    b.Hint = "Leave the game";
    b.OnClick = [&] { b.Visible = false; };  // a handler that takes its own button away
    f.Show();
    App().HintPause = 0;
    App().Click(110, 105);
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clNavy);
    b.Visible = true;  // back under the mouse, its hint may show again
    App().Step(0);
    EXPECT_EQ(App().Screen().Pixel(113, 130), clInfoBk);
    App().HintPause = 600;
    f.Hide();
}

TEST_F(FormTest, TextOfAFieldReachingPastItsFormIsCutAtTheFormsEdge) {
    Form desk;
    desk.Color = clNavy;
    desk.Show();
    Form panel;
    panel.SetBounds(100, 100, 200, 100);
    Edit name{panel};
    name.SetBounds(150, 10, 100, 21);  // half of each field lies right of the panel
    name.Text = "WWWWWWWWWWWWWWWW";
    Memo notes{panel};
    notes.SetBounds(150, 40, 100, 50);
    notes.Lines = {"WWWW WWWW WWWW WWWW WWWW WWWW"};
    panel.Show();
    const Canvas& screen = App().Screen();
    int outside = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 300; x < 360; ++x) outside += screen.Pixel(x, y) != clNavy;
    }
    EXPECT_EQ(outside, 0);
    int inside = 0;  // and the text still shows within the panel
    for (int y = 110; y < 190; ++y) {
        for (int x = 260; x < 300; ++x) inside += screen.Pixel(x, y) == clBlack;
    }
    EXPECT_GT(inside, 50);
    panel.Hide();
    desk.Hide();
}

}  // namespace
}  // namespace dm
