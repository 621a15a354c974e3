#pragma once

namespace dm {

// Shown in the About box and written nowhere else.
inline constexpr const char* kGameTitle = "Dravenmark";
inline constexpr const char* kGameVersion = "1.0";

}  // namespace dm
