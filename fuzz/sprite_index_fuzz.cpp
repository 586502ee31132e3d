// Any bytes as the sprite index: sprites with sizes, or none with one log line; never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/sprite_catalog.h"

// Plants the input as sprites/index.json in a per-process assets folder, then runs catalogue
// lookups over it through a fresh world. The registry stays empty, as no scene is loaded here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static aj::Registry registry;
    static const auto assets =
        std::filesystem::temp_directory_path() / ("aj-fuzz-sprites-" + std::to_string(::getpid()));
    aj::log().setEcho(false);
    std::filesystem::create_directories(assets / "sprites");
    {
        std::ofstream out(assets / "sprites" / "index.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Built after the stream has closed, and anew for each input, so no catalogue carries over
    // from the previous one.
    aj::World world(registry, {.assetsDir = assets});
    auto& catalog = world.system<aj::SpriteCatalog>();
    for (const aj::SpriteRef& s : catalog.folder("")) (void)aj::spriteWorldSize(world, s);
    // Random bytes rarely name this sprite, so a null result is an ordinary outcome.
    if (const aj::SpriteInfo* info = catalog.find("plant")) (void)info->worldSize();
    (void)catalog.file("plant", true);
    aj::log().clearLines();
    return 0;
}
