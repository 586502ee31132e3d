#include "games/flight/cabin/cabin_drag_item.h"

#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "interaction/praise_burst.h"
#include "interaction/refused_drop.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tween.h"
#include "shell/audio/sound_manager.h"

namespace aj {

void CabinDragItem::awake() {
    startPos = gameObject().position();
    GameObject* manager = world().find("GameManager");
    gameManager = manager ? manager->get<PlaneCabinManager>() : nullptr;
}

void CabinDragItem::playSound(int clip) {
    if (gameManager)
        if (auto* sounds = gameManager->gameObject().get<SoundManager>()) sounds->PlaySound(clip);
}

void CabinDragItem::update() {
    // A flick can end before this copy's first frame: then it judges where the finger left off.
    const Pointer& pointer = world().pointer();
    if (!pointer.upThisFrame() && pointer.isHeld()) return;
    Release(pointerWorldPosition(world()));
}

void CabinDragItem::Release(Vec2 at) {
    for (BoxCollider2D* c : overlapPointAll(world(), at)) {
        GameObject& hit = c->gameObject();
        auto* passenger = hit.tag() == "Passenger" ? hit.get<CabinPassengerItem>() : nullptr;
        if (passenger && passenger->itemID == itemID) {
            passenger->FinalizeProcess(false);
            world().destroy(gameObject());
            if (GameObject* burst = instantiatePrefab(world(), particlePrefab)) {
                const float z = burst->position().z;
                burst->setPosition({at.x, at.y, z});
                // Thrown out only now it stands at the passenger: sparkles fly from where they start.
                if (auto* sparkles = burst->get<ParticleBurst>()) sparkles->play();
            }
            showPraise(world(), {at.x, at.y, 0});
            if (gameManager) gameManager->sucessOp();
            playSound(kFirstPraise + world().random().range(0, kPraises));
            return;
        }
        playSound(kFirstWrongSound + world().random().range(0, kWrongSounds));
    }
    SlideBack(true);
}

void CabinDragItem::SlideBack(bool refused) {
    setEnabled(false);
    startRoutine(SlideBackAndGo(refused));
}

// The copy slides back to the panel and goes once it is there; a refused one shakes on its way,
// its slide as short as ever.
Routine CabinDragItem::SlideBackAndGo(bool refused) {
    if (refused) startRoutine(refuseDrop(gameObject()));
    const TweenHandle slide = moveTo(gameObject(), startPos, {.duration = kSlideBackSeconds, .ease = Ease::Linear});
    if (co_await slide == Outcome::Completed) DestroyObject();
}

void CabinDragItem::DestroyObject() { world().destroy(gameObject()); }

}  // namespace aj
