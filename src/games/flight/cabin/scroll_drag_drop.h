#pragma once
// The supply panel's other half, on the cabin's "GameManager": slides the panel in and out, and
// while a pull-out lasts keeps a copy of the pulled supply under the finger. The copy decides
// what its release means itself (CabinDragItem).
//
// The row glides to a wished supply it does not show (supply_glide.h). With tap-to-carry on, a
// tap on a supply in the open panel lifts such a copy where the supply lies; a tap on a passenger
// carries it there and releases it at that point, a tap elsewhere or the long wait lets it slide
// back (tap_carry.h).
#include <vector>

#include "games/flight/cabin/supply_glide.h"
#include "interaction/tap_carry.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/registry.h"

namespace aj {

class ScrollDragController;

class ScrollDragDrop : public Component {
public:
    static constexpr float kOpenSeconds = 0.5f;    ///< spring in
    static constexpr float kCloseSeconds = 0.25f;  ///< linear out

    bool isDragEnable = false;       ///< a copy exists and follows the finger
    Held<GameObject> currentObject;  ///< that copy
    PrefabRef prefab;                ///< the copy: a sprite renderer and a CabinDragItem, no collider
    Held<ScrollDragController> scrollDragController;
    bool scrollStatus = false;     ///< the panel is open
    Held<GameObject> scrollPanel;  ///< slides in and out along y
    Held<GameObject> startPoint;   ///< closed position (its y)
    Held<GameObject> endPoint;     ///< open position (its y)

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("prefab", &Self::prefab)
            .field("scrollDragController", &Self::scrollDragController)
            .field("scrollPanel", &Self::scrollPanel)
            .field("startPoint", &Self::startPoint)
            .field("endPoint", &Self::endPoint)
            .method("operateScrollPanel", &Self::operateScrollPanel);
    }

    /// Opens a closed panel, closes an open one.
    void operateScrollPanel();
    void update() override;
    /// Puts the panel at its open or closed point at once (the zoom hides it without closing it).
    void placePanel(bool atOpenPoint);

    /// The tap-to-carry lift of a copy; holding() while one is lifted or carried.
    const TapCarry& tapCarry() const { return tapCarry_; }

private:
    /// The copy of the supply the pull-out began on, placed where that supply is on screen.
    void pullOut();
    /// A copy of panel item `item`, placed where the supply is on screen.
    GameObject* copyOf(GameObject* item);
    /// The panel item shown at a screen point of the open panel, if any.
    GameObject* itemAt(Vec2 screen) const;
    void stepTapCarry();
    void sendBackLifted();
    /// The supplies the passengers wish for now, into wished_ (kept, so a frame allocates nothing).
    const std::vector<int>& wishedSupplies();

    TapCarry tapCarry_;
    SupplyGlide glide_;
    std::vector<int> wished_;
};

}  // namespace aj
