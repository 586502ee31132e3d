// Any bytes as a catalog body: games or "not a catalog", never a crash; names shown for each.
#include <cstdint>
#include <string_view>

#include "online/catalog.h"
#include "online/display_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto catalog = aj::readCatalog(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (catalog)
        for (const auto& g : catalog->games) (void)aj::displayName(g.name);
    return 0;
}
