/*
 * Scans, shrinks and recolours 32-bit ARGB surfaces on the CPU, with no state kept between calls.
 * Resampling leaves its source untouched and returns a new surface, while mirroring and tinting
 * overwrite the pixels they are given. Whole-surface work locks the surface first and steps rows
 * by pitch, which may exceed the width in bytes.
 */
#include "platform/render/sdl_picture_copy.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "platform/render/stretched_rows.h"

namespace aj {

bool isOpaque(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

SDL_Surface* resample(SDL_Surface* src, const SDL_Rect& part, int w, int h) {
    SDL_Surface* cur = nullptr;
    SDL_Rect curRect = part;
    SDL_Surface* from = src;
    for (const auto& [nw, nh] : halvingSteps(part.w, part.h, w, h)) {
        SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!next) {  // no copy rather than one of the wrong size
            if (cur) SDL_FreeSurface(cur);
            return nullptr;
        }
        SDL_Rect dst{0, 0, nw, nh};
        SDL_SoftStretchLinear(from, &curRect, next, &dst);
        // Frees only intermediate results: cur is still null on the first step, so src stays the
        // caller's.
        if (cur) SDL_FreeSurface(cur);
        cur = next;
        from = cur;
        curRect = dst;
    }
    return cur;
}

void mirrorAndTintRow(uint32_t* r, int w, bool flipX, uint32_t tint) {
    if (flipX) std::reverse(r, r + w);
    if (tint == 0xFFFFFFFF) return;
    // The tint keeps alpha in its lowest byte, the pixels in their highest.
    const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
    for (int x = 0; x < w; ++x) {
        const uint32_t p = r[x];
        // Adding 127 rounds to nearest: channel 101 with tint 128 gives 13055 / 255 = 51, where
        // plain division gives 50.
        const uint32_t a = ((p >> 24) * ta + 127) / 255, cr = (((p >> 16) & 0xFF) * tr + 127) / 255,
                       cg = (((p >> 8) & 0xFF) * tg + 127) / 255, cb = ((p & 0xFF) * tb + 127) / 255;
        r[x] = (a << 24) | (cr << 16) | (cg << 8) | cb;
    }
}

void mirrorAndTint(SDL_Surface* s, bool flipX, bool flipY, uint32_t tint) {
    SDL_LockSurface(s);
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
    // Stops at half the height, since going on would swap the rows back; an odd middle row stays
    // put.
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
    for (int y = 0; y < s->h; ++y) mirrorAndTintRow(row(y), s->w, flipX, tint);
    SDL_UnlockSurface(s);
}
}  // namespace aj
