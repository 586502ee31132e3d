/*
 * Decodes a picture held in memory into tightly packed RGBA through SDL_image. Size limits are
 * applied first to a PNG's header, then to the decoded surface whatever its format. The surface is
 * converted to one pixel layout and copied out, and each failure returns none with a reason in the
 * error string.
 */
#include "platform/render/image_decode.h"

#include <cstring>
#include <limits>

#include <SDL.h>
#include <SDL_image.h>

namespace aj {

namespace {
uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace

std::optional<ImageData> decodeImage(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) return error = "no bytes", std::nullopt;
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return error = "too large", std::nullopt;
    // A PNG names its size up front: refuse a huge one before the decoder allocates for it.
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG's width sits at byte 16 and its height at byte 20, both big-endian, hence at least 24
    // bytes. Shorter input skips this check and goes to the loader.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0 &&
        (be32(bytes.data() + 16) > kMaxImageSide || be32(bytes.data() + 20) > kMaxImageSide))
        return error = "picture larger than " + std::to_string(kMaxImageSide) + " on a side", std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it even when loading fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return error = IMG_GetError(), std::nullopt;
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
    // Copied row by row because a surface's pitch may exceed its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace aj
