/*
 * Moves a control to its table row's place, captions it if its type takes one, and attaches the
 * click or change callback.
 */
#include "platform/button_row.h"

#include "platform/controls.h"

namespace dm {

void PlaceRowControl(Control& c, const ButtonRow<Form>& place, std::function<void()> action) {
    c.SetBounds(place.x, place.y, place.w, place.h);
    if (auto* b = dynamic_cast<SpeedButton*>(&c)) b->Caption = place.caption;
    if (auto* b = dynamic_cast<Button*>(&c)) b->Caption = place.caption;
    if (auto* b = dynamic_cast<CheckBox*>(&c)) b->Caption = place.caption;
    c.Hint = place.hint != nullptr ? place.hint : "";
    // An empty action stops here, so a handler the control already has stays.
    if (!action) return;
    if (auto* list = dynamic_cast<ComboBox*>(&c))
        list->OnChange = std::move(action);
    else
        c.OnClick = std::move(action);
}

}  // namespace dm
