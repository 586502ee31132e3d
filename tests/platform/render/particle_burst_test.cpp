// Particle bursts: play, lifetime, removal when done, and a random stream of their own.
#include <gtest/gtest.h>

#include "platform/render/particle_burst.h"
#include "support/scene_harness.h"

namespace aj::test {
namespace {

// The world owns the object, so the reference dies with the harness, or earlier when a burst
// removes its own object.
ParticleBurst& burst(SceneHarness& h, const std::string& name) {
    GameObject& o = h.world().create(name);
    o.setPosition({2, 1, 0});
    auto& b = o.add<ParticleBurst>();
    b.count = 12;
    b.lifetime = 0.5f;
    b.speed = 3;
    b.startColor = {1, 0.5f, 0, 1};
    return b;
}

TEST(ParticleBurstLife, PlayThrowsCountParticlesThatFadeAndAreGoneAfterTheirLifetime) {
    SceneHarness h;
    ParticleBurst& b = burst(h, "Burst");
    b.play();
    ASSERT_EQ(b.particles().size(), 12u);
    for (const auto& p : b.particles()) EXPECT_EQ(p.position, (Vec2{2, 1})) << "they start at the object";
    h.run(0.25);
    for (const auto& p : b.particles()) {
        // Distance flown is time times speed, 0.25 s at each particle's own velocity; the
        // tolerance leaves room for whole frame steps.
        EXPECT_NEAR((p.position - Vec2{2, 1}).length(), 0.25f * p.velocity.length(), 0.05f);
        EXPECT_NEAR(b.colorAt(p).a, 0.5f, 0.05f) << "half way through life, half faded";
        EXPECT_EQ(b.colorAt(p).r, 1.0f) << "the start colour";
    }
    // 0.25 + 0.3 = 0.55 s, just past the 0.5 s lifetime.
    h.run(0.3);
    EXPECT_FALSE(b.isPlaying());
}

TEST(ParticleBurstLife, ADestroyWhenDoneBurstTakesItsObjectWithTheLastParticle) {
    SceneHarness h;
    ParticleBurst& b = burst(h, "OneShot");
    b.destroyWhenDone = true;
    h.world().send(&b.gameObject(), "Play");
    h.run(0.3);
    EXPECT_NE(h.world().find("OneShot"), nullptr);
    // 0.6 s in all outlives the particles. The object is looked up by name again because `b` may
    // no longer be used once it is gone.
    h.run(0.3);
    EXPECT_EQ(h.world().find("OneShot"), nullptr);
}

TEST(ParticleBurstLife, PlayingABurstLeavesTheGamesRandomDrawsAsTheyWere) {
    auto draws = [](bool withBurst) {
        SceneHarness h;
        if (withBurst) burst(h, "Burst").play();
        h.run(0.1);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(h.world().random().range(0, 1000000));
        return out;
    };
    // Both worlds are new and run equally long, so a difference could come only from the burst
    // drawing on the world's random numbers.
    EXPECT_EQ(draws(true), draws(false));
}

}  // namespace
}  // namespace aj::test
