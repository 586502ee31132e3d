/*
 * Checks point queries against box colliders: a query takes a world point and returns the front
 * collider there, or the whole list in order. The fixture builds a world and places boxes with
 * position, rotation, scale and size, and the tests then change those through objects, parents or
 * tweens and ask again. Results must follow the current state at each query, including within the
 * frame in which a tween moved something.
 */
#include "platform/physics/box_collider.h"

#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

struct PhysicsTest : ::testing::Test {
    // Declared before w, which is bound to this harness's world during construction; swapping the
    // two would use h before it exists.
    test::SceneHarness h;
    World& w = h.world();
    // The size is in the object's own space, so what a query meets is size times scale, turned by
    // the angle around z.
    BoxCollider2D& box(const char* name, Vec3 pos, Vec2 size, float degrees = 0, Vec3 scale = {1, 1, 1}) {
        GameObject& o = w.create(name);
        o.setPosition(pos);
        o.setLocalEulerAngles({0, 0, degrees});
        o.setLocalScale(scale);
        auto& c = o.add<BoxCollider2D>();
        c.setSize(size);
        return c;
    }
};

TEST_F(PhysicsTest, PointInsideRotatedScaledAndOffsetBoxes) {
    box("rotated", {0, 0, 0}, {4, 1}, 90);             // stands upright: 1 wide, 4 tall
    // Its half width is 1.5, so it spans x from 8.5 to 11.5: 11.4 hits and 11.6 misses. The
    // negative y scale must still give a half height of 1, which 0.9 falls inside.
    box("scaled", {10, 0, 0}, {1, 1}, 0, {3, -2, 1});  // 3 wide, 2 tall, mirrored
    auto& off = box("offset", {20, 0, 0}, {1, 1});
    // The box centre moves to x = 22 while the object stays at 20, so the object's own position is
    // now a miss.
    off.setOffset({2, 0});
    struct Case {
        Vec2 p;
        const char* hit;
    };
    // The point (1.9, 0) would lie inside the first box if its rotation were ignored, as the
    // unturned half width is 2.
    const Case cases[] = {
        {{0, 1.9f}, "rotated"}, {{1.9f, 0}, nullptr}, {{11.4f, 0.9f}, "scaled"}, {{11.6f, 0}, nullptr},
        {{22, 0.4f}, "offset"}, {{20, 0}, nullptr},   {{0, 2}, "rotated"},  // an edge counts
    };
    for (const auto& c : cases) {
        BoxCollider2D* hit = overlapPoint(w, c.p);
        if (c.hit) {
            ASSERT_NE(hit, nullptr) << c.p.x << "," << c.p.y;
            EXPECT_EQ(hit->gameObject().name(), c.hit);
        } else {
            EXPECT_EQ(hit, nullptr) << c.p.x << "," << c.p.y;
        }
    }
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    auto& a = box("a", {0, 0, 0}, {2, 2});
    a.setEnabled(false);
    auto& b = box("b", {5, 0, 0}, {2, 2});
    b.gameObject().setActive(false);
    EXPECT_EQ(overlapPoint(w, {0, 0}), nullptr);
    EXPECT_EQ(overlapPoint(w, {5, 0}), nullptr);
    a.setEnabled(true);
    EXPECT_EQ(overlapPoint(w, {0, 0}), &a);
}

TEST_F(PhysicsTest, OverlapsComeNearestFirstThenLaterCreatedFirst) {
    auto& back = box("back", {0, 0, 5}, {4, 4});
    auto& first = box("first", {0, 0, 0}, {4, 4});
    auto& second = box("second", {0, 0, 0}, {4, 4});
    auto& front = box("front", {0, 0, -1}, {4, 4});
    EXPECT_EQ(overlapPoint(w, {0, 0}), &front);
    // A lower z is nearer, so -1 comes first and 5 last. The two boxes at z 0 tie, and the one
    // created later wins.
    EXPECT_EQ(overlapPointAll(w, {0, 0}), (std::vector<BoxCollider2D*>{&front, &second, &first, &back}));
}

TEST_F(PhysicsTest, MovedOrResizedColliderIsFoundWhereItNowIs) {
    auto& a = box("a", {0, 0, 0}, {1, 1});
    EXPECT_EQ(overlapPoint(w, {0, 0}), &a);
    a.gameObject().setPosition({3, 3, 0});
    EXPECT_EQ(overlapPoint(w, {0, 0}), nullptr);
    EXPECT_EQ(overlapPoint(w, {3, 3}), &a);
    a.setSize({4, 1});
    // With width 4 around x = 3 the box reaches from 1 to 5, so 4.9 is inside only if the new size
    // is used.
    EXPECT_EQ(overlapPoint(w, {4.9f, 3}), &a);
    GameObject& parent = w.create("parent");
    a.gameObject().setParent(&parent);
    parent.setPosition({10, 0, 0});
    // The collider's own object is not touched here: it sat at (3, 3) when attached, and moving
    // the parent by 10 carries it to (13, 3).
    EXPECT_EQ(overlapPoint(w, {13, 3}), &a);
    w.destroy(a.gameObject());
    h.frame();
    EXPECT_EQ(overlapPoint(w, {13, 3}), nullptr);
}

// Tweens move objects after the updates; a late update of that same frame must already find
// them at their new place, whether the tween moved the object itself, its parent or its scale.
// Each query first happens before the tween, so the move is seen afresh, not at a first look.
TEST_F(PhysicsTest, ColliderChangedByATweenIsFoundThereInTheSameFrame) {
    // Runs the query from lateUpdate and keeps the answer, because a check after the frame could
    // not tell when the collider was brought up to date.
    struct LateProbe : Component {
        Vec2 at{};
        BoxCollider2D* seen = nullptr;
        void lateUpdate() override { seen = overlapPoint(world(), at); }
    };
    enum class Tweened { Object, Parent, Scale };
    struct Case {
        Tweened what;
        Vec2 nowInside, nowOutside;
    };
    // In the scale case the half width grows from 0.5 to 2, so 1.5 goes from outside to inside
    // while 2.5 stays outside.
    const Case cases[] = {
        {Tweened::Object, {5, 0}, {0, 0}},
        {Tweened::Parent, {5.2f, 0}, {0, 0}},
        {Tweened::Scale, {1.5f, 0}, {2.5f, 0}},  // grows from 1 to 4 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        GameObject& parent = w.create("parent");
        auto& a = box("a", {0, 0, 0}, {1, 1});
        a.gameObject().setParent(&parent);
        auto& probe = w.create("probe").add<LateProbe>();
        probe.at = c.nowInside;
        EXPECT_EQ(overlapPoint(w, {0, 0}), &a);
        EXPECT_NE(overlapPoint(w, c.nowInside), &a);
        // Short enough to finish within the single frame run below.
        const TweenDef quick{.duration = 0.001f, .ease = Ease::Linear};
        if (c.what == Tweened::Object) moveTo(a.gameObject(), {5, 0, 0}, quick);
        if (c.what == Tweened::Parent) moveTo(parent, {5.2f, 0, 0}, quick);
        if (c.what == Tweened::Scale) scaleTo(a.gameObject(), {4, 1, 1}, quick);
        h.frame();
        EXPECT_EQ(probe.seen, &a);
        EXPECT_EQ(overlapPoint(w, c.nowInside), &a);
        EXPECT_NE(overlapPoint(w, c.nowOutside), &a);
        w.destroy(parent);
        // The probe has no parent, so it needs a destroy call of its own.
        w.destroy(probe.gameObject());
        h.frame();
    }
}

}  // namespace
}  // namespace aj
