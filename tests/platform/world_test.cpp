/*
 * Drives a world frame by frame through a harness and checks what ran and in what order.
 * Components push short entries to one shared journal, which the fixtures clear before each test;
 * a test then acts on the world, advances frames and compares the journal or the state of the
 * objects. The cases cover life steps, calls by name, routines and their waits, scene loads,
 * cloning, transforms and handles to destroyed objects. Later groups destroy or stop things in the
 * middle of their own steps, and make a system while the systems are running.
 */
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/animator.h"
#include "platform/tween/tween.h"
#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::journal;
using test::Probe;

/// Notes the frame steps of one component, plus a routine and a tween completion.
class Stepper : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        // The tween's completion finds Done by this string, so the two names have to match.
        t.method("Done", &Self::Done);
    }
    void start() override {
        startRoutine(Loop());
        // A harness frame is a sixtieth of a second, so this tween lasts one frame. Its completion
        // names no target, and the test expects Done to run on the object that moves.
        moveTo(gameObject(), {1, 0, 0}, {.duration = 1.0f / 60.0f, .onComplete = {nullptr, "Done"}});
    }
    void update() override { journal().push_back("update"); }
    void lateUpdate() override { journal().push_back("late"); }
    void Done() { journal().push_back("tween done"); }
    // Never returns by itself. The wait stands at the head of the loop so that each pass takes a
    // frame; without it the loop would spin and the frame would not end.
    Routine Loop() {
        for (;;) {
            co_await nextFrame();
            journal().push_back("routine");
        }
    }
};

struct WorldTest : ::testing::Test {
    // h is declared before w because w is a reference taken from it. The extra types are
    // registered while the harness is built, before a test can load a fixture that names them.
    test::SceneHarness h{{.extraTypes = [](Registry& r) {
        test::registerProbe(r);
        r.add<Stepper>("Stepper");
    }}};
    World& w = h.world();
    void SetUp() override { journal().clear(); }
};

TEST_F(WorldTest, OneFrameRunsUpdatesThenRoutinesThenTweenCompletionsThenLateUpdates) {
    w.create("s").add<Stepper>();
    h.frame();  // start: routine and tween begin
    // Entries from the starting frame are dropped, so the comparison covers one frame in which all
    // four phases have something to note.
    journal().clear();
    h.frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"update", "routine", "tween done", "late"}));
}

TEST_F(WorldTest, EveryAwakeOfASceneRunsBeforeAnyStart) {
    h.loadFixture("platform/lifecycle.json");
    h.frame();
    // Six entries are three awakes and three starts, so a start slipping in among the awakes would
    // show in the first four. The hidden object has added nothing yet.
    ASSERT_EQ(journal().size(), 6u);
    EXPECT_EQ(journal()[0], "a:awake");
    EXPECT_EQ(journal()[1], "b:awake");
    EXPECT_EQ(journal()[2], "c:awake");
    EXPECT_EQ(journal()[3], "a:start");
    // An inactive object wakes only when it is shown.
    h.get("Hidden").setActive(true);
    EXPECT_EQ(journal().back(), "hidden:awake");
    h.frame();
    EXPECT_EQ(journal().back(), "hidden:start");
}

TEST_F(WorldTest, DispatchByNameReachesEveryComponentIncludingDisabledOnes) {
    GameObject& o = w.create("o");
    // add has already run awake when the label is set, so the first two journal entries carry the
    // default label p.
    auto& a = o.add<Probe>();
    a.label = "a";
    auto& b = o.add<Probe>();
    b.label = "b";
    b.setEnabled(false);
    GameObject& arg = w.create("argument");

    EXPECT_TRUE(w.send(&o, "Ping"));
    EXPECT_TRUE(w.send(&o, "TakeFloat", 2.5f));
    // 2.9 arrives as 2: the fraction is dropped, not rounded.
    EXPECT_TRUE(w.send(&o, "TakeInt", 2.9f));  // numbers convert to what the method takes
    EXPECT_TRUE(w.send(&o, "TakeObject", &arg));
    EXPECT_TRUE(w.send(&o, ""));  // the empty name calls nothing
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:awake", "p:awake", "a:Ping", "b:Ping", "a:float 2.500000",
                                                   "b:float 2.500000", "a:int 2", "b:int 2", "a:object argument",
                                                   "b:object argument"}));
    log().clearLines();
    EXPECT_FALSE(w.send(&o, "NoSuchMethod"));
    // The repeat fails just like the first call but adds no second line to the log.
    EXPECT_FALSE(w.send(&o, "NoSuchMethod"));
    EXPECT_EQ(log().lines().size(), 1u);  // reported once
    EXPECT_TRUE(log().contains("NoSuchMethod"));
    EXPECT_FALSE(w.send(nullptr, "Ping"));
}

TEST_F(WorldTest, MethodReturningRoutineStartsAsTimedSequenceAndEndsWithItsObject) {
    GameObject& o = w.create("o");
    o.add<Probe>();
    w.send(&o, "Sequence");
    // The body runs up to its first wait inside send, so this entry is there before any frame has
    // passed.
    EXPECT_EQ(journal().back(), "p:seq begin");
    h.run(0.5);
    EXPECT_EQ(journal().back(), "p:seq end");

    // This second run is cut off 0.25 s in, when its object goes. Had it lived on, the following
    // second would have put the end entry after the destroy entry.
    w.send(&o, "Sequence");
    o.get<Probe>()->setEnabled(false);  // disabling stops updates, not sequences
    h.run(0.25);
    w.destroy(o);
    h.run(1);
    EXPECT_EQ(journal().back(), "p:destroy");
}

TEST_F(WorldTest, WaitsFollowTheirClocks) {
    struct Waiter : Component {
        Routine run() {
            co_await wait(1.0f);
            journal().push_back("scaled");
        }
        Routine runReal() {
            co_await waitRealtime(1.0f);
            journal().push_back("real");
        }
    };
    GameObject& o = w.create("o");
    auto& c = o.add<Waiter>();
    c.startRoutine(c.run());
    c.startRoutine(c.runReal());
    // At half speed, one second of running is 1.0 s of real time but 0.5 s of scaled time, so the
    // first run ends only the realtime wait. The second brings scaled time to 1.0 and ends the
    // other.
    w.time().timeScale = 0.5f;
    h.run(1.0);
    EXPECT_EQ(journal(), (std::vector<std::string>{"real"}));
    h.run(1.0);
    EXPECT_EQ(journal(), (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(WorldTest, WaitOfOneSecondResumesOnTheSixtiethFrame) {
    struct Waiter : Component {
        Routine run() {
            co_await wait(1.0f);
            journal().push_back("done");
        }
    };
    auto& c = w.create("o").add<Waiter>();
    c.startRoutine(c.run());
    // Sixty steps of 1/60 s summed in floating point need not give exactly 1, so a careless
    // comparison could slip by a frame. Both sides are pinned: nothing after 59 frames, done after
    // 60.
    h.frames(59);
    EXPECT_TRUE(journal().empty());
    h.frames(1);
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(WorldTest, WaitForPollableResumesWhenItIsDone) {
    struct Flag : Pollable {
        bool done = false;
        bool isDone() const override { return done; }
    } flag;
    struct Waiter : Component {
        // The coroutine keeps a reference, not a copy, so the pollable has to outlive the wait.
        // Here flag is a local of the test and is still alive when the routine finishes.
        Routine run(const Pollable& p) {
            co_await waitFor(p);
            journal().push_back("downloaded");
        }
    };
    auto& c = w.create("o").add<Waiter>();
    c.startRoutine(c.run(flag));
    h.frames(10);
    EXPECT_TRUE(journal().empty());
    flag.done = true;
    h.frame();
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(WorldTest, DelayedCallRunsByNameAfterItsTime) {
    GameObject& o = w.create("o");
    o.add<Probe>();
    w.invoke(o, "TakeInt", 0.5f, 4);
    // The call is due at 0.5 s: at 0.45 s the start is still the last entry, and at 0.55 s the
    // call has arrived with its argument 4.
    h.run(0.45);
    EXPECT_EQ(journal().back(), "p:start");
    h.run(0.1);
    EXPECT_EQ(journal().back(), "p:int 4");
}

TEST_F(WorldTest, CloneRemapsReferencesIntoTheCopy) {
    h.loadFixture("platform/clone.json");
    GameObject& original = h.get("Template");
    GameObject& copy = w.instantiate(original);
    const Probe* p = copy.get<Probe>();
    ASSERT_NE(p, nullptr);
    // In the template these references lead to its own child. Left as they were, the copy would
    // act on the template's child instead of its own.
    EXPECT_EQ(p->other, copy.child(0));  // inside the template: remapped
    EXPECT_EQ(p->list.at(0), copy.child(0));
    EXPECT_EQ(p->list.at(1), &h.get("Outside"));  // outside: unchanged
    EXPECT_NE(copy.id(), original.id());
}

TEST_F(WorldTest, SceneLoadKeepsPersistentObjectsAndRestartsSceneTime) {
    w.scenes().add({"one", test::fixturesDir() / "platform/lifecycle.json"});
    GameObject& keeper = w.create("Keeper");
    w.keepAcrossLoads(keeper);
    GameObject& temp = w.create("Temp");
    // Only the id is kept for later, because the load destroys temp and its reference must not be
    // used after that. The id can still be asked and resolves to null.
    const ObjectId tempId = temp.id();
    h.run(2);
    // The return value holds an error when the load fails, so an empty one means success.
    ASSERT_FALSE(w.loadSceneNow("one").has_value());
    EXPECT_EQ(w.resolve(tempId), nullptr);
    EXPECT_EQ(&h.get("Keeper"), &keeper);
    EXPECT_EQ(w.time().timeSinceLevelLoad(), 0.0f);
    h.run(0.5);
    EXPECT_NEAR(w.time().timeSinceLevelLoad(), 0.5f, 1e-4);
}

TEST_F(WorldTest, AHeldSceneLoadWaitsFramesUntilReadyThenLoads) {
    w.scenes().add({"one", test::fixturesDir() / "platform/lifecycle.json"});
    bool ready = false;
    // The condition reads ready by reference and is asked again as frames pass: the old scene runs
    // on for half a second, and the first frame after ready turns true does the load.
    w.holdLoadsUntil([&] { return ready; });
    const ObjectId tempId = w.create("Temp").id();
    w.loadScene("one");
    h.run(0.5);
    EXPECT_NE(w.resolve(tempId), nullptr);  // the scene that asked goes on meanwhile
    EXPECT_NE(w.currentScene(), "one");
    ready = true;
    h.frame();
    EXPECT_EQ(w.currentScene(), "one");
    EXPECT_EQ(w.resolve(tempId), nullptr);
}

TEST_F(WorldTest, SceneListPositionsAndUnknownNames) {
    SceneList list;
    list.add({"first", "a.json"});
    list.add({"second", "b.json"});
    ASSERT_NE(list.at(1), nullptr);
    EXPECT_EQ(list.at(1)->name, "second");
    // Positions run from 0 to 1 here; one past the end and a negative one both give null.
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.find("first")->file, "a.json");
    log().clearLines();
    w.loadScene("nowhere");
    EXPECT_TRUE(log().contains("nowhere"));
}

TEST_F(WorldTest, TransformWorldAndLocalBothWays) {
    GameObject& parent = w.create("parent");
    parent.setLocalPosition({2, 1, 5});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({-2, 2, 1});  // mirrored
    GameObject& child = w.create("child", &parent);
    // Worked through: local (1, 0, 1) scaled by (-2, 2, 1) is (-2, 0, 1), turned 90 degrees about
    // z is (0, -2, 1), and moved by (2, 1, 5) is (2, -1, 6).
    child.setLocalPosition({1, 0, 1});
    EXPECT_NEAR(child.position().x, 2, 1e-5);
    EXPECT_NEAR(child.position().y, -1, 1e-5);
    EXPECT_EQ(child.position().z, 6);
    child.setPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().y, 0, 1e-5);
    // The wanted world scale divided by the parent's, (4 / -2, 4 / 2, 1 / 1), gives the local
    // scale (-2, 2, 1); the minus sign cancels the parent's mirroring.
    child.setLossyScale({4, 4, 1});
    EXPECT_EQ(child.localScale(), (Vec3{-2, 2, 1}));
    child.setEulerAngles({0, 0, 30});
    EXPECT_NEAR(child.eulerAngles().z, 30, 1e-4);
    // Re-parenting keeps the world placement.
    const Vec3 before = child.position();
    child.setParent(nullptr);
    EXPECT_NEAR(child.position().x, before.x, 1e-5);
    EXPECT_NEAR(child.position().y, before.y, 1e-5);
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(WorldTest, FindByNameAndTagSeesActiveObjectsOnly) {
    GameObject& a = w.create("Thing");
    a.setTag("Passenger");
    GameObject& b = w.create("Thing");
    b.setTag("Passenger");
    // a was made first, so a search that ignored activity could return it or count two tagged
    // objects.
    a.setActive(false);
    EXPECT_EQ(w.find("Thing"), &b);
    EXPECT_EQ(w.findAllWithTag("Passenger").size(), 1u);
    EXPECT_EQ(w.find("Nobody"), nullptr);
}

TEST_F(WorldTest, StaleHandleResolvesToNothing) {
    GameObject& o = w.create("o");
    const ObjectId id = o.id();
    w.destroy(o);
    // The handle is dead at once, before a frame has run. It must stay dead when a new object
    // takes the slot, or an old id would reach a stranger.
    EXPECT_EQ(w.resolve(id), nullptr);
    h.frame();
    GameObject& reuse = w.create("again");  // may take the same slot
    EXPECT_EQ(w.resolve(id), nullptr);
    EXPECT_EQ(w.resolve(reuse.id()), &reuse);
}

}  // namespace
}  // namespace aj

namespace aj {
namespace {

using test::journal;

/// Does harm to itself in its life steps, as scene code may.
class SelfHarm : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>&) {}
    bool destroyInAwake = false;
    void awake() override {
        if (destroyInAwake) world().destroy(gameObject());
    }
    void start() override { journal().push_back("start"); }
    void update() override { journal().push_back("update"); }
    Routine StopsItself() {
        co_await nextFrame();
        // Stops the very routine that is running this line. Destroying a coroutine that is not
        // suspended is undefined in C++, so the body goes on to its next co_await and ends there.
        stopRoutines();
        journal().push_back("after stop");
        co_await nextFrame();
        journal().push_back("never");
    }
};

struct WorldEdgeTest : ::testing::Test {
    test::SceneHarness h{{.extraTypes = [](Registry& r) {
        test::registerProbe(r);
        r.add<SelfHarm>("SelfHarm");
    }}};
    World& w = h.world();
    void SetUp() override { journal().clear(); }
};

TEST_F(WorldEdgeTest, RoutineThatStopsItsOwnRoutinesEndsAtItsNextWait) {
    auto& c = w.create("o").add<SelfHarm>();
    c.startRoutine(c.StopsItself());
    h.frames(5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "after stop"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "never"), 0);
    // Nothing may stay behind in the scheduler under this component's id.
    EXPECT_EQ(w.scheduler().countOf(c.uid()), 0u);
}

TEST_F(WorldEdgeTest, ObjectDestroyedInItsAwakeNeverStartsOrUpdates) {
    GameObject& o = w.create("o");
    o.add<SelfHarm>().destroyInAwake = false;
    // The flag has to be set before the component's awake runs, so it is built apart and handed
    // over. Its awake then waits for releaseAwakes, where it destroys the object; the empty
    // journal shows that the harmless first component does not start either.
    auto c = std::make_unique<SelfHarm>();
    c->destroyInAwake = true;
    w.holdAwakes();  // as a scene load does
    o.addComponent(std::move(c));
    w.releaseAwakes();
    h.frames(2);
    EXPECT_TRUE(journal().empty());
}

TEST_F(WorldEdgeTest, DelayedCallAndTweenCompletionSeeAGoneObjectArgumentAsNone) {
    GameObject& target = w.create("target");
    target.add<test::Probe>();
    GameObject& doomed = w.create("Doomed");
    GameObject& mover = w.create("mover");
    // Both the delayed call and the completion are given doomed while it is alive and come due
    // after it is gone. Each must still call the method, with no object in place of the dead one,
    // hence two entries.
    w.invoke(target, "TakeObject", 0.2f, &doomed);
    moveTo(mover, {1, 0, 0}, {.duration = 0.2f, .onComplete = {&target, "TakeObject", &doomed}});
    w.destroy(doomed);
    h.run(0.5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:object none"), 2);
}

TEST_F(WorldEdgeTest, HeldAnimatorArgumentFollowsItsObject) {
    GameObject& kept = w.create("kept");
    GameObject& gone = w.create("gone");
    kept.add<test::Probe>();  // the animator is not the first component
    Animator& a = kept.add<Animator>();
    Animator& b = gone.add<Animator>();
    // A held argument is turned back into a pointer through the world at the time of use, so a
    // destroyed component comes out as null. With the Probe in front, picking the object's first
    // component would give the wrong one.
    const HeldArg heldA{Arg{&a}}, heldB{Arg{&b}};
    w.destroy(gone);
    h.frame();
    EXPECT_EQ(std::get<Animator*>(heldA.get(w)), &a);
    EXPECT_EQ(std::get<Animator*>(heldB.get(w)), nullptr);
}

TEST_F(WorldEdgeTest, OverriddenListOfReferencesResolvesIntoTheNewList) {
    test::SceneHarness p{{.assetsDir = test::fixturesDir() / "platform", .extraTypes = test::registerProbe}};
    const auto file = p.dataDir() / "scene.json";
    std::filesystem::create_directories(p.dataDir());
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(file) << R"({"objects": [{"name": "X"}, {"prefab": "person", "with": {"look": "a"}, "name": "P",
        "override": {"": {"components": [{"type": "Probe", "list": ["X", "X", "X", "X", "X", "X", "X", "X"]}]}}}]})";
    auto err = p.world().loadFileNow(file, "scene");
    ASSERT_FALSE(err.has_value()) << *err;
    const auto& list = p.get("P").get<test::Probe>()->list;
    // Replacing or growing a vector can move its elements, so a reference slot remembered from an
    // earlier list would be stale. All eight entries must resolve in the list the component ends
    // up with.
    ASSERT_EQ(list.size(), 8u);
    for (GameObject* o : list) EXPECT_EQ(o, &p.get("X"));
}

}  // namespace
}  // namespace aj

namespace aj {
namespace {

// Systems made while the systems take their turn: a click handler asking for a service, say.
struct LateSystem final : System {
    explicit LateSystem(World&) {}
    int order() const override { return -1000; }
    void afterUpdate(World&) override { ++turns; }
    // Counts the turns taken, so 0 tells a system that was made but has not run yet from one that
    // has.
    int turns = 0;
};
struct MakingSystem final : System {
    explicit MakingSystem(World& w) : world(w) {}
    // Asked for in each turn, but made only the first time; a new one each frame would leave turns
    // at 0 in the second check.
    void afterUpdate(World&) override { world.system<LateSystem>(); }
    World& world;
};

TEST(WorldSystemsTest, ASystemMadeDuringTheSystemsTurnJoinsFromTheNextFrame) {
    test::SceneHarness h;
    h.world().system<MakingSystem>();
    h.frame();
    ASSERT_NE(h.world().findSystem<LateSystem>(), nullptr);
    EXPECT_EQ(h.world().findSystem<LateSystem>()->turns, 0);
    h.frame();
    EXPECT_EQ(h.world().findSystem<LateSystem>()->turns, 1);
}

}  // namespace
}  // namespace aj
