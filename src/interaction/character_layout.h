#pragma once
// Parts of a character found by child position:
//   root (walks, grows at the counter)
//     #0 body (sprite renderer, and sorting group if any, whose sorting order stacks the line)
//       #1 pose holder
//         #0 pose 0: standing at / walking away from the counter, Animator bool "walk"
//         #1 pose 1: walking in the line, Animator bool "walk"
// Every helper accepts a character without the layout and then does nothing.
namespace aj {

class Animator;
class GameObject;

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
