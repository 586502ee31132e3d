// Any bytes as a downloaded icon: a declared size or none, and a picture or a refusal, never a
// crash. The decoder is compiled with the program, so the fuzzer sees into it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    aj::log().setEcho(false);
    const std::span<const uint8_t> bytes(data, size);
    const auto declared = aj::pictureSizeFromHeader(bytes);
    // Decoding only what the panel would decode keeps a claimed giant out of the allocator.
    if (declared && declared->width > 0 && declared->height > 0 && declared->width <= 1024 &&
        declared->height <= 1024) {
        std::string error;
        (void)aj::decodeImage(bytes, error);
    }
    return 0;
}
