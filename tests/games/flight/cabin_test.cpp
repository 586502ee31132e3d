// The plane cabin played through the pointer: the opening, belts then shades (each once), the
// zoom out to the plane and back, the wish cycle and what each supply makes a passenger do, and
// the end after ten wishes (five in short rounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cabin_support.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sorting_group.h"
#include "shell/ambient/cloud_manager.h"
#include "shell/flow/journey.h"
#include "shell/presentation/fade_in_out_script.h"
#include "shell/settings/short_rounds.h"

namespace aj::test {
namespace {

// Plays the plane cabin through simulated taps and checks each stage against the clock. Every
// fixture test gets a scene of its own, so nothing carries over between tests. Stages come in a
// fixed order: the opening ends, four belts unlock the shades, the third shade starts the zoom,
// and the zoom's end opens the panel and enables the passengers. Tests of later stages take that
// road through `playToWishes()` and then may set fields or call the manager directly. Timings are
// measured by running until a condition holds and comparing the elapsed seconds, with slack for a
// few frames.
bool colliderOn(const GameObject& o) { return o.get<BoxCollider2D>()->enabled(); }

class Cabin : public ::testing::Test {
protected:
    // Must stay declared before `cabin`: members are initialised in declaration order, and the
    // reference below is taken from the finished scene.
    CabinScene s;
    PlaneCabinManager& cabin = s.cabin();
};

TEST_F(Cabin, SetUpShufflesSeatsIntoDistinctOrdersAndFillsThePanelWithTheCatalogue) {
    std::set<int> orders;
    for (size_t i = 0; i < 4; ++i) {
        GameObject& p = s.passenger(i);
        // The order follows the seat's depth: z is cut to a whole number and raised by one, so z =
        // 2 gives order 3. Two passengers on one seat would share an order, which the set of four
        // below rules out.
        EXPECT_EQ(p.get<SortingGroup>()->sortingOrder, static_cast<int>(p.position().z) + 1);
        orders.insert(p.get<SortingGroup>()->sortingOrder);
        EXPECT_EQ(p.tag(), "Passenger");
        EXPECT_TRUE(colliderOn(p)) << "belts are tapped on the passenger";
        EXPECT_FALSE(s.item(i).enabled()) << "no wishes before play";
        EXPECT_EQ(s.item(i).spriteList.size(), cabin.spriteList.size());
    }
    EXPECT_EQ(orders.size(), 4u);
    std::set<int> ids;
    for (size_t i = 0; i < 4; ++i) ids.insert(s.item(i).passengerID);
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3}));

    ASSERT_GE(cabin.spriteList.size(), 20u) << "items 0-18 and a toy";
    // The position in this name order is the item number used throughout: `Item5` in the panel
    // shows `spriteList[5]`, and a wish with `itemID` 5 asks for it. A change of sprite names can
    // therefore renumber the supplies.
    EXPECT_TRUE(std::is_sorted(cabin.spriteList.begin(), cabin.spriteList.end(),
                               [](const SpriteRef& a, const SpriteRef& b) { return a.name < b.name; }));
    // Asserted rather than expected, because the loop below dereferences one panel item for each
    // sprite.
    ASSERT_EQ(cabin.spriteContent->childCount(), cabin.spriteList.size());
    for (size_t n = 0; n < cabin.spriteList.size(); ++n) {
        GameObject& item = s.panelItem(static_cast<int>(n));
        EXPECT_EQ(item.get<Image>()->sprite, cabin.spriteList[n]);
        EXPECT_EQ(item.localScale().x, 1);
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.shade(i).tag(), "Window");
        EXPECT_FALSE(colliderOn(s.shade(i)));
        EXPECT_FALSE(s.shade(i).child(0)->activeSelf()) << "hint hidden";
    }
    EXPECT_FALSE(cabin.scrollBar->activeSelf());
    EXPECT_EQ(s.planeAlpha(), 0);
    EXPECT_FALSE(cabin.clouds1->get<CloudManager>()->enabled());
}

TEST_F(Cabin, TapsCountOnceTheOpeningHasBeenSpoken) {
    const double open = 1 + s.clip(PlaneCabinManager::kOpening);
    EXPECT_LT(s.clip(PlaneCabinManager::kOpening), 3) << "a short opening";
    // Stops a tenth of a second short of the end, so the tap at belt 0 still falls within the
    // opening.
    s.runUntil([&] { return s.now() >= open - 0.1; });
    s.tapBelt(0);
    EXPECT_EQ(cabin.seat_belt_op, 0) << "still speaking";
    EXPECT_EQ(s.soundNumbers(), std::vector<int>{PlaneCabinManager::kOpening});
    const double until = s.runUntil([&] { return cabin.activateInput; });
    EXPECT_NEAR(s.now(), open, 0.03) << until;
    s.tapBelt(0);
    EXPECT_EQ(cabin.seat_belt_op, 1);
}

TEST_F(Cabin, EachBeltOnceThenTheShadesEachOnceAndNotBefore) {
    s.waitForTaps();
    s.tapShade(0);
    // The shade's collider is still off, so the tap above can't show whether the action itself
    // refuses. Calling it directly checks that second guard.
    cabin.operateAction("window_op", s.shade(1).get<BoxCollider2D>());
    EXPECT_EQ(cabin.window_op, 0) << "shades wait for the fourth belt";

    GameObject& p = s.passenger(2);
    const double at = s.now();
    s.tapBelt(2);
    s.tapBelt(2);
    EXPECT_EQ(cabin.seat_belt_op, 1) << "a belt counts once";
    // The whole list is compared, so a second belt sound from the repeated tap would fail here
    // even if the count stayed at one.
    EXPECT_EQ(s.soundsSince(at), std::vector<int>{PlaneCabinManager::kBelt});
    EXPECT_FALSE(p.child(1)->activeSelf()) << "the open belt goes";
    EXPECT_EQ(p.childCount(), 7u) << "the belt hint is removed";
    // At 5 per second, alpha goes from 0 to 1 in 1 / 5 = 0.2 s.
    s.h().run(0.2);
    EXPECT_FLOAT_EQ(p.child(2)->get<SpriteRenderer>()->color.a, 1) << "fastened belt faded in at 5 per second";

    // Passenger 2 is tapped again here, yet the count ends at 4, not 5: a repeat doesn't bring the
    // shades forward.
    for (size_t i = 0; i < 4; ++i) s.tapBelt(i);
    EXPECT_EQ(cabin.seat_belt_op, 4);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(colliderOn(s.shade(i)));
        EXPECT_TRUE(s.shade(i).child(0)->activeSelf());
    }
    GameObject& shade = s.shade(1);
    // Puts a frame between the last belt tap and `tapped`, since the list of sounds from then on
    // must hold the shade's sound alone.
    s.h().frame();
    const double tapped = s.now();
    s.tapShade(1);
    s.tapShade(1);
    EXPECT_EQ(cabin.window_op, 1);
    EXPECT_EQ(s.soundsSince(tapped), std::vector<int>{PlaneCabinManager::kShade});
    s.runUntil([&] { return !isTweening(shade); });
    EXPECT_NEAR(s.now() - tapped, 0.5, 0.05);
    EXPECT_FLOAT_EQ(shade.localPosition().y, PlaneCabinManager::kShadeTop);
    EXPECT_EQ(shade.childCount(), 0u) << "its hint is removed";
}

TEST_F(Cabin, ATapOverTheLastShadeAndABubbleStartsTheZoomOutOnce) {
    s.waitForTaps();
    s.fastenAllBelts();
    s.tapShade(0);
    s.tapShade(1);
    // A passenger whose collider reaches over the last shade: one tap hits both.
    GameObject& p = s.passenger(0);
    const Vec2 spot = s.shade(2).position().xy();
    // Sets the passenger 3 units below the shade and keeps its own z, so its depth among the
    // others is unchanged.
    p.setPosition({spot.x, spot.y - 3, p.position().z});
    // Guards the premise: if the passenger's box missed the spot, the tap would hit the shade
    // alone and the test would pass without trying the double hit.
    ASSERT_TRUE(Box(p).contains(spot));
    s.h().tap(spot);
    EXPECT_EQ(cabin.window_op, 3);
    EXPECT_TRUE(cabin.zoomStarted());
    EXPECT_FALSE(cabin.enabled()) << "taps end with the zoom-out";
    s.runUntil([&] { return s.drop().scrollStatus; }, 10);
    // Two more seconds after the panel opens leave time for a second zoom-out to show itself, by
    // another plane sound or a closed panel.
    s.h().run(2);
    const std::vector<int> sounds = s.soundNumbers();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), PlaneCabinManager::kPlaneInSky), 1);
    EXPECT_TRUE(s.drop().scrollStatus) << "the panel opened and stays open";
}

TEST_F(Cabin, ZoomOutAndBackInToThePanelAndTheWishes) {
    s.waitForTaps();
    s.fastenAllBelts();
    s.tapShade(0);
    s.tapShade(1);
    EXPECT_FALSE(isTweening(*cabin.clouds1)) << "the big cloud waits for the zoom-out";
    const double start = s.now() + 1.0 / 60;  // the tap's release frame
    s.tapShade(2);
    EXPECT_TRUE(cabin.clouds1->get<CloudManager>()->enabled());
    s.h().frame();
    EXPECT_TRUE(isTweening(*cabin.clouds1)) << "its first pass starts when it is first enabled";
    // An exact comparison with 1 is meant: the plane's tween depends on the bar reaching precisely
    // that value, and 0.999 doesn't start it.
    s.runUntil([&] { return s.zoom() == 1; });
    EXPECT_NEAR(s.now() - start, 1, 0.04) << "zoom out in 1 s";
    EXPECT_FLOAT_EQ(s.camera().orthographicSize, 42.68f);
    EXPECT_TRUE(isTweening(*cabin.plane)) << "the last update gives exactly 1: the plane's tween plays";
    s.runUntil([&] { return s.zoom() < 1; });
    EXPECT_NEAR(s.now() - start, 4, 0.05) << "3 s with the plane in the sky";
    EXPECT_FALSE(isTweening(*cabin.plane));
    EXPECT_TRUE(near(cabin.plane->position(), PlaneCabinManager::kPlaneHome));
    s.runUntil([&] { return s.zoom() == 0; });
    EXPECT_NEAR(s.now() - start, 5, 0.05) << "zoom in 1 s";
    EXPECT_FLOAT_EQ(s.camera().orthographicSize, 7.68f);
    EXPECT_FALSE(cabin.scrollBar->activeSelf());
    s.runUntil([&] { return s.drop().scrollStatus; });
    // The zoom in began at 4 s, so 4 + 1.25 = 5.25: the panel opens a quarter of a second after
    // the camera is back.
    EXPECT_NEAR(s.now() - start, 5.25, 0.05) << "1.25 s after the zoom in began";
    EXPECT_EQ(s.soundsSince(s.now() - 0.02).back(), PlaneCabinManager::kPlayStarts);
    EXPECT_TRUE(cabin.scrollBar->activeSelf());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(s.item(i).enabled());
        EXPECT_TRUE(colliderOn(s.passenger(i))) << "open again for supplies";
    }
    GameObject& panel = *s.drop().scrollPanel;
    const double opened = s.now();
    s.runUntil([&] { return !isTweening(panel); });
    EXPECT_NEAR(s.now() - opened, 0.5, 0.05);
    EXPECT_FLOAT_EQ(panel.position().y, s.drop().endPoint->position().y);
    // Components off at load start when first enabled: the first wish is 0..5 s from now.
    s.h().frame();
    for (size_t i = 0; i < 4; ++i) {
        // `timer` holds a moment on the clock, not a remaining span: with the panel opened at
        // second 20, the first wish is due between 20 and 25.
        EXPECT_GE(s.item(i).timer, opened - 0.02);
        EXPECT_LE(s.item(i).timer, opened + 5.05);
    }
}

struct ZoomCase {
    // Value given to the zoom bar, from 0 (inside the cabin) to 1 (the plane in the sky).
    float v;
    float cameraSize;
    // True when the panel should stand at its end point, where it is open; false for its start
    // point.
    bool panelOpenPoint;
    float alpha;
    bool tween;
};

TEST_F(Cabin, TheZoomBarValueDecidesCameraPanelPlaneAndItsTween) {
    s.playToWishes();
    // Camera size grows evenly, 7.68 + 35 * v, so 0.5 gives 7.68 + 17.5 = 25.18. The pairs around
    // 0.01 pin the threshold where the panel leaves its open place and the plane's alpha jumps
    // from 0.0471 to 0.8476. Order matters too: 0.5 comes after 1, so it also checks that leaving
    // 1 stops the tween and brings the plane home.
    const ZoomCase cases[] = {
        {0, 7.68f, true, 0, false},
        {0.0099f, 8.0265f, true, 0.0471f, false},
        {0.01f, 8.03f, false, 0.8476f, false},
        {0.999f, 42.645f, false, 1, false},
        {1, 42.68f, false, 1, true},
        {0.5f, 25.18f, false, 1, false},
    };
    GameObject& bar = *cabin.scrollBar;
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.v);
        bar.get<Scrollbar>()->setValue(c.v);  // as the child drags it: the scene calls zoomOperation
        EXPECT_NEAR(s.camera().orthographicSize, c.cameraSize, 1e-3);
        const GameObject* point = c.panelOpenPoint ? s.drop().endPoint : s.drop().startPoint;
        // No frame has run since the value was set, so the panel must jump to its point within
        // that call instead of sliding there.
        EXPECT_FLOAT_EQ(s.drop().scrollPanel->position().y, point->position().y);
        EXPECT_NEAR(s.planeAlpha(), c.alpha, 1e-3);
        EXPECT_EQ(isTweening(*cabin.plane), c.tween);
        EXPECT_NEAR(bar.child(0)->get<Image>()->fillAmount, c.v, 1e-6);
        if (!c.tween) {
            EXPECT_TRUE(near(cabin.plane->position(), PlaneCabinManager::kPlaneHome));
        }
    }
    EXPECT_TRUE(s.drop().scrollStatus) << "moving the zoom never closes the panel";
}

TEST_F(Cabin, AWishOpensForTenSecondsThenTheNextComesFiveToTenSecondsLater) {
    s.playToWishes();
    CabinPassengerItem& item = s.item(1);
    GameObject& bubble = *s.passenger(1).child(0);
    s.runUntil([&] { return item.itemID >= 0; });
    const double shown = s.now();
    EXPECT_EQ(bubble.child(0)->get<SpriteRenderer>()->sprite, cabin.spriteList[static_cast<size_t>(item.itemID)]);
    // Despite its name, `timeLeft` is the moment the wish ends, counted from the level's load, so
    // it is compared with now + 10.
    EXPECT_NEAR(item.timeLeft, item.world().time().timeSinceLevelLoad() + 10, 0.02);
    s.runUntil([&] { return !isTweening(bubble); });
    EXPECT_NEAR(s.now() - shown, 0.5, 0.05);
    EXPECT_FLOAT_EQ(bubble.localScale().x, 1);
    s.runUntil([&] { return item.itemID == -1; }, 12);
    EXPECT_NEAR(s.now() - shown, 10, 0.05) << "an unserved wish expires";
    EXPECT_FALSE(item.workingStatus);
    EXPECT_FALSE(item.processStatus);
    // The pause is drawn when the wish expires, so it is measured from this frame; the 0.02 on
    // both sides allows for about one frame.
    const float wait = item.timer - item.world().time().timeSinceLevelLoad();
    EXPECT_GE(wait, 5 - 0.02);
    EXPECT_LE(wait, 10 + 0.02);
    s.h().run(0.5);
    EXPECT_FLOAT_EQ(bubble.localScale().x, 0);
}

struct Reaction {
    // Index into the name-sorted catalogue, the same number as a wish's `itemID`.
    int item;
    const char* shown;   ///< child path shown while the item is used ("" none)
    double busySeconds;  ///< until processStatus clears
};

TEST_F(Cabin, EachSupplyIsUsedItsOwnWayForItsOwnTime) {
    s.playToWishes();
    const Reaction cases[] = {
        {0, "ArmHolder/Arm/Meal", 8},      {13, "ArmHolder/Arm/Meal", 8},   {14, "Pillow", 5}, {15, "Pillow", 5},
        {16, "Ears/OnHead/Headphones", 5}, {17, "Ears/OnHead/Earmuffs", 5}, {18, "Paper", 5},  {19, "", 0},
    };
    for (const Reaction& c : cases) {
        SCOPED_TRACE(c.item);
        // The girl (id 0) at a fresh wish for this item.
        CabinPassengerItem* item = nullptr;
        // Seats are shuffled, so she has to be found by `passengerID`; the child index says
        // nothing about who sits there.
        for (size_t i = 0; i < 4; ++i)
            if (s.item(i).passengerID == 0) item = &s.item(i);
        ASSERT_TRUE(item);
        s.runUntil([&] { return !item->processStatus; }, 12);
        // These three assignments stand in for a live wish, so the test can pick the supply
        // instead of waiting for chance to ask for it. The deadline is set 10 s ahead to keep the
        // wish from counting as expired.
        item->itemID = c.item;
        item->workingStatus = true;
        item->timeLeft = item->world().time().timeSinceLevelLoad() + 10;
        GameObject& p = item->gameObject();
        item->FinalizeProcess(false);
        EXPECT_EQ(item->itemID, -1);
        // A supply with no reaction goes straight to the next pause of 5 to 10 s. Leaving the loop
        // here also keeps the empty child path from being looked up.
        if (c.busySeconds == 0) {
            EXPECT_FALSE(item->processStatus) << "no reaction";
            const float wait = item->timer - item->world().time().timeSinceLevelLoad();
            EXPECT_GE(wait, 5 - 0.01);
            EXPECT_LE(wait, 10 + 0.01);
            continue;
        }
        EXPECT_TRUE(item->processStatus);
        GameObject* shown = p.findPath(c.shown);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->activeSelf());
        if (c.item == 18) {
            EXPECT_FLOAT_EQ(item->arm()->eulerAngles().z, 70) << "reading angle";
        }
        if (c.item <= 13) {
            EXPECT_EQ(shown->get<SpriteRenderer>()->sprite, cabin.spriteList[static_cast<size_t>(c.item)]);
            // This second is part of the meal's 8, so the duration check below adds 1.02 back:
            // about 6.98 measured + 1.02 = 8.
            s.h().run(1.02);
            EXPECT_NEAR(item->arm()->eulerAngles().z, 112, 2.5) << "lifted in 1 s";
        }
        const double from = s.now();
        s.runUntil([&] { return !item->processStatus; }, 12);
        EXPECT_NEAR(s.now() - from + (c.item <= 13 ? 1.02 : 0), c.busySeconds, 0.06);
        EXPECT_FALSE(shown->activeSelf());
        EXPECT_NEAR(item->arm()->eulerAngles().z, 25, 2) << "the arm is back at rest";
        const float wait = item->timer - item->world().time().timeSinceLevelLoad();
        // After a supply has been used the next wish comes within 0 to 5 s, sooner than the 5 to
        // 10 s that follow an expired wish.
        EXPECT_GE(wait, -0.02);
        EXPECT_LE(wait, 5.02);
    }
}

// Needs no scene, as the angles depend on the id alone. For ids 0 to 3 eating lifts the arm 20
// degrees past the first lift, as in 73 + 20 = 93. Ids on either side of that range, here 4 and
// -1, give zeros and no turn.
TEST(CabinArms, AnglesByPassenger) {
    const struct {
        int id;
        float lift, eat, read;
        bool turns;
    } table[] = {{0, 112, 132, 70, true}, {1, 73, 93, 66, true}, {2, 112, 132, 90, true},
                 {3, 112, 132, 80, true}, {4, 0, 0, 0, false},   {-1, 0, 0, 0, false}};
    for (const auto& row : table) {
        const auto a = CabinPassengerItem::anglesFor(row.id);
        EXPECT_EQ(a.lift, row.lift) << row.id;
        EXPECT_EQ(a.eat, row.eat) << row.id;
        EXPECT_EQ(a.read, row.read) << row.id;
        EXPECT_EQ(a.turnsForPaper, row.turns) << row.id;
    }
}

TEST_F(Cabin, TheTenthWishEndsTheGameOnceAndNobodyWishesBehindThePanel) {
    s.playToWishes();
    // Wishes are counted by direct calls, which spares the test ten real deliveries; nine must
    // leave the game running.
    for (int k = 0; k < 9; ++k) cabin.sucessOp();
    EXPECT_FALSE(cabin.ended());
    const double tenth = s.now();
    cabin.sucessOp();
    EXPECT_TRUE(cabin.ended());
    EXPECT_TRUE(journeyOf(s.world()).levelComp);
    // One call beyond the end: the score still rises to 11, and the count of the closing sound at
    // the bottom shows that the ending ran once.
    cabin.sucessOp();
    EXPECT_EQ(cabin.score, 11) << "counted, but no second end";
    s.h().run(0.3);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(s.passenger(i).child(0)->localScale().x, 0);
        EXPECT_EQ(s.item(i).itemID, -1);
    }
    s.runUntil([&] { return s.h().get("Balloons").activeSelf(); });
    EXPECT_NEAR(s.now() - tenth, 1, 0.05);
    const std::vector<int> end = s.soundsSince(s.now() - 0.02);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back(), PlaneCabinManager::kDone);
    s.h().run(5);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.item(i).itemID, -1) << "no new wish";
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    // Measured from the tenth wish, not from the balloons, which come 1 s into these 14.
    EXPECT_NEAR(s.now() - tenth, 14, 0.05);
    const std::vector<int> all = s.soundNumbers();
    EXPECT_EQ(std::count(all.begin(), all.end(), PlaneCabinManager::kDone), 1);
    s.expectMapMarked(6);
}

TEST(CabinShortRounds, WithTheGrownUpsSwitchOnTheFifthWishEndsTheGame) {
    // The switch is stored before the scene loads, so it is already on when the cabin sets itself
    // up. The seed is the default 7, written out because the callback is the second parameter.
    CabinScene s{7, [](World& w) { kShortRounds.store(w, true); }};
    PlaneCabinManager& cabin = s.cabin();
    s.playToWishes();
    for (int k = 0; k < 4; ++k) cabin.sucessOp();
    EXPECT_FALSE(cabin.ended());
    cabin.sucessOp();
    EXPECT_TRUE(cabin.ended());
    EXPECT_TRUE(journeyOf(s.world()).levelComp);
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    s.expectMapMarked(6);
}

}  // namespace
}  // namespace aj::test
