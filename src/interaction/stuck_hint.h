#pragma once
// Help for a child who is stuck: once a turn has waited kFirstSeconds on the game's clock with
// nothing taken, the station's hand slides from what is right now to where it goes (or, with no
// hand, that thing glows), for kShowSeconds, and again every kRepeatSeconds while still stuck.
// Anything taken up hides it and starts the wait again, as does a moment with nothing to do.
//
// Each station says once a frame what is right now (a HintCue; none while the game is busy or
// the thing is in the child's hand). A hand the station shows itself (its tutorial) is left
// alone: while it is out, the hint waits.
#include <optional>

#include "platform/core/held.h"
#include "platform/core/math.h"

namespace aj {

class GameObject;
class World;

/// What a stuck child is shown.
struct HintCue {
    GameObject* thing = nullptr;  ///< what to take now; none: nothing to show
    std::optional<Vec3> to;       ///< where it goes; none: the hand points at the thing
    GameObject* hand = nullptr;   ///< the station's hand; none: the thing glows instead
};

/// Lies where a finger can take it: active, collider on, grown to a size.
bool offeredToTake(const GameObject* o);

/// The middle of its box collider in the world (its pivot without one).
Vec3 colliderCentre(const GameObject& o);

/// Its pivot is on screen, at least `marginShare` of the screen's height inside the edges.
bool onScreen(World& w, const GameObject& o, float marginShare = 0.08f);

/// The tutorial hand's loop: from where it stands to `to` and again, on real time; shows it.
void loopHand(GameObject& hand, Vec3 to);

class StuckHint {
public:
    static constexpr float kFirstSeconds = 6;
    static constexpr float kRepeatSeconds = 10;
    static constexpr float kShowSeconds = 4;

    /// Once a frame, with what is right now.
    void step(World& w, const HintCue& cue);
    /// The child moved the turn on: the hint goes and the wait starts again.
    void progress(World& w);
    bool showing() const { return showing_; }
    /// Game seconds the current turn has waited without progress.
    float waited() const { return waited_; }

private:
    void show(World& w, const HintCue& cue);
    void hide(World& w);
    void placeGlow(World& w, const GameObject& thing);

    float waited_ = 0;
    bool showing_ = false;
    Held<GameObject> shownThing_;
    Held<GameObject> hand_;  ///< the hand while this hint shows it
    Held<GameObject> glow_;
    float glowTime_ = 0;
};

}  // namespace aj
