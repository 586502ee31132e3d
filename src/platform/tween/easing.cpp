#include "platform/tween/easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace aj {

namespace {
constexpr float kPi = 3.14159265358979f;

float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
    if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
    return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}
float inOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float inExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float inBack(float t) { return t * t * (2.70158f * t - 1.70158f); }
float inElastic(float t) {
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * 2 * kPi / 0.3f);
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
float out(float (*in)(float), float t) { return 1 - in(1 - t); }
}  // namespace

float ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return inQuad(t);
        case Ease::OutQuad: return out(inQuad, t);
        case Ease::InOutQuad: return inOut(inQuad, t);
        case Ease::InCubic: return inCubic(t);
        case Ease::OutCubic: return out(inCubic, t);
        case Ease::InOutCubic: return inOut(inCubic, t);
        case Ease::InQuart: return inQuart(t);
        case Ease::OutQuart: return out(inQuart, t);
        case Ease::InOutQuart: return inOut(inQuart, t);
        case Ease::InQuint: return inQuint(t);
        case Ease::OutQuint: return out(inQuint, t);
        case Ease::InOutQuint: return inOut(inQuint, t);
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return out(inSine, t);
        case Ease::InOutSine: return inOut(inSine, t);
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return inOut(inExpo, t);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return out(inCirc, t);
        case Ease::InOutCirc: return inOut(inCirc, t);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return out(inBack, t);
        case Ease::InOutBack: return inOut(inBack, t);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return out(inElastic, t);
        case Ease::InOutElastic: return inOut(inElastic, t);
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(inBounce, t);
        case Ease::Spring:
            // Overshoots, rings and settles on 1.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        case Ease::Punch:
            // A jolt that decays back to 0: an offset added to the start value.
            if (t == 0 || t == 1) return 0;
            return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / 0.3f);
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    static const std::array<const char*, 33> kNames = {
        "linear", "inquad", "outquad", "inoutquad", "incubic", "outcubic", "inoutcubic", "inquart", "outquart",
        "inoutquart", "inquint", "outquint", "inoutquint", "insine", "outsine", "inoutsine", "inexpo", "outexpo",
        "inoutexpo", "incirc", "outcirc", "inoutcirc", "inback", "outback", "inoutback", "inelastic", "outelastic",
        "inoutelastic", "inbounce", "outbounce", "inoutbounce", "spring", "punch"};
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.starts_with("ease")) n = n.substr(4);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (n == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace aj
