/*
 * Fills the game's picture lists from a table of sprite sheets and loads single unit pictures by
 * folder and name. A file that fails to load stops neither job: sheets are reported by path, and a
 * unit picture gives way to the blank one.
 */
#include "platform/game_pictures.h"

#include <optional>

namespace dm {

std::vector<std::string> LoadGamePictureLists(GamePictureLists& l) {
    // w and h are the size of one picture, not of the sheet: the first entry cuts 4 x 5 = 20
    // pictures of 28 x 20.
    struct Sheet {
        PictureList* list;
        const char* path;
        int w, h, rows, cols;
        std::optional<Color> transparent;
    };
    // clang-format off
    const Sheet sheets[] = {
        {&l.mapSymbols,        "\\SLI\\il\\MR_SYMBOL.BMP", 28, 20,  4, 5, std::nullopt},
        {&l.smallSymbols,      "\\SLI\\il\\MR_maliSIM.BMP", 17, 11, 1, 4, std::nullopt},
        {&l.explosions,        "\\SLI\\IL\\MR_BUM.BMP",    42, 42,  4, 6, clWhite},
        {&l.rankInsignia,      "\\SLI\\IL\\MR_CIN.BMP",    15, 31,  2, 6, std::nullopt},
        {&l.flags,             "\\SLI\\IL\\MR_ZAS.BMP",    20, 13, 17, 7, std::nullopt},
        {&l.arrows,            "\\SLI\\il\\MR_AROW.BMP",   20, 20,  1, 4, std::nullopt},
        {&l.stationIcons,      "\\SLI\\il\\MR_BAZE.BMP",   15, 15,  1, 5, clFuchsia},
        {&l.smallStationIcons, "\\SLI\\il\\MR_BAZEml.BMP", 12, 12,  1, 5, clFuchsia},
        {&l.unitIcons,         "\\SLI\\IL\\MR_JED.BMP",    31, 20,  1, 17, std::nullopt},
    };
    // clang-format on
    std::vector<std::string> failed;
    // A failed sheet is only noted, so the lists after it still load.
    for (const Sheet& s : sheets) {
        if (!s.list->LoadFromFile(s.path, s.w, s.h, s.rows, s.cols, s.transparent)) failed.push_back(s.path);
    }
    return failed;
}

Picture LoadUnitPicture(std::string_view folder, std::string_view name) {
    Picture p;
    std::string path = "\\SLI\\ROB\\" + std::string(folder) + "\\" + std::string(name) + ".bin";
    if (!p.LoadFromFile(path)) p.LoadFromFile("\\SLI\\ROB\\BLANK.bin");
    return p;
}

}  // namespace dm
