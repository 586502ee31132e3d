#pragma once
// Base of the drag-and-drop mini-game controllers. Once per frame it polls the pointer: a press
// over an object with an ID goes to OnPickUpHitGameObjectDetection, which may pick it up; the
// held object follows the finger at its grab offset; on release the drop is judged at the held
// object's own pivot and goes to OnReleaseHitGameObjectDetection, or, over nothing marked, the
// object slides back where it was picked up (the snap-back).
//
// States: idle (nothing held), dragging (held, objectOnMove), decided (held, released: the
// derived controller owns the object until it clears currentObject; presses are ignored).
//
// With tap-to-carry on (tap_to_carry_mode.h), a pick-up whose press ends as a tap lifts the
// object instead of dropping it (tap_carry.h): held, not moving, until a tap on a marked object
// carries it there and drops it exactly as a release at that point would, and a tap elsewhere
// or the long wait sends it back as a release over nothing does. Derived controllers see the
// same hooks in the same order either way.
#include "interaction/stuck_hint.h"
#include "interaction/tap_carry.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/object_id.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"

namespace aj {

class InputChecker : public Component {
public:
    /// Sorting orders of a pickable object: while held, and after a snap-back.
    static constexpr int kHeldSortingOrder = 999;
    static constexpr int kRestingSortingOrder = 650;
    /// Seconds a snap-back takes.
    static constexpr float kSnapBackSeconds = 1;

    Held<GameObject> currentObject;       ///< held object; cleared by the snap-back or the derived drop
    bool objectOnMove = false;            ///< from pick-up until the pointer goes up
    bool disableInput = false;            ///< freezes the input step entirely, a drag included
    Vec3 currentObjectStartPos{};         ///< local position at pick-up: the snap-back target
    Vec2 positionChangerCacheVector{};    ///< pointer in world coordinates this frame, while dragging
    Vec2 grapDistance{};                  ///< press point minus the object's world position at pick-up
    Vec2 cachedV2{};                      ///< origin of the last point query
    Vec2 rayCheckCacheVectorForFinger{};  ///< pointer in world coordinates at the last press
    Vec2 rayCheckCacheVectorForObject{};  ///< held object's world (x, y) at the last release
    RayHit2D hitObject;                   ///< the last point query

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("disableInput", &Self::disableInput)
            .method("ReleaseCurrentObject", &Self::ReleaseCurrentObject)
            .method("ResetCurrentObjectProperties", &Self::ResetCurrentObjectProperties)
            .method("PickedUpFailed", &Self::PickedUpFailed)
            .method("PickedUpSuccesfull", &Self::PickedUpSuccesfull)
            .method("OnPickUpHitGameObjectDetection", &Self::OnPickUpHitGameObjectDetection)
            .method("OnReleaseHitGameObjectDetection", &Self::OnReleaseHitGameObjectDetection)
            .method("CurrentObjectMatched", &Self::CurrentObjectMatched)
            .method("PickUpGameObject", &Self::PickUpGameObject);
    }

    /// Runs the input step; a derived controller with its own update calls InputChecker::update().
    void update() override { InputStep(); }
    /// The per-frame input step: press or release check, then dragging.
    void InputStep();

    // --- hooks, in slot order
    /// Snap-back: slides currentObject to currentObjectStartPos (local, 1 s, linear, scaled time),
    /// then ResetCurrentObjectProperties; clears currentObject at once. Called while a drop is
    /// judged (a refused drop, a release over nothing), the thing first shakes with a soft sound
    /// (refused_drop.h).
    virtual void ReleaseCurrentObject();
    /// Makes `obj` pickable again: sorting order 650, box collider on.
    virtual void ResetCurrentObjectProperties(GameObject* obj);
    /// A press hit nothing with an ID.
    virtual void PickedUpFailed() {}
    /// Last step of PickUpGameObject.
    virtual void PickedUpSuccesfull() {}
    /// A press hit an object with an ID; call PickUpGameObject to take it.
    virtual void OnPickUpHitGameObjectDetection(GameObject*) {}
    /// A release found an object with an ID under the held object's pivot. Accept (and clear
    /// currentObject) or call ReleaseCurrentObject().
    virtual void OnReleaseHitGameObjectDetection(GameObject*) {}
    /// For derived code; the base never calls it.
    virtual void CurrentObjectMatched() {}

    /// Starts dragging `pickedUpObject` with the press point (cachedV2) as grab point, so it
    /// belongs in the press frame.
    void PickUpGameObject(GameObject* pickedUpObject);

    /// The tap-to-carry lift; holding() while an object is lifted or carried.
    const TapCarry& tapCarry() const { return tapCarry_; }

    /// What is right now, for the stuck hint (stuck_hint.h); asked once a frame while input is
    /// open and nothing is held. None (the default): the game has nothing for the child to do.
    virtual HintCue stuckHintCue() { return {}; }
    const StuckHint& stuckHint() const { return stuckHint_; }

private:
    Routine SnapBack(GameObject& obj, bool refused);
    void RayCheck();
    /// The release judgement at the held object's pivot: the drop hook, or the snap-back.
    void DropAtPivot();
    /// A lifted object's frame: carried, dropped, sent back, dragged on, or taken by the game.
    void StepLifted();
    /// Point query at cachedV2 into hitObject; the hit object when it carries an ID.
    GameObject* queryMarkedObject();

    TapCarry tapCarry_;
    StuckHint stuckHint_;
    Vec3 pickedUpAt_{};  ///< local position at pick-up, before any game moves the start point
    bool judgingDrop_ = false;
};

}  // namespace aj
