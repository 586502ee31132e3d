// The built-in player at the boarding gate: through the pointer alone, one wrong passenger at
// the first stop, to the level map; and from a fresh start on past the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "gate_support.h"
#include "interaction/autoplay/autoplay.h"
#include "shell/progress/data.h"

namespace aj::test {
namespace {

TEST(GateAutoplay, PlaysTheGameToTheMapWithOneWrongPassenger) {
    GateScene g;
    enableAutoplay(g.s.world());
    g.s.runUntil([&] { return g.s.world().currentScene() == "Level"; }, 120);
    g.s.expectMapMarked(gameIndexOf(Station::BoardingGate));
    const std::vector<int> sounds = g.s.soundNumbers();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n == 1 || n == 2; }), 1);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n == 3 || n == 4; }), 6);
}

TEST(GateAutoplayJourney, FromAFreshStartThePlayerGoesOnPastTheGateAndTheLanding) {
    freshRun(0);
    LevelManager::showmic = false;
    SceneHarness h;
    h.load("Splash");
    enableAutoplay(h.world());
    for (int f = 0; f < 900 * 60 && !autoplayFinished(h.world()); ++f) h.frame();
    ASSERT_TRUE(autoplayFinished(h.world()));

    std::ifstream in(h.dataDir() / "GamePrefs.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto record = decodeData(bytes);
    ASSERT_TRUE(record.has_value());
    for (Station s : {Station::BoardingGate, Station::PlaneLanding, Station::PlaneCabin})
        EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(gameIndexOf(s))]) << gameIndexOf(s);
}

}  // namespace
}  // namespace aj::test
