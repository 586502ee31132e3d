#pragma once
namespace aj {
class Registry;
/// Registers the runtime's own component types (colliders, cameras, animators, tweens...).
void registerPlatformTypes(Registry& r);
}  // namespace aj
