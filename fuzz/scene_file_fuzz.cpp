// Any bytes as a scene file: loading reports an error or builds objects, never crashes.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/game_types.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

// Writes the input to a temp file, loads it as a scene into a fresh world and, when no error comes
// back, steps that world by one frame. The registry and the path are static, so one process sets
// them up once and each input overwrites the same file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static aj::Registry registry = [] {
        aj::Registry r;
        aj::registerGameTypes(r);
        aj::log().setEcho(false);
        return r;
    }();
    static const auto file =
        std::filesystem::temp_directory_path() / ("aj-fuzz-scene-" + std::to_string(::getpid()) + ".json");
    {
        // The inner scope closes the stream, so the bytes are on file before the load reads them.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    aj::World world(registry, {.assetsDir = std::filesystem::temp_directory_path() / "aj-fuzz-no-assets"});
    if (!world.loadFileNow(file, "fuzz")) world.step(1.0f / 60.0f);
    aj::log().clearLines();
    return 0;
}
