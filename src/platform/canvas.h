// The canvas of a form or an off-screen bitmap, in the framework's terms: a Pen (lines and
// outlines), a Brush (fills; TextOut paints the text's background with it unless Brush.Clear) and
// a Font ("Arial" draws Liberation Sans, "Courier New" Liberation Mono; Size in points at 96 dpi).
// Rectangles exclude their right and bottom edges; LineTo leaves out the end point.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/picture.h"

namespace dm {

struct Pen {
    dm::Color Color = clBlack;
    int Width = 1;
};

struct Brush {
    dm::Color Color = clWhite;
    bool Clear = false;  // no fill: outlines only, text drawn without a background
};

struct Font {
    std::string Name = "Arial";
    int Size = 8;
    dm::Color Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

Font MakeFont(int size, Color color = clBlack, bool bold = false, std::string name = "Arial");

enum class Alignment { Left, Right, Center };

// A run of one row's pixels, both ends included, in the bitmap's own coordinates.
struct PixelRun {
    int y, left, right;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Color fill = clWhite);

    dm::Pen Pen;
    dm::Brush Brush;
    dm::Font Font;

    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    // Drops the drawing and starts again with a blank bitmap of this size.
    void SetSize(int width, int height, Color fill = clWhite);
    Picture& Bitmap() { return bitmap_; }
    const Picture& Bitmap() const { return bitmap_; }

    // Drawing is limited to this rectangle (and the bitmap) until ResetClip.
    void SetClip(const Rect& r);
    void ResetClip();
    Rect Clip() const { return clip_; }  // canvas coordinates; meaningful while Clipped()
    bool Clipped() const { return clipped_; }
    // A part of a control narrows the clip it was given and puts it back afterwards, so it never
    // draws outside its form.
    struct ClipState {
        Rect rect;
        bool on = false;
    };
    ClipState SaveClip() const { return {clip_, clipped_}; }
    void RestoreClip(const ClipState& s) { clip_ = s.rect, clipped_ = s.on; }
    void IntersectClip(const Rect& r);  // r in the coordinates of the origin in force
    // Drawing is shifted by this amount (controls paint in their own coordinates).
    void SetOrigin(int x, int y) { ox_ = x, oy_ = y; }
    Point Origin() const { return {ox_, oy_}; }

    Color Pixel(int x, int y) const { return bitmap_.Pixel(x + ox_, y + oy_); }
    void SetPixel(int x, int y, Color c);

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    Point PenPos() const { return penPos_; }
    // Outline with the pen, interior with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void FillRect(const Rect& r);   // the brush colour, even when Brush.Clear
    void FrameRect(const Rect& r);  // a 1-pixel frame in the brush colour
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills with the brush colour the 4-connected region around (x, y) that is not borderColor.
    void FloodFill(int x, int y, Color borderColor);
    // The runs that FloodFill(x, y, borderColor) would paint, leaving the canvas as it is. Painted
    // with FillRuns they give FloodFill's pixels for as long as no pixel of the canvas turns to
    // or from the border colour, whatever else is drawn in between.
    std::vector<PixelRun> FloodRuns(int x, int y, Color borderColor) const;
    void FillRuns(std::span<const PixelRun> runs);  // the brush colour, within the clip
    void Polygon(const Point* points, int count);   // filled with the brush, outlined with the pen

    void TextOut(int x, int y, std::string_view text);                  // Windows-1252 text
    void TextRect(const Rect& r, int x, int y, std::string_view text);  // clipped to r
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text = "Wg");

    // Pictures at their own size; the picture's transparent colour and alpha-0 pixels are skipped.
    void Draw(int x, int y, const Picture& p);
    void DrawMirrored(int x, int y, const Picture& p);  // flipped left to right
    void StretchDraw(const Rect& dest, const Picture& p);
    // Copies a part of another canvas (scaled when the sizes differ), transparency ignored.
    void CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect);
    void CopyRect(const Rect& dest, const Picture& source, const Rect& sourceRect);

private:
    void Blit(const Rect& dest, const Picture& p, const Rect& src, bool mirrored, bool transparency);
    void HLine(int x1, int x2, int y, Color c);  // canvas coordinates, inclusive, clipped
    void Plot(int x, int y, Color c);            // canvas coordinates, clipped
    void ThickPlot(int x, int y, int width, Color c);
    Rect Effective() const;

    Picture bitmap_;
    Rect clip_;
    bool clipped_ = false;
    int ox_ = 0, oy_ = 0;
    Point penPos_;
};

}  // namespace dm
