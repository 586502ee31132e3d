// The level map: loading it, and one frame of it at rest, while the finger swipes, and the draw
// list it hands the renderer.
#include <benchmark/benchmark.h>

#include "bench_registry.h"

#include <unistd.h>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_draw.h"
#include "shell/flow/journey.h"

namespace aj {
namespace {

// The process id in the name keeps two runs at once out of each other's stored data. Every call
// within one process gets the same folder, and a folder that is already there is no error.
std::filesystem::path dataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("aj-bench-shell-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// The map as on a later opening in the run, after its first second.
std::unique_ptr<World> openLevel(benchmark::State& state) {
    auto w = std::make_unique<World>(bench::gameRegistry(), WorldDef{.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    // Set before the load, so the scene's first steps already meet it.
    journeyOf(*w).showmic = true;
    w->system<Storage>().open(dataDir());
    if (auto err = w->loadSceneNow("Level")) state.SkipWithError(err->c_str());
    // 90 steps of 1/60 s are 1.5 s of world time, run before any timing starts.
    for (int f = 0; f < 90; ++f) w->step(1.0f / 60.0f);
    return w;
}

// One world is reused, so later iterations load the map over the one already there; building the
// world and opening the storage stay outside the timing.
void BM_LoadLevel(benchmark::State& state) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    journeyOf(w).showmic = true;
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow("Level")) state.SkipWithError(err->c_str());
        w.step(1.0f / 60.0f);  // the start-up: stations, record applied
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The world runs on between iterations, so each one times the next frame, not the same frame
// again.
void BM_LevelFrameAtRest(benchmark::State& state) {
    auto w = openLevel(state);
    for (auto _ : state) w->step(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrameAtRest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelFrameWhileSwiping(benchmark::State& state) {
    auto w = openLevel(state);
    Pointer& p = w->pointer();
    // The finger starts at 1800 and moves 12 a frame. It reaches 192 after 134 moves, turns, and
    // goes up to 1860 before turning again. One step back always lands inside the limits, so it
    // turns once at each end.
    float x = 1800, dx = -12;
    p.press({x, 1300});
    // The press gets a frame of its own before the first move, and no release follows: the whole
    // run is one long drag.
    w->step(1.0f / 60.0f);
    for (auto _ : state) {
        x += dx;
        if (x < 200 || x > 1850) dx = -dx;
        p.move({x, 1300});
        w->step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LevelFrameWhileSwiping)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The world is not stepped in the loop, so each iteration builds the list of the same frame.
void BM_LevelDrawList(benchmark::State& state) {
    auto w = openLevel(state);
    DrawList list;
    for (auto _ : state) {
        list.clear();
        buildFrame(*w, {2048, 1536}, list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_LevelDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
