/*
 * Computes where UI objects lie, from anchors and pivots up to a bounding box in screen pixels. A
 * layout pairs a rect in the object's own space, with the pivot at the origin, with a transform
 * from that space to the canvas. layoutOf recurses up to the outermost canvas and builds each
 * child's layout from its parent's on the way back; nothing is cached, so the cost grows with
 * depth.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace aj {

Rect RectTransform::localRect(Vec2 parentSize) const {
    // The anchors' span of the parent plus sizeDelta: stretched from 0 to 1 in a parent 1000 wide,
    // a sizeDelta of -40 gives 960, and a pivot of 0.5 puts the left edge at -480.
    const float w = (anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::pivotInParent(const Rect& p) const {
    const float minX = p.x + anchorMin.x * p.w, maxX = p.x + anchorMax.x * p.w;
    const float minY = p.y + anchorMin.y * p.h, maxY = p.y + anchorMax.y * p.h;
    return {lerp(minX, maxX, pivot.x) + anchoredPosition.x, lerp(minY, maxY, pivot.y) + anchoredPosition.y};
}

UiLayout canvasLayout(const Canvas& canvas, Vec2 screenSize) {
    const Vec2 s = canvas.size(screenSize);
    return {{-s.x / 2, -s.y / 2, s.x, s.y}, Affine2{}};
}

UiLayout childLayout(const UiLayout& parent, const GameObject& child) {
    const Vec3 lp = child.localPosition();
    const Vec3 ls = child.localScale();
    const float rz = child.localEulerAngles().z;
    UiLayout out;
    Vec2 at{lp.x, lp.y};
    if (const auto* rt = child.get<RectTransform>()) {
        out.rect = rt->localRect({parent.rect.w, parent.rect.h});
        // The object's local position adds to its anchored position, so moving either shifts the
        // element.
        at = at + rt->pivotInParent(parent.rect);
    } else {
        out.rect = parent.rect;
    }
    // The child's own transform applies first, then the parent's, so a parent's scale and rotation
    // carry down to its descendants.
    out.toCanvas = parent.toCanvas * Affine2::trs(at, rz, {ls.x, ls.y});
    return out;
}

UiLayout layoutOf(const GameObject& o, Vec2 screenSize) {
    // Only a canvas with no enabled canvas above it starts a layout; a nested one is laid out like
    // any other child.
    if (const auto* c = o.get<Canvas>(); c && c->enabled() && !(o.parent() && Canvas::of(*o.parent())))
        return canvasLayout(*c, screenSize);
    if (!o.parent() || !Canvas::of(*o.parent())) return {{-50, -50, 100, 100}, Affine2{}};
    return childLayout(layoutOf(*o.parent(), screenSize), o);
}

Rect screenRectOf(const GameObject& o, Vec2 screenSize) {
    const Canvas* canvas = Canvas::of(o);
    if (!canvas) return {};
    const UiLayout l = layoutOf(o, screenSize);
    // All four corners are needed, since after a rotation any of them may be the outermost.
    const Vec2 corners[4] = {{l.rect.x, l.rect.y},
                             {l.rect.x + l.rect.w, l.rect.y},
                             {l.rect.x, l.rect.y + l.rect.h},
                             {l.rect.x + l.rect.w, l.rect.y + l.rect.h}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 s = canvas->canvasToScreen(l.toCanvas.apply(c), screenSize);
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace aj
