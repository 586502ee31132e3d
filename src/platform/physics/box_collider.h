#pragma once
// A 2D box collider: a rectangle of `size` around `offset` in the object's local space, so it
// turns and scales with the object. Only enabled colliders on active objects are hit.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/system.h"

namespace aj {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};  ///< local units
    Vec2 offset{};    ///< local units, from the object's pivot

    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& o) : Component(o), size(o.size), offset(o.offset) {}

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("size", &Self::size).field("offset", &Self::offset);
    }

    void awake() override;
    void onDestroy() override;

    /// Whether the world point lies inside the box (edges included).
    bool containsPoint(Vec2 world) const;

private:
    friend class PhysicsSystem;
    struct Cache {
        uint32_t version = 0;
        Affine2 inverse;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    void refresh() const;
    mutable Cache cache_;
};

/// The colliders of a world and its point queries. Hits come in a fixed order: nearest to the
/// camera first (smallest world z), and among equal z the collider created later first (later
/// scene objects are drawn on top).
class PhysicsSystem final : public System {
public:
    explicit PhysicsSystem(World&) {}
    void add(BoxCollider2D& c) { colliders_.push_back(&c); }
    void remove(BoxCollider2D& c);
    BoxCollider2D* overlapPoint(Vec2 world) const;
    std::vector<BoxCollider2D*> overlapPointAll(Vec2 world) const;

private:
    std::vector<BoxCollider2D*> colliders_;  // creation order
};

/// The collider at a world point, or none.
BoxCollider2D* overlapPoint(World& w, Vec2 point);
std::vector<BoxCollider2D*> overlapPointAll(World& w, Vec2 point);

}  // namespace aj
