// The counter games during play: one frame of each scene while the built-in player plays it
// (the line walking, drags, tweens, the end panel), the draw list of such a frame, and loading
// each scene.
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

namespace aj {
namespace {

using bench::dataDir;
using bench::kFrame;
using bench::Play;

// Times the step alone, without a draw list. The step in which the game leaves its scene still
// counts.
void BM_CounterFrameDuringPlay(benchmark::State& state, const std::string& scene) {
    Play play(state, scene);
    for (auto _ : state) {
        play.world().step(kFrame);
        if (play.left()) {
            // A restart loads the scene and runs 60 frames, which would swamp the time of a single
            // frame, so the clock stands still meanwhile.
            state.PauseTiming();
            play.restart();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(play.world().objectCount());
}

void BM_CounterDrawListDuringPlay(benchmark::State& state, const std::string& scene) {
    Play play(state, scene);
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        play.world().step(kFrame);
        // Restarting before the build means that the list timed below shows the game scene and not
        // the one it left for.
        if (play.left()) play.restart();
        state.ResumeTiming();
        list.clear();
        // The size equals the pointer's screen size that Play sets.
        buildFrame(play.world(), {2048, 1536}, list);
        benchmark::DoNotOptimize(list);
    }
}

// The world and its storage are set up once, outside the loop. An iteration is a load into that
// same world plus one step, so the first frame's work is part of the load time.
void BM_CounterLoad(benchmark::State& state, const std::string& scene) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow(scene)) state.SkipWithError(err->c_str());
        w.step(kFrame);  // the start steps
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

// The label becomes the part of the benchmark's name after the slash, as in
// BM_CounterLoad/CheckIn, which allows filtering without the spaces of the scene names. The caller
// supplies the closing semicolon.
#define AJ_COUNTER_BENCH(fn, label, scene, unit)                                            \
    BENCHMARK_CAPTURE(fn, label, std::string(scene))->Unit(unit)->Repetitions(5)->ReportAggregatesOnly(true)

AJ_COUNTER_BENCH(BM_CounterFrameDuringPlay, CheckIn, "Check in", benchmark::kMicrosecond);
AJ_COUNTER_BENCH(BM_CounterFrameDuringPlay, Passport, "Passport Check Scene", benchmark::kMicrosecond);
AJ_COUNTER_BENCH(BM_CounterFrameDuringPlay, LostFound, "Lost Found Scene", benchmark::kMicrosecond);
AJ_COUNTER_BENCH(BM_CounterDrawListDuringPlay, CheckIn, "Check in", benchmark::kMicrosecond);
AJ_COUNTER_BENCH(BM_CounterDrawListDuringPlay, Passport, "Passport Check Scene", benchmark::kMicrosecond);
AJ_COUNTER_BENCH(BM_CounterDrawListDuringPlay, LostFound, "Lost Found Scene", benchmark::kMicrosecond);
// Loads are reported in milliseconds, the frames above in microseconds.
AJ_COUNTER_BENCH(BM_CounterLoad, CheckIn, "Check in", benchmark::kMillisecond);
AJ_COUNTER_BENCH(BM_CounterLoad, Passport, "Passport Check Scene", benchmark::kMillisecond);
AJ_COUNTER_BENCH(BM_CounterLoad, LostFound, "Lost Found Scene", benchmark::kMillisecond);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
