#pragma once
// A cloud that drifts across the sky again and again: each pass jumps back to `startPos`, rests,
// picks its shapes (child 0, child 1 or both) and a height near `endPos`, and drifts there.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"

namespace aj {

class CloudManager : public Component {
public:
    /// Half the height band around endPos's y.
    static constexpr float kHeightSpread = 1.5f;
    static constexpr float kMinDriftSeconds = 10, kMaxDriftSeconds = 15;
    static constexpr float kMinFirstDelay = 1, kMaxFirstDelay = 5;
    static constexpr float kMinRestSeconds = 2, kMaxRestSeconds = 8;

    Held<GameObject> startPos;  ///< where a cloud re-enters
    Held<GameObject> endPos;    ///< where it drifts to; its y is the middle of the band

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("startPos", &Self::startPos)
            .field("endPos", &Self::endPos)
            .method("CloudStatus", &Self::CloudStatus)
            .method("CloudMovement", &Self::CloudMovement);
    }

    void start() override;

    /// -1 shows both shapes, 0 hides child 0, 1 hides child 1; other values do nothing.
    void CloudStatus(int status);
    /// The next pass; started by the end of a drift.
    Routine CloudMovement();

private:
    void drift(float delay);
};

}  // namespace aj
