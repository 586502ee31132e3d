// The interaction layer's cost: a frame of the input base while a finger drags among many
// pickable objects, loading a queue-game scene built from the shared prefabs, and its frames
// while the line walks and while the end panel and balloons play.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>

#include "app/game_types.h"
#include "interaction/id.h"
#include "interaction/input_checker.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/presentation/game_complete_canvas_controller.h"
#include "synthetic_scene.h"

namespace aj {
namespace {

/// Picks up id 1 and sends every drop back.
class Grabber : public InputChecker {
public:
    // Grabber adds no fields of its own, so the base's description is all it needs.
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        InputChecker::describe(t);
    }
    void OnPickUpHitGameObjectDetection(GameObject* hit) override {
        // The drag benchmark gives this id to the objects it collects; a press on an object with
        // another id picks up nothing.
        if (idOf(hit) == IdValue::Pickable) PickUpGameObject(hit);
    }
    // The object under the finger is ignored, so a drop ends the same way wherever it lands.
    void OnReleaseHitGameObjectDetection(GameObject*) override { ReleaseCurrentObject(); }
};

const Registry& registry() {
    // Built on the first call and kept until the program ends, so the worlds can share it and
    // Grabber is registered next to the game's own types just once.
    static Registry r = [] {
        Registry reg;
        registerGameTypes(reg);
        reg.add<Grabber>("Grabber");
        return reg;
    }();
    return r;
}

// TurnLifecycle refers to objects by name or by path ("Line/0" is the child "0" of "Line"), so a
// rename has to be made in both places. The passengers start at x 12 to 18, right of the line's
// places at -1 to 8, which leaves them a way to walk.
constexpr const char* kQueueScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "GameManager", "components": [
    {"type": "TurnLifecycle", "characters": ["Passengers/P0", "Passengers/P1", "Passengers/P2", "Passengers/P3"],
     "movePositions": ["Line/0", "Line/1", "Line/2", "Line/3"], "deskFront": "DeskFront", "charactersFinal": "Exit",
     "gameCompCanvas": "GameCompleteCanvas", "balon": "Balloons", "hand": "TutorialHand"}]},
  {"name": "Line", "children": [{"name": "0", "position": [-1, -5, 0]}, {"name": "1", "position": [2, -5, 0]},
                                {"name": "2", "position": [5, -5, 0]}, {"name": "3", "position": [8, -5, 0]}]},
  {"name": "DeskFront", "position": [-5, -7, 0]},
  {"name": "Exit", "position": [-14, -7, 0]},
  {"name": "Passengers", "children": [
    {"prefab": "passenger_girl", "name": "P0", "position": [12, -5, 0]},
    {"prefab": "passenger_dad", "name": "P1", "position": [14, -5, 0]},
    {"prefab": "passenger_grandma", "name": "P2", "position": [16, -5, 0]},
    {"prefab": "passenger_boy", "name": "P3", "position": [18, -5, 0]}]},
  {"prefab": "tutorial_hand"},
  {"prefab": "game_complete_panel"},
  {"prefab": "balloons"}]})";

/// A folder with the build's prefabs and a queue scene made of them.
std::filesystem::path queueSceneDir() {
    // Made once per process and shared by the queue benchmarks. The process id in the name keeps
    // runs side by side from writing into each other's folder.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("aj-bench-queue-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "scenes");
        // A world takes a single assets folder, so the prefabs have to lie beside the scene that
        // uses them.
        std::filesystem::copy(
            std::filesystem::path(AJ_BENCH_ASSETS_DIR) / "prefabs", d / "prefabs",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before a world reads them.
        std::ofstream(d / "scenes" / "index.json") << R"({"scenes": [{"name": "Queue", "file": "queue.json"}]})";
        std::ofstream(d / "scenes" / "queue.json") << kQueueScene;
        return d;
    }();
    return dir;
}

void BM_InputFrameWhileDraggingAmongPickables(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The count is part of the name, so the runs with 50 and 500 objects each have their own
    // scene.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("aj-bench-drag-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    bench::writeSyntheticScene(dir, count);
    World w(registry(), {.assetsDir = dir, .seed = 3});
    if (auto err = w.loadSceneNow("Synthetic")) return state.SkipWithError(err->c_str());
    std::vector<GameObject*> pickables;
    // The pointers are kept for the whole run, which holds because the scene is loaded only once
    // here.
    w.forEachObject([&](GameObject& o) {
        if (o.name().starts_with("s")) {
            o.add<ID>().id = IdValue::Pickable;
            pickables.push_back(&o);
        }
    });
    w.create("Controller").add<Grabber>();
    // One untimed step, so the first frame of the new components is not measured.
    w.step(1.0f / 60.0f);
    Camera* cam = Camera::main(w);
    const Vec2 size = w.pointer().screenSize();
    // One gesture every 30 frames: press on an object, drag it, release over the others.
    long long frame = 0;
    for (auto _ : state) {
        // Phase 0 presses, 1 to 28 move and 29 releases. Frame 30 begins the next gesture on the
        // next pickable, and after the last one the turn returns to the first, so the list must
        // not be empty.
        const int phase = static_cast<int>(frame % 30);
        GameObject* target = pickables[static_cast<size_t>((frame / 30) % static_cast<long long>(pickables.size()))];
        const Vec2 at = target->position().xy();
        // The offset grows by (0.1, 0.05) a frame, up to (2.8, 1.4) at phase 28; the release at
        // (2.9, 1.45) is the next point on that line. The pointer is set before the step so that
        // this frame handles it.
        if (phase == 0) w.pointer().press(cam->worldToScreen(at, size));
        else if (phase < 29) w.pointer().move(cam->worldToScreen(at + Vec2{0.1f * phase, 0.05f * phase}, size));
        else w.pointer().release(cam->worldToScreen(at + Vec2{2.9f, 1.45f}, size));
        w.step(1.0f / 60.0f);
        ++frame;
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_InputFrameWhileDraggingAmongPickables)
    ->Arg(50)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadQueueSceneFromSharedPrefabs(benchmark::State& state) {
    // The folder is prepared here, before the loop, so copying the prefabs is not timed.
    World w(registry(), {.assetsDir = queueSceneDir(), .seed = 3});
    for (auto _ : state) {
        // No step follows, so the time is that of the load alone.
        if (auto err = w.loadSceneNow("Queue")) return state.SkipWithError(err->c_str());
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_LoadQueueSceneFromSharedPrefabs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// Frames of the first `seconds` of the queue scene, reloaded (untimed) when they are used up.
void queueFrames(benchmark::State& state, bool endPanel) {
    World w(registry(), {.assetsDir = queueSceneDir(), .seed = 3});
    // Ten seconds at 60 steps a second, 600 frames between loads.
    constexpr int kFrames = 10 * 60;
    // Zero makes the first iteration load the scene.
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            if (auto err = w.loadSceneNow("Queue")) return state.SkipWithError(err->c_str());
            // Each load builds the scene anew, so the panel and balloons have to be started again
            // after it.
            if (endPanel) {
                w.find("GameCompleteCanvas")->get<GameCompleteCanvasController>()->Load();
                w.forEachObject([](GameObject& o) {
                    if (o.name() == "Balloons") o.setActive(true);
                });
            }
            left = kFrames;
            state.ResumeTiming();
        }
        w.step(1.0f / 60.0f);
        --left;
    }
}

void BM_QueueSceneFrameWhileTheLineWalks(benchmark::State& state) { queueFrames(state, false); }
BENCHMARK(BM_QueueSceneFrameWhileTheLineWalks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same queue scene runs underneath, so compare with the benchmark above to see what the panel
// and balloons add.
void BM_QueueSceneFrameWithEndPanelAndBalloons(benchmark::State& state) { queueFrames(state, true); }
BENCHMARK(BM_QueueSceneFrameWithEndPanelAndBalloons)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
