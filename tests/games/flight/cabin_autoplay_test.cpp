// The built-in player in the cabin: belts, shades, then wishes served from the panel through the
// pointer alone, one wrong supply first, to the level map with station 7 unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "cabin_support.h"
#include "interaction/autoplay/autoplay.h"
#include "shell/flow/locked.h"
#include "shell/progress/data.h"
#include "shell/settings/short_rounds.h"

namespace aj::test {
namespace {

TEST(CabinAutoplay, PlaysFromTheOpeningToTheMapWithOneWrongSupply) {
    CabinScene s;
    enableAutoplay(s.world());
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 240);
    const std::vector<int> sounds = s.soundNumbers();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 14), 4) << "four belts";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 15), 3) << "three shades";
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n == 6 || n == 7; }), 1);
    EXPECT_GE(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n >= 8 && n <= 12; }), 10);
    s.expectMapMarked(6);
}

TEST(CabinAutoplay, InShortRoundsPlaysToTheMapAfterFiveWishes) {
    CabinScene s{7, [](World& w) { kShortRounds.setForRun(w); }};
    enableAutoplay(s.world());
    s.runUntil([&] { return s.world().currentScene() == "Level"; }, 240);
    const std::vector<int> sounds = s.soundNumbers();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](int n) { return n >= 8 && n <= 12; }), 5);
    s.expectMapMarked(6);
}

}  // namespace
}  // namespace aj::test
