// What the display server itself says about the game's window. Without a window manager SDL
// takes a fullscreen request as done and reports the desktop's size while the window keeps its
// own, so the layer asks the server where it can (X11) and SDL elsewhere.
#pragma once

struct SDL_Window;

namespace dm {

// The window's client area in pixels.
void ServerWindowSize(SDL_Window* window, int& width, int& height);
// False only where the server shows no window manager holding the window (an X11 window still
// a child of the root window); such a server grants no fullscreen request by itself.
bool WindowManaged(SDL_Window* window);
// Whether a window manager runs on the window's display (it announces itself on the root window),
// asked before the window is shown: without one a fullscreen request is left unanswered.
bool WindowManagerRunning(SDL_Window* window);

}  // namespace dm
