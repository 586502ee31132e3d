#pragma once
// JPEG pictures, decoded by the platform's own decoder (sdl_jpeg_decode.cpp: SDL_image, with the
// system's libjpeg-turbo). stb_image's JPEG decoder reads past its Huffman tables on damaged
// files (found by the icon fuzzer), so only its PNG decoder is used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/sprite_catalog.h"

namespace aj {

/// The pixels of JPEG `bytes` whose header was checked already, or none with the reason.
std::optional<ImageData> decodeJpeg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace aj
