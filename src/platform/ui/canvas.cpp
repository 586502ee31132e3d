/*
 * Converts between screen pixels and a canvas's reference pixels. Every conversion starts from the
 * camera viewport and the scale factor, so the three must be given the same screen size to agree.
 * Finding the canvas of an object is a walk up its parents.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace aj {

void Canvas::awake() {
    ScreenSpaceRoot::awake();
    world().system<UiSystem>();
}

float Canvas::scaleFactor(Vec2 screenSize) const {
    const Viewport v = Camera::viewport(screenSize);
    // A reference size of zero or less has no usable ratio or logarithm, so the scale falls back
    // to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space so a width match and a height match meet half way at 0.5.
    const float w = std::log2(v.width / referenceResolution.x);
    const float h = std::log2(v.height / referenceResolution.y);
    // With a 2048x1536 reference and a 4096x768 viewport, w is 1 and h is -1; a match of 0.5 gives
    // 2^0 = 1.
    return std::exp2(lerp(w, h, matchWidthOrHeight));
}

Vec2 Canvas::size(Vec2 screenSize) const {
    const Viewport v = Camera::viewport(screenSize);
    const float k = scaleFactor(screenSize);
    return {v.width / k, v.height / k};
}

Vec2 Canvas::canvasToScreen(Vec2 p, Vec2 screenSize) const {
    const Viewport v = Camera::viewport(screenSize);
    const float k = scaleFactor(screenSize);
    return {v.x + v.width / 2 + p.x * k, v.y + v.height / 2 - p.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 p, Vec2 screenSize) const {
    const Viewport v = Camera::viewport(screenSize);
    const float k = scaleFactor(screenSize);
    return {(p.x - v.x - v.width / 2) / k, -(p.y - v.y - v.height / 2) / k};
}

Canvas* Canvas::of(const GameObject& o) {
    // A disabled Canvas is passed over and the search goes on above it.
    for (const GameObject* g = &o; g; g = g->parent())
        if (auto* c = g->get<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace aj
