#pragma once
// What the cabin tests share: the scene loaded fresh, its parts by role, and the gestures a
// child makes in it (taps on belts and shades, pulls out of the supply panel in screen pixels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/flight/cabin/cabin_drag_item.h"
#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "games/flight/cabin/scroll_drag_controller.h"
#include "games/flight/cabin/scroll_drag_drop.h"
#include "games/station_scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"

namespace aj::test {

class CabinScene : public StationScene {
public:
    explicit CabinScene(uint64_t seed = 7, const std::function<void(World&)>& beforeLoad = {})
        : StationScene("PlaneCabin", 6, seed, beforeLoad) {}

    PlaneCabinManager& cabin() { return game<PlaneCabinManager>(); }
    ScrollDragDrop& drop() { return game<ScrollDragDrop>(); }
    ScrollDragController& pull() { return *drop().scrollDragController; }
    GameObject& passenger(size_t i) { return *cabin().passengers->child(i); }
    CabinPassengerItem& item(size_t i) { return *passenger(i).get<CabinPassengerItem>(); }
    GameObject& shade(size_t i) { return *cabin().windows->child(i); }
    GameObject& panelItem(int n) { return *cabin().spriteContent->findChild("Item" + std::to_string(n)); }
    Camera& camera() { return *Camera::main(world()); }
    float zoom() { return cabin().scrollBar->get<Scrollbar>()->value; }
    float planeAlpha() { return cabin().plane->get<SpriteRenderer>()->color.a; }
    float clip(int n) { return game<SoundManager>().ClipLength(n); }

    /// Waits for the opening to end: taps count from then on.
    void waitForTaps() {
        runUntil([&] { return cabin().activateInput; });
    }
    void tapBelt(size_t i) {
        h().tap(passenger(i).child(1) ? passenger(i).child(1)->position().xy() : passenger(i).position().xy());
    }
    void tapShade(size_t i) { h().tap(shade(i).position().xy()); }
    void fastenAllBelts() {
        for (size_t i = 0; i < 4; ++i) tapBelt(i);
    }
    void openAllShades() {
        for (size_t i = 0; i < 3; ++i) tapShade(i);
    }
    /// From the start of the scene to the wishes: the panel open, the passengers enabled.
    void playToWishes() {
        waitForTaps();
        fastenAllBelts();
        openAllShades();
        runUntil([&] { return item(0).enabled() && drop().scrollStatus && !isTweening(*drop().scrollPanel); }, 20);
    }

    // --- the panel, in screen pixels (y down), as the UI sees the pointer
    Vec2 screenOf(const GameObject& ui) { return screenRectOf(ui, world().pointer().screenSize()).center(); }
    Vec2 worldOf(Vec2 screen) { return camera().screenToWorld(screen, world().pointer().screenSize()); }
    Vec2 screenOfWorld(Vec2 w) { return camera().worldToScreen(w, world().pointer().screenSize()); }
    // Screen pixels go to the pointer as they are, so a boundary of 7 pixels is exactly 7.
    void pressScreen(Vec2 at) {
        world().pointer().press(at);
        h().frame();
    }
    void moveScreen(Vec2 at) {
        world().pointer().move(at);
        h().frame();
    }
    void releaseScreen(Vec2 at) {
        world().pointer().release(at);
        h().frame();
    }
    /// Presses at `from` and moves by (dx, dy) screen pixels, y up; the finger stays down.
    void startDrag(Vec2 from, float dx, float dy) {
        pressScreen(from);
        moveScreen(from + Vec2{dx, -dy});
    }
    /// Pulls item n up out of the panel and carries it to a world point; the finger stays down.
    void carry(int n, Vec2 toWorld) {
        const Vec2 from = screenOf(panelItem(n));
        startDrag(from, 0, 40);
        const Vec2 to = screenOfWorld(toWorld);
        const Vec2 start = from + Vec2{0, -40};
        for (int k = 1; k <= 12; ++k) moveScreen(start + (to - start) * (static_cast<float>(k) / 12));
    }
    /// Lets go where the finger is.
    void letGo() { releaseScreen(world().pointer().screenPosition()); }
    /// The passenger now wishing, if any (bubble fully open).
    int wishingPassenger() {
        for (size_t i = 0; i < 4; ++i)
            if (item(i).itemID >= 0 && passenger(i).child(0)->localScale().x > 0.99f) return static_cast<int>(i);
        return -1;
    }
    /// Brings a panel item into view by setting the row's scroll position.
    void showInPanel(int n) {
        auto* scroll = pull().gameObject().get<ScrollRect>();
        const size_t count = cabin().spriteContent->childCount();
        scroll->setNormalizedPosition({count > 1 ? static_cast<float>(n) / static_cast<float>(count - 1) : 0, 0});
        h().frame();
    }
};

}  // namespace aj::test
