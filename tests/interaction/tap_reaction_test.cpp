// What answers a tap: only the front-most reacting thing under the finger, never one under
// something the game takes, at most once a second, and always back exactly at rest.
#include "interaction/tap_reaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

// The counts from played() come in the order plant, bush, poster, and the expected lists below
// rely on that order.
class TapReactionTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    void SetUp() override { h.loadFixture("interaction/tap_reaction.json"); }
    TapReaction& reaction(const std::string& name) { return *h.get(name).get<TapReaction>(); }
    std::vector<int> played() {
        return {reaction("Plant").played(), reaction("Bush").played(), reaction("Poster").played()};
    }
};

TEST(TapReactionPress, OnlyTheFrontMostThingUnderTheFingerReactsAndNothingUnderTheGamesOwn) {
    struct Case {
        const char* where;
        Vec2 at;
        std::vector<int> played;
    };
    const Case cases[] = {
        {"the plant alone", {-4.6f, 0}, {1, 0, 0}},
        {"where the bush covers the plant", {-3.25f, 0}, {0, 1, 0}},
        {"the ticket over the poster", {4, 0}, {0, 0, 0}},
        {"nothing", {0, 6}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so the counts start at zero and no thing is still resting
        // from an earlier tap.
        test::SceneHarness fresh;
        fresh.loadFixture("interaction/tap_reaction.json");
        fresh.tap(c.at);
        fresh.frame();
        const std::vector<int> got = {fresh.get("Plant").get<TapReaction>()->played(),
                                      fresh.get("Bush").get<TapReaction>()->played(),
                                      fresh.get("Poster").get<TapReaction>()->played()};
        EXPECT_EQ(got, c.played) << c.where;
    }
}

TEST_F(TapReactionTest, AThingRestsASecondBetweenReactionsAndEndsExactlyAsItWas) {
    GameObject& plant = h.get("Plant");
    // Taken before the first tap, because the later checks ask for exactly these values and not
    // for something close to them.
    const Vec3 position = plant.localPosition(), turn = plant.localEulerAngles(), scale = plant.localScale();
    h.tap({-4.6f, 0});
    h.run(0.1);
    EXPECT_TRUE(reaction("Plant").reacting());
    EXPECT_NE(plant.localEulerAngles().z, turn.z) << "the first plant reaction wobbles";
    h.run(0.7);
    h.tap({-4.6f, 0});  // 0.8 s after the first: still resting
    h.run(0.1);
    EXPECT_EQ(played(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(plant.localPosition(), position);
    EXPECT_EQ(plant.localEulerAngles(), turn);
    EXPECT_EQ(plant.localScale(), scale);
    // The clock now stands at 0.1 + 0.7 + 0.1 + 0.2 = 1.1 s after the first tap. The tap at 0.8 s
    // was dropped, and it did not start the second of rest over, or this one would be refused too.
    h.run(0.2);
    h.tap({-4.6f, 0});
    h.run(0.1);
    EXPECT_EQ(played(), (std::vector<int>{2, 0, 0})) << "a second on, it answers again";
    // The second plant reaction squashes it on its pot: lower, its bottom edge where it was.
    const float halfHeight = 1.9f;  // the plant picture is 3.8 units tall
    // Scaling works around the centre, so a squash alone would lift the bottom edge off the pot.
    // The centre has to sink by 1.9 times the lost scale: going from 1 to 0.9 lowers it by 0.19.
    const float bottom = position.y - halfHeight * scale.y;
    h.run(0.1);
    EXPECT_LT(plant.localScale().y, scale.y);
    EXPECT_NEAR(plant.position().y - halfHeight * plant.localScale().y, bottom, 1e-4f);
    h.run(1);
    EXPECT_FALSE(reaction("Plant").reacting());
    EXPECT_EQ(plant.localScale(), scale);
}

TEST(TapReactionSound, TheSoundSwitchOffKeepsAReactionSilent) {
    for (const bool on : {true, false}) {
        // The switch is written while the harness is being set up, so it is in place before the
        // scene loads and the tap comes.
        test::SceneHarness h({.setUp = [on](World& w) { w.system<Storage>().settings().setInt("Sound", on ? 1 : 0); }});
        h.loadFixture("interaction/tap_reaction.json");
        h.tap({-4.6f, 0});
        h.frame();
        // The reaction counts as played with the sound on or off; only the clip on the audio
        // source tells the two apart.
        EXPECT_EQ(h.get("Plant").get<TapReaction>()->played(), 1);
        EXPECT_EQ(h.get("Plant").get<AudioSource>()->clip.name, on ? "fx_rustle" : "") << (on ? "on" : "off");
    }
}

TEST(TapReactionLoad, ASceneWithABadReactionDoesNotLoad) {
    struct Case {
        const char* component;
        const char* error;
    };
    // One case each for a kind outside the known list, a part path that leads to no object, and a
    // text where grounded takes another type. The second column needs to be only a piece of the
    // message.
    const Case cases[] = {
        {R"({"type": "TapReaction", "kind": "Dragon"})", "expected one of Person, Animal, Plant"},
        {R"({"type": "TapReaction", "kind": "Plant", "part": "./Leaves"})", "reference './Leaves' names no object"},
        {R"({"type": "TapReaction", "kind": "Person", "grounded": "yes"})", "grounded"},
    };
    for (const Case& c : cases) {
        test::SceneHarness h;
        const std::filesystem::path file = h.dataDir() / "bad_reaction.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadFileNow reads it.
        std::ofstream(file) << R"({"objects": [{"name": "Rock", "components": [)" << c.component << "]}]}";
        const auto error = h.world().loadFileNow(file, "bad reaction");
        // Has to be an ASSERT, because the next line dereferences the error.
        ASSERT_TRUE(error.has_value()) << c.component;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace aj
