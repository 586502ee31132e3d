#pragma once
// Fades the opacity of its object's UI image (or, without one, its sprite) towards a target at
// a constant rate, then stops by itself. Idle until StartFade.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class FadeInOutScript : public Component {
public:
    bool startFading = false;  ///< a fade is running
    float fadeValue = 0;       ///< target alpha, 0..1
    float fadeSpeed = 0;       ///< alpha change per second of scaled time

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("startFading", &Self::startFading)
            .field("fadeValue", &Self::fadeValue)
            .field("fadeSpeed", &Self::fadeSpeed);
    }

    /// Fades to `value` at `speed` per second, replacing any fade under way; enables the component.
    void StartFade(float value, float speed);
    void update() override;
};

}  // namespace aj
