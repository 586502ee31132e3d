#pragma once
// Orthographic camera looking down +z. The view is 2 * orthographicSize units tall; its width
// follows the screen's aspect between 4:3 and 19.5:9, beyond which the picture is boxed.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class World;

struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;  ///< screen pixels of the drawn area
};

class Camera : public Component {
public:
    float orthographicSize = 7.68f;
    Color background{0.56f, 0.83f, 1.0f, 1.0f};

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("orthographicSize", &Self::orthographicSize).field("background", &Self::background);
    }

    static constexpr float kMinAspect = 4.0f / 3.0f;
    static constexpr float kMaxAspect = 19.5f / 9.0f;
    /// The part of a screen of `screenSize` pixels this camera draws into.
    static Viewport viewport(Vec2 screenSize);

    Vec2 screenToWorld(Vec2 screen, Vec2 screenSize) const;
    Vec2 worldToScreen(Vec2 world, Vec2 screenSize) const;
    /// World units per screen pixel.
    float unitsPerPixel(Vec2 screenSize) const;

    void awake() override;
    void onDestroy() override;

    /// The first active camera tagged "MainCamera", else the first active camera.
    static Camera* main(World& w);
};

/// The pointer's position in world coordinates through the main camera (the origin without one).
Vec2 pointerWorldPosition(World& w);

}  // namespace aj
