/*
 * Maps progress to eased progress through one table of function pointers indexed by Ease. Most
 * families define only their "in" curve; the "out" and "in-out" forms are derived from it by
 * mirroring. The same table serves the name lookups, so its order must match the enumeration.
 */
#include "platform/tween/easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace aj {

namespace {
constexpr float kPi = 3.14159265358979f;

float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    // The comma shifts `t` first, and the parabola then uses the shifted value. In the last arc t
    // = 1 becomes about 0.0455, giving 0.0156 + 0.9844 = 1.
    if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
    if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
    return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}
// The first half runs the curve at double speed and half height, the second is its mirror image:
// inQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would start at 2^-10, about 0.001, instead of 0.
float inExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Negative until t is about 0.63, which makes the pull-back; at 1 the bracket is exactly 1.
float inBack(float t) { return t * t * (2.70158f * t - 1.70158f); }
float inElastic(float t) {
    // The formula gives about -0.0005 at 0, so the ends are pinned.
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * 2 * kPi / 0.3f);
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
float out(float (*in)(float), float t) { return 1 - in(1 - t); }
}  // namespace

namespace {
float spring(float t) {
    // Overshoots, rings and settles on 1.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}
float punch(float t) {
    // A jolt that decays back to 0: an offset added to the start value.
    if (t == 0 || t == 1) return 0;
    return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / 0.3f);
}
float linear(float t) { return t; }
// Pinned at 1 because the power would stop at about 0.999.
float outExpo(float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

// The curve is a template argument, so each instance is a plain function whose address fits
// Curve::fn.
template <float (*In)(float)>
float outOf(float t) {
    return out(In, t);
}
template <float (*In)(float)>
float inOutOf(float t) {
    return inOut(In, t);
}

struct Curve {
    const char* name;  // lower case, without the "ease" prefix
    float (*fn)(float);
};
// In the order of the Ease enumeration.
constexpr Curve kCurves[] = {
    {"linear", linear},
    {"inquad", inQuad},
    {"outquad", outOf<inQuad>},
    {"inoutquad", inOutOf<inQuad>},
    {"incubic", inCubic},
    {"outcubic", outOf<inCubic>},
    {"inoutcubic", inOutOf<inCubic>},
    {"inquart", inQuart},
    {"outquart", outOf<inQuart>},
    {"inoutquart", inOutOf<inQuart>},
    {"inquint", inQuint},
    {"outquint", outOf<inQuint>},
    {"inoutquint", inOutOf<inQuint>},
    {"insine", inSine},
    {"outsine", outOf<inSine>},
    {"inoutsine", inOutOf<inSine>},
    {"inexpo", inExpo},
    {"outexpo", outExpo},
    {"inoutexpo", inOutOf<inExpo>},
    {"incirc", inCirc},
    {"outcirc", outOf<inCirc>},
    {"inoutcirc", inOutOf<inCirc>},
    {"inback", inBack},
    {"outback", outOf<inBack>},
    {"inoutback", inOutOf<inBack>},
    {"inelastic", inElastic},
    {"outelastic", outOf<inElastic>},
    {"inoutelastic", inOutOf<inElastic>},
    {"inbounce", inBounce},
    {"outbounce", outBounce},
    {"inoutbounce", inOutOf<inBounce>},
    {"spring", spring},
    {"punch", punch},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kCurves) == static_cast<size_t>(Ease::Punch) + 1, "one curve per Ease value");
}  // namespace

// The clamp also protects the curves: spring raises 1 - t to a fractional power, which is NaN for
// t above 1.
float ease(Ease e, float t) { return kCurves[static_cast<size_t>(e)].fn(std::clamp(t, 0.0f, 1.0f)); }

std::optional<Ease> easeFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "easeOutExpo" becomes "outexpo"; a bare "ease" becomes empty and matches nothing.
    if (n.starts_with("ease")) n = n.substr(4);
    for (size_t i = 0; i < std::size(kCurves); ++i)
        if (n == kCurves[i].name) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* easeName(Ease e) { return kCurves[static_cast<size_t>(e)].name; }

}  // namespace aj
