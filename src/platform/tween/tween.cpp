/*
 * Turns the free start functions into Tween records and advances them once per frame. Each start
 * function fills one record through start(), and add() queues it, ending a running tween of the
 * same kind on the same object. afterUpdate() then counts down the delay, calls begin() once to
 * capture start values, and apply() to write the eased result. Named calls and coroutine wake-ups
 * collect in calls_ and run after the pass. Ended tweens are only marked dead and stay in the list
 * until that pass erases them.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace aj {

namespace {
constexpr double kEpsilon = 1e-5;  // keeps float frame times from slipping a frame

TweenSystem& tweens(const GameObject& o) { return o.world().system<TweenSystem>(); }

float& axisOf(Vec3& v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }

// Returns an unwrapped angle, so a plain lerp turns the short way. From 350 to 10 the remainder is
// -340, which becomes 20, and the result is 370 rather than 10.
float shortestAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

/// Starts a tween of `kind` on `o`; `fill` sets what differs between the kinds.
template <class Fill>
TweenHandle start(GameObject& o, TweenKind kind, const TweenDef& def, Fill&& fill) {
    TweenSystem::Tween t;
    t.kind = kind;
    t.ease = def.ease;
    t.loop = def.loop;
    t.space = def.space;
    t.ignoreTimeScale = def.ignoreTimeScale;
    t.object = o.id();
    t.rest->def = def;
    // Targets are kept as ids, not pointers, because the object may be destroyed before the call
    // runs.
    t.rest->updateTarget = (def.onUpdate.target ? def.onUpdate.target : &o)->id();
    t.rest->completeTarget = (def.onComplete.target ? def.onComplete.target : &o)->id();
    t.rest->completeArg = HeldArg(def.onComplete.arg);
    // Runs after the common fields are set and before add() takes the tween over.
    fill(t);
    return tweens(o).add(o, std::move(t));
}
}  // namespace

TweenHandle moveTo(GameObject& o, Vec3 target, const TweenDef& def) {
    return start(o, TweenKind::Move, def, [&](auto& t) { t.to = target; });
}

TweenHandle moveAxisTo(GameObject& o, Axis axis, float value, const TweenDef& def) {
    return start(o, TweenKind::Move, def, [&](auto& t) {
        t.singleAxis = true;
        t.axis = axis;
        t.toValue = value;
    });
}

TweenHandle movePath(GameObject& o, std::vector<Vec3> points, const TweenDef& def) {
    return start(o, TweenKind::Move, def, [&](auto& t) {
        t.hasPath = !points.empty();
        if (t.hasPath) t.to = points.back();
        t.rest->path = std::move(points);
    });
}

TweenHandle scaleTo(GameObject& o, Vec3 target, const TweenDef& def) {
    return start(o, TweenKind::Scale, def, [&](auto& t) { t.to = target; });
}

TweenHandle rotateTo(GameObject& o, Vec3 target, const TweenDef& def) {
    return start(o, TweenKind::Rotate, def, [&](auto& t) { t.to = target; });
}

TweenHandle punchScale(GameObject& o, Vec3 amount, const TweenDef& def) {
    return start(o, TweenKind::Punch, def, [&](auto& t) { t.to = amount; });
}

TweenHandle valueTo(GameObject& o, float from, float to, const TweenDef& def) {
    return start(o, TweenKind::Value, def, [&](auto& t) {
        t.fromValue = from;
        t.toValue = to;
    });
}

void stopTweens(GameObject& o) {
    if (auto* s = o.world().findSystem<TweenSystem>()) s->stop(o);
}
void stopTween(World& w, const TweenHandle& h) {
    if (auto* s = w.findSystem<TweenSystem>()) s->stop(h);
}
void pauseTweens(GameObject& o) {
    if (auto* s = o.world().findSystem<TweenSystem>()) s->setPaused(o, true);
}
void resumeTweens(GameObject& o) {
    if (auto* s = o.world().findSystem<TweenSystem>()) s->setPaused(o, false);
}
bool isTweening(const GameObject& o) {
    auto* s = o.world().findSystem<TweenSystem>();
    return s && s->has(o);
}

// ---------------------------------------------------------------- system

TweenSystem::~TweenSystem() {
    // Handles share the state and can outlive the system, so they must not go on reading Running.
    for (auto& t : tweens_) end(t, TweenState::Phase::Ended);
}

// The first outcome stands: a tween already dead keeps its phase. Nothing is erased here, so
// callers can use it while looping over the list.
void TweenSystem::end(Tween& t, TweenState::Phase how) {
    if (t.dead) return;
    t.dead = true;
    t.rest->state->phase = how;
}

// The old tween of this kind is ended before the new one is appended, otherwise the loop would end
// the new one too. Its completion call does not run.
TweenHandle TweenSystem::add(GameObject& o, Tween t) {
    for (auto& other : tweens_)
        if (other.object == t.object && other.kind == t.kind) end(other, TweenState::Phase::Ended);
    t.createdFrame = world_.time().frame;
    t.delayLeft = t.rest->def.delay;
    t.rest->state = std::make_shared<TweenState>();
    TweenHandle h(o.id(), t.kind, t.rest->state);
    tweens_.push_back(std::move(t));
    return h;
}

void TweenSystem::stop(const GameObject& o) {
    for (auto& t : tweens_)
        if (t.object == o.id()) end(t, TweenState::Phase::Ended);
}

// Matches by shared state, not by object and kind, so a handle to a replaced tween leaves its
// successor running. An empty handle matches nothing, as every added tween has a state.
void TweenSystem::stop(const TweenHandle& h) {
    for (auto& t : tweens_)
        if (t.rest->state == h.state_) end(t, TweenState::Phase::Ended);
}

// Touches only tweens already in the list; one started later on the same object runs unpaused.
void TweenSystem::setPaused(const GameObject& o, bool paused) {
    for (auto& t : tweens_)
        if (t.object == o.id()) t.paused = paused;
}

bool TweenSystem::has(const GameObject& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.dead && t.object == o.id(); });
}

// Tweens of a freed object fail to resolve it and end in the next pass; a stale id never
// matches a new object, so nothing needs scanning here.
void TweenSystem::onObjectDestroyed(GameObject&) {}

// Runs on the first frame after the delay, so movement made during the delay counts towards the
// start values. It must run only once: a second run would insert another start point into the
// path.
void TweenSystem::begin(Tween& t, GameObject& o) {
    const bool local = t.space == Space::Local;
    Tween::Rest& r = *t.rest;
    float distance = 0;
    switch (t.kind) {
        case TweenKind::Move: {
            t.from = local ? o.localPosition() : o.position();
            if (t.singleAxis) {
                t.fromValue = axisOf(t.from, t.axis);
                distance = std::fabs(t.toValue - t.fromValue);
            } else if (t.hasPath) {
                // With the start point in front, a path has at least two points, which apply()
                // relies on to find a segment.
                r.path.insert(r.path.begin(), t.from);
                r.lengths.assign(1, 0.0f);
                for (size_t i = 1; i < r.path.size(); ++i)
                    r.lengths.push_back(r.lengths.back() + aj::distance(r.path[i - 1], r.path[i]));
                distance = r.lengths.back();
            } else {
                distance = aj::distance(t.from, t.to);
            }
            break;
        }
        case TweenKind::Scale:
        case TweenKind::Punch:
            t.from = o.localScale();
            distance = aj::distance(t.from, t.to);
            break;
        case TweenKind::Rotate: {
            t.from = local ? o.localEulerAngles() : o.eulerAngles();
            t.to = {shortestAngle(t.from.x, t.to.x), shortestAngle(t.from.y, t.to.y), shortestAngle(t.from.z, t.to.z)};
            distance = aj::distance(t.from, t.to);
            break;
        }
        case TweenKind::Value: distance = std::fabs(t.toValue - t.fromValue); break;
    }
    // A distance of 300 at speed 100 takes 3 seconds. A distance of 0 gives duration 0, which
    // finishes on its first step.
    t.duration = r.def.speed > 0 ? distance / r.def.speed : r.def.duration;
    t.started = true;
}

void TweenSystem::apply(Tween& t, GameObject& o, float p) {
    const bool local = t.space == Space::Local;
    const float e = t.kind == TweenKind::Punch ? 0.0f : ease(t.ease, p);
    switch (t.kind) {
        case TweenKind::Move: {
            Vec3 at;
            if (t.singleAxis) {
                // Reads the current position again each frame, so changes others make to the
                // remaining axes survive.
                at = local ? o.localPosition() : o.position();
                axisOf(at, t.axis) = lerp(t.fromValue, t.toValue, e);
            } else if (t.hasPath) {
                const std::vector<Vec3>& path = t.rest->path;
                const std::vector<float>& lengths = t.rest->lengths;
                const float along = lengths.back() * e;
                // Finds the segment holding the distance travelled. With cumulative lengths 0, 3,
                // 10 and e = 0.5, along is 5, i stops at 2, and the fraction is (5 - 3) / 7. The
                // search stops at the last segment even when easing overshoots the total length.
                size_t i = 1;
                while (i + 1 < path.size() && lengths[i] < along) ++i;
                const float seg = lengths[i] - lengths[i - 1];
                // A segment of no length would divide by zero, so its end point is taken.
                at = lerp(path[i - 1], path[i], seg > 0 ? (along - lengths[i - 1]) / seg : 1.0f);
            } else {
                at = lerp(t.from, t.to, e);
            }
            if (local) o.setLocalPosition(at);
            else o.setPosition(at);
            break;
        }
        case TweenKind::Scale: o.setLocalScale(lerp(t.from, t.to, e)); break;
        case TweenKind::Punch: {
            const float k = ease(Ease::Punch, p);
            // The punch curve is an offset that returns to 0, so the scale ends where it began.
            o.setLocalScale(t.from + t.to * k);
            break;
        }
        case TweenKind::Rotate: {
            const Vec3 r = lerp(t.from, t.to, e);
            if (local) o.setLocalEulerAngles(r);
            else o.setEulerAngles(r);
            break;
        }
        case TweenKind::Value: break;
    }
    // Queued rather than called here, since the method could start or stop tweens while the list
    // is being walked.
    if (t.kind == TweenKind::Value && !t.rest->def.onUpdate.method.empty())
        calls_.push_back(
            {t.rest->updateTarget, t.rest->def.onUpdate.method, HeldArg(Arg{lerp(t.fromValue, t.toValue, e)})});
}

void TweenSystem::afterUpdate(World& w) {
    const Time& time = w.time();
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        // A paused tween loses neither delay nor elapsed time, and a new one waits for the frame
        // after its creation.
        if (t.dead || t.paused || t.createdFrame >= time.frame) continue;
        GameObject* o = w.resolve(t.object);
        if (!o) {
            end(t, TweenState::Phase::Ended);
            continue;
        }
        double dt = t.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        if (t.delayLeft > 0) {
            t.delayLeft -= dt;
            if (t.delayLeft > kEpsilon) continue;
            // With 0.010 s of delay left and a frame of 0.016 s, the tween starts 0.006 s in.
            dt = -t.delayLeft;  // the rest of the frame belongs to the tween
            t.delayLeft = 0;
        }
        if (!t.started) begin(t, *o);
        t.elapsed += dt;
        bool finished = false;
        // With duration 1, an elapsed time of 0.999995 already counts as done.
        if (t.duration <= 0 || t.elapsed + kEpsilon >= t.duration) {
            if (t.loop == Loop::None) {
                apply(t, *o, t.reverse ? 0.0f : 1.0f);
                finished = true;
            } else {
                // Time past the end carries into the next run: at 1.1 s of a 1 s tween, over is
                // 0.1. A ping-pong turning back then shows progress 0.9.
                const double over =
                    t.duration > 0 ? std::fmod(std::max(0.0, t.elapsed - t.duration), double(t.duration)) : 0;
                // Lands exactly on the end before wrapping, so a value tween also reports its
                // final value.
                apply(t, *o, t.reverse ? 0.0f : 1.0f);
                if (t.loop == Loop::PingPong) t.reverse = !t.reverse;
                t.elapsed = over;
                const float p = static_cast<float>(over / t.duration);
                if (over > 0) apply(t, *o, t.reverse ? 1 - p : p);
            }
            if (const Tween::Rest& r = *t.rest; !r.def.onComplete.method.empty())
                calls_.push_back({r.completeTarget, r.def.onComplete.method, r.completeArg});
            if (finished) {
                end(t, TweenState::Phase::Completed);
                // Queued after the completion call, so awaiting routines resume second. The entry
                // holds the state, which keeps it alive once the tween is erased.
                if (t.rest->state.use_count() > 1) calls_.push_back({.resumes = t.rest->state});  // a handle is out
            }
        } else {
            const float p = static_cast<float>(t.elapsed / t.duration);
            apply(t, *o, t.reverse ? 1 - p : p);
        }
    }
    // Erasing waits until here so that indices and references stay valid during the loop.
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    // Calls run after every tween has moved, so they see a consistent frame.
    std::vector<Pending> calls;
    // Called methods may start tweens or stop them, so the pending calls are moved to a local list
    // first.
    calls.swap(calls_);
    for (auto& c : calls) {
        // The target is looked up only now, because an earlier call in this list may have
        // destroyed it.
        if (c.resumes) w.scheduler().resumeSignalled(c.resumes.get());
        else w.send(w.resolve(c.target), c.method, c.arg.get(w));
    }
}

}  // namespace aj
