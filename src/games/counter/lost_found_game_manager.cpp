/*
 * Runs the lost-and-found turns around one shared index, itemIndex. When a passenger arrives,
 * ShowDesiredItem draws an index not yet used, shows its picture and opens the bubble. A drop is
 * then judged by comparing the dragged object's name with that index. A right drop closes the
 * bubble, sends the item to its owner and moves the game on, while other drops go back and leave
 * the wish open.
 */
#include "games/counter/lost_found_game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "interaction/praise_burst.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
// Turns an index outside the list into null, so item and picture lists of different lengths need
// only a null test at the call.
GameObject* entry(const std::vector<Held<GameObject>>& list, int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)] : nullptr;
}
}  // namespace

LostFoundGameManager::LostFoundGameManager() {
    rules.walkSeconds = 4;
    rules.firstTurnWait = 8;
    rules.nextTurnWait = 1;
    rules.waitingLine = false;
    rules.growAtDesk = false;
    rules.walkInPoseOne = true;
    rules.end = endingOf(Station::LostAndFound);
}

void LostFoundGameManager::OnStartSequence() {
    // Refilled at each start so that all items can be wished for again: three items give 0, 1, 2.
    itemsIndexList.clear();
    for (size_t k = 0; k < items.size(); ++k) itemsIndexList.push_back(static_cast<int32_t>(k));
}

void LostFoundGameManager::ShowDesiredItem() {
    GameObject* c = currentCharacter();
    showPose(c, 0);
    setPoseWalk(c, 0, false);
    // itemIndex still holds the previous wish here, so its picture must be switched off before the
    // index is overwritten, or two pictures would show together.
    if (GameObject* old = entry(bubleItems, itemIndex)) old->setActive(false);
    if (itemsIndexList.empty()) return;  // fewer items than passengers: nothing left to wish for
    // The draw picks a place in the list, not an item: with {0, 2, 3} left, a draw of 1 gives item
    // 2 and leaves {0, 3}.
    const int at = world().random().range(0, static_cast<int>(itemsIndexList.size()));
    itemIndex = itemsIndexList[static_cast<size_t>(at)];
    if (GameObject* picture = entry(bubleItems, itemIndex)) picture->setActive(true);
    std::erase(itemsIndexList, itemIndex);
    if (buble) {
        // Mirrored on x: the bubble's tail then points down to the speaker.
        scaleTo(*buble, {-1, 1, 1}, {.duration = kBubbleOpenSeconds, .ease = Ease::Spring, .ignoreTimeScale = true});
        if (GameObject* item = entry(items, itemIndex)) ShowTutorialHand(item->position(), buble->position());
    }
}

HintCue LostFoundGameManager::stuckHintCue() {
    GameObject* item = entry(items, itemIndex);
    // No hint until the bubble is nearly full size, since before that there is no open wish to
    // point at.
    if (!buble || std::fabs(buble->localScale().y) < 0.9f || !offeredToTake(item)) return {};
    return {item, buble->position(), hand};
}

void LostFoundGameManager::OnReleaseHitGameObjectDetection(GameObject* hitGameObject) {
    if (!currentObject) return;
    if (idOf(hitGameObject) != IdValue::DropTarget) {
        ReleaseCurrentObject();
        return;
    }
    // Items are named with their index, so for itemIndex 2 only an object named "2" passes.
    if (currentObject->name() != std::to_string(itemIndex)) {
        ReleaseCurrentObject();
        playSound(kFirstWrongSound + world().random().range(0, kWrongSounds));
        return;
    }
    playPraiseBurst(praise);
    if (buble)
        scaleTo(*buble, {0, 0, 0}, {.duration = kBubbleCloseSeconds, .ease = Ease::Linear, .ignoreTimeScale = true});
    GameObject* owner = currentCharacter();
    if (owner) moveTo(*currentObject, owner->position(), {.duration = kDeliverSeconds});
    // Shrinking takes 0.5 s and the flight 1 s, so the item is gone when half the flight time has
    // passed.
    scaleTo(*currentObject, {0, 0, 0}, {.duration = kShrinkSeconds});
    ReturnTheCharacter(owner);
    UpdateGame();
    // Cleared directly instead of through ReleaseCurrentObject, which is the route for refused
    // drops. It comes after the tweens because they still need the pointer.
    currentObject = nullptr;
    playSound(kFirstRightSound + world().random().range(0, kRightSounds));
}

void LostFoundGameManager::StopBounce() {
    // Entries without a body are skipped. The move is in local space, so each body settles
    // relative to its own passenger.
    for (GameObject* c : characters)
        if (GameObject* body = characterBody(c))
            moveAxisTo(
                *body, Axis::Y, 0,
                {.duration = kBounceStopSeconds, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true});
}

}  // namespace aj
