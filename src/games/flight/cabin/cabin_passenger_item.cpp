/*
 * Runs one passenger's wishes as a small state machine on the scene clock. update() opens a wish
 * when its time comes and expires it if nobody serves it; a matching drop calls
 * FinalizeProcess(false) instead. Both ways of closing meet in FinalizeProcess, which either rests
 * or starts the routine for the item brought. Each routine ends in rest(), which alone clears
 * processStatus and sets the time of the next wish, so a new branch must reach it too or the
 * passenger stops wishing.
 */
#include "games/flight/cabin/cabin_passenger_item.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
constexpr size_t kBubble = 0, kEars = 3, kArmHolder = 4, kPillow = 5, kPaperChild = 6;

GameObject* childOf(const GameObject* o, size_t i) { return o ? o->child(i) : nullptr; }

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void showSprite(GameObject* o, const SpriteRef& sprite) {
    if (!o) return;
    if (auto* r = o->get<SpriteRenderer>()) r->sprite = sprite;
}
}  // namespace

// An unlisted id gets zero angles and turnsForPaper false, so its arm stays put while reading.
CabinPassengerItem::ArmAngles CabinPassengerItem::anglesFor(int32_t id) {
    switch (id) {
        case 0: return {112, 132, 70, true};
        case 1: return {73, 93, 66, true};
        case 2: return {112, 132, 90, true};
        case 3: return {112, 132, 80, true};
        default: return {};
    }
}

GameObject* CabinPassengerItem::bubble() const { return gameObject().child(kBubble); }
GameObject* CabinPassengerItem::arm() const { return childOf(gameObject().child(kArmHolder), 0); }
GameObject* CabinPassengerItem::mealInHand() const { return childOf(arm(), 0); }
GameObject* CabinPassengerItem::earPicture(int which) const {
    return childOf(childOf(gameObject().child(kEars), 0), static_cast<size_t>(which));
}

float CabinPassengerItem::now() const { return world().time().timeSinceLevelLoad(); }

// The maximum comes first, so that the minimum can be left out. Called at 40 s with 10 and 5, it
// puts the next wish between 45 and 50 s.
void CabinPassengerItem::rest(float maxSeconds, float minSeconds) {
    processStatus = false;
    timer = now() + world().random().range(minSeconds, maxSeconds);
}

void CabinPassengerItem::start() {
    if (GameObject* a = arm()) startRotation = a->eulerAngles();
    timer = now() + world().random().range(0.0f, kFirstWishMax);
}

void CabinPassengerItem::update() {
    const float t = now();
    // While an item is in use, timer still holds a moment already past; without the processStatus
    // test a new wish would open in the middle of the reaction.
    if (!processStatus && t >= timer) workingStatus = true;
    if (!workingStatus) return;
    // -1 marks a wish that is due but not yet shown, so the draw happens once per wish. An empty
    // catalogue returns before the draw and is tried again next frame.
    if (timeLeft == -1) {
        if (spriteList.empty()) return;
        itemID = world().random().range(0, static_cast<int>(spriteList.size()));
        GameObject* b = bubble();
        showSprite(childOf(b, 0), spriteList[static_cast<size_t>(itemID)]);
        if (b) scaleTo(*b, {1, 1, 1}, {.duration = kBubbleSeconds});
        timeLeft = t + kWishSeconds;
    } else if (t >= timeLeft) {
        FinalizeProcess(true);
    }
}

void CabinPassengerItem::FinalizeProcess(bool isTimer) {
    processStatus = true;
    if (GameObject* b = bubble()) scaleTo(*b, {0, 0, 0}, {.duration = kBubbleSeconds});
    workingStatus = false;
    timeLeft = -1;
    // Kept in a local because itemID is cleared before the reaction starts, so that a second copy
    // of the same supply cannot fulfil this wish again.
    const int32_t item = itemID;
    itemID = -1;
    if (isTimer || item < 0 || static_cast<size_t>(item) >= spriteList.size()) {
        rest(kAfterExpiryMax, kAfterExpiryMin);
        return;
    }
    const SpriteRef& sprite = spriteList[static_cast<size_t>(item)];
    // The tests run upwards, each bound inclusive: 0 to 13 are meals, 14 and 15 pillows, 16 and 17
    // ear items, 18 the paper. Reordering them would let a later range swallow an earlier one.
    if (item <= kLastMeal) {
        showSprite(mealInHand(), sprite);
        show(mealInHand(), true);
        startRoutine(operateFood());
    } else if (item <= kLastPillow) {
        GameObject* pillow = gameObject().child(kPillow);
        showSprite(pillow, sprite);
        show(pillow, true);
        startRoutine(operatePillow());
    } else if (item <= kLastEar) {
        // The numbering runs backwards here: item 16 shows picture 1, the headphones, and item 17
        // picture 0, the earmuffs.
        show(earPicture(kLastEar - item), true);
        startRoutine(operateEar());
    } else if (item == kPaper) {
        startRoutine(operatePaper());
    } else {
        rest(kAfterExpiryMax, kAfterExpiryMin);  // a supply nobody uses
    }
}

// Takes 8 s in all: 1 s to lift the arm, 6 s of swinging between the lift and eat angles, and 1 s
// back to the resting rotation.
Routine CabinPassengerItem::operateFood() {
    const ArmAngles a = anglesFor(passengerID);
    GameObject* armObject = arm();
    if (armObject) rotateTo(*armObject, {0, 0, a.lift}, {.duration = 1, .ease = Ease::Linear});
    co_await wait(1);
    // The arm is looked up again after each wait, since the child may have gone while the routine
    // was suspended.
    if ((armObject = arm())) {
        stopTweens(*armObject);
        rotateTo(*armObject, {0, 0, a.eat}, {.duration = 1, .ease = Ease::Linear, .loop = Loop::PingPong});
    }
    co_await wait(6);
    show(mealInHand(), false);
    if ((armObject = arm())) {
        // The ping-pong swing has no end of its own, so it has to be stopped before the arm can
        // turn back.
        stopTweens(*armObject);
        rotateTo(*armObject, startRotation, {.duration = 1, .ease = Ease::Linear});
    }
    co_await wait(1);
    if ((armObject = arm())) stopTweens(*armObject);
    rest(kAfterUseMax);
}

Routine CabinPassengerItem::operatePillow() {
    co_await wait(kUseSeconds);
    show(gameObject().child(kPillow), false);
    rest(kAfterUseMax);
}

Routine CabinPassengerItem::operateEar() {
    co_await wait(kUseSeconds);
    // The routine is not told which ear item was worn, so it hides both.
    show(earPicture(0), false);
    show(earPicture(1), false);
    rest(kAfterUseMax);
}

Routine CabinPassengerItem::operatePaper() {
    const ArmAngles a = anglesFor(passengerID);
    if (GameObject* armObject = arm(); armObject && a.turnsForPaper) armObject->setEulerAngles({0, 0, a.read});
    show(gameObject().child(kPaperChild), true);
    co_await wait(kUseSeconds);
    show(gameObject().child(kPaperChild), false);
    if (GameObject* armObject = arm()) armObject->setEulerAngles(startRotation);
    rest(kAfterUseMax);
}

// Disabling ends the update cycle, so no further wish opens. When an item is being used, the wish
// was already cleared by FinalizeProcess and there is nothing more to reset.
void CabinPassengerItem::StopWishing() {
    setEnabled(false);
    if (timeLeft != -1 || workingStatus) {
        workingStatus = false;
        timeLeft = -1;
        itemID = -1;
    }
}

}  // namespace aj
