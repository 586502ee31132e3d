#include "shell/flow/map_swipe.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace aj {

namespace {
// Units per second below which a glide ends: slower, the camera's step would not count as
// scrolling anyway, and a tap should not wait for an invisible crawl.
constexpr float kStopSpeed = 1.2f;
// Weight of the newest frame in the fling speed: smooths out one uneven frame.
constexpr float kSpeedSmoothing = 0.5f;
}  // namespace

void MapSwipe::onEnable() {
    tracking_ = false;
    swiped_ = false;
    gliding_ = false;
    velocity_ = 0;
}

bool MapSwipe::swiped() const {
    if (swiped_ || !tracking_) return swiped_;
    World& w = world();
    const Camera* cam = Camera::main(w);
    const float unitsPerPixel = cam ? cam->unitsPerPixel(w.pointer().screenSize()) : 0;
    return (w.pointer().screenPosition() - pressedAt_).length() * unitsPerPixel > kTapSlop;
}

void MapSwipe::shift(float dx) {
    Vec3 p = gameObject().position();
    p.x += dx;
    gameObject().setPosition(p);
}

void MapSwipe::update() {
    World& w = world();
    const Pointer& pointer = w.pointer();
    const float dt = w.time().deltaTime;

    if (pointer.downThisFrame()) {
        const EventSystem* ui = EventSystem::current(w);
        tracking_ = !(ui && ui->isPointerOverControl());
        swiped_ = false;
        pressedAt_ = pointer.screenPosition();
        lastScreenX_ = pointer.screenPosition().x;
        velocity_ = 0;
        gliding_ = false;
        return;
    }
    if (tracking_) {
        const Camera* cam = Camera::main(w);
        const float unitsPerPixel = cam ? cam->unitsPerPixel(pointer.screenSize()) : 0;
        const float dx = (pointer.screenPosition().x - lastScreenX_) * unitsPerPixel * gain;
        lastScreenX_ = pointer.screenPosition().x;
        shift(dx);
        swiped_ = swiped();
        if (dt > 0) velocity_ = lerp(velocity_, dx / dt, kSpeedSmoothing);
        if (pointer.upThisFrame() || !pointer.isHeld()) {
            tracking_ = false;
            if (!inertia) velocity_ = 0;
        }
        return;
    }
    if (velocity_ == 0 || dt <= 0) return;
    // At the end of the map the camera stops while the strip would glide on; a glide nobody sees
    // would only keep taps from counting.
    const Camera* cam = Camera::main(w);
    const float camX = cam ? cam->gameObject().position().x : 0;
    if (gliding_ && cam && camX == lastCameraX_) {
        velocity_ = 0;
        gliding_ = false;
        return;
    }
    gliding_ = true;
    lastCameraX_ = camX;
    shift(velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        gliding_ = false;
    }
}

}  // namespace aj
