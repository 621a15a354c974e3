// Each part of the game directory registers its jobs here.
#pragma once

#include <string>

namespace art {
void RegisterSprites();
void RegisterScreens();
void RegisterUnits();
void RegisterSounds();
void RegisterHelp();
// The window's icon in the game directory; the desktop's icons (16 to 256 pixels, named
// <n>x<n>.png) in desktopIconDir when one is given.
void RegisterIcons(const std::string& desktopIconDir);
}  // namespace art
