/*
 * Reaches a character's body and poses by child position through the roles in character_parts.
 * characterBody and characterPose are the lookups the other helpers build on; they give null for a
 * missing part and the callers test for it, so a misbuilt character is skipped silently and only
 * checkCharacterLayout reports it.
 */
#include "interaction/character_layout.h"

#include "platform/core/game_object.h"
#include "platform/core/name_check.h"
#include "platform/render/animator.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"

namespace aj {

namespace {
constexpr const char* kWalk = "walk";
}

using namespace character_parts;

void checkCharacterLayout(NameCheck& n, std::string_view field, const GameObject* character) {
    n.roles(field, character, {kBody, kPose0, kPose1});
}

GameObject* characterBody(const GameObject* character) { return kBody.in(character); }

GameObject* characterPose(const GameObject* character, int pose) {
    if (pose == 0) return kPose0.in(character);
    return pose == 1 ? kPose1.in(character) : nullptr;
}

Animator* poseAnimator(const GameObject* character, int pose) {
    GameObject* p = characterPose(character, pose);
    return p ? p->get<Animator>() : nullptr;
}

void showPose(GameObject* character, int pose) {
    // 1 - pose names the other one: 0 hides 1, and 1 hides 0. For any other number both lookups
    // give null and nothing changes.
    if (GameObject* other = characterPose(character, 1 - pose)) other->setActive(false);
    if (GameObject* shown = characterPose(character, pose)) shown->setActive(true);
}

void setPoseWalk(GameObject* character, int pose, bool walk) {
    if (Animator* a = poseAnimator(character, pose)) a->setBool(kWalk, walk);
}

bool poseWalks(const GameObject* character, int pose) {
    const Animator* a = poseAnimator(character, pose);
    return a && a->getBool(kWalk);
}

void setBodySortingOrder(GameObject* character, int order) {
    GameObject* body = characterBody(character);
    if (!body) return;
    if (auto* sr = body->get<SpriteRenderer>()) sr->sortingOrder = order;
    // A character drawn from several parts sorts as one through its body's group.
    if (auto* group = body->get<SortingGroup>()) group->sortingOrder = order;
}

int bodySortingOrder(const GameObject* character) {
    GameObject* body = characterBody(character);
    auto* sr = body ? body->get<SpriteRenderer>() : nullptr;
    // 0 also stands for a missing body or sprite renderer, so it does not prove that the body has
    // order 0.
    return sr ? sr->sortingOrder : 0;
}

}  // namespace aj
