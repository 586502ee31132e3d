// The built-in player in the security check: through the pointer alone, with one miss that
// slides back, to the level map, which then opens the boarding gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "games/baggage/security_check_game_manager.h"
#include "games/counter/counter_support.h"
#include "interaction/autoplay/autoplay.h"
#include "platform/render/sprite_renderer.h"
#include "shell/flow/stations.h"

namespace aj::test {
namespace {

TEST(SecurityAutoplay, PlaysTheGameToTheMapWithOneSilentMiss) {
    SecurityCheckGameManager::tutoDone = false;
    CounterScene s{sceneOf(Station::SecurityCheck), gameIndexOf(Station::SecurityCheck)};
    enableAutoplay(s.world());
    // A thing that slid back is drawn at 650 until it goes into the tray: the miss leaves that trace.
    std::set<std::string> slidBack;
    s.runUntil([&] {
        if (s.world().currentScene() != sceneOf(Station::SecurityCheck)) return true;
        for (GameObject* p : s.game<SecurityCheckGameManager>().characters)
            for (GameObject* thing : SecurityCheckGameManager::forbiddenHolderOf(p)->children())
                if (thing->get<SpriteRenderer>()->sortingOrder == InputChecker::kRestingSortingOrder)
                    slidBack.insert(p->name() + "/" + thing->name());
        return false;
    }, 150);
    ASSERT_EQ(s.world().currentScene(), "Level");
    s.expectMapMarked(gameIndexOf(Station::SecurityCheck));
    EXPECT_EQ(slidBack.size(), 1u) << "the first thing, let go over the belt";
    const std::vector<int> sounds = s.soundNumbers();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SecurityCheckGameManager::kAlarmSound), 4);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 1), 1) << "one cheer at the end";
}

}  // namespace
}  // namespace aj::test
