// When the built-in player must give up, it says why: the headless run exits non-zero on it.
#include <gtest/gtest.h>

#include <fstream>

#include "interaction/autoplay/autoplay.h"
#include "platform/core/world.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/stations.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

// Strategies are registered without naming a world, so they outlast a test's harness. TearDown
// puts empty functions in their place, also after a failed ASSERT, so that no test plays with
// another's.
struct AutoplayOutcome : ::testing::Test {
    void TearDown() override {
        for (const StationInfo& s : kStations) registerAutoplayStrategy(s.scene, AutoplayStrategyFunction{});
        registerAutoplayStrategy("Start", AutoplayStrategyFunction{});
    }
    // Steps 60 frames to the second and stops early once autoplay has finished: 120 seconds are at
    // most 7200 frames. It does not tell which of the two ended it, so callers check.
    static void playUntilFinished(test::SceneHarness& h, double seconds) {
        for (int f = 0; !autoplayFinished(h.world()) && f < seconds * 60; ++f) h.frame();
    }
};

TEST_F(AutoplayOutcome, ABuiltGameWithoutAStrategyIsAFailure) {
    // Emptied before the world starts, so the player reaches a station that has a game but nothing
    // to play it with.
    for (const StationInfo& s : kStations) registerAutoplayStrategy(s.scene, AutoplayStrategyFunction{});
    test::SceneHarness h;
    h.load("Splash");
    enableAutoplay(h.world());
    playUntilFinished(h, 120);
    ASSERT_TRUE(autoplayFinished(h.world()));
    const auto failure = autoplayFailure(h.world());
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("'Check in' has a game but no player strategy"), std::string::npos) << *failure;
}

/// A world on two tiny scenes of its own: "Start" (a camera) and "Broken" (not JSON).
struct TinyScenes {
    // The process id keeps test programs running side by side out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("aj-outcome-" + std::to_string(::getpid()));
    TinyScenes() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "start.json")
            << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})";
        // 1e999 is beyond the largest double (about 1.8e308), so this scene cannot be read, while
        // the index that lists it still loads.
        std::ofstream(dir / "broken.json") << R"({"objects": [{"name": 1e999}]})";
        std::ofstream(dir / "index.json") << R"({"scenes": [{"name": "Start", "file": ")" +
                                                 (dir / "start.json").string() + R"("}, {"name": "Broken", "file": ")" +
                                                 (dir / "broken.json").string() + R"("}]})";
    }
    ~TinyScenes() { std::filesystem::remove_all(dir); }
    void open(test::SceneHarness& h) {
        // Both loads return an error if there is one, so an empty result means success.
        ASSERT_FALSE(h.world().scenes().load(dir / "index.json").has_value());
        ASSERT_FALSE(h.world().loadSceneNow("Start").has_value());
        registerAutoplayStrategy("Start", [](World&, AutoplayFinger&) {});  // waits for ever
        enableAutoplay(h.world());
    }
};

TEST_F(AutoplayOutcome, AStrategyThatNeverFinishesFailsAfterTenMinutes) {
    // Declared before the harness and so destroyed after it: the world is gone before its scene
    // files are removed.
    TinyScenes scenes;
    test::SceneHarness h;
    scenes.open(h);
    // Stops 5 seconds short of the limit; the 10 seconds below then cross it by up to 5. With a
    // limit of 600 seconds that is 595, then 605.
    playUntilFinished(h, kAutoplayStallSeconds - 5);
    EXPECT_FALSE(autoplayFinished(h.world()));
    playUntilFinished(h, 10);
    const auto failure = autoplayFailure(h.world());
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("no station finished for 10 minutes"), std::string::npos) << *failure;
}

TEST_F(AutoplayOutcome, AFailedSceneLoadIsAFailure) {
    TinyScenes scenes;
    test::SceneHarness h;
    scenes.open(h);
    h.frame();
    // Gives no result here, unlike loadSceneNow, so the failure has to show in the frames that
    // follow, at most 60 of them.
    h.world().loadScene("Broken");
    playUntilFinished(h, 1);
    const auto failure = autoplayFailure(h.world());
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("a scene failed to load"), std::string::npos) << *failure;
    EXPECT_EQ(h.world().currentScene(), "Start") << "the scene before stays";
}

}  // namespace
}  // namespace aj
