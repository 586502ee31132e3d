#pragma once
// A 2D box collider: a rectangle of `size` around `offset` in the object's local space, so it
// turns and scales with the object. Only enabled colliders on active objects are hit.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_id.h"
#include "platform/core/registry.h"
#include "platform/core/system.h"

namespace aj {

class BoxCollider2D final : public Component {
public:
    BoxCollider2D() = default;

    /// Local units.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    /// Local units, from the object's pivot.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("size", &Self::size_).field("offset", &Self::offset_);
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
    Vec2 size_{1, 1};
    Vec2 offset_{};
    mutable Cache cache_;
    size_t slot_ = 0;  // index in the physics system's bounds
};

/// The colliders of a world and its point queries. Hits come in a fixed order: nearest to the
/// camera first (smallest world z), and among equal z the collider created later first (later
/// scene objects are drawn on top).
class PhysicsSystem final : public System {
public:
    /// Asks the world to list moved objects, so a query refreshes only their bounds.
    explicit PhysicsSystem(World& w);
    void add(BoxCollider2D& c);
    void remove(BoxCollider2D& c);
    /// Packs the collider's bounds where it is now.
    void store(BoxCollider2D& c);
    BoxCollider2D* overlapPoint(Vec2 world);
    std::vector<BoxCollider2D*> overlapPointAll(Vec2 world);

private:
    /// World bounds of every collider, packed so a query scans them without touching objects.
    struct Bounds {
        float minX, minY, maxX, maxY;
        BoxCollider2D* collider;
    };
    void sync();
    template <class Fn>
    void forEachHit(Vec2 p, Fn&& fn);
    World& world_;
    std::vector<Bounds> bounds_;
};

/// Result of a point query: the collider's object, if any, and where it was asked.
struct RayHit2D {
    ObjectId object;  ///< generation handle: a hit kept after its object is gone resolves to none
    Vec2 point{};
    explicit operator bool() const { return object.valid(); }
};

/// The collider at a world point, or none.
BoxCollider2D* overlapPoint(World& w, Vec2 point);
std::vector<BoxCollider2D*> overlapPointAll(World& w, Vec2 point);

}  // namespace aj
