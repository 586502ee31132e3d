#include "games/baggage/security_check_game_manager.h"

#include <string>

#include "interaction/character_layout.h"
#include "interaction/character_mix.h"
#include "interaction/character_properties.h"
#include "interaction/end_of_game.h"
#include "interaction/id.h"
#include "interaction/opening_announcement.h"
#include "interaction/praise_burst.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
const TweenDef kBasketSlide{
    .duration = SecurityCheckGameManager::kBasketSeconds, .ease = Ease::Linear, .ignoreTimeScale = true};

// A missing marker yields the zero vector, so whatever was headed there goes to the world origin
// instead of dereferencing null.
Vec3 positionOf(const GameObject* o) { return o ? o->position() : Vec3{}; }

// The parts the screening moves, by their place in the scene (checked when it loads).
constexpr ChildRole kBagHand{"bag hand", 0, 1, 1, 2};  // under pose 1
constexpr ChildRole kCarriedBag{"bag", 0};                // in the bag hand
constexpr ChildRole kForbiddenThings{"forbidden things", 0, 2};
constexpr ChildRole kFirstForbiddenThing{"the tutorial's forbidden thing", 0, 2, 0};
constexpr ChildRole kXrayOverlay{"x-ray overlay", 0, 3};
constexpr ChildRole kXrayView{"x-ray view", 0};  // in the bag picture
constexpr ChildRole kXrayViewSecond{"second x-ray view", 1};
constexpr ChildRole kTrayFront{"tray front", 0};
constexpr ChildRole kSweepEnd{"sweep end", 1};  // beside the sweeping bar

GameObject* bagPicture(const GameObject* bag) { return SecurityCheckGameManager::kBagPicture.in(bag); }

void setActive(GameObject* o, bool active) {
    if (o) o->setActive(active);
}

/// The x-ray view of a bag: its picture's first two children.
void showBagContents(GameObject* picture, bool shown) {
    if (!picture) return;
    setActive(kXrayView.in(picture), shown);
    setActive(kXrayViewSecond.in(picture), shown);
}

void setColor(GameObject* o, Color c) {
    if (auto* sr = o ? o->get<SpriteRenderer>() : nullptr) sr->color = c;
}

void setSortingOrder(GameObject* o, int order) {
    if (auto* sr = o ? o->get<SpriteRenderer>() : nullptr) sr->sortingOrder = order;
}

}  // namespace

void SecurityCheckGameManager::awake() {
    soundManager = gameObject().get<SoundManager>();
    MixTheCharacters();
    // Recorded before any sweep has moved the bar; every scan starts again from this position.
    if (animationBar) barStart_ = animationBar->localPosition();
    startRoutine(Delay());
}

void SecurityCheckGameManager::MixTheCharacters() {
    characters = holdEach(mixCharacters(charactersParentObject, world().random()));
}

// Gives null once the index has passed the last passenger, so callers have to allow for no
// passenger.
GameObject* SecurityCheckGameManager::currentCharacter() const {
    return charactersIndex >= 0 && static_cast<size_t>(charactersIndex) < characters.size()
               ? characters[static_cast<size_t>(charactersIndex)]
               : nullptr;
}

GameObject* SecurityCheckGameManager::bagHandOf(const GameObject* character) { return kBagHand.in(character); }

GameObject* SecurityCheckGameManager::forbiddenHolderOf(const GameObject* character) {
    return kForbiddenThings.in(character);
}

GameObject* SecurityCheckGameManager::xrayOverlayOf(const GameObject* character) { return kXrayOverlay.in(character); }

void SecurityCheckGameManager::checkParts(NameCheck& n) const {
    if (charactersParentObject)
        for (const GameObject* p : charactersParentObject->children()) {
            n.roles("charactersParentObject", p, {kBagHand, kForbiddenThings, kFirstForbiddenThing, kXrayOverlay});
            const GameObject* carried = kCarriedBag.in(kBagHand.in(p));
            n.role("charactersParentObject", kBagHand.in(p), kCarriedBag);
            n.role("charactersParentObject", carried, kBagPicture);
            n.roles("charactersParentObject", kBagPicture.in(carried), {kXrayView, kXrayViewSecond});
        }
    n.role("basket", basket, kTrayFront);
    if (animationBar) n.role("animationBar", animationBar->parent(), kSweepEnd);
}

void SecurityCheckGameManager::playSound(int clip) {
    if (soundManager) soundManager->PlaySound(clip);
}

// Sets the bag's and the passenger's lamps as a pair; the scan lights them one by one instead,
// since it has a separate result for each.
void SecurityCheckGameManager::SetLamps(bool red, bool green) {
    setActive(bagRedLight, red);
    setActive(characterRedLight, red);
    setActive(bagGreenLight, green);
    setActive(characterGreenLight, green);
}

Routine SecurityCheckGameManager::Delay() {
    co_await wait(kOpeningDelaySeconds);
    announceOpening(soundManager, mik, 0);
    // The announcement stays outside the turn routine because UpdateGame restarts that routine for
    // each later passenger.
    startRoutine(WaitAndStartGame());
}

Routine SecurityCheckGameManager::WaitAndStartGame() {
    if (basket) {
        // What the last passenger gave up goes; the first child is the tray's own.
        for (size_t i = 1; i < basket->childCount(); ++i) basket->child(i)->setActive(false);
    }
    SetLamps(false, false);
    bagGotIllegalObjects = bringTheBasket = characterGotIllegalObjects = false;
    bagIllegalObjectCount = characterIllegalObjectCount = currentIllegalObjectCount = 0;
    co_await wait(kTurnStartSeconds);
    GameObject* passenger = currentCharacter();
    if (!passenger) co_return;
    // The walk in: to the belt, where the bag is put down, then on to the arch.
    showPose(passenger, 1);
    setPoseWalk(passenger, 1, true);
    const TweenHandle toBelt = walkCharacter(passenger, positionOf(bagReleasePosition), kWalkSeconds);
    if (co_await toBelt != Outcome::Completed) co_return;
    ReleaseTheBag();
    const TweenHandle toArch = walkCharacter(currentCharacter(), positionOf(characterEnterPosition), kWalkSeconds);
    if (co_await toArch != Outcome::Completed) co_return;
    co_await WaitAndPassTheCharacterAndBag(kStandSeconds);
}

void SecurityCheckGameManager::BringTheCharacter(GameObject* character, Vec3 pos,
                                                 const std::string& onCompleteFunction) {
    // No argument goes with the callback, so the methods named here find their passenger through
    // currentCharacter(). The bag is moved with this method too.
    walkCharacter(*this, character, pos, kWalkSeconds, onCompleteFunction);
}

void SecurityCheckGameManager::ReleaseTheBag() {
    GameObject* passenger = currentCharacter();
    GameObject* bagHand = bagHandOf(passenger);
    GameObject* carried = kCarriedBag.in(bagHand);
    if (carried) {
        bagScaleInHand_ = carried->localScale();
        carried->setParent(nullptr, true);
        carried->setEulerAngles({0, 0, 0});
        carried->setPosition(positionOf(bagReleasePositionForBag));
        setSortingOrder(bagPicture(carried), kBagOnBeltOrder);
    } else {
        log().warning("security check: " + (passenger ? passenger->path() : std::string("no passenger")) +
                      " carries no bag");
    }
    bag = carried;
    showPose(passenger, 0);
    setPoseWalk(passenger, 0, true);
}

// Lets a walk's completion, which passes no argument, start a routine that needs a duration.
void SecurityCheckGameManager::PassBagAndCharacter() { startRoutine(WaitAndPassTheCharacterAndBag(kStandSeconds)); }

Routine SecurityCheckGameManager::WaitAndPassTheCharacterAndBag(float time) {
    Held<GameObject> passengerHeld = currentCharacter();
    showPose(passengerHeld.get(), 0);
    setPoseWalk(passengerHeld.get(), 0, false);
    co_await wait(time);
    GameObject* passenger = passengerHeld.get();
    showPose(passenger, 0);
    setPoseWalk(passenger, 0, true);
    if (GameObject* b = bag.get()) {
        const float s = kBagRideScale;
        scaleTo(*b, {s, s, s}, {.duration = kWalkSeconds, .ease = Ease::Linear, .ignoreTimeScale = true});
        if (bant) bant->setEnabled(true);
        startRoutine(RideTheBelt(*b));
        startRoutine(WaitAndUpdateLayer(kLayerSeconds, b));
    }
    const TweenHandle toScan = walkCharacter(passenger, positionOf(characterStopPosition), kWalkSeconds);
    startRoutine(WaitAndUpdateLayerChar(kLayerSeconds, characterBody(passenger)));
    if (co_await toScan == Outcome::Completed) CheckForIllegalObjectsForBag();
}

// The bag rides the belt to where it is picked up; the belt stops under it.
Routine SecurityCheckGameManager::RideTheBelt(GameObject& b) {
    const TweenHandle ride = walkCharacter(&b, positionOf(bagPickUpPosition), kWalkSeconds);
    if (co_await ride == Outcome::Completed) StopBant();
}

void SecurityCheckGameManager::StopBant() {
    if (bant) bant->setEnabled(false);
}

Routine SecurityCheckGameManager::WaitAndUpdateLayer(float time, GameObject* obj) {
    Held<GameObject> held = obj;
    co_await wait(time);
    if (GameObject* o = held.get()) setSortingOrder(bagPicture(o), kBagRidingOrder);
}

// Takes the body but changes the sorting group on its parent, which moves the whole passenger in
// the drawing order rather than one sprite.
Routine SecurityCheckGameManager::WaitAndUpdateLayerChar(float time, GameObject* obj) {
    Held<GameObject> held = obj;
    co_await wait(time);
    GameObject* o = held.get();
    if (auto* group = o && o->parent() ? o->parent()->get<SortingGroup>() : nullptr)
        group->sortingOrder = kScreenedPassengerOrder;
}

void SecurityCheckGameManager::CheckForIllegalObjectsForBag() {
    // Every bag and every passenger carries something that may not fly.
    GameObject* picture = bagPicture(bag.get());
    bagIllegalObjectCount = picture ? static_cast<int32_t>(picture->childCount()) : 0;
    bagGotIllegalObjects = true;
    GameObject* holder = forbiddenHolderOf(currentCharacter());
    characterIllegalObjectCount = holder ? static_cast<int32_t>(holder->childCount()) : 0;
    tutoObject = kFirstForbiddenThing.in(currentCharacter());
    characterGotIllegalObjects = true;
    startRoutine(WaitAndCheckCharacterAndBag(0));
}

Routine SecurityCheckGameManager::WaitAndCheckCharacterAndBag(float) {
    Held<GameObject> passengerHeld = currentCharacter();
    if (animationBar) {
        // Each sweep starts from the top: the last one was cut off wherever it stood.
        animationBar->setLocalPosition(barStart_);
        const GameObject* sweepParent = animationBar->parent();
        const GameObject* sweepEnd = kSweepEnd.in(sweepParent);
        const float endY = sweepEnd ? sweepEnd->localPosition().y : barStart_.y;
        moveAxisTo(*animationBar, Axis::Y, endY,
                   {.duration = kSweepSeconds,
                    .ease = Ease::Linear,
                    .loop = Loop::PingPong,
                    .space = Space::Local,
                    .ignoreTimeScale = true});
        animationBar->setActive(true);
    }
    showPose(passengerHeld.get(), 0);
    setPoseWalk(passengerHeld.get(), 0, false);
    co_await wait(kScanSeconds);

    if (animationBar) {
        stopTweens(*animationBar);
        animationBar->setActive(false);
    }
    GameObject* passenger = passengerHeld.get();
    if (characterGotIllegalObjects) {
        setActive(forbiddenHolderOf(passenger), true);
        setActive(xrayOverlayOf(passenger), true);
        setActive(characterRedLight, true);
        bringTheBasket = true;
    } else {
        setActive(characterGreenLight, true);
    }
    if (bagGotIllegalObjects) {
        setActive(bagRedLight, true);
        GameObject* picture = bagPicture(bag.get());
        setColor(picture, fadeBlackColor);
        showBagContents(picture, true);
        bringTheBasket = true;
    } else {
        setActive(bagGreenLight, true);
    }
    // What is shown may be taken at once, in every turn as in the first: a finger reaching for
    // it while the tray still slides in would otherwise find it stuck.
    if (bringTheBasket) disableInput = false;
    co_await wait(kAlarmSeconds);
    if (bringTheBasket) {
        playSound(kAlarmSound);
        ActivateTheBasket();
    }
}

void SecurityCheckGameManager::ActivateTheBasket() {
    if (basket) startRoutine(SlideTheBasket(basketFinalPosition, true));
}

void SecurityCheckGameManager::DeactivateTheBasket() {
    if (basket) startRoutine(SlideTheBasket(basketStartPosition, false));
}

// The tray slides in (input opens once it is there) or out (input closes).
Routine SecurityCheckGameManager::SlideTheBasket(GameObject* to, bool in) {
    const TweenHandle slide = moveTo(*basket, positionOf(to), kBasketSlide);
    if (co_await slide != Outcome::Completed) co_return;
    if (in) ActivateInput();
    else DeactivateInput();
}

void SecurityCheckGameManager::ActivateInput() {
    InputGate::ActivateInput();
    if (tutoDone() || !hand) return;
    if (GameObject* first = tutoObject.get()) hand->setPosition(first->position());
    moveTo(*hand, positionOf(basket),
           {.speed = kHandSpeed, .ease = Ease::Linear, .loop = Loop::Restart, .ignoreTimeScale = true});
    hand->setActive(true);
}

GameObject* SecurityCheckGameManager::nextForbiddenThing(bool (*takeable)(const GameObject*)) const {
    auto take = [takeable](const GameObject* o) { return idOf(o) == IdValue::Pickable && takeable(o); };
    if (GameObject* holder = forbiddenHolderOf(currentCharacter()))
        for (GameObject* thing : holder->children())
            if (take(thing)) return thing;
    if (const GameObject* picture = bagPicture(bag.get()))
        for (const GameObject* pocket : picture->children())
            for (GameObject* thing : pocket->children())
                if (take(thing)) return thing;
    return nullptr;
}

HintCue SecurityCheckGameManager::stuckHintCue() {
    GameObject* tray = basket.get();
    if (!tray || isTweening(*tray)) return {};
    GameObject* thing = nextForbiddenThing(offeredToTake);
    return thing ? HintCue{thing, tray->position(), hand} : HintCue{};
}

void SecurityCheckGameManager::OnPickUpHitGameObjectDetection(GameObject* hitGameObject) {
    if (idOf(hitGameObject) != IdValue::Pickable) return;
    PickUpGameObject(hitGameObject);
    if (!tutoDone()) {
        tutoDone() = true;
        setActive(hand, false);
    }
}

void SecurityCheckGameManager::OnReleaseHitGameObjectDetection(GameObject* hitGameObject) {
    GameObject* thing = currentObject;
    if (!thing) return;
    if (idOf(hitGameObject) != IdValue::DropTarget || !basket) {
        ReleaseCurrentObject();
        return;
    }
    thing->setParent(basket, true);
    ++currentIllegalObjectCount;
    moveTo(*thing, {0, 0, 0},
           {.duration = kIntoBasketSeconds, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true});
    const float k = thing->lossyScale().x / kDroppedShrink;
    scaleTo(*thing, {k, k, k}, {.duration = 1});
    setSortingOrder(thing, kDroppedOrder);  // its collider stays off: it is out of play
    if (GameObject* front = kTrayFront.in(basket)) {
        if (auto* sparkle = front->get<ParticleBurst>()) sparkle->play();
        showPraise(world(), front->position());
    }
    if (bagIllegalObjectCount + characterIllegalObjectCount == currentIllegalObjectCount)
        EndTheScreening(currentCharacter());
    currentObject = nullptr;
    playSound(kDropSound);
}

// Uses `basket` without a null test; the release handler has checked it before calling.
void SecurityCheckGameManager::EndTheScreening(GameObject* passenger) {
    moveTo(*basket, positionOf(basketStartPosition), {.duration = kBasketSeconds});
    // Closed at once so nothing is picked up while the tray leaves; the next tray's arrival opens
    // input again.
    disableInput = true;
    // All clear: the lamps turn green for the walk off.
    SetLamps(false, true);
    GameObject* picture = bagPicture(bag.get());
    setColor(picture, kWhite);
    setActive(forbiddenHolderOf(passenger), false);
    setActive(xrayOverlayOf(passenger), false);
    showBagContents(picture, false);
    // Back to pose 1, whose hand is about to receive the bag.
    showPose(passenger, 1);
    setPoseWalk(passenger, 1, true);
    ReturnTheCharacter(passenger);
    // This delay must be shorter than the walk off: the routine looks up currentCharacter() after
    // waiting, and UpdateGame advances the index when the walk ends. A longer delay would put the
    // bag in the next passenger's hand.
    startRoutine(WaitAndGetTheBag(kGetTheBagSeconds));
}

void SecurityCheckGameManager::ReturnTheCharacter(GameObject* character) {
    if (character) startRoutine(WalkOut(*character));
}

// The walk out past the lamps; the next passenger's turn follows.
Routine SecurityCheckGameManager::WalkOut(GameObject& character) {
    const TweenHandle walk = walkCharacter(&character, positionOf(characterFinalPosition), kWalkSeconds);
    if (co_await walk == Outcome::Completed) UpdateGame();
}

Routine SecurityCheckGameManager::WaitAndGetTheBag(float time) {
    co_await wait(time);
    GameObject* b = bag.get();
    log().debug("security check: bag back in hand: " + (b ? b->path() : std::string("none")));
    GameObject* bagHand = bagHandOf(currentCharacter());
    if (!b || !bagHand) co_return;
    b->setParent(bagHand, true);
    const auto* props = b->get<CharacterProperties>();
    // The bag's own properties supply its place in the hand; without them it sits at the hand's
    // origin.
    b->setLocalPosition(props ? props->localStartPos : Vec3{});
    b->setLocalEulerAngles({0, 0, 0});
    // Carried at the size it was carried in with, not the size it grew to on the belt.
    b->setLocalScale(bagScaleInHand_);
}

void SecurityCheckGameManager::UpdateGame() {
    if (static_cast<size_t>(charactersIndex) >= characters.size()) return;  // the end already runs
    // Hidden before the increment, because currentCharacter() depends on the index. With three
    // passengers the index goes 1, 2, 3, and reaching 3 starts the ending.
    setActive(currentCharacter(), false);
    ++charactersIndex;
    if (static_cast<size_t>(charactersIndex) == characters.size()) startRoutine(WaitEndGame());
    else startRoutine(WaitAndStartGame());
}

Routine SecurityCheckGameManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::SecurityCheck), {gameCompCanvas, balon, loading, soundManager},
                        &disableInput);
}

// Bounces the body, not the passenger's root, so the up-and-down motion doesn't disturb a walk
// that moves the root.
void SecurityCheckGameManager::BounceTheCharacter(GameObject* character) {
    if (GameObject* body = characterBody(character))
        moveAxisTo(*body, Axis::Y, kBounceHeight,
                   {.duration = kBounceSeconds,
                    .ease = Ease::Linear,
                    .loop = Loop::PingPong,
                    .space = Space::Local,
                    .ignoreTimeScale = true});
}

// Settles at local y 0 rather than at a remembered height, so this suits bodies whose resting
// local y is 0.
void SecurityCheckGameManager::StopBounce(GameObject* chr) {
    if (GameObject* body = characterBody(chr))
        moveAxisTo(*body, Axis::Y, 0,
                   {.duration = kBounceSeconds, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true});
}

}  // namespace aj
