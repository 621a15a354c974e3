// Each part of the game directory registers its jobs here.
#pragma once

namespace art {
void RegisterSprites();
void RegisterScreens();
void RegisterUnits();
void RegisterSounds();
void RegisterHelp();
}  // namespace art
