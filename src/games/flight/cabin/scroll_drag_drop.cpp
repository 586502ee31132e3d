#include "games/flight/cabin/scroll_drag_drop.h"

#include "games/flight/cabin/cabin_drag_item.h"
#include "games/flight/cabin/scroll_drag_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace aj {

namespace {
float yOf(const GameObject* o) { return o ? o->position().y : 0; }
}  // namespace

void ScrollDragDrop::operateScrollPanel() {
    scrollStatus = !scrollStatus;
    if (!scrollPanel) return;
    if (scrollStatus)
        moveAxisTo(*scrollPanel, Axis::Y, yOf(endPoint), {.duration = kOpenSeconds, .ease = Ease::Spring});
    else moveAxisTo(*scrollPanel, Axis::Y, yOf(startPoint), {.duration = kCloseSeconds, .ease = Ease::Linear});
}

void ScrollDragDrop::placePanel(bool atOpenPoint) {
    if (!scrollPanel) return;
    stopTweens(*scrollPanel);  // a slide still under way would undo the placing
    Vec3 p = scrollPanel->position();
    p.y = yOf(atOpenPoint ? endPoint : startPoint);
    scrollPanel->setPosition(p);
}

void ScrollDragDrop::pullOut() {
    GameObject* item = scrollDragController->dragItem.get();
    GameObject* copy = instantiatePrefab(world(), prefab);
    currentObject = copy;
    if (!copy || !item) return;
    // Where the supply lies on screen, in the world: the copy starts there and slides back there.
    const Vec2 screen = world().pointer().screenSize();
    Vec3 from = copy->position();
    if (Camera* cam = Camera::main(world())) {
        const Rect r = screenRectOf(*item, screen);
        const Vec2 w = cam->screenToWorld(r.center(), screen);
        from = {w.x, w.y, 0};
    }
    copy->setPosition(from);
    if (auto* drag = copy->get<CabinDragItem>()) {
        drag->itemID = ScrollDragController::itemNumber(item->name());
        drag->startPos = from;
    }
    auto* picture = item->get<Image>();
    if (auto* r = copy->get<SpriteRenderer>(); r && picture) r->sprite = picture->sprite;
}

void ScrollDragDrop::update() {
    if (!scrollDragController) return;
    if (!isDragEnable && scrollDragController->dragStatus) {
        isDragEnable = true;
        pullOut();
    }
    if (isDragEnable && !scrollDragController->dragStatus) {
        isDragEnable = false;
        currentObject = nullptr;  // its own release handling takes it from here
        return;
    }
    if (GameObject* copy = isDragEnable ? currentObject.get() : nullptr) {
        const Vec2 at = pointerWorldPosition(world());
        copy->setPosition({at.x, at.y, 0});
    }
}

}  // namespace aj
