// The plane landing during play: one frame while the built-in player plays it (planes flying,
// caught, landing and fading in, the end panel), with the frame's draw list built as the window
// would; and loading the scene.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "bench_registry.h"
#include "games/flight/plane_landing_manager.h"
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

constexpr float kFrame = 1.0f / 60.0f;
const std::string kScene = sceneOf(Station::PlaneLanding);

std::filesystem::path dataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("aj-bench-landing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// The scene played by the built-in player, restarted at its opening whenever it has ended.
class Play {
public:
    Play(benchmark::State& state, bool tutorialDone) : state_(state), tutorialDone_(tutorialDone) {
        world_ = std::make_unique<World>(bench::gameRegistry(), WorldDef{.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
        world_->system<Storage>().open(dataDir());
        world_->pointer().setScreenSize({2048, 1536});
        restart();
    }
    World& world() { return *world_; }
    void step() {
        world_->step(kFrame);
        if (world_->currentScene() != kScene) restart();
    }

private:
    void restart() {
        LevelManager::levelComp = false;
        PlaneLandingManager::tutoDone = tutorialDone_;
        if (auto err = world_->loadSceneNow(kScene)) state_.SkipWithError(err->c_str());
        enableAutoplay(*world_);
        for (int f = 0; f < 60; ++f) world_->step(kFrame);
    }
    benchmark::State& state_;
    bool tutorialDone_;
    std::unique_ptr<World> world_;
};

void BM_LandingFrameWithDrawList(benchmark::State& state) {
    Play play(state, state.range(0) != 0);
    DrawList list;
    for (auto _ : state) {
        play.step();
        list.clear();
        buildFrame(play.world(), {2048, 1536}, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["objects"] = static_cast<double>(play.world().objectCount());
}

void BM_LandingLoad(benchmark::State& state) {
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(dataDir());
    for (auto _ : state) {
        if (auto err = w.loadSceneNow(kScene)) state.SkipWithError(err->c_str());
        w.step(kFrame);  // the start steps
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

// Argument: 0 a first visit (tutorial plane and hand), 1 a later one (launching at once).
BENCHMARK(BM_LandingFrameWithDrawList)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LandingLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
