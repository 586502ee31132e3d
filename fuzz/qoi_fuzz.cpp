// Any bytes as a QOI picture: a surface of the size the header names, or a reason; never a
// crash and never an allocation larger than the file can fill.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include <SDL.h>

#include "platform/render/sdl_qoi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const aj::QoiPicture q = aj::decodeQoi(std::span<const uint8_t>(data, size), error);
    if (!q.surface) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (static_cast<uint64_t>(q.surface->w) * static_cast<uint64_t>(q.surface->h) > 62 * size) std::abort();
    SDL_FreeSurface(q.surface);
    return 0;
}
