/*
 * Plays a small counter game frame by frame and checks how its turns run, from the walk-in to the
 * loading of the next scene. The game under test adds little: an arrival at the desk opens the
 * input and shows the hand, and an accepted drop puts the ticket back and starts the wait that
 * leads to the next turn. The fixture registers the game type and both scenes before loading,
 * since the end sequence switches scenes by name. Turns have to be served in rising order from 0,
 * because serving waits on a running count of tasks shown.
 */
#include "interaction/turn_lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "shell/flow/level_manager.h"
#include "support/scene_harness.h"
#include "shell/flow/journey.h"

namespace aj {
namespace {

/// A counter game in miniature: when a passenger arrives, the ticket may be dragged onto the
/// target; an accepted drop ends the turn.
class CounterProbeGame : public QueueGame<CounterProbeGame> {
public:
    GameObject* ticket = nullptr;
    GameObject* target = nullptr;
    int tasksShown = 0;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        // The base describes its own fields first; without this call the scene could not fill what
        // the turn logic itself needs.
        TurnLifecycle::describe(t);
        t.field("ticket", &Self::ticket).field("target", &Self::target).method("ShowTask", &Self::ShowTask);
    }

    void ShowTask() {
        // The count is what the tests wait on: it rises once for each passenger who reaches the
        // desk.
        ++tasksShown;
        disableInput = false;
        ShowTutorialHand(target->position());
    }

    void OnArrivedAtDesk() override { ShowTask(); }

    // A wrong target goes back through ReleaseCurrentObject. An accepted ticket is returned to its
    // start at once, because the next passenger needs the same one.
    void OnReleaseHitGameObjectDetection(GameObject* hit) override {
        if (idOf(hit) != IdValue::DropTarget) return ReleaseCurrentObject();
        currentObject->setLocalPosition(currentObjectStartPos);
        ResetCurrentObjectProperties(currentObject);
        // Cleared only after the two lines above have used it. While it is set a new press is
        // ignored, so leaving it would block the next turn.
        currentObject = nullptr;
        startRoutine(WaitAndUpdateGame());
    }
};

constexpr const char* kFixture = "interaction/counter_line.json";

struct TurnLifecycleTest : ::testing::Test {
    // Held by pointer so that start() can replace the whole world with one on another seed.
    std::unique_ptr<test::SceneHarness> harness;
    CounterProbeGame* game = nullptr;

    void SetUp() override { start(7); }

    void start(uint64_t seed) {
        harness = std::make_unique<test::SceneHarness>(test::HarnessDef{
            .seed = seed, .extraTypes = [](Registry& r) { r.add<CounterProbeGame>("CounterProbeGame"); }});
        World& w = harness->world();
        w.scenes().add({"Counter Fixture", test::fixturesDir() / kFixture});
        // The stub stands in only if no scene named Level is listed yet; the end sequence needs
        // one to go to.
        if (!w.scenes().find("Level")) w.scenes().add({"Level", test::fixturesDir() / "interaction/level_stub.json"});
        reload();
    }
    // Loads the scene again in the same world, so whatever the world itself remembers, such as the
    // finished tutorial, survives. The old game pointer belongs to the former scene and is fetched
    // anew.
    void reload() {
        harness->load("Counter Fixture");
        game = harness->get("GameManager").get<CounterProbeGame>();
    }

    test::SceneHarness& h() { return *harness; }
    // Indexes the line as it is now, so after MixTheCharacters the same number can mean another
    // passenger.
    GameObject* passenger(int i) { return game->characters[static_cast<size_t>(i)]; }
    Vec3 place(int i) { return game->movePositions[static_cast<size_t>(i)]->position(); }

    /// Steps frames until `done` holds; the seconds it took (fails after `limit`).
    double runUntil(const std::function<bool()>& done, double limit = 30) {
        // The condition is tested before each frame, so one that already holds gives 0 s. With the
        // default limit of 30 the wait fails after some 1800 frames.
        int n = 0;
        while (!done()) {
            if (n > limit * 60) {
                ADD_FAILURE() << "still waiting after " << limit << " s";
                break;
            }
            h().frame();
            ++n;
        }
        return n / 60.0;
    }
    /// Waits for passenger `turn` at the desk and drags the ticket onto the target.
    void serve(int turn) {
        // The count starts at 0, so turn 0 waits for it to reach 1. It never goes down, so asking
        // for an earlier turn would not wait at all.
        runUntil([&] { return game->tasksShown > turn; });
        h().press(h().positionOf("Ticket"));
        h().dragTo(h().positionOf("Target"));
        h().release();
    }
};

void expectAt(const GameObject* o, Vec3 where) {
    EXPECT_NEAR(o->position().x, where.x, 1e-3) << o->name();
    EXPECT_NEAR(o->position().y, where.y, 1e-3) << o->name();
}

TEST_F(TurnLifecycleTest, TheLineWalksInAndTurnZeroMovesNobodyWhoWaits) {
    h().run(2.5);
    // Pose 1 is the one used in the line and pose 0 the one for the way to the desk; only one of
    // the two objects is active at a time.
    EXPECT_TRUE(poseWalks(passenger(2), 1));
    EXPECT_TRUE(characterPose(passenger(2), 1)->activeSelf());
    EXPECT_FALSE(characterPose(passenger(2), 0)->activeSelf());

    h().run(2.0);  // 4.5 s: the walk-in ended at 4 s
    for (int i = 0; i < 4; ++i) {
        expectAt(passenger(i), place(i));
        EXPECT_FALSE(poseWalks(passenger(i), 1)) << i;
    }
    h().run(0.6);  // the first turn began at 5 s
    for (int i = 1; i < 4; ++i) {
        expectAt(passenger(i), place(i));
        EXPECT_FALSE(poseWalks(passenger(i), 1)) << i;
    }
    GameObject* first = passenger(0);
    EXPECT_LT(first->position().x, place(0).x);  // on its way to the desk
    EXPECT_TRUE(characterPose(first, 0)->activeSelf());
    EXPECT_FALSE(characterPose(first, 1)->activeSelf());
    EXPECT_TRUE(poseWalks(first, 0));
    EXPECT_GT(first->localScale().x, 1.0f);  // grows on the way
}

TEST_F(TurnLifecycleTest, AtEachTurnTheWaitingStepOnePlaceForwardAndStopTogether) {
    // Turn 0 moves nobody who waits, so it is served first and the loop starts with the first turn
    // that shifts the line.
    serve(0);
    for (int k = 1; k < 4; ++k) {
        SCOPED_TRACE("turn " + std::to_string(k));
        GameObject* current = passenger(k);
        const Vec3 from = current->position();
        // Ends on the first frame in which the current passenger moves, which gives the line walk
        // below a common starting point.
        runUntil([&] { return current->position() != from; });
        ASSERT_EQ(game->charactersIndex, k);
        h().frame();
        for (int i = k + 1; i < 4; ++i) {
            EXPECT_TRUE(poseWalks(passenger(i), 1)) << i;
            EXPECT_LT(passenger(i)->position().x, place(i).x) << i;
        }
        // With the single frame before it this comes to just under 3 s, and the 0.2 s that follow
        // pass that mark. The walk is thus pinned to about three seconds from both sides.
        h().run(2.9);
        for (int i = k + 1; i < 4; ++i) EXPECT_TRUE(poseWalks(passenger(i), 1)) << i;
        h().run(0.2);  // the first line walk has ended: everyone stands
        for (int i = k + 1; i < 4; ++i) {
            // At turn 1 passenger 3 steps to place 2 and at turn 2 to place 1; at turn 3 it is the
            // current one and nobody is left waiting.
            expectAt(passenger(i), place(i - k));
            EXPECT_FALSE(poseWalks(passenger(i), 1)) << i;
        }
        serve(k);
    }
}

TEST_F(TurnLifecycleTest, FourPassengersGiveFourTurnsThenTheEndSequenceLoadsTheMap) {
    for (int k = 0; k < 4; ++k) serve(k);
    EXPECT_EQ(game->tasksShown, 4);
    EXPECT_FALSE(journeyOf(h().world()).levelComp);

    // The last walk off starts 2 s after the drop and the end sequence 1 s after that.
    const double toEnd = runUntil([&] { return journeyOf(h().world()).levelComp; });
    EXPECT_NEAR(toEnd, 3.0, 0.05);
    EXPECT_EQ(game->charactersIndex, 4);
    GameObject* content = h().get("GameCompleteCanvas").child(0);
    EXPECT_FALSE(content->activeSelf());  // the flag comes first, before any wait

    // Counted from the flag, the checks fall at 2 s, 3 s and 12 s. By the last one the loading
    // screen is up but the old scene still runs; the map follows at about 15 s.
    h().run(2.0);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(h().get("Balloons").activeSelf());
    EXPECT_TRUE(game->disableInput);
    h().run(1.0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(passenger(i)->activeSelf()) << i;

    h().run(9.0);
    EXPECT_FALSE(h().get("GameCompleteCanvas").activeSelf());
    EXPECT_FALSE(h().get("Balloons").activeSelf());
    EXPECT_TRUE(h().get("Loading").activeSelf());
    EXPECT_EQ(h().world().currentScene(), "Counter Fixture");
    const double rest = runUntil([&] { return h().world().currentScene() == "Level"; });
    EXPECT_NEAR(12.0 + rest, 15.0, 0.05);  // from the flag to the map
}

TEST_F(TurnLifecycleTest, TheHandShowsUntilTheFirstPickUpAndNotAgainAfterAReload) {
    GameObject* hand = h().find("TutorialHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->activeSelf());
    runUntil([&] { return game->tasksShown == 1; });
    EXPECT_TRUE(hand->activeSelf());
    const Vec3 start = hand->position();
    h().run(0.5);
    // Half a second at 5 units per second gives the 2.5.
    EXPECT_NEAR(distance(start, hand->position()), 2.5, 0.1);  // 5 units per second, towards the target

    h().tap(h().positionOf("Target"));  // not pickable: the tutorial goes on
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(tutoDoneOf<CounterProbeGame>(h().world()));

    h().press(h().positionOf("Ticket"));
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(tutoDoneOf<CounterProbeGame>(h().world()));
    h().dragTo(h().positionOf("Target"));
    h().release();
    // The second task asks for the hand again, and it must stay hidden because the first pick-up
    // already ended the tutorial.
    runUntil([&] { return game->tasksShown == 2; });
    EXPECT_FALSE(hand->activeSelf());

    reload();
    // The earlier pointer went with the old scene, so the hand is looked up again.
    hand = h().find("TutorialHand");
    runUntil([&] { return game->tasksShown == 1; });
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(TurnLifecycleTest, WithoutALineThePassengersWaitWhereTheyStandAndWalkInPoseOne) {
    // The rules are changed before this test steps its first frame, so the whole run follows them.
    game->rules.waitingLine = false;  // the lost-and-found way
    game->rules.walkInPoseOne = true;
    game->rules.growAtDesk = false;
    game->rules.walkSeconds = 4;
    game->rules.firstTurnWait = 8;
    std::vector<Vec3> start;
    for (int i = 0; i < 4; ++i) start.push_back(passenger(i)->position());

    const double first = runUntil([&] { return passenger(0)->position() != start[0]; });
    // The first passenger sets off at about 9 s, one second later than firstTurnWait alone would
    // give.
    EXPECT_NEAR(first, 9.0, 0.05);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(passenger(i)->position(), start[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(characterPose(passenger(0), 1)->activeSelf());
    EXPECT_FALSE(characterPose(passenger(0), 0)->activeSelf());
    EXPECT_TRUE(poseWalks(passenger(0), 1));
    // Measured from the first movement, so it matches walkSeconds and leaves out the wait before
    // it.
    EXPECT_NEAR(runUntil([&] { return game->tasksShown == 1; }), 4.0, 0.05);
    EXPECT_EQ(passenger(0)->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TurnLifecycleTest, MixTheCharactersOrdersTheBodiesTenToSevenWhateverTheDraw) {
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        start(seed);
        game->MixTheCharacters();
        ASSERT_EQ(game->characters.size(), 4u);
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            // The order follows the place in the mixed line and not the passenger: the first gets
            // 10, the fourth 7.
            EXPECT_EQ(bodySortingOrder(passenger(i)), 10 - i) << "seed " << seed;
            names.push_back(passenger(i)->name());
        }
        // Stored before the sort below, which would make every draw look the same.
        orders.insert(names);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
    }
    // At least two of the six seeds must give different lines; a mix that left everyone in place
    // would pass all the other checks.
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace
}  // namespace aj
