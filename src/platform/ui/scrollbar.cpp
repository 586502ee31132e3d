/*
 * Turns a pointer position into a value of 0..1 and shows that value by anchoring the handle
 * inside the bar. pressAt() and dragTo() map the pointer through along() and valueFor() into
 * setValue(), which places the handle, moves the linked scroll view and then calls the handlers.
 * The scroll view reports its own movement through setValueQuietly(), which stops the two from
 * calling each other in a loop.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace aj {

namespace {
bool reversed(ScrollbarDirection d) {
    return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
}  // namespace

void Scrollbar::setValueQuietly(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    placeHandle();
}

void Scrollbar::setValue(float v) {
    const float before = value;
    setValueQuietly(v);
    if (value == before) return;
    if (linked_) linked_->onScrollbar(value, isHorizontal());
    const auto handlers = onValueChanged;
    // The linked view may have written value back by now, so handlers get the corrected number.
    for (const auto& h : handlers) world().send(h.target, h.method, value);
}

void Scrollbar::placeHandle() {
    auto* rt = handle ? handle->get<RectTransform>() : nullptr;
    if (!rt) return;
    const float s = std::clamp(size, 0.0f, 1.0f);
    // The handle's low edge travels over the part it does not cover: value 0.5 and size 0.2 give
    // anchors 0.4..0.6.
    float lo = value * (1 - s);
    if (reversed(direction)) lo = (1 - value) * (1 - s);
    if (isHorizontal()) {
        rt->anchorMin = {lo, 0};
        rt->anchorMax = {lo + s, 1};
    } else {
        rt->anchorMin = {0, lo};
        rt->anchorMax = {1, lo + s};
    }
    rt->sizeDelta = {};
    rt->anchoredPosition = {};
}

float Scrollbar::along(Vec2 screen) const {
    const Canvas* canvas = Canvas::of(gameObject());
    if (!canvas) return 0;
    const Vec2 screenSize = world().pointer().screenSize();
    const UiLayout l = layoutOf(gameObject(), screenSize);
    const Vec2 local = l.toCanvas.inverse().apply(canvas->screenToCanvas(screen, screenSize));
    float t = isHorizontal() ? (l.rect.w > 0 ? (local.x - l.rect.x) / l.rect.w : 0)
                             : (l.rect.h > 0 ? (local.y - l.rect.y) / l.rect.h : 0);
    // Flipped so that the result grows with value in all four directions, as valueFor() and
    // pressAt() expect.
    return reversed(direction) ? 1 - t : t;
}

float Scrollbar::valueFor(float t) const {
    const float s = std::clamp(size, 0.0f, 1.0f);
    // A handle that fills the bar has no travel, and 1 - s would divide by zero.
    if (s >= 1) return 0;
    return std::clamp((t - grab_ - s / 2) / (1 - s), 0.0f, 1.0f);
}

void Scrollbar::pressAt(Vec2 screen) {
    if (!interactable) return;
    const float s = std::clamp(size, 0.0f, 1.0f);
    const float t = along(screen);
    const float centre = value * (1 - s) + s / 2;
    // With value 0.5 and size 0.2, a press at 0.55 stores 0.05 and the value stays 0.5; a press at
    // 0.9 misses the handle, stores 0 and gives 1.
    grab_ = std::fabs(t - centre) <= s / 2 ? t - centre : 0;
    setValue(valueFor(t));
}

void Scrollbar::dragTo(Vec2 screen) {
    if (interactable) setValue(valueFor(along(screen)));
}

}  // namespace aj
