/*
 * Reads animation clips from JSON and samples their tracks at a given time. Reading maps each
 * property name through a table to a value kind, parses the keys accordingly and sorts them by
 * time. A track that was read successfully therefore has at least one key in ascending order, and
 * both length and sampleTrack depend on that.
 */
#include "platform/render/animation_clip.h"

#include <algorithm>

namespace aj {

namespace {

// The channel count selects the reader in readKeyValue. 1, 2 and 4 are real counts, while 0 and 5
// only mark the sprite and bool kinds.
struct PropertyName {
    const char* name;
    ClipProperty property;
    int channels;  // 0: sprite, 5: bool
};
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position, 2},    {"position.x", ClipProperty::PositionX, 1},
    {"position.y", ClipProperty::PositionY, 1}, {"rotation", ClipProperty::Rotation, 1},
    {"scale", ClipProperty::Scale, 2},          {"scale.x", ClipProperty::ScaleX, 1},
    {"scale.y", ClipProperty::ScaleY, 1},       {"color", ClipProperty::Color, 4},
    {"alpha", ClipProperty::Alpha, 1},          {"sprite", ClipProperty::Sprite, 0},
    {"active", ClipProperty::Active, 5}};

// The result points into the static table, so it stays valid; null means the name is unknown.
const PropertyName* propertyNamed(const std::string& s) {
    for (const auto& p : kProperties)
        if (s == p.name) return &p;
    return nullptr;
}

bool readKeyValue(Keyframe& k, const PropertyName& prop, const nlohmann::json& v, LoadContext& ctx) {
    switch (prop.channels) {
        case 0: return FieldCodec<SpriteRef>::read(k.sprite, v, ctx);
        case 1: return FieldCodec<float>::read(k.value[0], v, ctx);
        case 2:
            // Scale alone accepts a single number for both axes: 1.5 becomes (1.5, 1.5). A
            // position must be a pair.
            if (prop.property == ClipProperty::Scale && v.is_number()) {
                k.value[0] = k.value[1] = v.get<float>();
                return true;
            }
            return readFloats(v, k.value, 2, ctx);
        case 4: {
            Color c;
            if (!FieldCodec<Color>::read(c, v, ctx)) return false;
            k.value[0] = c.r, k.value[1] = c.g, k.value[2] = c.b, k.value[3] = c.a;
            return true;
        }
        default: {
            bool b = false;
            if (!FieldCodec<bool>::read(b, v, ctx)) return false;
            // Stored as a number so that a bool shares the value channels; the animator reads it
            // back with a 0.5 threshold.
            k.value[0] = b ? 1.0f : 0.0f;
            return true;
        }
    }
}

bool readTrack(AnimationTrack& t, const nlohmann::json& j, LoadContext& ctx) {
    // The comma operator reports the error and then makes the return value false.
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string() || !j.contains("keys") ||
        !j["keys"].is_array())
        return ctx.error("a track needs \"property\" and a list of \"keys\""), false;
    const PropertyName* prop = propertyNamed(j["property"].get<std::string>());
    if (!prop) return ctx.error("unknown animated property '" + j["property"].get<std::string>() + "'"), false;
    t.property = prop->property;
    t.path = j.value("path", std::string());
    // Sprites and bools step whatever the file says, since there is nothing meaningful between two
    // of them.
    t.step = j.value("step", false) || prop->channels == 0 || prop->channels == 5;
    for (const auto& key : j["keys"]) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            return ctx.error("a key is [seconds, value]"), false;
        Keyframe k;
        k.time = key[0].get<float>();
        if (!readKeyValue(k, *prop, key[1], ctx)) return false;
        t.keys.push_back(k);
    }
    if (t.keys.empty()) return ctx.error("a track needs at least one key"), false;
    // Keys may be listed in any order. A stable sort keeps keys of equal time as written, which
    // allows a jump: with [1, 10] then [1, 50], the track blends towards 10 and reads 50 from
    // second 1 on.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return true;
}

}  // namespace

float AnimationClip::length() const {
    float l = 0;
    // back() needs a non-empty key list, which readTrack enforces. A clip without tracks has
    // length 0.
    for (const auto& t : tracks) l = std::max(l, t.keys.back().time);
    return l;
}

// Optional fields missing from the JSON keep the value v already had, except the name, which
// becomes empty. A false return can leave v partly filled.
bool FieldCodec<AnimationClip>::read(AnimationClip& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.error("a clip is an object with \"tracks\""), false;
    v.name = j.value("name", std::string());
    if (j.contains("when") && j["when"].is_string()) v.when = j["when"].get<std::string>();
    if (j.contains("trigger") && j["trigger"].is_string()) v.trigger = j["trigger"].get<std::string>();
    if (j.contains("next") && j["next"].is_string()) v.next = j["next"].get<std::string>();
    if (j.contains("loop") && !FieldCodec<bool>::read(v.loop, j["loop"], ctx)) return false;
    if (j.contains("speed") && !FieldCodec<float>::read(v.speed, j["speed"], ctx)) return false;
    if (!j.contains("tracks") || !j["tracks"].is_array()) return ctx.error("a clip needs a list of \"tracks\""), false;
    v.tracks.clear();
    for (const auto& tj : j["tracks"]) {
        AnimationTrack t;
        if (!readTrack(t, tj, ctx)) return false;
        v.tracks.push_back(std::move(t));
    }
    return true;
}

void sampleTrack(const AnimationTrack& track, float t, float out[4], const SpriteRef** sprite) {
    const auto& keys = track.keys;
    // First key after t; the one before it holds (steps) or blends towards it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // Outside the keys both ends are the same key, so the value is held: the first key before the
    // start, the last one after the end.
    const Keyframe& a = next == keys.begin() ? *next : *(next - 1);
    const Keyframe& b = next == keys.end() ? a : *next;
    float u = 0;
    // With keys [0, -20] and [0.25, 20], t = 0.1 gives u = 0.4 and a value of -4. The time check
    // also rules out a division by zero.
    if (!track.step && &a != &b && b.time > a.time) u = (t - a.time) / (b.time - a.time);
    for (int i = 0; i < 4; ++i) out[i] = lerp(a.value[i], b.value[i], u);
    // Points into the track's own key, so it is valid only while the keys are left unchanged.
    if (sprite) *sprite = &a.sprite;
}

}  // namespace aj
