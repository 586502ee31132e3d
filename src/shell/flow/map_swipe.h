#pragma once
// Moves its object horizontally with the finger's swipe, so the level map's camera can follow it.
// Presses that begin on a button or other control are left to the UI. After a release the strip
// glides on and slows down, as a flicked picture does; a new press stops it. A press whose finger
// travels further than a tap wobbles is a swipe to the end, wherever it lifts.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class MapSwipe : public Component {
public:
    /// World units moved per world unit of finger movement. The camera follows at half the
    /// strip's distance, so 2 keeps the picture under the finger.
    float gain = 2;
    bool inertia = true;
    /// Share of the glide speed left after one second.
    float decelerationRate = 0.05f;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("gain", &Self::gain)
            .field("inertia", &Self::inertia)
            .field("decelerationRate", &Self::decelerationRate);
    }

    void onEnable() override;
    void update() override;

    bool tracking() const { return tracking_; }
    float glideSpeed() const { return velocity_; }
    /// Whether the last press on the map, up to where the pointer is now, went further than a
    /// tap: its release must not count as a tap, also when the map stood still at its end.
    bool swiped() const;

    /// World units a tapping finger may wander between press and release.
    static constexpr float kTapSlop = 0.3f;

private:
    void shift(float dx);
    bool tracking_ = false;
    bool swiped_ = false;
    Vec2 pressedAt_{};  // screen pixels
    float lastScreenX_ = 0;
    float velocity_ = 0;  // world units per second
    bool gliding_ = false;
    float lastCameraX_ = 0;
};

}  // namespace aj
