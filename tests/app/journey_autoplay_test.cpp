/*
 * Steps the autoplay player through simulated frames in a scene harness and checks where it ends
 * up and which strategies it called. Strategies sit in a registry keyed by scene name that
 * outlasts a harness, so what one test registers has to be cleared before the next. A scene is
 * loaded, autoplay is enabled on its world, and frames then run until the player finishes or a
 * time budget is spent.
 */
#include "interaction/autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "interaction/drop_probe.h"
#include "platform/core/world.h"
#include "shell/flow/journey.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/stations.h"
#include "shell/progress/data.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

using test::DropProbe;

/// Steps until the player stops, at most `limit` simulated seconds.
void playUntilFinished(test::SceneHarness& h, double limit) {
    // Sixty frames count as one second, so a limit of 120 allows 7200 frames. Running out of
    // frames returns just like finishing does, so callers check autoplayFinished afterwards.
    for (int frames = 0; !autoplayFinished(h.world()) && frames < limit * 60; ++frames) h.frame();
}

void forEachGame(const std::function<void(const std::string&)>& fn) {
    for (const StationInfo& s : kStations) fn(s.scene);
}

struct AutoplayJourneyTest : ::testing::Test {
    void TearDown() override {
        // An empty function stands for no strategy. Clearing here also drops lambdas that hold
        // references to locals of the test body, which are gone by now.
        forEachGame([](const std::string& s) { registerAutoplayStrategy(s, AutoplayStrategyFunction{}); });
    }
};

TEST(AutoplayFingerTest, AStrategyDragsThroughThePointerOntoTheTarget) {
    test::SceneHarness h{{.extraTypes = DropProbe::registerIn}};
    h.loadFixture("interaction/drag.json");
    auto* counter = h.get("Controller").get<DropProbe>();

    int calls = 0;
    registerAutoplayStrategy("interaction/drag.json", [&](World& w, AutoplayFinger& finger) {
        ++calls;
        if (counter->accepted == 0) finger.drag(*w.find("Ticket"), *w.find("Machine"));
    });
    enableAutoplay(h.world());
    h.run(2);
    // A plain TEST has no fixture TearDown, so the entry is cleared by hand while the locals its
    // lambda refers to still exist.
    registerAutoplayStrategy("interaction/drag.json", AutoplayStrategyFunction{});

    EXPECT_EQ(counter->accepted, 1);
    EXPECT_GT(calls, 1);  // asked again once the gesture was over
    EXPECT_FALSE(autoplayFinished(h.world()));
}

TEST_F(AutoplayJourneyTest, WithoutAStrategyItLeavesTheFirstGameByItsBackControlAndStops) {
    forEachGame([](const std::string& s) { registerAutoplayStrategy(s, AutoplayStrategyFunction{}); });
    test::SceneHarness h;
    h.load("Splash");
    enableAutoplay(h.world());
    playUntilFinished(h, 120);
    ASSERT_TRUE(autoplayFinished(h.world()));
    EXPECT_TRUE(h.logContains("no strategy for 'Check in'"));
    EXPECT_EQ(h.world().currentScene(), "Level");
    const LevelChecker* checker = h.get("Checker").get<LevelChecker>();
    EXPECT_FALSE(checker->played[0]);  // the back control finishes nothing
}

// Each stand-in game "finishes" at once: what the player itself does is reach every station
// across the map, in order, as each unlocks.
TEST_F(AutoplayJourneyTest, PlaysEveryStationInOrderAsEachUnlocks) {
    std::vector<std::string> visited;
    forEachGame([&](const std::string& s) {
        registerAutoplayStrategy(s, [&visited, s](World& w, AutoplayFinger& finger) {
            // Waits until the scene is a second old; levelComp then keeps a station from being
            // recorded twice while the tap on the back control plays out.
            if (w.time().timeSinceLevelLoad() < 1 || journeyOf(w).levelComp) return;
            visited.push_back(s);
            journeyOf(w).levelComp = true;
            if (GameObject* back = w.find("BackButton")) finger.tap(*back);
        });
    });
    test::SceneHarness h;
    h.load("Splash");
    enableAutoplay(h.world());
    playUntilFinished(h, 600);
    ASSERT_TRUE(autoplayFinished(h.world()));
    EXPECT_TRUE(h.logContains("all nine stations played"));
    std::vector<std::string> journey;
    for (const StationInfo& s : kStations) journey.push_back(s.scene);
    EXPECT_EQ(visited, journey);
    for (bool p : h.get("Checker").get<LevelChecker>()->played) EXPECT_TRUE(p);
}

}  // namespace
}  // namespace aj
