#pragma once
// Marks an object the pointer can act on: the level map's stations, and what the drag-and-drop
// input base reacts to (it only asks whether it is there). Games read `id`: pickable, drop
// target, out of play, or a number of their own (a passenger's document). It sits here, below
// the interaction layer, because the level map needs it too.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/enum_field.h"
#include "platform/core/registry.h"

namespace aj {

/// What an ID says of its object. Scene files give the number; other numbers are games' own keys.
enum class IdValue : int32_t { OutOfPlay = -1, None = 0, Pickable = 1, DropTarget = 2 };

template <>
struct EnumNames<IdValue> {
    static constexpr bool numbers = true;
    static constexpr std::pair<std::string_view, IdValue> table[] = {{"OutOfPlay", IdValue::OutOfPlay},
                                                                     {"None", IdValue::None},
                                                                     {"Pickable", IdValue::Pickable},
                                                                     {"DropTarget", IdValue::DropTarget}};
};

class ID : public Component {
public:
    IdValue id = IdValue::None;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("id", &Self::id);
    }
};

/// The `id` of `o`'s ID component, or `fallback` when it has none.
inline IdValue idOf(const GameObject* o, IdValue fallback = IdValue::None) {
    const ID* c = o ? o->get<ID>() : nullptr;
    return c ? c->id : fallback;
}

/// The `id` as the number a game keys its own things by (0 without an ID).
inline int32_t idNumberOf(const GameObject* o) { return static_cast<int32_t>(idOf(o)); }

}  // namespace aj
