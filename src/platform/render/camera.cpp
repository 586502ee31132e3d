/*
 * Converts between screen pixels and world units for a boxed orthographic view, and picks the
 * camera that supplies it. Both conversions go through viewport() and unitsPerPixel(), so they
 * undo each other only when given the same screen size. awake() and onDestroy() maintain a
 * per-world list of raw pointers, which main() searches.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/world.h"

namespace aj {

Viewport Camera::viewport(Vec2 s) {
    // An empty screen gets one pixel, so the height that unitsPerPixel() divides by stays above
    // zero.
    if (s.x <= 0 || s.y <= 0) return {0, 0, 1, 1};
    const float aspect = s.x / s.y;
    // A 2400 x 1000 screen has aspect 2.4, so the picture is about 2167 wide and starts near x =
    // 117.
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
    // Screen y grows downward and world y upward, hence the minus.
    return {c.x + (p.x - (v.x + v.width / 2)) * k, c.y - (p.y - (v.y + v.height / 2)) * k};
}

Vec2 Camera::worldToScreen(Vec2 w, Vec2 s) const {
    const Viewport v = viewport(s);
    const float k = unitsPerPixel(s);
    const Vec3 c = gameObject().position();
    return {v.x + v.width / 2 + (w.x - c.x) / k, v.y + v.height / 2 - (w.y - c.y) / k};
}

namespace {
/// The world's cameras in creation order, so finding the main one needs no walk of the scene.
struct CameraList final : System {
    explicit CameraList(World&) {}
    std::vector<Camera*> cameras;
};
}  // namespace

void Camera::awake() { world().system<CameraList>().cameras.push_back(this); }

void Camera::onDestroy() { std::erase(world().system<CameraList>().cameras, this); }

Camera* Camera::main(World& w) {
    const auto* list = w.findSystem<CameraList>();
    if (!list) return nullptr;
    Camera* first = nullptr;
    for (Camera* cam : list->cameras) {
        if (!cam->isActiveAndEnabled()) continue;
        if (cam->gameObject().tag() == "MainCamera") return cam;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = cam;
    }
    return first;
}

Vec2 pointerWorldPosition(World& w) {
    Camera* cam = Camera::main(w);
    return cam ? cam->screenToWorld(w.pointer().screenPosition(), w.pointer().screenSize()) : Vec2{};
}

}  // namespace aj
