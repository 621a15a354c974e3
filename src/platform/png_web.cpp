// The browser's stand-in for png.cpp: the page keeps no picture files (a screenshot there is the
// browser's own business), so nothing is written and no PNG is read; the game's pictures are BMP,
// JPEG and GIF.
#include "platform/picture.h"

namespace dm {

bool WritePng(const Picture&, const std::string&) {
    return false;
}

std::optional<Picture> DecodePng(std::span<const std::uint8_t>) {
    return std::nullopt;
}

}  // namespace dm
