#pragma once
namespace aj {
/// Registers the built-in player's strategy for the weight check: things into the basket one at
/// a time until the bag rides off; the very first one is let go on the floor beside the basket.
void registerWeightAutoplay();
}  // namespace aj
