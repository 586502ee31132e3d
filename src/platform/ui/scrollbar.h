#pragma once
// A bar with a handle; value 0..1 is the handle's place along the bar. Dragging the handle (or
// pressing the bar) moves it; a scroll view linked to the bar follows it and moves it.
#include <vector>

#include "platform/core/math.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/enum_field.h"
#include "platform/ui/button.h"

namespace aj {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<ScrollbarDirection> {
    static constexpr std::pair<std::string_view, ScrollbarDirection> table[] = {
        {"LeftToRight", ScrollbarDirection::LeftToRight},
        {"RightToLeft", ScrollbarDirection::RightToLeft},
        {"BottomToTop", ScrollbarDirection::BottomToTop},
        {"TopToBottom", ScrollbarDirection::TopToBottom}};
};

class ScrollRect;

class Scrollbar : public Component {
public:
    Scrollbar() = default;

    GameObject* handle = nullptr;  ///< child whose RectTransform the bar places (anchors are set)
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    float value = 0;    ///< 0..1
    float size = 0.2f;  ///< 0..1, the handle's share of the bar
    bool interactable = true;
    /// Called with the new value (float) whenever it changes.
    std::vector<ClickHandler> onValueChanged;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("handle", &Self::handle)
            .field("direction", &Self::direction)
            .field("value", &Self::value)
            .field("size", &Self::size)
            .field("interactable", &Self::interactable)
            .field("onValueChanged", &Self::onValueChanged)
            .method("SetValue", &Self::setValue);
    }

    void awake() override { placeHandle(); }
    /// Clamps to 0..1, places the handle and calls onValueChanged when the value changed.
    void setValue(float v);
    /// Sets the value without calling onValueChanged (a linked scroll view).
    void setValueQuietly(float v);
    /// Anchors the handle at the current value and size.
    void placeHandle();
    bool isHorizontal() const {
        return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
    }

    // --- fed by the UI input (UiSystem), screen pixels
    /// A press on the handle grabs it where it was touched; a press beside it jumps it there.
    void pressAt(Vec2 screen);
    void dragTo(Vec2 screen);

private:
    friend class ScrollRect;
    /// Where along the bar (0..1 of its length) a screen point lies.
    float along(Vec2 screen) const;
    float valueFor(float along) const;
    float grab_ = 0;                // pointer's place on the handle, as a share of the bar
    ScrollRect* linked_ = nullptr;  // the scroll view this bar moves
};

}  // namespace aj
