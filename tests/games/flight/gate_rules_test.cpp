// What a drop does at the boarding gate, as a table: target x phase x badge; then the ways a
// child can hold the cart up: the waiting area, taking someone off again, holding a passenger,
// two seat rides at once, presses during a walk, drops beside a target.
#include <gtest/gtest.h>

#include <algorithm>

#include "gate_support.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

// CurrentGate and OtherGate are turned into gate numbers in the test; Nothing is a spot on the
// floor, outside the other targets.
enum class Target { Cart, Rest, CurrentGate, OtherGate, Nothing };
enum class Phase { Boarding, AtGate };
// Both Back outcomes return the passenger to where it was; they differ in whether sound 1 or 2 is
// played. In the table a gate that refuses a passenger gives the sound, the floor does not.
enum class Outcome { Seated, InWaitingArea, Delivered, BackWithSound, BackSilently };

struct DropCase {
    const char* name;
    Phase phase;
    Target target;
    // Read for the two gate targets only; rows for the cart, the waiting area and the floor leave
    // it false.
    bool badgeMatches;  ///< the passenger's badge shows the target gate's number
    Outcome outcome;
};

class GateDrop : public ::testing::TestWithParam<DropCase> {};

// Sets up the phase, picks a passenger that fits the row, remembers its place, makes one drop and
// then checks the outcome. Sounds and list membership are read right after the drop, before time
// is run on, so they belong to that drop alone.
TEST_P(GateDrop, DoesWhatTheTableSays) {
    const DropCase& c = GetParam();
    GateScene g;
    size_t who = 0;
    if (c.phase == Phase::Boarding) {
        g.waitForBoarding();
        g.board(1);  // one aboard, so the cart cannot leave while the others wait
        g.s.runUntil([&] { return !isTweening(g.figure(1)); });
    } else {
        g.boardEveryone();
        g.waitAtGate();
    }
    const size_t right = c.phase == Phase::AtGate ? g.passengerForThisGate() : 0;
    // The gate that is not the one the cart stands at: the next stop's (before the first
    // departure, every gate is another one).
    const int32_t here = g.game.currentGate();
    // At the gate the scene is at stop 0, so gateNumbers[1] is the next stop. With gates 2, 5 and
    // 8 the cart stands at 2 and the other gate is 5; during boarding it is 2.
    const int32_t other = c.phase == Phase::AtGate ? g.game.gateNumbers[1] : g.game.gateNumbers[0];
    const int32_t gateNumber = c.target == Target::CurrentGate ? here : other;
    if (c.target == Target::CurrentGate || c.target == Target::OtherGate) {
        who = 0;
        for (size_t i = 0; i < g.game.characters.size(); ++i) {
            const bool matches = g.badgeText(i) == std::to_string(gateNumber);
            // Passenger 1 was seated by the setup, so boarding rows skip it and test one who still
            // waits.
            if (matches == c.badgeMatches && (c.phase == Phase::AtGate || i != 1)) {
                who = i;
                break;
            }
        }
        // Catches a search that found nobody, where who would still be 0 and the row would test
        // the wrong thing.
        ASSERT_EQ(g.badgeText(who) == std::to_string(gateNumber), c.badgeMatches);
    } else {
        // Someone other than the right passenger, wrapping at the end: of six, right 5 gives 0.
        // During boarding 0 will do, as 1 is the one aboard.
        who = c.phase == Phase::AtGate ? (right + 1) % g.game.characters.size() : 0;
    }
    // Kept relative to the passenger's root, so the return is checked by this together with the
    // root's parent.
    const Vec3 home = g.figure(who).localPosition();
    GameObject* seatBefore = g.root(who).parent();
    const size_t waitingBefore = g.game.obj.size();
    const int32_t stopBefore = g.game.pointIndex;

    const double at = g.now();
    switch (c.target) {
        case Target::Cart: g.board(who); break;
        case Target::Rest: g.dragTo(who, g.inside(g.rest())); break;
        case Target::CurrentGate:
        case Target::OtherGate: g.toGate(who, gateNumber); break;
        case Target::Nothing: g.dragTo(who, {g.h().get("Main Camera").position().x + 1, -7.3f}); break;
    }
    const std::vector<int> sounds = g.s.soundsSince(at);
    // The waiting list holds roots, not the figures that are dragged.
    const bool inWaitingList = std::find(g.game.obj.begin(), g.game.obj.end(), &g.root(who)) != g.game.obj.end();
    switch (c.outcome) {
        case Outcome::Seated:
            EXPECT_FALSE(inWaitingList);
            EXPECT_EQ(g.root(who).parent(), g.game.slots[who]);
            g.s.runUntil([&] { return !isTweening(g.figure(who)); });
            // (at a gate the cart's body may still be settling from its bob)
            EXPECT_TRUE(near(g.figure(who).position(), g.game.slots[who]->position(), 0.05f));
            EXPECT_TRUE(sounds.empty());
            break;
        case Outcome::InWaitingArea:
            EXPECT_TRUE(inWaitingList);
            // During boarding the passenger was already on the list, so its length stays; at a
            // gate it came off the cart and adds one.
            EXPECT_EQ(g.game.obj.size(), waitingBefore + (c.phase == Phase::AtGate ? 1 : 0));
            EXPECT_EQ(g.groupOrder(who), GateGameManager::kHeldGroupOrder) << "stays where it was put";
            EXPECT_TRUE(sounds.empty());
            break;
        case Outcome::Delivered:
            EXPECT_EQ(idOf(&g.figure(who)), IdValue::OutOfPlay);
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_TRUE(sounds[0] == 3 || sounds[0] == 4);
            break;
        case Outcome::BackWithSound:
        case Outcome::BackSilently:
            ASSERT_EQ(sounds.size(), c.outcome == Outcome::BackWithSound ? 1u : 0u);
            if (!sounds.empty()) {
                EXPECT_TRUE(sounds[0] == 1 || sounds[0] == 2) << sounds[0];
            }
            // Leaves time for the way back before the place is compared.
            g.h().run(1.05);
            EXPECT_TRUE(near(g.figure(who).localPosition(), home));
            EXPECT_EQ(g.root(who).parent(), seatBefore);
            EXPECT_EQ(idOf(&g.figure(who)), IdValue::Pickable);
            EXPECT_EQ(g.game.obj.size(), waitingBefore);
            break;
    }
    if (c.outcome != Outcome::Delivered) {
        // Longer than the 1 s the cart waits before leaving, so a departure set off by the drop
        // would show. A delivery is left out because it moves pointIndex on.
        g.h().run(2.5);
        EXPECT_EQ(g.game.pointIndex, stopBefore) << "the cart has not left";
    }
}

// Boarding: one passenger is already aboard and the others wait, so nothing may start the cart.
INSTANTIATE_TEST_SUITE_P(
    Drops, GateDrop,
    ::testing::Values(
        DropCase{"BoardingOntoTheCart", Phase::Boarding, Target::Cart, false, Outcome::Seated},
        DropCase{"BoardingInTheWaitingArea", Phase::Boarding, Target::Rest, false, Outcome::InWaitingArea},
        DropCase{"BoardingOnItsOwnGate", Phase::Boarding, Target::OtherGate, true, Outcome::BackWithSound},
        DropCase{"BoardingOnAnotherGate", Phase::Boarding, Target::OtherGate, false, Outcome::BackWithSound},
        DropCase{"BoardingOnTheFloor", Phase::Boarding, Target::Nothing, false, Outcome::BackSilently},
        DropCase{"AtGateTheRightOne", Phase::AtGate, Target::CurrentGate, true, Outcome::Delivered},
        DropCase{"AtGateSomeoneElse", Phase::AtGate, Target::CurrentGate, false, Outcome::BackWithSound},
        DropCase{"AtGateOnItsLaterGate", Phase::AtGate, Target::OtherGate, true, Outcome::BackWithSound},
        DropCase{"AtGateOnALaterGateNotItsOwn", Phase::AtGate, Target::OtherGate, false, Outcome::BackWithSound},
        DropCase{"AtGateBackOntoTheCart", Phase::AtGate, Target::Cart, false, Outcome::Seated},
        DropCase{"AtGateIntoTheWaitingArea", Phase::AtGate, Target::Rest, false, Outcome::InWaitingArea},
        DropCase{"AtGateOnTheFloor", Phase::AtGate, Target::Nothing, false, Outcome::BackSilently}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

// Cases where something keeps the cart from leaving. It starts 1 s after the last hold has ended,
// so a test checks that the cart is still there during the hold, then ends it and times the start.
class GateHolds : public ::testing::Test {
protected:
    GateScene g;
    /// Seconds until the cart starts to move (a failure after `limit`).
    double untilTheCartMoves(double limit = 5) {
        // The position is read at the call, so call this as soon as the hold has ended: the result
        // is the wait from that moment.
        const float x = g.game.vehicle->position().x;
        return g.s.runUntil([&] { return g.game.vehicle->position().x != x; }, limit);
    }
};

TEST_F(GateHolds, SomeoneInTheWaitingAreaHoldsTheCartUntilBoardedAgain) {
    g.boardEveryone();
    g.waitAtGate();
    const size_t right = g.passengerForThisGate();
    const size_t other = (right + 1) % g.game.characters.size();
    // Taken off before the delivery, so that the gate's own passenger going through is not enough
    // to let the cart go.
    g.dragTo(other, g.inside(g.rest()));
    g.deliverHere();
    // Three seconds, well past the 1 s wait, so a cart that was free to go would have left.
    g.h().run(3);
    EXPECT_EQ(g.game.pointIndex, 0) << "waits for the one in the waiting area";
    EXPECT_TRUE(g.game.atGate());
    g.board(other);
    g.s.runUntil([&] { return !isTweening(g.figure(other)); });
    EXPECT_NEAR(untilTheCartMoves(), 1, 0.04);
    EXPECT_EQ(g.game.pointIndex, 1);
}

TEST_F(GateHolds, ReboardingAtAGateDoesNotStartTheCart) {
    g.boardEveryone();
    g.waitAtGate();
    const size_t other = (g.passengerForThisGate() + 1) % g.game.characters.size();
    g.dragTo(other, g.inside(g.rest()));
    g.board(other);
    g.h().run(3);
    EXPECT_TRUE(g.game.atGate());
    EXPECT_EQ(g.game.pointIndex, 0);
    // Returns when the walk has ended, so the second measured next runs from there.
    g.deliverHere();
    EXPECT_NEAR(untilTheCartMoves(), 1, 0.04) << "leaves once its passenger is through";
}

TEST_F(GateHolds, APassengerCaughtOnItsSeatRideAndHeldKeepsTheCartUntilItSettles) {
    g.waitForBoarding();
    const size_t last = g.game.characters.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        g.board(i);
        g.s.runUntil([&] { return !isTweening(g.figure(i)); });
    }
    g.board(last);
    // A tenth of a second into the ride, early enough for the figure to be caught; the next line
    // makes sure it is still moving.
    g.h().frames(6);
    ASSERT_TRUE(isTweening(g.figure(last)));
    g.h().press(g.figure(last).position().xy() + kGrab);
    EXPECT_EQ(g.game.currentObject, &g.figure(last)) << "caught on its way";
    g.h().dragTo(g.figure(last).position().xy() + kGrab + Vec2{0, 0.5f}, 3);
    EXPECT_EQ(g.game.pointIndex, -1) << "nobody leaves with a passenger in the air";
    g.h().release();  // over nothing: back to its seat
    g.s.runUntil([&] { return !isTweening(g.figure(last)); });
    EXPECT_TRUE(near(g.figure(last).position(), g.game.slots[last]->position()));
    EXPECT_NEAR(untilTheCartMoves(), 1, 0.04);
}

TEST_F(GateHolds, ASeatedPassengerHeldWhenTheLastRideEndsKeepsTheCartUntilPutBack) {
    g.waitForBoarding();
    const size_t last = g.game.characters.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        g.board(i);
        g.s.runUntil([&] { return !isTweening(g.figure(i)); });
    }
    g.board(last);
    // Passenger 0 is taken off its seat right after the last one is dropped, so that the last ride
    // ends with someone in hand.
    g.h().press(g.figure(0).position().xy() + kGrab);
    ASSERT_EQ(g.game.currentObject, &g.figure(0));
    g.h().dragTo(g.figure(0).position().xy() + kGrab + Vec2{0, 1}, 3);
    EXPECT_FALSE(isTweening(g.figure(last))) << "the last ride has ended";
    EXPECT_EQ(g.game.pointIndex, -1);
    // The feet decide the drop, so the finger goes one grab above the spot on the cart.
    g.h().dragTo(g.inside(g.cart()) + kGrab);
    g.h().release();
    g.s.runUntil([&] { return !isTweening(g.figure(0)); });
    EXPECT_NEAR(untilTheCartMoves(), 1, 0.04);
}

TEST_F(GateHolds, TwoSeatRidesAtOnceLeaveOnceAndEveryStopIsServed) {
    g.waitForBoarding();
    const size_t last = g.game.characters.size() - 1;
    // Leaves two passengers: of six, 0 to 3 are seated here and 4 and 5 ride together.
    for (size_t i = 0; i + 1 < last; ++i) {
        g.board(i);
        g.s.runUntil([&] { return !isTweening(g.figure(i)); });
    }
    // The one before last put on the cart's far end (a long ride), the last beside its seat (a
    // short one): both rides end after nobody waits any more.
    const Box cart(g.cart());
    g.dragTo(last - 1, {cart.left + 0.4f, (cart.bottom + cart.top) / 2});
    g.dragTo(last, {g.game.slots[last]->position().x, (cart.bottom + cart.top) / 2});
    ASSERT_TRUE(isTweening(g.figure(last - 1)));
    ASSERT_TRUE(isTweening(g.figure(last)));
    g.h().run(4);
    // A departure set off by both rides would have moved pointIndex on twice, to 1.
    EXPECT_EQ(g.game.pointIndex, 0) << "left once";
    for (size_t stop = 0; stop < g.game.gateNumbers.size(); ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop));
        g.waitAtGate();
        EXPECT_EQ(g.game.pointIndex, static_cast<int32_t>(stop));
        // Passenger i has gateNumbers[i], so at stop 2 passengers 0 and 1 are gone and the rest,
        // from 2 on, must still be seated.
        for (size_t i = stop; i < g.game.characters.size(); ++i) {
            EXPECT_EQ(g.root(i).parent(), g.game.slots[i]) << "still aboard: " << i;
            EXPECT_TRUE(near(g.figure(i).position(), g.game.slots[i]->position(), 0.05f)) << "on its seat: " << i;
        }
        g.deliverHere();
    }
    g.s.runUntil([&] { return journeyOf(g.s.world()).levelComp; });
}

TEST_F(GateHolds, PressesDuringTheWalkAreIgnored) {
    g.boardEveryone();
    g.waitAtGate();
    const size_t right = g.passengerForThisGate();
    const size_t other = (right + 1) % g.game.characters.size();
    g.toGate(right, g.game.currentGate());
    g.h().run(0.3);
    g.h().press(g.figure(other).position().xy() + kGrab);
    g.h().dragTo(g.inside(g.rest()) + kGrab);
    // Still the walker from the drop: the press did not take over currentObject, which becomes
    // null when the walk ends.
    EXPECT_EQ(g.game.currentObject, &g.figure(right));
    EXPECT_EQ(g.root(other).parent(), g.game.slots[other]);
    g.h().release();
    EXPECT_TRUE(std::find(g.game.obj.begin(), g.game.obj.end(), &g.root(other)) == g.game.obj.end());
}

TEST_F(GateHolds, AFingerOverATargetWithTheFeetBesideItSendsThePassengerBack) {
    g.waitForBoarding();
    g.h().frame();
    // Beside the cart: the finger on its side, the feet below it.
    const Box cart(g.cart());
    const Vec2 feetBelowCart{(cart.left + cart.right) / 2, cart.bottom - 0.3f};
    // The feet are 0.3 below the edge and the grab is 1.4, so the finger ends 1.1 above it, inside
    // the cart.
    ASSERT_TRUE(cart.contains(feetBelowCart + kGrab));
    const double at = g.now();
    g.dragTo(0, feetBelowCart);
    g.h().run(1.05);
    EXPECT_EQ(g.root(0).parent(), &g.h().get("Passengers"));
    EXPECT_TRUE(g.s.soundsSince(at).empty());

    // Beside a gate: the finger on the doorway, the feet on the floor in front of it.
    g.boardEveryone();
    g.waitAtGate();
    const size_t right = g.passengerForThisGate();
    const Box gate(g.gate(g.game.currentGate()));
    const Vec2 feetBelowGate{(gate.left + gate.right) / 2, gate.bottom - 0.3f};
    // Makes sure the finger really is over the gate; otherwise the return would prove nothing
    // about the feet.
    ASSERT_TRUE(gate.contains(feetBelowGate + kGrab));
    const double later = g.now();
    g.dragTo(right, feetBelowGate);
    g.h().run(1.05);
    EXPECT_EQ(idOf(&g.figure(right)), IdValue::Pickable) << "not delivered";
    EXPECT_EQ(g.root(right).parent(), g.game.slots[right]);
    EXPECT_TRUE(g.s.soundsSince(later).empty());
}

}  // namespace
}  // namespace aj::test
