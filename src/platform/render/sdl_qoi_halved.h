#pragma once
// A QOI picture resampled to half its height (and any width from half its own up) straight from
// its bytes, a few rows at a time: the whole picture is never held. The rows of a 2:1 bilinear
// stretch each depend on one pair of source rows, so the copy has exactly the pixels of one made
// from the whole decoded picture. The reference decoder only decodes whole pictures; this is our
// own, for the large pictures a frame draws at half their rows (backdrops in a 768-pixel window).
#include <cstdint>
#include <span>
#include <string>

struct SDL_Surface;

namespace aj {

/// Whether a copy of the part sw x sh at w x h is one halvedQoi() can make.
inline bool halvesRows(int sw, int sh, int w, int h) { return h > 0 && sh == 2 * h && w > 0 && 2 * w >= sw; }

/// Writes the part {sx, sy, sw, sh} of the QOI picture in `bytes` resampled to w x h into the
/// ARGB8888 rows at `pixels` (`pitch` bytes apart), as SDL_SoftStretchLinear would from the
/// whole picture; false with the reason in `error` when the bytes are no QOI picture, or the
/// part is outside it or not one halvesRows() allows.
bool halvedQoiInto(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h, void* pixels,
                   int pitch, std::string& error);
/// The same into a new surface (the caller's to free); null on failure.
SDL_Surface* halvedQoi(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h,
                       std::string& error);

}  // namespace aj
