#pragma once
// Easing curves: progress 0..1 in, eased progress out (may overshoot for back, elastic, spring;
// punch starts and ends at 0 and is used as an offset).
#include <cstdint>
#include <optional>
#include <string_view>

namespace aj {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
    Punch,
};

/// Eased progress at `t` (clamped to 0..1).
float ease(Ease e, float t);
/// "linear", "easeOutExpo", "spring", ... (case-insensitive, the "ease" prefix optional).
std::optional<Ease> easeFromName(std::string_view name);
/// The curve's name as easeFromName reads it ("outexpo").
const char* easeName(Ease e);

}  // namespace aj
