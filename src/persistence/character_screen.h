// The character selection CharacterScreen: the strip of characters that may lead the agency, the player
// and agency names (remembered in the profile) and "Confirm", which opens the briefing.
#pragma once

#include <functional>
#include <string>

#include "persistence/character_choice.h"
#include "platform/button_row.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dm {

struct World;

class CharacterScreen : public Form {
public:
    explicit CharacterScreen(World& w);

    // Opens the briefing after "Confirm" (modally, before this screen closes).
    std::function<void()> OnBriefing;
    // Shows the screen modally; true once a character was confirmed.
    bool Run();

    void FormActivate();
    void FormPaint();
    void FormMouseDown(int x, int y);
    void OnPreviousClick();
    void OnNextClick();
    void OnCompanyListChange();
    void OnConfirmClick();
    void OnMinimizeClick();

    const CharacterStrip& Strip() const { return strip_; }

    using ButtonSpec = ButtonRow<CharacterScreen>;
    SpeedButton& ButtonFor(const ButtonSpec& row);

    Label nameLabel{*this}, companyLabel{*this};
    Edit nameEdit{*this}, companyEdit{*this};
    ComboBox companyList{*this};
    SpeedButton previousButton{*this}, nextButton{*this}, confirmButton{*this}, minimizeButton{*this};

private:
    void PaintStrip(int shift);
    void PaintHighlight();
    void Slide(int direction);
    World& w_;
    CharacterStrip strip_;
    bool confirmed_ = false;
    bool firstActivation_ = false;
    std::string profileMessage_;  // why the profile could not be read, shown on activation
};

// The agency names offered in the drop-down, after its "Select from list" caption.
extern const char* const kCompanyNames[16];

}  // namespace dm
