#pragma once
namespace aj {
/// Registers the built-in player's strategy for the plane cabin.
void registerCabinAutoplay();
}  // namespace aj
