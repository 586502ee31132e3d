#pragma once
// The supply panel's other half, on the cabin's "GameManager": slides the panel in and out, and
// while a pull-out lasts keeps a copy of the pulled supply under the finger. The copy decides
// what its release means itself (CabinDragItem).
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
    ScrollDragController* scrollDragController = nullptr;
    bool scrollStatus = false;          ///< the panel is open
    GameObject* scrollPanel = nullptr;  ///< slides in and out along y
    GameObject* startPoint = nullptr;   ///< closed position (its y)
    GameObject* endPoint = nullptr;     ///< open position (its y)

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

private:
    /// The copy of the supply the pull-out began on, placed where that supply is on screen.
    void pullOut();
};

}  // namespace aj
