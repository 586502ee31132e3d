// The three parts of a frame in the level map and the plane cabin at 1024x768, each on its own:
// the update, the draw list and a whole paint by the software painter. The scene is opened as
// the game opens it (no built-in player) and its first six seconds have run, so these figures
// stand beside the browser build's own (tools/web/measure), taken the same way.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "game_play.h"
#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_catalog.h"

namespace aj {
namespace {

constexpr Vec2 kScreen{1024, 768};

enum class Part { Update, DrawList, Paint };

void frames(benchmark::State& state, const std::string& scene, Part part) {
    TTF_Init();
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 1});
    w.system<Storage>().open(bench::dataDir());
    w.pointer().setScreenSize(kScreen);
    if (auto err = w.loadSceneNow(scene)) return state.SkipWithError(err->c_str());
    for (int f = 0; f < 6 * 60; ++f) w.step(bench::kFrame);
    SdlOffscreen target(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    SdlPainter painter(target.renderer(), w.system<SpriteCatalog>(), std::string(AJ_BENCH_ASSETS_DIR) + "/fonts");
    DrawList list;
    buildFrame(w, kScreen, list);
    painter.paint(list);  // the pictures loaded, as by the scene's first frame
    for (auto _ : state) {
        if (part == Part::Update) w.step(bench::kFrame);
        if (part == Part::DrawList) {
            list.clear();
            buildFrame(w, kScreen, list);
        }
        if (part == Part::Paint) {
            painter.paint(list);
            SDL_RenderFlush(target.renderer());
        }
        benchmark::DoNotOptimize(list.commands.data());
    }
}

void BM_LevelUpdate(benchmark::State& s) { frames(s, "Level", Part::Update); }
void BM_LevelDrawList(benchmark::State& s) { frames(s, "Level", Part::DrawList); }
void BM_LevelPaint(benchmark::State& s) { frames(s, "Level", Part::Paint); }
void BM_CabinUpdate(benchmark::State& s) { frames(s, "PlaneCabin", Part::Update); }
void BM_CabinDrawList(benchmark::State& s) { frames(s, "PlaneCabin", Part::DrawList); }
void BM_CabinPaint(benchmark::State& s) { frames(s, "PlaneCabin", Part::Paint); }

BENCHMARK(BM_LevelUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CabinUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CabinDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CabinPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
