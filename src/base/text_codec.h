// Text encoding between the game and the outside: the game keeps one byte per character
// (Windows-1252); the screen's fonts, typed text and the engine's JSON speak UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dm {

// The five bytes the code page leaves undefined come out as '?'.
std::string Cp1252ToUtf8(std::string_view text);
// Characters outside the code page, broken sequences and overlong forms are dropped.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace dm
