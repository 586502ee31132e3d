#pragma once
namespace aj {
class Registry;
/// Registers the game shell's component types (scene flow, progress, audio, ambient animation).
void registerShellTypes(Registry& r);
}  // namespace aj
