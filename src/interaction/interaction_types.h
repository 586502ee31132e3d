#pragma once
namespace aj {
class Registry;
/// Registers the drag-and-drop base, the shared small components and the turn lifecycle.
void registerInteractionTypes(Registry& r);
}  // namespace aj
