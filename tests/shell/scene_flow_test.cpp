// From the splash to the menu and the map, and the objects that outlive a scene.
#include <gtest/gtest.h>

#include "platform/render/animator.h"
#include "shell/flow/journey.h"
#include "shell/audio/music_manager.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/singleton.h"
#include "shell_support.h"

namespace aj::test {
namespace {

class SceneFlow : public ::testing::Test {
protected:
    // Counts matches in the whole world, so a second copy shows up where find would return just
    // one object.
    int countNamed(const std::string& name) {
        int n = 0;
        h.world().forEachObject([&](GameObject& o) { n += o.name() == name; });
        return n;
    }
    SceneHarness h;
};

TEST_F(SceneFlow, TheSplashAnimatesThenOpensTheMenu) {
    h.load("Splash");
    h.frame();
    EXPECT_EQ(h.get("Logo").get<Animator>()->currentClip(), "Splash");
    // With the frame above this makes 136 frames, about 2.27 s, and the splash must still be up.
    // Six more frames reach about 2.37 s, so the change has to fall between the two.
    h.run(2.25);
    EXPECT_EQ(h.world().currentScene(), "Splash");
    h.run(0.1);
    EXPECT_EQ(h.world().currentScene(), "Main");
    EXPECT_EQ(h.world().scenes().at(1)->name, "Main");
}

TEST_F(SceneFlow, PlayShowsTheOverlayAndOpensTheMapTwoSecondsLater) {
    h.load("Main");
    h.run(0.5);
    tapUi(h, h.get("Canvas/PlayButton"));
    EXPECT_TRUE(h.get("Loading").activeSelf());
    // The delay is bracketed from the end of the tap: still the menu after 114 frames, the map at
    // the latest nine frames later.
    h.run(1.9);
    EXPECT_EQ(h.world().currentScene(), "Main");
    h.run(0.15);
    EXPECT_EQ(h.world().currentScene(), "Level");
}

TEST_F(SceneFlow, TheMapsBackControlOpensTheMenu) {
    // Set before the map loads, so that the map opens without its intro.
    journeyOf(h.world()).showmic = true;
    h.load("Level");
    h.run(1.2);
    tapUi(h, h.get("BackButton"));
    EXPECT_EQ(h.world().currentScene(), "Main");
}

TEST_F(SceneFlow, ASecondPersistentCopyDestroysItselfAndTheFirstKeepsItsRecord) {
    h.load("Main");
    h.frame();
    GameObject* first = h.world().find("Persistent");
    auto* checker = h.world().find("Checker")->get<LevelChecker>();
    auto* music = h.world().find("Music")->get<MusicManager>();
    // A mark on the live component: a fresh copy would not carry it, so finding it at the end
    // shows that the record itself survived the scene changes.
    checker->played[4] = true;
    for (const char* scene : {"Level", "Main", "Check in", "Level"}) {
        h.load(scene);
        h.frame();
        EXPECT_EQ(countNamed("Persistent"), 1) << scene;
        EXPECT_EQ(h.world().find("Persistent"), first) << scene;
        EXPECT_EQ(SingletonObject::instance(h.world()), first->get<SingletonObject>());
    }
    EXPECT_EQ(h.world().find("Checker")->get<LevelChecker>(), checker);
    EXPECT_TRUE(checker->played[4]);
    EXPECT_EQ(h.world().find("Music")->get<MusicManager>(), music);
}

// The opposite of the persistent case: the newer object takes the slot and the older one merely
// loses it.
TEST_F(SceneFlow, WithoutPersistenceTheLatestCopyTakesTheSlot) {
    GameObject& a = h.world().create("A");
    auto& sa = a.add<SingletonObject>();
    EXPECT_EQ(SingletonObject::instance(h.world()), &sa);
    GameObject& b = h.world().create("B");
    auto& sb = b.add<SingletonObject>();
    EXPECT_EQ(SingletonObject::instance(h.world()), &sb);
    // Gives the world a step in which a destruction could take effect before A is checked.
    h.frame();
    EXPECT_FALSE(a.isDestroyed());
    EXPECT_FALSE(a.isPersistent());
}

}  // namespace
}  // namespace aj::test
