// The grid control: column objects (title, width, font, colour, alignment), a title row 0 and data
// rows 1..RowCount-1 of a fixed height, whole-row selection, owner-drawn cells (OnDrawCell after
// or instead of the default text), OnSelectCell and OnClick, scrolling by wheel and keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"

namespace dm {

struct GridColumn {
    GridColumn(std::string title = {}, int width = 64, dm::Font font = {}, dm::Color color = clWhite,
               dm::Alignment alignment = dm::Alignment::Left, dm::Font titleFont = {})
        : Title(std::move(title)),
          Width(width),
          Font(std::move(font)),
          Color(color),
          Alignment(alignment),
          TitleFont(std::move(titleFont)) {}
    std::string Title;
    int Width = 64;
    dm::Font Font;
    dm::Color Color = clWhite;
    dm::Alignment Alignment = dm::Alignment::Left;
    dm::Font TitleFont;
};

class Grid : public Control {
public:
    explicit Grid(Form& owner);

    std::vector<GridColumn> Columns;
    int RowHeight = 20;
    bool RowSelect = true;
    bool DefaultDrawing = true;  // text first, then OnDrawCell; false leaves the cell to OnDrawCell
    bool GridLines = true;
    dm::Color FixedColor = clBtnFace;
    dm::Color SelectedColor = clHighlight;
    dm::Color SelectedFontColor = clWhite;
    // When set, shown behind the data rows instead of the column colours.
    Picture Background;

    // Row 0 is the title row; data rows are 1..RowCount()-1.
    int RowCount() const { return int(cells_.size()) + 1; }
    void SetRowCount(int count);
    std::string& Cells(int col, int row);
    const std::string& Cell(int col, int row) const;
    void AddRow(std::vector<std::string> cells);
    void DeleteRow(int row);
    void Clear() { SetRowCount(1); }

    int Row() const { return row_; }
    int Col() const { return col_; }
    // Selects without calling OnSelectCell, scrolling it into view; 0 selects nothing.
    void SelectRow(int row);
    int TopRow() const { return top_; }
    void SetTopRow(int row);
    int VisibleRows() const;
    // The data row and column at a point of the control; -1 when none (row 0: the titles).
    int RowAt(int y) const;
    int ColAt(int x) const;
    // A cell's rectangle in the control's coordinates (empty when scrolled out).
    Rect CellRect(int col, int row) const;

    // (col, row, rect, selected): draw the cell on Canvas(); rect is in that canvas's coordinates.
    std::function<void(int, int, const Rect&, bool)> OnDrawCell;
    // The canvas the cells are being drawn on (valid inside OnDrawCell).
    dm::Canvas& Canvas();
    // (col, row) -> whether the cell may be selected; called before a click selects.
    std::function<bool(int, int)> OnSelectCell;

    void Paint(dm::Canvas& c) override;
    bool CanFocus() const override { return true; }
    void MouseDown(MouseButton b, int x, int y) override;
    void MouseWheel(int steps) override;
    bool KeyDown(Key key) override;

private:
    void TrySelect(int col, int row);
    int ScrollBarWidth() const;
    std::vector<std::vector<std::string>> cells_;
    dm::Canvas* painting_ = nullptr;  // data rows 1.. at index row-1
    int row_ = 1, col_ = 0, top_ = 1;
};

}  // namespace dm
