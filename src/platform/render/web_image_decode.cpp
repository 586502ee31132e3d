// Picture decoding in the browser build, where there is no SDL_image: stb_image, PNG and JPEG only.
#include <limits>

#include "platform/render/image_decode.h"
#include "platform/render/image_header.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma clang diagnostic pop

namespace aj {

std::optional<ImageData> decodeImage(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) return error = "no bytes", std::nullopt;
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return error = "too large", std::nullopt;
    // The header names the size: refuse a huge picture before the decoder allocates for it.
    const std::optional<PictureSize> declared = pictureSizeFromHeader(bytes);
    if (!declared) return error = "not a PNG or JPEG picture", std::nullopt;
    if (declared->width > kMaxImageSide || declared->height > kMaxImageSide)
        return error = "picture larger than " + std::to_string(kMaxImageSide) + " on a side", std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return error = stbi_failure_reason(), std::nullopt;
    ImageData out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace aj
