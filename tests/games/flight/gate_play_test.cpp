// The boarding gate played through the pointer: the gates chosen, the timings of boarding, the
// drives and the walk through a gate, and the whole game to the level map.
#include <gtest/gtest.h>

#include <algorithm>

#include "gate_support.h"
#include "platform/render/sprite_renderer.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

class GateSeeds : public ::testing::TestWithParam<uint64_t> {};

// The number of passengers is varied by editing the game's own list and calling SetThePoints
// again, so one scene per seed covers four sizes. Eight is the tight case: eight different gates
// between 1 and 8 leave only 1 to 8 in order.
TEST_P(GateSeeds, GatesAscendEndAtEightAndEveryBadgeShowsItsNumber) {
    GateScene g(GetParam());
    g.waitForBoarding();
    for (size_t passengers : {1u, 3u, 6u, 8u}) {
        SCOPED_TRACE(std::to_string(passengers) + " passengers");
        // A copy, since the list below is resized in place and has to be put back after each size.
        const std::vector<Held<GameObject>> all = g.game.characters;
        // Fills up by repeating passengers from the start: with six in the scene, size 8 adds
        // all[0] and all[1].
        while (g.game.characters.size() < passengers)
            g.game.characters.push_back(all[g.game.characters.size() % all.size()]);
        g.game.characters.resize(passengers);
        g.game.SetThePoints();
        const std::vector<int32_t>& gates = g.game.gateNumbers;
        ASSERT_EQ(gates.size(), passengers);
        EXPECT_EQ(gates.back(), 8);
        EXPECT_TRUE(std::is_sorted(gates.begin(), gates.end()));
        // Looking at neighbours is enough to find a repeat because the list was just checked to be
        // sorted.
        EXPECT_EQ(std::adjacent_find(gates.begin(), gates.end()), gates.end()) << "a gate twice";
        EXPECT_GE(gates.front(), 1);
        g.game.characters = all;
    }
    // The last round dealt gates for a list of eight, so they are dealt again for the scene's own
    // passengers before the badges are compared.
    g.game.SetThePoints();
    for (size_t i = 0; i < g.game.characters.size(); ++i) {
        const int32_t gate = g.game.gateNumbers[i];
        EXPECT_EQ(g.badgeText(i), std::to_string(gate));
        EXPECT_EQ(g.badge(i).child(1)->get<SpriteRenderer>()->sprite.name, "gate_digit_" + std::to_string(gate));
    }
}

// Range leaves out its end, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, GateSeeds, ::testing::Range<uint64_t>(1, 13));

TEST(GateTimings, OpeningAfterOneSecondSeatRidesAndDrivesAtTenUnitsDepartureOneSecondAfterTheLastSeat) {
    GateScene g;
    g.s.runUntil([&] { return !g.s.soundNumbers().empty(); });
    EXPECT_NEAR(g.now(), 1, 0.02);
    EXPECT_EQ(g.s.soundNumbers(), std::vector<int>{0});
    EXPECT_TRUE(g.game.canMove);
    EXPECT_EQ(g.game.pointIndex, -1);
    EXPECT_FALSE(g.badge(0).activeSelf()) << "badges wait for the first departure";

    // Stops one short, so that the last seat ride, which leads to the departure, can be timed by
    // itself.
    for (size_t i = 0; i + 1 < g.game.characters.size(); ++i) {
        g.board(i);
        g.s.runUntil([&] { return !isTweening(g.figure(i)); });
    }
    const size_t last = g.game.characters.size() - 1;
    g.board(last);
    const double boarded = g.now();
    const Vec3 seat = g.game.slots[last]->position();
    // Measured right after the drop, before the figure has gone far; the ride time expected below
    // is this distance over the seat speed.
    const float ride = distance(g.figure(last).position(), seat);
    EXPECT_EQ(g.groupOrder(last), static_cast<int>(last)) << "back to its resting order";
    g.s.runUntil([&] { return !isTweening(g.figure(last)); });
    const double seated = g.now();
    EXPECT_NEAR(seated - boarded, ride / GateGameManager::kSeatSpeed, 0.04);
    EXPECT_TRUE(near(g.figure(last).position(), seat));
    EXPECT_TRUE(g.game.disableInput) << "input closes as the cart leaves";

    GameObject& vehicle = *g.game.vehicle;
    const float startX = vehicle.position().x;
    g.s.runUntil([&] { return vehicle.position().x != startX; });
    EXPECT_NEAR(g.now() - seated, 1, 0.04) << "1 s after the last seat arrival, not before";
    // The move is seen one frame after the drive began, so that frame of 1/60 s is taken off
    // again.
    const double driving = g.now() - 1.0 / 60;
    for (size_t i = 0; i < g.game.characters.size(); ++i) EXPECT_TRUE(g.badge(i).activeSelf());

    GameObject& body = *vehicle.child(0);
    g.s.runUntil([&] { return body.localPosition().y >= GateGameManager::kBobHeight - 1e-3f; });
    EXPECT_NEAR(g.now() - driving, 0.3, 0.04) << "the body bobs up in 0.3 s";

    g.waitAtGate();
    // The points are indexed by gate number, not by stop: a first stop at gate 3 uses points[3].
    const Vec3 stop = g.game.points[static_cast<size_t>(g.game.currentGate())]->position();
    EXPECT_NEAR(g.now() - driving, (stop.x - startX) / GateGameManager::kDriveSpeed, 0.04);
    EXPECT_NEAR(vehicle.position().x, stop.x, 1e-3);
    EXPECT_NEAR(g.h().get("Main Camera").position().x, stop.x, 1e-3) << "the camera keeps the cart mid-screen";
    EXPECT_FALSE(g.game.disableInput);
    EXPECT_FALSE(g.game.canMove);
    g.h().run(0.35);
    EXPECT_NEAR(body.localPosition().y, 0, 1e-3) << "settled";
    EXPECT_TRUE(near(g.figure(last).position(), g.game.slots[last]->position())) << "rode along on its seat";
}

TEST(GateTimings, ThePassengerWalksThroughItsGateInOneSecondShrinkingAndWavesAsTheDoorsClose) {
    GateScene g;
    g.boardEveryone();
    g.waitAtGate();
    const size_t i = g.passengerForThisGate();
    GameObject& gate = g.gate(g.game.currentGate());
    auto* door = gate.child(2)->get<Animator>();
    EXPECT_FALSE(door->enabled());
    // Taken before the drag so that the praise played at the drop falls within soundsSince.
    const double at = g.now();
    g.toGate(i, g.game.currentGate());
    const double dropped = g.now();
    EXPECT_TRUE(door->enabled()) << "the doors open at the drop";
    EXPECT_FALSE(g.badge(i).activeSelf());
    EXPECT_EQ(idOf(&g.figure(i)), IdValue::OutOfPlay);
    EXPECT_EQ(g.root(i).parent(), nullptr) << "no longer rides on the cart";
    const std::vector<int> praise = g.s.soundsSince(at);
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_TRUE(praise[0] == 3 || praise[0] == 4) << praise[0];
    // canMove is false when the cart arrives at a gate; the right drop turns it on at once, before
    // the walk is over.
    EXPECT_TRUE(g.game.canMove);

    // currentObject keeps pointing at the walker until the walk ends, so null marks the end of it.
    g.s.runUntil([&] { return g.game.currentObject == nullptr; });
    EXPECT_NEAR(g.now() - dropped, GateGameManager::kWalkSeconds, 0.03);
    EXPECT_NEAR(g.figure(i).localScale().x, GateGameManager::kWalkScale, 1e-3);
    EXPECT_TRUE(near(g.figure(i).position(), gate.child(1)->position()));
    EXPECT_EQ(g.groupOrder(i), GateGameManager::kBehindGateOrder);
    EXPECT_FALSE(g.figure(i).child(1)->activeSelf());
    EXPECT_TRUE(g.figure(i).child(3)->activeSelf()) << "waving";
    EXPECT_EQ(g.game.pointIndex, 1) << "on to the next stop";
    // Gives the animator a frame after the walk has ended before its clip is read.
    g.h().frame();
    EXPECT_EQ(door->currentClip(), "Close");
    GameObject& leftDoor = *gate.child(2)->child(0);
    g.h().run(1);
    EXPECT_NEAR(leftDoor.localPosition().x, -0.75f, 1e-3) << "the doors stay shut";
}

TEST(GatePlay, EveryoneAboardThenEachThroughTheirGateAndTheMapThirteenSecondsAfterTheLastDrive) {
    GateScene g;
    g.boardEveryone();
    std::vector<int32_t> visited;
    for (size_t stop = 0; stop < g.game.gateNumbers.size(); ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop));
        g.waitAtGate();
        // Noted before the delivery, because pointIndex has moved on to the next stop by the time
        // the walk ends.
        visited.push_back(g.game.currentGate());
        g.deliverHere();
    }
    EXPECT_EQ(visited, g.game.gateNumbers) << "every gate in play, in ascending order";
    GameObject& vehicle = *g.game.vehicle;
    const float from = vehicle.position().x;
    const Vec3 final = g.h().get("Stops/Final").position();
    g.s.runUntil([&] { return journeyOf(g.s.world()).levelComp; });
    const double ended = g.now();
    EXPECT_NEAR(vehicle.position().x, final.x, 1e-3);
    // The window opens 1 ms early so that a sound played at the very moment of the end is counted.
    EXPECT_EQ(g.s.soundsSince(ended - 0.001).back(), 5) << "the completion sound at once";
    EXPECT_TRUE(g.h().get("Balloons").activeSelf());
    g.s.runUntil([&] { return g.s.world().currentScene() == "Level"; }, 20);
    EXPECT_NEAR(g.now() - ended, 13, 0.05);
    EXPECT_GT(final.x, from);
    g.s.expectMapMarked(gameIndexOf(Station::BoardingGate));
}

}  // namespace
}  // namespace aj::test
