// A quick-help page: a screen of the game as the player sees it, shrunk, its parts framed and
// numbered, the numbers explained beside it and a few tips under it; written as a 256-colour GIF.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture.h"

namespace qhelp {

struct Region {
    dm::Rect area;     // on the 800 x 600 screen
    std::string text;  // what it is, in the legend
};

struct Page {
    std::string file;   // "QHELPmap.gif", ...
    std::string title;  // "WORLD MAP", ...
    std::vector<Region> regions;
    std::vector<std::string> tips;
};

constexpr int kPageWidth = 700, kPageHeight = 525;

// The page drawn around `screen` (an 800 x 600 picture of the game).
dm::Canvas ComposePage(const Page& page, const dm::Picture& screen);
// Writes a picture as a GIF of 256 colours chosen for it; false when the file cannot be written.
bool WriteGif(const dm::Picture& picture, const std::string& path);

}  // namespace qhelp
