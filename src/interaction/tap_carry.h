#pragma once
// Tap-to-carry, for hands that cannot hold a drag yet: a tap on a thing lifts it (it grows a
// little, glows and makes a soft pick sound); a tap on a target carries it there and its owner
// drops it as a release at that point would; a tap anywhere else, or a long wait, sends it back.
// The owner (the input base, the cabin's supply drag) picks up and judges as always; this piece
// only tells taps from drags, holds the lifted thing, draws the lift and carries it.
//
// While lifted the thing stays where it was picked up, under its own parent, so a game that
// moves it (a bag riding a belt, a plane flying) goes on doing so. A game that takes it away
// (destroys or hides it, moves it itself, takes it out of play or out of the owner's hands)
// ends the lift quietly.
#include <functional>

#include "platform/core/held.h"
#include "platform/core/math.h"

namespace aj {

class World;

/// One finger's gesture, watched once a frame: whether the release this frame ends a tap (short,
/// and the finger stayed near where it went down).
class TapGesture {
public:
    static constexpr float kTapSeconds = 0.5f;
    /// How far the finger may stray, as a share of the screen height.
    static constexpr float kSlopShare = 0.03f;

    void observe(World& w);
    bool downThisFrame() const { return down_; }
    bool upThisFrame() const { return up_; }
    /// The pointer went up this frame, ending a tap.
    bool tapEnded() const { return up_ && tap_; }
    /// The finger is down and has gone beyond a tap's reach.
    bool strayed() const { return held_ && !tap_; }
    /// Where the finger went down: in the world, and on the screen.
    Vec2 pressPoint() const { return pressWorld_; }
    Vec2 pressScreen() const { return pressScreen_; }

private:
    bool down_ = false, up_ = false, held_ = false, tap_ = false;
    double pressedAt_ = 0;
    Vec2 pressScreen_{}, pressWorld_{};
};

class TapCarry {
public:
    static constexpr float kLiftScale = 1.1f;
    static constexpr float kGrowSeconds = 0.15f;
    static constexpr float kCarrySeconds = 0.3f;
    /// With no tap for this long, the lifted thing goes back.
    static constexpr float kGiveUpSeconds = 8;
    static constexpr const char* kPickClip = "fx_lift";

    enum class Step {
        None,      ///< still lifted, or on its way
        Drop,      ///< carried onto the tapped point: the owner drops it there now
        SendBack,  ///< a tap elsewhere or the long wait: the owner sends it back as a miss
        Gone,      ///< the game took it away; the lift has ended quietly
        Drag,      ///< a press on the lifted thing moved: the owner drags it from pressPoint()
    };

    /// Once a frame, before the owner's own input step: the gesture and the lift's look.
    void observe(World& w);
    const TapGesture& gesture() const { return gesture_; }

    /// Lifted or being carried (until step() reports the end, even once the thing is gone).
    bool holding() const { return holding_; }
    bool carrying() const { return carrying_; }
    /// The last SendBack came from the long wait, not from a tap.
    bool gaveUp() const { return gaveUp_; }
    GameObject* lifted() const { return object_.get(); }

    /// Lifts `o` where it stands now: grow, glow, pick sound; the give-up clock starts.
    void lift(World& w, GameObject& o);
    /// While holding, once a frame after observe(). `held` is what the owner still holds (none:
    /// the owner let go of it). `isTarget(worldPoint)`: whether a tap there carries the thing
    /// (else it goes back). After Drop, SendBack and Drag the lift has ended.
    Step step(World& w, const GameObject* held, const std::function<bool(Vec2)>& isTarget);
    /// Ends the lift at once without a sound; the size eases back unless a game resized it.
    void end(World& w);

private:
    void tickLook(World& w);
    void placeGlow(World& w, GameObject& o, float seconds);
    void writeScale(GameObject& o, float share);
    void playPick(World& w);

    TapGesture gesture_;
    Held<GameObject> object_;
    bool holding_ = false;
    Held<GameObject> glow_;
    Vec3 restingScale_{1, 1, 1};
    Vec3 writtenScale_{1, 1, 1};
    bool ownsScale_ = false;
    float grown_ = 0;  ///< 0 resting .. 1 lifted
    Vec3 liftedAt_{};  ///< local position while lifted: a change means a game moved it
    float waited_ = 0, glowTime_ = 0;
    bool carrying_ = false;
    bool gaveUp_ = false;
    float carried_ = 0;
    Vec2 carryFrom_{}, carryTo_{};
    Held<GameObject> settling_;  ///< the last lifted thing, easing back to its size
};

}  // namespace aj
