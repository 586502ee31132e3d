#pragma once
// Animation controller: named bool and trigger parameters that choose which clip plays (rules in
// animation_clip.h). Clips advance after the per-frame updates and tweens, so an animated value
// wins over a tween of the same property. A disabled animator freezes where it is.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_id.h"
#include "platform/core/registry.h"
#include "platform/core/system.h"
#include "platform/render/animation_clip.h"

namespace aj {

class Animator : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("bools", &Self::bools)
            .field("clips", &Self::clips)
            .field("speed", &Self::speed)
            .field("unscaledTime", &Self::unscaledTime)
            .field("triggersOnStart", &Self::triggersOnStart);
    }

    Animator() = default;

    void setBool(const std::string& name, bool value) { bools[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools.find(name);
        return it != bools.end() && it->second;
    }
    void setTrigger(const std::string& name) { triggers.insert(name); }
    void resetTrigger(const std::string& name) { triggers.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers.count(name) != 0; }
    /// Clears the trigger and tells whether it was set (a clip consumes it when it starts).
    bool consumeTrigger(const std::string& name) { return triggers.erase(name) != 0; }

    std::map<std::string, bool> bools;  ///< initial values may come from the scene
    std::set<std::string> triggers;
    std::vector<AnimationClip> clips;
    float speed = 1;                           ///< factor on every clip's playback
    bool unscaledTime = false;                 ///< play on real time (menus while the game is paused)
    std::vector<std::string> triggersOnStart;  ///< set when the animator wakes (a splash that plays at once)

    void awake() override;
    void onDestroy() override;

    /// Name of the clip playing (empty: none).
    const std::string& currentClip() const;
    /// Seconds into the current clip.
    float clipTime() const { return time_; }
    /// Chooses the clip for the parameters, moves it on by `dt` seconds and applies it.
    void advance(float dt);

private:
    int choose(bool& restart);
    void apply(const AnimationClip& clip, float t);
    GameObject* target(const AnimationTrack& track, size_t index);
    int current_ = -1;
    float time_ = 0;
    std::vector<ObjectId> targets_;  // per track of the current clip, resolved when it starts
};

/// Advances every enabled animator on an active object, after tweens.
class AnimatorSystem final : public System {
public:
    explicit AnimatorSystem(World&) {}
    int order() const override { return 200; }
    void afterUpdate(World& w) override;
    void add(Animator& a) { animators_.push_back(&a); }
    void remove(Animator& a);

private:
    std::vector<Animator*> animators_;
};

}  // namespace aj
