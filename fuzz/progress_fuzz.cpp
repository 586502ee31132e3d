// Any bytes as GamePrefs.dat: refused with a reason, or a record that survives the round trip
// through the writer (the nine stations it has, missing ones locked).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shell/progress/data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string why;
    const auto first = aj::decodeData(bytes, &why);
    if (!first) {
        if (why.empty()) std::abort();  // every refusal names its reason
        return 0;
    }
    const std::vector<uint8_t> written = aj::encodeData(*first);
    if (written.size() != aj::kDataFileSize) std::abort();
    const auto again = aj::decodeData(written);
    if (!again || again->gameUnlocked.size() != 9) std::abort();
    for (size_t i = 0; i < 9; ++i)
        if (again->gameUnlocked[i] != (i < first->gameUnlocked.size() && first->gameUnlocked[i])) std::abort();
    if (aj::encodeData(*again) != written) std::abort();
    return 0;
}
