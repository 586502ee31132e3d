// In a browser there is no system JPEG decoder to call synchronously, and stb_image's is not
// trusted with damaged files: a JPEG download gets its caller's stand-in there.
#include "platform/render/jpeg_decode.h"

namespace aj {

std::optional<ImageData> decodeJpeg(std::span<const uint8_t>, std::string& error) {
    error = "JPEG pictures are not decoded in the browser build";
    return std::nullopt;
}

}  // namespace aj
