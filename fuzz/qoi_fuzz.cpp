// Any bytes as a QOI picture: a surface of the size the header names, or a reason; never a
// crash and never an allocation larger than the file can fill. A picture that decodes is also
// resampled as it is read, to a size the bytes choose, which must give the very pixels
// resampling the whole decoded picture gives.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include <SDL.h>

#include "platform/render/sdl_picture_copy.h"
#include "platform/render/sdl_qoi.h"
#include "platform/render/sdl_qoi_resampled.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::span<const uint8_t> bytes(data, size);
    const aj::QoiPicture q = aj::decodeQoi(bytes, error);
    if (!q.surface) {
        if (error.empty()) std::abort();
        return 0;
    }
    SDL_Surface* s = q.surface;
    if (static_cast<uint64_t>(s->w) * static_cast<uint64_t>(s->h) > 62 * size) std::abort();
    if (static_cast<uint64_t>(s->w) * s->h <= 1u << 20) {
        // From a quarter of each side up to nearly twice it.
        const int w = 1 + static_cast<int>(static_cast<size_t>(s->w) * (1 + size % 7) / 4);
        const int h = 1 + static_cast<int>(static_cast<size_t>(s->h) * (1 + size % 5) / 3);
        SDL_Surface* streamed = aj::resampledQoi(bytes, 0, 0, s->w, s->h, w, h, error);
        SDL_Surface* whole = aj::resample(s, SDL_Rect{0, 0, s->w, s->h}, w, h);
        if (!streamed || !whole) std::abort();
        for (int y = 0; y < h; ++y)
            if (std::memcmp(static_cast<uint8_t*>(streamed->pixels) + y * streamed->pitch,
                            static_cast<uint8_t*>(whole->pixels) + y * whole->pitch, static_cast<size_t>(w) * 4))
                std::abort();
        SDL_FreeSurface(streamed);
        SDL_FreeSurface(whole);
    }
    SDL_FreeSurface(s);
    return 0;
}
