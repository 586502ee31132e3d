// Any bytes as a scene file: loading reports an error or builds objects, never crashes. The
// assets folder holds the game's prefabs and a few of the fuzzer's own (one pair including each
// other), so prefab inclusion, "with" values and cycles are all within reach.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/game_types.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace {
std::filesystem::path fuzzAssets() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("aj-fuzz-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    for (const char* from : {AJ_GAME_PREFABS_DIR, AJ_FUZZ_PREFABS_DIR})
        for (const auto& e : fs::directory_iterator(from))
            fs::copy_file(e.path(), dir / "prefabs" / e.path().filename(), fs::copy_options::overwrite_existing);
    static const fs::path removed = dir;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(removed, ec);
    });
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static aj::Registry registry = [] {
        aj::Registry r;
        aj::registerGameTypes(r);
        aj::log().setEcho(false);
        return r;
    }();
    static const auto assets = fuzzAssets();
    static const auto file = assets / "scene.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    aj::World world(registry, {.assetsDir = assets});
    if (!world.loadFileNow(file, "fuzz")) world.step(1.0f / 60.0f);
    aj::log().clearLines();
    return 0;
}
