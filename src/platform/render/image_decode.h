#pragma once
// Turns the bytes of a PNG or JPEG file (a download, a sprite without its QOI) into pixels; no
// display needed. Safe to call on several threads at once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/sprite_catalog.h"

namespace aj {

/// Pictures larger than this on a side are refused (they would take hundreds of megabytes).
inline constexpr uint32_t kMaxImageSide = 8192;

/// The pixels, or none with the reason in `error`.
std::optional<ImageData> decodeImage(std::span<const uint8_t> bytes, std::string& error);

}  // namespace aj
