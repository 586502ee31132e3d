// The built-in player at the boarding gate: through the pointer alone, one wrong passenger at
// the first stop, to the level map.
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

}  // namespace
}  // namespace aj::test
