// The result and prompt dialog PromptScreen: battle endings, the escort's sale and repair questions
// and the About text, chosen by the prompt code in gs.promptParams[0].
#pragma once

#include <array>
#include <span>

#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

class PromptScreen : public Form {
public:
    explicit PromptScreen(World& w);

    // Writes the code and its parameters into gs.promptParams, shows the dialog modally and
    // returns its Tag: 1 YES, 2 NO, 0 OK.
    int Ask(int code, int p1, int p2);

    using ButtonSpec = ButtonRow<PromptScreen>;
    static std::span<const ButtonSpec> ButtonTable();
    Button& ButtonFor(const ButtonSpec& row);

    void FormActivate();
    void FormPaint();
    void OnYesClick();
    void OnNoClick();
    void OnOkClick();

    std::array<Label*, 6> Labels() {
        return {&line1Label, &line2Label, &line3Label, &line4Label, &line5Label, &line6Label};
    }

    Label line1Label{*this}, line2Label{*this}, line3Label{*this}, line4Label{*this}, line5Label{*this},
        line6Label{*this};
    Button yesButton{*this}, noButton{*this}, okButton{*this};
    Memo creditsMemo{*this};

private:
    void Answer(int tag);
    World& w_;
};

// The picture credits of the About box.
const std::array<const char*, 5>& AboutCredits();

}  // namespace dm
