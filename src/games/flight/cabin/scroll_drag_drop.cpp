/*
 * Turns supplies on the panel into copies the child can carry to a passenger. A copy comes either
 * from a pull-out, signalled by ScrollDragController's dragStatus, or from a tap when tap-to-carry
 * is on; both go through copyOf. update lets only one of them be active: a pull-out first sends a
 * lifted copy back, and tap handling runs only when nothing is being dragged. The manager opens
 * the panel, and places it directly during zooms.
 */
#include "games/flight/cabin/scroll_drag_drop.h"

#include "games/flight/cabin/cabin_drag_item.h"
#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "games/flight/cabin/scroll_drag_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj {

namespace {
float yOf(const GameObject* o) { return o ? o->position().y : 0; }
}  // namespace

// scrollStatus changes at once, while the slide still takes time, so code that needs the panel at
// rest must also check for a running tween, as itemAt does.
void ScrollDragDrop::operateScrollPanel() {
    scrollStatus = !scrollStatus;
    if (!scrollPanel) return;
    if (scrollStatus)
        moveAxisTo(*scrollPanel, Axis::Y, yOf(endPoint), {.duration = kOpenSeconds, .ease = Ease::Spring});
    else moveAxisTo(*scrollPanel, Axis::Y, yOf(startPoint), {.duration = kCloseSeconds, .ease = Ease::Linear});
}

// Leaves scrollStatus alone: a panel moved aside by the zoom still counts as open and can be
// placed back.
void ScrollDragDrop::placePanel(bool atOpenPoint) {
    if (!scrollPanel) return;
    stopTweens(*scrollPanel);  // a slide still under way would undo the placing
    Vec3 p = scrollPanel->position();
    p.y = yOf(atOpenPoint ? endPoint : startPoint);
    scrollPanel->setPosition(p);
}

void ScrollDragDrop::pullOut() { currentObject = copyOf(scrollDragController->dragItem.get()); }

// Returns null if the prefab gives no object. Without an item the copy is returned as it is, with
// no supply number, place or picture.
GameObject* ScrollDragDrop::copyOf(GameObject* item) {
    GameObject* copy = instantiatePrefab(world(), prefab);
    if (!copy || !item) return copy;
    // Where the supply lies on screen, in the world: the copy starts there and slides back there.
    const Vec2 screen = world().pointer().screenSize();
    // The prefab's own position serves when there is no main camera to convert the tile's place.
    Vec3 from = copy->position();
    if (Camera* cam = Camera::main(world())) {
        const Rect r = screenRectOf(*item, screen);
        const Vec2 w = cam->screenToWorld(r.center(), screen);
        from = {w.x, w.y, 0};
    }
    copy->setPosition(from);
    if (auto* drag = copy->get<CabinDragItem>()) {
        // Taken from the tile's name, this is the same number a passenger holds as its wished
        // itemID.
        drag->itemID = ScrollDragController::itemNumber(item->name());
        drag->startPos = from;
    }
    auto* picture = item->get<Image>();
    if (auto* r = copy->get<SpriteRenderer>(); r && picture) r->sprite = picture->sprite;
    return copy;
}

// Finds nothing while the panel is closed or sliding. Tiles outside the viewport still have a
// rectangle, so the point must lie in the visible area before any tile is tested.
GameObject* ScrollDragDrop::itemAt(Vec2 at) const {
    auto* view = scrollStatus ? scrollDragController->gameObject().get<ScrollRect>() : nullptr;
    if (!view || !view->content || (scrollPanel && isTweening(*scrollPanel))) return nullptr;
    const Vec2 screen = world().pointer().screenSize();
    const GameObject& shown = view->viewport ? *view->viewport : view->gameObject();
    if (!screenRectOf(shown, screen).contains(at)) return nullptr;  // scrolled out of sight
    for (GameObject* item : view->content->children()) {
        const int n = ScrollDragController::itemNumber(item->name());
        if (item->activeInHierarchy() && n >= 0 && n < scrollDragController->catalogueSize() &&
            screenRectOf(*item, screen).contains(at))
            return item;
    }
    return nullptr;
}

// The returned list is a member that the next call refills, so it should not be kept. Two
// passengers wishing for supply 4 put 4 in it twice.
const std::vector<int>& ScrollDragDrop::wishedSupplies() {
    wished_.clear();
    auto* cabin = gameObject().get<PlaneCabinManager>();
    if (!cabin || !cabin->passengers) return wished_;
    for (GameObject* p : cabin->passengers->children())
        if (auto* item = p->get<CabinPassengerItem>(); item && item->itemID >= 0 && item->timeLeft >= 0)
            wished_.push_back(item->itemID);
    return wished_;
}

void ScrollDragDrop::update() {
    if (!scrollDragController) return;
    tapCarry_.observe(world());
    if (auto* row = scrollDragController->gameObject().get<ScrollRect>()) {
        // A finger down anywhere, or just lifted, may be on a tile: the row holds still under it.
        const Pointer& finger = world().pointer();
        const bool busy = isDragEnable || tapCarry_.holding() || finger.isHeld() || finger.upThisFrame() ||
                          !scrollStatus || (scrollPanel && isTweening(*scrollPanel));
        glide_.step(*row, wishedSupplies(), busy, world().pointer().screenSize(), world().time().deltaTime);
    }
    // isDragEnable remembers the last frame's dragStatus, so a copy is made once, on the frame the
    // pull-out begins, and let go once, on the frame it ends.
    if (!isDragEnable && scrollDragController->dragStatus) {
        sendBackLifted();  // a pull-out takes over from a lifted copy
        isDragEnable = true;
        pullOut();
    }
    if (isDragEnable && !scrollDragController->dragStatus) {
        isDragEnable = false;
        currentObject = nullptr;  // its own release handling takes it from here
        return;
    }
    // The dragged copy follows the pointer, and returning here keeps tap handling out until the
    // drag is over.
    if (GameObject* copy = isDragEnable ? currentObject.get() : nullptr) {
        const Vec2 at = pointerWorldPosition(world());
        copy->setPosition({at.x, at.y, 0});
        return;
    }
    stepTapCarry();
}

void ScrollDragDrop::stepTapCarry() {
    if (tapCarry_.holding()) {
        GameObject* copy = tapCarry_.lifted();
        auto onPassenger = [this](Vec2 at) {
            for (BoxCollider2D* c : overlapPointAll(world(), at))
                if (c->gameObject().tag() == "Passenger") return true;
            return false;
        };
        auto* drag = copy ? copy->get<CabinDragItem>() : nullptr;
        switch (tapCarry_.step(world(), copy, onPassenger)) {
            case TapCarry::Step::Drop:
                // Judged at the copy's own centre, which need not be where the finger was lifted.
                if (drag) drag->Release(copy->position().xy());
                break;
            case TapCarry::Step::SendBack:
                if (drag) drag->SlideBack(!tapCarry_.gaveUp());
                break;
            default: break;
        }
        return;
    }
    if (!tapCarry_.gesture().tapEnded() || !tapToCarryOn(world())) return;
    // Looks under the point where the tap began, so a finger that drifts a little before lifting
    // still takes the tile it pressed.
    GameObject* item = itemAt(tapCarry_.gesture().pressScreen());
    GameObject* copy = item ? copyOf(item) : nullptr;
    if (!copy) return;
    // Judged when it is carried, not by the finger.
    if (auto* drag = copy->get<CabinDragItem>()) drag->setEnabled(false);
    tapCarry_.lift(world(), *copy);
}

// The carry is ended before the copy slides back, so holding() no longer claims it when the
// pull-out takes over. The copy may already be gone, and then only the carry is closed.
void ScrollDragDrop::sendBackLifted() {
    if (!tapCarry_.holding()) return;
    GameObject* copy = tapCarry_.lifted();
    tapCarry_.end(world());
    if (auto* drag = copy ? copy->get<CabinDragItem>() : nullptr) drag->SlideBack();
}

}  // namespace aj
