#pragma once
// The announcer's microphone: rises and sets the mouth moving while an announcement plays.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"
#include "platform/render/animator.h"
#include "platform/render/sprite.h"

namespace aj {

class MicController : public Component {
public:
    static constexpr float kRiseSeconds = 2;
    static constexpr float kLowerSeconds = 1;

    Held<GameObject> upPos;    ///< where the microphone rises to
    Held<GameObject> downPos;  ///< where it rests
    Held<Animator> agiz;       ///< the mouth; enabled only while speaking

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("upPos", &Self::upPos)
            .field("downPos", &Self::downPos)
            .field("agiz", &Self::agiz)
            .method("ActivateMic", &Self::ActivateMic)
            .method("DeactivateMic", &Self::DeactivateMic);
    }

    /// Raises the microphone and moves the mouth; lowers it after `lenght` seconds. Callers pass
    /// the clip length minus a little so it starts down just before the voice ends. Each call
    /// lowers it when its own time is up.
    void awake() override;
    void ActivateMic(float lenght);
    void DeactivateMic();

private:
    Routine Delay(float lenght);
    SpriteRef restMouth_;  // the mouth as authored: closed
};

}  // namespace aj
