#include "shell/flow/shining_place.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/progress/data_manager.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {
GameObject* shownMarker(GameObject* station) {
    GameObject* marker = DataManager::kMarker.in(station);
    return marker && marker->activeSelf() ? marker : nullptr;
}

/// A station whose middle lies this close to a screen edge is half cut off.
constexpr float kViewMargin = 0.15f;

/// A child who carries by taps may not swipe yet, so the next station to play opens on screen.
void keepInView(World& w, const GameObject& station) {
    Camera* cam = Camera::main(w);
    auto* mover = cam ? cam->gameObject().get<CameraMovementController>() : nullptr;
    if (!mover) return;
    const Vec2 screen = w.pointer().screenSize();
    const float x = cam->worldToScreen(station.position().xy(), screen).x;
    if (x >= screen.x * kViewMargin && x <= screen.x * (1 - kViewMargin)) return;
    mover->centreOn(station.position().x);
}
}  // namespace

void ShiningPlace::settle() {
    if (settled_) return;
    settled_ = true;
    for (GameObject* station : gameObject().children())
        if (GameObject* marker = shownMarker(station)) shining_ = marker;
    for (GameObject* station : gameObject().children())
        if (GameObject* marker = shownMarker(station); marker && marker != shining_) marker->setActive(false);
    keepShiningInView();
}

void ShiningPlace::lateUpdate() {
    if (viewed_) return;
    viewed_ = true;
    keepShiningInView();
}

void ShiningPlace::keepShiningInView() {
    if (shining_ && shining_->parent() && tapToCarryOn(world())) keepInView(world(), *shining_->parent());
}

}  // namespace aj
