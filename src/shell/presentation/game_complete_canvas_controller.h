#pragma once
// The end-of-game panel. Load() shows its content and, all on real time: the four characters
// glide to their final markers (1 s, linear), the game-completed picture springs to its size
// (1 s) and the burst behind it grows (2 s, linear). The calling game hides the panel again
// before it leaves the scene.
#include "platform/core/child_role.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"

namespace aj {

class GameCompleteCanvasController : public Component {
public:
    static constexpr float kSpinEffectScale = 1.441411f;
    static constexpr float kCompletedImageScale = 0.3557581f;
    static constexpr ChildRole kContent{"panel content", 0};  ///< hidden until Load

    Held<GameObject> spinEffect;
    Held<GameObject> gameCompletedImage;
    Held<GameObject> char1;  ///< each character carries UIElementsAnimationPositions
    Held<GameObject> char2;
    Held<GameObject> char3;
    Held<GameObject> char4;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("spinEffect", &Self::spinEffect)
            .field("gameCompletedImage", &Self::gameCompletedImage)
            .field("char1", &Self::char1)
            .field("char2", &Self::char2)
            .field("char3", &Self::char3)
            .field("char4", &Self::char4)
            .method("Load", &Self::Load)
            .checkNames([](const Self& c, NameCheck& n) { n.role("its object", &c.gameObject(), kContent); });
    }

    void Load();
};

}  // namespace aj
