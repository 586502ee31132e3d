/*
 * Decodes JPEG bytes to tightly packed RGBA with the SDL_image library fetched on demand. The
 * loaded surface is checked for size, converted to one pixel layout and copied out; each surface
 * is freed once it has been used.
 */
#include <SDL.h>

#include <cstring>

#include "platform/render/image_decode.h"
#include "platform/render/jpeg_decode.h"
#include "platform/render/sdl_image_library.h"

namespace aj {

std::optional<ImageData> decodeJpeg(std::span<const uint8_t> bytes, std::string& error) {
    // The cast to int needs a caller that has refused larger input, as decodeImage does.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SdlImageLibrary* img = sdlImage();
    SDL_Surface* loaded = rw && img ? img->loadRw(rw, 1) : nullptr;
    if (!loaded) {
        // Loading with freeSrc 1 hands over the stream; without the library nothing took it, so it
        // is closed here.
        if (rw && !img) SDL_RWclose(rw);
        return error = SDL_GetError(), std::nullopt;
    }
    if (loaded->w > static_cast<int>(kMaxImageSide) || loaded->h > static_cast<int>(kMaxImageSide)) {
        SDL_FreeSurface(loaded);
        return error = "picture larger than " + std::to_string(kMaxImageSide) + " on a side", std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(loaded);
    if (!rgba) return error = SDL_GetError(), std::nullopt;
    ImageData out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows may be padded in the surface but not in the output.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace aj
