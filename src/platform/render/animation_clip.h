#pragma once
// Animation clips authored in scene files. A clip is a set of tracks; each track animates one
// property of the animator's object or of a descendant (by child path) with keyframes:
//
//   {"name": "Walk", "when": "walk", "loop": true, "tracks": [
//      {"path": "Legs/Left", "property": "rotation", "keys": [[0, -20], [0.25, 20], [0.5, -20]]},
//      {"path": "Mouth", "property": "sprite", "keys": [[0, "mouth_open"], [0.15, "mouth_shut"]]},
//      {"property": "color", "keys": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]]}]}
//
// Keys are [seconds, value]. Properties: "position" ([x, y] local units), "position.x",
// "position.y", "rotation" (degrees about z), "scale" (a number or [x, y]), "scale.x", "scale.y",
// "color" (of the SpriteRenderer, Image, Text or TextLabel there), "alpha", "sprite" (a sprite
// name; steps, no blend) and "active" (true/false; steps). Numbers, points and colours blend
// linearly between keys; "step": true on a track holds each key until the next.
//
// Which clip plays: a "trigger" clip starts when its trigger is set (consuming it) and plays to
// its end (then the choice below runs again, or "next" names the clip to go to); otherwise the
// first clip whose "when" holds ("walk" or "!walk", a bool parameter); otherwise the first clip
// with neither (the default). A newly chosen clip starts from its beginning.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace aj {

enum class ClipProperty {
    Position,
    PositionX,
    PositionY,
    Rotation,
    Scale,
    ScaleX,
    ScaleY,
    Color,
    Alpha,
    Sprite,
    Active
};

struct Keyframe {
    float time = 0;  ///< seconds from the clip start
    /// Numbers, points (x, y) and colours use `value` (up to 4 channels); sprites `sprite`.
    float value[4] = {0, 0, 0, 0};
    SpriteRef sprite;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

struct AnimationTrack {
    std::string path;  ///< child path from the animator's object; empty: the object itself
    ClipProperty property = ClipProperty::Position;
    bool step = false;
    std::vector<Keyframe> keys;  ///< ascending time
    friend bool operator==(const AnimationTrack&, const AnimationTrack&) = default;
};

struct AnimationClip {
    std::string name;
    std::string when;     ///< bool condition: "name" or "!name"; empty: none
    std::string trigger;  ///< trigger that starts it; empty: none
    std::string next;     ///< clip to go to after a one-shot clip ends; empty: choose again
    bool loop = false;
    float speed = 1;
    std::vector<AnimationTrack> tracks;

    /// Seconds to the last key of any track.
    float length() const;
    bool isDefault() const { return when.empty() && trigger.empty(); }
    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

template <>
struct FieldCodec<AnimationClip> : FieldCodecNoRemap<AnimationClip> {
    static bool read(AnimationClip& v, const nlohmann::json& j, LoadContext& ctx);
};

/// The value of a track at `t` seconds (channels as in Keyframe::value); the sprite for sprites.
void sampleTrack(const AnimationTrack& track, float t, float out[4], const SpriteRef** sprite);

}  // namespace aj
