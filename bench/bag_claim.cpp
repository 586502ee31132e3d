// The bag claim during play: one frame while the built-in player plays it (bags riding the
// carousel, passengers walking, drags, the end panel) with the frame's draw list, the draw list
// alone, and loading the scene.
#include <benchmark/benchmark.h>

#include "bench_registry.h"
#include "game_play.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_draw.h"
#include "shell/flow/stations.h"

namespace aj {
namespace {

using bench::dataDir;
using bench::kFrame;
using bench::Play;

/// A frame as the app runs it: the step, then the draw list of what it shows.
void BM_BagClaimFrameWithDrawListDuringPlay(benchmark::State& state) {
    Play play(state, sceneOf(Station::BagClaim));
    DrawList list;
    for (auto _ : state) {
        play.world().step(kFrame);
        list.clear();
        buildFrame(play.world(), {2048, 1536}, list);
        benchmark::DoNotOptimize(list);
        if (play.left()) {
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(play.world().objectCount());
}

void BM_BagClaimDrawListDuringPlay(benchmark::State& state) {
    Play play(state, sceneOf(Station::BagClaim));
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        play.world().step(kFrame);
        if (play.left()) play.restart();
        state.ResumeTiming();
        list.clear();
        buildFrame(play.world(), {2048, 1536}, list);
        benchmark::DoNotOptimize(list);
    }
}

void BM_BagClaimLoad(benchmark::State& state) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow(sceneOf(Station::BagClaim))) state.SkipWithError(err->c_str());
        w.step(kFrame);  // the start steps
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

BENCHMARK(BM_BagClaimFrameWithDrawListDuringPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BagClaimDrawListDuringPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BagClaimLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
