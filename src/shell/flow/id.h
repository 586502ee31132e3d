#pragma once
// Marks an object the pointer can act on: the level map's stations, and what the drag-and-drop
// input base reacts to (it only asks whether it is there). Games read `id`: 1 pickable,
// 2 drop target, -1 out of play, or a key of their own. It sits here, below the interaction
// layer, because the level map needs it too.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class ID : public Component {
public:
    int32_t id = 0;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("id", &Self::id);
    }
};

/// The `id` of `o`'s ID component, or `fallback` when it has none.
inline int32_t idOf(const GameObject* o, int32_t fallback = 0) {
    const ID* c = o ? o->get<ID>() : nullptr;
    return c ? c->id : fallback;
}

}  // namespace aj
