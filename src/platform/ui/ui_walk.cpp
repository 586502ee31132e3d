#include "platform/ui/ui_walk.h"

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"

namespace aj {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// Whether `o` clips its descendants: the viewport of a scroll view that clips.
bool clipsChildren(const GameObject& o) {
    if (auto* s = o.get<ScrollRect>(); s && s->clipContent && !s->viewport) return true;
    if (o.parent())
        if (auto* s = o.parent()->get<ScrollRect>(); s && s->clipContent && s->viewport == &o) return true;
    return false;
}

Rect screenBounds(const UiNode& n, Vec2 screenSize) {
    Vec2 c[4];
    nodeCorners(n, n.layout.rect, screenSize, c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void visitTree(const UiNode& node, Vec2 screenSize, FunctionRef<void(const UiNode&)> visit) {
    visit(node);
    std::optional<Rect> clip = node.clip;
    if (clipsChildren(*node.object)) {
        const Rect own = screenBounds(node, screenSize);
        clip = clip ? intersect(*clip, own) : own;
    }
    for (GameObject* child : node.object->children()) {
        if (!child->activeSelf()) continue;
        UiNode c{child, node.canvas, childLayout(node.layout, *child), clip};
        visitTree(c, screenSize, visit);
    }
}

/// Position of `o` among its siblings (the world's roots for a root).
size_t siblingIndex(const World& w, const GameObject& o) {
    const auto& list = o.parent() ? o.parent()->children() : w.roots();
    return static_cast<size_t>(std::find(list.begin(), list.end(), &o) - list.begin());
}

size_t depthOf(const GameObject* o) {
    size_t d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

/// Whether `a` comes before `b` depth first in scene order (a parent before its children).
bool sceneOrderBefore(const World& w, const GameObject* a, const GameObject* b) {
    const size_t depthA = depthOf(a), depthB = depthOf(b);
    for (size_t d = depthA; d > depthB; --d) a = a->parent();
    for (size_t d = depthB; d > depthA; --d) b = b->parent();
    if (a == b) return depthA < depthB;  // one holds the other: the holder first
    while (a->parent() != b->parent()) a = a->parent(), b = b->parent();
    return siblingIndex(w, *a) < siblingIndex(w, *b);
}

}  // namespace

void walkUi(World& w, Vec2 screenSize, FunctionRef<void(const UiNode&)> visit) {
    auto* roots = w.findSystem<ScreenSpaceRoots>();
    if (!roots) return;
    // Canvases draw by sortingOrder, equal ones in scene order. The list is put in that order in
    // place (rarely more than a few, and no copy each frame) only when it is out of it.
    std::vector<ScreenSpaceRoot*>& list = roots->list;
    auto orderOf = [](const ScreenSpaceRoot* r) {
        const auto* c = r->as<Canvas>();
        return c ? c->sortingOrder : 0;
    };
    auto drawsBefore = [&](const ScreenSpaceRoot* a, const ScreenSpaceRoot* b) {
        if (orderOf(a) != orderOf(b)) return orderOf(a) < orderOf(b);
        return sceneOrderBefore(w, &a->gameObject(), &b->gameObject());
    };
    if (!std::is_sorted(list.begin(), list.end(), drawsBefore)) std::sort(list.begin(), list.end(), drawsBefore);
    for (size_t i = 0; i < list.size(); ++i) {
        auto* c = list[i]->as<Canvas>();
        if (!c) continue;
        GameObject& o = c->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy() || !c->enabled() || o.get<Canvas>() != c) continue;
        if (o.parent() && Canvas::of(*o.parent())) continue;  // drawn inside the outer canvas
        visitTree({&o, c, canvasLayout(*c, screenSize), std::nullopt}, screenSize, visit);
    }
}

void nodeCorners(const UiNode& n, const Rect& r, Vec2 screenSize, Vec2 out[4]) {
    const Vec2 local[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (int i = 0; i < 4; ++i) out[i] = n.canvas->canvasToScreen(n.layout.toCanvas.apply(local[i]), screenSize);
}

bool nodeContains(const UiNode& n, Vec2 screen, Vec2 screenSize) {
    if (n.clip && !n.clip->contains(screen)) return false;
    const Vec2 local = n.layout.toCanvas.inverse().apply(n.canvas->screenToCanvas(screen, screenSize));
    return n.layout.rect.contains(local);
}

}  // namespace aj
