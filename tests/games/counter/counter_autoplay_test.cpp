// The built-in player in the counter games: through the pointer alone, with one wrong drop per
// visit, to the level map.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "counter_support.h"
#include "interaction/autoplay/autoplay.h"
#include "platform/render/sprite_renderer.h"
#include "shell/progress/data.h"

namespace aj::test {
namespace {

struct Visit {
    const char* scene;
    int game;
    std::vector<int> wrongSounds;  ///< the sounds a wrong drop plays (none: a silent miss)
};

class CounterAutoplay : public ::testing::TestWithParam<Visit> {};

TEST_P(CounterAutoplay, PlaysTheGameToTheMapWithOneWrongDrop) {
    const Visit& v = GetParam();
    CounterScene s{v.scene, v.game};
    enableAutoplay(s.world());
    // A ticket slid back is drawn at 650 afterwards: the silent miss leaves that trace.
    bool slidBack = false;
    s.runUntil(
        [&] {
            if (GameObject* t = s.h().find("Tickets/T1"))
                slidBack = slidBack || t->get<SpriteRenderer>()->sortingOrder == 650;
            return s.world().currentScene() == "Level";
        },
        120);
    s.h().frame();  // the map's start-up
    EXPECT_TRUE(s.world().find("Checker")->get<LevelChecker>()->played[static_cast<size_t>(v.game)]);
    const std::vector<int> sounds = s.soundNumbers();
    const auto wrong = std::count_if(sounds.begin(), sounds.end(), [&](int n) {
        return std::find(v.wrongSounds.begin(), v.wrongSounds.end(), n) != v.wrongSounds.end();
    });
    if (v.wrongSounds.empty()) EXPECT_TRUE(slidBack) << "the ticket missed the machine once";
    else EXPECT_EQ(wrong, 1);
}

std::string visitName(const ::testing::TestParamInfo<Visit>& v) {
    return v.param.game == 0 ? "CheckIn" : v.param.game == 1 ? "Passport" : "LostFound";
}

INSTANTIATE_TEST_SUITE_P(Games, CounterAutoplay,
                         ::testing::Values(Visit{"Check in", 0, {}}, Visit{"Passport Check Scene", 1, {2, 3}},
                                           Visit{"Lost Found Scene", 8, {1, 2}}),
                         visitName);

}  // namespace
}  // namespace aj::test
