#pragma once
// Two markers of an animated on-screen element: where it starts and where it moves to.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"

namespace aj {

class UIElementsAnimationPositions : public Component {
public:
    Held<GameObject> startPosition;
    Held<GameObject> finalPosition;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("startPosition", &Self::startPosition).field("finalPosition", &Self::finalPosition);
    }
};

}  // namespace aj
