#pragma once
namespace aj {
/// Registers the built-in player's strategies for the demo scenes of the small controllers:
/// popping rising balloons, answering the sum (once wrong, then right) and dropping each plane
/// on its place (once on another first).
void registerExtrasAutoplay();
}  // namespace aj
