#include "interaction/input_checker.h"

#include <cstdio>

#include "interaction/id.h"
#include "interaction/refused_drop.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

void InputChecker::InputStep() {
    tapCarry_.observe(world());  // the lift's look goes on while input is frozen
    stuckHint_.step(world(), disableInput || currentObject ? HintCue{} : stuckHintCue());
    if (disableInput) return;
    if (tapCarry_.holding()) StepLifted();
    else RayCheck();
    if (objectOnMove && currentObject) {
        positionChangerCacheVector = pointerWorldPosition(world());
        const Vec2 p = positionChangerCacheVector - grapDistance;
        currentObject->setPosition({p.x, p.y, 0});
    }
}

GameObject* InputChecker::queryMarkedObject() {
    // Cleared first so no earlier hit survives. It is filled for any collider found, even one
    // without an ID, for which the function still returns null.
    hitObject = {};
    BoxCollider2D* c = overlapPoint(world(), cachedV2);
    if (!c) return nullptr;
    hitObject = {c->gameObject().id(), cachedV2};
    return c->gameObject().get<ID>() ? &c->gameObject() : nullptr;
}

void InputChecker::RayCheck() {
    const Pointer& pointer = world().pointer();
    if (pointer.downThisFrame() && !currentObject) {
        rayCheckCacheVectorForFinger = pointerWorldPosition(world());
        cachedV2 = rayCheckCacheVectorForFinger;
        if (GameObject* hit = queryMarkedObject()) OnPickUpHitGameObjectDetection(hit);
        else PickedUpFailed();
    } else if (pointer.upThisFrame() && objectOnMove && currentObject) {
        objectOnMove = false;
        // A short tap keeps currentObject set and hands it to tapCarry_, so StepLifted takes over
        // from the next frame.
        if (tapCarry_.gesture().tapEnded() && tapToCarryOn(world())) {
            // Back where it was taken from, under its own parent: a riding thing rides on.
            currentObject->setLocalPosition(pickedUpAt_);
            tapCarry_.lift(world(), *currentObject);
            return;
        }
        DropAtPivot();
    }
}

void InputChecker::DropAtPivot() {
    rayCheckCacheVectorForObject = currentObject->position().xy();
    cachedV2 = rayCheckCacheVectorForObject;
    judgingDrop_ = true;  // a snap-back from within the judgement is a refused drop
    if (GameObject* hit = queryMarkedObject()) OnReleaseHitGameObjectDetection(hit);
    else ReleaseCurrentObject();
    judgingDrop_ = false;
}

void InputChecker::StepLifted() {
    auto marked = [this](Vec2 at) {
        BoxCollider2D* c = overlapPoint(world(), at);
        return c && c->gameObject().get<ID>();
    };
    GameObject* lifted = tapCarry_.lifted();
    switch (tapCarry_.step(world(), currentObject.get(), marked)) {
        case TapCarry::Step::None: break;
        case TapCarry::Step::Drop:
            if (currentObject) DropAtPivot();
            break;
        case TapCarry::Step::SendBack:
            // A tap elsewhere is a miss as a drop there would be; the long wait is no one's miss.
            judgingDrop_ = !tapCarry_.gaveUp();
            ReleaseCurrentObject();
            judgingDrop_ = false;
            break;
        case TapCarry::Step::Drag:
            // Taken up again by the finger: a drag from the press, as any other.
            cachedV2 = rayCheckCacheVectorForFinger = tapCarry_.gesture().pressPoint();
            grapDistance = cachedV2 - currentObject->position().xy();
            objectOnMove = true;
            break;
        case TapCarry::Step::Gone:
            // The game moved or hid it while it waited: it is the game's now, and the hand is free.
            if (lifted && currentObject == lifted) {
                currentObject = nullptr;
                InputChecker::ResetCurrentObjectProperties(lifted);
            }
            break;
    }
}

void InputChecker::PickUpGameObject(GameObject* picked) {
    if (!picked) return;
    currentObject = picked;
    grapDistance = cachedV2 - picked->position().xy();
    currentObjectStartPos = pickedUpAt_ = picked->localPosition();
    if (auto* sr = picked->get<SpriteRenderer>()) sr->sortingOrder = kHeldSortingOrder;
    // Off while held, so the drop query cannot find the held object itself.
    if (auto* box = picked->get<BoxCollider2D>()) box->setEnabled(false);
    objectOnMove = true;
    stuckHint_.progress(world());
    PickedUpSuccesfull();
}

void InputChecker::ReleaseCurrentObject() {
    if (!currentObject) return;
    char text[96];
    std::snprintf(text, sizeof text, "snap-back to (%g, %g, %g)", currentObjectStartPos.x, currentObjectStartPos.y,
                  currentObjectStartPos.z);
    log().debug(text);
    startRoutine(SnapBack(*currentObject, judgingDrop_));
    currentObject = nullptr;
}

// Back to where it was picked up, a refused one after its shake; once there, pickable again
// (the game's own reset).
Routine InputChecker::SnapBack(GameObject& obj, bool refused) {
    const Held<GameObject> back = &obj;
    // The shake comes out of the second, so the thing is back as soon as ever; the glide waits
    // for it and starts from where it stands.
    const float shake = refused ? kShakeSeconds : 0;
    if (refused) startRoutine(refuseDrop(obj));
    const TweenHandle slide =
        moveTo(obj, currentObjectStartPos,
               {.duration = kSnapBackSeconds - shake, .delay = shake, .ease = Ease::Linear, .space = Space::Local});
    if (co_await slide == Outcome::Completed) ResetCurrentObjectProperties(back);
}

void InputChecker::ResetCurrentObjectProperties(GameObject* obj) {
    if (!obj) return;
    if (auto* sr = obj->get<SpriteRenderer>()) sr->sortingOrder = kRestingSortingOrder;
    if (auto* box = obj->get<BoxCollider2D>()) box->setEnabled(true);
}

}  // namespace aj
