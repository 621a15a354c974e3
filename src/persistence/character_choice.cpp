/*
 * Builds the list of selectable catalogue rows and moves a five-wide window over it. A press
 * becomes a 1-based position in the whole list, which SelectedRow maps back to the catalogue row
 * that ConfirmCharacter places.
 */
#include "persistence/character_choice.h"

#include "data/world.h"

namespace dm {

bool CharacterStrip::ScrollLeft() {
    if (!CanScrollLeft()) return false;
    --scrollOffset;
    selected = 0;
    return true;
}

bool CharacterStrip::ScrollRight() {
    if (!CanScrollRight()) return false;
    ++scrollOffset;
    selected = 0;
    return true;
}

bool CharacterStrip::SelectAt(int x, int y) {
    if (x < kCharacterStripX || x >= kCharacterStripX + kCharacterStripWidth || y < kCharacterStripY ||
        y >= kCharacterStripY + kCharacterStripHeight)
        return false;
    // The 20-pixel gap before a box counts as part of that box: x = 176 gives 119 / 120 + 1 = 1, x
    // = 177 gives 120 / 120 + 1 = 2.
    const int visible = (x + 10 - kCharacterStripX) / kCharacterPitch + 1;
    // The last few pixels of the strip would name a sixth, hidden character: they select nothing.
    if (visible > kVisibleCharacters) return false;
    const int position = visible + scrollOffset;
    if (position > Count()) return false;
    selected = position;
    return true;
}

int CharacterStrip::SelectedRow() const {
    return selected >= 1 && selected <= Count() ? characters[static_cast<std::size_t>(selected - 1)] : 0;
}

CharacterStrip BuildCharacterStrip(const World& w) {
    CharacterStrip strip;
    for (int row = 1; row <= kCharacterCount; ++row) {
        if (w.Catalogue[static_cast<std::size_t>(row)].index != 0) strip.characters.push_back(row);
    }
    return strip;
}

bool ConfirmCharacter(World& w, int row, const std::string& playerName, const std::string& companyName) {
    if (row <= 0) return false;
    // Placed before the names are written, so a row that finds no slot leaves the old names
    // standing.
    if (InsertUnit(w, row, kAgentInsertMode, 0) == kNoFreeSlot) return false;
    w.gs.names[0] = playerName;
    w.gs.names[1] = companyName;
    return true;
}

}  // namespace dm
