#pragma once
// Decides, when a drag on the supply panel begins, whether it pulls a supply out of the panel
// (a drag mostly in the panel's outward direction that starts on a supply) or scrolls the panel.
// It sits on the panel's scroll view and hears that view's drags.
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/enum_field.h"
#include "platform/core/held.h"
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
    void OnDrag(const PointerEventData&) {}
    void OnEndDrag(const PointerEventData& eventData);

    /// Whether a drag of (dx, dy) screen pixels (y up) leaves a panel on `side` outwards.
    static bool leavesPanel(Positions side, float dx, float dy);
    /// The item number in a panel item's name ("Item7" is 7); -1 for anything else.
    static int itemNumber(std::string_view name);
    /// How many supplies the panel's items may be numbered (the cabin's catalogue).
    int catalogueSize() const;

private:
    Held<ScrollRect> scroll_;
    int listeners_[2] = {0, 0};
};

}  // namespace aj
