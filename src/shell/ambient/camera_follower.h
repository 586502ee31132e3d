#pragma once
// Keeps a camera horizontally on a target, after every update of the frame; y and z stay.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class CameraFollower : public Component {
public:
    int32_t distanceX = 0, distanceY = 0, distanceZ = 0;  ///< carried, not used
    Held<GameObject> target;
    Vec3 cachedVector{};

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("distanceX", &Self::distanceX)
            .field("distanceY", &Self::distanceY)
            .field("distanceZ", &Self::distanceZ)
            .field("target", &Self::target);
    }

    void lateUpdate() override;
};

}  // namespace aj
