#include "interaction/input_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/drop_probe.h"
#include "interaction/id.h"
#include "interaction/refused_drop.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::DropProbe;

struct InputCheckerTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = DropProbe::registerIn}};
    DropProbe* input = nullptr;
    GameObject* ticket = nullptr;
    GameObject* stamp = nullptr;

    void SetUp() override {
        h.loadFixture("interaction/drag.json");
        input = h.get("Controller").get<DropProbe>();
        ticket = &h.get("Ticket");
        stamp = &h.get("Stamp");
        h.frame();  // starts
    }
    // Needed where a test sets a pointer frame directly, which takes screen coordinates. The
    // harness's own press, move and release take world points.
    Vec2 screen(Vec2 world) { return Camera::main(h.world())->worldToScreen(world, h.world().pointer().screenSize()); }
    static int order(GameObject* o) { return o->get<SpriteRenderer>()->sortingOrder; }
    static bool colliderOn(GameObject* o) { return o->get<BoxCollider2D>()->enabled(); }
};

// Compares x and y only. Depth is checked separately where it matters.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// The release in the pick-up frame is dropped, not kept for later: the ticket follows the pointer
// until a second release arrives.
TEST_F(InputCheckerTest, AFrameWithPressAndReleaseOnlyPicksUpAndTheObjectStaysHeld) {
    h.world().pointer().setFrame(true, true, screen({-4, 0}));
    h.frame();
    EXPECT_EQ(input->currentObject, ticket);
    EXPECT_TRUE(input->objectOnMove);
    EXPECT_TRUE(input->drops.empty());

    h.moveTo({-1, 1});
    expectNear(ticket->position().xy(), {-1, 1});
    h.release({-1, 1});
    EXPECT_EQ(input->currentObject, nullptr);  // released over nothing: snap-back
    EXPECT_FALSE(input->objectOnMove);
}

// The same double frame with something in hand counts as the release alone. The press is neither a
// second pick-up nor a failed one.
TEST_F(InputCheckerTest, AFrameWithPressAndReleaseWhileHoldingOnlyReleases) {
    h.press({-4, 0});
    h.moveTo({4, 0});
    h.world().pointer().setFrame(true, true, screen({4, 0}));
    h.frame();
    EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
    EXPECT_EQ(input->pickUps, 1);
    EXPECT_EQ(input->pickUpsFailed, 0);
}

// The offset is the press point minus the pivot: (-3.5, 0.5) - (-4, 0) = (0.5, 0.5). Moving
// subtracts it again, so a finger at (0.5, 2.5) puts the pivot at (0, 2). The start position keeps
// its depth of 0.5 for the way back, while the held object lies at 0.
TEST_F(InputCheckerTest, HeldObjectKeepsItsGrabOffsetAndIsFlattenedToZeroDepth) {
    h.press({-3.5f, 0.5f});
    expectNear(input->grapDistance, {0.5f, 0.5f});
    EXPECT_EQ(input->currentObjectStartPos, (Vec3{-4, 0, 0.5f}));
    h.moveTo({0.5f, 2.5f});
    expectNear(ticket->position().xy(), {0, 2});
    EXPECT_EQ(ticket->position().z, 0);
}

TEST_F(InputCheckerTest, TheDropIsJudgedAtTheHeldObjectsPivotNotAtTheFinger) {
    // Grabbed at its right edge: the finger ends beside the machine while the pivot is over it.
    h.press({-3.1f, 0});
    // Grabbed 0.9 right of the pivot, so a finger at 6.2 leaves the pivot at 5.3.
    h.dragTo({6.2f, 0});
    h.release();
    EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
    expectNear(input->rayCheckCacheVectorForObject, {5.3f, 0});

    // The finger over the machine, the pivot short of it: a miss, and the stamp slides back.
    input->drops.clear();
    // The machine took the ticket, so the hand is free for the stamp. Held 0.9 off its pivot, it
    // ends at 3 - 0.9 = 2.1, short of the machine.
    h.press({-3.1f, -4});
    h.dragTo({3, 0});
    h.release();
    EXPECT_TRUE(input->drops.empty());
    EXPECT_EQ(input->currentObject, nullptr);
    EXPECT_TRUE(isTweening(*stamp));
}

// While held, the object is drawn at order 999 with its collider off. The collider comes back only
// when the slide ends, so the two half-second runs look at the middle and the end of it.
TEST_F(InputCheckerTest, SnapBackTakesOneSecondAndLeavesTheObjectPickableAtOrder650) {
    h.press({-4, 0});
    EXPECT_EQ(order(ticket), 999);
    EXPECT_FALSE(colliderOn(ticket));
    h.dragTo({0, 3});
    h.release();
    h.run(0.5);
    EXPECT_FALSE(colliderOn(ticket));  // still sliding: cannot be picked up on the way
    // Halfway between the drop at (0, 3) and home at (-4, 0).
    h.press({-2, 1.5f});               // where it is now
    EXPECT_EQ(input->currentObject, nullptr);
    h.release();
    h.run(0.5);
    EXPECT_EQ(ticket->localPosition(), (Vec3{-4, 0, 0.5f}));
    EXPECT_EQ(order(ticket), 650);  // not the authored 5
    EXPECT_TRUE(colliderOn(ticket));
    h.press({-4, 0});
    EXPECT_EQ(input->currentObject, ticket);
}

TEST_F(InputCheckerTest, AnotherObjectCanBeDraggedWhileTheFirstSlidesBack) {
    h.press({-4, 0});
    h.dragTo({0, 2});
    h.release();
    const Vec3 sliding = ticket->position();
    h.press({-4, -4});
    EXPECT_EQ(input->currentObject, stamp);
    h.run(kShakeSeconds);  // the first shakes where it was let go, then glides
    h.dragTo({0, -2});
    EXPECT_NE(ticket->position(), sliding);  // the first slid on meanwhile
    expectNear(stamp->position().xy(), {0, -2});
    h.run(1);
    EXPECT_EQ(ticket->localPosition(), (Vec3{-4, 0, 0.5f}));
    EXPECT_EQ(order(ticket), 650);
    EXPECT_EQ(order(stamp), 999);
}

// Holding is the controller's state, not the button's. A release made while input is disabled is
// lost, so the ticket stays held and needs another release to be dropped.
TEST_F(InputCheckerTest, DisabledInputFreezesADragAndHidesTheReleaseUntilEnabledAgain) {
    h.press({-4, 0});
    h.dragTo({-2, 0});
    input->disableInput = true;
    h.dragTo({0, 3});
    h.release({0, 3});
    expectNear(ticket->position().xy(), {-2, 0});
    EXPECT_TRUE(input->objectOnMove);
    EXPECT_EQ(input->currentObject, ticket);

    input->disableInput = false;
    h.moveTo({1, 1});
    expectNear(ticket->position().xy(), {1, 1});  // follows again, though the finger is up
    h.press({4, 0});                              // a press while holding is no pick-up
    EXPECT_EQ(input->pickUps, 1);
    h.release({4, 0});
    EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
}

// An accepted drop that keeps the object leaves currentObject set, and that alone blocks new
// pick-ups. Once the controller clears it, the next press takes the stamp.
TEST_F(InputCheckerTest, APressWhileAnObjectIsHeldIsIgnored) {
    input->keepAfterDrop = true;
    h.press({-4, 0});
    h.dragTo({4, 0});
    h.release();
    ASSERT_EQ(input->currentObject, ticket);  // decided: the controller still owns it
    h.press({-4, -4});
    EXPECT_EQ(input->currentObject, ticket);
    EXPECT_EQ(input->pickUps, 1);
    EXPECT_EQ(input->pickUpsFailed, 0);
    h.release();

    input->currentObject = nullptr;
    h.press({-4, -4});
    EXPECT_EQ(input->currentObject, stamp);
}

TEST_F(InputCheckerTest, ObjectsWithoutAnIdAreInvisibleToPressAndRelease) {
    h.press({-4, 4});  // the wall
    h.release();
    h.press({0, -6});  // nothing at all
    h.release();
    // The wall without an id and the empty spot count alike: one failed pick-up each.
    EXPECT_EQ(input->pickUpsFailed, 2);
    EXPECT_FALSE(input->hitObject);

    h.press({-4, 0});
    h.dragTo({-4, 4});
    h.release();
    EXPECT_TRUE(input->drops.empty());
    EXPECT_TRUE(input->hitObject);  // the wall was hit, but it carries no ID: snap-back
    EXPECT_TRUE(isTweening(*ticket));
}

// The base reports any target with an id, and the probe logs the name before it judges the id. The
// shelf therefore appears in the drops although the ticket is sent back, depth included.
TEST_F(InputCheckerTest, ADropOnAnotherKindOfTargetIsTheControllersToRefuse) {
    h.press({-4, 0});
    h.dragTo({4, -4.5f});
    h.release();
    EXPECT_EQ(input->drops, std::vector<std::string>{"Shelf"});
    EXPECT_EQ(input->currentObject, nullptr);
    h.run(1);
    EXPECT_EQ(ticket->localPosition(), (Vec3{-4, 0, 0.5f}));
}

// A refused drop says so where it was let go: the soft sound and a shake on the spot, then the
// glide, still home within the second. The game handing a taken thing back later is no miss.
TEST_F(InputCheckerTest, ARefusedDropShakesWithTheSoftSoundAndALaterSendBackIsQuiet) {
    h.press({-4, 0});
    h.dragTo({4, -4.5f});
    h.release();
    GameObject* sound = h.find("RefusedSound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->get<AudioSource>()->clip.name, kRefusedClip);
    float farthest = 0;
    for (double t = 0; t < kShakeSeconds - 0.05; t += 1.0 / 60) {
        h.frame();
        EXPECT_NEAR(ticket->position().x, 4, 1e-3f) << "still on the spot at " << t;
        farthest = std::max(farthest, std::fabs(ticket->localEulerAngles().z));
    }
    EXPECT_GT(farthest, 3.0f);
    h.run(InputChecker::kSnapBackSeconds - kShakeSeconds + 0.05);
    EXPECT_EQ(ticket->localPosition(), (Vec3{-4, 0, 0.5f}));
    EXPECT_EQ(ticket->localEulerAngles().z, 0);

    input->keepAfterDrop = true;
    h.world().destroy(*sound);
    h.frame();
    h.press({-4, 0});
    h.dragTo({4, 0});
    h.release();
    ASSERT_EQ(input->currentObject, ticket);  // taken and kept
    input->ReleaseCurrentObject();
    h.frame();
    EXPECT_EQ(h.find("RefusedSound"), nullptr);
    EXPECT_LT(ticket->position().x, 3.95f) << "gliding home at once";
    EXPECT_EQ(ticket->localEulerAngles().z, 0) << "no shake";
}

}  // namespace
}  // namespace aj
