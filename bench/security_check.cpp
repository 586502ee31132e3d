// The security check during play: one frame while the built-in player plays it (walks, the
// belt, the sweep, drags into the tray, the end panel), the draw list of such a frame, and
// loading the scene.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "bench_registry.h"
#include "game_play.h"
#include "interaction/autoplay/autoplay.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_draw.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/stations.h"

namespace aj {
namespace {

using bench::dataDir;
using bench::kFrame;
using bench::Play;

void BM_SecurityFrameDuringPlay(benchmark::State& state) {
    Play play(state, sceneOf(Station::SecurityCheck));
    for (auto _ : state) {
        play.world().step(kFrame);
        if (play.left()) {
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(play.world().objectCount());
}

void BM_SecurityDrawListDuringPlay(benchmark::State& state) {
    Play play(state, sceneOf(Station::SecurityCheck));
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

void BM_SecurityLoad(benchmark::State& state) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow(sceneOf(Station::SecurityCheck))) state.SkipWithError(err->c_str());
        w.step(kFrame);  // the start steps
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

BENCHMARK(BM_SecurityFrameDuringPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SecurityDrawListDuringPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SecurityLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
