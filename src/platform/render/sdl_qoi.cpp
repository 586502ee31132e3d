#include "platform/render/sdl_qoi.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include <SDL.h>

#include "platform/render/image_decode.h"

// Debian's reference QOI codec, its pixels allocated with SDL's allocator so that the surface
// made over them owns them.
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#define QOI_MALLOC(sz) SDL_malloc(sz)
#define QOI_FREE(p) SDL_free(p)
#include <qoi.h>

namespace aj {

namespace {
constexpr size_t kHeader = 14;
constexpr uint8_t kEndMarker[8] = {0, 0, 0, 0, 0, 0, 0, 1};
constexpr uint64_t kMaxPixelsPerByte = 62;  // the longest run one op byte can paint

uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

/// R,G,B,A bytes to ARGB8888 in place: the software target's format, so blits need no
/// conversion. Byte swaps, which the compiler vectorises.
void rgbaToArgb(uint8_t* px, size_t n) {
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {  // ARGB8888 is the bytes B,G,R,A
        for (size_t i = 0; i < n; ++i) std::swap(px[4 * i], px[4 * i + 2]);
    } else {  // the bytes A,R,G,B
        for (size_t i = 0; i < n; ++i) std::rotate(px + 4 * i, px + 4 * i + 3, px + 4 * i + 4);
    }
}
}  // namespace

std::optional<QoiHeader> readQoiHeader(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < kHeader + sizeof kEndMarker || std::memcmp(bytes.data(), "qoif", 4) != 0) {
        error = "not a QOI file";
        return std::nullopt;
    }
    const uint32_t w = be32(bytes.data() + 4), h = be32(bytes.data() + 8);
    const uint8_t channels = bytes[12];
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || (channels != 3 && channels != 4)) {
        error = "unsupported QOI size or channels";
        return std::nullopt;
    }
    // Checked before allocating: a short file claiming a huge picture cannot fill it.
    if (static_cast<uint64_t>(w) * h > kMaxPixelsPerByte * (bytes.size() - kHeader - sizeof kEndMarker)) {
        error = "QOI header claims more pixels than the file can hold";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data() + bytes.size() - sizeof kEndMarker, kEndMarker, sizeof kEndMarker) != 0) {
        error = "QOI data cut short";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {  // the reference decoder takes an int length
        error = "QOI file too large";
        return std::nullopt;
    }
    return QoiHeader{static_cast<int>(w), static_cast<int>(h), channels == 3};
}

QoiPicture decodeQoi(std::span<const uint8_t> bytes, std::string& error) {
    // The reference decoder trusts the header and, when the data runs out, repeats the last
    // pixel: the header is checked here first, and a file without its end marker is cut short.
    const std::optional<QoiHeader> header = readQoiHeader(bytes, error);
    if (!header) return {};
    const int w = header->width, h = header->height;
    qoi_desc desc{};
    void* pixels = qoi_decode(bytes.data(), static_cast<int>(bytes.size()), &desc, 4);
    if (!pixels) {
        error = "unreadable QOI data";
        return {};
    }
    rgbaToArgb(static_cast<uint8_t*>(pixels), static_cast<size_t>(w) * h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        SDL_free(pixels);
        return {};
    }
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // the surface frees the pixels with SDL_free
    return {s, header->opaque};
}

}  // namespace aj
