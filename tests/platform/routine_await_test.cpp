// Timed sequences awaiting other timed sequences: when the parent goes on, and how a child ends
// when its parent, its own object or the scene goes first.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sequence/routine.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

/// Writes each step it reaches, with its frame, into a log shared by the test.
class Stepper : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    std::vector<std::string>* steps = nullptr;
    std::optional<Outcome> outcome;

    void note(const std::string& what) { steps->push_back(what + "@" + std::to_string(world().time().frame)); }

    Routine Wait(std::string name, float seconds) {
        note(name + " begins");
        co_await wait(seconds);
        note(name + " ends");
    }
    Routine Await(Routine child) {
        note("parent begins");
        outcome = co_await std::move(child);
        note("parent goes on");
    }
    Routine Outer() {
        co_await Middle();
        note("outer ends");
    }
    Routine Middle() {
        co_await wait(0.5f);
        co_await Wait("inner", 0.5f);
        note("middle ends");
    }
    Routine Instant() {
        note("instant");
        co_return;
    }
};

struct RoutineAwaitTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = [](Registry& r) { r.add<Stepper>("Stepper"); }}};
    World& w = h.world();
    std::vector<std::string> steps;
    Stepper& parent = make("parent");
    Stepper& walker = make("walker");  // a second object whose routine the parent awaits

    Stepper& make(const std::string& name) {
        Stepper& s = w.create(name).add<Stepper>();
        s.steps = &steps;
        return s;
    }
    void awaitOnParent(Routine child) { parent.startRoutine(parent.Await(std::move(child))); }
};

TEST_F(RoutineAwaitTest, ParentGoesOnInTheFrameTheChildFinishes) {
    h.frames(1);  // frame 1
    awaitOnParent(walker.Wait("walk", 1));
    h.frames(59);
    EXPECT_FALSE(parent.outcome);
    h.frames(1);
    ASSERT_TRUE(parent.outcome);
    EXPECT_EQ(*parent.outcome, Outcome::Completed);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins@1", "walk begins@1", "walk ends@61", "parent goes on@61"}));

    // A child with no wait, and an empty routine, answer without a frame passing.
    steps.clear();
    awaitOnParent(parent.Instant());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins@61", "instant@61", "parent goes on@61"}));
    parent.outcome.reset();
    awaitOnParent(Routine{});
    EXPECT_EQ(parent.outcome, Outcome::Ended);
    EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST_F(RoutineAwaitTest, NestedThreeDeepRunsEachStepInTurn) {
    h.frames(1);
    awaitOnParent(parent.Outer());
    h.run(1.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins@1", "inner begins@31", "inner ends@61", "middle ends@61",
                                               "outer ends@61", "parent goes on@61"}));
    EXPECT_EQ(parent.outcome, Outcome::Completed);
}

TEST_F(RoutineAwaitTest, ChildEndsQuietlyWithItsParent) {
    awaitOnParent(walker.Wait("walk", 1));
    h.run(0.5);
    w.destroy(parent.gameObject());
    h.run(1.0);
    EXPECT_EQ(steps.size(), 2u);  // neither the child's end nor the parent's next step ran
    EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST_F(RoutineAwaitTest, ParentReadsEndedWhenTheChildsObjectGoes) {
    awaitOnParent(walker.Wait("walk", 1));
    h.run(0.5);
    w.destroy(walker.gameObject());
    h.frames(1);  // freed at the end of this frame
    EXPECT_FALSE(parent.outcome);
    h.frames(1);
    ASSERT_TRUE(parent.outcome);
    EXPECT_EQ(*parent.outcome, Outcome::Ended);
    EXPECT_EQ(steps.back(), "parent goes on@" + std::to_string(w.time().frame));
    for (const std::string& s : steps) EXPECT_EQ(s.find("walk ends"), std::string::npos);
}

TEST_F(RoutineAwaitTest, SceneUnloadEndsChildrenOfTheSceneAndLeavesPersistentParents) {
    w.scenes().add({"one", test::fixturesDir() / "interaction/level_stub.json"});
    w.keepAcrossLoads(parent.gameObject());
    awaitOnParent(walker.Wait("walk", 1));
    Stepper& third = make("third");
    third.startRoutine(third.Await(third.Wait("own", 1)));  // both go with the scene
    h.run(0.5);
    ASSERT_FALSE(w.loadSceneNow("one").has_value());
    h.run(1.0);
    EXPECT_EQ(parent.outcome, Outcome::Ended);
    for (const std::string& s : steps) EXPECT_EQ(s.find(" ends"), std::string::npos) << s;
    EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST_F(RoutineAwaitTest, PausedWorldKeepsTheChildsWait) {
    awaitOnParent(walker.Wait("walk", 1));
    h.run(0.5);
    w.time().timeScale = 0;
    h.run(3.0);
    EXPECT_FALSE(parent.outcome);
    w.time().timeScale = 1;
    h.run(0.45);
    EXPECT_FALSE(parent.outcome);
    h.run(0.1);
    EXPECT_EQ(parent.outcome, Outcome::Completed);
}

}  // namespace
}  // namespace aj
