// The built-in player in the security check: through the pointer alone, with one miss that
// slides back, to the level map, which then opens the boarding gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "games/baggage/security_check_game_manager.h"
#include "games/station_scene.h"
#include "interaction/autoplay/autoplay.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "shell/flow/stations.h"
#include "shell/progress/data.h"
#include "shell/flow/journey.h"

namespace aj::test {
namespace {

TEST(SecurityAutoplay, PlaysTheGameToTheMapWithOneSilentMiss) {
    StationScene s{sceneOf(Station::SecurityCheck), gameIndexOf(Station::SecurityCheck)};
    enableAutoplay(s.world());
    // A thing that slid back is drawn at 650 until it goes into the tray: the miss leaves that trace.
    std::set<std::string> slidBack;
    s.runUntil(
        [&] {
            if (s.world().currentScene() != sceneOf(Station::SecurityCheck)) return true;
            for (GameObject* p : s.game<SecurityCheckGameManager>().characters)
                for (GameObject* thing : SecurityCheckGameManager::forbiddenHolderOf(p)->children())
                    if (thing->get<SpriteRenderer>()->sortingOrder == InputChecker::kRestingSortingOrder)
                        slidBack.insert(p->name() + "/" + thing->name());
            return false;
        },
        150);
    ASSERT_EQ(s.world().currentScene(), "Level");
    s.expectMapMarked(gameIndexOf(Station::SecurityCheck));
    EXPECT_EQ(slidBack.size(), 1u) << "the first thing, let go over the belt";
    const std::vector<int> sounds = s.soundNumbers();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SecurityCheckGameManager::kAlarmSound), 4);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 1), 1) << "one cheer at the end";
}

// A child's stray presses and drags anywhere, at any moment (on the tray as it slides, on things
// as they show, fly into the tray or slide back, while passengers walk): the game still ends.
TEST(SecurityAutoplay, AfterRandomDragsAllOverTheSceneTheGameStillEnds) {
    for (uint64_t seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(seed);
        StationScene s{sceneOf(Station::SecurityCheck), gameIndexOf(Station::SecurityCheck), seed};
        Random finger(seed * 7919);
        for (int k = 0; k < 70; ++k) {
            const Vec2 from{finger.range(-10.0f, 10.0f), finger.range(-7.0f, 6.0f)};
            const Vec2 to{finger.range(-10.0f, 10.0f), finger.range(-7.0f, 6.0f)};
            s.h().press(from);
            s.h().dragTo(to, finger.range(0.05f, 0.5f));
            s.h().release();
            s.h().run(finger.range(0.0f, 0.6f));
        }
        enableAutoplay(s.world());
        s.runUntil([&] { return s.world().currentScene() == "Level"; }, 150);
        s.expectMapMarked(gameIndexOf(Station::SecurityCheck));
    }
}

}  // namespace
}  // namespace aj::test
