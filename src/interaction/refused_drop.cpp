#include "interaction/refused_drop.h"

#include <cmath>

#include "interaction/feedback_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/held.h"
#include "platform/core/world.h"

namespace aj {

namespace {
constexpr float kShakeAcross = 0.18f;  // world units, at the start
constexpr float kShakeHz = 10;
}  // namespace

Routine refuseDrop(GameObject& thing) {
    World& w = thing.world();
    playFeedbackClip(w, "RefusedSound", kRefusedClip, kRefusedVolume);
    const Held<GameObject> shaking = &thing;
    const Vec3 rest = thing.localPosition();
    // In the parent's units, so a thing on a scaled or riding parent shakes as far on screen.
    const float parentScale = thing.parent() ? std::fabs(thing.parent()->lossyScale().x) : 1;
    const float across = kShakeAcross / (parentScale > 1e-4f ? parentScale : 1);
    for (float t = 0; t < kShakeSeconds;) {
        co_await nextFrame();
        GameObject* o = shaking.get();
        if (!o) co_return;
        t += w.time().deltaTime;
        const float fade = 1 - std::fmin(t / kShakeSeconds, 1.0f);
        o->setLocalPosition({rest.x + across * fade * std::sin(t * kShakeHz * 2 * 3.14159265f), rest.y, rest.z});
    }
    if (GameObject* o = shaking.get()) o->setLocalPosition(rest);
}

}  // namespace aj
