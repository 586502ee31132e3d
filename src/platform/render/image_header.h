#pragma once
// A picture's size as its file header declares it, read before anything is decoded, so that a
// file claiming to be huge is refused without allocating for it.
#include <cstdint>
#include <optional>
#include <span>

namespace aj {

struct PictureSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

/// The declared size of a PNG, JPEG or GIF file; none for anything else or a cut-off header.
std::optional<PictureSize> pictureSizeFromHeader(std::span<const uint8_t> bytes);

}  // namespace aj
