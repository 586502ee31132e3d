#pragma once
// A reference to a sound clip by name (assets/audio/<name>.flac for music, <name>.ogg otherwise,
// after the build).
#include <string>

#include "platform/core/field_codec.h"

namespace aj {

struct AudioClipRef {
    std::string name;  ///< empty: no clip
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;
};

template <>
struct FieldCodec<AudioClipRef> : FieldCodecNoRemap<AudioClipRef> {
    static bool read(AudioClipRef& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return v.name.clear(), true;
        return FieldCodec<std::string>::read(v.name, j, ctx);
    }
};

class World;
/// Length of a clip in seconds, known also with sound off and without an audio device
/// (0 for an unknown or broken clip).
float clipLength(World& w, const AudioClipRef& clip);

}  // namespace aj
