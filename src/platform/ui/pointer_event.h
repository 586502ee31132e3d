#pragma once
// What a UI drag handler learns about the pointer.
#include "platform/core/math.h"

namespace aj {

class GameObject;

struct PointerEventData {
    Vec2 position{};                ///< screen pixels now (origin top-left, y down)
    Vec2 pressPosition{};           ///< screen pixels where the press began
    Vec2 delta{};                   ///< screen pixels moved since the previous event
    GameObject* pressed = nullptr;  ///< topmost UI element under the press: what received it
    GameObject* dragged = nullptr;  ///< the control being dragged (a scroll view or scroll bar)
};

enum class DragPhase { Begin, Drag, End };

}  // namespace aj
