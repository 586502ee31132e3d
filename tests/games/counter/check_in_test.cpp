// The check-in counter played through the pointer: the ticket's way into the machine and back,
// misses beside the machine, the tutorial hand, and the whole game to the level map.
#include <gtest/gtest.h>

#include "counter_support.h"
#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

// Plays the check-in counter through the pointer and follows one ticket from its pop-up through
// the machine and back, then four passengers to the map. The fixture waits until a ticket can be
// taken and drops it on the machine; the tests then step until a visible change and compare the
// time since the drop. The manager keeps the ticket in `currentObject` for its whole trip, so that
// field tells a busy machine from a free one. A turn has to go in order: wait for the ticket, drop
// it, let the trip end.
class CheckIn : public ::testing::Test {
protected:
    CounterScene s{"Check in", 0};
    // `game` and `machine` refer to objects inside `s`, so `s` must stay declared first.
    CheckInGameManager& game = s.game<CheckInGameManager>();
    GameObject& machine = s.h().get("makina");

    GameObject* ticket() { return game.currentTicket(); }
    // The collider check tells a fresh ticket from a checked one. A checked ticket also lies still
    // with nothing held, but its collider is off, so the wait goes on to the next passenger's
    // ticket and does not return the old one.
    bool ticketShown() {
        GameObject* t = ticket();
        return t && !game.disableInput && game.currentObject == nullptr && !isTweening(*t) &&
               t->get<BoxCollider2D>()->enabled();
    }
    /// Waits for the current ticket on the counter; the scene time it could first be taken.
    double waitForTicket() {
        s.runUntil([&] { return ticketShown(); });
        return s.now();
    }
    // Carries the ticket by its pivot to the machine's centre, clear of the edges that decide a
    // miss.
    void dropOnMachine() { s.dragFromTo(*ticket(), machine.position().xy()); }
};

TEST_F(CheckIn, NothingCanBeTakenBeforeTheFirstPassengerArrivesWithItsTicket) {
    // Just before the passenger reaches the counter at 1 + 4 + 3 = 8 s; the tickets must still
    // have no size.
    s.h().run(7.9);
    EXPECT_TRUE(game.disableInput);
    for (GameObject* t : game.passportSet) EXPECT_EQ(t->localScale().x, 0) << t->name();
    const double shown = waitForTicket();
    // 1 s start, 4 s to the first turn, 3 s walk to the counter, 0.3 s pop-up.
    EXPECT_NEAR(shown, 8.3, 0.1);
    EXPECT_EQ(ticket(), &s.h().get("Tickets/T1")) << "the first passenger's ID is 1";
    EXPECT_NEAR(ticket()->localScale().x, CheckInGameManager::kTicketScale, 1e-4);
    EXPECT_TRUE(near(game.characters[0]->position(), s.h().get("Marks/DeskFront").position()));
}

// Seconds after the drop: at the slot at 1, inside at 2, green light on at 3, out again at 4, back
// on the counter at 5. The passenger walks off at 7.
TEST_F(CheckIn, AnAcceptedTicketTravelsFiveSecondsThroughTheMachine) {
    waitForTicket();
    GameObject& t = *ticket();
    GameObject& green = s.h().get("makina/GreenLight");
    dropOnMachine();
    const double dropped = s.now();
    // The sorting order changes as the ticket reaches the slot, which gives an exact frame to
    // measure from.
    s.runUntil([&] { return t.get<SpriteRenderer>()->sortingOrder == CheckInGameManager::kInMachineSortingOrder; });
    EXPECT_NEAR(s.now() - dropped, 1, 0.05) << "at the slot";
    EXPECT_TRUE(near(t.position(), s.h().get("Marks/MachineSlot").position()));
    EXPECT_NEAR(t.eulerAngles().z, 90, 0.5);
    EXPECT_NEAR(t.localScale().x, CheckInGameManager::kTicketInMachineScale, 1e-4);

    s.runUntil([&] { return green.activeSelf(); });
    EXPECT_NEAR(s.now() - dropped, 3, 0.05) << "1 s in, 1 s inside";
    EXPECT_TRUE(near(t.position(), s.h().get("Marks/MachineInside").position()));
    EXPECT_EQ(s.soundsSince(dropped).front(), CheckInGameManager::kAcceptedSound);
    EXPECT_NE(game.currentObject, nullptr) << "still held: presses wait";

    s.runUntil([&] { return !green.activeSelf(); });
    EXPECT_NEAR(s.now() - dropped, 4, 0.05) << "1 s out";

    // The trip is over when the ticket has been let go and its last tween has ended; either one
    // alone could hold at another moment.
    s.runUntil([&] { return game.currentObject == nullptr && !isTweening(t); });
    EXPECT_NEAR(s.now() - dropped, 5, 0.05) << "1 s back";
    EXPECT_TRUE(near(t.position(), {0, 0, 0}));
    EXPECT_NEAR(t.eulerAngles().z, 0, 0.5);
    EXPECT_NEAR(t.localScale().x, CheckInGameManager::kTicketScale, 1e-4);
    EXPECT_FALSE(t.get<BoxCollider2D>()->enabled()) << "a checked ticket is out of play";
    EXPECT_EQ(t.get<SpriteRenderer>()->sortingOrder, CheckInGameManager::kInMachineSortingOrder);

    const std::vector<int> sounds = s.soundsSince(dropped);
    // The accepting sound first, then one from numbers 4 to 6; a third sound would fail here.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_GE(sounds[1], 4);
    EXPECT_LE(sounds[1], 6);

    // The passenger leaves 2 s after the ticket is back, and the ticket shrinks away with it.
    GameObject& passenger = *game.characters[0];
    const Vec3 atDesk = passenger.position();
    s.runUntil([&] { return !near(passenger.position(), atDesk); });
    EXPECT_NEAR(s.now() - dropped, 7, 0.05);
    EXPECT_TRUE(poseWalks(&passenger, 0));
    s.h().run(0.35);
    EXPECT_EQ(t.localScale().x, 0);
}

TEST_F(CheckIn, ATicketLetGoBesideTheMachineSlidesBackAndGoesInOnTheNextTry) {
    waitForTicket();
    GameObject& t = *ticket();
    const Box box{machine};
    // Held by its left end: the finger ends inside the machine, the ticket's pivot outside it.
    const Vec2 grab{-1.0f, 0};
    // The pivot ends 0.6 to the right of the machine's edge and the finger at 0.6 - 1.0 = -0.4,
    // inside it. So the drop misses only because the pivot decides, and the asserts below keep the
    // test honest if the machine's box changes.
    const Vec2 pivotAt{box.right + 0.6f, machine.position().y};
    ASSERT_TRUE(box.contains(pivotAt + grab));
    ASSERT_FALSE(box.contains(pivotAt));
    s.dragFromTo(t, pivotAt, grab);

    EXPECT_EQ(game.currentObject, nullptr) << "the snap-back lets go at once";
    s.h().run(1.1);
    EXPECT_TRUE(near(t.position(), {0, 0, 0}));
    EXPECT_EQ(t.get<SpriteRenderer>()->sortingOrder, 650);
    EXPECT_TRUE(t.get<BoxCollider2D>()->enabled());
    // 1.1 s have run since the release, so looking 1.2 s back takes in the release itself.
    EXPECT_TRUE(s.soundsSince(s.now() - 1.2).empty()) << "a miss is silent";

    dropOnMachine();
    const double dropped = s.now();
    s.runUntil([&] { return t.get<SpriteRenderer>()->sortingOrder == CheckInGameManager::kInMachineSortingOrder; });
    EXPECT_NEAR(s.now() - dropped, 1, 0.05) << "into the slot as on a first try";
}

TEST_F(CheckIn, PressesDoNothingWhileTheTicketIsInTheMachine) {
    waitForTicket();
    GameObject& t = *ticket();
    dropOnMachine();
    // 1.5 s after the drop the ticket is between the slot (1 s) and the inside (2 s). The taps go
    // to the ticket and to the origin, where it rests on the counter.
    s.h().run(1.5);
    s.h().tap(t.position().xy());
    s.h().tap({0, 0});
    EXPECT_EQ(game.currentObject, &t);
    // `currentObject` alone would not show a new grab, since it already holds this ticket;
    // `objectOnMove` would.
    EXPECT_FALSE(game.objectOnMove);
}

TEST_F(CheckIn, TheHandPointsAtTheMachineEachTurnUntilTheFirstPickUpAndNotOnALaterVisit) {
    GameObject& hand = s.h().get("TutorialHand");
    EXPECT_FALSE(hand.activeSelf());
    waitForTicket();
    EXPECT_TRUE(hand.activeSelf());
    s.h().run(0.5);
    const Vec3 goal = machine.position();
    // The ticket rests at the origin, so a hand nearer to the machine than the origin is has set
    // out from the ticket.
    EXPECT_LT(distance(hand.position(), goal), distance({0, 0, 0}, goal)) << "on its way to the machine";

    s.h().press(ticket()->position().xy());
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_TRUE(tutoDoneOf<CheckInGameManager>(s.world()));
    s.h().release();

    // A later visit in the same run: no hand.
    s.h().load("Check in");
    // Taken from the newly loaded scene; `game` belongs to the first visit.
    CheckInGameManager& again = *s.h().get("GameManager").get<CheckInGameManager>();
    s.runUntil([&] { return !again.disableInput; });
    EXPECT_FALSE(s.h().get("TutorialHand").activeSelf());
}

TEST_F(CheckIn, FourPassengersCheckInAndTheMapThenMarksTheGameAndOpensPassportControl) {
    GameObject& deskFront = s.h().get("Marks/DeskFront");
    double lastDrop = 0;
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        GameObject& passenger = *game.characters[static_cast<size_t>(turn)];
        // Pose 0 shows as the passenger leaves the line for the counter.
        s.runUntil([&] { return characterPose(&passenger, 0)->activeSelf() && poseWalks(&passenger, 0); });
        const double walkStart = s.now();
        s.runUntil([&] { return near(passenger.position(), deskFront.position()); });
        EXPECT_NEAR(s.now() - walkStart, 3, 0.05) << "the walk to the counter";
        waitForTicket();
        // ID numbers start at 1 and `passportSet` at 0, so ID 1 finds the first ticket, T1.
        EXPECT_EQ(ticket(), game.passportSet[static_cast<size_t>(idNumberOf(&passenger) - 1)]);
        dropOnMachine();
        // Overwritten on each turn, so after the loop it holds the fourth drop, from which the
        // ending is timed.
        lastDrop = s.now();
    }
    // `levelComp` is set while the last passenger is still walking off, 2 s before the balloons.
    // The times below therefore count from the flag and not from the panel.
    s.runUntil([&] { return journeyOf(s.world()).levelComp; });
    // 5 s journey, 2 s wait, 1 s of the walk off.
    const double endStarted = s.now();
    EXPECT_NEAR(endStarted - lastDrop, 8, 0.05);
    s.runUntil([&] { return s.h().get("Balloons").activeSelf(); });
    EXPECT_NEAR(s.now() - endStarted, 2, 0.05);
    EXPECT_EQ(s.soundsSince(s.now() - 0.02).back(), 1) << "the completion sound";
    EXPECT_TRUE(game.disableInput);
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 20);
    // 2 s until the balloons and 13 s from there to the map.
    EXPECT_NEAR(s.now() - endStarted, 15, 0.05);
    s.expectMapMarked(0);
}

}  // namespace
}  // namespace aj::test
