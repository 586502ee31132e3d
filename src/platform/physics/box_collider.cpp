#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/core/world.h"

namespace aj {

void BoxCollider2D::awake() { world().system<PhysicsSystem>().add(*this); }

void BoxCollider2D::onDestroy() { world().system<PhysicsSystem>().remove(*this); }

void BoxCollider2D::refresh() const {
    const GameObject& o = gameObject();
    if (cache_.version == o.transformVersion()) return;
    const Affine2& m = o.worldMatrix();
    cache_.inverse = m.inverse();
    const Vec2 h{size.x / 2, size.y / 2};
    const Vec2 corners[4] = {{offset.x - h.x, offset.y - h.y}, {offset.x + h.x, offset.y - h.y},
                             {offset.x + h.x, offset.y + h.y}, {offset.x - h.x, offset.y + h.y}};
    cache_.minX = cache_.minY = 1e30f;
    cache_.maxX = cache_.maxY = -1e30f;
    for (const Vec2& c : corners) {
        const Vec2 p = m.apply(c);
        cache_.minX = std::min(cache_.minX, p.x);
        cache_.maxX = std::max(cache_.maxX, p.x);
        cache_.minY = std::min(cache_.minY, p.y);
        cache_.maxY = std::max(cache_.maxY, p.y);
    }
    cache_.version = o.transformVersion();
}

bool BoxCollider2D::containsPoint(Vec2 w) const {
    refresh();
    if (w.x < cache_.minX || w.x > cache_.maxX || w.y < cache_.minY || w.y > cache_.maxY) return false;
    const Vec2 l = cache_.inverse.apply(w);
    constexpr float kSlack = 1e-4f;  // edges count as inside despite rounding
    return std::fabs(l.x - offset.x) <= size.x / 2 + kSlack && std::fabs(l.y - offset.y) <= size.y / 2 + kSlack;
}

void PhysicsSystem::remove(BoxCollider2D& c) { std::erase(colliders_, &c); }

namespace {
bool before(const BoxCollider2D* a, const BoxCollider2D* b) {
    const float za = a->gameObject().position().z, zb = b->gameObject().position().z;
    if (za != zb) return za < zb;
    return a->uid() > b->uid();
}
}  // namespace

BoxCollider2D* PhysicsSystem::overlapPoint(Vec2 p) const {
    BoxCollider2D* best = nullptr;
    for (BoxCollider2D* c : colliders_) {
        if (!c->isActiveAndEnabled() || !c->containsPoint(p)) continue;
        if (!best || before(c, best)) best = c;
    }
    return best;
}

std::vector<BoxCollider2D*> PhysicsSystem::overlapPointAll(Vec2 p) const {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : colliders_)
        if (c->isActiveAndEnabled() && c->containsPoint(p)) hits.push_back(c);
    std::stable_sort(hits.begin(), hits.end(), before);
    return hits;
}

BoxCollider2D* overlapPoint(World& w, Vec2 p) { return w.system<PhysicsSystem>().overlapPoint(p); }
std::vector<BoxCollider2D*> overlapPointAll(World& w, Vec2 p) { return w.system<PhysicsSystem>().overlapPointAll(p); }

}  // namespace aj
