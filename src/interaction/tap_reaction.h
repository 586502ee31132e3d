#pragma once
// Something in a scene that is not the game's task (a plant, a waiting passenger, a departures
// board) answers a tap at once with a short reaction of its kind and a soft sound, so a child
// always finds something to touch, waits and walks included.
//
// A reaction never touches the game: a press over any collider belongs to the game (a pick-up,
// a carry target, a shade), one over a UI control to the UI, and one while the game holds or
// lifts something (the tap that carries or sends it back) to the game, so none reacts; only the
// front-most thing drawn under the press reacts; it moves its `part` a little, in place, and puts
// it back exactly as it was, so at rest it draws as if it were not there; it takes no random
// numbers and plays on its own audio source, never cutting the game's speech.
//
// The part moved must be one the game never moves, turns, scales or tints itself: for a
// passenger that walks, its "Body/Poses" (the walk moves the root, the breath each pose).
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/enum_field.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

class InputChecker;

enum class ReactionKind : uint8_t { Person, Animal, Plant, Plane, Screen, Machine, Thing };

template <>
struct EnumNames<ReactionKind> {
    static constexpr std::pair<std::string_view, ReactionKind> table[] = {
        {"Person", ReactionKind::Person}, {"Animal", ReactionKind::Animal}, {"Plant", ReactionKind::Plant},
        {"Plane", ReactionKind::Plane},   {"Screen", ReactionKind::Screen}, {"Machine", ReactionKind::Machine},
        {"Thing", ReactionKind::Thing}};
};

/// How a reaction moves its part; every motion starts and ends at rest. Wobble and Squash keep
/// the middle of the part's bottom edge where it is.
enum class ReactionMotion : uint8_t {
    Hop,      ///< up and down again, `amount` local units high
    Wobble,   ///< turns to and fro, `amount` degrees, dying away
    Squash,   ///< wider and lower, then back, by `amount` of its scale
    Blink,    ///< its own picture dims by `amount` and brightens again, twice
    Flicker,  ///< its own picture fades by `amount` and back, twice: what a dark screen shows
};

/// One drawn reaction: a motion, how long it lasts and the clip it plays.
struct Reaction {
    ReactionMotion motion = ReactionMotion::Hop;
    float seconds = 0.4f;
    float amount = 0.2f;
    const char* clip = "";
};

/// The reactions of a kind, taken in turn tap after tap.
std::span<const Reaction> reactionsOf(ReactionKind kind);

class TapReaction : public Component {
public:
    /// Seconds (scaled) from one reaction's start before the same thing reacts again.
    static constexpr float kRestSeconds = 1;

    ReactionKind kind = ReactionKind::Thing;
    Held<GameObject> part;  ///< what moves; none: the object itself
    /// It stands on the frame's bottom edge (the announcer): only reactions that keep its bottom
    /// edge where it is (squash, blink, flicker), so no gap opens under it.
    bool grounded = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("kind", &Self::kind).field("part", &Self::part).field("grounded", &Self::grounded);
    }

    void awake() override;
    void start() override;
    /// After the game's own updates, so a press it took this frame (a pick-up turns the thing's
    /// collider off) is known.
    void lateUpdate() override;

    /// Reactions played so far.
    int played() const { return played_; }
    /// A reaction is moving the part now.
    bool reacting() const { return reacting_; }
    /// Scaled time the last reaction started (negative before the first).
    double lastStart() const { return lastStart_; }

    /// The front-most sorting key of this thing's visible pictures under `point`, if any:
    /// (sorting layer, order), by the outermost sorting group where one holds the picture.
    bool drawnAt(Vec2 point, std::pair<int, int>& key) const;

private:
    /// Whether this thing is the front-most reactor drawn under `point`.
    bool frontMostAt(Vec2 point) const;
    /// Some input base of the scene holds or lifts a thing.
    bool gameHolds() const;
    Routine Play(Reaction r);

    AudioSource* voice_ = nullptr;
    std::vector<Held<InputChecker>> checkers_;  ///< the scene's input bases
    bool gameHeld_ = false;                     ///< gameHolds() at the end of the last frame
    int played_ = 0;
    bool reacting_ = false;
    double lastStart_ = -1e9;
};

}  // namespace aj
