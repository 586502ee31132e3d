#include "shell/flow/camera_movement_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace aj {

void CameraMovementController::start() {
    gameObject().setPosition({xPos, 0, kOpeningZ});
    camera = gameObject().get<Camera>();
    if (canvasObject) latePos = canvasObject->position();
}

void CameraMovementController::update() {
    if (followingPlayer || !canvasObject) return;
    const float d = (canvasObject->position().x - latePos.x) * 0.5f;
    moving = std::fabs(d) > kMovingThreshold;
    const Vec3 here = gameObject().position();
    float x = here.x - d;
    if (min && x < min->position().x) x = min->position().x;
    else if (max && x > max->position().x) x = max->position().x;
    cachedPos = {x, here.y, kScrollingZ};
    gameObject().setPosition(cachedPos);
    latePos = canvasObject->position();
}

void CameraMovementController::FollowCharacter(bool status) {
    if (!status && canvasObject) latePos = canvasObject->position();
    if (inputDisabler) inputDisabler->setActive(status);
    followingPlayer = status;
}

}  // namespace aj
