#include "interaction/refused_drop.h"

#include <cmath>

#include "interaction/feedback_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/held.h"
#include "platform/core/world.h"

namespace aj {

namespace {
constexpr float kRockDegrees = 12;  // at the start, either way
constexpr float kRockHz = 8;
}  // namespace

// A rock about the pivot rather than a slide: it never fights a tween that moves the thing.
Routine refuseDrop(GameObject& thing) {
    World& w = thing.world();
    playFeedbackClip(w, "RefusedSound", kRefusedClip, kRefusedVolume);
    const Held<GameObject> shaking = &thing;
    const Vec3 rest = thing.localEulerAngles();
    for (float t = 0; t < kShakeSeconds;) {
        co_await nextFrame();
        GameObject* o = shaking.get();
        if (!o) co_return;
        t += w.time().deltaTime;
        const float fade = 1 - std::fmin(t / kShakeSeconds, 1.0f);
        o->setLocalEulerAngles(
            {rest.x, rest.y, rest.z + kRockDegrees * fade * std::sin(t * kRockHz * 2 * 3.14159265f)});
    }
    if (GameObject* o = shaking.get()) o->setLocalEulerAngles(rest);
}

}  // namespace aj
