#pragma once
// The back control of a mini-game: straight back to the level map. Leaving this way finishes
// nothing, so no station is unlocked by it.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class SceneManager : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.method("BackToLevel", &Self::BackToLevel);
    }

    void BackToLevel();
};

}  // namespace aj
