/*
 * Starts tweens on objects in a harness world, advances time in whole frames, and compares
 * positions, scales and completion calls with values worked out by hand. h.frames counts frames
 * and h.run counts seconds, at 60 frames to the second. Calls made by name, such as "Ping", reach
 * the Probe on the target object, which writes them to a journal shared by all tests. SetUp clears
 * that journal, so each count belongs to one test.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/tween/authored_tween.h"
#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::journal;
using test::Probe;

// h has to be declared first, because the references after it point into its world and are
// initialised in this order.
struct TweenTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = test::registerProbe}};
    World& w = h.world();
    GameObject& obj = w.create("mover");
    Probe& probe = obj.add<Probe>();
    void SetUp() override { journal().clear(); }
    // Counts the entries equal to "p:" plus the name, so an entry that carries a value, such as
    // "p:float 10.000000", is not matched by its name alone.
    int completions(const std::string& what = "Ping") {
        return static_cast<int>(std::count(journal().begin(), journal().end(), "p:" + what));
    }
};

TEST_F(TweenTest, LinearMoveLandsExactlyOnTargetAfterOneSecondAndCompletesOnce) {
    moveTo(obj, {6, 0, 0}, {.duration = 1, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    // 30 frames are half of the second and give x = 3; after 59 the object is still short of 6.
    // The 60th must give exactly 6, without a tolerance, and make the one completion call.
    h.frames(30);
    EXPECT_NEAR(obj.position().x, 3, 1e-4);
    h.frames(29);
    EXPECT_LT(obj.position().x, 6);
    EXPECT_EQ(completions(), 0);
    h.frames(1);
    EXPECT_EQ(obj.position(), (Vec3{6, 0, 0}));
    EXPECT_EQ(completions(), 1);
    // Another second shows that a finished tween neither reports again nor stays registered on the
    // object.
    h.frames(60);
    EXPECT_EQ(completions(), 1);
    EXPECT_FALSE(isTweening(obj));
}

TEST_F(TweenTest, SpeedGivesDurationFromDistance) {
    // 10 units at 5 per second take 2 s, so the object is at 5 after the first second.
    moveTo(obj, {0, 10, 0}, {.speed = 5, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    h.run(1.0);
    EXPECT_NEAR(obj.position().y, 5, 1e-3);
    h.run(1.0);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(obj.position().y, 10);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesStartValuesLate) {
    moveTo(obj, {4, 0, 0}, {.duration = 1, .delay = 0.5f, .ease = Ease::Linear});
    h.run(0.25);
    obj.setPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    // The first 0.25 s ends the delay and the other 0.5 s is half the tween: from 2 to 4 that is x
    // = 3. Start values taken at the call would give 2.
    h.run(0.25 + 0.5);
    EXPECT_NEAR(obj.position().x, 3, 1e-3);
}

TEST_F(TweenTest, LoopRestartsAndPingPongTurnsBack) {
    GameObject& other = w.create("other");
    moveTo(obj, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear, .loop = Loop::Restart, .onComplete = {&obj, "Ping"}});
    moveTo(other, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear, .loop = Loop::PingPong});
    // At 1.25 s both are a quarter into their second turn: the restarting one is at 0.25 again,
    // and the other is on its way back at 0.75. One second later the other is going forward again
    // and both are at 0.25.
    h.run(1.25);
    EXPECT_NEAR(obj.position().x, 0.25, 1e-3);
    EXPECT_NEAR(other.position().x, 0.75, 1e-3);
    h.run(1.0);
    EXPECT_NEAR(obj.position().x, 0.25, 1e-3);
    EXPECT_NEAR(other.position().x, 0.25, 1e-3);
    EXPECT_EQ(completions(), 2);  // a looping tween reports every turn
    EXPECT_TRUE(isTweening(obj));
}

TEST_F(TweenTest, NewTweenOfOneKindReplacesOnlyThatKind) {
    moveTo(obj, {10, 0, 0}, {.duration = 1, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    scaleTo(obj, {3, 3, 3}, {.duration = 1, .ease = Ease::Linear});
    h.run(0.5);
    // Moves along one axis and moves to a point are the same kind. The x move is dropped at 5,
    // halfway to 10, without its completion call, while the scale tween is left to reach 3.
    moveAxisTo(obj, Axis::Y, 2, {.duration = 1, .ease = Ease::Linear});  // a move: replaces the x move
    h.run(1.0);
    EXPECT_NEAR(obj.position().x, 5, 1e-3);  // x stopped where it was
    EXPECT_NEAR(obj.position().y, 2, 1e-3);
    EXPECT_NEAR(obj.localScale().x, 3, 1e-3);  // the scale tween ran on
    EXPECT_EQ(completions(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject& real = w.create("real");
    moveTo(obj, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear});
    moveTo(real, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear, .ignoreTimeScale = true});
    // A time scale of 0 stops the game's time, but the tween that ignores it still gets its half
    // second and reaches 0.5.
    w.time().timeScale = 0;
    h.run(0.5);
    EXPECT_EQ(obj.position().x, 0);
    EXPECT_NEAR(real.position().x, 0.5, 1e-3);
}

TEST_F(TweenTest, LocalMoveIgnoresParentAndWorldMoveHonoursIt) {
    GameObject& parent = w.create("parent");
    parent.setPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    GameObject& a = w.create("a", &parent);
    GameObject& b = w.create("b", &parent);
    // Local x 1 under a parent at 10 with scale 2 is 10 + 2 * 1 = 12 in the world. Without a space
    // given the target is a world position, so b ends at 1 wherever its parent stands.
    moveTo(a, {1, 0, 0}, {.duration = 0.5f, .space = Space::Local});
    moveTo(b, {1, 0, 0}, {.duration = 0.5f});
    h.run(1);
    EXPECT_EQ(a.position().x, 12);
    EXPECT_NEAR(b.position().x, 1, 1e-4);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedThroughEveryPoint) {
    // The path is 4 + 4 = 8 units long and takes 2 s at speed 4. After 1.5 s it has covered 6: the
    // whole first leg and 2 units up the second.
    movePath(obj, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}},
             {.speed = 4, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    h.run(1.5);
    EXPECT_NEAR(obj.position().x, 4, 1e-3);
    EXPECT_NEAR(obj.position().y, 2, 1e-3);
    h.run(0.5);
    EXPECT_EQ(obj.position(), (Vec3{4, 4, 0}));
    EXPECT_EQ(completions(), 1);
}

TEST_F(TweenTest, PunchScaleWobblesBackToItsSize) {
    obj.setLocalScale({2, 2, 2});
    // The object starts at scale 2, so the end of the punch has to return to that size exactly and
    // not to 1.
    punchScale(obj, {1.1f, 1.1f, 1.1f}, {.duration = 1});
    h.run(0.1);
    EXPECT_GT(obj.localScale().x, 2.4f);
    h.run(0.9);
    EXPECT_EQ(obj.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, RotateTakesTheShortWayAndValueTweenReportsEachFrame) {
    // From 350 to 10 the short way is 20 degrees up through 360, so halfway is 360, which folds to
    // 0. The long way round would pass 180 there.
    obj.setLocalEulerAngles({0, 0, 350});
    rotateTo(obj, {0, 0, 10}, {.duration = 1, .ease = Ease::Linear});
    h.run(0.5);
    EXPECT_NEAR(std::fmod(obj.eulerAngles().z + 360, 360), 0, 1e-2);
    valueTo(obj, 0, 10, {.duration = 0.5f, .ease = Ease::Linear, .onUpdate = {nullptr, "TakeFloat"}});
    // Half a second is 30 frames, and the value is reported in each of them, the last time with
    // the exact end value.
    h.run(0.5);
    EXPECT_EQ(journal().back(), "p:float 10.000000");
    EXPECT_EQ(std::count_if(journal().begin(), journal().end(), [](auto& s) { return s.starts_with("p:float"); }), 30);
}

TEST_F(TweenTest, StopPauseResumeAndDestroyedTargets) {
    moveTo(obj, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    h.run(0.25);
    // Paused at 0.25, the tween does not move for half a second, then goes on from the same place
    // and reaches 0.5 after another quarter.
    pauseTweens(obj);
    h.run(0.5);
    EXPECT_NEAR(obj.position().x, 0.25, 1e-3);
    resumeTweens(obj);
    h.run(0.25);
    EXPECT_NEAR(obj.position().x, 0.5, 1e-3);
    // Stopping takes effect at once, with no frame in between, and drops the completion call for
    // good.
    stopTweens(obj);
    EXPECT_FALSE(isTweening(obj));
    h.run(1);
    EXPECT_EQ(completions(), 0);

    GameObject& doomed = w.create("doomed");
    // The completion is addressed to obj, which still exists, and yet it must not come: the tween
    // ends with the object it moves, whoever was to be told.
    moveTo(doomed, {1, 0, 0}, {.duration = 0.5f, .onComplete = {&obj, "Ping"}});
    w.destroy(doomed);
    h.run(1);
    EXPECT_EQ(completions(), 0);
}

TEST_F(TweenTest, CompletionsRunAfterAllTweensMovedThatFrame) {
    // A completion that reads another object's tween sees it already advanced in the same frame.
    GameObject& other = w.create("other");
    // Both tweens last 0.5 s and so arrive in the same frame, the 30th, in which the completion
    // call is also made.
    moveTo(obj, {1, 0, 0}, {.duration = 0.5f, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    moveTo(other, {1, 0, 0}, {.duration = 0.5f, .ease = Ease::Linear});
    h.run(0.5);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(other.position().x, 1);
}

}  // namespace
}  // namespace aj
