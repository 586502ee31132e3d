#pragma once
namespace aj {
class Registry;
/// Every component type a scene file may name.
void registerGameTypes(Registry& r);
}  // namespace aj
