#pragma once
// Marks an object the drag-and-drop input base reacts to. The base only asks whether it is
// there; games read `id`: 1 pickable, 2 drop target, -1 out of play, or a key of their own.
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
