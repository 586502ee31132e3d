/*
 * Moves a content rectangle inside a view and keeps its edges from leaving gaps there. Drags,
 * gliding, scroll bars and setNormalizedPosition() all go through moveContent(), which shifts the
 * content, measures it in the view's local space, pushes it back where needed and updates the
 * bars. A drag also builds up velocity_, which update() spends once dragging_ is off. Pointer
 * events arrive as begin, drag and end, and fire() hands each one to the named handlers and then
 * to the code listeners.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace aj {

namespace {
/// Bounds of `o`'s rect in the local space of the layout `view`.
Rect rectIn(const UiLayout& view, const GameObject& o, Vec2 screenSize) {
    const UiLayout l = layoutOf(o, screenSize);
    const Affine2 m = view.toCanvas.inverse() * l.toCanvas;
    const Vec2 a = m.apply({l.rect.x, l.rect.y}), b = m.apply({l.rect.x + l.rect.w, l.rect.y + l.rect.h});
    // A negative scale can swap the two corners, so the minimum and the absolute difference keep
    // the size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

/// How far content must move along one axis so it covers the view (or sits at its start).
float overshoot(float viewMin, float viewSize, float contentMin, float contentSize) {
    // Content that fits has no room to scroll and is pinned to the view's low edge, left or
    // bottom.
    if (contentSize <= viewSize) return viewMin - contentMin;
    if (contentMin > viewMin) return viewMin - contentMin;
    // With a view of 0..100 and content at -250..50 this gives 50, which brings the content's end
    // back to 100.
    if (contentMin + contentSize < viewMin + viewSize) return viewMin + viewSize - contentMin - contentSize;
    return 0;
}
}  // namespace

void ScrollRect::start() {
    if (horizontalScrollbar) horizontalScrollbar->linked_ = this;
    if (verticalScrollbar) verticalScrollbar->linked_ = this;
    // A zero move still runs the edge correction and gives the bars their first size and value.
    moveContent({});
}

void ScrollRect::update() {
    // During a drag, drag() moves the content itself; gliding as well would move it twice.
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = world().time().unscaledDeltaTime;
    // Raising the rate to the power of dt makes the slowdown independent of frame rate: 0.135 at
    // 60 frames a second keeps about 0.967 per frame, which multiplies to 0.135 over a second.
    const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity_ = velocity_ * keep;
    // The decay alone never reaches zero, so a glide below 1 reference pixel per second is ended
    // here.
    if (velocity_.length() < 1) velocity_ = {};
    moveContent(velocity_ * dt);
}

void ScrollRect::setScrollingEnabled(bool on) {
    scrollingEnabled = on;
    // update() does not look at scrollingEnabled, so a running glide has to be stopped here.
    if (!on) velocity_ = {};
}

void ScrollRect::moveContent(Vec2 delta) {
    auto* rt = content ? content->get<RectTransform>() : nullptr;
    if (!rt || !Canvas::of(gameObject())) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // The shift is written before measuring, because layoutOf() below has to see the new position.
    rt->anchoredPosition = rt->anchoredPosition + delta;
    const Vec2 screen = world().pointer().screenSize();
    const GameObject& view = viewport ? *viewport : gameObject();
    const UiLayout v = layoutOf(view, screen);
    const Rect c = rectIn(v, *content, screen);
    Vec2 fix{};
    if (horizontal) fix.x = overshoot(v.rect.x, v.rect.w, c.x, c.w);
    if (vertical) fix.y = overshoot(v.rect.y, v.rect.h, c.y, c.h);
    rt->anchoredPosition = rt->anchoredPosition + fix;
    // An axis that was pushed back has reached its edge and loses its speed; the other axis glides
    // on.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    syncScrollbars();
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content || !Canvas::of(gameObject())) return {};
    const Vec2 screen = world().pointer().screenSize();
    const UiLayout v = layoutOf(viewport ? *viewport : gameObject(), screen);
    const Rect c = rectIn(v, *content, screen);
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // With a view of 100 and content of 300 that starts 50 before the view, this is 50 / 200 =
        // 0.25.
        return contentSize > viewSize ? std::clamp((viewMin - contentMin) / (contentSize - viewSize), 0.0f, 1.0f)
                                      : 0.0f;
    };
    return {axis(v.rect.x, v.rect.w, c.x, c.w), axis(v.rect.y, v.rect.h, c.y, c.h)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    if (!content || !Canvas::of(gameObject())) return;
    const Vec2 screen = world().pointer().screenSize();
    const UiLayout v = layoutOf(viewport ? *viewport : gameObject(), screen);
    const Rect c = rectIn(v, *content, screen);
    // The inverse of normalizedPosition(): the wanted content edge minus the present one. For 0.25
    // with 200 to spare, the content's edge goes 50 before the view's.
    const float dx = (v.rect.x - std::clamp(p.x, 0.0f, 1.0f) * std::max(0.0f, c.w - v.rect.w)) - c.x;
    const float dy = (v.rect.y - std::clamp(p.y, 0.0f, 1.0f) * std::max(0.0f, c.h - v.rect.h)) - c.y;
    moveContent({dx, dy});
}

// Called from moveContent(), which has already made sure that content and a canvas exist.
void ScrollRect::syncScrollbars() {
    if (!horizontalScrollbar && !verticalScrollbar) return;
    const Vec2 p = normalizedPosition();
    const Vec2 screen = world().pointer().screenSize();
    const UiLayout v = layoutOf(viewport ? *viewport : gameObject(), screen);
    const Rect c = rectIn(v, *content, screen);
    if (horizontalScrollbar) {
        horizontalScrollbar->size = c.w > 0 ? std::min(1.0f, v.rect.w / c.w) : 1;
        // The size is set first because this call places the handle from it. The quiet setter
        // keeps the bar from calling back into onScrollbar().
        horizontalScrollbar->setValueQuietly(p.x);
    }
    if (verticalScrollbar) {
        verticalScrollbar->size = c.h > 0 ? std::min(1.0f, v.rect.h / c.h) : 1;
        verticalScrollbar->setValueQuietly(p.y);
    }
}

void ScrollRect::onScrollbar(float value, bool horizontalBar) {
    // Starting from the present position leaves the other axis where it is.
    Vec2 p = normalizedPosition();
    (horizontalBar ? p.x : p.y) = value;
    velocity_ = {};
    setNormalizedPosition(p);
}

int ScrollRect::addDragListener(DragPhase phase, DragListener fn) {
    // Ids count up from 1 and are not reused, so an old id cannot remove a later listener.
    listeners_.push_back({nextListener_, phase, std::move(fn)});
    return nextListener_++;
}

void ScrollRect::removeDragListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ScrollRect::fire(DragPhase phase, const PointerEventData& e) {
    last_ = e;
    const auto& list = phase == DragPhase::Begin ? onBeginDrag : phase == DragPhase::Drag ? onDrag : onEndDrag;
    const auto handlers = list;  // a handler may change the lists
    for (const auto& h : handlers) world().send(h.target, h.method, e.pressed);
    // Copied for the same reason; a listener removed during the event still gets this one.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l.phase == phase) l.fn(e);
}

void ScrollRect::beginDrag(const PointerEventData& e) {
    dragging_ = true;
    velocity_ = {};
    fire(DragPhase::Begin, e);
}

void ScrollRect::drag(const PointerEventData& e) {
    if (scrollingEnabled) {
        const Canvas* canvas = Canvas::of(gameObject());
        const float k = canvas ? canvas->scaleFactor(world().pointer().screenSize()) : 1;
        const Vec2 d{e.delta.x / k, -e.delta.y / k};  // screen y runs down, canvas y up
        moveContent(d);
        // The floor on dt avoids a division by zero. Half the old speed is mixed with half the new
        // to smooth jitter: from rest, 5 pixels in 0.02 s is 250 per second and gives 125.
        const float dt = std::max(world().time().unscaledDeltaTime, 1e-4f);
        velocity_ = velocity_ * 0.5f + d * (0.5f / dt);
    }
    fire(DragPhase::Drag, e);
}

void ScrollRect::endDrag(const PointerEventData& e) {
    dragging_ = false;
    // Otherwise velocity_ is kept, and update() glides with it from now on.
    if (!inertia || !scrollingEnabled) velocity_ = {};
    fire(DragPhase::End, e);
}

}  // namespace aj
