/*
 * Checks that a fade moves the alpha of a colour at a fixed rate, lands exactly on the requested
 * value and then stops writing. The tests build a one-object scene, call StartFade and step the
 * world by frames, by seconds or by one huge step. The parameterised suite pins the frame of
 * arrival; the separate tests cover an oversized step, an object with both a sprite and an image,
 * and a fade restarted midway.
 */
#include "shell/presentation/fade_in_out_script.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

struct FadeCase {
    const char* name;
    float from, to, speed;
    // The alpha distance over speed, in frames and at least one: 1 / 5 = 0.2 s gives 12, and 0.75
    // / 1.5 = 0.5 s gives 30.
    int framesToArrive;  // at 60 Hz
    friend void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
};

class FadeTest : public ::testing::TestWithParam<FadeCase> {
protected:
    test::SceneHarness h;
};

TEST_P(FadeTest, ReachesTheTargetInTimeAndStopsThere) {
    const FadeCase c = GetParam();
    GameObject& o = h.world().create("fader");
    auto& sprite = o.add<SpriteRenderer>();
    sprite.color = {0.2f, 0.4f, 0.6f, c.from};
    auto& fader = o.add<FadeInOutScript>();
    fader.setEnabled(false);  // idle until asked
    h.frames(3);
    EXPECT_EQ(sprite.color.a, c.from);

    fader.StartFade(c.to, c.speed);
    EXPECT_TRUE(fader.enabled());
    // One-frame cases have no earlier frame to look at. Otherwise the frame before the last must
    // still fall short: 11 of 12 frames leave the alpha near 0.917.
    if (c.framesToArrive > 1) {
        h.frames(c.framesToArrive - 1);
        EXPECT_NE(sprite.color.a, c.to);
        EXPECT_TRUE(fader.startFading);
    }
    h.frame();
    EXPECT_EQ(sprite.color.a, c.to);
    EXPECT_FALSE(fader.startFading);
    EXPECT_EQ(sprite.color.r, 0.2f);
    EXPECT_EQ(sprite.color.g, 0.4f);
    EXPECT_EQ(sprite.color.b, 0.6f);

    sprite.color.a = 0.5f;  // stopped: it no longer touches the colour
    h.frames(5);
    EXPECT_EQ(sprite.color.a, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeTest,
                         ::testing::Values(FadeCase{"InAtFivePerSecondIn200ms", 0, 1, 5, 12},
                                           FadeCase{"OutToAQuarterAtOneAndAHalfIn500ms", 1, 0.25f, 1.5f, 30},
                                           FadeCase{"TowardsItsOwnAlphaInTheFirstStep", 0.7f, 0.7f, 2, 1},
                                           FadeCase{"FasterThanOneFrame", 0.1f, 0.9f, 1000, 1}),
                         [](const ::testing::TestParamInfo<FadeCase>& p) { return std::string(p.param.name); });

TEST(FadeInOutScriptTest, AHugeFrameTimeNeverOvershoots) {
    test::SceneHarness h;
    GameObject& o = h.world().create("fader");
    auto& sprite = o.add<SpriteRenderer>();
    sprite.color.a = 0.3f;
    auto& fader = o.add<FadeInOutScript>();
    h.frame();
    fader.StartFade(0.8f, 5);
    // 40 s at speed 5 would cover 200 units where 0.5 is needed, so the step has to be cut off at
    // the target.
    h.world().step(40.0f);
    EXPECT_EQ(sprite.color.a, 0.8f);
    EXPECT_FALSE(fader.startFading);
}

TEST(FadeInOutScriptTest, FadesTheUiImageWhenTheObjectHasBoth) {
    test::SceneHarness h;
    GameObject& o = h.world().create("fader");
    auto& sprite = o.add<SpriteRenderer>();
    auto& image = o.add<Image>();
    sprite.color.a = 0;
    image.color.a = 0;
    auto& fader = o.add<FadeInOutScript>();
    fader.StartFade(1, 5);
    h.run(0.2);
    EXPECT_EQ(image.color.a, 1);
    EXPECT_EQ(sprite.color.a, 0);
}

TEST(FadeInOutScriptTest, ANewFadeReplacesTargetAndSpeedAtOnce) {
    test::SceneHarness h;
    GameObject& o = h.world().create("fader");
    auto& sprite = o.add<SpriteRenderer>();
    sprite.color.a = 0;
    auto& fader = o.add<FadeInOutScript>();
    fader.StartFade(1, 1);
    h.run(0.5);
    // The alpha is about 0.5 here. Speed 6 takes off 0.1 a frame, so five frames reach 0; the old
    // speed of 1 would take off only 0.083 in that time.
    fader.StartFade(0, 6);
    h.frames(5);
    EXPECT_EQ(sprite.color.a, 0);
}

}  // namespace
}  // namespace aj
