// Text encoding between the game and SDL: the game keeps one byte per character (Windows-1252);
// SDL_ttf draws UTF-8 and typed text arrives as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dm {

std::string Cp1252ToUtf8(std::string_view text);
// Characters outside the code page are dropped.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace dm
