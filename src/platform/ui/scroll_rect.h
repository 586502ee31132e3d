#pragma once
// A scroll view: dragging moves `content` inside the viewport (this object's rect unless
// `viewport` is set), horizontally and/or vertically, never past the content's edges. Drawing
// of the content is clipped to the viewport. With scrollingEnabled off the content stays put but
// the drag events still arrive, so game code can take a drag over (pick an item up instead).
//
// Drag events, in order begin, drag (each frame the pointer moves), end:
//   - by name: each handler's method is called on its target with the pressed object as argument
//     (the topmost UI element under the press);
//   - from code: addDragListener(phase, fn) with the full PointerEventData.
// During a call lastEvent() holds the event too.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event.h"

namespace aj {

class Scrollbar;

class ScrollRect : public Component {
public:
    GameObject* content = nullptr;   ///< the moved child (its RectTransform's anchoredPosition)
    GameObject* viewport = nullptr;  ///< visible area; none: this object
    bool horizontal = true;
    bool vertical = false;
    bool scrollingEnabled = true;     ///< false: drags move nothing but still report events
    bool inertia = true;              ///< keeps gliding after release
    float decelerationRate = 0.135f;  ///< share of the speed left after one second of gliding
    bool clipContent = true;          ///< draw the content only inside the viewport
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    std::vector<ClickHandler> onBeginDrag;  ///< argument: the pressed object
    std::vector<ClickHandler> onDrag;
    std::vector<ClickHandler> onEndDrag;

    ScrollRect() = default;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("content", &Self::content)
            .field("viewport", &Self::viewport)
            .field("horizontal", &Self::horizontal)
            .field("vertical", &Self::vertical)
            .field("scrollingEnabled", &Self::scrollingEnabled)
            .field("inertia", &Self::inertia)
            .field("decelerationRate", &Self::decelerationRate)
            .field("clipContent", &Self::clipContent)
            .field("horizontalScrollbar", &Self::horizontalScrollbar)
            .field("verticalScrollbar", &Self::verticalScrollbar)
            .field("onBeginDrag", &Self::onBeginDrag)
            .field("onDrag", &Self::onDrag)
            .field("onEndDrag", &Self::onEndDrag)
            .method("SetScrollingEnabled", &Self::setScrollingEnabled)
            .method("StopMovement", &Self::stopMovement);
    }

    void start() override;
    void update() override;

    void setScrollingEnabled(bool on);
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    /// 0..1 per axis: 0 shows the content's left/bottom edge, 1 its right/top edge.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);

    using DragListener = std::function<void(const PointerEventData&)>;
    int addDragListener(DragPhase phase, DragListener fn);
    void removeDragListener(int id);
    const PointerEventData& lastEvent() const { return last_; }

    // --- fed by the UI input (UiSystem)
    void beginDrag(const PointerEventData& e);
    void drag(const PointerEventData& e);
    void endDrag(const PointerEventData& e);

private:
    void fire(DragPhase phase, const PointerEventData& e);
    /// Moves the content by `delta` reference pixels, kept inside its bounds.
    void moveContent(Vec2 delta);
    void syncScrollbars();
    void onScrollbar(float value, bool horizontalBar);

    struct Listener {
        int id;
        DragPhase phase;
        DragListener fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    PointerEventData last_;
    bool dragging_ = false;
    Vec2 velocity_{};  // reference pixels per second
    friend class Scrollbar;
};

}  // namespace aj
