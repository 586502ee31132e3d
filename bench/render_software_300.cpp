// Offscreen software drawing of a 300-sprite scene at 1280x720: building the frame's draw list
// and painting it, as the game does once per frame. The sprites are the build's real art
// (people, props, emoji items), scaled to play size, over a full-screen background.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/game_types.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_draw.h"

namespace {

using namespace aj;

struct Scene {
    Registry registry;
    std::unique_ptr<World> world;
    explicit Scene(int rotatedEvery) {
        registerGameTypes(registry);
        WorldDef def;
        def.assetsDir = AJ_BENCH_ASSETS_DIR;
        world = std::make_unique<World>(registry, def);
        GameObject& cam = world->create("Camera");
        cam.setTag("MainCamera");
        cam.add<Camera>();
        GameObject& bg = world->create("Background");
        bg.setPosition({0, 0, 10});
        auto& b = bg.add<SpriteRenderer>();
        b.sprite = {"checkin_bg"};
        b.sortingLayer = "Background";
        std::vector<SpriteRef> art;
        for (const char* folder : {"people", "emoji", "common", "counter"})
            for (const SpriteRef& s : loadSpriteFolder(*world, folder))
                if (spriteWorldSize(*world, s).x < 8) art.push_back(s);
        Random rnd(3);
        for (int i = 0; i < 300; ++i) {
            GameObject& o = world->create("S" + std::to_string(i));
            o.setPosition({rnd.range(-12.0f, 12.0f), rnd.range(-6.5f, 6.5f), rnd.range(-1.0f, 1.0f)});
            const SpriteRef& s = art[static_cast<size_t>(rnd.range(0, static_cast<int>(art.size())))];
            const float k = 1.2f / std::max(spriteWorldSize(*world, s).x, spriteWorldSize(*world, s).y);
            o.setLocalScale({i % 7 == 0 ? -k : k, k, 1});  // some mirrored
            if (rotatedEvery > 0 && i % rotatedEvery == 0) o.setLocalEulerAngles({0, 0, rnd.range(-30.0f, 30.0f)});
            auto& r = o.add<SpriteRenderer>();
            r.sprite = s;
            r.sortingOrder = rnd.range(0, 5);
            if (i % 5 == 0) r.color = {1, 0.9f, 0.8f, 0.85f};  // some tinted and faded
        }
    }
};

void drawFrames(benchmark::State& state, int rotatedEvery) {
    TTF_Init();
    Scene scene(rotatedEvery);
    SdlOffscreen target(1280, 720);
    SdlPainter painter(target.renderer(), scene.world->system<SpriteCatalog>(),
                       std::string(AJ_BENCH_ASSETS_DIR) + "/fonts");
    DrawList list;
    buildFrame(*scene.world, target.size(), list);
    painter.paint(list);  // loads the textures once, as the first frame of a scene does
    for (auto _ : state) {
        buildFrame(*scene.world, target.size(), list);
        painter.paint(list);
        SDL_RenderFlush(target.renderer());
        benchmark::DoNotOptimize(target.surface()->pixels);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

void BM_SoftwareFrame300Sprites(benchmark::State& state) { drawFrames(state, 0); }
/// The same with one sprite in ten turned (turned sprites cost the software renderer most).
void BM_SoftwareFrame300SpritesSomeTurned(benchmark::State& state) { drawFrames(state, 10); }

BENCHMARK(BM_SoftwareFrame300Sprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.5);
BENCHMARK(BM_SoftwareFrame300SpritesSomeTurned)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
