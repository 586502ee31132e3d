#include "platform/render/image_decode.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "platform/render/image_header.h"
#include "platform/render/jpeg_decode.h"

// PNG through Debian's stb_image, compiled into the program rather than loaded with SDL_image:
// the same code decodes in every build (the web one too), and the fuzzers and sanitizers see all
// of it. Nothing of stb's file handling: bytes come from our own reads. JPEG: jpeg_decode.h.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace aj {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide);

namespace {
/// What in a PNG file's chunk layout stb_image would mishandle, or none. It grows its buffer to
/// each data chunk's declared length before reading the chunk (74 bytes claiming 2 GiB made it
/// allocate 2 GiB), and copies an empty first data chunk into a buffer it has not made yet.
/// Walking the chunks first bounds the one by the file's own size and refuses the other.
const char* pngChunkProblem(std::span<const uint8_t> b) {
    constexpr size_t kSignature = 8, kFrame = 12;  // length, type, CRC
    size_t at = kSignature;
    bool data = false;
    while (at < b.size()) {
        if (b.size() - at < kFrame) return "a PNG chunk runs past the end of the file";
        const uint64_t length =
            uint64_t{b[at]} << 24 | uint64_t{b[at + 1]} << 16 | uint64_t{b[at + 2]} << 8 | b[at + 3];
        if (length > b.size() - at - kFrame) return "a PNG chunk runs past the end of the file";
        const uint8_t* type = b.data() + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) return nullptr;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!data && length == 0) return "the PNG's first data chunk is empty";
            data = true;
        }
        at += kFrame + static_cast<size_t>(length);
    }
    return nullptr;  // no end chunk: stb_image says what is missing
}
}  // namespace

std::optional<ImageData> decodeImage(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) return error = "no bytes", std::nullopt;
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return error = "too large", std::nullopt;
    // The header names the size: refuse a huge picture before the decoder allocates for it.
    const std::optional<PictureSize> declared = pictureSizeFromHeader(bytes);
    if (!declared) return error = "not a PNG or JPEG picture", std::nullopt;
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "GIF", 3) == 0)
        return error = "GIF pictures are not decoded", std::nullopt;
    if (declared->width > kMaxImageSide || declared->height > kMaxImageSide)
        return error = "picture larger than " + std::to_string(kMaxImageSide) + " on a side", std::nullopt;
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0;
    if (!png) return decodeJpeg(bytes, error);
    if (const char* problem = pngChunkProblem(bytes)) return error = problem, std::nullopt;
    int w = 0, h = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) return error = std::string("undecodable picture: ") + stbi_failure_reason(), std::nullopt;
    ImageData out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return out;
}

}  // namespace aj
