#pragma once
// Plays the pointer at screen pixels on a 2048x1536 screen, where one canvas reference pixel is
// one screen pixel: canvas point (x, y) is screen (1024 + x, 768 - y).
#include "platform/probe.h"
#include "support/scene_harness.h"

namespace aj::test {

class UiInput {
public:
    UiInput() : h_(def()) {
        h_.loadFixture("render/ui_scroll.json");
        h_.frame();
        journal().clear();
    }
    SceneHarness& h() { return h_; }
    World& world() { return h_.world(); }

    static Vec2 screen(Vec2 canvas) { return {1024 + canvas.x, 768 - canvas.y}; }
    void press(Vec2 s) {
        step([&] { world().pointer().press(s); });
    }
    void move(Vec2 s) {
        step([&] { world().pointer().move(s); });
    }
    void release(Vec2 s) {
        step([&] { world().pointer().release(s); });
    }
    void tap(Vec2 s) {
        press(s);
        release(s);
    }
    /// Drags from `from` to `to` in `steps` moves, then releases there.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
        release(to);
    }

private:
    static HarnessDef def() {
        HarnessDef d;
        d.extraTypes = registerProbe;
        return d;
    }
    template <class F>
    void step(F feed) {
        feed();
        h_.frame();
    }
    SceneHarness h_;
};

}  // namespace aj::test
