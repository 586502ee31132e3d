// What a few real scenes look like at fixed times, through the program's screenshot path, held
// to stored digests of their pixels: how pictures are decoded, kept and released must never
// change what is drawn. After a deliberate change to art or scenes, rewrite the digests with
// tools/dev/scene-digests and look at the screenshots before committing them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_catalog.h"
#include "platform/ui/ui_draw.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

struct Shot {
    const char* scene;
    const char* at;  ///< seconds, as the flag takes them
    const char* size;
    std::string key() const { return std::string(scene) + "\t" + at + "\t" + size; }
};

// Scenes few other changes touch, at sizes that draw half pictures (768 high), stretched whole
// ones (the splash's wide backdrop) and whole ones at 1536 high, mid-animation and at rest.
const Shot kShots[] = {
    {"Splash", "0", "1024x768"}, {"Splash", "0.9", "1366x768"},   {"Level", "2", "1024x768"},
    {"Level", "1", "2048x1536"}, {"Check in", "2.5", "1664x768"}, {"PlaneLanding", "3", "1024x768"},
};

const std::filesystem::path kDigests = std::filesystem::path(AJ_TEST_FIXTURES_DIR) / "render" / "scene_digests.txt";

/// FNV-1a over the picture's pixels as ARGB8888 rows; empty when the file does not read.
std::string pixelDigest(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {};
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
        for (int i = 0; i < argb->w * 4; ++i) h = (h ^ row[i]) * 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%dx%d:%016llx", argb->w, argb->h, static_cast<unsigned long long>(h));
    SDL_FreeSurface(argb);
    return text;
}

std::string screenshotDigest(const Shot& s, const std::filesystem::path& dir) {
    const auto png = dir / "shot.png";
    std::filesystem::remove(png);
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ") +
                            AJ_TEST_GAME_BINARY + " --seed 1 --data-dir " + (dir / "data").string() + " --screenshot " +
                            png.string() + " --at " + s.at + " --scene '" + s.scene + "' --size " + s.size +
                            " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    return pixelDigest(png);
}

std::map<std::string, std::string> storedDigests() {
    std::map<std::string, std::string> out;
    std::ifstream in(kDigests);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.rfind('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return out;
}

TEST(ScenePictures, EachSceneDrawsExactlyItsStoredPixels) {
    const auto dir = std::filesystem::temp_directory_path() / ("aj-scene-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const bool rewrite = std::getenv("AJ_WRITE_SCENE_DIGESTS") != nullptr;
    const auto stored = storedDigests();
    std::ostringstream fresh;
    fresh << "# scene\tseconds\tsize\tpixels: written by tools/dev/scene-digests\n";
    for (const Shot& s : kShots) {
        const std::string digest = screenshotDigest(s, dir);
        ASSERT_FALSE(digest.empty()) << s.scene << ": no screenshot";
        fresh << s.key() << '\t' << digest << '\n';
        if (rewrite) continue;
        const auto it = stored.find(s.key());
        ASSERT_NE(it, stored.end()) << s.key() << ": no stored digest; run tools/dev/scene-digests";
        EXPECT_EQ(digest, it->second) << s.scene << " at " << s.at << " s, " << s.size;
    }
    if (rewrite) std::ofstream(kDigests) << fresh.str();
    std::filesystem::remove_all(dir);
}

size_t differingPixels(SDL_Surface* a, SDL_Surface* b) {
    size_t n = 0;
    for (int y = 0; y < a->h; ++y)
        n += std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                         static_cast<const uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0;
    return n;
}

TEST(ScenePictures, APainterThatLivedThroughEarlierScenesDrawsEachAsOneOpenedWithItDoes) {
    if (!TTF_WasInit()) TTF_Init();
    test::SceneHarness h;
    const auto fonts = test::buildAssetsDir() / "fonts";
    SdlOffscreen target(1366, 768);
    SdlPainter painter(target.renderer(), h.world().system<SpriteCatalog>(), fonts);
    DrawList list;
    // Each scene's pictures are let go when the next one opens, and read again on the way back.
    const std::pair<const char*, double> visits[] = {
        {"Splash", 0.5}, {"Level", 1.0}, {"Check in", 1.5}, {"Splash", 0.9}};
    for (const auto& [scene, seconds] : visits) {
        h.load(scene);
        SdlOffscreen fresh(1366, 768);
        SdlPainter opened(fresh.renderer(), h.world().system<SpriteCatalog>(), fonts);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            h.frame();
            buildFrame(h.world(), target.size(), list);
            painter.paint(list);
            opened.paint(list);
        }
        SDL_RenderFlush(target.renderer());
        SDL_RenderFlush(fresh.renderer());
        EXPECT_EQ(differingPixels(target.surface(), fresh.surface()), 0u) << "rows differing in " << scene;
    }
}

}  // namespace
}  // namespace aj
