#pragma once
// A reference to a sprite by name. The name is what scene files give ("checkin_machine"); the
// drawing back end turns it into a texture when it first draws it.
#include <string>

#include "platform/core/field_codec.h"

namespace aj {

struct SpriteRef {
    std::string name;  ///< empty: no sprite
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

template <>
struct FieldCodec<SpriteRef> : FieldCodecNoRemap<SpriteRef> {
    static bool read(SpriteRef& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return v.name.clear(), true;
        return FieldCodec<std::string>::read(v.name, j, ctx);
    }
};

}  // namespace aj
