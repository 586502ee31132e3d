// The security check played through the pointer: a passenger's way from the belt through the
// arch, the alarm and the tray, what ends a screening and what does not, misses that slide back,
// the bag back in hand, the tutorial hand, and the whole game to the level map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/baggage/security_check_game_manager.h"
#include "games/station_scene.h"
#include "interaction/character_layout.h"
#include "interaction/character_properties.h"
#include "interaction/id.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/flow/journey.h"
#include "shell/flow/stations.h"

namespace aj::test {
namespace {

using Game = SecurityCheckGameManager;

const std::string kScene = sceneOf(Station::SecurityCheck);
constexpr int kGame = 3;

// Reads only the object's own renderer, so the object must carry one. A thing's tile and the
// picture under it are therefore checked one by one.
int orderOf(const GameObject* o) { return o->get<SpriteRenderer>()->sortingOrder; }

// The members are built in the order they are declared: the scene first, then the references into
// it. If a test loads the scene again, game, basket and the helpers built on them still point at
// the first one, so it has to fetch its own.
class SecurityCheck : public ::testing::Test {
protected:
    // The seed is fixed so that a run can be repeated. A derived fixture can pass another one.
    explicit SecurityCheck(uint64_t seed = 7) : s(kScene, kGame, seed) {}
    StationScene s;
    Game& game = s.game<Game>();
    GameObject& basket = *game.basket;

    // Looked up on each call, so it turns into the next passenger once the turn changes. A test
    // that follows one passenger to the end keeps a reference from the start.
    GameObject& passenger() { return *game.currentCharacter(); }
    // Works only while the bag is in the hand. On the belt the bag has no parent, so the tests
    // take their reference before the walk begins.
    GameObject* bagOf(const GameObject& p) { return Game::bagHandOf(&p)->child(0); }
    // Open input alone does not mean the tray can be used: input opens when the things show,
    // before the tray starts to slide. Its tween must be over and its place must be the final one
    // as well.
    bool basketIn() {
        return !game.disableInput && !isTweening(basket) &&
               near(basket.position(), game.basketFinalPosition->position());
    }
    /// Waits for the tray of the current turn; the time it could first be used.
    double waitForBasket() {
        s.runUntil([&] { return basketIn(); });
        return s.now();
    }
    /// What is to be taken out this turn: the passenger's things, then the bag's.
    std::vector<GameObject*> things() {
        // The list is a copy, because a drop moves a thing under the tray and changes the child
        // lists being walked. The passenger's things come first, so with 2 of them the indexes 0
        // and 1 are the passenger's and the rest are the bag's. Things already in the tray are not
        // in a new list.
        std::vector<GameObject*> out;
        for (GameObject* t : Game::forbiddenHolderOf(&passenger())->children()) out.push_back(t);
        for (GameObject* pocket : game.bag->child(0)->children())
            for (GameObject* t : pocket->children()) out.push_back(t);
        return out;
    }
    // Aims at where the tray is at this moment, so the tray has to have arrived first.
    void drop(GameObject& thing) { s.dragFromTo(thing, basket.position().xy()); }
    /// Screens the current passenger; the time of the last drop.
    double screen() {
        // The returned time is the zero from which the bag's return and the walk off are measured.
        waitForBasket();
        for (GameObject* t : things()) drop(*t);
        return s.now();
    }
};

// Only the shuffle and the drawing order are checked here, so each visit is read as soon as it is
// loaded and no time is run.
TEST_F(SecurityCheck, FourPassengersComeInADifferentOrderEachVisitTheFirstDrawnOnTop) {
    ASSERT_EQ(game.characters.size(), 4u);
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        StationScene visit{kScene, kGame, seed};
        const Game& g = visit.game<Game>();
        std::vector<std::string> names;
        for (size_t i = 0; i < g.characters.size(); ++i) {
            names.push_back(g.characters[i]->name());
            // Falls by one per place in the queue: 10, 9, 8 and 7 for the four passengers.
            EXPECT_EQ(bodySortingOrder(g.characters[i]), 10 - static_cast<int>(i));
        }
        orders.insert(names);
    }
    // Six seeds need not give six different orders. Two different ones are enough to show that the
    // order is not fixed.
    EXPECT_GT(orders.size(), 1u);
}

// The times count from the loading of the scene and each wait goes on from where the last one
// stopped, so the steps must stay in this order. They add up as 1.3 + 4 = 5.3 at the belt, + 4 =
// 9.3 at the arch, + 0.3 = 9.6 when the belt starts, + 4 = 13.6 at the stop, + 2 = 15.6 for the
// alarm.
TEST_F(SecurityCheck, APassengerPutsTheBagOnTheBeltAndIsScannedInTheArchOnTheFixedTimes) {
    GameObject& p = passenger();
    GameObject& b = *bagOf(p);
    GameObject& picture = *b.child(0);
    // A copy of the place, to notice the first step by.
    const Vec3 waiting = p.position();
    EXPECT_FALSE(game.disableInput) << "open from the start; nothing is shown to take";

    s.runUntil([&] { return !near(p.position(), waiting); });
    EXPECT_NEAR(s.now(), 1.3, 0.05) << "1 s start, then 0.3 s";
    EXPECT_TRUE(characterPose(&p, 1)->activeSelf()) << "carrying the bag";
    EXPECT_TRUE(poseWalks(&p, 1));

    s.runUntil([&] { return b.parent() == nullptr; });
    EXPECT_NEAR(s.now(), 5.3, 0.05) << "4 s to the belt";
    EXPECT_TRUE(near(p.position(), game.bagReleasePosition->position()));
    EXPECT_TRUE(near(b.position(), game.bagReleasePositionForBag->position()));
    EXPECT_EQ(orderOf(&picture), Game::kBagOnBeltOrder);
    EXPECT_TRUE(characterPose(&p, 0)->activeSelf());
    EXPECT_TRUE(poseWalks(&p, 0));

    s.runUntil([&] { return !poseWalks(&p, 0); });
    EXPECT_NEAR(s.now(), 9.3, 0.05) << "4 s to the arch's entrance";
    EXPECT_FALSE(game.bant->enabled());
    s.runUntil([&] { return game.bant->enabled(); });
    EXPECT_NEAR(s.now(), 9.6, 0.05) << "standing 0.3 s";
    EXPECT_TRUE(poseWalks(&p, 0));
    // The bag and the passenger change their drawing order together, 0.2 s after the belt starts,
    // not at the moment it starts.
    s.runUntil([&] { return orderOf(&picture) == Game::kBagRidingOrder; });
    EXPECT_NEAR(s.now(), 9.8, 0.05);
    EXPECT_EQ(p.get<SortingGroup>()->sortingOrder, Game::kScreenedPassengerOrder);

    s.runUntil([&] { return game.animationBar->activeSelf(); });
    // The 4 s count from the start of the belt at 9.6, not from the change of drawing order at
    // 9.8.
    EXPECT_NEAR(s.now(), 13.6, 0.05) << "4 s through the arch";
    EXPECT_TRUE(near(p.position(), game.characterStopPosition->position()));
    EXPECT_TRUE(near(b.position(), game.bagPickUpPosition->position()));
    EXPECT_NEAR(b.localScale().x, Game::kBagRideScale, 1e-3);
    EXPECT_FALSE(game.bant->enabled()) << "the belt stops with the bag";
    EXPECT_FALSE(poseWalks(&p, 0));
    EXPECT_FALSE(game.characterRedLight->activeSelf());
    // One second is the middle of the 2 s scan, so the bar must still be moving.
    s.h().run(1);
    EXPECT_TRUE(isTweening(*game.animationBar)) << "the bar sweeps";

    GameObject& holder = *Game::forbiddenHolderOf(&p);
    s.runUntil([&] { return holder.activeSelf(); });
    EXPECT_NEAR(s.now(), 15.6, 0.05) << "a 2 s scan";
    EXPECT_FALSE(game.animationBar->activeSelf());
    EXPECT_TRUE(Game::xrayOverlayOf(&p)->activeSelf());
    for (GameObject* lamp : {game.characterRedLight, game.bagRedLight}) EXPECT_TRUE(lamp->activeSelf());
    for (GameObject* lamp : {game.characterGreenLight, game.bagGreenLight}) EXPECT_FALSE(lamp->activeSelf());
    // The X-ray look of the bag: its picture darkens and both of its children show. The last drop
    // of the screening takes all of this back.
    EXPECT_EQ(picture.get<SpriteRenderer>()->color, game.fadeBlackColor);
    EXPECT_TRUE(picture.child(0)->activeSelf());
    EXPECT_TRUE(picture.child(1)->activeSelf());
    EXPECT_EQ(game.characterIllegalObjectCount, static_cast<int>(holder.childCount()));
    // Matches the two children of the bag picture that have just been found active.
    EXPECT_EQ(game.bagIllegalObjectCount, 2);
    EXPECT_EQ(game.tutoObject.get(), holder.child(0));

    const double alarm = s.now();
    s.runUntil([&] { return isTweening(basket); });
    EXPECT_NEAR(s.now() - alarm, 0.2, 0.05);
    EXPECT_EQ(s.soundsSince(alarm), std::vector<int>{Game::kAlarmSound});
    // 15.6 for the alarm, 0.2 s of pause and 1 s of sliding make 16.8.
    EXPECT_NEAR(waitForBasket(), 16.8, 0.05) << "the tray slides in for 1 s: the first useful touch";
    GameObject& hand = s.h().get("TutorialHand");
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_TRUE(near(hand.position(), holder.child(0)->position(), 0.2f)) << "the hand starts on the first thing";
}

// The deciding rule: the screening ends with the drop that brings the count to the passenger's
// things plus the bag picture's children, whatever the order, and never before.
struct Order {
    // Becomes the first part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Returns indexes into things(): those below passengerThings are the passenger's, the others
    // up to all are the bag's.
    std::vector<size_t> (*pick)(size_t passengerThings, size_t all);
};
std::vector<size_t> passengerFirst(size_t, size_t all) {
    std::vector<size_t> v(all);
    for (size_t i = 0; i < all; ++i) v[i] = i;
    return v;
}
// With 2 things of the passenger's own out of 4 the order is 2, 3, 0, 1.
std::vector<size_t> bagFirst(size_t own, size_t all) {
    std::vector<size_t> v;
    for (size_t i = own; i < all; ++i) v.push_back(i);
    for (size_t i = 0; i < own; ++i) v.push_back(i);
    return v;
}
// Even steps take from the bag and odd steps from the passenger: with 2 own things out of 4 the
// order is 2, 0, 3, 1.
std::vector<size_t> alternating(size_t own, size_t all) {
    std::vector<size_t> v;
    for (size_t i = 0; i < all; ++i) v.push_back(i % 2 == 0 ? own + i / 2 : i / 2);
    for (size_t i = 0; i < all; ++i)  // whatever the interleaving left out, last
        if (std::find(v.begin(), v.end(), i) == v.end()) v.push_back(i);
    v.resize(all);
    return v;
}

class ScreeningOrders : public SecurityCheck, public ::testing::WithParamInterface<std::tuple<Order, uint64_t>> {
protected:
    // The seed has to reach the base constructor, since the scene is loaded there. GetParam can
    // already be read at this point.
    ScreeningOrders() : SecurityCheck(std::get<1>(GetParam())) {}
};

TEST_P(ScreeningOrders, EndsOnTheLastDropInAnyOrderAndNeverBefore) {
    waitForBasket();
    // Both the count and the list are taken before the first drop, because each drop takes a thing
    // out of its holder. The order's indexes would point at other things in a list read later.
    const size_t own = Game::forbiddenHolderOf(&passenger())->childCount();
    std::vector<GameObject*> all = things();
    const std::vector<size_t> order = std::get<0>(GetParam()).pick(own, all.size());
    // std::unique only finds equal neighbours, hence a sorted copy. The order itself stays as it
    // was picked.
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    ASSERT_EQ(order.size(), all.size());
    GameObject& p = passenger();
    for (size_t n = 0; n < order.size(); ++n) {
        GameObject& thing = *all[order[n]];
        // Taken before the drag, so that the sounds since then are those of this drop alone.
        const double at = s.now();
        drop(thing);
        EXPECT_EQ(s.soundsSince(at), std::vector<int>{Game::kDropSound});
        EXPECT_EQ(thing.parent(), &basket);
        EXPECT_EQ(game.currentIllegalObjectCount, static_cast<int>(n + 1));
        // With 4 things, drops 0 to 2 must leave the input open and the pose without the bag, and
        // drop 3 must change both at once.
        const bool last = n + 1 == order.size();
        EXPECT_EQ(game.disableInput, last) << "drop " << n;
        EXPECT_EQ(characterPose(&p, 1)->activeSelf(), last) << "drop " << n;
        // After the last drop the input is shut and the tray leaves, so basketIn() could not hold
        // there.
        if (!last) {
            s.h().run(0.3);
            EXPECT_TRUE(basketIn()) << "the tray waits for the rest";
        }
    }
    EXPECT_TRUE(characterPose(&p, 1)->activeSelf());
    EXPECT_FALSE(Game::forbiddenHolderOf(&p)->activeSelf());
    EXPECT_FALSE(Game::xrayOverlayOf(&p)->activeSelf());
    GameObject& picture = *game.bag->child(0);
    EXPECT_EQ(picture.get<SpriteRenderer>()->color, kWhite);
    EXPECT_FALSE(picture.child(0)->activeSelf());
    EXPECT_FALSE(picture.child(1)->activeSelf());
    EXPECT_TRUE(game.characterGreenLight->activeSelf()) << "all clear";
    s.h().run(1.05);
    EXPECT_TRUE(near(basket.position(), game.basketStartPosition->position())) << "the tray leaves in 1 s";
}

// Gives names such as BagFirstSeed7. They must differ from each other, so both the order and the
// seed go in.
std::string orderName(const ::testing::TestParamInfo<std::tuple<Order, uint64_t>>& info) {
    return std::string(std::get<0>(info.param).name) + "Seed" + std::to_string(std::get<1>(info.param));
}

// Three orders with two seeds each make six tests.
INSTANTIATE_TEST_SUITE_P(Orders, ScreeningOrders,
                         ::testing::Combine(::testing::Values(Order{"PassengerFirst", passengerFirst},
                                                              Order{"BagFirst", bagFirst},
                                                              Order{"Alternating", alternating}),
                                            ::testing::Values<uint64_t>(3, 7)),
                         orderName);

struct Miss {
    // Works out the point only when the drag is made, since the places of the tray and the things
    // are known only in the running scene.
    const char* what;
    // Where the thing's pivot is let go, and the grab offset (the finger's distance from it).
    Vec2 (*where)(const Game&, const GameObject& thing);
    Vec2 grab;
};

// The same thing misses three times in a row, so each round also shows that the one before left
// nothing behind.
TEST_F(SecurityCheck, AMissSlidesBackInASecondSilentlyAndGoesInOnTheNextTry) {
    const Miss misses[] = {
        {"over the floor",
         [](const Game&, const GameObject&) {
             return Vec2{6, -3};
         },
         {}},
        {"over another forbidden thing",
         [](const Game& g, const GameObject& thing) {
             // The thing under test is normally the first in the holder. The target is then the
             // first thing in the first pocket of the bag picture, so the thing is never dropped
             // onto itself.
             GameObject* holder = Game::forbiddenHolderOf(g.currentCharacter());
             const GameObject* other =
                 holder->child(0) == &thing ? g.bag->child(0)->child(0)->child(0) : holder->child(0);
             return other->position().xy();
         },
         {}},
        // The finger ends inside the tray, but the thing's own centre lies beside it.
        {"beside the tray, finger inside",
         [](const Game& g, const GameObject&) {
             // The pivot is 2.3 left of the tray's centre and the finger 0.7 right of the pivot,
             // so the finger is 1.6 left of the centre. The thing's place decides, not the
             // finger's.
             return g.basket->position().xy() + Vec2{-2.3f, 0};
         },
         {0.7f, 0}},
    };
    waitForBasket();
    GameObject& thing = *things().front();
    // Place and parent are kept to compare after each miss. The size is taken in the world,
    // because the parent changes with the final drop and local scales could not be compared.
    const Vec3 home = thing.localPosition();
    const float size = thing.lossyScale().x;
    GameObject* parent = thing.parent();
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.what);
        const double at = s.now();
        s.dragFromTo(thing, m.where(game, thing), m.grab);
        EXPECT_EQ(game.currentObject, nullptr);
        EXPECT_FALSE(thing.get<BoxCollider2D>()->enabled()) << "not pickable while it slides";
        // The slide lasts 1 s: after 0.9 s the thing is still on its way, and after 1.1 s in all
        // it must be home.
        s.h().run(0.9);
        EXPECT_FALSE(near(thing.localPosition(), home));
        s.h().run(0.2);
        EXPECT_TRUE(near(thing.localPosition(), home));
        EXPECT_EQ(thing.parent(), parent);
        EXPECT_TRUE(thing.get<BoxCollider2D>()->enabled());
        EXPECT_EQ(orderOf(&thing), InputChecker::kRestingSortingOrder);
        EXPECT_EQ(orderOf(thing.child(0)), InputChecker::kRestingSortingOrder) << "the picture stays on its tile";
        EXPECT_TRUE(s.soundsSince(at).empty());
        EXPECT_EQ(game.currentIllegalObjectCount, 0);
    }
    // A press on the tray itself takes nothing.
    s.h().pressOn("Basket");
    EXPECT_EQ(game.currentObject, nullptr);
    s.h().release();

    drop(thing);
    EXPECT_EQ(thing.parent(), &basket);
    EXPECT_EQ(game.currentIllegalObjectCount, 1);
    EXPECT_EQ(orderOf(&thing), Game::kDroppedOrder);
    EXPECT_FALSE(thing.get<BoxCollider2D>()->enabled()) << "in the tray for good";
    s.h().run(1.05);
    EXPECT_TRUE(near(thing.localPosition(), {}));
    // The shrink is a divisor, so multiplying the new world size by it must give back the size
    // before the drop.
    EXPECT_NEAR(thing.lossyScale().x * Game::kDroppedShrink, size, 1e-3f) << "two thirds of its size";
}

// The press and the move are both sent before the one frame, which therefore finds the finger
// already at its second place.
TEST_F(SecurityCheck, AQuickDragLiftsTheThingItBeganOnThoughTheFingerLeftItBeforeTheNextFrame) {
    // A quick finger: it goes down near the edge of a thing on the side of the tray and is past
    // that edge by the time the frame reads it. The press counts where it went down.
    waitForBasket();
    Camera* cam = Camera::main(s.world());
    Pointer& pointer = s.world().pointer();
    // The pointer takes screen points while the things are placed in the world, so every point
    // goes through the camera.
    auto screenOf = [&](Vec2 w) { return cam->worldToScreen(w, pointer.screenSize()); };
    for (GameObject* thing : things()) {
        SCOPED_TRACE(thing->path());
        const Box box(*thing);
        const Vec2 centre = thing->position().xy(), toTray = basket.position().xy() - centre;
        // Scaled to length 1, so that the steps below are plain distances. The thing must not lie
        // exactly on the tray's centre, where there is no direction.
        const Vec2 towardTray = toTray * (1 / toTray.length());
        // For a thing 1 wide with the tray straight to its side, the press is 0.35 from the
        // centre, inside the edge at 0.5, and the move ends at 1.15, outside it.
        const Vec2 down = centre + towardTray * ((box.right - box.left) * 0.35f);
        ASSERT_TRUE(box.contains(down));
        pointer.press(screenOf(down));
        pointer.move(screenOf(down + towardTray * 0.8f));
        s.h().frame();
        EXPECT_EQ(game.currentObject, thing);
        // The finger keeps its distance from the thing's centre, so it aims beside the tray's
        // centre by the same amount and the thing itself ends in the middle.
        s.h().dragTo(basket.position().xy() + (down - centre), 0.3);
        s.h().release();
        EXPECT_EQ(thing->parent(), &basket);
    }
}

TEST_F(SecurityCheck, AThingTakenAsSoonAsItShowsLiftsInEveryTurnAndInputStaysShutInBetween) {
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        GameObject& holder = *Game::forbiddenHolderOf(&passenger());
        s.runUntil([&] { return holder.activeSelf(); });
        EXPECT_FALSE(game.disableInput) << "open the moment the things show";
        // The tray starts 0.2 s after the things show and slides for 1 s, so at 0.3 s it has only
        // just set off.
        s.h().run(0.3);
        ASSERT_TRUE(isTweening(basket)) << "the tray still slides in";
        GameObject& thing = *holder.child(0);
        s.h().press(thing.position().xy());
        EXPECT_EQ(game.currentObject, &thing);
        // Goes to where the tray will stop, not to where it is now. The thing is then held there
        // until the tray has arrived, since only then is it let go over the tray.
        s.h().dragTo(game.basketFinalPosition->position().xy(), 0.5);
        s.runUntil([&] { return basketIn(); });
        EXPECT_FALSE(s.h().get("TutorialHand").activeSelf()) << "the tutorial was followed at once";
        s.h().release();
        EXPECT_EQ(thing.parent(), &basket);
        for (GameObject* t : things())
            if (t->parent() != &basket) drop(*t);
        // Shut through the walk off and the next passenger's way to the arch.
        const int next = game.charactersIndex + 1;
        // The input is checked each time the condition is polled. The return comes before the
        // check, because the input opens in the same moment as the next things show. The index is
        // compared first, so that the passenger who is leaving cannot end the wait.
        s.runUntil([&] {
            if (game.charactersIndex == next && Game::forbiddenHolderOf(&passenger())->activeSelf()) return true;
            EXPECT_TRUE(game.disableInput);
            return false;
        });
    }
}

TEST_F(SecurityCheck, TheBagIsBackInHandAfterOnePointTwoSecondsAndTheTrayEmptiesWithTheNextTurn) {
    GameObject& p = passenger();
    GameObject& b = *bagOf(p);
    GameObject& bagHand = *Game::bagHandOf(&p);
    // Read before the walk starts, because the bag gets another scale for its ride on the belt.
    const Vec3 inHand = b.localScale();
    const double done = screen();
    // Counted before the next turn hides the contents. The count includes the tray's front, child
    // 0, so the loops over the things start at 1.
    const size_t inTray = basket.childCount();
    ASSERT_GT(inTray, 1u);
    EXPECT_TRUE(characterPose(&p, 1)->activeSelf());
    s.runUntil([&] { return b.parent() == &bagHand; });
    EXPECT_NEAR(s.now() - done, 1.2, 0.05);
    EXPECT_TRUE(near(b.localPosition(), b.get<CharacterProperties>()->localStartPos));
    EXPECT_TRUE(near(b.localScale(), inHand)) << "carried at its own size, not the belt's";

    // Runs on to 3.85 s after the last drop, just short of the 4 s at which the turn changes,
    // whatever time the steps above have used.
    s.h().run(3.85 - (s.now() - done));
    for (size_t i = 1; i < inTray; ++i) EXPECT_TRUE(basket.child(i)->activeSelf()) << "still there until the next turn";
    s.runUntil([&] { return !p.activeSelf(); });
    EXPECT_NEAR(s.now() - done, 4, 0.05) << "hidden at the end of the walk off";
    EXPECT_TRUE(near(p.position(), game.characterFinalPosition->position()));
    EXPECT_EQ(game.charactersIndex, 1);
    for (size_t i = 1; i < inTray; ++i)
        EXPECT_FALSE(basket.child(i)->activeSelf()) << "cleared as the next turn starts";
    EXPECT_TRUE(basket.child(0)->activeSelf()) << "the tray's own front stays";
    for (GameObject* lamp : {game.characterRedLight, game.bagRedLight, game.characterGreenLight, game.bagGreenLight})
        EXPECT_FALSE(lamp->activeSelf());
    // Asked for again now that the index has moved on, so this is the second passenger, who sets
    // off 0.3 s after the first is hidden.
    GameObject& next = passenger();
    const Vec3 waiting = next.position();
    s.runUntil([&] { return !near(next.position(), waiting); });
    EXPECT_NEAR(s.now() - done, 4.3, 0.05);
    EXPECT_FALSE(s.h().get("TutorialHand").activeSelf());
}

TEST_F(SecurityCheck, FourScreeningsAndTheMapThenMarksTheGamePlayed) {
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        waitForBasket();
        EXPECT_EQ(game.charactersIndex, turn);
        screen();
    }
    // The last drop does not finish the game by itself; the flag is set later, and the moment it
    // is set is the zero for the 13 s until the map.
    EXPECT_FALSE(journeyOf(s.world()).levelComp);
    s.runUntil([&] { return journeyOf(s.world()).levelComp; });
    const double ending = s.now();
    EXPECT_EQ(s.soundsSince(ending), std::vector<int>{1}) << "the cheer, with the panel at once";
    EXPECT_TRUE(s.h().get("Balloons").activeSelf());
    EXPECT_TRUE(game.disableInput);
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(s.now() - ending, 13, 0.05);
    s.expectMapMarked(kGame);
}

TEST_F(SecurityCheck, OnASecondVisitTheTutorialHandNeverShows) {
    waitForBasket();
    // One drop is enough to mark the tutorial as done, and the mark is kept in the world, so it
    // outlives the scene.
    drop(*things().front());
    EXPECT_TRUE(tutoDoneOf<Game>(s.world()));
    s.h().load(kScene);  // a later visit in the same run
    // The fixture's references belong to the scene that was just replaced, so the game is fetched
    // again and the test of basketIn() is written out for it.
    auto& g = s.game<Game>();
    s.runUntil([&] {
        return !g.disableInput && !isTweening(*g.basket) &&
               near(g.basket->position(), g.basketFinalPosition->position());
    });
    EXPECT_FALSE(s.h().get("TutorialHand").activeSelf());
}

}  // namespace
}  // namespace aj::test
