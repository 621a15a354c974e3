// The sprite sheets the game cuts into picture lists at start.
#pragma once

#include "art.h"

namespace art {

struct SheetSpec {
    const char* path;
    int w, h;        // cell
    int cols, rows;  // cells
    bool keyed;      // has a transparent colour
    Rgb key;
    Rgb matte;  // what soft edges are blended with
};

constexpr int SheetWidth(const SheetSpec& s) {
    return s.cols * (s.w + 1);
}
constexpr int SheetHeight(const SheetSpec& s) {
    return s.rows * (s.h + 1);
}

// clang-format off
constexpr SheetSpec kMapSymbols        {"SLI/IL/MR_SYMBOL.BMP",  28, 20, 5, 4, false, {}, {}};
constexpr SheetSpec kSmallSymbols      {"SLI/IL/MR_maliSIM.BMP", 17, 11, 4, 1, false, {}, {}};
constexpr SheetSpec kExplosions        {"SLI/IL/MR_BUM.BMP",     42, 42, 6, 4, true, pal::kWhite, Hex(0x402010)};
constexpr SheetSpec kRanks             {"SLI/IL/MR_CIN.BMP",     15, 31, 6, 2, false, {}, {}};
constexpr SheetSpec kArrows            {"SLI/IL/MR_AROW.BMP",    20, 20, 4, 1, false, {}, {}};
constexpr SheetSpec kStationIcons      {"SLI/IL/MR_BAZE.BMP",    15, 15, 5, 1, true, pal::kMagenta, pal::kDeepNavy};
constexpr SheetSpec kSmallStationIcons {"SLI/IL/MR_BAZEml.BMP",  12, 12, 5, 1, true, pal::kMagenta, pal::kDeepNavy};
// The battlefield's unit icons (17, chosen by category and subtype), drawn at (43, 0) of a unit.
constexpr int kUnitIconCount = 17;
constexpr SheetSpec kUnitIcons         {"SLI/IL/MR_JED.BMP",     31, 20, kUnitIconCount, 1, false, {}, {}};
// clang-format on
constexpr const char* kStartupProbePath = "SLI/IL/0.BMP";

}  // namespace art
