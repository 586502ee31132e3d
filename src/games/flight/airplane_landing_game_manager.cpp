/*
 * Turns the input callbacks into the drag itself: a press on a Pickable object hands it to
 * PickUpGameObject, and the release either tweens it onto its target or gives it to
 * ReleaseCurrentObject.
 */
#include "games/flight/airplane_landing_game_manager.h"

#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace aj {

Routine AirplaneLandingGameManager::StartWait() { co_await wait(kStartWait); }

void AirplaneLandingGameManager::BringThePlane(GameObject* plane, Vec3 pos, const std::string& method) {
    if (!plane) return;
    moveTo(*plane, pos,
           {.duration = kBringSeconds,
            .ease = Ease::Linear,
            .ignoreTimeScale = true,
            .onComplete = {&gameObject(), method}});
}

void AirplaneLandingGameManager::OnPickUpHitGameObjectDetection(GameObject* hit) {
    if (idOf(hit) == IdValue::Pickable) PickUpGameObject(hit);
}

void AirplaneLandingGameManager::OnReleaseHitGameObjectDetection(GameObject* hit) {
    GameObject* plane = currentObject;
    if (!plane) return;
    // Id and name must both match, so a plane let go over another plane's place goes back too.
    if (idOf(hit) != IdValue::DropTarget || hit->name() != plane->name()) {
        ReleaseCurrentObject();
        return;
    }
    // Taken: it stays on its place with its collider off, out of play.
    BringThePlane(plane, hit->position(), "");
    // Cleared here because this path skips ReleaseCurrentObject; the hold ends while the tween
    // still runs.
    currentObject = nullptr;
}

}  // namespace aj
