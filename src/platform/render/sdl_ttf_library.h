#pragma once
// SDL_ttf, loaded and set up the first time text is drawn rather than with the program: with
// FreeType and HarfBuzz it adds about 1 MiB, and the splash draws no text. Errors are SDL's.
#include <SDL_ttf.h>

namespace aj {

struct SdlTtfLibrary {
    int (*init)();
    void (*quit)();
    int (*wasInit)();
    TTF_Font* (*openFont)(const char* file, int points);
    void (*closeFont)(TTF_Font* font);
    void (*setFontWrappedAlign)(TTF_Font* font, int align);
    SDL_Surface* (*renderUtf8BlendedWrapped)(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength);
};

/// The library, loaded once and set up (again after a quit) on each call; null (logged once)
/// when the system has none. Safe on several threads at once, as long as nothing quits it.
const SdlTtfLibrary* sdlTtf();
/// Shuts the library down if it was ever loaded (at exit, after every font is closed).
void quitSdlTtf();

}  // namespace aj
