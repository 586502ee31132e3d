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
#include <string>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/game_object.h"
#include "platform/core/object_id.h"
#include "platform/core/system.h"
#include "platform/tween/easing.h"

namespace aj {

enum class Loop { None, Restart, PingPong };
enum class Space { World, Local };
enum class Axis { X, Y, Z };
enum class TweenKind { Move, Scale, Rotate, Punch, Value };

/// A method called by name on an object; without a target, the tweened object.
struct TweenCall {
    GameObject* target = nullptr;
    std::string method;
    Arg arg;
};

struct TweenDef {
    float duration = 1;        ///< seconds; ignored when speed > 0
    float speed = 0;           ///< units per second; duration = distance / speed, taken at start
    float delay = 0;           ///< seconds before the tween starts (and takes its start values)
    Ease ease = Ease::OutExpo;
    Loop loop = Loop::None;
    Space space = Space::World;
    bool ignoreTimeScale = false;
    TweenCall onUpdate;        ///< value tweens: called each frame with the current value
    TweenCall onComplete;
};

void moveTo(GameObject& o, Vec3 target, const TweenDef& def = {});
/// Moves one coordinate only, leaving the others as they are each frame. It is a move tween:
/// it replaces, and is replaced by, any other move of the object.
void moveAxisTo(GameObject& o, Axis axis, float value, const TweenDef& def = {});
/// Moves from where the object is through every point, at constant speed along the lines.
void movePath(GameObject& o, std::vector<Vec3> points, const TweenDef& def = {});
void scaleTo(GameObject& o, Vec3 target, const TweenDef& def = {});
/// Euler angles in degrees, each turned the short way round.
void rotateTo(GameObject& o, Vec3 target, const TweenDef& def = {});
/// Jolts the local scale by `amount` and wobbles back to where it was.
void punchScale(GameObject& o, Vec3 amount, const TweenDef& def = {});
/// Runs a number from `from` to `to`, reporting it through def.onUpdate.
void valueTo(GameObject& o, float from, float to, const TweenDef& def = {});

void stopTweens(GameObject& o);
void pauseTweens(GameObject& o);
void resumeTweens(GameObject& o);
bool isTweening(const GameObject& o);

class TweenSystem final : public System {
public:
    explicit TweenSystem(World& w) : world_(w) {}
    int order() const override { return 100; }
    void afterUpdate(World&) override;
    void onObjectDestroyed(GameObject& o) override;

    struct Tween {
        ObjectId object;
        TweenKind kind = TweenKind::Move;
        bool singleAxis = false;
        Axis axis = Axis::X;
        Vec3 to{};
        Vec3 from{};
        float fromValue = 0, toValue = 0;
        std::vector<Vec3> path;      // world or local points, start point first once started
        std::vector<float> lengths;  // cumulative length at each point
        TweenDef def;
        ObjectId updateTarget, completeTarget;
        HeldArg completeArg;
        float duration = 0;
        double elapsed = 0;
        double delayLeft = 0;
        long long createdFrame = 0;
        bool started = false;
        bool paused = false;
        bool reverse = false;
        bool dead = false;
    };

    void add(GameObject& o, Tween t);
    void stop(const GameObject& o);
    void setPaused(const GameObject& o, bool paused);
    bool has(const GameObject& o) const;
    size_t count() const { return tweens_.size(); }

private:
    void begin(Tween& t, GameObject& o);
    void apply(Tween& t, GameObject& o, float progress);
    World& world_;
    std::vector<Tween> tweens_;
    struct Pending {
        ObjectId target;
        std::string method;
        HeldArg arg;
    };
    std::vector<Pending> calls_;
};

}  // namespace aj
