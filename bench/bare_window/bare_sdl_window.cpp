// The yardstick for the game's cold start: a bare SDL2 program that opens a 1024x768 window,
// draws one frame with SDL's software renderer straight into the window (as the game does on a
// display without a GPU) and exits right after presenting it.
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 143, 212, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::_Exit(0);  // as the game's measured start-up, to the present and no teardown
}
