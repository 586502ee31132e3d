#pragma once
// Where a character or bag stood when its scene was built, and the slot a game gives it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class CharacterProperties : public Component {
public:
    Held<GameObject> movePos;  ///< scene-set marker; no behaviour reads it
    Vec3 startPos{};           ///< world position on creation
    Vec3 localStartPos{};      ///< local position on creation; games put objects back here
    int32_t slot = 0;          ///< small slot number (a counter place, also a sorting order)

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("movePos", &Self::movePos).field("slot", &Self::slot);
    }

    void awake() override;
};

}  // namespace aj
