/*
 * Judges each drag as it begins and, for a pull-out, freezes the scroll view and publishes the
 * pressed item through dragStatus and dragItem, which ScrollDragDrop polls in its update. The end
 * of the drag clears both and lets the view scroll again.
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
    // The listeners capture this, so their ids are kept and onDestroy removes them before the
    // component is gone.
    listeners_[0] = scroll_->addDragListener(DragPhase::Begin, [this](const PointerEventData& e) { OnBeginDrag(e); });
    listeners_[1] = scroll_->addDragListener(DragPhase::End, [this](const PointerEventData& e) { OnEndDrag(e); });
}

void ScrollDragController::onDestroy() {
    if (!scroll_) return;
    for (int id : listeners_) scroll_->removeDragListener(id);
    scroll_ = nullptr;
}

bool ScrollDragController::leavesPanel(Positions side, float dx, float dy) {
    switch (side) {
        // Ten pixels up with 4 to the right pulls out; with 12 to the right it scrolls.
        case Positions::down: return dy >= kPullOutPixels && dx <= std::fabs(dy);
        case Positions::left: return dx >= 0 && dx >= std::fabs(dy);
        default: return false;
    }
}

int ScrollDragController::itemNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Item";
    // At most six digits pass, which keeps n at 999999 or below and clear of int overflow.
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > kPrefix.size() + 6) return -1;
    int n = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

int ScrollDragController::catalogueSize() const {
    GameObject* manager = world().find("GameManager");
    auto* cabin = manager ? manager->get<PlaneCabinManager>() : nullptr;
    return cabin ? static_cast<int>(cabin->spriteList.size()) : 0;
}

void ScrollDragController::OnBeginDrag(const PointerEventData& eventData) {
    const float dx = eventData.position.x - eventData.pressPosition.x;
    const float dy = eventData.pressPosition.y - eventData.position.y;  // screen y grows downwards
    if (!leavesPanel(scrollArea, dx, dy)) return;
    // Only a supply can be pulled out: a gap or the panel itself scrolls as any other drag.
    GameObject* pressed = eventData.pressed;
    const int n = pressed ? itemNumber(pressed->name()) : -1;
    if (n < 0 || n >= catalogueSize()) return;
    if (scroll_) {
        // Otherwise the row could go on moving under the finger while the copy is dragged out.
        scroll_->setScrollingEnabled(false);
        scroll_->stopMovement();
    }
    dragStatus = true;
    dragItem = pressed;
}

void ScrollDragController::OnEndDrag(const PointerEventData&) {
    // Reached after plain scrolls too, where dragStatus was already false.
    if (scroll_) scroll_->setScrollingEnabled(true);
    dragStatus = false;
    dragItem = nullptr;
}

}  // namespace aj
