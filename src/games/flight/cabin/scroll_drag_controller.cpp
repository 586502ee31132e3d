/*
 * Tells a pull-out from a scroll while the finger moves. The scroll view's drag events arrive
 * through listeners; a drag that begins on a numbered supply is kept in pressedItem_, and decide
 * runs on each movement until it is one or the other. The result is left in dragStatus and
 * dragItem, which ScrollDragDrop reads every frame, and the end of the drag clears both.
 */
#include "games/flight/cabin/scroll_drag_controller.h"

#include <cmath>
#include <string>

#include "games/flight/cabin/plane_cabin_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/scroll_rect.h"

namespace aj {

void ScrollDragController::start() {
    scroll_ = gameObject().get<ScrollRect>();
    if (!scroll_) return;
    // The callbacks capture this, so their ids are kept and onDestroy must remove them before the
    // component goes.
    listeners_[0] = scroll_->addDragListener(DragPhase::Begin, [this](const PointerEventData& e) { OnBeginDrag(e); });
    listeners_[1] = scroll_->addDragListener(DragPhase::Drag, [this](const PointerEventData& e) { OnDrag(e); });
    listeners_[2] = scroll_->addDragListener(DragPhase::End, [this](const PointerEventData& e) { OnEndDrag(e); });
}

void ScrollDragController::onDestroy() {
    if (!scroll_) return;
    for (int id : listeners_) scroll_->removeDragListener(id);
    scroll_ = nullptr;
}

// For the bottom panel, 5 sideways and 7 up is a pull-out, 9 sideways and 7 up is not. Panels on
// the right or top never give one.
bool ScrollDragController::leavesPanel(Positions side, float dx, float dy) {
    switch (side) {
        case Positions::down: return dy >= kPullOutPixels && dy >= std::fabs(dx);
        case Positions::left: return dx >= 0 && dx >= std::fabs(dy);
        default: return false;
    }
}

bool ScrollDragController::scrollsPanel(float dx, float dy) {
    return std::fmax(std::fabs(dx), std::fabs(dy)) >= kPullOutPixels;
}

// At most six digits are accepted, which keeps the sum well inside an int. "Item", "Item7b" and
// "Item1234567" all give -1.
int ScrollDragController::itemNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Item";
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > kPrefix.size() + 6) return -1;
    int n = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Without the manager the size is 0, so no item passes the range check and every drag scrolls.
int ScrollDragController::catalogueSize() const {
    GameObject* manager = world().find("GameManager");
    auto* cabin = manager ? manager->get<PlaneCabinManager>() : nullptr;
    return cabin ? static_cast<int>(cabin->spriteList.size()) : 0;
}

void ScrollDragController::OnBeginDrag(const PointerEventData& eventData) {
    // Only a supply can be pulled out: a gap or the panel itself scrolls as any other drag.
    GameObject* pressed = eventData.pressed;
    const int n = pressed ? itemNumber(pressed->name()) : -1;
    if (n < 0 || n >= catalogueSize()) return;
    pressedItem_ = pressed;
    if (scroll_) rowAtBegin_ = scroll_->normalizedPosition();
    decide(eventData);
}

void ScrollDragController::OnDrag(const PointerEventData& data) {
    if (pressedItem_) decide(data);
}

// The pull-out is tested first, so an even diagonal of 7 and 7 pulls. Clearing pressedItem_ makes
// either decision final for this drag; if neither test passes it stays set and the next movement
// decides again.
void ScrollDragController::decide(const PointerEventData& e) {
    const float dx = e.position.x - e.pressPosition.x;
    const float dy = e.pressPosition.y - e.position.y;  // screen y grows downwards
    if (leavesPanel(scrollArea, dx, dy)) {
        if (scroll_) {
            scroll_->setScrollingEnabled(false);
            scroll_->stopMovement();
            scroll_->setNormalizedPosition(rowAtBegin_);
        }
        dragStatus = true;
        dragItem = pressedItem_.get();
        pressedItem_ = nullptr;
    } else if (scrollsPanel(dx, dy)) {
        pressedItem_ = nullptr;
    }
}

void ScrollDragController::OnEndDrag(const PointerEventData&) {
    if (scroll_) scroll_->setScrollingEnabled(true);
    dragStatus = false;
    dragItem = nullptr;
    pressedItem_ = nullptr;
}

}  // namespace aj
