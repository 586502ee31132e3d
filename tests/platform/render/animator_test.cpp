// Clips authored in a scene file, chosen by bool and trigger parameters.
#include <gtest/gtest.h>

#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "support/scene_harness.h"

namespace aj::test {
namespace {

class AnimatorClips : public ::testing::Test {
protected:
    void SetUp() override {
        h.loadFixture("render/animator.json");
        // The tests expect a clip to be playing already, so one frame runs for the animator to
        // choose it from its parameters.
        h.frame();
        animator = h.get("Walker").get<Animator>();
        body = &h.get("Walker/Body");
    }
    // Looks the name up anew and returns a reference into the live component, so its text changes
    // as the animation runs.
    const std::string& sprite() { return body->get<SpriteRenderer>()->sprite.name; }
    SceneHarness h;
    Animator* animator = nullptr;
    GameObject* body = nullptr;
};

TEST_F(AnimatorClips, ABoolParameterSwitchesBetweenClips) {
    EXPECT_EQ(animator->currentClip(), "Idle");
    EXPECT_EQ(sprite(), "stand");
    animator->setBool("walk", true);
    // Setting a parameter does not itself change the clip; the next frame makes the choice.
    h.frame();
    EXPECT_EQ(animator->currentClip(), "Walk");
    EXPECT_EQ(sprite(), "step_a") << "a newly chosen clip starts from its first key";
    h.run(0.3);
    EXPECT_EQ(sprite(), "step_b");
    // The x position matches the elapsed seconds here, with 0.02 allowed for the step size.
    EXPECT_NEAR(body->localPosition().x, 0.3f, 0.02f) << "the child moves along its keys";
    animator->setBool("walk", false);
    h.frame();
    EXPECT_EQ(animator->currentClip(), "Idle");
    EXPECT_EQ(sprite(), "stand");
}

TEST_F(AnimatorClips, ALoopingClipWrapsAndAOneShotTriggerReturns) {
    animator->setBool("walk", true);
    h.frame();
    h.run(1.1);  // one second long: wrapped to 0.1 s
    EXPECT_EQ(sprite(), "step_a");
    // Without wrapping, the child would be at the end of its path or beyond; below 0.3 it has
    // started over.
    EXPECT_LT(body->localPosition().x, 0.3f);
    animator->setTrigger("Wave");
    h.frame();
    EXPECT_EQ(animator->currentClip(), "Wave");
    EXPECT_FALSE(animator->isTriggerSet("Wave")) << "starting the clip consumes its trigger";
    h.run(0.6);
    // "walk" is still true from the start of the test, so the choice falls on Walk and not on
    // Idle.
    EXPECT_EQ(animator->currentClip(), "Walk") << "after its end the parameters choose again";
}

TEST_F(AnimatorClips, ADisabledAnimatorFreezes) {
    animator->setBool("walk", true);
    h.run(0.2);
    animator->setEnabled(false);
    const Vec3 at = body->localPosition();
    // A copy on purpose: sprite() returns a reference, and keeping that would compare the name
    // with itself below.
    const std::string frame = sprite();
    h.run(0.5);
    EXPECT_EQ(body->localPosition(), at);
    EXPECT_EQ(sprite(), frame);
    animator->setEnabled(true);
    // Moving again after being enabled shows that the pause was caused by the disabled state and
    // not by a clip that had ended.
    h.run(0.1);
    EXPECT_NE(body->localPosition(), at);
}

TEST(AnimatorScene, ABadTrackIsALoadErrorNamingTheProperty) {
    SceneHarness h;
    auto err = h.world().loadFileNow(fixturesDir() / "render/animator_bad.json", "bad");
    // Asserted, not expected, because the next line reads the error text.
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find("wobble"), std::string::npos) << *err;
}

}  // namespace
}  // namespace aj::test
