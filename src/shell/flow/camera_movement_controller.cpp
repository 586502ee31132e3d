/*
 * Scrolls the camera by comparing canvasObject's position with latePos, the one seen a frame
 * earlier, and freezes while followingPlayer is set.
 */
#include "shell/flow/camera_movement_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "shell/flow/journey.h"

namespace aj {

void CameraMovementController::start() {
    gameObject().setPosition({journeyOf(world()).xPos, 0, kOpeningZ});
    camera = gameObject().get<Camera>();
    if (canvasObject) latePos = canvasObject->position();
}

void CameraMovementController::update() {
    if (followingPlayer || !canvasObject) return;
    // Canvas moved right by 2 gives d = 1, and the camera goes 1 to the left.
    const float d = (canvasObject->position().x - latePos.x) * 0.5f;
    moving = std::fabs(d) > kMovingThreshold;
    const Vec3 here = gameObject().position();
    cachedPos = {clampedX(here.x - d), here.y, kScrollingZ};
    gameObject().setPosition(cachedPos);
    // Taken even when the limit held the camera back, so swiping on at the edge builds up no
    // distance to undo.
    latePos = canvasObject->position();
}

float CameraMovementController::clampedX(float x) const {
    if (min && x < min->position().x) return min->position().x;
    if (max && x > max->position().x) return max->position().x;
    return x;
}

void CameraMovementController::centreOn(float x) {
    const Vec3 here = gameObject().position();
    gameObject().setPosition({clampedX(x), here.y, here.z});
}

void CameraMovementController::FollowCharacter(bool status) {
    // Forgets what the canvas moved while frozen; otherwise the next update would apply it in one
    // jump.
    if (!status && canvasObject) latePos = canvasObject->position();
    if (inputDisabler) inputDisabler->setActive(status);
    followingPlayer = status;
}

}  // namespace aj
