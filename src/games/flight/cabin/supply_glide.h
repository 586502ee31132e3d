#pragma once
// The supply row scrolls itself, so a wished supply is always there to take without a swipe:
// when a passenger starts a wish whose supply the row does not show, the row glides until that
// supply is in sight (as little as it must, or as near as the row's ends allow). A wished supply
// the child scrolled out of sight comes back the same way once the row has been left alone a
// little. A finger on the screen, a lifted or pulled supply or a closed panel stops it, and a
// wish that starts meanwhile is brought into sight once they are over, so a child who swipes or
// picks is never fought.
#include <vector>

#include "platform/core/math.h"

namespace aj {

class ScrollRect;

class SupplyGlide {
public:
    static constexpr float kIdleSeconds = 2;     ///< the row left alone this long brings a wished supply back
    static constexpr float kRate = 6;            ///< per second: the share of the way left shrinks as e^-rate·t
    static constexpr float kMarginShare = 0.5f;  ///< a supply glided to stands this share of its width inside the row

    /// One frame. `wished`: the supplies wished now (panel item numbers, the row's items being
    /// its content's children "Item<n>"); `busy`: something else moves or holds the row.
    void step(ScrollRect& row, const std::vector<int>& wished, bool busy, Vec2 screen, float dt);
    bool gliding() const { return gliding_; }

private:
    /// Starts a glide that brings supply n into sight; false when it is in sight or not in the row.
    bool glideTo(ScrollRect& row, int n, Vec2 screen);

    std::vector<int> seen_;  ///< the wishes of the frame before, to tell a new one
    int fresh_ = -1;         ///< the newest wish not yet brought into sight
    float idle_ = 0;
    bool gliding_ = false;
    float target_ = 0;  ///< the row's horizontal normalized position glided to
};

}  // namespace aj
