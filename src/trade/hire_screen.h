// The hire dialog (HireScreen): "Buy for Agency Forces" asks here before a market row becomes an
// agency unit. It only answers; the hire itself is the rules' (trade/hiring.h).
#pragma once

#include "platform/button_row.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

class HireScreen : public Form {
public:
    explicit HireScreen(World& w);

    // Shows the dialog for market row `row` modally; true when the player chose "Buy".
    bool Ask(int row);

    using ButtonSpec = ButtonRow<HireScreen>;
    Button& ButtonFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void OnBuyClick();
    void OnCancelClick();

    int Row() const { return row_; }

    Label line1Label{*this}, line2Label{*this}, line3Label{*this};
    Button buyButton{*this}, cancelButton{*this};

private:
    World& w_;
    int row_ = 0;
};

}  // namespace dm
