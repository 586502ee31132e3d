#pragma once
#include "platform/core/math.h"

namespace aj {

/// An axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace aj
