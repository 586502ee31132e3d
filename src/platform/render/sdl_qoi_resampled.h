#pragma once
// A QOI picture resampled to any size straight from its bytes, a few rows at a time: the whole
// picture is never held. The copy has exactly the pixels resample() (sdl_picture_copy.h) makes
// from the whole decoded picture. The reference decoder only decodes whole pictures; this is our
// own, for the large pictures (backdrops) a frame draws at a size of their own.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/function_ref.h"

struct SDL_Surface;

namespace aj {

/// Writes the part {sx, sy, sw, sh} of the QOI picture in `bytes` resampled to w x h into the
/// ARGB8888 rows at `pixels` (`pitch` bytes apart); false with the reason in `error` when the
/// bytes are no QOI picture, or the part is outside it or empty.
bool resampledQoiInto(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h, void* pixels,
                      int pitch, std::string& error);
/// The same, each row handed to `take` as it is made, top to bottom (valid until the next).
bool resampledQoiRows(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h,
                      FunctionRef<void(int y, const uint32_t* row)> take, std::string& error);
/// The same into a new surface (the caller's to free); null on failure.
SDL_Surface* resampledQoi(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h,
                          std::string& error);

}  // namespace aj
