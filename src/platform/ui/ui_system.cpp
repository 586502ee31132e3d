/*
 * Turns one pointer into presses, clicks and drags on UI objects. afterUpdate() calls press(),
 * move() and release() as the pointer goes down, travels and comes up. press() finds the top
 * object and remembers the nearest button and the nearest scroll bar or scroll view above it,
 * move() decides whether the gesture becomes a drag, and release() ends the drag or clicks the
 * button. Objects are remembered by id and resolved on each use, because handlers may change the
 * scene between these steps.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace aj {

namespace {

template <class T>
bool has(const GameObject& o) {
    auto* c = o.get<T>();
    return c && c->enabled();
}

// Graphics count only with raycastTarget set, while enabled controls count even without a graphic.
// A graphic that is no control still covers what lies beneath it.
bool takesPresses(const GameObject& o) {
    if (auto* i = o.get<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* r = o.get<RawImage>(); r && r->enabled() && r->raycastTarget) return true;
    if (auto* t = o.get<Text>(); t && t->enabled() && t->raycastTarget) return true;
    return has<Button>(o) || has<Scrollbar>(o) || has<ScrollRect>(o);
}

bool isControl(const GameObject& o) { return has<Button>(o) || has<Scrollbar>(o) || has<ScrollRect>(o); }

/// Nearest object at or above `o` that has a component T.
template <class T>
GameObject* up(GameObject* o) {
    // Disabled components do not count, so the search goes on to the parents past them.
    for (; o; o = o->parent())
        if (has<T>(*o)) return o;
    return nullptr;
}

/// Nearest scroll bar or scroll view at or above `o`.
GameObject* dragTargetAbove(GameObject* o) {
    for (; o; o = o->parent())
        if (has<Scrollbar>(*o) || has<ScrollRect>(*o)) return o;
    return nullptr;
}

}  // namespace

GameObject* UiSystem::hit(Vec2 screen) const {
    GameObject* top = nullptr;
    const Vec2 size = world_.pointer().screenSize();
    walkUi(world_, size, [&](const UiNode& n) {
        // Drawing uses the same walk, so a later node lies on top and the last match wins.
        if (takesPresses(*n.object) && nodeContains(n, screen, size)) top = n.object;
    });
    return top;
}

GameObject* UiSystem::controlAt(Vec2 screen) const {
    for (GameObject* o = hit(screen); o; o = o->parent())
        if (isControl(*o)) return o;
    return nullptr;
}

GameObject* UiSystem::selected() const { return world_.resolve(selected_); }
void UiSystem::setSelected(GameObject* o) { selected_ = o ? o->id() : ObjectId{}; }

void UiSystem::onObjectDestroyed(GameObject& o) {
    // Without its target the drag cannot go on.
    if (o.id() == dragTarget_ && dragging_) dragging_ = false;
}

PointerEventData UiSystem::event(Vec2 at) {
    // The delta is measured from lastAt_, so callers must build the event before they move lastAt_
    // on.
    return {at, pressAt_, at - lastAt_, world_.resolve(pressed_), world_.resolve(dragTarget_)};
}

void UiSystem::afterUpdate(World& w) {
    const Pointer& p = w.pointer();
    if (!p.downThisFrame() && !p.upThisFrame() && !held_) return;  // nothing to do, nothing walked
    const Vec2 at = p.screenPosition();
    if (p.downThisFrame()) press(at);
    else if (held_ && (at.x != lastAt_.x || at.y != lastAt_.y)) move(at);
    if (p.upThisFrame() && held_) release(at);
}

void UiSystem::press(Vec2 at) {
    held_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = at;
    GameObject* top = hit(at);
    pressed_ = top ? top->id() : ObjectId{};
    GameObject* button = up<Button>(top);
    GameObject* drag = dragTargetAbove(top);
    button_ = button ? button->id() : ObjectId{};
    dragTarget_ = drag ? drag->id() : ObjectId{};
    if (button) button->get<Button>()->pressed_ = true;
    // The button is preferred over the scroll view or bar around it; a press on neither leaves the
    // selection as it was.
    if (GameObject* control = button ? button : drag) setSelected(control);
    // Setting dragging_ at once skips the threshold in move() and also keeps release() from
    // clicking a button that is part of the bar.
    if (drag && has<Scrollbar>(*drag) && (!button || button->isDescendantOf(*drag))) {
        // A scroll bar follows the finger at once.
        dragging_ = true;
        drag->get<Scrollbar>()->pressAt(at);
    }
}

void UiSystem::move(Vec2 at) {
    GameObject* target = world_.resolve(dragTarget_);
    if (!target) {
        lastAt_ = at;
        return;
    }
    if (auto* bar = target->get<Scrollbar>(); bar && dragging_) {
        bar->dragTo(at);
    } else if (auto* scroll = target->get<ScrollRect>()) {
        if (!dragging_) {
            const Canvas* canvas = Canvas::of(*target);
            const float k = canvas ? canvas->scaleFactor(world_.pointer().screenSize()) : 1;
            // The threshold is in reference pixels and the pointer in screen pixels: 10 at canvas
            // scale 2 means 20 on screen.
            const float threshold = (eventSystem ? eventSystem->dragThreshold : dragThreshold) * k;
            if ((at - pressAt_).length() <= threshold) return;  // lastAt_ stays at the press
            dragging_ = true;
            if (GameObject* b = world_.resolve(button_))
                if (auto* button = b->get<Button>()) button->pressed_ = false;
            // Once the gesture is a drag, forgetting the button makes sure that release() does not
            // click it.
            button_ = {};
            PointerEventData begin = event(at);
            // Begin reports no movement; the first drag event below carries it.
            begin.delta = {};
            scroll->beginDrag(begin);
            lastAt_ = pressAt_;  // the first drag carries the whole way from the press
        }
        scroll->drag(event(at));
    }
    lastAt_ = at;
}

void UiSystem::release(Vec2 at) {
    held_ = false;
    GameObject* target = world_.resolve(dragTarget_);
    GameObject* buttonObject = world_.resolve(button_);
    if (buttonObject)
        if (auto* b = buttonObject->get<Button>()) b->pressed_ = false;
    if (dragging_ && target) {
        if (auto* scroll = target->get<ScrollRect>(); scroll && scroll->isDragging()) scroll->endDrag(event(at));
    } else if (buttonObject && controlAt(at) == buttonObject) {
        if (auto* b = buttonObject->get<Button>(); b && b->enabled()) b->click();
    }
    dragging_ = false;
    // Cleared last, because event() above still resolves these ids for the end of the drag.
    button_ = dragTarget_ = pressed_ = {};
}

}  // namespace aj
