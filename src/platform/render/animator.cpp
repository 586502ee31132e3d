/*
 * Plays animation clips on objects. Once per frame the system advances each active animator, which
 * chooses a clip from its triggers and bools, moves its time on, samples every track and writes
 * the values to the target objects. The clip index, its time and the cached targets belong
 * together and are reset together when a clip starts.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/animated_look.h"

namespace aj {

namespace {
// Lets currentClip return a reference even when no clip is playing.
const std::string kNone;

bool holds(const Animator& a, const std::string& when) {
    // An unknown parameter reads as false, so "!walk" holds until walk is set to true.
    if (when.starts_with('!')) return !a.getBool(when.substr(1));
    return a.getBool(when);
}

Color* colorOf(GameObject& o) {
    auto* look = o.get<AnimatedLook>();
    return look ? look->animatedColor() : nullptr;
}

SpriteRef* spriteOf(GameObject& o) {
    // Goes through all components, because the first look on an object may draw no sprite, as a
    // text does.
    for (const auto& c : o.components())
        if (auto* look = dynamic_cast<AnimatedLook*>(c.get()))
            if (SpriteRef* s = look->animatedSprite()) return s;
    return nullptr;
}
}  // namespace

void Animator::awake() {
    // Set before the first advance, which can then start a triggered clip at once.
    for (const auto& t : triggersOnStart) setTrigger(t);
    world().system<AnimatorSystem>().add(*this);
}

void Animator::onDestroy() {
    if (auto* s = world().findSystem<AnimatorSystem>()) s->remove(*this);
}

const std::string& Animator::currentClip() const {
    return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? clips[current_].name : kNone;
}

int Animator::choose(bool& restart) {
    restart = false;
    // Triggers come first and interrupt even a running one-shot. Only one is consumed per call: if
    // two are set, the earlier clip in the list starts now and the other takes over on the next
    // advance.
    for (size_t i = 0; i < clips.size(); ++i)
        if (!clips[i].trigger.empty() && consumeTrigger(clips[i].trigger)) return restart = true, static_cast<int>(i);
    // A one-shot clip plays to its end.
    if (current_ >= 0 && !clips[current_].trigger.empty() && !clips[current_].loop && time_ < clips[current_].length())
        return current_;
    // time_ is not clamped, so it reaches the length once the clip has ended. A name that matches
    // no clip falls through to the normal choice.
    if (current_ >= 0 && !clips[current_].next.empty() && !clips[current_].loop && time_ >= clips[current_].length()) {
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i].name == clips[current_].next) return static_cast<int>(i);
    }
    for (size_t i = 0; i < clips.size(); ++i)
        if (!clips[i].when.empty() && holds(*this, clips[i].when)) return static_cast<int>(i);
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].isDefault()) return static_cast<int>(i);
    if (current_ >= 0 && !clips[current_].trigger.empty()) return -1;  // a finished one-shot with nothing after
    // Nothing else applies, so the current clip carries on even if its own condition no longer
    // holds.
    return current_;
}

void Animator::advance(float dt) {
    if (clips.empty()) return;
    bool restart = false;
    const int chosen = choose(restart);
    // The restart flag is needed when a trigger picks the clip that is already playing, since the
    // index alone would show no change.
    if (chosen != current_ || restart) {
        current_ = chosen;
        time_ = 0;
        // Must come before apply, because target indexes this list by track. Empty ids make each
        // track look its object up afresh.
        targets_.assign(current_ >= 0 ? clips[current_].tracks.size() : 0, ObjectId{});
        if (current_ >= 0) apply(clips[current_], 0);
        return;
    }
    if (current_ < 0) return;
    const AnimationClip& clip = clips[current_];
    // Left to run past the end so that choose can notice it: at length 1, a time of 1.1 shows the
    // last key now, and the next advance moves on.
    time_ += dt * speed * clip.speed;
    const float length = clip.length();
    float t = time_;
    // A looping clip of length 0.5 at time 1.2 samples 0.2. A zero length must not reach fmod,
    // which would return NaN.
    if (clip.loop && length > 0) t = std::fmod(time_, length);
    else t = std::min(time_, length);
    apply(clip, t);
}

GameObject* Animator::target(const AnimationTrack& track, size_t index) {
    // Only an id is kept, so a destroyed target is not followed through a stale pointer. If the id
    // resolves to nothing, the path is searched again on every call, which also finds a child that
    // appears later.
    if (GameObject* o = world().resolve(targets_[index])) return o;
    GameObject* o = track.path.empty() ? &gameObject() : gameObject().findPath(track.path);
    targets_[index] = o ? o->id() : ObjectId{};
    return o;
}

void Animator::apply(const AnimationClip& clip, float t) {
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        GameObject* o = target(track, i);
        if (!o) continue;
        float v[4];
        const SpriteRef* sprite = nullptr;
        sampleTrack(track, t, v, &sprite);
        // Read anew for each track, so separate position.x and position.y tracks on one object
        // combine instead of undoing each other.
        Vec3 p = o->localPosition(), s = o->localScale(), e = o->localEulerAngles();
        switch (track.property) {
            case ClipProperty::Position: o->setLocalPosition({v[0], v[1], p.z}); break;
            case ClipProperty::PositionX: o->setLocalPosition({v[0], p.y, p.z}); break;
            case ClipProperty::PositionY: o->setLocalPosition({p.x, v[0], p.z}); break;
            case ClipProperty::Rotation: o->setLocalEulerAngles({e.x, e.y, v[0]}); break;
            case ClipProperty::Scale: o->setLocalScale({v[0], v[1], s.z}); break;
            case ClipProperty::ScaleX: o->setLocalScale({v[0], s.y, s.z}); break;
            case ClipProperty::ScaleY: o->setLocalScale({s.x, v[0], s.z}); break;
            case ClipProperty::Color:
                if (Color* c = colorOf(*o)) *c = {v[0], v[1], v[2], v[3]};
                break;
            case ClipProperty::Alpha:
                if (Color* c = colorOf(*o)) c->a = v[0];
                break;
            case ClipProperty::Sprite:
                if (SpriteRef* target = spriteOf(*o)) *target = *sprite;
                break;
            case ClipProperty::Active:
                // The animator's own object is left out: once inactive, it would no longer be
                // advanced and could not switch itself back on.
                if (o != &gameObject() && o->activeSelf() != (v[0] > 0.5f)) o->setActive(v[0] > 0.5f);
                break;
        }
    }
}

void AnimatorSystem::remove(Animator& a) { std::erase(animators_, &a); }

void AnimatorSystem::afterUpdate(World& w) {
    const float dt = w.time().deltaTime, unscaled = w.time().unscaledDeltaTime;
    // Uses an index and reads the size each time, because an animator that wakes during advance is
    // appended here, which could invalidate iterators.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a->isActiveAndEnabled()) a->advance(a->unscaledTime ? unscaled : dt);
    }
}

}  // namespace aj
