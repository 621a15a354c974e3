// The stock controls: SpeedButton, Button, Label, Edit, ComboBox, CheckBox, Memo and Image, each
// declared as a member of its form (`SpeedButton buyButton{*this};`) with the framework's property
// names. Texts are Windows-1252 bytes. Drawing helpers shared with the dialogs are at the end.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/picture.h"

namespace dm {

class SpeedButton : public Control {
public:
    explicit SpeedButton(Form& owner);
    std::string Caption;
    Picture Glyph;            // drawn left of the caption, or centred without one
    bool Flat = true;         // no face; a frame only while the mouse is on it
    bool Down = false;        // drawn pressed (a latched button)
    bool Transparent = true;  // a flat button shows the form beneath
    void Paint(Canvas& c) override;
};

class Button : public Control {
public:
    explicit Button(Form& owner);
    std::string Caption;
    bool Default = false;      // Enter clicks it
    bool Cancel = false;       // Esc clicks it
    int ModalResult = mrNone;  // set on the form when clicked
    void Paint(Canvas& c) override;
    bool CanFocus() const override { return true; }
    bool KeyDown(Key key) override;
    bool DialogKey(Key key) override;
    void Click() override;
};

class Label : public Control {
public:
    explicit Label(Form& owner);
    std::string Caption;  // '\r' or '\n' break lines
    bool Transparent = true;
    bool AutoSize = true;  // width and height follow the caption
    bool WordWrap = false;
    bool Shadow = false;  // a black copy one pixel down and right behind the text
    dm::Color ShadowColor = clBlack;
    dm::Alignment Alignment = dm::Alignment::Left;
    void Paint(Canvas& c) override;
    void Layout() override;
};

class Edit : public Control {
public:
    explicit Edit(Form& owner);
    std::string Text;
    int MaxLength = 0;  // 0: no limit
    bool ReadOnly = false;
    int SelStart = -1;  // the caret; -1 puts it at the end
    std::function<void()> OnChange;
    void Paint(Canvas& c) override;
    bool CanFocus() const override { return true; }
    bool WantsText() const override { return !ReadOnly; }
    bool KeyDown(Key key) override;
    void TextInput(std::string_view cp1252) override;
    void MouseDown(MouseButton b, int x, int y) override;
    void FocusChanged(bool focused) override;
    // Whether the blinking caret is drawn now (while the field has the focus).
    bool CaretShown() const { return Focused() && !ReadOnly && caretOn_; }
    // The caret's half period, for fields made from now on.
    static inline int CaretBlinkMs = 530;

private:
    void ShowCaret();
    Timer blink_;
    bool caretOn_ = true;
};

class ComboBox : public Control {
public:
    explicit ComboBox(Form& owner);
    std::vector<std::string> Items;
    int ItemIndex = -1;
    int DropDownCount = 8;
    std::function<void()> OnChange;
    std::string Text() const;
    bool DroppedDown() const { return dropped_; }
    void SetDroppedDown(bool d);
    void Paint(Canvas& c) override;
    Rect HitRect() const override;
    bool CanFocus() const override { return true; }
    void MouseDown(MouseButton b, int x, int y) override;
    void MouseUp(MouseButton b, int x, int y) override;
    void MouseWheel(int steps) override;
    bool KeyDown(Key key) override;
    void CloseUp() override { dropped_ = false; }
    void FocusChanged(bool focused) override;

private:
    int ItemHeight() const;
    void Choose(int index);
    bool dropped_ = false;
    int top_ = 0;
};

class CheckBox : public Control {
public:
    explicit CheckBox(Form& owner);
    std::string Caption;
    bool Checked = false;
    bool Transparent = true;
    void Paint(Canvas& c) override;
    void Click() override;  // toggles, then OnClick
};

class Memo : public Control {
public:
    explicit Memo(Form& owner);
    std::vector<std::string> Lines;
    bool ReadOnly = true;
    bool WordWrap = true;
    int TopLine = 0;  // first shown line after wrapping
    // A vertical bar inside the frame appears while the text is taller than the memo.
    bool HasScrollBar() const { return totalLines_ > shownLines_; }
    void Paint(Canvas& c) override;
    bool CanFocus() const override { return true; }
    bool WantsText() const override { return !ReadOnly; }
    void MouseDown(MouseButton b, int x, int y) override;
    void MouseMove(int x, int y) override;
    void MouseUp(MouseButton b, int x, int y) override;
    void MouseWheel(int steps) override;
    bool KeyDown(Key key) override;
    void TextInput(std::string_view cp1252) override;

private:
    std::vector<std::string> Wrapped(Canvas& c, int width) const;
    int MaxTopLine() const { return std::max(0, totalLines_ - shownLines_); }
    Rect Track() const;
    Rect Thumb() const;
    void DragThumbTo(int y);
    int shownLines_ = 1, totalLines_ = 0;
    int grab_ = -1;  // while dragging, the mouse's distance below the thumb's top
};

class Image : public Control {
public:
    explicit Image(Form& owner);
    dm::Picture Picture;
    bool Stretch = false;
    bool Center = false;
    void Paint(Canvas& c) override;
};

// A key standing for a control: clicks it when the player could (shown and enabled); true then.
bool PressControl(Control& c);

// Shared drawing of the classic desktop look.
void DrawBevel(Canvas& c, const Rect& r, bool raised);
void DrawSunken(Canvas& c, const Rect& r);  // the two-pixel well of edit fields and lists
// Splits text into lines no wider than width ('\r' and '\n' also break).
std::vector<std::string> WrapText(Canvas& c, std::string_view text, int width);

}  // namespace dm
