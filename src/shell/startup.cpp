#include "shell/startup.h"

#include "data/world.h"
#include "missions/scenarios.h"

namespace dm {

std::string MenuVersionText() {
    return std::string("Version: ") + kVersionNumber + kVersionRelease + std::to_string(kVersionBuild);
}

double UiScaleForDpi(double dpi) {
    return dpi > 96 && dpi <= 120 ? 96.0 / dpi : 1.0;
}

StartupMode MakeStartupMode(int width, int height, int bitsPerPixel) {
    const int bits = bitsPerPixel < 0 ? 0 : (bitsPerPixel > 62 ? 62 : bitsPerPixel);
    return StartupMode{width, height, 1LL << bits, bitsPerPixel};
}

bool NeedsModeSwitch(const StartupMode& mode) {
    return !(mode.width == 800 && mode.height == 600);
}

std::string ModeSwitchParameters(int width, int height, int bits) {
    return " /w" + std::to_string(width) + " /h" + std::to_string(height) + " /b" + std::to_string(bits);
}

std::array<int, 9> MenuMosaicRows(World& w) {
    // Rows whose own name picks them; the others are named outright.
    auto nameOf = [&](int row) {
        return std::string(w.Catalogue[static_cast<std::size_t>(row)].name.view());
    };
    const std::array<std::string, 9> names = {"F-16A Falcon", "Commando",      nameOf(386),
                                              nameOf(430),    "Springf. 1911", "SAM-6",
                                              "LAV 300",      "Learjet 35",    nameOf(501)};
    // The scenarios' unit search knows no artillery kinds, so a name the catalogue lacks gets the
    // first light artillery piece, or the first army unit when there is none: never an empty box.
    int firstArtillery = 0, firstArmy = 0;
    for (int row = CatalogueCount(w); row >= 1; --row) {
        const TCatalogueRecord& r = w.Catalogue[static_cast<std::size_t>(row)];
        if (r.index == 0 || r.category != kArmyCategory) continue;
        firstArmy = row;
        if (r.subtype == 2) firstArtillery = row;
    }
    if (firstArtillery == 0) firstArtillery = firstArmy;
    std::array<int, 9> rows{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows[i] = ResolveCatalogueUnit(w, names[i], 2, 2, 255, 0, 3, 0, 0);
        if (rows[i] == 0) rows[i] = firstArtillery;
    }
    return rows;
}

int MenuStripRow(const World& w, int k, const std::function<bool(int row)>& pictureExists) {
    const int count = CatalogueCount(w);
    for (int row = 12 * k + 50; row <= count && row <= kCatalogueCapacity; ++row) {
        if (w.Catalogue[static_cast<std::size_t>(row)].index == 0) continue;
        if (pictureExists(row)) return row;
    }
    return 0;
}

}  // namespace dm
