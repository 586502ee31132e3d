// The plane cabin: one frame (with its draw list) while the passengers wish and the built-in
// player serves them, and one frame while a finger holds a supply pulled out of the panel (its
// loading is measured with every station in station_play.cpp).
#include <cmath>

#include <benchmark/benchmark.h>

#include "game_play.h"
#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "games/flight/cabin/scroll_drag_drop.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw.h"
#include "shell/flow/stations.h"

namespace aj {
namespace {

using bench::kFrame;
const std::string kScene = sceneOf(Station::PlaneCabin);
constexpr Vec2 kScreen{2048, 1536};

PlaneCabinManager* cabinOf(World& w) {
    GameObject* m = w.find("GameManager");
    return m ? m->get<PlaneCabinManager>() : nullptr;
}

/// Steps until the passengers wish (belts, shades and the zoom are behind).
void playToWishes(World& w) {
    for (int f = 0; f < 60 * 60; ++f) {
        PlaneCabinManager* cabin = cabinOf(w);
        if (cabin && cabin->passengers && cabin->passengers->child(0)->get<CabinPassengerItem>()->enabled()) return;
        w.step(kFrame);
    }
}

void BM_CabinWishFrameWithDrawList(benchmark::State& state) {
    bench::Play play(state, kScene, {.afterStart = playToWishes});
    bench::framesWithDrawList(state, play);
}

void tapWorld(World& w, Vec2 at) {
    const Vec2 screen = Camera::main(w)->worldToScreen(at, kScreen);
    w.pointer().press(screen);
    w.step(kFrame);
    w.pointer().release(screen);
    w.step(kFrame);
}

void BM_CabinHeldSupplyFrameWithDrawList(benchmark::State& state) {
    // A finger of its own: belts and shades tapped, then a supply pulled up and held.
    World w(bench::gameRegistry(), {.assetsDir = AJ_BENCH_ASSETS_DIR, .seed = 3});
    w.system<Storage>().open(bench::dataDir());
    w.pointer().setScreenSize(kScreen);
    if (auto err = w.loadSceneNow(kScene)) state.SkipWithError(err->c_str());
    PlaneCabinManager* cabin = cabinOf(w);
    while (!cabin->activateInput) w.step(kFrame);
    for (GameObject* p : cabin->passengers->children()) tapWorld(w, p->child(1)->position().xy());
    for (size_t i = 0; i < 3; ++i) tapWorld(w, cabin->windows->child(i)->position().xy());
    for (int f = 0; f < 8 * 60; ++f) w.step(kFrame);
    // The row glides to each wish, so take the supply nearest the screen's middle, not a fixed one.
    GameObject* item = nullptr;
    for (GameObject* c : cabin->spriteContent->children())
        if (!item || std::abs(screenRectOf(*c, kScreen).center().x - kScreen.x / 2) <
                         std::abs(screenRectOf(*item, kScreen).center().x - kScreen.x / 2))
            item = c;
    if (!item) return state.SkipWithError("no supplies in the row");
    const Vec2 from = screenRectOf(*item, kScreen).center();
    w.pointer().press(from);
    w.step(kFrame);
    w.pointer().move(from + Vec2{0, -60});
    w.step(kFrame);
    DrawList list;
    float wiggle = 1;
    for (auto _ : state) {
        wiggle = -wiggle;
        w.pointer().move(from + Vec2{wiggle * 40, -300});
        w.step(kFrame);
        list.clear();
        buildFrame(w, kScreen, list);
        benchmark::DoNotOptimize(list);
    }
    auto* drop = cabin->supplyPanel();
    if (!drop || !drop->currentObject) state.SkipWithError("no supply held");
}

BENCHMARK(BM_CabinWishFrameWithDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CabinHeldSupplyFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace aj

BENCHMARK_MAIN();
