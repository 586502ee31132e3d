/*
 * Checks the easing curves through their two entry points: ease, which maps a curve and a time
 * from 0 to 1 to a progress value, and the lookup between names and curves. Fixed samples pin the
 * formulas, end point checks pin where curves start and land, and the two oscillating curves get
 * checks of their own shape. The loops walk the enum by number, so they depend on the order of its
 * values.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

namespace aj {

TEST(Easing, KnownValues) {
    struct Case {
        Ease e;
        float t, expected;
    };
    // Most samples sit at the midpoint, where values are easy to derive: InExpo gives 2^-5 =
    // 0.03125 and OutExpo its mirror, 1 - 0.03125 = 0.96875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.86603f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-4f) << static_cast<int>(c.e);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
    // Spring is the upper bound, so a curve placed after it in the enum is not covered here; Punch
    // returns to 0 and is checked apart.
    for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(ease(e, 0), 0, 1e-5f) << i;
        EXPECT_NEAR(ease(e, 1), 1, 1e-5f) << i;
    }
    EXPECT_EQ(ease(Ease::Punch, 0), 0);
    EXPECT_EQ(ease(Ease::Punch, 1), 0);
}

TEST(Easing, SpringOvershootsThenSettles) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_NEAR(ease(Ease::Spring, 0.99f), 1, 0.03f);
}

TEST(Easing, PunchJoltsOutwardAndDecays) {
    EXPECT_GT(ease(Ease::Punch, 0.075f), 0.5f);  // first swing, a quarter period in
    EXPECT_LT(std::abs(ease(Ease::Punch, 0.9f)), 0.01f);
}

TEST(Easing, NamesAsScenesWriteThem) {
    EXPECT_EQ(easeFromName("easeOutExpo"), Ease::OutExpo);
    EXPECT_EQ(easeFromName("linear"), Ease::Linear);
    EXPECT_EQ(easeFromName("Spring"), Ease::Spring);
    EXPECT_FALSE(easeFromName("wobbly").has_value());
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i)
        EXPECT_EQ(easeFromName(easeName(static_cast<Ease>(i))), static_cast<Ease>(i)) << i;
}

}  // namespace aj
