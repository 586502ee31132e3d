// Lost and found played through the pointer: wishes in the bubble, wrong and right items, no
// wish twice in a visit, and the whole game to the level map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "counter_support.h"
#include "interaction/character_layout.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

// Plays lost and found by dragging items with the pointer, then compares the manager's state, the
// bubble, the sounds and the simulated clock with what each turn should give. Every delivery
// follows waitForWish, because wished() reads the manager's current item index and deliver() aims
// at the bubble's place at that moment. The fixture's references point into the scene held by s,
// so s has to be declared before them. The seeded suite at the end reuses the same fixture to
// repeat a visit under other random choices.
class LostFound : public ::testing::Test {
protected:
    explicit LostFound(uint64_t seed = 7) : s("Lost Found Scene", 8, seed) {}
    CounterScene s;
    LostFoundGameManager& game = s.game<LostFoundGameManager>();
    GameObject& bubble = *game.buble;

    // Both halves are needed: a closed bubble at rest is not tweening either, and a springing one
    // may pass full size before it settles. Height is tested because the open bubble's x scale is
    // -1.
    bool wishOpen() { return !isTweening(bubble) && bubble.localScale().y > 0.99f; }
    double waitForWish() {
        s.runUntil([&] { return wishOpen(); });
        return s.now();
    }
    // The same index picks the item here and its picture in bubleItems, so this is only meaningful
    // once a wish has been chosen.
    GameObject& wished() { return *game.items[static_cast<size_t>(game.itemIndex)]; }
    // Delivered items have their collider off and are skipped, so the result can still be picked
    // up. With no other item left in play it falls back to items[0], which may be the wished one.
    GameObject& another() {
        for (GameObject* item : game.items)
            if (item != &wished() && item->get<BoxCollider2D>()->enabled()) return *item;
        return *game.items[0];
    }
    int shownPictures() {
        return static_cast<int>(std::count_if(game.bubleItems.begin(), game.bubleItems.end(),
                                              [](GameObject* p) { return p->activeSelf(); }));
    }
    void deliver(GameObject& item) { s.dragFromTo(item, bubble.position().xy()); }
};

TEST_F(LostFound, ThePassengerWalksUpSideOnAndStandsWhileTheBubbleSpringsOpenWithOneWish) {
    GameObject& first = *game.characters[0];
    const Vec3 start = first.position();
    s.runUntil([&] { return !near(first.position(), start); });
    EXPECT_NEAR(s.now(), 9, 0.05) << "1 s start, then 8 s";
    EXPECT_TRUE(characterPose(&first, 1)->activeSelf());
    EXPECT_FALSE(characterPose(&first, 0)->activeSelf());
    EXPECT_TRUE(poseWalks(&first, 1));
    EXPECT_EQ(bubble.localScale().x, 0);
    for (GameObject* other : game.characters) {
        if (other != &first) {
            EXPECT_TRUE(near(other->position(), start)) << "the others wait where they are";
        }
    }

    // The scene's itemIndex picture is hidden before the first wish shows.
    game.bubleItems[0]->setActive(true);
    // Switching picture 0 on by hand makes the hiding visible: if the wish is item 2, picture 0
    // must go off again and picture 2 be the one shown; if the wish is item 0, it simply stays on.
    s.runUntil([&] {
        return shownPictures() == 1 && game.bubleItems[0]->activeSelf() == (game.itemIndex == 0) && isTweening(bubble);
    });
    // The walk began at 9 s, so arrival is 9 + 4 = 13 s, and the bubble's 2 s bring the open wish
    // to 15 s.
    EXPECT_NEAR(s.now(), 13, 0.05) << "a 4 s walk";
    EXPECT_TRUE(near(first.position(), s.h().get("Marks/DeskFront").position()));
    EXPECT_TRUE(characterPose(&first, 0)->activeSelf());
    EXPECT_FALSE(characterPose(&first, 1)->activeSelf());
    EXPECT_FALSE(poseWalks(&first, 0));
    EXPECT_TRUE(game.bubleItems[static_cast<size_t>(game.itemIndex)]->activeSelf());

    GameObject& hand = s.h().get("TutorialHand");
    EXPECT_TRUE(near(hand.position(), wished().position(), 0.2f)) << "the hand starts on the wished item";
    waitForWish();
    EXPECT_NEAR(s.now(), 15, 0.05) << "the bubble takes 2 s";
    EXPECT_EQ(bubble.localScale().x, -1) << "mirrored, its tail towards the passenger";
    // The hand began on the item, so being nearer to the bubble than the item is proves that it
    // has moved along the drag it demonstrates.
    EXPECT_LT(distance(hand.position(), bubble.position()), distance(wished().position(), bubble.position()));
}

TEST_F(LostFound, AWrongItemOnTheBubblePlaysOneOrTwoAndSlidesBackWhileTheWishStaysOpen) {
    waitForWish();
    GameObject& wrong = another();
    const Vec3 home = wrong.localPosition();
    const double at = s.now();
    deliver(wrong);
    const std::vector<int> sounds = s.soundsSince(at);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == 1 || sounds[0] == 2) << sounds[0];
    // Nothing is held after the miss, which is what lets the same item be dragged again below.
    EXPECT_EQ(game.currentObject, nullptr);
    s.h().run(1.1);
    EXPECT_TRUE(near(wrong.localPosition(), home));
    EXPECT_TRUE(wrong.get<BoxCollider2D>()->enabled());
    EXPECT_TRUE(wishOpen());

    // Let go over the floor: back without a word.
    const double later = s.now();
    s.dragFromTo(wrong, {2, -2});
    s.h().run(1.1);
    EXPECT_TRUE(s.soundsSince(later).empty());
    // Neither miss has moved the game on to the next passenger.
    EXPECT_EQ(game.charactersIndex, 0);
}

TEST_F(LostFound, TheRightItemFliesToItsOwnerWhoLeavesAndTheNextWalksUpASecondLater) {
    waitForWish();
    // Item and owner are bound before the drop, since the manager's index and turn move on while
    // the checks below still need the old ones.
    GameObject& item = wished();
    GameObject& owner = *game.characters[0];
    GameObject& next = *game.characters[1];
    const Vec3 waiting = next.position();
    deliver(item);
    // Read after the drag, so the time the finger took is not part of the 1, 4 and 5 s measured
    // from here.
    const double at = s.now();

    const std::vector<int> sounds = s.soundsSince(at);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0], 4);
    EXPECT_LE(sounds[0], 6);
    EXPECT_EQ(game.currentObject, nullptr);
    EXPECT_TRUE(characterPose(&owner, 1)->activeSelf()) << "walks off side on";
    EXPECT_TRUE(poseWalks(&owner, 1));

    s.h().run(0.25);
    EXPECT_EQ(bubble.localScale().y, 0) << "closed";
    s.runUntil([&] { return !near(next.position(), waiting); });
    EXPECT_NEAR(s.now() - at, 1, 0.05);
    EXPECT_EQ(item.localScale().x, 0);
    EXPECT_FALSE(item.get<BoxCollider2D>()->enabled()) << "a delivered item is out of play";
    EXPECT_EQ(bubble.localScale().y, 0);
    s.runUntil([&] { return !owner.activeSelf(); });
    EXPECT_NEAR(s.now() - at, 4, 0.05) << "hidden at the end of its walk off";
    s.runUntil([&] { return isTweening(bubble); });
    // The next passenger sets off 1 s after the drop and walks for 4 s, which gives 5 s.
    EXPECT_NEAR(s.now() - at, 5, 0.05) << "the next wish opens on arrival";
}

TEST_F(LostFound, FourWishesAndTheMapThenMarksTheGameAsPlayed) {
    double lastDrop = 0;
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        waitForWish();
        deliver(wished());
        lastDrop = s.now();
    }
    EXPECT_TRUE(journeyOf(s.world()).levelComp) << "set with the last right drop";
    s.runUntil([&] { return s.h().get("Balloons").activeSelf(); });
    EXPECT_NEAR(s.now() - lastDrop, 2, 0.05);
    // The window of 0.02 s keeps only what sounded together with the balloons, so earlier praise
    // cannot be taken for the completion sound.
    EXPECT_EQ(s.soundsSince(s.now() - 0.02).back(), 3) << "the completion sound";
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(s.now() - lastDrop, 15, 0.05);
    s.expectMapMarked(8);
}

class LostFoundSeeds : public LostFound, public ::testing::WithParamInterface<uint64_t> {
protected:
    // GetParam is static in GoogleTest, so it may be used here although the WithParamInterface
    // base is constructed after LostFound.
    LostFoundSeeds() : LostFound(GetParam()) {}
};

TEST_P(LostFoundSeeds, NoItemIsWishedForTwiceInAVisit) {
    std::set<int32_t> wishes;
    for (int turn = 0; turn < 4; ++turn) {
        waitForWish();
        EXPECT_TRUE(wishes.insert(game.itemIndex).second) << "item " << game.itemIndex << " again";
        // The wish leaves the remaining items when it is chosen, not when it is delivered: this
        // runs before the drop. The two iterators come from separate calls, so remainingItems()
        // has to hand out the same container each time.
        EXPECT_EQ(std::count(game.remainingItems().begin(), game.remainingItems().end(), game.itemIndex), 0);
        // One item fewer remains for each wish so far: after the third wish, three fewer than the
        // scene has.
        EXPECT_EQ(game.remainingItems().size(), game.items.size() - wishes.size());
        deliver(wished());
    }
}

// Range leaves out its end, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, LostFoundSeeds, ::testing::Range<uint64_t>(1, 13));

}  // namespace
}  // namespace aj::test
