// The game's picture lists, cut once at start from the sprite sheets under "\SLI\il\", and the
// unit pictures under "\SLI\ROB\" with their blank stand-in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/picture.h"

namespace dm {

struct GamePictureLists {
    PictureList mapSymbols;
    PictureList smallSymbols;
    PictureList explosions;
    PictureList rankInsignia;
    PictureList flags;
    PictureList arrows;
    PictureList stationIcons;
    PictureList smallStationIcons;
    PictureList unitIcons;  // the battlefield's category icons, 17 of them
};

// Loads every list; returns the sheets that were missing or too small (empty when all loaded).
// A list whose sheet failed stays empty and draws nothing.
std::vector<std::string> LoadGamePictureLists(GamePictureLists& lists);

// "\SLI\ROB\" + folder + "\" + name + ".bin", or "\SLI\ROB\BLANK.bin" when that file is missing.
Picture LoadUnitPicture(std::string_view folder, std::string_view name);

}  // namespace dm
