// Bag claim played through the pointer: the opening and the tutorial, the claim rule, serving a
// passenger and refilling the place, the carousel clock, and the whole game to the level map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bag_claim_support.h"
#include "interaction/id.h"
#include "platform/render/animator.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

// One step of the 60 Hz frame loop. Times below are seen at frame ends, so an event due at 6 s may
// be noticed up to 1/60 s late; the extra 1e-6 in the tolerances absorbs rounding.
constexpr double kFrame = 1.0 / 60;

// BagClaimScene is a base, so the scene is loaded before the references below bind to its objects.
// GoogleTest builds a new fixture for each test, so each starts from a freshly opened scene with
// the default seed 7. The references belong to that one loading of the scene and must not be used
// after another.
class BagClaim : public ::testing::Test, public BagClaimScene {
protected:
    GameObject& hand = s.h().get("TutorialHand");
    // Bound while the bag still waits as child 0 of the list. Once it rides it has no parent, and
    // child 0 would be another bag.
    GameObject& first = *game.bags->child(0);
    Animator& carousel = *game.anim;
    /// Runs to the first arrivals (the tutorial is on).
    void arrive() {
        s.runUntil([&] { return asking(0); });
    }
    /// Picks the tutorial bag up and lets it go over the floor, so the carousel runs.
    void endTutorial() {
        // The press is what ends the tutorial; the floor drop claims nothing. The wait then
        // outlasts the picture's way back to its bag, so a test that follows finds it at rest and
        // pickable.
        s.dragFromTo(picture(first.name()), {0, -6.5f});
        s.h().run(1.1);
    }
};

TEST_F(BagClaim, TheSceneHoldsWhatTheGameReliesOn) {
    // Eight bags, each root and picture sharing a unique name, all claimable, the first riding first.
    ASSERT_EQ(allBags.size(), 8u);
    std::set<std::string> names;
    for (GameObject* b : allBags) {
        SCOPED_TRACE(b->name());
        EXPECT_EQ(b->parent(), game.bags);
        // The shared name matters because a passenger's body takes the name of the bag it asks
        // for, and the helpers look up both root and picture by that name.
        EXPECT_EQ(b->child(0)->name(), b->name());
        EXPECT_EQ(idOf(b->child(0)), IdValue::Pickable);
        names.insert(b->name());
        // Waiting bags rest out of view even on the widest screen (19.5:9 sees x within 16.64).
        EXPECT_GT(std::fabs(b->position().x), 16.64f + 1.1f);
    }
    EXPECT_EQ(names.size(), allBags.size());
    EXPECT_EQ(allBags.front(), game.bags->child(0));
    // Each arrival takes a bag off the claimable list, so with fewer bags than passengers a late
    // one would have nothing to ask for.
    EXPECT_GE(allBags.size(), game.characters.size());

    const std::vector<Vec3>& path = *s.world().scenePath("bagPath");
    EXPECT_GT(std::fabs(path.front().x), 16.64f + 1.1f) << "the ride comes in out of view";
    EXPECT_GT(std::fabs(path.back().x), 16.64f + 1.1f) << "and goes out of view";
    EXPECT_TRUE(near(path.back(), allBags.back()->position())) << "where waiting bags rest";

    ASSERT_EQ(game.characters.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(idOf(&body(i)), IdValue::DropTarget);
        // An enabled collider is what asking() reads as "this passenger wants a bag", so it has to
        // start switched off.
        EXPECT_FALSE(body(i).get<BoxCollider2D>()->enabled());
        // Comparing two truth values checks both directions: passengers 0 and 1 must not be
        // mirrored, and 2 to 5 must be.
        EXPECT_EQ(bubble(i).localScale().x < 0, i >= 2) << "from the third on, authored mirrored";
        // This has to stop the test on failure, since the next line goes through the same child.
        // The chain ends at the object that becomes the parent of a claimed bag.
        ASSERT_NE(characterPose(&passenger(i), 1)->child(2), nullptr);
        EXPECT_NE(characterPose(&passenger(i), 1)->child(2)->child(0), nullptr) << "the grip";
    }
    for (const char* m : {"Marks/Start1", "Marks/Start2"}) {
        EXPECT_GT(s.h().get(m).position().x, 16.64f + 1.5f) << m << ": off the right edge, like the other";
    }
}

TEST_F(BagClaim, TheTutorialRunsAgainOnTheNextVisit) {
    arrive();
    endTutorial();
    EXPECT_FALSE(hand.activeSelf());
    // The reload replaces the objects that game, hand and first refer to, so from here on the
    // manager and the hand are looked up afresh.
    s.world().loadScene(sceneOf(Station::BagClaim));
    s.h().frame();
    BagClaimGameManager& again = s.game<BagClaimGameManager>();
    EXPECT_FALSE(again.tuto1);
    s.runUntil([&] { return again.tuto1; });
    EXPECT_TRUE(s.h().get("TutorialHand").activeSelf());
    EXPECT_FALSE(again.pullBag);
}

TEST_F(BagClaim, TheFirstTwoWalkInFacingForwardAndAskAtSixSecondsTheFirstForTheFirstBag) {
    // The opening sound comes at 1 s and the walk in takes about 5 s, which gives the 6 s checked
    // at the arrival.
    s.runUntil([&] { return !s.soundNumbers().empty(); });
    EXPECT_NEAR(s.now(), 1, kFrame + 1e-6);
    EXPECT_EQ(s.soundNumbers(), std::vector<int>{0});
    s.h().frame();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        // Places are numbered from 1 while passengers are indexed from 0. The place number is also
        // the drawing order, so passenger 0 gets 1 for both.
        EXPECT_EQ(slot(i), i + 1);
        EXPECT_EQ(passenger(i).get<SortingGroup>()->sortingOrder, i + 1);
        EXPECT_TRUE(poseWalks(&passenger(i), 1));
        EXPECT_FALSE(bubble(i).activeSelf());
        // Pose 1 faces left and both start off the right edge: they walk the way they face.
        EXPECT_GT(characterPose(&passenger(i), 1)->lossyScale().x, 0);
        EXPECT_GT(passenger(i).position().x, s.h().get(i == 0 ? "Marks/Final1" : "Marks/Final2").position().x);
    }
    EXPECT_TRUE(riding(first)) << "the first bag rides from the opening";
    EXPECT_EQ(ridingCount(), 1);

    arrive();
    EXPECT_NEAR(s.now(), 6, kFrame + 1e-6);
    EXPECT_TRUE(asking(1)) << "both arrive together";
    EXPECT_EQ(body(0).name(), first.name()) << "the first arrival asks for the list's first bag";
    EXPECT_EQ(bubble(0).child(0)->get<SpriteRenderer>()->sprite.name,
              picture(first.name()).get<SpriteRenderer>()->sprite.name);
    EXPECT_NE(body(1).name(), body(0).name());
    for (int i : {0, 1}) {
        EXPECT_TRUE(bubble(i).activeSelf());
        EXPECT_FALSE(poseWalks(&passenger(i), 1));
        EXPECT_GT(bubble(i).lossyScale().x, 0) << "opens the right way round";
    }
    // Both arrivals have taken their bag off the list, leaving 6 of 8. This is why the fixture
    // keeps its own copy in allBags.
    EXPECT_EQ(game.bagsCanClaim.size(), allBags.size() - 2);
}

TEST_F(BagClaim, TheTutorialStopsTheFirstBagInViewAndTheCarouselUntilTheFirstPickUp) {
    arrive();
    const Vec3 stopped = first.position();
    EXPECT_TRUE(inView(picture(first.name()))) << "25 units along the path, in view";
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_FALSE(carousel.enabled());
    s.h().run(0.5);
    // Shows the direction of the slide without fixing its speed: after half a second the hand must
    // be nearer the owner than the bag is.
    EXPECT_LT(distance(hand.position(), passenger(0).position()), distance(first.position(), passenger(0).position()))
        << "the hand slides from the bag to its owner";
    // Longer than two launch intervals (2 x 3.5 = 7 s), so a carousel clock that ran during the
    // tutorial would have sent out another bag by now.
    s.h().run(8);
    EXPECT_TRUE(near(first.position(), stopped)) << "the bag waits for the child";
    EXPECT_EQ(ridingCount(), 1) << "nothing else is launched before the first pick-up";
    EXPECT_FALSE(game.pullBag);

    // The checks come before the release on purpose: the press alone must restart the carousel,
    // without waiting for a drop.
    s.h().press(picture(first.name()).position().xy());
    EXPECT_TRUE(carousel.enabled());
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_TRUE(game.pullBag);
    s.h().release();
    s.h().run(0.5);
    EXPECT_FALSE(near(first.position(), stopped)) << "rides on";
}

TEST_F(BagClaim, AfterTheFirstPickUpABagIsLaunchedEveryThreeAndAHalfSeconds) {
    arrive();
    s.h().press(picture(first.name()).position().xy());
    const double pickUp = s.now();
    s.h().release({0, -6.5f});
    std::vector<double> launches;
    // A bag leaves this parent when it is launched and comes back when its ride ends, so a falling
    // count marks a launch.
    auto waiting = [&] { return game.bags->childCount(); };
    size_t before = waiting();
    // The condition also does the recording, as it runs again while time advances. It updates the
    // count even when nothing was launched, so a returning bag raises the level that the next
    // launch is measured against.
    s.runUntil([&] {
        if (waiting() < before) launches.push_back(s.now());
        before = waiting();
        return launches.size() == 3;
    });
    ASSERT_EQ(launches.size(), 3u);
    // The clock counts frame time from the pick-up's frame on and launches once it is past 3.5 s.
    EXPECT_NEAR(launches[0] - pickUp, 3.5, kFrame + 1e-6);
    // 3.5 s is exactly 210 frames, and rounding decides whether the sum is past it at frame 210 or
    // 211. The interval is thus 3.5 or about 3.517 s, which is the middle value 3.508 give or take
    // half a frame.
    for (size_t k = 1; k < launches.size(); ++k)
        EXPECT_NEAR(launches[k] - launches[k - 1], 3.5 + kFrame / 2, kFrame / 2 + 1e-6);
}

// The claim rule: a drop counts only on a passenger's drop target (id 2) named like the bag.
struct Drop {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must differ between cases.
    const char* what;
    int onto;          ///< passenger index, or -1: the floor
    bool tutorialBag;  ///< the bag dragged: the tutorial's (passenger 0's) or passenger 1's
    bool accepted;
    std::vector<int> sounds;  ///< the numbers one of which plays; none: silent
};

// BagClaim already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ClaimRule : public BagClaim, public ::testing::WithParamInterface<Drop> {};

TEST_P(ClaimRule, OnlyTheOwnerTakesItsBagAWrongOwnerRefusesItAndTheFloorSendsItBack) {
    const Drop& d = GetParam();
    arrive();
    endTutorial();
    const std::string name = d.tutorialBag ? first.name() : body(1).name();
    // The tutorial bag is already riding, but the other one must first be drawn at random from
    // those waiting, which may take several launches; hence the long limit.
    if (!d.tutorialBag) s.runUntil([&] { return inView(picture(name)) && riding(bag(name)); }, 90);
    else s.runUntil([&] { return inView(picture(name)); }, 90);
    GameObject& pic = picture(name);
    // Taken just before the drag, so that sounds from the opening and the tutorial are not counted
    // as the answer to this drop.
    const double at = s.now();
    if (d.onto >= 0) dropOn(pic, d.onto);
    else s.dragFromTo(pic, {-2, -6.6f});
    const std::vector<int> sounds = s.soundsSince(at);
    EXPECT_EQ(game.currentObject, nullptr);
    if (d.sounds.empty()) {
        EXPECT_TRUE(sounds.empty());
    } else {
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_NE(std::find(d.sounds.begin(), d.sounds.end(), sounds[0]), d.sounds.end()) << sounds[0];
    }
    // The bag's owner, not the passenger it is dropped on. For the tutorial bag dropped on
    // passenger 1, passenger 0 must still be asking afterwards.
    const int owner = d.tutorialBag ? 0 : 1;
    EXPECT_EQ(asking(owner), !d.accepted);
    // An accepted bag is in its owner's hand with its collider off, so the checks of the way back
    // below hold just for the other drops.
    if (d.accepted) {
        EXPECT_TRUE(bag(name).isDescendantOf(passenger(owner)));
        return;
    }
    s.h().run(1.05);
    EXPECT_TRUE(near(pic.localPosition(), {0, 0, 0})) << "back on its bag";
    EXPECT_TRUE(pic.get<BoxCollider2D>()->enabled());
    EXPECT_EQ(pic.get<SpriteRenderer>()->sortingOrder, 650);
}

// Both bags go to both passengers, so neither the tutorial bag nor the first place can be what
// decides; the match of names does. An empty sound list means the drop must be silent.
INSTANTIATE_TEST_SUITE_P(Drops, ClaimRule,
                         ::testing::Values(Drop{"OwnBagToItsOwner", 0, true, true, {3, 4}},
                                           Drop{"OtherBagToItsOwner", 1, false, true, {3, 4}},
                                           Drop{"TutorialBagToTheOtherPassenger", 1, true, false, {1, 2}},
                                           Drop{"OtherBagToTheFirstPassenger", 0, false, false, {1, 2}},
                                           Drop{"OntoTheFloor", -1, true, false, {}}),
                         [](const ::testing::TestParamInfo<Drop>& p) { return std::string(p.param.what); });

TEST_F(BagClaim, AServedPassengerWalksBackWithTheBagAndTheNextTakesTheSamePlace) {
    arrive();
    GameObject& red = first;
    const Vec3 pictureHome = picture(red.name()).localPosition();
    dropOn(picture(red.name()), 0);
    const double served = s.now();
    // The bag's root is moved into the hand, not just the dragged picture, which is why the
    // picture must be back at its own place under the root.
    EXPECT_EQ(red.parent(), characterPose(&passenger(0), 1)->child(2)->child(0)) << "in the bag hand";
    EXPECT_TRUE(near(red.localPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(picture(red.name()).localPosition(), pictureHome));
    EXPECT_FALSE(picture(red.name()).get<BoxCollider2D>()->enabled()) << "out of play";
    EXPECT_FALSE(bubble(0).activeSelf());
    EXPECT_LT(characterPose(&passenger(0), 1)->lossyScale().x, 0) << "turned to walk back";
    EXPECT_TRUE(poseWalks(&passenger(0), 1));
    EXPECT_FALSE(isTweening(red)) << "off the carousel";

    // The place is refilled as the served passenger disappears: 5 s to walk out, then 5 s for the
    // next to walk in, so passenger 2 asks 10 s after the claim.
    s.runUntil([&] { return !passenger(0).activeSelf(); });
    EXPECT_NEAR(s.now() - served, 5, kFrame + 1e-6);
    EXPECT_TRUE(near(passenger(0).position(), s.h().get("Marks/Start1").position()));
    EXPECT_EQ(slot(2), 1);
    EXPECT_EQ(passenger(2).get<SortingGroup>()->sortingOrder, 1);
    EXPECT_TRUE(poseWalks(&passenger(2), 1));
    // The looser tolerance allows for the first step of the walk, which may already have been
    // taken.
    EXPECT_TRUE(near(passenger(2).position(), s.h().get("Marks/Start1").position(), 0.1f));
    EXPECT_EQ(game.charactersIndex, 2);

    s.runUntil([&] { return asking(2); });
    EXPECT_NEAR(s.now() - served, 10, kFrame + 1e-6);
    EXPECT_GT(bubble(2).lossyScale().x, 0) << "authored mirrored, mirrored again as it walks in";
    EXPECT_NE(body(2).name(), red.name());
    // Time for eight launches (8 x 3.5 = 28 s), giving a claimed bag that was still in the draw
    // many chances to show up.
    s.h().run(30);
    EXPECT_TRUE(red.isDescendantOf(passenger(0))) << "a claimed bag never rides again";
}

TEST_F(BagClaim, ABagHeldWhenTheTutorialStartsStillStartsTheCarousel) {
    // The child grabs the first bag as it rides in and still holds it when the passengers ask.
    s.runUntil([&] { return inView(picture(first.name())); });
    // The grab has to come before the passengers ask at 6 s; later it would be an ordinary
    // tutorial pick-up.
    ASSERT_LT(s.now(), 6);
    s.h().press(picture(first.name()).position().xy());
    s.h().moveTo({0, -5});
    arrive();
    EXPECT_TRUE(game.tuto1);
    EXPECT_TRUE(game.pullBag) << "the held bag counts as the tutorial's pick-up";
    EXPECT_TRUE(carousel.enabled());
    EXPECT_FALSE(hand.activeSelf());

    s.h().dragTo(targetOf(0));
    s.h().release();
    EXPECT_FALSE(asking(0)) << "served";
    const size_t waitingBefore = game.bags->childCount();
    // Just over one interval: 3.5 s plus a frame is about 3.517 s.
    s.h().run(3.6);
    EXPECT_LT(game.bags->childCount(), waitingBefore) << "the carousel launches again";
}

TEST_F(BagClaim, ABagHeldAsItsRideEndsRestsOutOfViewAndGoesBackToItWhenLetGo) {
    arrive();
    endTutorial();
    // Hold a bag nobody has asked for until its ride is over.
    std::string name;
    // A body bears the name of the bag it asks for, so comparing names leaves out the bags wanted
    // now. The choice must be in view to be pressed.
    s.runUntil([&] {
        for (GameObject* b : allBags)
            if (riding(*b) && b != &first && body(0).name() != b->name() && body(1).name() != b->name() &&
                inView(*b->child(0)))
                name = b->name();
        return !name.empty();
    });
    s.h().press(picture(name).position().xy());
    s.h().moveTo({-1, -6.4f});
    // The ride is over when the root has a parent again. The picture is still under the finger
    // then, so root and picture are in different places until the release.
    s.runUntil([&] { return !riding(bag(name)); }, 20);
    EXPECT_EQ(bag(name).parent(), game.bags) << "the ride ended under the finger";
    EXPECT_EQ(game.currentObject, &picture(name));
    s.h().release();
    s.h().run(1.05);
    EXPECT_TRUE(near(picture(name).localPosition(), {0, 0, 0}));
    EXPECT_GT(std::fabs(picture(name).position().x), 16.64f + 1) << "out of view with its bag";
    EXPECT_TRUE(picture(name).get<BoxCollider2D>()->enabled()) << "and ready to ride again";
}

// A bag whose picture is held five units or more below it is not launched; the boundary.
struct HeldAway {
    float localY;
    bool launched;
};
class LaunchBoundary : public BagClaim, public ::testing::WithParamInterface<HeldAway> {};

TEST_P(LaunchBoundary, ABagWhosePictureIsFarBelowItIsNotLaunched) {
    arrive();
    // Only one bag waits, so the random draw can only pick it.
    GameObject& only = *game.bags->child(game.bags->childCount() - 1);
    while (game.bags->childCount() > 1) game.bags->child(0)->setParent(nullptr);
    // The bags detached above have no parent and so count as riding; the check below therefore
    // looks at this bag alone.
    only.child(0)->setLocalPosition({0, GetParam().localY, 0});
    // The line looked for below is logged at debug level. The level goes back to Info at once, so
    // the change does not reach other tests.
    log().setLevel(LogLevel::Debug);
    // Called directly instead of waiting for the clock, so exactly one launch is tried with the
    // picture at the given height.
    game.MoveTheBag();
    log().setLevel(LogLevel::Info);
    EXPECT_EQ(riding(only), GetParam().launched);
    EXPECT_EQ(s.h().logContains("1231231"), !GetParam().launched);
}

INSTANTIATE_TEST_SUITE_P(Boundary, LaunchBoundary,
                         ::testing::Values(HeldAway{-5.0f, false}, HeldAway{-6.0f, false}, HeldAway{-4.99f, true},
                                           HeldAway{0.0f, true}));

TEST_F(BagClaim, SixPassengersAndTheMapThenMarksTheGamePlayed) {
    std::vector<std::string> asked;
    double lastBack = 0;
    int served = 0;
    while (served < 6) {
        s.runUntil([&] { return !askingNow().empty(); }, 60);
        const int i = askingNow().front();
        asked.push_back(body(i).name());
        serve(i);
        ++served;
        // The last walk back starts at the sixth claim, so the end panel is due one walk later.
        if (served == 6) lastBack = s.now() + BagClaimGameManager::kWalkSeconds;
    }
    EXPECT_EQ(asked.front(), first.name());
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 6u) << "no bag asked for twice";
    EXPECT_TRUE(game.gameover);
    s.runUntil([&] { return s.h().get("Balloons").activeSelf(); });
    EXPECT_NEAR(s.now(), lastBack, kFrame + 1e-6) << "the panel as the last one is back";
    EXPECT_TRUE(journeyOf(s.world()).levelComp);
    // 0.02 s is a little more than one frame (0.0167 s), so this picks up the sound that came with
    // the panel.
    EXPECT_EQ(s.soundsSince(s.now() - 0.02).back(), 5);
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(s.now() - lastBack, 13, kFrame + 1e-6);
    s.expectMapMarked(gameIndexOf(Station::BagClaim));
}

// Takes the scene directly instead of the BagClaim fixture, which always uses the default seed.
// The parameter is already set when the constructor runs.
class BagClaimSeeds : public ::testing::TestWithParam<uint64_t>, public BagClaimScene {
protected:
    BagClaimSeeds() : BagClaimScene(GetParam()) {}
};

TEST_P(BagClaimSeeds, EveryArrivalAsksForABagNotAskedForBeforeAndTheFirstForTheFirstEntry) {
    std::vector<std::string> asked;
    std::set<int> seen;
    const std::string firstEntry = allBags.front()->name();
    for (int served = 0; served < 6;) {
        s.runUntil([&] { return !askingNow().empty(); }, 60);
        // In the first round both passengers ask at once and both are noted before one is served.
        // Passenger 1 may still be asking in the next round; the set keeps its bag from being
        // noted twice.
        for (int i : askingNow())
            if (seen.insert(i).second) asked.push_back(body(i).name());
        serve(askingNow().front());
        ++served;
    }
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked.front(), firstEntry);
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size());
}

// The end of the range is left out: seeds 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, BagClaimSeeds, ::testing::Range<uint64_t>(1, 7));

}  // namespace
}  // namespace aj::test
