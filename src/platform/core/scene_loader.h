#pragma once
// Scene files: JSON trees of objects with components and fields, prefab instances and named
// paths. Format:
//
//   {"paths": {"bagPath": [[x, y, z], ...]},
//    "objects": [
//      {"name": "Desk", "tag": "", "active": true, "position": [x, y, z], "rotation": z or [x, y, z],
//       "scale": s or [x, y, z],
//       "components": [{"type": "SpriteRenderer", "enabled": true, "<field>": <value>, ...}],
//       "children": [ ... ]},
//      {"prefab": "passenger", "with": {"look": "girl"}, "name": "P1", "position": [...],
//       "override": {"Body/#1": {"active": false, "components": [{"type": "...", ...}]}}}]}
//
// References are object paths: "A/B" from the scene root, "./B" or "../B" from the object that
// holds the component, "#2" a child by index. A prefab is assets/prefabs/<name>.json holding one
// object; "${key}" in its text is replaced by the instance's "with" values.
#include <filesystem>
#include <optional>
#include <string>

namespace aj {

class World;

/// Builds every object of `file` into `world`. On any error nothing of the file stays and the
/// text names the file and the object path.
std::optional<std::string> loadSceneFile(World& world, const std::filesystem::path& file);

}  // namespace aj
