#pragma once
// The nine mini-games by game index: index i is station "i" on the level map, entry i of the
// unlock record and the scene below.
namespace aj {

inline constexpr int kGameCount = 9;
inline constexpr const char* kGameScenes[kGameCount] = {
    "Check in",     "Passport Check Scene", "Weight Check Scene",    "Security Check Scene", "Gate Scene",
    "PlaneLanding", "PlaneCabin",           "Bag Claim Check Scene", "Lost Found Scene"};

}  // namespace aj
