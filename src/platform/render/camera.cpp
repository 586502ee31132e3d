#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace aj {

Viewport Camera::viewport(Vec2 s) {
    if (s.x <= 0 || s.y <= 0) return {0, 0, 1, 1};
    const float aspect = s.x / s.y;
    if (aspect > kMaxAspect) {
        const float w = s.y * kMaxAspect;
        return {(s.x - w) / 2, 0, w, s.y};
    }
    if (aspect < kMinAspect) {
        const float h = s.x / kMinAspect;
        return {0, (s.y - h) / 2, s.x, h};
    }
    return {0, 0, s.x, s.y};
}

float Camera::unitsPerPixel(Vec2 s) const { return 2 * orthographicSize / viewport(s).height; }

Vec2 Camera::screenToWorld(Vec2 p, Vec2 s) const {
    const Viewport v = viewport(s);
    const float k = unitsPerPixel(s);
    const Vec3 c = gameObject().position();
    return {c.x + (p.x - (v.x + v.width / 2)) * k, c.y - (p.y - (v.y + v.height / 2)) * k};
}

Vec2 Camera::worldToScreen(Vec2 w, Vec2 s) const {
    const Viewport v = viewport(s);
    const float k = unitsPerPixel(s);
    const Vec3 c = gameObject().position();
    return {v.x + v.width / 2 + (w.x - c.x) / k, v.y + v.height / 2 - (w.y - c.y) / k};
}

Camera* Camera::main(World& w) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    w.forEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (!cam || !cam->enabled()) continue;
            if (!first) first = cam;
            if (o.tag() == "MainCamera") tagged = cam;
        }
    });
    return tagged ? tagged : first;
}

Vec2 pointerWorldPosition(World& w) {
    Camera* cam = Camera::main(w);
    return cam ? cam->screenToWorld(w.pointer().screenPosition(), w.pointer().screenSize()) : Vec2{};
}

}  // namespace aj
