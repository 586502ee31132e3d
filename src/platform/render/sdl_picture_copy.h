#pragma once
// Pixel work on ARGB8888 surfaces for the software path's copies: resampling, mirroring and
// tinting, and telling whether a picture is opaque. Safe on several threads at once.
#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

namespace aj {

/// Whether no pixel of the surface is transparent.
bool isOpaque(SDL_Surface* s);
/// The part of `src` resampled to w x h, bilinear in steps of at most a halving each, so a large
/// shrink still averages every pixel; the caller's to free, null when it cannot be made.
SDL_Surface* resample(SDL_Surface* src, const SDL_Rect& part, int w, int h);
/// Mirrors and tints the surface in place (tint RGBA, 8 bits each).
void mirrorAndTint(SDL_Surface* s, bool flipX, bool flipY, uint32_t tint);
/// The same for one row of w pixels, mirrored across.
void mirrorAndTintRow(uint32_t* row, int w, bool flipX, uint32_t tint);

}  // namespace aj
