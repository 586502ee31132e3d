// The cabin's supply panel: what a drag on it means (pull a supply out or scroll the row), the
// pulled copy under the finger, and its release on the wishing passenger, a wrong one, beside
// everyone, behind another collider, and with the zoom moved meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "cabin_support.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace aj::test {
namespace {

// Checks how a drag on the supply panel is read, first as plain rules on numbers and names, then
// in a running cabin through the pointer. In the cabin a press on a tile either scrolls the row or
// makes a copy that follows the finger; letting go serves a passenger or sends the copy back. The
// fixture plays up to the wishes first, and the tests then mostly pair carry with letGo and read
// the score, the sounds and the number of living copies. Copies take a frame to appear and a
// moment to slide home, so the frames and short runs between steps matter.
TEST(CabinPullOut, RuleOfTheDragDirectionPerPanelSide) {
    const struct {
        Positions side;
        float dx, dy;
        bool pulls;
    } table[] = {
        {Positions::down, 6, 6, false},   {Positions::down, 7, 7, true},      {Positions::down, 8, 7, false},
        {Positions::down, -7, 7, true},   {Positions::down, -8, 7, false},    {Positions::down, -40, 7, false},
        {Positions::down, 0, -30, false}, {Positions::down, 0, 6.99f, false}, {Positions::left, 5, 5, true},
        {Positions::left, 5, 6, false},   {Positions::left, -1, 0, false},    {Positions::left, 0, 0, true},
        {Positions::right, 50, 0, false}, {Positions::up, 0, -50, false},
    };
    for (const auto& row : table)
        EXPECT_EQ(ScrollDragController::leavesPanel(row.side, row.dx, row.dy), row.pulls)
            << static_cast<int>(row.side) << " " << row.dx << "," << row.dy;
}

TEST(CabinPullOut, OnlyAnItemNumberInTheNameCounts) {
    // What follows "Item" must be digits to the end: "Item007" gives 7, while a missing number, a
    // sign, a trailing letter, a small first letter or a number far too long gives -1.
    const struct {
        const char* name;
        int n;
    } table[] = {{"Item0", 0},   {"Item19", 19}, {"Item007", 7}, {"Item", -1},        {"Item-1", -1},
                 {"Item1x", -1}, {"Scroll", -1}, {"item3", -1},  {"Item99999999", -1}};
    for (const auto& row : table) EXPECT_EQ(ScrollDragController::itemNumber(row.name), row.n) << row.name;
}

class CabinPanel : public ::testing::Test {
protected:
    // Every test of this fixture starts after the belts and shades, when passengers can wish.
    CabinPanel() { s.playToWishes(); }
    CabinScene s;

    // Counts by component, because pulled copies are the objects that carry a CabinDragItem.
    // Objects already marked as destroyed can still be visited, so they are left out.
    int copies() {
        int n = 0;
        s.world().forEachObject([&](GameObject& o) { n += o.get<CabinDragItem>() && !o.isDestroyed() ? 1 : 0; });
        return n;
    }
    /// Waits for a wish and brings its supply into view; the wishing passenger's index.
    size_t waitForWish() {
        // The index is negative while nobody wishes. The tile is then scrolled into view, since
        // the pointer can only press what is on the screen.
        s.runUntil([&] { return s.wishingPassenger() >= 0; });
        const auto i = static_cast<size_t>(s.wishingPassenger());
        s.showInPanel(s.item(i).itemID);
        return i;
    }
    // A neighbour, so that it lies close to the tile just brought into view: 5 gives 4, and 0
    // gives 1.
    int anotherItemNear(int n) { return n == 0 ? 1 : n - 1; }
};

TEST_F(CabinPanel, TheTileOfAWishedSupplyBobsAndTheOthersRest) {
    const size_t i = waitForWish();
    const int wished = s.item(i).itemID;
    // Start values outside the expected range, so that the first frame replaces both.
    float least = 2, most = 0;
    for (int f = 0; f < 60; ++f) {
        s.h().frame();
        // Once the wish has changed, this tile may be at rest and would say nothing about the
        // bobbing.
        if (s.item(i).itemID != wished) break;
        const float k = s.panelItem(wished).localScale().x;
        least = std::min(least, k), most = std::max(most, k);
    }
    EXPECT_GT(most - least, 0.1f) << "it bobs";
    for (int n = 0; n < static_cast<int>(s.cabin().spriteContent->childCount()); ++n) {
        bool anyone = false;
        // Several passengers may wish at once, so a tile must rest only if none of the four wants
        // it.
        for (size_t p = 0; p < 4; ++p) anyone = anyone || s.item(p).itemID == n;
        if (!anyone) {
            EXPECT_EQ(s.panelItem(n).localScale().x, 1) << n;
        }
    }
}

TEST_F(CabinPanel, ADragStartingOnASupplyPullsOutOnlyWhenItLeavesUpwards) {
    const struct {
        float dx, dy;
        bool pulls;
    } drags[] = {{6, 6, false}, {7, 7, true}, {-6, 7, true}, {-20, 7, false}, {30, 10, false}, {0, -20, false}};
    for (const auto& d : drags) {
        SCOPED_TRACE(std::to_string(d.dx) + "," + std::to_string(d.dy));
        const Vec2 from = s.screenOf(s.panelItem(3));
        // The offsets count upwards as positive y, while screen positions grow downwards;
        // elsewhere in these tests a move by screen position therefore has its y negated.
        s.startDrag(from, d.dx, d.dy);
        EXPECT_EQ(s.pull().dragStatus, d.pulls);
        EXPECT_EQ(s.pull().gameObject().get<ScrollRect>()->scrollingEnabled, !d.pulls) << "a pull freezes the row";
        // The decision is made during the drag, but the copy appears only in the next frame.
        s.h().frame();
        EXPECT_EQ(copies() > 0, d.pulls);
        s.letGo();
        EXPECT_FALSE(s.pull().dragStatus);
        EXPECT_TRUE(s.pull().gameObject().get<ScrollRect>()->scrollingEnabled);
        // Longer than the 0.25 s a copy needs to slide back, so the next drag starts with none
        // left.
        s.h().run(0.4);
        EXPECT_EQ(copies(), 0);
    }
}

// The view's drag begins a few pixels from the press, before the move says which way it goes:
// the decision waits until the finger has gone far enough, and goes by where it has gone.
TEST_F(CabinPanel, AMostlyUpwardPressPullsAndAMostlySidewaysOneScrollsHoweverSlowlyItStarts) {
    auto* row = s.pull().gameObject().get<ScrollRect>();
    const Vec2 screen = s.world().pointer().screenSize();
    // The threshold is set in canvas units; the canvas scale turns it into the screen pixels that
    // the pointer moves in.
    const float threshold =
        s.h().get("EventSystem").get<EventSystem>()->dragThreshold * Canvas::of(row->gameObject())->scaleFactor(screen);
    const float first = threshold + 0.5f;  // a drag now, yet shorter than a pull-out's pixels
    // If the first step were already as long as a pull-out, the "not yet decided" check below
    // would test nothing.
    ASSERT_LT(first, ScrollDragController::kPullOutPixels);
    const struct {
        Vec2 way, then;  // the first step's direction, then the finger's place from the press (y up)
        bool pulls;
    } drags[] = {
        {{0, 1}, {3, 30}, true},           // slowly up
        {{-0.6f, 0.8f}, {-20, 25}, true},  // up and a little to the left
        {{1, 0.2f}, {60, 12}, false},      // sideways with a little up
        {{-0.8f, 0.6f}, {-50, 30}, false},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(std::to_string(d.then.x) + "," + std::to_string(d.then.y));
        // A sideways case leaves the row scrolled, so the tile is brought back into view and the
        // row's position read afresh for every drag.
        s.showInPanel(9);
        const float before = row->normalizedPosition().x;
        const Vec2 from = s.screenOf(s.panelItem(9));
        // Brings each direction to the same length, whatever its own: {1, 0.2} is about 1.02 long
        // and {-0.6, 0.8} exactly 1, yet both steps measure first pixels.
        const Vec2 step = d.way * (first / d.way.length());
        s.startDrag(from, step.x, step.y);
        // The row takes the drag from the start, even in the cases that turn into a pull a moment
        // later.
        ASSERT_TRUE(row->isDragging());
        EXPECT_FALSE(s.pull().dragStatus) << "not yet decided";
        s.moveScreen(from + Vec2{d.then.x, -d.then.y});
        EXPECT_EQ(s.pull().dragStatus, d.pulls);
        s.h().frame();
        EXPECT_EQ(copies() > 0, d.pulls);
        if (d.pulls) {
            // Whatever the row did before the decision must be undone, so the position is compared
            // with the one from before the press.
            EXPECT_FLOAT_EQ(row->normalizedPosition().x, before) << "the row stands where the pull began";
        } else {
            EXPECT_NE(row->normalizedPosition().x, before) << "the row scrolled";
        }
        s.letGo();
        s.h().run(0.4);
        EXPECT_EQ(copies(), 0);
    }
}

TEST_F(CabinPanel, AFlickLetGoBeforeTheCopysFirstFrameStillSendsItBack) {
    const Vec2 from = s.screenOf(s.panelItem(1));
    s.startDrag(from, 0, 30);
    // The same place the drag had reached, 30 pixels above the press, so the release adds no
    // movement of its own.
    s.releaseScreen(from + Vec2{0, -30});  // the copy is made in this frame, the finger is gone
    EXPECT_EQ(copies(), 1);
    s.h().run(0.4);
    EXPECT_EQ(copies(), 0) << "no copy is left lying on the screen";
}

TEST_F(CabinPanel, AGapOrAnUnknownNumberScrollsAndPullsNothingOut) {
    GameObject& a = s.panelItem(0);
    GameObject& b = s.panelItem(1);
    const Vec2 gap = (s.screenOf(a) + s.screenOf(b)) * 0.5f;  // between two tiles: the row itself
    GameObject& unknown = s.panelItem(2);
    // The number is read from the tile's name, so renaming is enough to make the supply unknown.
    unknown.setName("Item25");  // a number past the catalogue
    for (Vec2 from : {gap, s.screenOf(unknown)}) {
        // Straight up by 60 pixels would pull out any real supply, so only the place where the
        // drag starts can stop it here.
        s.startDrag(from, 0, 60);
        EXPECT_FALSE(s.pull().dragStatus);
        s.h().frame();
        EXPECT_EQ(copies(), 0);
        s.letGo();
    }
}

TEST_F(CabinPanel, AWrongSupplySoundsOnceAndSlidesBackToTheRow) {
    const size_t i = waitForWish();
    CabinPassengerItem& wisher = s.item(i);
    const int wished = wisher.itemID;
    const int wrong = anotherItemNear(wished);
    // Tiles live on the canvas and copies in the world, so the tile's place goes through the
    // screen to give the point the copy must return to.
    const Vec2 home = s.worldOf(s.screenOf(s.panelItem(wrong)));
    s.carry(wrong, s.passenger(i).position().xy());
    // Read while the supply is still held.
    GameObject* copy = s.drop().currentObject.get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->get<CabinDragItem>()->itemID, wrong);
    EXPECT_TRUE(near(copy->get<CabinDragItem>()->startPos, {home.x, home.y, 0}, 0.01f));
    const double at = s.now();
    s.letGo();
    const std::vector<int> sounds = s.soundsSince(at);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == 6 || sounds[0] == 7) << sounds[0];
    EXPECT_EQ(s.cabin().score, 0);
    EXPECT_EQ(wisher.itemID, wished) << "the wish stays open";
    s.runUntil([&] { return copies() == 0; });
    EXPECT_NEAR(s.now() - at, 0.25, 0.05) << "slides back in 0.25 s, then goes";
}

TEST_F(CabinPanel, ASupplyOnAPassengerWhoWishesNothingOrSomethingElseIsWrong) {
    const size_t i = waitForWish();
    const int wished = s.item(i).itemID;
    // The next seat, wrapping round: passenger 3 gives 0.
    const size_t other = (i + 1) % 4;
    // -1 stands for no wish. The other value is 0 unless 0 is the supply being carried, then 1, so
    // it can never match.
    for (int otherWish : {-1, wished == 0 ? 1 : 0}) {
        SCOPED_TRACE(otherWish);
        // Set directly, so the test need not wait for the game to bring about this state.
        s.item(other).itemID = otherWish;  // wishing nothing, then something else
        s.carry(wished, s.passenger(other).position().xy());
        const double at = s.now();
        s.letGo();
        const std::vector<int> sounds = s.soundsSince(at);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(sounds[0] == 6 || sounds[0] == 7);
        EXPECT_EQ(s.cabin().score, 0);
        // Lets the rejected copy finish its 0.25 s slide before the next one is pulled out.
        s.h().run(0.3);
    }
}

TEST_F(CabinPanel, BesideEveryPassengerItSlidesBackSilently) {
    waitForWish();
    s.carry(0, {0, -4.2f});  // the floor between the seats
    // Guards the test itself: with a collider at this spot, the drop would no longer be beside
    // everyone.
    ASSERT_TRUE(overlapPointAll(s.world(), {0, -4.2f}).empty());
    const double at = s.now();
    s.letGo();
    EXPECT_TRUE(s.soundsSince(at).empty());
    s.h().run(0.3);
    EXPECT_EQ(copies(), 0);
}

TEST_F(CabinPanel, TheWishedSupplyOnItsPassengerIsUsedPraisedAndCounted) {
    const size_t i = waitForWish();
    const int wished = s.item(i).itemID;
    // Copied before the drop, so the burst is compared with where the passenger was served.
    const Vec2 drop = s.passenger(i).position().xy();
    s.carry(wished, drop);
    const double at = s.now();
    s.letGo();
    EXPECT_EQ(s.cabin().score, 1);
    // Serving clears the wish at once, and processStatus shows that the passenger is now busy with
    // the supply.
    EXPECT_EQ(s.item(i).itemID, -1);
    EXPECT_TRUE(s.item(i).processStatus);
    const std::vector<int> sounds = s.soundsSince(at);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0], 8);
    EXPECT_LE(sounds[0], 12);
    // Unlike a wrong supply, a used one does not slide back first.
    EXPECT_EQ(copies(), 0) << "the copy goes at once";
    GameObject* burst = s.h().find("SupplyBurst");
    ASSERT_TRUE(burst);
    EXPECT_TRUE(near(burst->position(), {drop.x, drop.y, 0}, 0.05f));
    // The sparkles fly out from the passenger served, not from where the burst was made.
    const auto& sparkles = burst->get<ParticleBurst>()->particles();
    ASSERT_FALSE(sparkles.empty());
    for (const ParticleBurst::Particle& p : sparkles) EXPECT_LT((p.position - drop).length(), 0.5f);
}

TEST_F(CabinPanel, BehindAnotherColliderTheWishIsStillServedAfterOneWrongSound) {
    const size_t i = waitForWish();
    const int wished = s.item(i).itemID;
    // Another passenger, not wishing this, is put in front of the wishing one.
    size_t other = (i + 1) % 4;
    // Must differ from the carried supply, or the passenger in front would rightly take it.
    s.item(other).itemID = wished == 0 ? 1 : 0;
    GameObject& front = s.passenger(other);
    const Vec3 p = s.passenger(i).position();
    // A smaller z lies nearer to the viewer; the assertion below confirms that this passenger is
    // now the first one hit.
    front.setPosition({p.x, p.y, p.z - 0.5f});
    const Vec2 drop = p.xy();
    ASSERT_EQ(&overlapPointAll(s.world(), drop).front()->gameObject(), &front);
    s.carry(wished, drop);
    const double at = s.now();
    s.letGo();
    const std::vector<int> sounds = s.soundsSince(at);
    // The release goes on past the first collider: the front passenger gives the wrong sound, then
    // the one behind is served with praise, and the score still rises by one.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(sounds[0] == 6 || sounds[0] == 7);
    EXPECT_GE(sounds[1], 8);
    EXPECT_EQ(s.cabin().score, 1);
}

TEST_F(CabinPanel, MovingTheZoomWithASupplyHeldKeepsItUnderTheFingerAndMovesThePanel) {
    waitForWish();
    s.carry(4, {0, 0});
    GameObject* copy = s.drop().currentObject.get();
    ASSERT_TRUE(copy);
    Scrollbar& bar = *s.cabin().scrollBar->get<Scrollbar>();
    GameObject& panel = *s.drop().scrollPanel;
    const float closed = s.drop().startPoint->position().y, open = s.drop().endPoint->position().y;
    // The limit is 0.01: at that value and above the panel stands at its start point, just below
    // it, as with 0.0099, at its end point. The order crosses the limit with the supply still
    // held.
    for (float v : {0.01f, 0.5f, 0.0099f, 0.0f}) {
        SCOPED_TRACE(v);
        bar.setValue(v);
        s.h().frame();
        EXPECT_FLOAT_EQ(panel.position().y, v >= 0.01f ? closed : open);
        // Worked out again for every value, because the zoom changes which world point lies under
        // an unmoved finger.
        const Vec2 finger = s.worldOf(s.world().pointer().screenPosition());
        EXPECT_TRUE(near(copy->position(), {finger.x, finger.y, 0}, 0.01f)) << "under the finger";
    }
    s.letGo();
}

TEST_F(CabinPanel, ACopySlidingBackAndTheNextPulledOutLiveTogether) {
    waitForWish();
    s.carry(5, {0, -4.2f});
    s.letGo();
    // No time is run between the release and this pull, so the first copy is still on its way
    // back.
    s.carry(6, {1, 0});
    EXPECT_EQ(copies(), 2);
    s.letGo();
    s.h().run(0.4);
    EXPECT_EQ(copies(), 0);
}

TEST_F(CabinPanel, BackToTheMapWhileASupplySlidesBackAndInAgainPlaysAfresh) {
    waitForWish();
    s.carry(3, {0, 0});
    // Left without waiting, so the scene is closed while the copy is still sliding.
    s.letGo();
    s.pressScreen(s.screenOf(s.h().get("Canvas/BackButton")));
    s.releaseScreen(s.screenOf(s.h().get("Canvas/BackButton")));
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 5);
    s.world().loadSceneNow("PlaneCabin");
    // A new visit begins with the opening again, which has to be played before the panel gives out
    // supplies.
    s.playToWishes();
    EXPECT_EQ(s.cabin().score, 0);
    // Neither the score nor the copy from the visit before may carry over.
    EXPECT_EQ(copies(), 0);
    s.carry(3, {0, 0});
    EXPECT_EQ(copies(), 1) << "the panel works in the new visit";
    s.letGo();
}

}  // namespace
}  // namespace aj::test
