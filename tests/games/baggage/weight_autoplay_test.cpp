// The built-in player at the weight check: through the pointer alone, with one thing let go on
// the floor, to the map.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "interaction/autoplay/autoplay.h"
#include "platform/core/random.h"
#include "shell/progress/data.h"
#include "weight_support.h"

namespace aj::test {
namespace {

TEST(WeightAutoplay, PlaysTheGameToTheMapWithOneThingLetGoOnTheFloor) {
    WeightScene w;
    enableAutoplay(w.s.world());
    std::set<const GameObject*> slidBack;  // a slide back leaves its thing drawn at 650
    w.s.runUntil(
        [&] {
            if (w.s.world().currentScene() != sceneOf(Station::WeightCheck)) return true;
            for (GameObject* bag : w.game.bags)
                for (GameObject* t : bag->child(0)->children())
                    if (w.order(*t) == 650) slidBack.insert(t);
            return false;
        },
        150);
    ASSERT_EQ(w.s.world().currentScene(), "Level");
    EXPECT_EQ(slidBack.size(), 1u) << "one miss";
    w.s.expectMapMarked(gameIndexOf(Station::WeightCheck));
}

// A child's stray presses and drags anywhere, at any moment (on the basket as it slides, on
// things as they pop out or shrink): afterwards the game still plays to its end.
TEST(WeightAutoplay, AfterRandomDragsAllOverTheSceneTheGameStillEnds) {
    for (uint64_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        WeightScene w(seed);
        Random finger(seed * 7919);
        for (int k = 0; k < 60; ++k) {
            const Vec2 from{finger.range(-10.0f, 10.0f), finger.range(-7.0f, 6.0f)};
            const Vec2 to{finger.range(-10.0f, 10.0f), finger.range(-7.0f, 6.0f)};
            w.s.h().press(from);
            w.s.h().dragTo(to, finger.range(0.05f, 0.5f));
            w.s.h().release();
            w.s.h().run(finger.range(0.0f, 0.6f));
        }
        enableAutoplay(w.s.world());
        w.s.runUntil([&] { return w.s.world().currentScene() == "Level"; }, 150);
    }
}

}  // namespace
}  // namespace aj::test
