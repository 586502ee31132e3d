#pragma once
// SDL_image, loaded the first time a PNG or JPEG is read or written rather than with the program:
// the build's sprites are QOI, and its TIFF, WebP and JPEG libraries would add some 2 MiB to
// every start. Errors are SDL's (SDL_GetError).
struct SDL_RWops;
struct SDL_Surface;

namespace aj {

struct SdlImageLibrary {
    SDL_Surface* (*load)(const char* file);
    SDL_Surface* (*loadRw)(SDL_RWops* src, int freeSrc);
    int (*savePng)(SDL_Surface* surface, const char* file);
    int (*saveJpg)(SDL_Surface* surface, const char* file, int quality);
};

/// The library, loaded once on first call; null (logged once, and SDL's error set on each call)
/// when the system has none.
const SdlImageLibrary* sdlImage();

}  // namespace aj
