// The yardstick of the start-up benchmark: the least an SDL2 program does to show a window. It
// opens an 800 x 600 window on the window surface (with the hint the game sets too, so that both
// pay the same for the surface), presents one black frame and ends at once, as the game does in
// the benchmark after the menu's first frame.
#include <SDL.h>

#include <cstdlib>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    if (window == nullptr) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    std::_Exit(0);
}
