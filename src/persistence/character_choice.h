// The rules of the character selection: which characters may lead the agency, the strip's
// scrolling and hit test, and taking the chosen character and the names over into the game.
#pragma once

#include <string>
#include <vector>

namespace dm {

struct World;

// The selectable characters are catalogue rows 1..13.
constexpr int kCharacterCount = 13;
constexpr int kVisibleCharacters = 5;

// The strip: at (67, 80), 600 x 110, boxes of 100 x 100 on a 120-pixel pitch from (+10, +5).
constexpr int kCharacterStripX = 67, kCharacterStripY = 80, kCharacterStripWidth = 600,
              kCharacterStripHeight = 110;
constexpr int kCharacterPitch = 120, kCharacterBox = 100;
constexpr int kNameLength = 18;

struct CharacterStrip {
    std::vector<int> characters;  // catalogue rows, in order
    int scrollOffset = 0;         // 0: the first character is the leftmost visible one
    int selected = 0;             // a position in the list (1-based); 0 = none

    int Count() const { return static_cast<int>(characters.size()); }
    bool CanScrollLeft() const { return scrollOffset > 0; }
    bool CanScrollRight() const { return scrollOffset + kVisibleCharacters < Count(); }
    // Scrolling clears the selection; false (nothing changed) at either end.
    bool ScrollLeft();
    bool ScrollRight();
    // A press inside the strip at form coordinates (x, y) selects the character there; false
    // outside the strip or beyond the last character.
    bool SelectAt(int x, int y);
    // The catalogue row of the selected character, 0 when none is selected.
    int SelectedRow() const;
};

CharacterStrip BuildCharacterStrip(const World& w);

// The chosen character becomes the agent (slot 0) and the names are taken over, each cut to 18
// characters. False (nothing changed) when no character is selected or the row cannot be placed.
bool ConfirmCharacter(World& w, int row, const std::string& playerName, const std::string& companyName);

}  // namespace dm
