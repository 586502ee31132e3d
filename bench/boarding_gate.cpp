// The boarding gate during play: one frame while the built-in player plays it (boarding, the cart
// driving the hall past the camera, a passenger through a gate, the end panel) with the frame's
// draw list built as the window would; and loading the scene.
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

void BM_GateFrameWithDrawList(benchmark::State& state) {
    Play play(state, sceneOf(Station::BoardingGate));
    DrawList list;
    for (auto _ : state) {
        play.world().step(kFrame);
        if (play.left()) {
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
        list.clear();
        buildFrame(play.world(), {2048, 1536}, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["objects"] = static_cast<double>(play.world().objectCount());
}

void BM_GateLoad(benchmark::State& state) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow(sceneOf(Station::BoardingGate))) state.SkipWithError(err->c_str());
        w.step(kFrame);  // the start steps
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

BENCHMARK(BM_GateFrameWithDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GateLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
