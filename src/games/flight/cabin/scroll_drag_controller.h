#pragma once
// Decides whether a drag on the supply panel pulls a supply out of the panel (a drag that starts
// on a supply and leaves mostly in the panel's outward direction) or scrolls the panel. It sits on
// the panel's scroll view and hears that view's drags.
//
// A drag begins once the finger passes the view's small threshold, often before it has gone the
// pull-out's few pixels: a drag that began on a supply stays undecided until the finger has gone
// that far one way or the other, so a slow upward pull is not taken for a scroll. Meanwhile the
// row follows the finger as any scroll; a pull puts it back where the drag began.
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/enum_field.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/pointer_event.h"

namespace aj {

class ScrollRect;

/// The side of the screen a panel sits on.
enum class Positions : int32_t { left = 0, right = 1, up = 2, down = 3 };

template <>
struct EnumNames<Positions> {
    static constexpr std::pair<std::string_view, Positions> table[] = {
        {"left", Positions::left}, {"right", Positions::right}, {"up", Positions::up}, {"down", Positions::down}};
};

class ScrollDragController : public Component {
public:
    static constexpr float kPullOutPixels = 7;  ///< outward movement that makes a pull-out

    bool dragStatus = false;  ///< a supply is being pulled out
    Positions scrollArea = Positions::down;
    Held<GameObject> dragItem;  ///< the panel item the pull-out began on

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("scrollArea", &Self::scrollArea);
    }

    /// Listens to the scroll view on this object.
    void start() override;
    void onDestroy() override;

    void OnBeginDrag(const PointerEventData& eventData);
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& eventData);

    /// Whether a drag of (dx, dy) screen pixels (y up) leaves a panel on `side` outwards. For the
    /// panel at the bottom: upwards at least 7 pixels and at least as much as sideways.
    static bool leavesPanel(Positions side, float dx, float dy);
    /// Whether a drag of (dx, dy) that does not leave the panel has gone far enough to be a scroll.
    static bool scrollsPanel(float dx, float dy);
    /// The item number in a panel item's name ("Item7" is 7); -1 for anything else.
    static int itemNumber(std::string_view name);
    /// How many supplies the panel's items may be numbered (the cabin's catalogue).
    int catalogueSize() const;

private:
    /// Pulls out, scrolls or waits, by how far the finger has gone from the press.
    void decide(const PointerEventData& e);

    Held<ScrollRect> scroll_;
    int listeners_[3] = {0, 0, 0};
    Held<GameObject> pressedItem_;  ///< the supply an undecided drag began on
    Vec2 rowAtBegin_{};             ///< the row's position as that drag began
};

}  // namespace aj
