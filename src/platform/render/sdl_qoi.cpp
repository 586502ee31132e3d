#include "platform/render/sdl_qoi.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "platform/render/image_decode.h"

namespace aj {

namespace {
constexpr size_t kHeader = 14, kEndMarker = 8;
constexpr uint64_t kMaxPixelsPerByte = 62;  // the longest run one op byte can paint

uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

/// The colour table slot of an ARGB pixel.
uint32_t slot(uint32_t px) {
    return ((px >> 16 & 0xFF) * 3 + (px >> 8 & 0xFF) * 5 + (px & 0xFF) * 7 + (px >> 24) * 11) & 63;
}

/// Adds `d` to the 8-bit channel at `shift`, wrapping as the format does.
uint32_t addTo(uint32_t px, int shift, int d) {
    const uint32_t c = static_cast<uint32_t>((static_cast<int>(px >> shift & 0xFF) + d) & 0xFF);
    return (px & ~(0xFFu << shift)) | c << shift;
}
}  // namespace

QoiPicture decodeQoi(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < kHeader + kEndMarker || std::memcmp(bytes.data(), "qoif", 4) != 0) {
        error = "not a QOI file";
        return {};
    }
    const uint32_t w = be32(bytes.data() + 4), h = be32(bytes.data() + 8);
    const uint8_t channels = bytes[12];
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || (channels != 3 && channels != 4)) {
        error = "unsupported QOI size or channels";
        return {};
    }
    // Checked before allocating: a short file claiming a huge picture cannot fill it.
    if (static_cast<uint64_t>(w) * h > kMaxPixelsPerByte * (bytes.size() - kHeader - kEndMarker)) {
        error = "QOI header claims more pixels than the file can hold";
        return {};
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s || s->pitch != static_cast<int>(w * 4)) {  // runs cross rows: the rows must be contiguous
        error = s ? "unexpected row pitch" : SDL_GetError();
        if (s) SDL_FreeSurface(s);
        return {};
    }
    uint32_t seen[64] = {};
    uint32_t px = 0xFF000000u;
    const uint8_t* p = bytes.data() + kHeader;
    const uint8_t* const limit = bytes.data() + bytes.size() - kEndMarker;  // no op reaches into the end marker
    auto* out = static_cast<uint32_t*>(s->pixels);
    uint32_t* const last = out + static_cast<size_t>(w) * h;
    while (out < last) {
        if (p >= limit) break;
        const uint8_t op = *p++;
        if (op < 0x40) {  // a colour seen before
            px = seen[op];
        } else if (op < 0x80) {  // small steps of each colour channel
            px = addTo(addTo(addTo(px, 16, (op >> 4 & 3) - 2), 8, (op >> 2 & 3) - 2), 0, (op & 3) - 2);
        } else if (op < 0xC0) {  // a green step, red and blue relative to it
            if (p >= limit) break;
            const int dg = (op & 63) - 32, x = *p++;
            px = addTo(addTo(addTo(px, 16, dg - 8 + (x >> 4)), 8, dg), 0, dg - 8 + (x & 15));
        } else if (op < 0xFE) {  // the previous pixel repeated
            const size_t run = std::min<size_t>((op & 63) + 1, static_cast<size_t>(last - out));
            std::fill_n(out, run, px);
            out += run;
            seen[slot(px)] = px;
            continue;
        } else if (op == 0xFE) {
            if (limit - p < 3) break;
            px = (px & 0xFF000000u) | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
            p += 3;
        } else {
            if (limit - p < 4) break;
            px = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                 static_cast<uint32_t>(p[1]) << 8 | p[2];
            p += 4;
        }
        seen[slot(px)] = px;
        *out++ = px;
    }
    if (out < last) {
        SDL_FreeSurface(s);
        error = "QOI data cut short";
        return {};
    }
    return {s, channels == 3};
}

}  // namespace aj
