#pragma once
// Where text sits in its box: nine places, as a scene names them ("MiddleCenter").
#include "platform/core/enum_field.h"

namespace aj {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 left, 0.5 centre, 1 right.
inline float alignX(TextAlign a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0 top, 0.5 middle, 1 bottom.
inline float alignY(TextAlign a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<std::string_view, TextAlign> table[] = {
        {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight}};
};

}  // namespace aj
