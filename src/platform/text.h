// Text encoding between the game and SDL: SDL_ttf draws UTF-8 and typed text arrives as UTF-8.
#pragma once

#include "base/text_codec.h"
