/*
 * Finds the box colliders under a world point. Each collider caches its inverse matrix and world
 * bounds, and the system holds a packed copy of the bounds, linked to the collider by slot. A
 * query repacks colliders whose objects moved, rejects by packed bounds, then runs the exact
 * local-space test on what is left. A new size or offset on an awake collider is repacked at once,
 * since that is not a move.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/core/world.h"

namespace aj {

void BoxCollider2D::awake() { world().system<PhysicsSystem>().add(*this); }

void BoxCollider2D::onDestroy() { world().system<PhysicsSystem>().remove(*this); }

void BoxCollider2D::setSize(Vec2 s) {
    size_ = s;
    // The cache is keyed on the transform version, which says nothing about size, so the stamp is
    // reset by hand to make refresh rebuild.
    cache_.version = 0;
    if (isAwake()) world().system<PhysicsSystem>().store(*this);  // the packed bounds are stale now
}

void BoxCollider2D::setOffset(Vec2 o) {
    offset_ = o;
    cache_.version = 0;
    if (isAwake()) world().system<PhysicsSystem>().store(*this);
}

void BoxCollider2D::refresh() const {
    const GameObject& o = gameObject();
    if (cache_.version == o.transformVersion()) return;
    const Affine2& m = o.worldMatrix();
    cache_.inverse = m.inverse();
    const Vec2 h{size_.x / 2, size_.y / 2};
    const Vec2 corners[4] = {{offset_.x - h.x, offset_.y - h.y},
                             {offset_.x + h.x, offset_.y - h.y},
                             {offset_.x + h.x, offset_.y + h.y},
                             {offset_.x - h.x, offset_.y + h.y}};
    // Seeded inverted so the first corner replaces both ends. Rotation makes all four corners
    // matter: a 2 by 1 box turned 90 degrees spans 1 in x and 2 in y.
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
    // A unit square turned 45 degrees has bounds of about 0.707 each way, so (0.6, 0.6) passes
    // them, yet it lies 0.85 along a local axis, beyond the half size of 0.5.
    const Vec2 l = cache_.inverse.apply(w);
    constexpr float kSlack = 1e-4f;  // edges count as inside despite rounding
    return std::fabs(l.x - offset_.x) <= size_.x / 2 + kSlack && std::fabs(l.y - offset_.y) <= size_.y / 2 + kSlack;
}

PhysicsSystem::PhysicsSystem(World& w) : world_(w) { w.trackMoves(); }

void PhysicsSystem::add(BoxCollider2D& c) {
    c.slot_ = bounds_.size();
    // Min above max matches no point until store fills in real values. The entry must exist first,
    // because store ignores a collider whose slot does not point back at it.
    bounds_.push_back({0, 0, -1, -1, &c});
    store(c);
}

void PhysicsSystem::remove(BoxCollider2D& c) {
    if (c.slot_ >= bounds_.size() || bounds_[c.slot_].collider != &c) return;
    // The last entry fills the gap: with slots 0 to 2, removing 0 moves entry 2 there and sets its
    // slot_ to 0. That changes the scan order, but hits are ranked by before.
    bounds_[c.slot_] = bounds_.back();
    bounds_[c.slot_].collider->slot_ = c.slot_;
    bounds_.pop_back();
}

void PhysicsSystem::store(BoxCollider2D& c) {
    if (c.slot_ >= bounds_.size() || bounds_[c.slot_].collider != &c) return;
    c.refresh();
    Bounds& b = bounds_[c.slot_];
    b.minX = c.cache_.minX;
    b.minY = c.cache_.minY;
    b.maxX = c.cache_.maxX;
    b.maxY = c.cache_.maxY;
}

void PhysicsSystem::sync() {
    // Only the colliders of objects that moved since the last query are looked at.
    world_.takeMovedObjects([&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* box = c->as<BoxCollider2D>()) store(*box);
    });
}

template <class Fn>
void PhysicsSystem::forEachHit(Vec2 p, Fn&& fn) {
    sync();
    // The callback runs during this iteration, so it must not add or remove colliders.
    for (const Bounds& b : bounds_) {
        if (p.x < b.minX || p.x > b.maxX || p.y < b.minY || p.y > b.maxY) continue;
        // Size and offset may have changed without a move; containsPoint re-checks exactly.
        if (b.collider->isActiveAndEnabled() && b.collider->containsPoint(p)) fn(b.collider);
    }
}

namespace {
bool before(const BoxCollider2D* a, const BoxCollider2D* b) {
    const float za = a->gameObject().position().z, zb = b->gameObject().position().z;
    if (za != zb) return za < zb;
    return a->uid() > b->uid();
}
}  // namespace

BoxCollider2D* PhysicsSystem::overlapPoint(Vec2 p) {
    BoxCollider2D* best = nullptr;
    forEachHit(p, [&](BoxCollider2D* c) {
        if (!best || before(c, best)) best = c;
    });
    return best;
}

std::vector<BoxCollider2D*> PhysicsSystem::overlapPointAll(Vec2 p) {
    std::vector<BoxCollider2D*> hits;
    forEachHit(p, [&](BoxCollider2D* c) { hits.push_back(c); });
    std::stable_sort(hits.begin(), hits.end(), before);
    return hits;
}

BoxCollider2D* overlapPoint(World& w, Vec2 p) { return w.system<PhysicsSystem>().overlapPoint(p); }
std::vector<BoxCollider2D*> overlapPointAll(World& w, Vec2 p) { return w.system<PhysicsSystem>().overlapPointAll(p); }

}  // namespace aj
