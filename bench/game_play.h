#pragma once
// A mini-game scene played by the built-in player, for benchmarks of frames during play.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench_registry.h"
#include "interaction/autoplay/autoplay.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_draw.h"
#include "shell/flow/journey.h"

namespace aj::bench {

constexpr float kFrame = 1.0f / 60.0f;

inline std::filesystem::path dataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("aj-bench-play-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// What a benchmark sets around each (re)start of the scene.
struct PlayDef {
    std::function<void(World&)> beforeLoad;  ///< e.g. a game's tutorial flag in the journey
    std::function<void(World&)> afterStart;  ///< e.g. play on to the part being measured
};

/// A world in `scene`, played by the built-in player; its first second has run.
class Play {
public:
    Play(benchmark::State& state, std::string scene, PlayDef def = {})
        : state_(state), scene_(std::move(scene)), def_(std::move(def)) {
        world_ = std::make_unique<World>(bench::gameRegistry(), WorldDef{.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
        world_->system<Storage>().open(dataDir());
        world_->pointer().setScreenSize({2048, 1536});
        restart();
    }
    World& world() { return *world_; }
    /// Whether the game has ended and left for the map.
    bool left() const { return world_->currentScene() != scene_; }
    /// Back to the scene's opening.
    void restart() {
        journeyOf(*world_).levelComp = false;  // each replay enters the scene anew
        if (def_.beforeLoad) def_.beforeLoad(*world_);
        if (auto err = world_->loadSceneNow(scene_)) state_.SkipWithError(err->c_str());
        enableAutoplay(*world_);
        for (int f = 0; f < 60; ++f) world_->step(kFrame);
        if (def_.afterStart) def_.afterStart(*world_);
    }

private:
    benchmark::State& state_;
    std::string scene_;
    PlayDef def_;
    std::unique_ptr<World> world_;
};

/// Frames as the app runs them, the step and then the draw list of what it shows; a game that
/// ends starts again, outside the timing.
inline void framesWithDrawList(benchmark::State& state, Play& play) {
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

}  // namespace aj::bench
