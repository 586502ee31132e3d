// Any bytes as the scene list: an error text or entries, never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/scene_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto file =
        std::filesystem::temp_directory_path() / ("aj-fuzz-index-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    aj::SceneList list;
    if (!list.load(file)) {
        for (int i = -1; list.at(i + 1); ++i) (void)list.find(list.at(i + 1)->name);
    }
    return 0;
}
