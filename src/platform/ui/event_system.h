#pragma once
// The UI's view of the pointer: which control is selected (the last one pressed) and what is
// under the pointer. UI input works with or without this component in the scene; it is the
// place game code asks.
//
// The pointer is shared: game code reads world.pointer() every frame, presses over UI included.
// isPointerOverControl() tells whether a press belongs to a button, scroll bar or scroll view,
// which take it; a press over a plain image or text is the game's.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/pointer_event.h"

namespace aj {

class World;

class EventSystem : public Component {
public:
    /// Pixels (at 2048x1536) a press must move before it becomes a drag.
    float dragThreshold = 10;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("dragThreshold", &Self::dragThreshold);
    }

    void onEnable() override;
    void onDisable() override;

    /// The event system of `w`, or none.
    static EventSystem* current(World& w);

    GameObject* currentSelectedGameObject() const;
    void setSelectedGameObject(GameObject* o);
    /// A button, scroll bar or scroll view lies under the pointer.
    bool isPointerOverControl() const;
    /// Any UI element that takes presses lies under the pointer.
    bool isPointerOverGameObject() const;
};

}  // namespace aj
