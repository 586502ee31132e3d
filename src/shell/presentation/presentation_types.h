#pragma once
namespace aj {
class Registry;
/// Registers the fader and the game-complete panel.
void registerPresentationTypes(Registry& r);
}  // namespace aj
