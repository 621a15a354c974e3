/*
 * Draws the stock controls and turns mouse, key and text events into changes of their public
 * fields. A control keeps its state in plain members that its form may set directly, so the Paint
 * methods read them afresh and put odd values such as a caret or top line past the end back into
 * range. Painting is also where Memo counts its wrapped lines, and its scrolling and thumb code
 * works from the counts of the last paint. Handlers such as OnChange run after the fields are
 * updated, so they read the new state. The canvas keeps its pen, brush and font between calls,
 * which is why the drawing code sets what it needs first and turns Brush.Clear off again when
 * done.
 */
#include "platform/controls.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/fonts.h"

namespace dm {
namespace {

// Leaves the pen at (x2, y2) with its colour set, so callers add a second stroke with a bare
// LineTo, as the bevels do for each pair of edges.
void Line(Canvas& c, int x1, int y1, int x2, int y2, Color color) {
    c.Pen.Color = color;
    c.Pen.Width = 1;
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Takes "\r\n", a lone '\r' and a lone '\n' each as one break. The result has at least one
// element: "" gives one empty line, and "a\n" gives "a" and "". Label::Layout counts on this to
// give an empty caption the height of one line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            // Steps over the '\n' of a pair; without it "a\r\nb" would give an empty line between
            // the two.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

// Centres the text in r; dx moves it both right and down, the shift of a pressed button. A 25
// pixel text in a 75 pixel wide r starts 25 pixels in, or 26 with dx 1. The canvas font stays
// changed afterwards.
void DrawCaption(Canvas& c, const Rect& r, std::string_view text, const Font& f, bool enabled, int dx = 0) {
    c.Font = f;
    c.Brush.Clear = true;
    int w = c.TextWidth(text), h = c.TextHeight();
    int x = r.left + (r.Width() - w) / 2 + dx, y = r.top + (r.Height() - h) / 2 + dx;
    // A disabled caption looks engraved: a light copy one pixel down and right, then the grey text
    // over it. The light copy must come first or it would cover the grey.
    if (!enabled) {
        c.Font.Color = clBtnHighlight;
        c.TextOut(x + 1, y + 1, text);
        c.Font.Color = clBtnShadow;
    }
    c.TextOut(x, y, text);
    c.Brush.Clear = false;
}

}  // namespace

// Light falls from the top left, so a raised edge is light there and dark at the bottom right;
// swapping the two colours makes it look pressed in. Right and bottom are exclusive, hence the - 1
// on those sides.
void DrawBevel(Canvas& c, const Rect& r, bool raised) {
    Color light = raised ? clBtnHighlight : clBtnShadow, dark = raised ? clBtnShadow : clBtnHighlight;
    Line(c, r.left, r.bottom - 1, r.left, r.top, light);
    c.LineTo(r.right, r.top);
    Line(c, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1, dark);
    c.LineTo(r.left, r.bottom - 1);
}

// The outer ring is a lowered bevel and the inner one is black and face grey. Together they take
// two pixels on each side, so the controls that use this well keep their content 2 pixels in.
void DrawSunken(Canvas& c, const Rect& r) {
    DrawBevel(c, r, false);
    Rect in(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    Line(c, in.left, in.bottom - 1, in.left, in.top, clBlack);
    c.LineTo(in.right, in.top);
    Line(c, in.right - 1, in.top + 1, in.right - 1, in.bottom - 1, clBtnFace);
    c.LineTo(in.left, in.bottom - 1);
}

// Fills lines greedily, measuring with the font now set on c, so the caller must set that font
// first. A single word wider than width is kept whole on its own line, and an empty source line
// stays as an empty line.
std::vector<std::string> WrapText(Canvas& c, std::string_view text, int width) {
    std::vector<std::string> out;
    for (const std::string& line : SplitLines(text)) {
        std::string cur;
        std::size_t i = 0;
        if (line.empty()) out.emplace_back();
        while (i < line.size()) {
            std::size_t j = line.find(' ', i);
            if (j == std::string::npos) j = line.size();
            std::string word = line.substr(i, j - i);
            std::string trial = cur.empty() ? word : cur + " " + word;
            // A word starts a new line only when cur already holds something; otherwise a too wide
            // first word would push out an empty line. With width 100, "aaa" of 60 and "bbb" of 50
            // end up on two lines.
            if (!cur.empty() && c.TextWidth(trial) > width) {
                out.push_back(cur);
                cur = word;
            } else {
                cur = trial;
            }
            i = j + 1;
            if (j == line.size()) break;
        }
        if (!line.empty()) out.push_back(cur);
    }
    return out;
}

// Goes through the virtual Click, so a Button also sets its form's result and a CheckBox toggles,
// just as with a mouse click.
bool PressControl(Control& c) {
    if (!c.Visible || !c.Enabled) return false;
    c.Click();
    return true;
}

// ---- SpeedButton ----

SpeedButton::SpeedButton(Form& owner) : Control(owner) {
    Width = 23, Height = 22;
}

void SpeedButton::Paint(Canvas& c) {
    Rect r(0, 0, Width, Height);
    bool pressed = Down || (MouseHeld() && MouseInside());
    if (!Flat || !Transparent) {
        c.Brush.Color = Color;
        c.FillRect(r);
    }
    // A flat button gets its frame while pressed, latched or under the mouse; a disabled one gets
    // none, even if it isn't flat.
    if (Enabled && (pressed || !Flat || MouseInside())) DrawBevel(c, r, !pressed);
    int shift = pressed ? 1 : 0;
    if (!Glyph.Empty()) {
        // The font must be on the canvas before the caption is measured, or the glyph would be
        // centred with another font's width.
        c.Font = Font;
        int tw = Caption.empty() ? 0 : c.TextWidth(Caption) + 4;
        int total = Glyph.Width() + tw;
        // Glyph, a 4 pixel gap and the caption are centred as one block. In a 60 pixel wide
        // button, a 16 pixel glyph and a 20 pixel caption make 40, so the glyph starts at 10 and
        // the caption at 30.
        int gx = (Width - total) / 2 + shift, gy = (Height - Glyph.Height()) / 2 + shift;
        c.Draw(gx, gy, Glyph);
        if (!Caption.empty()) {
            DrawCaption(c, Rect(gx + Glyph.Width() + 4, 0, gx + total, Height), Caption, Font, Enabled);
        }
    } else {
        DrawCaption(c, r, Caption, Font, Enabled, shift);
    }
}

// ---- Button ----

Button::Button(Form& owner) : Control(owner) {}

void Button::Paint(Canvas& c) {
    Rect r(0, 0, Width, Height);
    bool pressed = MouseHeld() && MouseInside();
    c.Brush.Color = Color;
    c.FillRect(r);
    // The black ring marks the button that Enter reaches; r shrinks by one pixel so the bevel is
    // drawn inside it.
    if (Default || Focused()) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        r = Rect(1, 1, Width - 1, Height - 1);
    }
    if (pressed) {
        c.Brush.Color = clBtnShadow;
        c.FrameRect(r);
    } else {
        DrawBevel(c, r, true);
        Line(c, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, clBtnShadow);
        c.LineTo(r.left, r.bottom - 2);
    }
    // Centred in the full bounds and not in r, so the caption stays put when the black ring comes
    // or goes.
    DrawCaption(c, Rect(0, 0, Width, Height), Caption, Font, Enabled, pressed ? 1 : 0);
    if (Focused()) {
        c.Brush.Color = clGray;
        c.FrameRect(Rect(4, 4, Width - 4, Height - 4));
    }
}

bool Button::KeyDown(Key key) {
    if (key == Key::Space || key == Key::Enter) {
        Click();
        return true;
    }
    return false;
}

// Claims Enter only for the Default button and Esc only for the Cancel button. False leaves the
// key to others.
bool Button::DialogKey(Key key) {
    if ((key == Key::Enter && Default) || (key == Key::Escape && Cancel)) {
        Click();
        return true;
    }
    return false;
}

void Button::Click() {
    // The form's result is set before the click handler runs, so the handler can still change it.
    // With mrNone the form's result isn't touched, which lets a button's handler decide alone
    // whether to close.
    if (ModalResult != mrNone) Owner().ModalResult = ModalResult;
    Control::Click();
}

// ---- Label ----

Label::Label(Form& owner) : Control(owner) {
    Color = clBtnFace;
}

// Measures with the font functions, so no canvas is needed. A wrapped label keeps its given size,
// because its width is what the text wraps to. Two lines of 40 and 60 pixels in a 13 pixel high
// font give 60 by 26, or 61 by 27 with a shadow.
void Label::Layout() {
    if (!AutoSize || WordWrap) return;
    auto lines = SplitLines(Caption);
    int w = 0;
    for (const auto& line : lines) w = std::max(w, FontTextWidth(Font, line));
    int extra = Shadow ? 1 : 0;
    Width = w + extra;
    Height = int(lines.size()) * FontHeight(Font) + extra;
}

void Label::Paint(Canvas& c) {
    c.Font = Font;
    std::vector<std::string> lines = WordWrap ? WrapText(c, Caption, Width) : SplitLines(Caption);
    int lh = c.TextHeight();
    if (!Transparent) {
        c.Brush.Color = Color;
        c.FillRect(Rect(0, 0, Width, Height));
    }
    c.Brush.Clear = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int w = c.TextWidth(lines[i]);
        // In a label 100 wide, a 40 pixel line starts at 60 when right-aligned, at 30 when centred
        // and otherwise at 0. Each line is placed by its own width.
        int x = Alignment == dm::Alignment::Right    ? Width - w
                : Alignment == dm::Alignment::Center ? (Width - w) / 2
                                                     : 0;
        int y = int(i) * lh;
        if (Shadow) {
            c.Font.Color = ShadowColor;
            c.TextOut(x + 1, y + 1, lines[i]);
            c.Font.Color = Font.Color;
        }
        if (!Enabled) c.Font.Color = clGray;
        c.TextOut(x, y, lines[i]);
        c.Font.Color = Font.Color;
    }
    c.Brush.Clear = false;
}

// ---- Edit ----

Edit::Edit(Form& owner) : Control(owner) {
    Color = clWhite;
    Width = 121;
    Height = 21;
    Cursor = dm::Cursor::IBeam;
    blink_.Interval = CaretBlinkMs;
    // The callback holds a bare this, so the field must stay at its address while the timer can
    // fire.
    blink_.OnTimer = [this] {
        // A field whose form went away, or that lost the focus, stops blinking.
        if (!Focused() || !Owner().Visible()) {
            blink_.SetEnabled(false);
            // Left on, so the caret is visible at once when blinking next resumes.
            caretOn_ = true;
            return;
        }
        caretOn_ = !caretOn_;
    };
}

void Edit::ShowCaret() {
    caretOn_ = true;
    blink_.SetEnabled(Focused() && !ReadOnly);  // restarts the interval: a key shows the caret at once
}

// The argument isn't used: ShowCaret asks Focused() itself, which must therefore already give the
// new state when this is called.
void Edit::FocusChanged(bool) {
    ShowCaret();
}

void Edit::Paint(Canvas& c) {
    Rect r(0, 0, Width, Height);
    c.Brush.Color = Enabled ? Color : clBtnFace;
    c.FillRect(r);
    DrawSunken(c, r);
    c.Font = Font;
    c.Brush.Clear = true;
    int h = c.TextHeight();
    // A negative SelStart, or one past a text that was shortened from outside, means the end.
    int caret = SelStart < 0 || SelStart > int(Text.size()) ? int(Text.size()) : SelStart;
    // Scroll so the caret stays inside the field.
    int caretX = c.TextWidth(std::string_view(Text).substr(0, std::size_t(caret)));
    // The text moves left just enough to keep the caret in view. With Width 121 and the caret 150
    // pixels into the text, shift is 150 - 113 = 37 and the caret is drawn at 116, inside the clip
    // edge at 119.
    int shift = std::max(0, caretX - (Width - 8));
    const Canvas::ClipState given = c.SaveClip();
    // Scrolled or long text would otherwise be drawn over the sunken frame.
    c.IntersectClip(Rect(2, 2, Width - 2, Height - 2));
    c.TextOut(3 - shift, (Height - h) / 2, Text);
    // A form shown again with the field still focused: blinking resumes.
    if (Focused() && !ReadOnly && !blink_.Enabled()) ShowCaret();
    if (CaretShown()) {
        c.Pen.Color = Font.Color;  // the text's colour: a black field has a yellow caret
        c.MoveTo(3 + caretX - shift, (Height - h) / 2 + 1);
        c.LineTo(3 + caretX - shift, (Height - h) / 2 + h - 1);
    }
    c.RestoreClip(given);
    c.Brush.Clear = false;
}

// True means the key was used up. Backspace and Delete return it even when there is nothing to
// remove or the field is read-only, so they don't travel on to the form. A character is one byte,
// so erasing one byte removes exactly one.
bool Edit::KeyDown(Key key) {
    int caret = SelStart < 0 || SelStart > int(Text.size()) ? int(Text.size()) : SelStart;
    bool changed = false;
    switch (key) {
        case Key::Left:
            caret = std::max(0, caret - 1);
            break;
        case Key::Right:
            caret = std::min(int(Text.size()), caret + 1);
            break;
        case Key::Home:
            caret = 0;
            break;
        case Key::End:
            caret = int(Text.size());
            break;
        case Key::Backspace:
            if (ReadOnly || caret == 0) return true;
            Text.erase(std::size_t(caret - 1), 1);
            --caret;
            changed = true;
            break;
        case Key::Delete:
            if (ReadOnly || caret >= int(Text.size())) return true;
            Text.erase(std::size_t(caret), 1);
            changed = true;
            break;
        default:
            return false;  // Enter, Esc and the rest go to the form
    }
    // The end is stored as -1 and not as a number, so the caret stays at the end if the form later
    // assigns a longer text.
    SelStart = caret == int(Text.size()) ? -1 : caret;
    ShowCaret();
    if (changed && OnChange) OnChange();
    return true;
}

void Edit::TextInput(std::string_view cp1252) {
    if (ReadOnly) return;
    int caret = SelStart < 0 || SelStart > int(Text.size()) ? int(Text.size()) : SelStart;
    std::string add(cp1252);
    // Only what still fits is taken: with MaxLength 10 and 8 characters present, "abcde" adds
    // "ab". The max with 0 matters when the text is already too long, since a negative count would
    // turn into a huge size_t.
    if (MaxLength > 0) add = add.substr(0, std::size_t(std::max(0, MaxLength - int(Text.size()))));
    if (add.empty()) return;
    Text.insert(std::size_t(caret), add);
    caret += int(add.size());
    SelStart = caret == int(Text.size()) ? -1 : caret;
    ShowCaret();
    if (OnChange) OnChange();
}

void Edit::MouseDown(MouseButton b, int x, int y) {
    int best = int(Text.size());
    for (int i = 0; i <= int(Text.size()); ++i) {
        if (FontTextWidth(Font, std::string_view(Text).substr(0, std::size_t(i))) + 3 >= x) {
            best = i;
            break;
        }
    }
    SelStart = best == int(Text.size()) ? -1 : best;
    Control::MouseDown(b, x, y);
}

// ---- ComboBox ----

ComboBox::ComboBox(Form& owner) : Control(owner) {
    Color = clWhite;
    Width = 145;
    Height = 21;
}

std::string ComboBox::Text() const {
    return ItemIndex >= 0 && ItemIndex < int(Items.size()) ? Items[std::size_t(ItemIndex)] : std::string();
}

int ComboBox::ItemHeight() const {
    return Height - 4;
}

// An empty list can't be opened. The form's popup and dropped_ are changed together here, so open
// and close through this method, not by setting the flag alone.
void ComboBox::SetDroppedDown(bool d) {
    dropped_ = d && !Items.empty();
    Owner().SetPopup(dropped_ ? this : nullptr);
    if (dropped_) {
        int shown = std::min(DropDownCount, int(Items.size()));
        // Puts the chosen item near the middle without running past either end. With 20 items and
        // 8 shown, item 10 gives top_ 6, item 18 gives 12 instead of 14, and no choice (-1) gives
        // 0.
        top_ = std::clamp(ItemIndex - shown / 2, 0, std::max(0, int(Items.size()) - shown));
    }
}

// While open, the area also covers the list below the box. Its height must match the list
// rectangle in Paint: 8 rows of 17 pixels add 138.
Rect ComboBox::HitRect() const {
    Rect r = BoundsRect();
    if (dropped_) r.bottom += std::min(DropDownCount, int(Items.size())) * ItemHeight() + 2;
    return r;
}

void ComboBox::Paint(Canvas& c) {
    Rect box(0, 0, Width, Height);
    c.Brush.Color = Enabled ? Color : clBtnFace;
    c.FillRect(box);
    DrawSunken(c, box);
    int bw = Height - 4;
    Rect btn(Width - 2 - bw, 2, Width - 2, Height - 2);
    c.Brush.Color = clBtnFace;
    c.FillRect(btn);
    DrawBevel(c, btn, !dropped_);
    c.Brush.Color = Enabled ? clBlack : clGray;
    c.Pen.Color = c.Brush.Color;
    int mx = (btn.left + btn.right) / 2, my = (btn.top + btn.bottom) / 2;
    Point tri[3] = {{mx - 3, my - 1}, {mx + 3, my - 1}, {mx, my + 2}};
    c.Polygon(tri, 3);
    c.Font = Font;
    int h = c.TextHeight();
    Rect textRect(3, 2, btn.left - 1, Height - 2);
    if (Focused() && !dropped_) {
        c.Brush.Color = clHighlight;
        c.FillRect(textRect);
        c.Font.Color = clWhite;
    }
    c.Brush.Clear = true;
    c.TextRect(textRect, 4, (Height - h) / 2, Text());
    c.Font.Color = Font.Color;
    if (!dropped_) {
        c.Brush.Clear = false;
        return;
    }
    int shown = std::min(DropDownCount, int(Items.size()));
    int ih = ItemHeight();
    Rect list(0, Height, Width, Height + shown * ih + 2);
    // Replaces the clip instead of narrowing it, because the list lies below the control's own
    // bounds.
    c.SetClip(list);
    c.Brush.Clear = false;
    c.Brush.Color = clWhite;
    c.Pen.Color = clBlack;
    c.Rectangle(list);
    Point m = App().MousePos();
    int hover = -1;
    int lx = m.x - Owner().Left - Left, ly = m.y - Owner().Top - Top;
    // The 1 is the list's top border. With Height 21, rows of 17 and top_ 3, ly 40 gives 3 + 18 /
    // 17 = 4.
    if (list.Contains(lx, ly)) hover = top_ + (ly - Height - 1) / ih;
    for (int i = 0; i < shown; ++i) {
        int index = top_ + i;
        Rect row(1, Height + 1 + i * ih, Width - 1, Height + 1 + (i + 1) * ih);
        // The row under the mouse takes the highlight from the chosen item, so only one of the two
        // is lit.
        bool lit = hover >= 0 ? index == hover : index == ItemIndex;
        if (lit) {
            c.Brush.Color = clHighlight;
            c.FillRect(row);
        }
        c.Font.Color = lit ? clWhite : Font.Color;
        c.Brush.Clear = true;
        c.TextRect(row, 4, row.top + (ih - h) / 2, Items[std::size_t(index)]);
        c.Brush.Clear = false;
    }
    c.Font.Color = Font.Color;
}

// An index outside the list is ignored, and choosing the current item again doesn't call OnChange.
void ComboBox::Choose(int index) {
    if (index < 0 || index >= int(Items.size())) return;
    bool changed = index != ItemIndex;
    ItemIndex = index;
    if (changed && OnChange) OnChange();
}

void ComboBox::MouseDown(MouseButton b, int x, int y) {
    if (y < Height) {
        SetDroppedDown(!dropped_);
    } else if (dropped_) {
        int index = top_ + (y - Height - 1) / ItemHeight();
        // Closed before Choose, so an OnChange handler finds the list shut and may open it or
        // change the items. The index is worked out first, from the list as it was shown.
        SetDroppedDown(false);
        Choose(index);
        Control::Click();
    }
    if (OnMouseDown) OnMouseDown(b, x, y);
}

void ComboBox::MouseUp(MouseButton b, int x, int y) {
    if (OnMouseUp) OnMouseUp(b, x, y);
}

void ComboBox::MouseWheel(int steps) {
    // On an open list the wheel only scrolls and the choice stays. A positive step moves towards
    // the first item.
    if (dropped_) {
        int shown = std::min(DropDownCount, int(Items.size()));
        top_ = std::clamp(top_ - steps, 0, std::max(0, int(Items.size()) - shown));
    } else {
        Choose(std::clamp(ItemIndex - steps, 0, int(Items.size()) - 1));
    }
}

bool ComboBox::KeyDown(Key key) {
    if (key == Key::Down || key == Key::Up) {
        Choose(std::clamp(ItemIndex + (key == Key::Down ? 1 : -1), 0, int(Items.size()) - 1));
        if (dropped_) {
            int shown = std::min(DropDownCount, int(Items.size()));
            // Scrolls by the least that keeps the chosen row visible. With 8 shown, item 12 allows
            // top_ 5 to 12, so 4 becomes 5; item 3 pulls a top_ of 5 back to 3.
            top_ = std::clamp(top_, ItemIndex - shown + 1, ItemIndex);
        }
        return true;
    }
    // Only an open list uses Enter and Esc, and both just close it: the arrow keys have already
    // made their choice, so Esc doesn't undo it.
    if (dropped_ && (key == Key::Enter || key == Key::Escape)) {
        SetDroppedDown(false);
        return true;
    }
    return false;
}

void ComboBox::FocusChanged(bool focused) {
    if (!focused && dropped_) SetDroppedDown(false);
}

// ---- CheckBox ----

CheckBox::CheckBox(Form& owner) : Control(owner) {
    Width = 97;
    Height = 17;
}

void CheckBox::Paint(Canvas& c) {
    if (!Transparent) {
        c.Brush.Color = Color;
        c.FillRect(Rect(0, 0, Width, Height));
    }
    int y = (Height - 13) / 2;
    Rect box(0, y, 13, y + 13);
    c.Brush.Color = Enabled ? clWhite : clBtnFace;
    c.FillRect(box);
    DrawSunken(c, box);
    if (Checked) {
        // The dm:: is needed because the control's own member Color hides the type here.
        dm::Color mark = Enabled ? clBlack : clGray;
        // The same tick drawn three times, each one pixel lower, gives strokes three pixels thick.
        for (int i = 0; i < 3; ++i) {
            Line(c, 3, y + 5 + i, 5, y + 7 + i, mark);
            c.LineTo(10, y + 2 + i);
        }
    }
    c.Font = Font;
    if (!Enabled) c.Font.Color = clGray;
    c.Brush.Clear = true;
    c.TextOut(17, (Height - c.TextHeight()) / 2, Caption);
    c.Brush.Clear = false;
}

void CheckBox::Click() {
    // Toggled before the base call, so the click handler reads the new state.
    Checked = !Checked;
    Control::Click();
}

// ---- Memo ----

Memo::Memo(Form& owner) : Control(owner) {
    Color = clWhite;
    Width = 185;
    Height = 89;
}

// Measures with the font on c, which Paint sets beforehand.
std::vector<std::string> Memo::Wrapped(Canvas& c, int width) const {
    std::vector<std::string> out;
    for (const std::string& line : Lines) {
        if (!WordWrap) {
            out.push_back(line);
            continue;
        }
        auto w = WrapText(c, line, width);
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}

namespace {
constexpr int kMemoBarWidth = 16;
}  // namespace

Rect Memo::Track() const {
    return Rect(Width - 2 - kMemoBarWidth, 2, Width - 2, Height - 2);
}

// The thumb's share of the track is the shown share of the text, but at least 12 pixels and at
// most the track. With a track of 85 from y 2, 6 of 24 lines shown and TopLine 9 of 18, it is 21
// high and starts at 2 + 64 * 9 / 18 = 34. The max with 1 prevents dividing by zero before the
// first paint or when all lines fit.
Rect Memo::Thumb() const {
    const Rect track = Track();
    const int h = track.Height();
    const int thumbH = std::min(h, std::max(12, h * shownLines_ / std::max(1, totalLines_)));
    const int top = track.top + (h - thumbH) * TopLine / std::max(1, MaxTopLine());
    return Rect(track.left, top, track.right, top + thumbH);
}

void Memo::DragThumbTo(int y) {
    const Rect track = Track(), thumb = Thumb();
    const int span = std::max(1, track.Height() - thumb.Height());
    const int top = y - grab_ - track.top;
    TopLine = std::clamp((top * MaxTopLine() + span / 2) / span, 0, MaxTopLine());
}

void Memo::Paint(Canvas& c) {
    Rect r(0, 0, Width, Height);
    c.Brush.Color = Color;
    c.FillRect(r);
    DrawSunken(c, r);
    c.Font = Font;
    int lh = std::max(1, c.TextHeight());
    // Only whole lines count here. A memo 89 high with 13 pixel lines shows 6.
    shownLines_ = std::max(1, (Height - 4) / lh);
    // Text too tall for the box wraps again beside the bar.
    auto lines = Wrapped(c, Width - 8);
    if (int(lines.size()) > shownLines_ && WordWrap) lines = Wrapped(c, Width - 8 - kMemoBarWidth);
    totalLines_ = int(lines.size());
    // Must follow the two counts above, since MaxTopLine uses them. It also brings in the
    // oversized value set by TextInput and a position left over from a longer text.
    TopLine = std::clamp(TopLine, 0, MaxTopLine());
    const int textRight = HasScrollBar() ? Track().left : Width - 2;
    const Canvas::ClipState given = c.SaveClip();
    c.IntersectClip(Rect(2, 2, textRight, Height - 2));
    c.Brush.Clear = true;
    // One line more than fits is drawn, so the rest of the height shows a partial line that the
    // clip cuts off.
    for (int i = 0; i < shownLines_ + 1 && TopLine + i < totalLines_; ++i) {
        c.TextOut(4, 2 + i * lh, lines[std::size_t(TopLine + i)]);
    }
    c.Brush.Clear = false;
    c.RestoreClip(given);
    if (HasScrollBar()) {
        // The groove's edge keeps the bar apart from a memo as grey as its track.
        c.Brush.Color = clSilver;
        c.FillRect(Track());
        Line(c, Track().left, Track().top, Track().left, Track().bottom, clBtnShadow);
        const Rect thumb = Thumb();
        c.Brush.Color = clBtnFace;
        c.FillRect(thumb);
        DrawBevel(c, thumb, true);
    }
}

void Memo::MouseDown(MouseButton b, int x, int y) {
    if (b == MouseButton::Left && HasScrollBar() && Track().Contains(x, y)) {
        // Grabbing the thumb keeps it under the mouse; a click beside it centres it there.
        const Rect thumb = Thumb();
        grab_ = thumb.Contains(x, y) ? y - thumb.top : thumb.Height() / 2;
        DragThumbTo(y);
    }
    Control::MouseDown(b, x, y);
}

void Memo::MouseMove(int x, int y) {
    if (grab_ >= 0 && MouseHeld()) DragThumbTo(y);
    Control::MouseMove(x, y);
}

void Memo::MouseUp(MouseButton b, int x, int y) {
    // Releasing any button ends the drag; -1 is what MouseMove tests for.
    grab_ = -1;
    Control::MouseUp(b, x, y);
}

void Memo::MouseWheel(int steps) {
    TopLine = std::clamp(TopLine - steps * 3, 0, MaxTopLine());
}

// There is no caret: Enter and Backspace work at the end of the last line, as TextInput does.
// Read-only memos refuse both with false, leaving them to the form. Backspace on an empty last
// line removes that line, but never the only one.
bool Memo::KeyDown(Key key) {
    switch (key) {
        case Key::Up:
            TopLine = std::max(0, TopLine - 1);
            return true;
        case Key::Down:
            TopLine = std::min(MaxTopLine(), TopLine + 1);
            return true;
        case Key::PageUp:
            TopLine = std::max(0, TopLine - shownLines_);
            return true;
        case Key::PageDown:
            TopLine = std::min(MaxTopLine(), TopLine + shownLines_);
            return true;
        case Key::Enter:
            if (ReadOnly) return false;
            Lines.emplace_back();
            return true;
        case Key::Backspace:
            if (ReadOnly) return false;
            if (!Lines.empty() && !Lines.back().empty()) {
                Lines.back().pop_back();
            } else if (Lines.size() > 1) {
                Lines.pop_back();
            }
            return true;
        default:
            return false;
    }
}

void Memo::TextInput(std::string_view cp1252) {
    if (ReadOnly) return;
    if (Lines.empty()) Lines.emplace_back();
    Lines.back() += cp1252;
    // A value far past the end, because the new line count isn't known until Paint wraps the text
    // and clamps this to the last page.
    TopLine = 1 << 20;  // follow the typing
}

// ---- Image ----

Image::Image(Form& owner) : Control(owner) {
    Width = 105;
    Height = 105;
}

// Stretch takes precedence over Center. A centred picture larger than the control gets a negative
// offset: 205 pixels in a width of 105 start at -50, so its middle is shown.
void Image::Paint(Canvas& c) {
    if (Picture.Empty()) return;
    if (Stretch) {
        c.StretchDraw(Rect(0, 0, Width, Height), Picture);
    } else if (Center) {
        c.Draw((Width - Picture.Width()) / 2, (Height - Picture.Height()) / 2, Picture);
    } else {
        c.Draw(0, 0, Picture);
    }
}

}  // namespace dm
