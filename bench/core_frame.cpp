// The runtime's own cost: a frame of many tweened sprites with point queries, and loading a scene.
#include <benchmark/benchmark.h>

#include "bench_registry.h"

#include <unistd.h>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "synthetic_scene.h"

namespace aj {
namespace {

// Gives each scene size its own folder, named by process id and count, so parallel runs don't
// share files. A repeated call in one process finds synthetic.json there and writes nothing.
std::filesystem::path sceneDir(int count) {
    auto dir = std::filesystem::temp_directory_path() /
               ("aj-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    if (!std::filesystem::exists(dir / "scenes" / "synthetic.json")) bench::writeSyntheticScene(dir, count);
    return dir;
}

void BM_FrameOfThousandTweenedSpritesAndTwentyQueries(benchmark::State& state) {
    World w(bench::gameRegistry(), {.assetsDir = sceneDir(1000), .seed = 3});
    if (auto err = w.loadSceneNow("Synthetic")) state.SkipWithError(err->c_str());
    int i = 0;
    w.forEachObject([&](GameObject& o) {
        if (!o.get<BoxCollider2D>()) return;
        const Vec3 p = o.position();
        // Seven durations from 1.0 to 1.6 s keep the moves out of step with one another: i = 9
        // gives 9 % 7 = 2, so 1.2 s. The count i grows only for objects that have a collider.
        moveTo(o, p + Vec3{1, 0.5f, 0},
               {.duration = 1.0f + (i % 7) * 0.1f, .ease = Ease::InOutSine, .loop = Loop::Restart});
        scaleTo(o, {1.3f, 1.3f, 1}, {.duration = 0.8f, .ease = Ease::Linear, .loop = Loop::PingPong});
        ++i;
    });
    // One untimed step first, so that first-frame work stays out of the measurement.
    w.step(1.0f / 60.0f);
    // The fixed seed makes every repetition query the same sequence of points.
    Random queries(11);
    int hits = 0;
    for (auto _ : state) {
        w.step(1.0f / 60.0f);
        for (int q = 0; q < 20; ++q)
            hits += overlapPoint(w, {queries.range(-14.0f, 14.0f), queries.range(-7.0f, 7.0f)}) != nullptr;
    }
    // Using the sum here keeps the compiler from dropping the queries as dead code.
    benchmark::DoNotOptimize(hits);
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_FrameOfThousandTweenedSpritesAndTwentyQueries)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadFiveHundredObjectScene(benchmark::State& state) {
    // The scene files are written before the loop, so only the loading is timed.
    const auto dir = sceneDir(500);
    World w(bench::gameRegistry(), {.assetsDir = dir, .seed = 3});
    for (auto _ : state) {
        if (auto err = w.loadSceneNow("Synthetic")) state.SkipWithError(err->c_str());
    }
}
BENCHMARK(BM_LoadFiveHundredObjectScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
