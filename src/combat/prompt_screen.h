// The result and prompt dialog TF_PORraz: battle endings, the escort's sale and repair questions
// and the About text, chosen by the prompt code in gs.promptParams[0].
#pragma once

#include <array>

#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

class TF_PORraz : public Form {
public:
    explicit TF_PORraz(World& w);

    // Writes the code and its parameters into gs.promptParams, shows the dialog modally and
    // returns its Tag: 1 YES, 2 NO, 0 OK.
    int Ask(int code, int p1, int p2);

    void FormActivate();
    void FormPaint();
    void BT1Click();
    void BT2Click();
    void bt3Click();

    std::array<Label*, 6> Labels() { return {&LB1, &LB2, &LB3, &LB4, &LB5, &LB6}; }

    Label LB1{*this}, LB2{*this}, LB3{*this}, LB4{*this}, LB5{*this}, LB6{*this};
    Button BT1{*this}, BT2{*this}, bt3{*this};
    Memo Memo1{*this};

private:
    void Answer(int tag);
    World& w_;
};

// The picture credits of the About box.
const std::array<const char*, 5>& AboutCredits();

}  // namespace dm
