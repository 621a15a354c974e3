/*
 * Controls enter their form's list when constructed and leave it when destroyed. That order is the
 * stacking order: ComposeOnto paints from first to last and ControlAt searches from last to first,
 * with the popup above the rest in both. Repaint draws the form's own picture into its Canvas,
 * while controls are painted afresh over a copy of it at each composition. Showing, modal runs,
 * hover and capture go through App().
 */
#include "platform/form.h"

#include <algorithm>

#include "platform/application.h"

namespace dm {

Control::Control(Form& owner) : owner_(owner) {
    owner_.Attach(this);
}

// Runs through owner_, so the form must outlive its controls.
Control::~Control() {
    owner_.Detach(this);
    App().Forget(*this);
}

void Control::SetBounds(int left, int top, int width, int height) {
    Left = left, Top = top, Width = width, Height = height;
}

void Control::SetFocus() {
    owner_.SetFocusedControl(this);
}
bool Control::Focused() const {
    return owner_.FocusedControl() == this;
}
bool Control::MouseInside() const {
    return App().HoveredControl() == this;
}
bool Control::MouseHeld() const {
    return App().CapturedControl() == this;
}

void Control::MouseDown(MouseButton b, int x, int y) {
    if (OnMouseDown) OnMouseDown(b, x, y);
}

void Control::MouseMove(int x, int y) {
    if (OnMouseMove) OnMouseMove(x, y);
}

void Control::MouseUp(MouseButton b, int x, int y) {
    if (OnMouseUp) OnMouseUp(b, x, y);
    // The position is relative to the control and the far edges are outside: at Width 80,
    // releasing at x = 79 clicks and at 80 does not.
    if (b == MouseButton::Left && x >= 0 && y >= 0 && x < Width && y < Height) Click();
}

void Control::Click() {
    if (OnClick) OnClick();
}

Form::Form() = default;

Form::~Form() {
    App().Forget(*this);
}

void Form::Attach(Control* c) {
    controls_.push_back(c);
}

void Form::Detach(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    // No FocusChanged here: the control is already in its destructor.
    if (focus_ == c) focus_ = nullptr;
    if (popup_ == c) popup_ = nullptr;
}

void Form::SetBounds(int left, int top, int width, int height) {
    Left = left, Top = top, Width = width, Height = height;
}

void Form::CenterOnScreen() {
    Left = (kCanvasWidth - Width) / 2;
    Top = (kCanvasHeight - Height) / 2;
}

void Form::Show() {
    App().ShowForm(*this);
}
void Form::Hide() {
    App().HideForm(*this);
}

void Form::Close() {
    if (Modal()) {
        // A result already chosen is kept; the form is not hidden here.
        if (ModalResult == mrNone) ModalResult = mrCancel;
    } else {
        Hide();
    }
}

int Form::ShowModal() {
    return App().RunModal(*this);
}

bool Form::Visible() const {
    const auto& s = App().Forms();
    return std::find(s.begin(), s.end(), this) != s.end();
}

bool Form::Active() const {
    return App().ActiveForm() == this;
}

void Form::Repaint() {
    if (Canvas.Width() != Width || Canvas.Height() != Height) Canvas.SetSize(Width, Height, Color);
    Canvas.ResetClip();
    Canvas.SetOrigin(0, 0);
    // A handler that changes the form's colour gets the canvas again in the new colour.
    for (int pass = 0; pass < 2; ++pass) {
        // If OnPaint turns white into grey, the second pass fills with grey and paints again.
        // There is no third pass, so handlers that keep changing the colour cannot loop.
        const dm::Color fill = Color;
        Brush keep = Canvas.Brush;
        Canvas.Brush.Color = fill;
        Canvas.FillRect(Rect(0, 0, Width, Height));
        Canvas.Brush = keep;
        if (OnPaint) OnPaint();
        if (Color == fill) break;
    }
}

void Form::SetFocusedControl(Control* c) {
    if (c == focus_) return;
    Control* old = focus_;
    // Set before the notifications, so Focused() already gives the new answer inside them.
    focus_ = c;
    if (old != nullptr) old->FocusChanged(false);
    if (c != nullptr) c->FocusChanged(true);
    if (Active()) App().StartTextInput(c != nullptr && c->WantsText());
}

Control* Form::ControlAt(int x, int y) const {
    // Layout may move controls, so it comes before any HitRect is read.
    for (Control* c : controls_) c->Layout();
    if (popup_ != nullptr && popup_->Visible && popup_->HitRect().Contains(x, y)) return popup_;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* c = *it;
        if (c->Visible && c->HitRect().Contains(x, y)) return c;
    }
    return nullptr;
}

void Form::ComposeOnto(dm::Canvas& target, int x, int y) const {
    // Before the first Repaint there is no picture to copy, but the controls are still painted.
    if (Canvas.Width() > 0) {
        target.ResetClip();
        target.SetOrigin(0, 0);
        target.CopyRect(Bounds(x, y, Canvas.Width(), Canvas.Height()), Canvas,
                        Rect(0, 0, Canvas.Width(), Canvas.Height()));
    }
    for (Control* c : controls_) c->Layout();
    const Rect formRect = Bounds(x, y, Width, Height);
    auto paint = [&](Control* c) {
        target.SetOrigin(0, 0);
        Rect clip = c->HitRect().Offset(x, y);
        // Only the popup may reach beyond the form's edges.
        if (c != popup_) clip = clip.Intersect(formRect);
        target.SetClip(clip);
        // With the form at 100,50 and the control at 20,10, its own 0,0 lands on 120,60.
        target.SetOrigin(x + c->Left, y + c->Top);
        c->Paint(target);
    };
    for (Control* c : controls_) {
        if (c->Visible && c != popup_) paint(c);
    }
    if (popup_ != nullptr && popup_->Visible) paint(popup_);
    target.SetOrigin(0, 0);
    target.ResetClip();
}

Picture Form::Snapshot() const {
    // The canvas has the form's size, so a popup's overhang is cut off.
    dm::Canvas c(Width, Height, Color);
    ComposeOnto(c, 0, 0);
    return c.Bitmap();
}

bool Form::SaveToFile(const std::string& path) const {
    return Snapshot().SaveToFile(path);
}

Timer::Timer() {
    App().AddTimer(this);
}
Timer::~Timer() {
    App().RemoveTimer(this);
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Enabling a running timer restarts its wait. The minimum of 1 also keeps a negative Interval
    // from wrapping to a huge unsigned value.
    if (enabled) due_ = App().Ticks() + std::uint64_t(std::max(1, Interval));
}

}  // namespace dm
