// The whole frame of a synthetic scene at 100, 1000 and 5000 sprites (every sprite moving on a
// looping tween, half of them also on a ping-pong scale): the update alone, the draw list alone,
// and both, each with the heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/draw_list.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_draw.h"
#include "synthetic_scene.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Every allocation of the process is counted, so a steady frame's count can be reported. The
// replaced pair is malloc and free underneath, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace aj {
namespace {

constexpr Vec2 kScreen{1280, 720};

std::filesystem::path sceneDir(int count) {
    auto dir = std::filesystem::temp_directory_path() /
               ("aj-bench-whole-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    if (!std::filesystem::exists(dir / "scenes" / "synthetic.json")) bench::writeSyntheticScene(dir, count);
    return dir;
}

/// A world of `count` sprites, every one moving, the even ones also breathing; two frames run.
std::unique_ptr<World> movingScene(benchmark::State& state, int count) {
    auto w = std::make_unique<World>(bench::gameRegistry(), WorldDef{.assetsDir = sceneDir(count), .seed = 3});
    if (auto err = w->loadSceneNow("Synthetic")) state.SkipWithError(err->c_str());
    int i = 0;
    w->forEachObject([&](GameObject& o) {
        if (!o.get<BoxCollider2D>()) return;
        moveTo(o, o.position() + Vec3{1, 0.5f, 0},
               {.duration = 1.0f + (i % 7) * 0.1f, .ease = Ease::InOutSine, .loop = Loop::Restart});
        if (i % 2 == 0) scaleTo(o, {1.3f, 1.3f, 1}, {.duration = 0.8f, .ease = Ease::Linear, .loop = Loop::PingPong});
        ++i;
    });
    w->pointer().setScreenSize(kScreen);
    w->step(1.0f / 60.0f);
    w->step(1.0f / 60.0f);
    return w;
}

enum class Part { Update, DrawList, Whole };

void run(benchmark::State& state, Part part) {
    auto w = movingScene(state, static_cast<int>(state.range(0)));
    DrawList list;
    buildFrame(*w, kScreen, list);  // warm: the list's storage exists before counting
    const long long before = gAllocations.load();
    for (auto _ : state) {
        if (part != Part::DrawList) w->step(1.0f / 60.0f);
        if (part != Part::Update) {
            list.clear();
            buildFrame(*w, kScreen, list);
            benchmark::DoNotOptimize(list.commands.data());
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_UpdateOnly(benchmark::State& s) { run(s, Part::Update); }
void BM_DrawListOnly(benchmark::State& s) { run(s, Part::DrawList); }
void BM_WholeFrame(benchmark::State& s) { run(s, Part::Whole); }

BENCHMARK(BM_UpdateOnly)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawListOnly)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
