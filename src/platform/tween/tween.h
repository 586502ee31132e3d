#pragma once
// Tweens of scene objects. Each call starts one tween, described by a TweenDef with defaults:
//
//   moveTo(ticket, slot->position(), {.duration = 1, .ease = Ease::Linear, .ignoreTimeScale = true,
//                                     .onComplete = {self, "Animation"}});
//
// A new tween of one kind (move, scale, rotate, punch, value) replaces the running tween of that
// kind on that object. Tweens advance after the per-frame updates, starting in the frame after
// they were created; their update and completion calls run then, by method name. Looping tweens
// call their completion at every turn.
//
// Every start returns a TweenHandle. Inside a timed sequence, awaiting it resumes when the tween
// completes, or quietly when it is stopped, replaced or its object destroyed; the result tells
// which, so a chain of steps reads as the behaviour:
//
//   if (co_await moveTo(bag, beltEnd, {.duration = 4}) == TweenResult::Completed) ReParentBag(&bag);
//
// A completed tween's awaiting routine goes on where its completion call would run, right after
// it; one that ends otherwise goes on once the frame's systems ran. A paused tween keeps the wait
// pending. A stopped tween's completion call never runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/game_object.h"
#include "platform/core/object_id.h"
#include "platform/core/system.h"
#include "platform/sequence/routine.h"
#include "platform/tween/easing.h"

namespace aj {

enum class Loop : uint8_t { None, Restart, PingPong };
enum class Space : uint8_t { World, Local };
enum class Axis : uint8_t { X, Y, Z };
enum class TweenKind : uint8_t { Move, Scale, Rotate, Punch, Value };

/// A method called by name on an object; without a target, the tweened object.
struct TweenCall {
    GameObject* target = nullptr;
    std::string method;
    Arg arg;
};

/// A tween ends as every awaited step does (completed, or stopped, replaced or lost its object).
using TweenResult = Outcome;

/// Where a tween stands; shared by the tween and the handles given out for it.
struct TweenState {
    enum class Phase : uint8_t { Running, Completed, Ended };
    Phase phase = Phase::Running;
};

/// What `co_await handle` waits on; resumes in the frame the tween ends.
class TweenAwaiter final : public Pollable {
public:
    explicit TweenAwaiter(std::shared_ptr<const TweenState> s) : state_(std::move(s)) {}
    bool isDone() const override { return !state_ || state_->phase != TweenState::Phase::Running; }
    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle h) const noexcept {
        PollAwaiter{this, WakeCondition::Kind::Signal}.await_suspend(h);
        h.promise().wake.signal = state_.get();
    }
    TweenResult await_resume() const noexcept {
        return state_ && state_->phase == TweenState::Phase::Completed ? TweenResult::Completed : TweenResult::Ended;
    }

private:
    std::shared_ptr<const TweenState> state_;
};

/// One started tween: its object (by id, with generation) and its kind. An empty handle (a
/// tween that could not start) reads as ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(ObjectId object, TweenKind kind, std::shared_ptr<TweenState> state)
        : object_(object), kind_(kind), state_(std::move(state)) {}

    ObjectId object() const { return object_; }
    TweenKind kind() const { return kind_; }
    /// Started and not yet completed, stopped, replaced or gone with its object (paused counts).
    bool running() const { return state_ && state_->phase == TweenState::Phase::Running; }
    bool completed() const { return state_ && state_->phase == TweenState::Phase::Completed; }
    TweenAwaiter operator co_await() const { return TweenAwaiter{state_}; }

private:
    friend class TweenSystem;
    ObjectId object_;
    TweenKind kind_ = TweenKind::Move;
    std::shared_ptr<TweenState> state_;
};

struct TweenDef {
    float duration = 1;  ///< seconds; ignored when speed > 0
    float speed = 0;     ///< units per second; duration = distance / speed, taken at start
    float delay = 0;     ///< seconds before the tween starts (and takes its start values)
    Ease ease = Ease::OutExpo;
    Loop loop = Loop::None;
    Space space = Space::World;
    bool ignoreTimeScale = false;
    TweenCall onUpdate;  ///< value tweens: called each frame with the current value
    TweenCall onComplete;
};

TweenHandle moveTo(GameObject& o, Vec3 target, const TweenDef& def = {});
/// Moves one coordinate only, leaving the others as they are each frame. It is a move tween:
/// it replaces, and is replaced by, any other move of the object.
TweenHandle moveAxisTo(GameObject& o, Axis axis, float value, const TweenDef& def = {});
/// Moves from where the object is through every point, at constant speed along the lines.
TweenHandle movePath(GameObject& o, std::vector<Vec3> points, const TweenDef& def = {});
TweenHandle scaleTo(GameObject& o, Vec3 target, const TweenDef& def = {});
/// Euler angles in degrees, each turned the short way round.
TweenHandle rotateTo(GameObject& o, Vec3 target, const TweenDef& def = {});
/// Jolts the local scale by `amount` and wobbles back to where it was.
TweenHandle punchScale(GameObject& o, Vec3 amount, const TweenDef& def = {});
/// Runs a number from `from` to `to`, reporting it through def.onUpdate.
TweenHandle valueTo(GameObject& o, float from, float to, const TweenDef& def = {});

void stopTweens(GameObject& o);
/// Stops just this tween (if it still runs); its completion call does not run.
void stopTween(World& w, const TweenHandle& h);
void pauseTweens(GameObject& o);
void resumeTweens(GameObject& o);
bool isTweening(const GameObject& o);

class TweenSystem final : public System {
public:
    explicit TweenSystem(World& w) : world_(w) {}
    ~TweenSystem() override;
    int order() const override { return 100; }
    void afterUpdate(World&) override;
    void onObjectDestroyed(GameObject& o) override;

    /// What every frame reads is held in the tween itself, small, so a frame of many tweens
    /// touches little memory; the rest, read when a tween starts or ends a run, lies beside it.
    struct Tween {
        struct Rest {
            TweenDef def;
            std::vector<Vec3> path;      // world or local points, start point first once started
            std::vector<float> lengths;  // cumulative length at each point
            ObjectId updateTarget, completeTarget;
            HeldArg completeArg;
            std::shared_ptr<TweenState> state;
        };
        ObjectId object;
        TweenKind kind = TweenKind::Move;
        bool singleAxis = false;
        Axis axis = Axis::X;
        bool started = false;
        bool paused = false;
        bool reverse = false;
        bool dead = false;
        bool hasPath = false;
        // The definition's fields a frame reads.
        Ease ease = Ease::OutExpo;
        Loop loop = Loop::None;
        Space space = Space::World;
        bool ignoreTimeScale = false;
        float duration = 0;
        double elapsed = 0;
        double delayLeft = 0;
        long long createdFrame = 0;
        Vec3 to{};
        Vec3 from{};
        float fromValue = 0, toValue = 0;
        std::unique_ptr<Rest> rest = std::make_unique<Rest>();
    };

    TweenHandle add(GameObject& o, Tween t);
    void stop(const TweenHandle& h);
    void stop(const GameObject& o);
    void setPaused(const GameObject& o, bool paused);
    bool has(const GameObject& o) const;
    size_t count() const { return tweens_.size(); }

private:
    static void end(Tween& t, TweenState::Phase how);
    void begin(Tween& t, GameObject& o);
    void apply(Tween& t, GameObject& o, float progress);
    World& world_;
    std::vector<Tween> tweens_;
    struct Pending {
        ObjectId target;
        std::string method;
        HeldArg arg;
        std::shared_ptr<const TweenState> resumes;  ///< instead of a call: the routines awaiting it
    };
    std::vector<Pending> calls_;
};

}  // namespace aj
