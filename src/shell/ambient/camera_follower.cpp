/*
 * Copies the target's x onto this object in lateUpdate() and does nothing while no target is set.
 */
#include "shell/ambient/camera_follower.h"

#include "platform/core/game_object.h"

namespace aj {

void CameraFollower::lateUpdate() {
    if (!target) return;
    const Vec3 own = gameObject().position();
    cachedVector = {target->position().x, own.y, own.z};
    gameObject().setPosition(cachedVector);
}

}  // namespace aj
