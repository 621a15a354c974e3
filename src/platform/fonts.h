// Fonts and rendered text for the canvas: TrueType faces opened at 96 dpi and a cache of rendered
// strings, so repeated labels cost a blit.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace dm {

// The faces are found at their Debian places or through fontconfig: Liberation Sans for "Arial"
// and Liberation Mono for "Courier New", else a face of the same metrics. Empty when all are
// there, else the message that names what is missing (the game does not start without them).
std::string CheckFonts();
// Whether CheckFonts has fontconfig to ask (and so is worth a thread of its own): some face is
// not at its known place, or the environment names a configuration.
bool FontsNeedFontconfig();
// Nullptr when the font files are missing (text then draws nothing).
TTF_Font* OpenFont(const Font& font);
// A rendered string (alpha-blended, in the font's colour) owned by the cache; nullptr for no text.
SDL_Surface* RenderText(const Font& font, std::string_view text);
int FontTextWidth(const Font& font, std::string_view text);
int FontHeight(const Font& font);
void ClearTextCache();
// Renders these texts into the cache on a thread of its own, begun at once: the first frames' texts
// are ready when they are drawn. The other calls take turns with it.
void PrepareTextsMeanwhile(std::vector<std::pair<Font, std::string>> texts);

}  // namespace dm
