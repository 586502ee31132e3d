/*
 * Runs one passenger's cycle of waiting, wishing and using a supply. update compares the scene
 * clock with timer for the next wish and with timeLeft for the end of an open one; a timeLeft of
 * -1 means none is open. FinalizeProcess closes a wish, called by update on expiry or by
 * CabinDragItem on a matching drop, and a fulfilled wish goes on to the routine for its kind of
 * supply. processStatus stays true throughout that use and holds back the next wish until rest
 * clears it.
 */
#include "games/flight/cabin/cabin_passenger_item.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
using namespace cabin_parts;

// How the arm moves through a meal.
const TweenDef kArmMove{.duration = 1, .ease = Ease::Linear};
// Goes back and forth with no end of its own, so operateFood has to stop it before lowering the
// arm.
const TweenDef kChewing{.duration = 1, .ease = Ease::Linear, .loop = Loop::PingPong};
const TweenDef kBubbleOpens{.duration = CabinPassengerItem::kBubbleSeconds};

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void showSprite(GameObject* o, const SpriteRef& sprite) {
    if (!o) return;
    if (auto* r = o->get<SpriteRenderer>()) r->sprite = sprite;
}
}  // namespace

// The poses belong to the passenger, not to the supply; an id outside 0 to 3 gets a default
// ArmAngles.
CabinPassengerItem::ArmAngles CabinPassengerItem::anglesFor(int32_t id) {
    switch (id) {
        case 0: return {112, 132, 70, true};
        case 1: return {73, 93, 66, true};
        case 2: return {112, 132, 90, true};
        case 3: return {112, 132, 80, true};
        default: return {};
    }
}

GameObject* CabinPassengerItem::bubble() const { return kBubble.in(&gameObject()); }
GameObject* CabinPassengerItem::arm() const { return kArm.in(&gameObject()); }
GameObject* CabinPassengerItem::mealInHand() const { return kMealInHand.in(&gameObject()); }
GameObject* CabinPassengerItem::earPicture(int which) const {
    return (which == 0 ? kEarmuffs : kHeadphones).in(&gameObject());
}

float CabinPassengerItem::now() const { return world().time().timeSinceLevelLoad(); }

// The longest pause comes first, so callers can leave out the shortest. At 20 s on the clock, a
// pause of 5 to 10 s makes the next wish due between 25 and 30.
void CabinPassengerItem::rest(float maxSeconds, float minSeconds) {
    processStatus = false;
    timer = now() + world().random().range(minSeconds, maxSeconds);
}

void CabinPassengerItem::start() {
    // Taken before anything turns the arm, since both the meal and the paper bring it back to
    // this.
    if (GameObject* a = arm()) startRotation = a->eulerAngles();
    timer = now() + world().random().range(0.0f, kFirstWishMax);
}

// Watched each frame on the scene's clock, where the wish's due time and expiry are kept.
void CabinPassengerItem::update() {
    const float t = now();
    if (!processStatus && t >= timer) workingStatus = true;
    if (!workingStatus) return;
    // The first frame past the due time opens the wish; later frames only watch for its expiry.
    if (timeLeft == -1) ShowWish(t);
    else if (t >= timeLeft) FinalizeProcess(true);
}

void CabinPassengerItem::ShowWish(float t) {
    // With no pictures timeLeft stays -1, so no wish opens and the next frame tries again.
    if (spriteList.empty()) return;
    itemID = world().random().range(0, static_cast<int>(spriteList.size()));
    GameObject* b = bubble();
    showSprite(kWishPicture.in(&gameObject()), spriteList[static_cast<size_t>(itemID)]);
    if (b) scaleTo(*b, {1, 1, 1}, kBubbleOpens);
    timeLeft = t + kWishSeconds;
}

void CabinPassengerItem::FinalizeProcess(bool isTimer) {
    processStatus = true;
    if (GameObject* b = bubble()) scaleTo(*b, {0, 0, 0}, kBubbleOpens);
    workingStatus = false;
    timeLeft = -1;
    // Copied before the clearing, which keeps a second supply dropped on the closing bubble from
    // matching.
    const int32_t item = itemID;
    itemID = -1;
    if (isTimer || item < 0 || static_cast<size_t>(item) >= spriteList.size()) {
        rest(kAfterExpiryMax, kAfterExpiryMin);
        return;
    }
    startRoutine(UseSupply(item));
}

Routine CabinPassengerItem::UseSupply(int32_t item) {
    const SpriteRef& sprite = spriteList[static_cast<size_t>(item)];
    // The kinds are ranges of rising item numbers, so the order of these tests matters: each bound
    // relies on the lower kinds being gone.
    if (item <= kLastMeal) {
        showSprite(mealInHand(), sprite);
        show(mealInHand(), true);
        co_await operateFood();
    } else if (item <= kLastPillow) {
        GameObject* pillow = kPillow.in(&gameObject());
        showSprite(pillow, sprite);
        show(pillow, true);
        co_await operatePillow();
    } else if (item <= kLastEar) {
        // Counts back from the last ear item: kLastEar gives 0, the earmuffs, and the number
        // before it gives 1, the headphones.
        show(earPicture(kLastEar - item), true);
        co_await operateEar();
    } else if (item == kPaper) {
        co_await operatePaper();
    } else {
        rest(kAfterExpiryMax, kAfterExpiryMin);  // a supply nobody uses
    }
}

Routine CabinPassengerItem::operateFood() {
    const ArmAngles a = anglesFor(passengerID);
    GameObject* armObject = arm();
    if (armObject) rotateTo(*armObject, {0, 0, a.lift}, kArmMove);
    co_await wait(kLiftSeconds);
    // The arm is looked up afresh after each wait, as it may have gone meanwhile. The old tween is
    // stopped first so that two don't turn the arm at once.
    if ((armObject = arm())) {
        stopTweens(*armObject);
        rotateTo(*armObject, {0, 0, a.eat}, kChewing);
    }
    co_await wait(kEatSeconds);
    show(mealInHand(), false);
    if ((armObject = arm())) {
        stopTweens(*armObject);
        rotateTo(*armObject, startRotation, kArmMove);
    }
    co_await wait(kLowerSeconds);
    if ((armObject = arm())) stopTweens(*armObject);
    rest(kAfterUseMax);
}

Routine CabinPassengerItem::operatePillow() {
    co_await wait(kUseSeconds);
    show(kPillow.in(&gameObject()), false);
    rest(kAfterUseMax);
}

Routine CabinPassengerItem::operateEar() {
    co_await wait(kUseSeconds);
    // Hides both, as this routine isn't told which one was put on.
    show(earPicture(0), false);
    show(earPicture(1), false);
    rest(kAfterUseMax);
}

Routine CabinPassengerItem::operatePaper() {
    const ArmAngles a = anglesFor(passengerID);
    // Turned at once, without a tween; a passenger whose turnsForPaper is false keeps the arm as
    // it is.
    if (GameObject* armObject = arm(); armObject && a.turnsForPaper) armObject->setEulerAngles({0, 0, a.read});
    show(kPaperSheet.in(&gameObject()), true);
    co_await wait(kUseSeconds);
    show(kPaperSheet.in(&gameObject()), false);
    if (GameObject* armObject = arm()) armObject->setEulerAngles(startRotation);
    rest(kAfterUseMax);
}

void CabinPassengerItem::StopWishing() {
    setEnabled(false);
    // Clearing the item number makes a late drop match nothing. During the use of a supply both
    // tests are already false, so nothing is cleared.
    if (timeLeft != -1 || workingStatus) {
        workingStatus = false;
        timeLeft = -1;
        itemID = -1;
    }
}

}  // namespace aj
