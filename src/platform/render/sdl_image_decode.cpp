#include "platform/render/image_decode.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace aj {

std::optional<ImageData> decodeImage(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) return error = "no bytes", std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return error = IMG_GetError(), std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(loaded);
    if (!rgba) return error = SDL_GetError(), std::nullopt;
    ImageData out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace aj
