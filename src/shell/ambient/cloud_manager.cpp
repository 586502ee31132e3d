/*
 * Runs a loop: start() picks the shapes and calls drift(), whose finished tween calls
 * CloudMovement() by name, which ends in drift() again. Without endPos, drift() starts no tween
 * and the loop stops there.
 */
#include "shell/ambient/cloud_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"

namespace aj {

void CloudManager::start() {
    CloudStatus(world().random().range(0, 3));
    drift(world().random().range(kMinFirstDelay, kMaxFirstDelay));
}

void CloudManager::CloudStatus(int status) {
    GameObject& o = gameObject();
    auto show = [&](size_t i, bool on) {
        if (GameObject* c = o.child(i)) c->setActive(on);
    };
    switch (status) {
        case -1: show(0, true), show(1, true); break;
        case 0: show(0, false); break;
        case 1: show(1, false); break;
        default: break;
    }
}

Routine CloudManager::CloudMovement() {
    if (startPos) gameObject().setPosition(startPos->position());
    co_await wait(world().random().range(kMinRestSeconds, kMaxRestSeconds));
    // Both children are shown first because the random status can only hide one or change nothing;
    // a child hidden in the last pass would otherwise stay hidden.
    CloudStatus(-1);
    CloudStatus(world().random().range(0, 3));
    drift(0);
}

void CloudManager::drift(float delay) {
    if (!endPos) return;
    Random& random = world().random();
    const Vec3 end = endPos->position();
    // With endPos at y 4, the pass ends at a height between 2.5 and 5.5.
    const float y = end.y + random.range(-kHeightSpread, kHeightSpread);
    const float seconds = random.range(kMinDriftSeconds, kMaxDriftSeconds);
    moveTo(gameObject(), {end.x, y, gameObject().position().z},
           {.duration = seconds, .delay = delay, .ease = Ease::Linear, .onComplete = {&gameObject(), "CloudMovement"}});
}

}  // namespace aj
