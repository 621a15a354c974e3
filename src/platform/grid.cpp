/*
 * Keeps a table of strings and draws it as a title row above a scrolling window of data rows. Data
 * row n sits at cells_[n - 1], and a row_ of 0 means no selection. Painting, hit-testing and
 * scrolling share one pitch, the row height plus a pixel when lines are shown, and must agree on
 * it. Clicks on rows and the vertical keys pass through TrySelect, which OnSelectCell can refuse,
 * then SelectRow, which scrolls through SetTopRow.
 */
#include "platform/grid.h"

#include <algorithm>

#include "platform/controls.h"

namespace dm {

Grid::Grid(Form& owner) : Control(owner) {
    Color = clWhite;
    Width = 320;
    Height = 120;
    Font = MakeFont(8);
}

void Grid::SetRowCount(int count) {
    cells_.resize(std::size_t(std::max(0, count - 1)));
    // No selection stays no selection; otherwise row 8 cut to three data rows becomes row 3. The
    // inner max keeps the clamp's upper bound from falling below 1 in an empty grid, where row_
    // ends as 1.
    if (row_ != 0) row_ = std::clamp(row_, 1, std::max(1, RowCount() - 1));
    SetTopRow(top_);
}

// Grows the table to hold the cell: Cells(2, 5) on an empty grid makes five data rows and gives
// the fifth three strings. A later call that adds or removes rows can invalidate the returned
// reference.
std::string& Grid::Cells(int col, int row) {
    if (row < 1) row = 1;
    if (row >= RowCount()) SetRowCount(row + 1);
    auto& r = cells_[std::size_t(row - 1)];
    if (col >= int(r.size())) r.resize(std::size_t(col + 1));
    return r[std::size_t(std::max(0, col))];
}

// The read-only counterpart never grows the table. Rows may be shorter than Columns, and the
// static string lets a reference be returned for a cell that was not stored.
const std::string& Grid::Cell(int col, int row) const {
    static const std::string kEmpty;
    if (row < 1 || row >= RowCount() || col < 0) return kEmpty;
    const auto& r = cells_[std::size_t(row - 1)];
    return col < int(r.size()) ? r[std::size_t(col)] : kEmpty;
}

void Grid::AddRow(std::vector<std::string> cells) {
    cells_.push_back(std::move(cells));
}

void Grid::DeleteRow(int row) {
    if (row < 1 || row >= RowCount()) return;
    cells_.erase(cells_.begin() + (row - 1));
    // The row number is kept, not the content: deleting selected row 3 of 5 selects the former row
    // 4, and deleting the last row moves the selection up by one.
    if (row_ != 0) row_ = std::clamp(row_, 1, std::max(1, RowCount() - 1));
    SetTopRow(top_);
}

int Grid::VisibleRows() const {
    int pitch = RowHeight + (GridLines ? 1 : 0);
    // One pitch is taken off for the titles and only whole rows count: height 120 and pitch 21
    // give 99 / 21 = 4. The minimum of 1 keeps the scrolling arithmetic valid in a very low grid.
    return std::max(1, (Height - pitch) / pitch);
}

void Grid::SetTopRow(int row) {
    // The last page stays full: with 10 data rows and 4 visible the limit is 11 - 4 = 7, which
    // shows rows 7 to 10.
    top_ = std::clamp(row, 1, std::max(1, RowCount() - VisibleRows()));
}

void Grid::SelectRow(int row) {
    if (row <= 0 || RowCount() <= 1) {
        row_ = 0;
        return;
    }
    row_ = std::clamp(row, 1, RowCount() - 1);
    if (row_ < top_) SetTopRow(row_);
    // Scrolls just far enough to make the row the last whole one: row 6 with 4 visible gives top
    // row 3.
    if (row_ >= top_ + VisibleRows()) SetTopRow(row_ - VisibleRows() + 1);
}

int Grid::ScrollBarWidth() const {
    return RowCount() - 1 > VisibleRows() ? 16 : 0;
}

int Grid::RowAt(int y) const {
    int pitch = RowHeight + (GridLines ? 1 : 0);
    if (y < 0 || y >= Height) return -1;
    if (y < pitch) return 0;
    // The line below a row counts as part of it. With pitch 21 and top row 3, y = 50 gives 3 + 29
    // / 21 = 4.
    int row = top_ + (y - pitch) / pitch;
    return row < RowCount() ? row : -1;
}

int Grid::ColAt(int x) const {
    int left = 0;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        int w = Columns[i].Width + (GridLines ? 1 : 0);
        if (x >= left && x < left + w && Columns[i].Width > 0) return int(i);
        left += w;
    }
    return -1;
}

Rect Grid::CellRect(int col, int row) const {
    if (col < 0 || col >= int(Columns.size())) return Rect();
    int line = GridLines ? 1 : 0, pitch = RowHeight + line;
    int left = 0;
    for (int i = 0; i < col; ++i) left += Columns[std::size_t(i)].Width + line;
    int top;
    if (row == 0) {
        top = 0;
    } else {
        // One row more than VisibleRows is allowed, because Paint also draws the row cut off by
        // the bottom edge.
        if (row < top_ || row >= top_ + VisibleRows() + 1) return Rect();
        top = pitch * (1 + row - top_);
    }
    return Bounds(left, top, Columns[std::size_t(col)].Width, RowHeight);
}

dm::Canvas& Grid::Canvas() {
    static dm::Canvas idle(1, 1);
    // Outside Paint the caller gets a one-pixel canvas, so drawing there does not reach the form.
    return painting_ != nullptr ? *painting_ : idle;
}

void Grid::Paint(dm::Canvas& c) {
    painting_ = &c;
    const Rect all(0, 0, Width, Height);
    const int sb = ScrollBarWidth();
    const Rect body(0, 0, Width - sb, Height);
    c.Brush.Clear = false;
    c.Brush.Color = Color;
    c.FillRect(all);
    const int line = GridLines ? 1 : 0, pitch = RowHeight + line;
    // Every part is clipped within the clip the grid was given (canvas coordinates), which is put
    // back before the lines and the scroll bar.
    const Point origin = c.Origin();
    const bool wasClipped = c.Clipped();
    const Rect clip = wasClipped ? c.Clip() : Rect(0, 0, c.Width(), c.Height());
    // The cell is shifted to canvas coordinates by hand, so the origin is zeroed while the clip is
    // set and put back afterwards for drawing in the grid's own coordinates.
    auto cellClip = [&](const Rect& r) {
        c.SetOrigin(0, 0);
        c.SetClip(r.Offset(origin.x, origin.y).Intersect(clip));
        c.SetOrigin(origin.x, origin.y);
    };
    if (!Background.Empty()) {
        cellClip(Rect(0, pitch, body.right, Height));
        c.Draw(0, pitch, Background);
    }
    auto text = [&](const Rect& r, const GridColumn& col, const std::string& s, const dm::Font& f) {
        c.Font = f;
        c.Brush.Clear = true;
        int w = c.TextWidth(s), h = c.TextHeight();
        int x = col.Alignment == dm::Alignment::Right    ? r.right - 3 - w
                : col.Alignment == dm::Alignment::Center ? r.left + (r.Width() - w) / 2
                                                         : r.left + 3;
        c.TextOut(x, r.top + (r.Height() - h) / 2, s);
        c.Brush.Clear = false;
    };
    for (int i = 0; i < int(Columns.size()); ++i) {
        const GridColumn& col = Columns[std::size_t(i)];
        if (col.Width <= 0) continue;
        Rect title = CellRect(i, 0);
        if (title.left >= body.right) break;
        cellClip(title.Intersect(body));
        c.Brush.Color = FixedColor;
        c.FillRect(title);
        DrawBevel(c, title, true);
        text(title, col, col.Title, col.TitleFont);
        // The title's bevel and text are already drawn, so the handler paints over them, and only
        // when DefaultDrawing is off.
        if (OnDrawCell && !DefaultDrawing) OnDrawCell(i, 0, title, false);
    }
    // Goes on while a row's top edge is above the bottom: height 120 and pitch 21 draw five rows,
    // the fifth partly.
    for (int row = top_; row < RowCount() && (row - top_) * pitch + pitch < Height; ++row) {
        bool selected = row == row_;
        for (int i = 0; i < int(Columns.size()); ++i) {
            const GridColumn& col = Columns[std::size_t(i)];
            if (col.Width <= 0) continue;
            Rect r = CellRect(i, row);
            if (r.Empty() || r.left >= body.right) continue;
            cellClip(r.Intersect(body));
            if (DefaultDrawing) {
                bool lit = selected && (RowSelect || i == col_);
                if (lit) {
                    // Whole-row selection keeps its colour without the focus; a single selected
                    // cell turns grey.
                    c.Brush.Color = Focused() || RowSelect ? SelectedColor : clGray;
                    c.FillRect(r);
                } else if (Background.Empty()) {
                    c.Brush.Color = col.Color;
                    c.FillRect(r);
                }
                // A copy, so that the highlight colour does not stick to the column's font.
                dm::Font f = col.Font;
                if (lit) f.Color = SelectedFontColor;
                text(r, col, Cell(i, row), f);
            }
            if (OnDrawCell) {
                OnDrawCell(i, row, r, selected);
                // The handler may have moved the origin, and the next cell depends on it.
                c.SetOrigin(origin.x, origin.y);
            }
        }
    }
    c.SetOrigin(0, 0);
    if (wasClipped) {
        c.SetClip(clip);
    } else {
        c.ResetClip();
    }
    c.SetOrigin(origin.x, origin.y);
    if (GridLines) {
        c.Pen.Color = clSilver;
        int x = 0;
        for (const GridColumn& col : Columns) {
            if (col.Width <= 0) continue;
            x += col.Width;
            if (x >= body.right) break;
            c.MoveTo(x, 0);
            c.LineTo(x, Height);
            x += 1;
        }
        // Starts on the pixel just below the titles: with a row height of 20 the lines fall at 20,
        // 41, 62, between the cell rectangles.
        for (int y = RowHeight; y < Height; y += pitch) {
            c.MoveTo(0, y);
            c.LineTo(body.right, y);
        }
    }
    if (sb > 0) {
        Rect track(Width - sb, 0, Width, Height);
        c.Brush.Color = clSilver;
        c.FillRect(track);
        int rows = RowCount() - 1, shown = VisibleRows();
        int thumbH = std::max(12, Height * shown / std::max(1, rows));
        int span = Height - thumbH;
        // Top row 1 puts the thumb at the top and the last possible top row puts it at the bottom.
        // With 10 rows, 4 shown and height 120, the thumb is 48 high and top row 4 places it at 72
        // * 3 / 6 = 36.
        int thumbY = rows > shown ? span * (top_ - 1) / (rows - shown) : 0;
        Rect thumb(Width - sb, thumbY, Width, thumbY + thumbH);
        c.Brush.Color = clBtnFace;
        c.FillRect(thumb);
        DrawBevel(c, thumb, true);
    }
    painting_ = nullptr;
}

void Grid::TrySelect(int col, int row) {
    if (row < 1 || row >= RowCount()) return;
    // The handler sees the column as given, which is -1 for a click right of the last column; col_
    // is raised to 0 only after it agrees.
    if (OnSelectCell && !OnSelectCell(col, row)) return;
    col_ = std::max(0, col);
    SelectRow(row);
}

void Grid::MouseDown(MouseButton b, int x, int y) {
    const int sb = ScrollBarWidth();
    if (sb > 0 && x >= Width - sb) {
        // A click on the bar pages towards it.
        int rows = RowCount() - 1, shown = VisibleRows();
        // The height of the click picks the top row directly: 10 rows, 4 shown and y = 60 of 120
        // give 1 + 6 * 60 / 120 = 4.
        int target = 1 + (rows - shown) * y / std::max(1, Height);
        SetTopRow(target);
    } else {
        int row = RowAt(y), col = ColAt(x);
        if (row >= 1) TrySelect(col, row);
    }
    // Comes last, so OnMouseDown already finds the new selection and scroll position.
    Control::MouseDown(b, x, y);
}

void Grid::MouseWheel(int steps) {
    // Positive steps scroll up three rows each; the selection stays where it is, even out of view.
    SetTopRow(top_ - steps * 3);
}

bool Grid::KeyDown(Key key) {
    int page = VisibleRows();
    switch (key) {
        case Key::Up:
            // From row 1 this asks for row 0, which TrySelect turns down, so the selection stays.
            // The key still counts as used.
            TrySelect(col_, row_ - 1);
            return true;
        case Key::Down:
            TrySelect(col_, row_ + 1);
            return true;
        case Key::PageUp:
            TrySelect(col_, std::max(1, row_ - page));
            return true;
        case Key::PageDown:
            TrySelect(col_, std::min(RowCount() - 1, row_ + page));
            return true;
        case Key::Home:
            TrySelect(col_, 1);
            return true;
        case Key::End:
            TrySelect(col_, RowCount() - 1);
            return true;
        case Key::Left:
            if (!RowSelect) col_ = std::max(0, col_ - 1);
            return true;
        case Key::Right:
            if (!RowSelect) col_ = std::min(int(Columns.size()) - 1, col_ + 1);
            return true;
        default:
            return false;
    }
}

}  // namespace dm
