#pragma once
// Balloons rise one after another along random lanes; a tap pops one with a burst and a sound.
// The pool's children wait to rise; each launch takes a random one out of the pool and sends it
// from a lane's start to that lane's end, where it rejoins the pool (still visible) until it is
// launched again. A popped balloon leaves the pool for good: invisible, but it keeps its
// collider, so a tap on the same spot pops it again.
#include <cstdint>
#include <vector>

#include "interaction/input_checker.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/sequence/routine.h"
#include "shell/audio/sound_manager.h"

namespace aj {

class BaloonGameManager : public InputChecker {
public:
    static constexpr float kLaunchSeconds = 1;  ///< a launch once this many seconds have passed
    static constexpr float kRiseSpeed = 5;      ///< units per second
    /// A balloon's pop; checked on every balloon in the pool at load.
    static constexpr ChildRole kBurst{"burst", 0};

    Held<GameObject> baloons;                   ///< the pool; each child has a collider, id 1, and its burst
    std::vector<Held<GameObject>> spawnPoints;  ///< lane starts
    std::vector<Held<GameObject>> endPoints;    ///< lane ends; entry i ends the lane from spawnPoints[i]
    float timer = 0;                            ///< seconds since the last launch
    Held<SoundManager> sm;
    int32_t id = 0;  ///< clip of the pop

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        InputChecker::describe(t);
        t.field("baloons", &Self::baloons)
            .field("spawnPoints", &Self::spawnPoints)
            .field("endPoints", &Self::endPoints)
            .field("timer", &Self::timer)
            .field("sm", &Self::sm)
            .field("id", &Self::id)
            .method("PullBaloon", &Self::PullBaloon)
            .method("ReParentBaloon", &Self::ReParentBaloon)
            .method("BlowUpTheBaloon", &Self::BlowUpTheBaloon)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// The input step, then the launch clock.
    void update() override;
    /// Sends a random pooled balloon up a random lane; nothing when the pool is empty.
    void PullBaloon();
    /// A balloon at its lane's end rejoins the pool where it is.
    void ReParentBaloon(GameObject* baloon);
    /// Hides the balloon, plays its burst and the pop.
    void BlowUpTheBaloon(GameObject* baloon);
    /// A press on a balloon (id 1) pops it; nothing is ever picked up.
    void OnPickUpHitGameObjectDetection(GameObject* hit) override;
    /// Every pooled balloon has its burst.
    void checkParts(NameCheck& n) const;

private:
    Routine Rise(GameObject& baloon, Vec3 top);
};

}  // namespace aj
