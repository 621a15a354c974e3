// The rows of a screen's control table and the one loop that places them. A screen lists its
// buttons (and the fields placed the same way) one row a line, and looks a row's control up by its
// place in the table; RowControl refuses at compile time a control list of another length.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/form.h"

namespace dm {

// Where the control stands, its caption and hint, and the screen's handler for a click (a list's
// change). A table that needs more per row (a picture, a view) derives its row from this one.
template <class Screen>
struct ButtonRow {
    const char* caption;
    int x, y, w, h;
    const char* hint;
    void (Screen::*handler)();  // null where the screen ties the control itself, or only reads it
};

// Places the control, gives buttons and check boxes the caption, sets the hint, and ties a click,
// or a drop-down list's change, to `action` when there is one.
void PlaceRowControl(Control& c, const ButtonRow<Form>& place, std::function<void()> action);

// The control of `row`, one of `rows`, by its place: `controls` lists them in the rows' order.
template <class C, class Row, std::size_t Rows, std::size_t Controls>
C& RowControl(const Row (&rows)[Rows], C* const (&controls)[Controls], const Row& row) {
    static_assert(Rows == Controls, "one control per row, in the rows' order");
    return *controls[&row - rows];
}

// Places every row's control (`controlOf`, a member of the screen that looks it up) and calls
// `style` on each control with its row, for what the screen sets alike on all of them.
template <class Screen, class Rows, class ControlOf, class Style>
void BindButtonRows(Screen& screen, const Rows& rows, ControlOf controlOf, Style style) {
    for (const auto& row : rows) {
        const ButtonRow<Screen>& r = row;
        std::function<void()> action;
        if (r.handler != nullptr) action = [&screen, h = r.handler] { (screen.*h)(); };
        auto& control = (screen.*controlOf)(row);
        PlaceRowControl(control, {r.caption, r.x, r.y, r.w, r.h, r.hint, nullptr}, std::move(action));
        style(control, row);
    }
}

template <class Screen, class Rows, class ControlOf>
void BindButtonRows(Screen& screen, const Rows& rows, ControlOf controlOf) {
    BindButtonRows(screen, rows, controlOf, [](auto&, const auto&) {});
}

}  // namespace dm
