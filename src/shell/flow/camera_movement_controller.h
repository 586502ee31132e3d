#pragma once
// The level map's camera: moves against the swipe at half its distance, kept within [min, max].
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class Camera;

class CameraMovementController : public Component {
public:
    /// A move of more than this per frame makes the frame a scrolling one.
    static constexpr float kMovingThreshold = 0.01f;
    static constexpr float kOpeningZ = -3;
    static constexpr float kScrollingZ = -100;

    Held<GameObject> canvasObject;  ///< moves horizontally with the swipe; the camera follows
    Held<Camera> camera;            ///< this object's camera, taken at start
    Held<GameObject> max;           ///< right limit of the camera's x
    Held<GameObject> min;           ///< left limit
    Vec3 cachedPos{};
    Vec3 latePos{};                  ///< canvasObject's world position at the end of the last frame
    bool followingPlayer = false;    ///< scrolling frozen
    bool moving = false;             ///< moved more than kMovingThreshold in the last frame
    Held<GameObject> inputDisabler;  ///< blocker shown while frozen through FollowCharacter

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("canvasObject", &Self::canvasObject)
            .field("max", &Self::max)
            .field("min", &Self::min)
            .field("followingPlayer", &Self::followingPlayer)
            .field("inputDisabler", &Self::inputDisabler)
            .method("FollowCharacter", &Self::FollowCharacter);
    }

    void start() override;
    void update() override;

    /// Freezes (true) or releases (false) the scrolling; a release resumes without a jump.
    void FollowCharacter(bool status);
    /// Puts the camera's x on `x`, within [min, max].
    void centreOn(float x);

private:
    float clampedX(float x) const;
};

}  // namespace aj
