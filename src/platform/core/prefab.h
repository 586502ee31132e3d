#pragma once
// A template kept as a prefab file (assets/prefabs/<name>.json) rather than as a live scene
// object, for things a component clones while it plays (a dragged copy, a burst). A scene names
// it by its file's name: "prefab": "cabin_supply_copy".
#include <string>

#include "platform/core/field_codec.h"

namespace aj {

class GameObject;
class World;

struct PrefabRef {
    std::string name;  ///< file name below assets/prefabs, without ".json"; empty: none
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const PrefabRef&, const PrefabRef&) = default;
};

template <>
struct FieldCodec<PrefabRef> : FieldCodecNoRemap<PrefabRef> {
    static bool read(PrefabRef& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) return ctx.error("expected a prefab name"), false;
        v.name = j.get<std::string>();
        return true;
    }
};

/// Builds one instance of `prefab` under `parent` (none: a root) and wakes it, as if it had
/// been cloned from a live template. None, and one log line, when the file is missing or broken.
GameObject* instantiatePrefab(World& world, const PrefabRef& prefab, GameObject* parent = nullptr);

}  // namespace aj
