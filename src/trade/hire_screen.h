// The hire dialog (TF_kupisebi): "Buy for Agency Forces" asks here before a market row becomes an
// agency unit. It only answers; the hire itself is the rules' (trade/hiring.h).
#pragma once

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

class TF_kupisebi : public Form {
public:
    explicit TF_kupisebi(World& w);

    // Shows the dialog for market row `row` modally; true when the player chose "Buy".
    bool Ask(int row);

    void FormActivate();
    void FormPaint();
    void btBuyClick();
    void btCancelClick();

    int Row() const { return row_; }

    Label lbLine1{*this}, lbLine2{*this}, lbLine3{*this};
    Button btBuy{*this}, btCancel{*this};

private:
    World& w_;
    int row_ = 0;
};

}  // namespace dm
