// Forms and controls in the framework's terms. A Form is a borderless window on the one 800 x 600
// canvas with a retained Canvas, a Tag, events (OnActivate, OnPaint, OnClick, OnMouseDown/Move/Up,
// OnKeyDown, OnKeyPress) and child controls, which are members of the form's class and register
// themselves with it. Show/Hide/Close/ShowModal; showing a form, or hiding one above it, repaints
// (Color fill, then OnPaint) the forms it uncovers. A Timer fires OnTimer from the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"

namespace dm {

enum class MouseButton { Left, Right, Middle };
enum class Cursor { Default, Arrow, Cross, Hand, IBeam };

// Letters and digits use their ASCII capital ('A', '7'); everything else a named key.
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Left = 256,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Other,
};

// Modal results, with the framework's values.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

class Form;

class Control {
public:
    explicit Control(Form& owner);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return owner_; }

    int Left = 0, Top = 0, Width = 75, Height = 25;
    bool Visible = true;
    bool Enabled = true;
    int Tag = 0;
    std::string Hint;  // shown as a tooltip after the mouse rests on the control
    bool ShowHint = true;
    dm::Cursor Cursor = dm::Cursor::Default;
    dm::Font Font;
    dm::Color Color = clBtnFace;

    std::function<void()> OnClick;
    std::function<void(MouseButton, int, int)> OnMouseDown;
    std::function<void(int, int)> OnMouseMove;
    std::function<void(MouseButton, int, int)> OnMouseUp;

    void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const { return Bounds(Left, Top, Width, Height); }
    void SetFocus();
    bool Focused() const;
    bool MouseInside() const;
    bool MouseHeld() const;  // the left button went down on the control and is still down

    // Draws in the control's own coordinates (the canvas origin is set to its top-left corner).
    virtual void Paint(Canvas& c) = 0;
    // Where the control takes the mouse, in form coordinates (a dropped list reaches beyond).
    virtual Rect HitRect() const { return BoundsRect(); }
    virtual bool CanFocus() const { return false; }
    virtual bool WantsText() const { return false; }

    // Input in the control's coordinates; the defaults call the On... events.
    virtual void MouseDown(MouseButton b, int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(MouseButton b, int x, int y);
    virtual void MouseWheel(int steps) {}
    // True when the control used the key.
    virtual bool KeyDown(Key key) { return false; }
    virtual void TextInput(std::string_view cp1252) {}
    virtual void FocusChanged(bool focused) {}
    // Enter or Esc not used by the focused control: a default or cancel button takes it.
    virtual bool DialogKey(Key key) { return false; }
    // A click outside a dropped list closes it.
    virtual void CloseUp() {}
    // Called before painting and hit-testing, so an auto-sized control can measure itself.
    virtual void Layout() {}
    // A click: plays nothing itself, calls OnClick.
    virtual void Click();

private:
    Form& owner_;
};

class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::string Name;  // for messages and screenshots
    int Left = 0, Top = 0, Width = 800, Height = 600;
    int Tag = 0;
    dm::Color Color = clBtnFace;
    dm::Cursor Cursor = dm::Cursor::Default;
    int ModalResult = mrNone;
    // Message boxes and file dialogs: closing one does not activate the form beneath again, as a
    // system dialog did not.
    bool SystemDialog = false;
    // The retained drawing surface, sized to the form when it is shown.
    dm::Canvas Canvas;

    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void()> OnPaint;
    std::function<void()> OnClick;
    std::function<void()> OnHide;
    std::function<void(MouseButton, int, int)> OnMouseDown;
    std::function<void(int, int)> OnMouseMove;
    std::function<void(MouseButton, int, int)> OnMouseUp;
    std::function<void(Key)> OnKeyDown;
    std::function<void(char)> OnKeyPress;  // typed Windows-1252 characters

    void SetBounds(int left, int top, int width, int height);
    void Maximize() { SetBounds(0, 0, 800, 600); }
    void CenterOnScreen();
    Rect BoundsRect() const { return Bounds(Left, Top, Width, Height); }

    void Show();
    void Hide();
    // A modal form ends its loop with mrCancel unless a result is set; another form hides.
    void Close();
    int ShowModal();
    bool Visible() const;
    void SetVisible(bool v) { v ? Show() : Hide(); }
    bool Modal() const { return modalDepth_ > 0; }
    bool Active() const;
    // Fills the canvas with Color and calls OnPaint.
    void Repaint();
    void Invalidate() { Repaint(); }

    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FocusedControl() const { return focus_; }
    void SetFocusedControl(Control* c);
    Control* ControlAt(int x, int y) const;  // form coordinates; topmost visible control

    // The form as it looks: canvas, then its controls. For headless tests and screenshots.
    Picture Snapshot() const;
    bool SaveToFile(const std::string& path) const;
    // Draws the form and its controls onto target with the form's top-left at (x, y).
    void ComposeOnto(dm::Canvas& target, int x, int y) const;

private:
    friend class Control;
    friend class Application;
    void Attach(Control* c);
    void Detach(Control* c);

    std::vector<Control*> controls_;
    Control* focus_ = nullptr;
    Control* popup_ = nullptr;  // a dropped list, painted last
    int modalDepth_ = 0;
    bool showingModal_ = false;
    std::uint64_t clicksFrom_ = 0;  // the application's tick count from which it takes clicks

public:
    void SetPopup(Control* c) { popup_ = c; }
    Control* Popup() const { return popup_; }
};

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval = 1000;  // milliseconds
    std::function<void()> OnTimer;
    // Enabling (re)starts the interval from now.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

private:
    friend class Application;
    bool enabled_ = false;
    std::uint64_t due_ = 0;
};

}  // namespace dm
