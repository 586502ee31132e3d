// The three small controllers in their demo scenes: balloons rising and popping, the sum before
// the more-games panel, and planes dropped onto the landing place of their name.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "games/flight/airplane_landing_game_manager.h"
#include "games/flight/baloon_game_manager.h"
#include "games/flight/question_manager.h"
#include "games/station_scene.h"
#include "interaction/id.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/tap_ui.h"

namespace aj::test {
namespace {

// --- balloons

class Balloons : public ::testing::Test {
protected:
    StationScene s{"Balloon Demo", 0};
    // Relies on `s` being declared above it, just as `pool` relies on `game`: each is initialised
    // from the one before.
    BaloonGameManager& game = s.game<BaloonGameManager>();
    GameObject& pool = *game.baloons;

    /// Balloons out of the pool (rising, or popped).
    std::vector<GameObject*> out() {
        std::vector<GameObject*> v;
        // A launched balloon has no parent, so it turns up among the world's roots; the id filters
        // out the other objects there. Popped ones stay in the list because they keep both.
        for (GameObject* r : s.world().roots())
            if (idOf(r) == IdValue::Pickable) v.push_back(r);
        return v;
    }
    // Called soon after loading, it returns in the frame of the first launch, while the balloon is
    // still at its lane's start. The reference keeps to that balloon when others follow.
    GameObject& firstLaunched() {
        s.runUntil([&] { return !out().empty(); });
        return *out().front();
    }
    size_t laneOf(const GameObject& b) {
        // Works just after a launch: at 5 units a second a balloon moves about 0.083 in a frame of
        // 1/60 s, inside the 0.1 allowed, but two frames take it out of reach. If no lane matches,
        // the failure is recorded and lane 0 lets the test run on.
        for (size_t i = 0; i < game.spawnPoints.size(); ++i)
            if (near(b.position(), game.spawnPoints[i]->position(), 0.1f)) return i;
        ADD_FAILURE() << "not at a lane start";
        return 0;
    }
};

TEST_F(Balloons, TheFirstRisesStrictlyAfterOneSecondAndOneFollowsEverySecond) {
    const size_t pooled = pool.childCount();
    // 59 frames stay short of a second, and the 60th just reaches it; the launch needs the clock
    // past one, which the 61st frame brings.
    s.h().frames(59);
    EXPECT_TRUE(out().empty());
    s.h().frames(2);
    ASSERT_EQ(out().size(), 1u);
    EXPECT_EQ(pool.childCount(), pooled - 1);
    EXPECT_TRUE(out().front()->get<SpriteRenderer>()->enabled()) << "shown as it leaves the pool";
    // 2.05 s is 123 frames, and two more launches need 2 * 61 = 122, so three balloons are out by
    // now.
    s.h().run(2.05);
    EXPECT_EQ(out().size(), 3u) << "every 61st frame: the clock must pass one second";
}

TEST_F(Balloons, EachRisesAlongItsLaneToThatLanesEndAtFiveUnitsASecondAndRejoinsThePool) {
    GameObject& b = firstLaunched();
    const size_t lane = laneOf(b);
    const Vec3 end = game.endPoints[lane]->position();
    // Lanes may differ in length, so the time is worked out from this one: 10 units at 5 a second
    // would take 2 s. The checks stand 0.1 s before and 0.05 s after that moment.
    const double seconds = distance(b.position(), end) / BaloonGameManager::kRiseSpeed;
    s.h().run(seconds - 0.1);
    EXPECT_EQ(b.parent(), nullptr);
    s.h().run(0.15);
    EXPECT_TRUE(near(b.position(), end));
    EXPECT_EQ(b.parent(), &pool) << "back in the pool, where it arrived";
    EXPECT_TRUE(b.get<SpriteRenderer>()->enabled());
}

TEST_F(Balloons, ATapPopsABalloonWithItsBurstAndSoundAndItsEmptySpotPopsAgain) {
    GameObject& b = firstLaunched();
    s.h().run(1.0);
    const Vec2 at = b.position().xy();
    const double before = s.now();
    s.h().tap(at);
    EXPECT_FALSE(b.get<SpriteRenderer>()->enabled());
    EXPECT_FALSE(isTweening(b)) << "it stops where it was popped";
    EXPECT_TRUE(b.child(0)->get<ParticleBurst>()->isPlaying());
    EXPECT_EQ(s.soundsSince(before), std::vector<int>{game.id});
    EXPECT_EQ(game.currentObject, nullptr) << "nothing is picked up";

    s.h().run(1.5);
    s.h().tap(at);
    EXPECT_EQ(s.soundsSince(before).size(), 2u) << "the invisible balloon still takes taps";
    EXPECT_TRUE(b.child(0)->get<ParticleBurst>()->isPlaying());
    // Long enough for a tween that had resumed to move the balloon; the position check then shows
    // it still where it was popped.
    s.h().run(10);
    EXPECT_EQ(b.parent(), nullptr) << "a popped balloon never rejoins the pool";
    EXPECT_TRUE(near(b.position(), {at.x, at.y, 0}));
}

TEST_F(Balloons, AnEmptyPoolLaunchesNothingAndTheClockRunsOn) {
    while (pool.childCount() > 0) pool.child(0)->setParent(nullptr, true);
    // Emptying the pool makes its balloons roots, so `out()` finds them. It returns a list of its
    // own, so destroying them doesn't disturb the loop over the world's roots.
    for (GameObject* b : out()) s.world().destroy(*b);
    s.h().frame();
    s.h().run(3.5);
    EXPECT_TRUE(out().empty());
    // With nothing to launch the timer is still set back each second; otherwise it would read
    // about 3.5 here.
    EXPECT_LT(game.timer, 1.0f);
}

// --- the sum before the more-games panel

struct Asked {
    int sum = 0;
    std::vector<int> answers;  ///< in button order
    // Index of the button wired to `correctAnswer`; it stays 0 if no button is.
    size_t right = 0;
};

class Question : public ::testing::Test {
protected:
    // Builds a whole new scene for the seed, so locks and answered sums start afresh and one test
    // can try many seeds. References obtained from the previous scene are no longer valid after
    // this call.
    void open(uint64_t seed) {
        h = std::make_unique<SceneHarness>(HarnessDef{.seed = seed});
        h->load("Question Demo");
        h->frame();
        tapUi(*h, h->get("GrownUps"));
    }
    QuestionManager& q() { return *h->get("Question").get<QuestionManager>(); }
    GameObject& frame() { return h->get("Canvas/Question/Panel/Frame"); }
    GameObject& answer(size_t i) { return h->get("Canvas/Question/Panel/Frame/Answer" + std::to_string(i)); }
    Asked asked() {
        Asked a;
        a.sum = q().a() + q().b();
        for (size_t i = 0; i < 3; ++i) {
            GameObject& button = answer(i);
            a.answers.push_back(std::stoi(button.child(0)->get<Text>()->text));
            // The right button is told by its click action, not by its number, so a test can
            // compare the two. Exactly one action is expected: one left over from an earlier
            // question would make a button count as both right and wrong.
            const auto& handlers = button.get<Button>()->onClick;
            EXPECT_EQ(handlers.size(), 1u) << "one click action only";
            if (!handlers.empty() && handlers[0].method == "correctAnswer") a.right = i;
        }
        return a;
    }
    std::unique_ptr<SceneHarness> h;
};

TEST_F(Question, EachOpeningAsksASmallSumWithThreeDifferentAnswersAndTheRightOneAtARandomButton) {
    std::set<size_t> rightButtons;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        open(seed);
        const Asked a = asked();
        EXPECT_GE(q().a(), 1);
        EXPECT_LE(q().a(), 8);
        EXPECT_GE(q().b(), 1);
        EXPECT_LE(a.sum, 9);
        EXPECT_EQ(h->get("Canvas/Question/Panel/Frame/Sum").get<Text>()->text,
                  std::to_string(q().a()) + " + " + std::to_string(q().b()));
        EXPECT_EQ(std::set<int>(a.answers.begin(), a.answers.end()).size(), 3u);
        for (int n : a.answers) EXPECT_TRUE(n >= 1 && n <= 9) << n;
        EXPECT_EQ(std::count(a.answers.begin(), a.answers.end(), a.sum), 1);
        EXPECT_EQ(a.answers[a.right], a.sum);
        EXPECT_EQ(q().textList.size(), 3u);
        rightButtons.insert(a.right);
    }
    // Twelve fixed seeds must between them put the right answer on each of the three buttons; a
    // button that always held it would give a set of one.
    EXPECT_EQ(rightButtons.size(), 3u);
}

TEST_F(Question, TheFrameSlidesUpInOneSecondAWrongAnswerSlidesItAwayInHalfASecondAndTheRightOneOpensThePanel) {
    open(5);
    GameObject& panel = h->get("Canvas/Question/Panel");
    const Vec3 up = q().up->position(), down = q().down->position();
    EXPECT_TRUE(panel.activeSelf());
    h->run(0.5);
    EXPECT_GT(distance(frame().position(), up), 100) << "still on its way";
    h->run(0.55);
    EXPECT_TRUE(near(frame().position(), up));

    // Steps to the next button round the three, which is a wrong one: right at 2 gives (2 + 1) % 3
    // = 0.
    tapUi(*h, answer((asked().right + 1) % 3));
    h->run(0.45);
    EXPECT_TRUE(panel.activeSelf());
    h->run(0.1);
    EXPECT_TRUE(near(frame().position(), down));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(h->get("MoreGames").activeSelf());

    // A wrong answer locks the question for 30 s.
    tapUi(*h, h->get("GrownUps"));
    h->run(1.1);
    EXPECT_FALSE(panel.activeSelf());
    // About 0.55 + 1.1 + 27 = 28.65 s after the wrong answer the lock of 30 s still holds; the 2 s
    // that follow take it past the end.
    h->run(QuestionManager::kLockSeconds - 3);
    tapUi(*h, h->get("GrownUps"));
    EXPECT_FALSE(panel.activeSelf());
    h->run(2);

    // Then a new question; three right sums in a row open the more-games panel at once.
    tapUi(*h, h->get("GrownUps"));
    EXPECT_TRUE(panel.activeSelf());
    h->run(1.1);
    // No wait between the sums: after a right answer the frame stays up and the next question can
    // be answered at once. It is read anew each round because the numbers and the right button may
    // change.
    for (int sum = 1; sum <= QuestionManager::kSumsToPass; ++sum) {
        SCOPED_TRACE("sum " + std::to_string(sum));
        const Asked a = asked();
        EXPECT_EQ(a.answers[a.right], a.sum);
        tapUi(*h, answer(a.right));
        EXPECT_EQ(panel.activeSelf(), sum < QuestionManager::kSumsToPass);
    }
    EXPECT_TRUE(near(frame().position(), down));
    EXPECT_TRUE(h->get("MoreGames").activeSelf());
}

TEST_F(Question, EachWrongAnswerBeforeAPassDoublesTheLockAndAPassStartsItAgainAtThirtySeconds) {
    open(4);
    // Locks of 30, 60, 120 and 240 s, then a pass, then 30 s again.
    for (double lock : {30.0, 60.0, 120.0, 240.0, 0.0, 30.0}) {
        SCOPED_TRACE("lock " + std::to_string(lock));
        // Lets the frame finish its slide of one second, as answers tapped before that don't
        // count.
        h->run(1.1);
        ASSERT_TRUE(h->get("Canvas/Question/Panel").activeSelf());
        if (lock == 0) {
            for (int sum = 0; sum < QuestionManager::kSumsToPass; ++sum) tapUi(*h, answer(asked().right));
            ASSERT_TRUE(h->get("MoreGames").activeSelf());
            // Closed by hand so that the tap below can open a new question for the next round.
            h->get("MoreGames").setActive(false);
            tapUi(*h, h->get("GrownUps"));
            continue;
        }
        tapUi(*h, answer((asked().right + 1) % 3));
        // One second before the expected end, then 0.1 s after it: a lock left at 30 s would
        // already be open at 59 in the second round.
        h->run(lock - 1);
        EXPECT_TRUE(q().locked());
        h->run(1.1);
        EXPECT_FALSE(q().locked());
        tapUi(*h, h->get("GrownUps"));
    }
}

TEST_F(Question, AnswersTakeNoTapWhileTheFrameSlides) {
    open(3);
    // Three tenths into the slide of one second. Both kinds of answer are tried, since a right one
    // would raise the count and a wrong one would set the lock.
    h->run(0.3);
    tapUi(*h, answer(asked().right));
    EXPECT_EQ(q().sumsAnswered(), 0);
    tapUi(*h, answer((asked().right + 1) % 3));
    EXPECT_FALSE(q().locked());
    h->run(1);
    tapUi(*h, answer(asked().right));
    EXPECT_EQ(q().sumsAnswered(), 1);
}

TEST_F(Question, RandomTappingPassesAboutOnceInTwentySevenTries) {
    // A child tapping answers at random, one try per seed; a try ends when the panel closes
    // (wrong) or the more-games panel opens (three right in a row).
    constexpr int kTries = 270;
    int passed = 0;
    for (uint64_t seed = 1; seed <= kTries; ++seed) {
        open(seed);
        h->run(1.1);
        // The finger has a random source of its own, so its choices don't draw on the scene's.
        // Seeding it from the try's number makes each run repeat exactly.
        std::mt19937 finger(static_cast<uint32_t>(seed * 7919));
        while (h->get("Canvas/Question/Panel").activeSelf() && !h->get("MoreGames").activeSelf()) {
            tapUi(*h, answer(std::uniform_int_distribution<size_t>(0, 2)(finger)));
            // Covers the half second a wrong answer takes to slide the frame away; after that the
            // panel is inactive and the loop ends.
            h->run(0.6);
        }
        passed += h->get("MoreGames").activeSelf();
    }
    RecordProperty("passed", passed);
    // Expected 10; a binomial(270, 1/27) lies within 1..22 with probability above 0.999.
    EXPECT_GE(passed, 1);
    EXPECT_LE(passed, 22);
}

// --- planes onto the place of their name

class PlaneDrop : public ::testing::Test {
protected:
    SceneHarness h;
    // Loads the scene while the fixture is being built, so `h` must be declared first, and the
    // planes are ready before a test body starts.
    AirplaneLandingGameManager& game = load();
    GameObject& plane(const std::string& name) { return h.get("Planes/" + name); }
    GameObject& place(const std::string& name) { return h.get("Places/" + name); }
    // Game time, which slows with `timeScale`; the landing test counts on that.
    double now() { return h.world().time().time; }
    void dragFromTo(GameObject& what, Vec2 to) {
        h.press(what.position().xy());
        h.dragTo(to);
        h.release();
    }

private:
    AirplaneLandingGameManager& load() {
        h.load("Plane Drop Demo");
        h.frame();
        return *h.get("GameManager").get<AirplaneLandingGameManager>();
    }
};

TEST_F(PlaneDrop, APlaneFollowsTheFingerAndOnItsOwnPlaceIsCarriedThereInFourSecondsAndStays) {
    GameObject& blue = plane("Blue");
    // Pressed off centre by (0.5, 0.2). With the finger at the origin the plane must then lie at
    // (-0.5, -0.2), not jump to the finger.
    h.press(blue.position().xy() + Vec2{0.5f, 0.2f});
    h.dragTo({0, 0}, 0.2);
    EXPECT_TRUE(near(blue.position(), {-0.5f, -0.2f, 0})) << "at its grab offset under the finger";
    const Vec3 goal = place("Blue").position();
    // The drop needn't be exact: the finger is (1.0, 0.4) from the place, so with the grab offset
    // taken off the plane is (0.5, 0.2) away from it.
    h.dragTo(goal.xy() + Vec2{1.0f, 0.4f});
    h.release();
    const double dropped = now();
    EXPECT_EQ(game.currentObject, nullptr) << "the hold ends";
    h.world().time().timeScale = 0.5f;  // the carry runs on real time
    // The limit of 600 frames keeps a tween that doesn't end from hanging the test.
    for (int f = 0; f < 600 && isTweening(blue); ++f) h.frame();
    // At half speed the game clock shows 2 s for a carry of 4 real seconds.
    EXPECT_NEAR(now() - dropped, 4 * 0.5, 0.05);
    EXPECT_TRUE(near(blue.position(), goal));
    EXPECT_FALSE(blue.get<BoxCollider2D>()->enabled()) << "out of play on its place";
    h.world().time().timeScale = 1;

    // The next plane can be taken at once.
    GameObject& red = plane("Red");
    h.press(red.position().xy());
    EXPECT_EQ(game.currentObject, &red);
    h.release();
}

TEST_F(PlaneDrop, ADropAnywhereElseEndsTheHoldAndSlidesBack) {
    struct Case {
        const char* what;
        Vec2 to;
    };
    GameObject& red = plane("Red");
    const Vec3 home = red.position();
    // One plane serves all three drops, so each must bring it home with its collider on before the
    // next can pick it up.
    for (const Case& c : {Case{"another colour's place", place("Blue").position().xy()},
                          Case{"another plane", plane("Yellow").position().xy()}, Case{"nothing", {0, 6}}}) {
        SCOPED_TRACE(c.what);
        dragFromTo(red, c.to);
        EXPECT_EQ(game.currentObject, nullptr);
        h.run(1.05);
        EXPECT_TRUE(near(red.position(), home));
        EXPECT_TRUE(red.get<BoxCollider2D>()->enabled());
    }
}

TEST_F(PlaneDrop, InputGateAndNothingButPlanesIsPickedUp) {
    h.press(place("Red").position().xy());
    EXPECT_EQ(game.currentObject, nullptr);
    h.release();
    // The same press is tried with input off and then on again, so the refusal can be put down to
    // the gate and not to a missed plane.
    h.world().send(&h.get("GameManager"), "DeactivateInput");
    h.press(plane("Red").position().xy());
    EXPECT_EQ(game.currentObject, nullptr);
    h.release();
    h.world().send(&h.get("GameManager"), "ActivateInput");
    h.press(plane("Red").position().xy());
    EXPECT_EQ(game.currentObject, &plane("Red"));
    h.release();
}

}  // namespace
}  // namespace aj::test
