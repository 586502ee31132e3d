#pragma once
// UI input of a world: turns the pointer's presses, moves and releases into button taps, scroll
// bar drags and scroll view drags. Runs after the per-frame updates (before tweens), and does no
// work in a frame without pointer activity.
#include <vector>

#include "platform/core/object_id.h"
#include "platform/core/system.h"
#include "platform/ui/pointer_event.h"

namespace aj {

class Button;
class EventSystem;
class Scrollbar;
class ScrollRect;

class UiSystem final : public System {
public:
    explicit UiSystem(World& w) : world_(w) {}
    int order() const override { return -50; }
    void afterUpdate(World& w) override;
    void onObjectDestroyed(GameObject& o) override;

    /// Topmost UI element that takes presses at a screen point, or none.
    GameObject* hit(Vec2 screen) const;
    /// Nearest control (button, scroll bar, scroll view) at or above the element hit at a point.
    GameObject* controlAt(Vec2 screen) const;

    GameObject* selected() const;
    void setSelected(GameObject* o);
    float dragThreshold = 10;            ///< reference pixels, unless an EventSystem says otherwise
    EventSystem* eventSystem = nullptr;  ///< the scene's enabled EventSystem component, if any

private:
    void press(Vec2 at);
    void move(Vec2 at);
    void release(Vec2 at);
    PointerEventData event(Vec2 at);

    World& world_;
    ObjectId selected_;
    ObjectId pressed_;     // topmost element under the press
    ObjectId button_;      // button that may be tapped
    ObjectId dragTarget_;  // scroll view or scroll bar that takes a drag
    bool dragging_ = false;
    bool held_ = false;
    Vec2 pressAt_{}, lastAt_{};
};

}  // namespace aj
