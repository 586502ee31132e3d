/*
 * Runs the weighing of bags as a chain of routines, where each step starts the next once its wait
 * or tween has completed: ride in, count, check, then either the basket or the ride off. A drop
 * enters the chain again at the count, so a heavy bag goes round count and check until it is light
 * enough. currentWeight is the true weight, and the text on the scale follows it. bagIndex picks
 * the bag for every step, so it moves on only in UpdateGame, after the ride off.
 */
#include "games/baggage/weight_check_game_manager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "games/baggage/weight.h"
#include "interaction/end_of_game.h"
#include "interaction/id.h"
#include "interaction/opening_announcement.h"
#include "interaction/praise_burst.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {
// The parts the game moves, by their place in the scene (checked when it loads).
constexpr ChildRole kContents{"contents", 0};           // of a bag: the things in it
constexpr ChildRole kLandingPoint{"landing point", 0};  // of the basket: where things land
// A marker the scene lacks counts as the world origin, so a move towards it still runs instead of
// reading through null.
Vec3 positionOf(const GameObject* o) { return o ? o->position() : Vec3{}; }
Vec3 uniform(float s) { return {s, s, s}; }
// Timed without the time scale, so these slides and pops keep their length in real seconds when
// game time is slowed or stopped.
TweenDef realTime(float seconds, Ease ease, TweenCall onComplete = {}) {
    return {.duration = seconds, .ease = ease, .ignoreTimeScale = true, .onComplete = std::move(onComplete)};
}
}  // namespace

void WeightCheckGameManager::awake() {
    soundManager = gameObject().get<SoundManager>();
    startRoutine(Delay());
    startRoutine(WaitAndStartTheGame(kFirstBagWait));
}

void WeightCheckGameManager::playSound(int clip) {
    if (soundManager) soundManager->PlaySound(clip);
}

// Null once the last bag has gone, because bagIndex then equals the size of the list; callers have
// to allow for that.
GameObject* WeightCheckGameManager::currentBag() const {
    return bagIndex >= 0 && static_cast<size_t>(bagIndex) < bags.size() ? bags[static_cast<size_t>(bagIndex)] : nullptr;
}

GameObject* WeightCheckGameManager::currentContents() const {
    GameObject* bag = currentBag();
    return kContents.in(bag);
}

void WeightCheckGameManager::checkParts(NameCheck& n) const {
    for (const GameObject* b : bags) n.role("bags", b, kContents);
    n.role("basket", basket, kLandingPoint);
}

Routine WeightCheckGameManager::Delay() {
    co_await wait(kOpeningDelaySeconds);
    announceOpening(soundManager, mik, 0);
}

Routine WeightCheckGameManager::WaitAndStartTheGame(float time) {
    // Starts at 1 to keep the landing point, child 0. The others are things dropped in during the
    // previous turn, which were made children of the basket and would otherwise show again with
    // the next bag.
    if (basket)
        for (size_t i = 1; i < basket->childCount(); ++i) basket->child(i)->setActive(false);
    // The upper bound is exclusive, hence the + 1: range(23, 26) gives 23, 24 or 25.
    currentWeight = world().random().range(kLightestStart, kHeaviestStart + 1);
    co_await wait(time);
    GameObject* bag = currentBag();
    if (!bag) {
        log().warning("weight check: no bag " + std::to_string(bagIndex) + " to weigh");
        co_return;
    }
    const TweenHandle ride = walkCharacter(bag, positionOf(bagCheckPos), kRideSeconds);
    // Only a ride that reached the scale starts the count; one cut short ends the turn's chain
    // here.
    if (co_await ride == Outcome::Completed) ShowTheWeight();
}

void WeightCheckGameManager::MoveTheObject(GameObject* character, Vec3 pos, const std::string& onCompleteFunction) {
    walkCharacter(*this, character, pos, kRideSeconds, onCompleteFunction);
}

void WeightCheckGameManager::ShowTheWeight() { startRoutine(WaitAndShowTheWeight(kCountWait)); }

bool WeightCheckGameManager::readReading(int& out) const {
    if (!weightText) return false;
    const std::string& s = weightText->text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

Routine WeightCheckGameManager::WaitAndShowTheWeight(float time) {
    // Raised once per count and lowered once: below if the tween did not complete, otherwise in
    // WaitAndCheck, on whichever branch it takes. A new exit from either routine must lower it
    // too, or ActivateInput would refuse for good.
    ++countsRunning_;
    co_await wait(time);
    int shown = 0;
    if (!readReading(shown)) {
        // Only a scene can put anything else there; count from 0 rather than stall the turn.
        log().warning("weight check: the reading does not hold a whole number; counting from 0");
    }
    TweenResult counted = TweenResult::Ended;
    if (weightText) {
        // Started in a statement of its own: the tween's description must not live across the
        // suspension (GCC 12 mishandles such temporaries in a co_await expression).
        const TweenHandle count =
            valueTo(weightText->gameObject(), static_cast<float>(shown), static_cast<float>(currentWeight),
                    {.duration = kCountSeconds, .onUpdate = {&gameObject(), "UpdateWeightText"}});
        counted = co_await count;
    }
    if (counted == TweenResult::Completed) CheckCompleted();
    else --countsRunning_;  // replaced by a later count, which decides instead
}

// Rounds to the nearest whole number, so the text stays readable by readReading, where the next
// count starts: 21.6 shows as 22.
void WeightCheckGameManager::UpdateWeightText(float val) { showReading(static_cast<int>(std::lround(val))); }

void WeightCheckGameManager::showReading(int value) {
    if (!weightText) return;
    weightText->text = std::to_string(value);
    // Uses the same limit as the check, so the colour changes as the count passes from 21 to 20.
    const Color& c = value > kMostThatPasses ? heavyColor : lightColor;
    if (c.a > 0) weightText->color = c;
}

void WeightCheckGameManager::CheckCompleted() { startRoutine(WaitAndCheck(kCheckWait)); }

Routine WeightCheckGameManager::WaitAndCheck(float time) {
    co_await wait(time);
    // Tests the true weight, not the text. A bag of 24 that loses a thing of 3 is at 21 and stays;
    // losing 1 more brings it to 20 and it passes.
    if (currentWeight > kMostThatPasses) {
        --countsRunning_;
        ShowTheObjects();
        co_return;
    }
    co_await wait(kPassPause);
    --countsRunning_;
    showReading(0);
    // Reaches only the things left in the bag; those in the basket are no longer children of the
    // contents.
    if (GameObject* contents = currentContents())
        for (GameObject* thing : contents->children())
            scaleTo(*thing, uniform(0), realTime(kShrinkSeconds, Ease::Linear));
    HideBasketPanel();
    const TweenHandle rideOff = walkCharacter(currentBag(), positionOf(bagCheckFinalPos), kRideSeconds);
    // range(0, 3) gives 0 to 2, so the clip is 2, 3 or 4.
    playSound(kFirstPraiseSound + world().random().range(0, kPraiseSounds));
    if (passSparkle) passSparkle->play();
    if (co_await rideOff == Outcome::Completed) UpdateGame();
}

void WeightCheckGameManager::ShowTheObjects() {
    ShowBasketPanel();
    GameObject* contents = currentContents();
    if (!contents) return;
    contents->setActive(true);
    for (GameObject* thing : contents->children())
        scaleTo(*thing, uniform(thing->localScale().z), realTime(kPopSeconds, Ease::Spring));
}

void WeightCheckGameManager::ShowBasketPanel() {
    // Runs after every heavy check, even with the basket already in place, because its arrival is
    // what opens input again.
    if (basket) startRoutine(SlideTheBasket(basketFinalPos, true));
}

void WeightCheckGameManager::HideBasketPanel() {
    if (basket) startRoutine(SlideTheBasket(basketStartPos, false));
}

// The basket slides in (input opens once it is there) or out (input closes).
Routine WeightCheckGameManager::SlideTheBasket(GameObject* to, bool in) {
    const TweenHandle slide = moveTo(*basket, positionOf(to), realTime(kBasketSeconds, Ease::Linear));
    // A slide that was cut short must not touch input; the slide that replaced it decides.
    if (co_await slide != Outcome::Completed) co_return;
    if (in) ActivateInput();
    else DeactivateInput();
}

void WeightCheckGameManager::ActivateInput() {
    // The first bag's basket can be reached while it slides in; a drop then is still being
    // counted when it arrives, and that count's check opens input again if the bag stays heavy.
    if (countsRunning_ > 0) return;
    disableInput = false;
    // tutoDone is set by the first pick-up, not here, so the hand comes back with each opening
    // until a thing has been taken.
    if (tutoDone() || !hand || !basket) return;
    moveTo(*hand, basket->position(),
           {.speed = kHandSpeed, .ease = Ease::Linear, .loop = Loop::Restart, .ignoreTimeScale = true});
    hand->setActive(true);
}

HintCue WeightCheckGameManager::stuckHintCue() {
    GameObject* contents = currentContents();
    // No hint while the basket moves, since the hand would be sent to a place the basket is
    // leaving.
    if (!basket || isTweening(*basket) || !contents || !contents->activeSelf()) return {};
    for (GameObject* thing : contents->children())
        if (idOf(thing) == IdValue::Pickable && offeredToTake(thing)) return {thing, basket->position(), hand};
    return {};
}

void WeightCheckGameManager::OnPickUpHitGameObjectDetection(GameObject* hitGameObject) {
    if (idOf(hitGameObject) != IdValue::Pickable) return;
    PickUpGameObject(hitGameObject);
    if (!tutoDone()) {
        tutoDone() = true;
        if (hand) hand->setActive(false);
    }
}

void WeightCheckGameManager::OnReleaseHitGameObjectDetection(GameObject* hitGameObject) {
    if (!currentObject) return;
    if (idOf(hitGameObject) != IdValue::DropTarget) {
        ReleaseCurrentObject();
        return;
    }
    GameObject& thing = *currentObject;
    playSound(kDropSound);
    disableInput = true;
    // Taken off before the count starts, so the count heads for the new weight. A thing without a
    // Weight changes nothing, but the count and check still run and open input again.
    if (const auto* weight = thing.get<Weight>()) currentWeight -= weight->w;
    startRoutine(WaitAndShowTheWeight(kCountWait));
    // Moving it under the basket takes it out of the contents, so later pops and shrinking pass it
    // by, and it travels with the basket. The scale below is read after this, as it is relative to
    // the new parent.
    thing.setParent(hitGameObject, true);
    if (auto* sr = thing.get<SpriteRenderer>()) sr->sortingOrder = kInBasketSortingOrder;
    moveTo(thing, positionOf(kLandingPoint.in(basket)), {.duration = kIntoBasketSeconds});
    scaleTo(thing, uniform(thing.localScale().x / kInBasketShrink), {.duration = kIntoBasketSeconds});
    if (dropSparkle) dropSparkle->play();
    showPraise(world(), positionOf(kLandingPoint.in(basket)));
    // Its collider stays off: a thing in the basket is out of play for good.
    currentObject = nullptr;
}

void WeightCheckGameManager::UpdateGame() {
    // With four bags, the fourth ride off moves the index from 3 to 4 and starts the ending; any
    // further call stops here, so the ending starts once.
    if (static_cast<size_t>(bagIndex) >= bags.size()) return;  // the ending already runs
    ++bagIndex;
    if (static_cast<size_t>(bagIndex) == bags.size()) startRoutine(WaitEndGame());
    else startRoutine(WaitAndStartTheGame(kNextBagWait));
}

Routine WeightCheckGameManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::WeightCheck), {gameCompCanvas, balon, loading, soundManager},
                        &disableInput);
}

}  // namespace aj
