#pragma once
// A supply pulled out of the cabin's panel, following the finger. Let go over the passenger who
// wishes it, it fulfils the wish with a burst; anywhere else it slides back to the panel and goes.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/registry.h"
#include "platform/sequence/routine.h"

namespace aj {

class PlaneCabinManager;

class CabinDragItem : public Component {
public:
    static constexpr float kSlideBackSeconds = 0.25f;
    static constexpr int kFirstWrongSound = 6, kWrongSounds = 2;
    static constexpr int kFirstPraise = 8, kPraises = 5;

    int32_t itemID = -1;                  ///< the supply's item number
    PrefabRef particlePrefab;             ///< the burst of a fulfilled wish
    Vec3 startPos{};                      ///< where the pull-out began; the slide back ends here
    Held<PlaneCabinManager> gameManager;  ///< found on "GameManager" on creation

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("itemID", &Self::itemID)
            .field("particlePrefab", &Self::particlePrefab)
            .method("DestroyObject", &Self::DestroyObject);
    }

    void awake() override;
    /// Judges the release, in the frame the pointer goes up.
    void update() override;
    /// The release at world point `at`: the passenger there who wishes this supply gets it;
    /// otherwise a wrong sound for each other collider there, and the copy slides back.
    void Release(Vec2 at);
    /// Back to where it began, silently, and gone: a release over nothing.
    void SlideBack(bool refused = false);
    void DestroyObject();

private:
    Routine SlideBackAndGo(bool refused);
    void playSound(int clip);
};

}  // namespace aj
