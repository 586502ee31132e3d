#pragma once
// Whether a station of the level map is locked; the progress store sets it.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class Locked : public Component {
public:
    bool locked = false;
    /// Optional padlock picture, shown exactly while the station is locked.
    Held<GameObject> lockIcon;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("locked", &Self::locked).field("lockIcon", &Self::lockIcon);
    }

    void awake() override;
    void lateUpdate() override;

    /// Locks or unlocks the station and shows the padlock accordingly at once, so a frame drawn
    /// before the next late update already shows it.
    void setLocked(bool value);

    /// The station's scale as authored: a new jolt starts from it, not from a jolt under way.
    Vec3 restScale() const { return restScale_; }

private:
    void showLockIcon();
    Vec3 restScale_{1, 1, 1};
};

}  // namespace aj
