// Tap-to-carry in the input base: a tap lifts, a tap on a target carries and drops through the
// same hook a release would, a tap elsewhere or the long wait sends back, drags still drag, and
// a game that takes the lifted thing away ends the lift quietly.
#include "interaction/tap_carry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/autoplay/autoplay.h"
#include "interaction/drop_probe.h"
#include "interaction/id.h"
#include "interaction/input_checker.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/settings/tap_to_carry_mode.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::DropProbe;

// Each test runs on a scene with a DropProbe controller, a ticket resting at (-4, 0, 0.5) and a
// bag that starts at (-7, -4). The probe records drops, drop points and send-backs, so a test can
// tell a judged drop from a plain return.
struct TapCarryTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = DropProbe::registerIn}};
    DropProbe* input = nullptr;
    GameObject* ticket = nullptr;
    GameObject* bag = nullptr;

    void SetUp() override {
        h.loadFixture("interaction/tap_carry.json");
        input = h.get("Controller").get<DropProbe>();
        ticket = &h.get("Ticket");
        bag = &h.get("Bag");
        // The mode is set on this world alone, before the first frame. A second harness that skips
        // this call runs with the mode off even while this one has it on.
        setTapToCarryForRun(h.world());
        h.frame();
    }
    // A lift and a drag both fill currentObject. What tells them apart is objectOnMove, which is
    // false while the thing merely waits in the lift.
    bool lifted(const GameObject* o) const {
        return input->tapCarry().holding() && input->tapCarry().lifted() == o && input->currentObject == o &&
               !input->objectOnMove;
    }
    // Looked up afresh on each call, because the glow comes with a lift and goes with it; null
    // means nothing is glowing.
    GameObject* glow() { return h.find("LiftGlow"); }
    static bool colliderOn(GameObject* o) { return o->get<BoxCollider2D>()->enabled(); }
    /// Sent back as a release over nothing: sliding home, then pickable at rest again.
    void expectSentBackHome(GameObject* o, Vec3 home, Vec3 scale) {
        EXPECT_EQ(input->currentObject, nullptr);
        // Has to be checked before the run below: the slide home takes one second, so after 1.1 s
        // the tween is over and only the resting state is left to compare.
        EXPECT_TRUE(isTweening(*o));
        h.run(1.1);
        EXPECT_EQ(o->localPosition(), home);
        EXPECT_EQ(o->localScale(), scale);
        EXPECT_TRUE(colliderOn(o));
        EXPECT_EQ(o->get<SpriteRenderer>()->sortingOrder, InputChecker::kRestingSortingOrder);
    }
};

TEST_F(TapCarryTest, ATapLiftsTheThingWhereItStandsGrowingAndGlowingWithASoftSound) {
    h.tap({-3.8f, 0.1f});
    ASSERT_TRUE(lifted(ticket));
    EXPECT_TRUE(input->drops.empty());
    EXPECT_EQ(input->sentBack, 0);
    // The tap was 0.2 right of the pivot and 0.1 above it, and neither offset shows up here. The
    // depth stays 0.5 as well, whereas a dragged thing is flattened to 0.
    EXPECT_EQ(ticket->localPosition(), (Vec3{-4, 0, 0.5f}));  // not where the finger left it
    EXPECT_FALSE(colliderOn(ticket));
    EXPECT_EQ(ticket->get<SpriteRenderer>()->sortingOrder, InputChecker::kHeldSortingOrder);

    h.run(0.3);
    // The ticket's own scale is 2, so the lift multiplies that size instead of setting an absolute
    // one.
    EXPECT_NEAR(ticket->localScale().x, 2 * TapCarry::kLiftScale, 1e-4f);
    EXPECT_NEAR(ticket->localScale().y, 2 * TapCarry::kLiftScale, 1e-4f);
    ASSERT_NE(glow(), nullptr);
    const auto* halo = glow()->get<SpriteRenderer>();
    EXPECT_EQ(halo->sprite.name, "glow");
    EXPECT_GT(halo->color.a, 0.4f);
    EXPECT_EQ(halo->sortingOrder, InputChecker::kHeldSortingOrder);
    // Halo and ticket share one sorting order, so depth has to separate them: the larger z lies
    // behind.
    EXPECT_GT(glow()->position().z, ticket->position().z);  // just behind it
    EXPECT_NEAR(glow()->position().x, -4, 1e-4f);
    GameObject* sound = h.find("LiftSound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->get<AudioSource>()->clip.name, TapCarry::kPickClip);
}

TEST_F(TapCarryTest, WithTheModeOffATapIsAReleaseOverNothing) {
    // The fixture's own world already has the mode on, so the off case needs a separate harness
    // that never calls setTapToCarryForRun.
    test::SceneHarness off{{.extraTypes = DropProbe::registerIn}};
    off.loadFixture("interaction/tap_carry.json");
    off.frame();
    off.tap({-4, 0});
    auto* probe = off.get("Controller").get<DropProbe>();
    EXPECT_EQ(probe->currentObject, nullptr);
    EXPECT_EQ(probe->sentBack, 1);
    EXPECT_FALSE(probe->tapCarry().holding());
    EXPECT_EQ(off.find("LiftGlow"), nullptr);
}

TEST_F(TapCarryTest, ATapOnATargetCarriesItThereAndDropsItThroughTheReleaseHook) {
    h.tap({-4, 0});
    h.run(0.3);
    h.tap({3.5f, 0.8f});
    // Stopping halfway proves that the drop waits for the carry to end. The second run adds 0.02
    // s, a little more than one 60 Hz frame, to get past the arrival.
    h.run(TapCarry::kCarrySeconds / 2);
    EXPECT_TRUE(input->drops.empty());  // on its way
    EXPECT_TRUE(input->tapCarry().carrying());
    const Vec2 halfway = ticket->position().xy();
    EXPECT_GT(halfway.x, -4);
    EXPECT_LT(halfway.x, 3.5f);
    h.run(TapCarry::kCarrySeconds / 2 + 0.02);
    EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
    ASSERT_EQ(input->dropPoints.size(), 1u);
    // The machine's centre is (4, 0), yet the drop is recorded at (3.5, 0.8): the pivot travels to
    // the tapped point, not to the middle of the target.
    EXPECT_NEAR(input->dropPoints[0].x, 3.5f, 1e-4f);  // judged at the tapped point, as a pivot there
    EXPECT_NEAR(input->dropPoints[0].y, 0.8f, 1e-4f);
    EXPECT_EQ(input->currentObject, nullptr);
    EXPECT_EQ(input->sentBack, 0);
    EXPECT_EQ(ticket->localScale(), (Vec3{2, 2, 1}));  // its own size when the game gets it
    EXPECT_EQ(ticket->position().z, 0);                // flattened as a dragged thing
    EXPECT_EQ(glow(), nullptr);
}

TEST_F(TapCarryTest, AWrongTargetRefusesItAsAWrongDragWould) {
    h.tap({-4, 0});
    // The second tap follows without a wait, so the growth may still be under way. The ticket must
    // come home at scale 2 all the same, not at some half-grown size.
    h.tap({4, -4.5f});
    h.run(TapCarry::kCarrySeconds + 0.05);
    EXPECT_EQ(input->drops, std::vector<std::string>{"Shelf"});
    EXPECT_EQ(input->sentBack, 1);
    expectSentBackHome(ticket, {-4, 0, 0.5f}, {2, 2, 1});
}

// The shelf in the test above has an ID, so the game judges and refuses it. These three spots
// offer no such target, so the drop hook must stay out of it and drops stays empty.
TEST_F(TapCarryTest, ATapAnywhereElseSendsItBackWithoutJudging) {
    const struct {
        const char* what;
        Vec2 at;
    } cases[] = {{"nothing", {0, -6}}, {"a collider without an ID", {-4, 4}}, {"the lifted thing itself", {-4, 0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter adds up over the cases, so it restarts here. The ticket needs no reset,
        // since expectSentBackHome leaves it at rest and pickable for the next round.
        input->sentBack = 0;
        h.tap({-4, 0});
        ASSERT_TRUE(lifted(ticket));
        h.tap(c.at);
        EXPECT_TRUE(input->drops.empty());
        EXPECT_EQ(input->sentBack, 1);
        EXPECT_EQ(glow(), nullptr);
        expectSentBackHome(ticket, {-4, 0, 0.5f}, {2, 2, 1});
    }
}

TEST_F(TapCarryTest, WithNoTapForEightSecondsItGoesBack) {
    h.tap({-4, 0});
    h.run(TapCarry::kGiveUpSeconds - 0.2);
    EXPECT_TRUE(lifted(ticket));
    // The press starts 0.2 s before the limit and lasts 0.6 s, so it spans the moment the lift
    // gives up. Time-out and release together may cause just one send-back.
    h.press({0, -6});  // a press held too long is no tap either
    h.run(0.6);
    h.release({0, -6});
    EXPECT_EQ(input->sentBack, 1);
    EXPECT_TRUE(input->drops.empty());
    expectSentBackHome(ticket, {-4, 0, 0.5f}, {2, 2, 1});
}

TEST_F(TapCarryTest, DraggingStillWorksWithTheModeOnAndTakesALiftedThingOn) {
    h.press({-4, 0});
    h.dragTo({4, 0});
    h.release();
    EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
    EXPECT_FALSE(input->tapCarry().holding());

    // Lifted, then taken by the finger: it follows at its grab offset and drops at its pivot.
    h.tap({-7, -4});
    ASSERT_TRUE(lifted(bag));
    // Grabbed 0.5 right of the pivot, which stands at x = -7. The finger ends at 4.5, so the
    // pivot, and with it the recorded drop point, ends at 4.
    h.press({-6.5f, -4});
    h.dragTo({4.5f, 0.5f});
    EXPECT_TRUE(input->objectOnMove);
    EXPECT_EQ(glow(), nullptr);
    h.release();
    EXPECT_EQ(input->drops, (std::vector<std::string>{"Machine", "Machine"}));
    EXPECT_NEAR(input->dropPoints[1].x, 4, 1e-3f);
}

TEST_F(TapCarryTest, AThingTheGameMovesKeepsMovingWhileLifted) {
    h.tap({-7, -4});
    ASSERT_TRUE(lifted(bag));
    for (int i = 0; i < 30; ++i) {  // the belt runs on
        // Thirty steps of 0.05 take the belt from -8 to -6.5, and the bag, one unit to its right,
        // from -7 to -5.5. Riding along like this keeps the lift alive, while setting the thing's
        // own local position ends it, as the next test shows.
        h.get("Belt").setPosition({-8 + 0.05f * static_cast<float>(i + 1), -4, 0});
        h.frame();
    }
    EXPECT_TRUE(lifted(bag));
    EXPECT_NEAR(bag->position().x, -5.5f, 1e-3f);
    // The tolerance is just over one belt step of 0.05, so the glow may trail the bag by a frame
    // but no more.
    EXPECT_NEAR(glow()->position().x, -5.5f, 0.06f);  // the glow rides with it
    h.tap({4, 0});
    h.run(TapCarry::kCarrySeconds + 0.05);
    EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
}

TEST_F(TapCarryTest, AGameTakingTheLiftedThingAwayEndsTheLiftQuietly) {
    const struct {
        const char* what;
        std::function<void(DropProbe&, GameObject&)> take;
        // False only where the object is destroyed: the reference to it is dead by then and must
        // not be passed to isTweening.
        bool stillThere;
    } cases[] = {
        {"destroys it", [](DropProbe&, GameObject& o) { o.world().destroy(o); }, false},
        {"hides it", [](DropProbe&, GameObject& o) { o.setActive(false); }, true},
        {"moves it",
         [](DropProbe&, GameObject& o) {
             o.setLocalPosition({3, 3, 0});
         },
         true},
        {"takes it out of play", [](DropProbe&, GameObject& o) { o.get<ID>()->id = IdValue::OutOfPlay; }, true},
        {"takes it out of the hand", [](DropProbe& p, GameObject&) { p.currentObject = nullptr; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, since every way of taking the ticket leaves the scene
        // changed.
        test::SceneHarness g{{.extraTypes = DropProbe::registerIn}};
        g.loadFixture("interaction/tap_carry.json");
        setTapToCarryForRun(g.world());
        g.frame();
        auto* probe = g.get("Controller").get<DropProbe>();
        GameObject& thing = g.get("Ticket");
        g.tap({-4, 0});
        ASSERT_TRUE(probe->tapCarry().holding());
        c.take(*probe, thing);
        // The lift gets one frame to notice the loss; everything checked below must hold by then.
        g.frame();
        EXPECT_FALSE(probe->tapCarry().holding());
        EXPECT_EQ(probe->currentObject, nullptr);
        EXPECT_EQ(g.find("LiftGlow"), nullptr);
        // A tap on the machine would start a carry if any part of the lift had survived.
        g.tap({4, 0});  // no carry, no drop, no send-back
        g.run(0.5);
        EXPECT_TRUE(probe->drops.empty());
        EXPECT_EQ(probe->sentBack, 0);
        if (c.stillThere) {
            EXPECT_FALSE(isTweening(thing));
        }
        g.tap({-7, -4});  // the hand is free for the next thing
        EXPECT_EQ(probe->tapCarry().lifted(), g.find("Bag"));
    }
}

TEST_F(TapCarryTest, ASizeTheGameSetsWhileLiftedIsLeftToTheGame) {
    h.tap({-4, 0});
    h.run(0.05);
    // Set 0.05 s after the tap, while the lift may still be growing the ticket. Neither the growth
    // nor the restoring of the old size on the way home may overwrite it.
    ticket->setLocalScale({3, 3, 1});
    h.tap({0, -6});
    h.run(1.1);
    EXPECT_EQ(ticket->localScale(), (Vec3{3, 3, 1}));
}

TEST_F(TapCarryTest, TheBuiltInFingerCarriesByATapOnTheThingAndATapWhereItsPivotWouldEnd) {
    const struct {
        const char* what;
        std::function<void(AutoplayFinger&)> carry;
        Vec2 dropAt;
    } cases[] = {
        {"pressed at the pivot", [&](AutoplayFinger& f) { f.drag(*ticket, h.get("Machine")); }, {4, 0}},
        {"pressed off the pivot",
         [](AutoplayFinger& f) {
             // The press is (0.5, 0.5) off the ticket's pivot, so a drag ending at (4.5, 1.5)
             // would leave the pivot at (4, 1). That is where the second tap has to go for the
             // same result.
             f.drag(Vec2{-3.5f, 0.5f}, Vec2{4.5f, 1.5f});
         },
         {4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input->drops.clear();
        input->dropPoints.clear();
        AutoplayFinger finger(h.world());
        ASSERT_TRUE(finger.tapsToCarry());
        c.carry(finger);
        int presses = 0;
        Vec2 pressedAt{};
        // The finger can be done while the ticket is still being carried, so the loop also waits
        // for currentObject to clear. The cap of 300 frames, five seconds, stops a carry that
        // never ends.
        for (int f = 0; f < 300 && (finger.busy() || input->currentObject); ++f) {
            finger.tick();
            h.frame();
            const Pointer& p = h.world().pointer();
            if (p.downThisFrame()) ++presses, pressedAt = p.screenPosition();
            if (p.isHeld()) {
                EXPECT_EQ(p.screenPosition(), pressedAt) << "a finger that moves while down drags";
            }
        }
        // One press lifts and one picks the target; a drag would have needed a single press.
        EXPECT_EQ(presses, 2);
        EXPECT_EQ(input->drops, std::vector<std::string>{"Machine"});
        ASSERT_EQ(input->dropPoints.size(), 1u);
        EXPECT_NEAR(input->dropPoints[0].x, c.dropAt.x, 0.02f);
        EXPECT_NEAR(input->dropPoints[0].y, c.dropAt.y, 0.02f);
        h.get("Ticket").setLocalPosition({-4, 0, 0.5f});  // back for the next case
        // An accepted drop leaves the ticket at the machine. It has to be put back and reset to
        // its resting state, or the next case could not pick it up.
        input->ResetCurrentObjectProperties(&h.get("Ticket"));
    }
}

}  // namespace
}  // namespace aj
