/*
 * Compares the scene clock with timer in update(), squashes the eyes once it is reached, and has a
 * delayed call by name to Refresh() restore them.
 */
#include "shell/ambient/eye_blink.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aj {

void EyeBlink::start() { timer = world().time().timeSinceLevelLoad() + world().random().range(kFirstMin, kFirstMax); }

void EyeBlink::update() {
    const float now = world().time().timeSinceLevelLoad();
    if (now < timer) return;
    setEyeScale(kClosedHeight);
    // Counted from the start of this blink, so even the shortest gap of 5 s is far longer than the
    // 0.25 s the eyes stay closed.
    timer = now + world().random().range(kNextMin, kNextMax);
    invoke("Refresh", kClosedSeconds);
}

void EyeBlink::Refresh() { setEyeScale(1); }

void EyeBlink::setEyeScale(float height) {
    const Vec3 s{1, height, 1};
    if (!isNear) return gameObject().setLocalScale(s);
    for (size_t i = 0; i < 2; ++i)
        if (GameObject* eye = gameObject().child(i)) eye->setLocalScale(s);
}

}  // namespace aj
