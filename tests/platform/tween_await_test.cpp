// Timed sequences waiting on tweens: how the wait ends, and when.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/tween/tween.h"
#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

/// Waits on one tween and writes down how and in which frame the wait ended.
class Waiter : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    // Empty while the routine is still waiting, so the tests use it both as the sign that the wait
    // is over and as the answer.
    std::optional<TweenResult> result;
    long long resumedFrame = -1;

    // Both fields are written in the same resumption, so resumedFrame is the frame in which the
    // wait ended, not the one in which it began.
    Routine Await(TweenHandle h) {
        result = co_await h;
        resumedFrame = world().time().frame;
    }
};

// The members are initialised in the order they are declared, and the references point into the
// world owned by h. The harness therefore has to stay first.
struct TweenAwaitTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = [](Registry& r) {
        test::registerProbe(r);
        r.add<Waiter>("Waiter");
    }}};
    World& w = h.world();
    GameObject& owner = w.create("owner");
    Waiter& waiter = owner.add<Waiter>();
    GameObject& mover = w.create("mover");
    test::Probe& probe = mover.add<test::Probe>();  // answers the completion "Ping"

    void SetUp() override { test::journal().clear(); }
    TweenHandle oneSecondMove() {
        // With a null target the completion call goes to the tweened object itself, where the
        // Probe writes it to the journal as "p:Ping".
        return moveTo(mover, {6, 0, 0}, {.duration = 1, .ease = Ease::Linear, .onComplete = {nullptr, "Ping"}});
    }
    // The routine runs at once up to its co_await, so a handle that has already ended gives its
    // result before this call returns.
    void await(const TweenHandle& t) { waiter.startRoutine(waiter.Await(t)); }
    int pings() const { return static_cast<int>(std::count(test::journal().begin(), test::journal().end(), "p:Ping")); }
};

TEST_F(TweenAwaitTest, ResumesCompletedInTheFrameTheTweenArrives) {
    TweenHandle t = oneSecondMove();
    EXPECT_EQ(t.object(), mover.id());
    EXPECT_EQ(t.kind(), TweenKind::Move);
    await(t);
    // The harness runs 60 frames to the second, so after 59 the tween is one frame short and the
    // next one must finish it.
    h.frames(59);
    EXPECT_FALSE(waiter.result);
    h.frames(1);
    ASSERT_TRUE(waiter.result);
    EXPECT_EQ(*waiter.result, TweenResult::Completed);
    EXPECT_EQ(waiter.resumedFrame, w.time().frame);  // same frame, not the next
    EXPECT_EQ(mover.position(), (Vec3{6, 0, 0}));
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(t.completed());
}

// Every way a tween can end early: the wait ends quietly, and the completion call never runs.
TEST_F(TweenAwaitTest, EndsOtherwiseWhenTheTweenCannotComplete) {
    // The end function is given the fixture as well as the handle, because most of the ways to end
    // a tween act on the object or the world and not on the handle.
    struct Case {
        const char* what;
        std::function<void(TweenAwaitTest&, const TweenHandle&)> end;
    };
    // The case that destroys the object has to stay last: mover is a reference to it and cannot be
    // used for another tween afterwards.
    const Case cases[] = {
        {"stopTweens", [](TweenAwaitTest& s, const TweenHandle&) { stopTweens(s.mover); }},
        {"stopTween", [](TweenAwaitTest& s, const TweenHandle& t) { stopTween(s.w, t); }},
        {"replaced by a move",
         [](TweenAwaitTest& s, const TweenHandle&) {
             moveTo(s.mover, {0, 3, 0});
         }},
        {"replaced by a single-axis move",
         [](TweenAwaitTest& s, const TweenHandle&) { moveAxisTo(s.mover, Axis::Y, 3); }},
        {"object destroyed", [](TweenAwaitTest& s, const TweenHandle&) { s.w.destroy(s.mover); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::journal().clear();
        waiter.result.reset();
        TweenHandle t = oneSecondMove();
        await(t);
        // Half a second into a one-second move, so the tween is surely still running when it is
        // ended.
        h.run(0.5);
        c.end(*this, t);
        h.frames(1);
        ASSERT_TRUE(waiter.result);
        EXPECT_EQ(*waiter.result, TweenResult::Ended);
        EXPECT_FALSE(t.running());
        // This runs past the moment at which the tween would have arrived, so a completion call
        // that was only delayed would be counted too.
        h.run(1.0);
        EXPECT_EQ(pings(), 0);
        if (&c == &cases[std::size(cases) - 1]) break;  // the last case took the object
    }
}

TEST_F(TweenAwaitTest, AnotherKindOnTheSameObjectLeavesTheWaitAlone) {
    TweenHandle t = oneSecondMove();
    await(t);
    // The scale tween finishes after 0.2 s. The wait belongs to the move alone and must not take
    // that ending for its own.
    scaleTo(mover, {2, 2, 2}, {.duration = 0.2f});
    h.run(0.5);
    EXPECT_FALSE(waiter.result);
    // 0.5 + 0.55 is 1.05 s, just past the end of the move.
    h.run(0.55);
    ASSERT_TRUE(waiter.result);
    EXPECT_EQ(*waiter.result, TweenResult::Completed);
}

TEST_F(TweenAwaitTest, APausedTweenKeepsTheWaitPendingUntilItFinishesAfterResume) {
    TweenHandle t = oneSecondMove();
    await(t);
    h.run(0.5);
    pauseTweens(mover);
    // The three seconds of pause do not count. The tween has played 0.5 s before them and 0.45 s
    // after, 0.95 s in all, so it is still pending until the last 0.1 s brings it to 1.05.
    h.run(3.0);
    EXPECT_FALSE(waiter.result);
    EXPECT_TRUE(t.running());
    resumeTweens(mover);
    h.run(0.45);
    EXPECT_FALSE(waiter.result);
    h.run(0.1);
    ASSERT_TRUE(waiter.result);
    EXPECT_EQ(*waiter.result, TweenResult::Completed);
}

// The handle keeps the outcome after the tween is over. No frame is run between await and the
// check, so the answer has to be there immediately.
TEST_F(TweenAwaitTest, AnEndedTweenAwaitedLaterAnswersAtOnce) {
    TweenHandle done = oneSecondMove();
    h.run(1.1);
    await(done);
    ASSERT_TRUE(waiter.result);  // no suspension at all
    EXPECT_EQ(*waiter.result, TweenResult::Completed);

    waiter.result.reset();
    await(TweenHandle{});  // a tween that never started
    ASSERT_TRUE(waiter.result);
    EXPECT_EQ(*waiter.result, TweenResult::Ended);
}

TEST_F(TweenAwaitTest, NoResumeOnceTheWaitingOwnerIsGone) {
    TweenHandle t = oneSecondMove();
    await(t);
    h.run(0.5);
    // The id is copied before the object is destroyed, because owner may not be read after that.
    // Resolving it later must give null.
    const ObjectId gone = owner.id();
    w.destroy(owner);
    h.run(1.0);  // the tween completes; the routine was ended with its owner
    // Only the waiting side is gone. The tween belongs to mover, which still exists, so it
    // finishes and its completion call runs once.
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(t.completed());
    EXPECT_EQ(w.resolve(gone), nullptr);
}

TEST_F(TweenAwaitTest, SceneUnloadEndsTheWaitOfAPersistentOwner) {
    // The owner survives the load but mover does not, so the tween loses its object while the
    // routine waiting for it lives on.
    w.keepAcrossLoads(owner);
    w.scenes().add({"Other", test::fixturesDir() / "interaction/level_stub.json"});
    TweenHandle t = oneSecondMove();
    await(t);
    h.run(0.5);
    w.loadScene("Other");
    // Half a second and three frames is about 0.55 s, well before the move could arrive, so the
    // result can only come from the unload.
    h.frames(3);
    ASSERT_TRUE(waiter.result);
    EXPECT_EQ(*waiter.result, TweenResult::Ended);
}

}  // namespace
}  // namespace aj
