/*
 * Runs a launch clock beside the input step and sends balloons up in routines of their own, so
 * several can be in the air at once. Being in the pool means being a child of baloons: a launch
 * unparents the balloon, and a finished rise parents it again.
 */
#include "games/flight/baloon_game_manager.h"

#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/held.h"
#include "platform/tween/tween.h"
#include "shell/audio/sound_manager.h"

namespace aj {

void BaloonGameManager::update() {
    InputChecker::update();
    timer += world().time().deltaTime;
    if (timer > kLaunchSeconds) {
        // Set to zero, not reduced by kLaunchSeconds, so one long frame of 2.5 s still gives one
        // launch.
        timer = 0;
        PullBaloon();
    }
}

void BaloonGameManager::checkParts(NameCheck& n) const {
    for (size_t i = 0; baloons && i < baloons->childCount(); ++i) n.role("baloons", baloons->child(i), kBurst);
}

void BaloonGameManager::PullBaloon() {
    if (!baloons || baloons->childCount() == 0 || spawnPoints.empty()) return;
    Random& random = world().random();
    GameObject& baloon = *baloons->child(static_cast<size_t>(random.range(0, static_cast<int>(baloons->childCount()))));
    if (auto* sr = baloon.get<SpriteRenderer>()) sr->setEnabled(true);
    // Out of the pool before it rises, so the next launch can't pick a balloon that is still in
    // the air.
    baloon.setParent(nullptr, true);
    const size_t lane = static_cast<size_t>(random.range(0, static_cast<int>(spawnPoints.size())));
    if (spawnPoints[lane]) baloon.setPosition(spawnPoints[lane]->position());
    if (lane >= endPoints.size() || !endPoints[lane]) return;
    startRoutine(Rise(baloon, endPoints[lane]->position()));
}

// A balloon rises along its lane; at the top it goes back among the balloons.
Routine BaloonGameManager::Rise(GameObject& baloon, Vec3 top) {
    const Held<GameObject> rising = &baloon;
    // Timed by speed: a lane 10 units long takes 2 s.
    const TweenHandle rise = moveTo(baloon, top, {.speed = kRiseSpeed, .ease = Ease::Linear});
    if (co_await rise == Outcome::Completed) ReParentBaloon(rising);
}

void BaloonGameManager::ReParentBaloon(GameObject* baloon) {
    if (baloon && baloons) baloon->setParent(baloons, true);
}

void BaloonGameManager::BlowUpTheBaloon(GameObject* baloon) {
    if (!baloon) return;
    // Hides the sprite alone; the object stays active so that its burst child can play.
    if (auto* sr = baloon->get<SpriteRenderer>()) sr->setEnabled(false);
    if (GameObject* burst = kBurst.in(baloon))
        if (auto* particles = burst->get<ParticleBurst>()) particles->play();
    if (sm) sm->PlaySound(id);
}

void BaloonGameManager::OnPickUpHitGameObjectDetection(GameObject* hit) {
    if (idOf(hit) != IdValue::Pickable) return;
    // Must come before the pop: a rise left running would end as Completed, and Rise would put the
    // popped balloon back in the pool.
    stopTweens(*hit);
    BlowUpTheBaloon(hit);
    currentObject = nullptr;
}

}  // namespace aj
