// Every station during play: a frame as the app runs it (the step, then the draw list of what it
// shows) while the built-in player plays the game (walks, drags, tweens, the end panel), the
// draw list of such a frame alone, and loading the scene. One set per station of the table.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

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

constexpr Vec2 kScreen{2048, 1536};

void frameWithDrawList(benchmark::State& state, const std::string& scene) {
    Play play(state, scene);
    bench::framesWithDrawList(state, play);
}

void drawListOnly(benchmark::State& state, const std::string& scene) {
    Play play(state, scene);
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        play.world().step(kFrame);
        if (play.left()) play.restart();
        state.ResumeTiming();
        list.clear();
        buildFrame(play.world(), kScreen, list);
        benchmark::DoNotOptimize(list);
    }
}

void load(benchmark::State& state, const std::string& scene) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow(scene)) state.SkipWithError(err->c_str());
        w.step(kFrame);  // the start steps
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

/// "check-in counter" -> "CheckInCounter", for benchmark names.
std::string label(const char* title) {
    std::string out;
    bool upper = true;
    for (const char* c = title; *c; ++c) {
        if (*c == ' ' || *c == '-') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

const bool kRegistered = [] {
    for (const StationInfo& s : kStations) {
        const std::string scene = s.scene, name = label(s.title);
        benchmark::RegisterBenchmark(("BM_FrameWithDrawListDuringPlay/" + name).c_str(), frameWithDrawList, scene)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_DrawListDuringPlay/" + name).c_str(), drawListOnly, scene)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_Load/" + name).c_str(), load, scene)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
