// The weight check played through the pointer: the turn's timings, the pass rule, drops beside
// the basket, drops while the first basket still slides in, and the whole game to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "games/baggage/weight.h"
#include "shell/flow/level_manager.h"
#include "weight_support.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

// Plays the weight check through a simulated pointer and compares positions, readings, sounds and
// flags with the times at which they should change. `WeightScene` loads the scene, waits until a
// finger can take something, and drags a thing into the basket. Tests that need a known weight run
// 1 s, overwrite `currentWeight`, and then wait for the count to show it. Expected times are
// seconds, measured from the scene's start or from the moment of a drop, and add up the turn's
// steps. The tests depend on that order: set the weight, wait until ready, drop, then look at the
// reading.
class WeightCheck : public ::testing::Test {
protected:
    WeightScene w;
    // References into `w`, so `w` has to stay declared above them: members are initialised in
    // declaration order.
    StationScene& s = w.s;
    WeightCheckGameManager& game = w.game;
};

// The opening turn on the scene clock: the ride starts at 3 s and ends at 7, the count runs from
// 7.3 to 8.3, the check falls at 8.8, and the basket's 1 s slide ends at 9.8. A change to one
// step's length moves the expected times after it.
TEST_F(WeightCheck, TheFirstBagRidesInAtThreeSecondsAndTheReadingCountsUpToItsWeight) {
    GameObject& bag = w.bag(0);
    const Vec3 waiting = bag.position();
    // Stops 0.05 s short of the start of the ride, so the bag must still be where it was loaded.
    s.h().run(2.95);
    EXPECT_TRUE(near(bag.position(), waiting));
    EXPECT_EQ(s.soundNumbers(), std::vector<int>{0}) << "the opening at 1 s";
    s.runUntil([&] { return !near(bag.position(), waiting); });
    EXPECT_NEAR(s.now(), 3, 0.05);

    // Nothing can be taken yet, though input is open: the things are still packed.
    EXPECT_FALSE(game.disableInput);
    // `disableInput` is false here, so a `currentObject` that stays null shows that the tap found
    // nothing to take, not that input was shut.
    s.h().tap(s.h().get("Marks/BagCheckPos").position().xy() + Vec2{-3.3f, 2.9f});
    EXPECT_EQ(game.currentObject, nullptr);

    s.runUntil([&] { return near(bag.position(), s.h().get("Marks/BagCheckPos").position()); });
    EXPECT_NEAR(s.now(), 7, 0.05) << "a 4 s ride";
    EXPECT_EQ(w.reading(), "0");
    s.runUntil([&] { return w.reading() != "0"; });
    EXPECT_NEAR(s.now(), 7.3, 0.05);
    // A range, because the start weight is drawn from the seed; the test holds for whichever of
    // the three values comes up.
    EXPECT_GE(game.currentWeight, 23);
    EXPECT_LE(game.currentWeight, 25);

    GameObject& contents = *game.currentContents();
    EXPECT_FALSE(contents.activeSelf());
    s.runUntil([&] { return contents.activeSelf(); });
    EXPECT_NEAR(s.now(), 8.8, 0.05) << "the check 0.5 s after the 1 s count";
    // The count ended at about 8.3 s, half a second before the things are shown, so the reading
    // has settled on the full weight by now.
    EXPECT_EQ(w.reading(), std::to_string(game.currentWeight));
    EXPECT_EQ(game.weightText->color, game.heavyColor) << "too heavy shows in the reading's colour";
    EXPECT_TRUE(isTweening(w.basket));
    s.runUntil([&] { return w.readyToTake(); });
    EXPECT_NEAR(s.now(), 9.8, 0.05) << "the basket's 1 s slide, then input";
    EXPECT_TRUE(near(w.basket.position(), s.h().get("Marks/BasketFinalPos").position()));
    // The z scale holds a thing's full size while x grows up to it, so equal x and z mean that it
    // has finished growing.
    for (GameObject* t : contents.children())
        EXPECT_FLOAT_EQ(t->localScale().x, t->localScale().z) << t->name() << " grown to its z";
}

// The comparison is with the exact set, so twelve seeds must between them draw all three weights
// and no fourth. A change to the random generator can fail this test without the range having
// changed.
TEST(WeightCheckStart, EveryBagStartsAtTwentyThreeTwentyFourOrTwentyFive) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        WeightScene w(seed);
        // One frame is enough for the manager to draw the first bag's weight, long before the
        // reading counts up to it.
        w.s.h().frame();
        seen.insert(w.game.currentWeight);
    }
    EXPECT_EQ(seen, (std::set<int>{23, 24, 25}));
}

// Guards the scene's data: a bag whose things weigh too little together could not be brought down
// to the limit, and the turn would have no end.
TEST(WeightCheckScene, EveryBagCanBeMadeLightEnoughFromTheHeaviestStart) {
    WeightScene w;
    ASSERT_EQ(w.game.bags.size(), 3u);
    for (GameObject* bag : w.game.bags) {
        int total = 0;
        for (GameObject* t : bag->child(0)->children()) {
            const int weight = t->get<Weight>()->w;
            EXPECT_GE(weight, 1) << t->name();
            EXPECT_LE(weight, 3) << t->name();
            total += weight;
        }
        // With 25 as the heaviest start and 20 as the most that passes, a bag's things must weigh
        // at least 5 together. The red bag's 3 + 2 + 2 + 1 = 8 is enough.
        EXPECT_GE(total, WeightCheckGameManager::kHeaviestStart - WeightCheckGameManager::kMostThatPasses)
            << bag->name();
    }
}

// The count takes its starting number from the text on the scale. The text is spoiled before the
// first count, and the log line proves that it was really read, not just written over.
TEST_F(WeightCheck, AReadingThatHoldsNoNumberIsCountedFromZeroAndTheTurnGoesOn) {
    game.weightText->text = "--";
    s.runUntil([&] { return game.currentContents()->activeSelf(); });
    EXPECT_EQ(w.reading(), std::to_string(game.currentWeight));
    EXPECT_TRUE(s.h().logContains("does not hold a whole number"));
}

// `drops` and `readings` run in parallel: `readings[k]` is `start` less the weights of the drops
// up to and including k. From 25, Banana (1), Boots (2) and Teddy (2) give 24, 22 and 20. The last
// reading has to be 20 or less and the earlier ones above it, because the test expects the pass on
// the last drop and not before.
struct PassCase {
    int start;                       ///< the bag's weight on arrival
    std::vector<const char*> drops;  ///< things of the red bag (3, 2, 2 and 1), in order
    std::vector<int> readings;       ///< the reading after each drop's count
};

class WeightPassRule : public ::testing::TestWithParam<PassCase> {};

// A bag passes on the drop that brings it to 20 or less, never before; 21 is still too heavy.
TEST_P(WeightPassRule, TheBagPassesOnTheDropThatReachesTwentyOrLess) {
    const PassCase& c = GetParam();
    WeightScene w;
    // After 1 s the weight has been drawn but the count, due at about 7.3 s, has not begun. A
    // value written now is therefore the one that is counted and judged; written before the draw,
    // it would be lost.
    w.s.h().run(1);
    w.game.currentWeight = c.start;
    w.waitUntilReady();
    EXPECT_EQ(w.reading(), std::to_string(c.start)) << "too heavy on arrival";
    for (size_t k = 0; k < c.drops.size(); ++k) {
        SCOPED_TRACE(c.drops[k]);
        const bool last = k + 1 == c.drops.size();
        const double dropped = w.dropInBasket(w.thing(c.drops[k]));
        // The count starts 0.3 s after the drop and lasts 1 s, so at 1.35 s the reading is at
        // rest. The check comes at 1.8 s and a pass sets the reading back to 0 at 2.8 s, so
        // looking much later could miss the number.
        w.s.h().run(1.35);
        EXPECT_EQ(w.reading(), std::to_string(c.readings[k]));
        if (!last) {
            // 0.3 s delay, 1 s count, 0.5 s to the check and 1 s for the basket's slide make 2.8
            // s.
            const double back = w.waitUntilReady() - dropped;
            EXPECT_NEAR(back, 2.8, 0.06) << "input is back once the basket has come again";
            EXPECT_EQ(w.game.bagIndex, 0);
        }
    }
    GameObject& bag = w.bag(0);
    // The reading returns to 0 when a bag has passed, which makes it the signal for the ride off;
    // the tween is looked for one frame later.
    w.s.runUntil([&] { return w.reading() == "0"; });
    w.s.h().frame();
    EXPECT_TRUE(isTweening(bag)) << "rides off";
    EXPECT_TRUE(w.game.disableInput);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeightPassRule,
                         ::testing::Values(PassCase{23, {"Watermelon"}, {20}},                // exactly 20 passes
                                           PassCase{24, {"Watermelon", "Banana"}, {21, 20}},  // 21 is too heavy
                                           PassCase{25, {"Banana", "Boots", "Teddy"}, {24, 22, 20}},
                                           PassCase{25, {"Watermelon", "Boots"}, {22, 20}},
                                           PassCase{21, {"Banana"}, {20}}));  // 21 on arrival shows the things

// Separates what happens in the frame of the drop (sound, sparkle, new parent, weight taken off,
// input shut) from what takes the following second (the slide to the spot and the shrinking).
TEST_F(WeightCheck, ADroppedThingLandsInTheBasketWithAPlopAndASparkleAtOnce) {
    s.h().run(1);
    game.currentWeight = 25;
    w.waitUntilReady();
    GameObject& banana = w.thing("Banana");
    const float z = banana.localScale().z;
    s.h().press(banana.position().xy());
    // A thing's sorting order tells its state: 999 in the hand, 201 in the basket, 650 after
    // sliding back from a miss. The picture on the tile takes the order over a frame later, hence
    // the extra `frame()` before `pictureOrder` is read.
    EXPECT_EQ(w.order(banana), 999);
    s.h().frame();
    EXPECT_EQ(w.pictureOrder(banana), 999) << "the picture rides on its tile";
    s.h().dragTo(w.basket.position().xy());
    s.h().release();
    const double dropped = s.now();

    // The window reaches back 0.02 s, just over one frame at 60 a second, so that a sound started
    // in the frame of the release is included.
    EXPECT_EQ(s.soundsSince(dropped - 0.02), std::vector<int>{6});
    EXPECT_TRUE(s.h().get("Basket/Spot/Sparkle").get<ParticleBurst>()->isPlaying()) << "praise in the drop's frame";
    EXPECT_EQ(banana.parent(), &w.basket);
    EXPECT_EQ(w.order(banana), 201);
    EXPECT_TRUE(game.disableInput);
    EXPECT_EQ(game.currentWeight, 24);
    s.h().frame();
    EXPECT_EQ(w.pictureOrder(banana), 201);
    s.h().run(1);
    EXPECT_TRUE(near(banana.position(), s.h().get("Basket/Spot").position()));
    // `z` was read before the drop, so this compares with the full size: a thing in the basket
    // ends at two thirds of it.
    EXPECT_NEAR(banana.localScale().x, z / 1.5f, 1e-3);
    EXPECT_FALSE(banana.get<BoxCollider2D>()->enabled()) << "out of play for good";
}

// A drop is judged by the thing's pivot, not by the finger. If the finger's place counted, this
// drop would be accepted.
TEST_F(WeightCheck, AThingLetGoBesideTheBasketSlidesBackAndGoesInOnTheNextTry) {
    w.waitUntilReady();
    GameObject& boots = w.thing("Boots");
    const Vec3 home = boots.localPosition();
    const Box box{w.basket};
    // Held by its left edge: the finger ends over the basket, the thing's pivot beside it.
    const Vec2 grab{-0.7f, 0};
    // The pivot ends 0.4 to the right of the basket's edge and the finger at 0.4 - 0.7 = -0.3,
    // which is inside it. The two asserts below stop the test if a resized basket no longer gives
    // that split.
    const Vec2 pivotAt{box.right + 0.4f, w.basket.position().y};
    ASSERT_TRUE(box.contains(pivotAt + grab));
    ASSERT_FALSE(box.contains(pivotAt));
    const int heavy = game.currentWeight;
    s.dragFromTo(boots, pivotAt, grab);
    const double missed = s.now();
    EXPECT_FALSE(near(boots.localPosition(), home)) << "it was carried";
    EXPECT_EQ(game.currentObject, nullptr);
    EXPECT_EQ(game.currentWeight, heavy);
    // The slide back takes 1 s: at 0.9 s it is still running, and 0.15 s later it is over.
    s.h().run(0.9);
    EXPECT_TRUE(isTweening(boots)) << "sliding back";
    s.h().run(0.15);
    EXPECT_TRUE(near(boots.localPosition(), home));
    EXPECT_EQ(w.order(boots), 650);
    s.h().frame();
    EXPECT_EQ(w.pictureOrder(boots), 650);
    EXPECT_TRUE(boots.get<BoxCollider2D>()->enabled());
    EXPECT_TRUE(s.soundsSince(missed).empty()) << "a miss is silent";

    w.dropInBasket(boots);
    EXPECT_EQ(boots.parent(), &w.basket);
    // The boots weigh 2, and the earlier miss took nothing off.
    EXPECT_EQ(game.currentWeight, heavy - 2);
}

TEST_F(WeightCheck, OnlyThingsArePickedUpAndOnlyTheBasketTakesThem) {
    w.waitUntilReady();
    s.h().tap(w.basket.position().xy());
    EXPECT_EQ(game.currentObject, nullptr) << "the basket is no thing to carry";

    // A thing dropped on another thing goes back.
    GameObject& teddy = w.thing("Teddy");
    GameObject& boots = w.thing("Boots");
    const Vec3 home = teddy.localPosition();
    s.dragFromTo(teddy, boots.position().xy());
    EXPECT_NE(teddy.parent(), &w.basket);
    // The 1 s slide back plus a little over one frame.
    s.h().run(1.02);
    EXPECT_TRUE(near(teddy.localPosition(), home));
}

// Counted from the drop: the count ends at 1.3 s, the check is at 1.8, the praise at 2.8, the ride
// off ends at 6.8, the next bag starts at 7.1, arrives at 11.1 and is counted from 11.4.
TEST_F(WeightCheck, APassedBagLeavesTheBasketEmptyAndTheNextBagStartsAfterAThirdOfASecond) {
    s.h().run(1);
    game.currentWeight = 23;
    w.waitUntilReady();
    GameObject& watermelon = w.thing("Watermelon");
    GameObject& banana = w.thing("Banana");
    const double dropped = w.dropInBasket(watermelon);

    s.h().run(1.4);
    EXPECT_EQ(w.reading(), "20");
    EXPECT_EQ(game.weightText->color, game.lightColor);
    s.runUntil([&] { return w.reading() == "0"; });
    EXPECT_NEAR(s.now() - dropped, 2.8, 0.05) << "0.3 + 1 s count, 0.5 s check, 1 s pause";
    EXPECT_TRUE(game.passSparkle->isPlaying()) << "the scale sparkles with the praise";
    const std::vector<int> praise = s.soundsSince(s.now() - 0.02);
    // Exactly one praise sound, picked from numbers 2 to 4; which of them is left open.
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_GE(praise[0], 2);
    EXPECT_LE(praise[0], 4);
    s.h().run(0.52);
    EXPECT_EQ(banana.localScale().x, 0) << "what is left shrinks away in 0.5 s";
    // Together with the 0.52 s above this passes the basket's 1 s slide, so it must be back at its
    // start mark.
    s.h().run(0.5);
    EXPECT_TRUE(near(w.basket.position(), s.h().get("Marks/BasketStartPos").position()));
    EXPECT_TRUE(game.disableInput);

    GameObject& next = w.bag(1);
    const Vec3 waiting = next.position();
    s.runUntil([&] { return game.bagIndex == 1; });
    EXPECT_NEAR(s.now() - dropped, 6.8, 0.05) << "the 4 s ride off";
    EXPECT_TRUE(near(w.bag(0).position(), s.h().get("Marks/BagCheckFinalPos").position()));
    EXPECT_FALSE(watermelon.activeSelf()) << "the next turn clears the basket";
    // The spot is a child of the basket just as the dropped things are. Clearing the basket must
    // leave it on, since later drops land there and its sparkle hangs below it.
    EXPECT_TRUE(s.h().get("Basket/Spot").activeSelf());
    s.runUntil([&] { return !near(next.position(), waiting); });
    EXPECT_NEAR(s.now() - dropped, 7.1, 0.05);
    s.runUntil([&] { return w.reading() != "0"; });
    EXPECT_NEAR(s.now() - dropped, 11.4, 0.05) << "the next count starts from 0";
}

// The first basket can be reached while it slides in. A drop then is still being counted when
// the basket arrives: input stays closed until that count is decided, so a second drop cannot
// be counted into the same check, and the bag passes once.
TEST_F(WeightCheck, ADropOnTheArrivingBasketIsDecidedBeforeAnyOther) {
    s.h().run(1);
    game.currentWeight = 23;
    GameObject& contents = *game.currentContents();
    s.runUntil([&] { return contents.activeSelf(); });
    // 0.3 s into a 1 s slide leaves time to press, drag for 0.2 s and let go before the basket
    // arrives. The drop's own check comes 1.8 s after it, well after the arrival, and that overlap
    // is what this test needs.
    s.h().run(0.3);
    ASSERT_TRUE(isTweening(w.basket)) << "still sliding in";
    GameObject& watermelon = w.thing("Watermelon");
    s.h().press(watermelon.position().xy());
    ASSERT_EQ(game.currentObject, &watermelon);
    s.h().dragTo(w.basket.position().xy(), 0.2);
    s.h().release();
    EXPECT_EQ(watermelon.parent(), &w.basket);

    s.runUntil([&] { return !isTweening(w.basket); });
    EXPECT_TRUE(game.disableInput) << "the basket arrived while the drop was being counted";
    GameObject& boots = w.thing("Boots");
    s.dragFromTo(boots, w.basket.position().xy());
    EXPECT_NE(boots.parent(), &w.basket) << "a second thing is not taken meanwhile";
    // 23 less the watermelon's 3. Had the boots been taken too, this would be 18.
    EXPECT_EQ(game.currentWeight, 20);

    s.runUntil([&] { return game.bagIndex == 1; });
    const std::vector<int> sounds = s.soundNumbers();
    // A drop decided twice would praise twice.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n >= 2 && n <= 4; }), 1) << "praised once";
    // Waits for the second bag's whole ride before looking at the index again, so that a late
    // second pass would still show up as a skipped bag.
    s.runUntil([&] { return near(w.bag(1).position(), s.h().get("Marks/BagCheckPos").position()); });
    EXPECT_EQ(game.bagIndex, 1) << "no bag skipped";
    EXPECT_TRUE(near(w.bag(0).position(), s.h().get("Marks/BagCheckFinalPos").position()));
}

TEST_F(WeightCheck, TheHandShowsTheWayToTheBasketUntilTheFirstPickUpAndNotOnALaterVisit) {
    GameObject& hand = s.h().get("TutorialHand");
    const Vec3 from = hand.position();
    w.waitUntilReady();
    EXPECT_TRUE(hand.activeSelf());
    s.h().run(0.5);
    EXPECT_LT(distance(hand.position(), w.basket.position()), distance(from, w.basket.position()));
    s.h().press(w.thing("Banana").position().xy());
    EXPECT_FALSE(hand.activeSelf());
    // The mark is kept with the world, not with the scene, which is why it still holds after the
    // load below.
    EXPECT_TRUE(tutoDoneOf<WeightCheckGameManager>(s.world()));
    s.h().release();

    s.h().load(sceneOf(Station::WeightCheck));
    // The manager is fetched anew because `game` belongs to the first visit. `w.readyToTake()`
    // works on that same manager and on the old basket, so the condition is spelled out here.
    auto& again = *s.h().get("GameManager").get<WeightCheckGameManager>();
    s.runUntil([&] { return again.currentContents()->activeSelf() && !again.disableInput; });
    EXPECT_FALSE(s.h().get("TutorialHand").activeSelf());
}

TEST_F(WeightCheck, ThreeBagsMadeLightEnoughEndTheGameAndTheMapOpensTheSecurityCheck) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("bag " + std::to_string(k));
        w.waitUntilReady();
        // Heaviest first, as a child told "too heavy" might.
        std::vector<GameObject*> things = game.currentContents()->children();
        // `things` is a copy of the child list. A drop moves a thing under the basket, so looping
        // over the bag's own list would mean walking a list that changes.
        std::sort(things.begin(), things.end(),
                  [](GameObject* a, GameObject* b) { return a->get<Weight>()->w > b->get<Weight>()->w; });
        for (GameObject* t : things) {
            if (game.bagIndex != k) break;
            w.waitUntilReady();
            w.dropInBasket(*t);
            // Two ways on: the basket has come back for another thing, or the reading has gone to
            // 0 because the bag passed. Waiting for readiness alone would run on into the next
            // bag's turn.
            s.runUntil([&] { return w.readyToTake() || w.reading() == "0"; });
            if (w.reading() == "0") break;
        }
        // The index goes up once the ride off has ended. After the last bag it reaches 3, and the
        // end of the game is checked from that moment.
        s.runUntil([&] { return game.bagIndex == k + 1; });
    }
    ASSERT_TRUE(journeyOf(s.world()).levelComp) << "set as the last bag has left";
    const double ended = s.now();
    EXPECT_TRUE(s.h().get("Balloons").activeSelf()) << "no wait before the panel";
    EXPECT_EQ(s.soundsSince(ended - 0.02).back(), 1);
    EXPECT_TRUE(game.disableInput);
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(s.now() - ended, 13, 0.05);
    s.expectMapMarked(gameIndexOf(Station::WeightCheck));
}

}  // namespace
}  // namespace aj::test
