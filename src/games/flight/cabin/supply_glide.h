#pragma once
// With tap-to-carry on, the supply row scrolls itself for a child who cannot swipe yet: when
// passengers wish for supplies and the row shows none of them, the row glides until the first
// wished one sits in the middle (or as near as the row's ends allow). A finger on the row, a
// lifted or pulled supply or a closed panel stops it, and it waits a little after them, so a
// child who swipes or picks is never fought.
#include <vector>

#include "platform/core/math.h"

namespace aj {

class ScrollRect;

class SupplyGlide {
public:
    static constexpr float kIdleSeconds = 2;  ///< the row left alone this long may glide
    static constexpr float kRate = 6;         ///< per second: the share of the way left shrinks as e^-rate·t

    /// One frame. `wished`: the supplies wished now (panel item numbers, the row's items being
    /// its content's children "Item<n>"); `busy`: something else moves or holds the row.
    void step(ScrollRect& row, const std::vector<int>& wished, bool busy, Vec2 screen, float dt);
    bool gliding() const { return gliding_; }

private:
    float idle_ = 0;
    bool gliding_ = false;
    float target_ = 0;  ///< the row's horizontal normalized position glided to
};

}  // namespace aj
