#pragma once
namespace aj {
/// Registers the built-in player's strategy for "PlaneLanding": the tutorial plane onto "Blue"
/// on a first visit, then each plane whose colour still needs landings onto its place, the
/// first of them after one wrong place.
void registerPlaneLandingAutoplay();
}  // namespace aj
