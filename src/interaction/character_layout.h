#pragma once
// Parts of a character found by child position:
//   root (walks, grows at the counter)
//     #0 body (sprite renderer, and sorting group if any, whose sorting order stacks the line)
//       #1 pose holder
//         #0 pose 0: standing at / walking away from the counter, Animator bool "walk"
//         #1 pose 1: walking in the line, Animator bool "walk"
// Every helper accepts a character without the layout and then does nothing; a game checks its
// characters' layout when the scene loads (checkCharacterLayout).
#include <string_view>

#include "platform/core/child_role.h"

namespace aj {

class Animator;
class GameObject;
class NameCheck;

namespace character_parts {
constexpr ChildRole kBody{"body", 0};
constexpr ChildRole kPose0{"pose 0", 0, 1, 0};
constexpr ChildRole kPose1{"pose 1", 0, 1, 1};
}  // namespace character_parts

/// Logs each part of the layout `character`, reached through `field`, lacks.
void checkCharacterLayout(NameCheck& n, std::string_view field, const GameObject* character);

GameObject* characterBody(const GameObject* character);
/// Pose 0 or 1.
GameObject* characterPose(const GameObject* character, int pose);
Animator* poseAnimator(const GameObject* character, int pose);
/// Shows one pose and hides the other.
void showPose(GameObject* character, int pose);
void setPoseWalk(GameObject* character, int pose, bool walk);
bool poseWalks(const GameObject* character, int pose);
void setBodySortingOrder(GameObject* character, int order);
int bodySortingOrder(const GameObject* character);

}  // namespace aj
