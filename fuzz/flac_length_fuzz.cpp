// Any bytes as the head of a FLAC file: refused with a reason, or a length that is a positive,
// finite number of seconds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/flac_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto seconds = aj::parseFlacLength(std::span<const uint8_t>(data, size), why);
    if (!seconds) {
        if (why.empty()) std::abort();  // every refusal names its reason
        return 0;
    }
    if (!(*seconds > 0) || !std::isfinite(*seconds)) std::abort();
    return 0;
}
