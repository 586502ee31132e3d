/*
 * Runs the carousel game: up to two passengers at a time walk up, each asks for a bag in a speech
 * bubble, and the player drags the matching bag onto them. A passenger goes from SendToSlot
 * through WalkUp and ShowPopUp to a right drop, then through WalkBack to UpdateGame, which sends
 * in the next. A bag is a child of `bags` while it waits, a root while it rides and a child of the
 * passenger's grip once claimed. Names decide a match: ShowPopUp gives the body the wanted bag's
 * name, and the release compares it with the dragged picture's.
 */
#include "games/baggage/bag_claim_game_manager.h"

#include "interaction/character_layout.h"
#include "interaction/character_properties.h"
#include "interaction/end_of_game.h"
#include "interaction/id.h"
#include "interaction/opening_announcement.h"
#include "interaction/praise_burst.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {

// The parts the game moves, by their place in the scene (checked when it loads).
constexpr ChildRole kSpeechBubble{"speech bubble", 0, 2};
constexpr ChildRole kBodysBubble{"speech bubble", 2};  // from the body, the drop target
// Counted from the bubble, not from the passenger; kGrip likewise starts at the bag hand.
constexpr ChildRole kBubblePicture{"bubble picture", 0};
constexpr ChildRole kBagHand{"bag hand", 0, 1, 1, 2};  // under pose 1
constexpr ChildRole kGrip{"grip", 0};                  // in the bag hand

GameObject* speechBubble(const GameObject* chr) { return kSpeechBubble.in(chr); }

/// Where a claimed bag goes: pose 1 → bag hand → its first child.
GameObject* bagGrip(const GameObject* chr) { return kGrip.in(kBagHand.in(chr)); }

// The place SendToSlot wrote down: it gives the passenger's way back and the place its successor
// takes. Without CharacterProperties it is 0.
int32_t slotOf(const GameObject* chr) {
    const auto* props = chr ? chr->get<CharacterProperties>() : nullptr;
    return props ? props->slot : 0;
}

void setBoxEnabled(GameObject* o, bool on) {
    if (auto* box = o ? o->get<BoxCollider2D>() : nullptr) box->setEnabled(on);
}

// Negates the x scale, so a second call turns the object back.
void mirrorX(GameObject* o) {
    if (!o) return;
    Vec3 s = o->localScale();
    s.x = -s.x;
    o->setLocalScale(s);
}

}  // namespace

void BagClaimGameManager::awake() { startRoutine(Delay3()); }

void BagClaimGameManager::update() {
    InputChecker::update();
    // The launch clock stands still until EndTutorial sets pullBag; before that, Delay3's first
    // bag is the only one launched.
    if (!pullBag) return;
    timer += world().time().deltaTime;
    if (timer > kLaunchEverySeconds) {
        // Starts from zero instead of keeping the excess, so a long frame launches one bag and not
        // several.
        timer = 0;
        MoveTheBag();
    }
}

void BagClaimGameManager::playSound(int clip) {
    if (soundManager) soundManager->PlaySound(clip);
}

Routine BagClaimGameManager::Delay3() {
    co_await wait(kOpeningDelaySeconds);
    soundManager = gameObject().get<SoundManager>();
    announceOpening(soundManager, mik, 0);
    if (const std::vector<Vec3>* path = world().scenePath("bagPath")) bagPath = *path;
    else log().warning("bag claim: the scene has no path \"bagPath\"; no bag can ride");
    if (!characters.empty()) SendToSlot(characters[0], 1);
    // Index of the last passenger sent in; UpdateGame raises it before looking for the next. With
    // three passengers, the first to leave raises it to 2 and brings in characters[2], the second
    // raises it to 3 and sets gameover, and the third ends the game.
    charactersIndex = 1;
    if (characters.size() > 1) SendToSlot(characters[1], 2);
    else gameover = true;  // one passenger: it is also the last
    // The first bag is always the first child, so the tutorial finds it riding.
    if (bags && bags->childCount() > 0) LaunchBag(bags->child(0));
}

// Follows the same child paths that ShowPopUp and the release use, so a part moved in the scene is
// noticed here and not as a failed lookup during play.
void BagClaimGameManager::checkParts(NameCheck& n) const {
    for (const GameObject* p : characters) {
        n.roles("characters", p, {kSpeechBubble, kBagHand});
        n.role("characters", kSpeechBubble.in(p), kBubblePicture);
        n.role("characters", kBagHand.in(p), kGrip);
    }
    for (const GameObject* b : bagsCanClaim) n.role("bagsCanClaim", b, kBagPicture);
    if (bags)
        for (const GameObject* b : bags->children()) n.role("bags", b, kBagPicture);
}

// Places the passenger at the slot's start and walks it to the slot's final place. If either place
// is missing nothing changes, not even the stored slot. The slot number also serves as the sorting
// order.
void BagClaimGameManager::SendToSlot(GameObject* passenger, int32_t slot) {
    GameObject* from = startOf(slot);
    GameObject* to = finalOf(slot);
    if (!passenger || !from || !to) return;
    if (auto* props = passenger->get<CharacterProperties>()) props->slot = slot;
    if (auto* group = passenger->get<SortingGroup>()) group->sortingOrder = slot;
    passenger->setPosition(from->position());
    setPoseWalk(passenger, 1, true);
    startRoutine(WalkUp(*passenger, to->position()));
}

// A passenger walks up to the carousel, then asks for a bag.
Routine BagClaimGameManager::WalkUp(GameObject& passenger, Vec3 to) {
    // After the wait only this handle is used, not the reference; ShowPopUp returns at once when
    // it gets null.
    const Held<GameObject> who = &passenger;
    const TweenHandle walk = walkCharacter(&passenger, to, kWalkSeconds);
    if (co_await walk == Outcome::Completed) ShowPopUp(who);
}

// A passenger with its bag walks back; the next turn follows.
Routine BagClaimGameManager::WalkBack(GameObject& passenger, Vec3 to) {
    const Held<GameObject> who = &passenger;
    const TweenHandle walk = walkCharacter(&passenger, to, kWalkSeconds);
    if (co_await walk == Outcome::Completed) UpdateGame(who);
}

// A bag's lap on the carousel; at its end it goes back among the bags.
Routine BagClaimGameManager::RideTheCarousel(GameObject& bag) {
    const Held<GameObject> riding = &bag;
    const TweenHandle lap = movePath(bag, bagPath, {.speed = kRideSpeed, .ease = Ease::Linear});
    // The check matters when a bag is claimed in mid-lap: ReParentBag would take it out of its
    // owner's grip and back to the waiting bags.
    if (co_await lap == Outcome::Completed) ReParentBag(riding);
}

void BagClaimGameManager::BringTheCharacter(GameObject* character, Vec3 pos, const std::string& onCompleteFunction) {
    walkCharacter(*this, character, pos, kWalkSeconds, onCompleteFunction, character);
}

void BagClaimGameManager::MoveTheBag() {
    if (!bags || bags->childCount() == 0) return;
    // The upper end must be left out: with four bags waiting, the draw has to give 0 to 3. Riding
    // bags cannot be drawn, being no longer children of `bags`.
    const int at = world().random().range(0, static_cast<int>(bags->childCount()));
    LaunchBag(bags->child(static_cast<size_t>(at)));
}

void BagClaimGameManager::LaunchBag(GameObject* bag) {
    if (!bag || bag->childCount() == 0 || bagPath.empty()) return;
    // A bag whose picture sits at or below kHeldAwayY is not launched. That turn is lost, and
    // update draws afresh one interval later.
    if (kBagPicture.in(bag)->localPosition().y <= kHeldAwayY) {
        log().debug("1231231");
        return;
    }
    // Becoming a root takes the bag out of MoveTheBag's draw and puts it where stuckHintCue looks
    // for riding bags.
    bag->setParent(nullptr);
    bag->setPosition(bagPath.front());
    startRoutine(RideTheCarousel(*bag));
}

void BagClaimGameManager::ReParentBag(GameObject* bag) {
    if (bag) bag->setParent(bags);
}

// Makes a passenger who has arrived ask for a bag: picks one, shows its sprite in the bubble and
// opens the body as a drop target.
void BagClaimGameManager::ShowPopUp(GameObject* chr) {
    if (!chr) return;
    if (bagsCanClaim.empty()) {
        log().warning("bag claim: no bag left to ask for; the scene needs one per passenger");
        setPoseWalk(chr, 1, false);
        return;
    }
    size_t index = static_cast<size_t>(world().random().range(0, static_cast<int>(bagsCanClaim.size())));
    // The first passenger to ask starts the tutorial and gets entry 0 instead of a random one.
    // That bag's lap is paused so that the hand, which loops from the bag to the passenger, starts
    // from where the bag really is.
    if (!tuto1) {
        tuto1 = true;
        index = 0;
        tutoBag = bagsCanClaim[0];
        tutoChar = chr;
        if (GameObject* bag = tutoBag.get()) pauseTweens(*bag);
        if (anim) anim->setEnabled(false);
        if (hand && tutoBag) {
            hand->setPosition(tutoBag->position());
            moveTo(*hand, chr->position(),
                   {.speed = kHandSpeed, .ease = Ease::Linear, .loop = Loop::Restart, .ignoreTimeScale = true});
            hand->setActive(true);
        }
        // A bag already in the hand counts as the first pick-up: without this the carousel
        // would stay stopped for good once that bag is handed over.
        if (currentObject) EndTutorial();
    }
    GameObject* wanted = bagsCanClaim[index];
    GameObject* body = characterBody(chr);
    if (GameObject* bubble = speechBubble(chr)) {
        GameObject* picture = kBubblePicture.in(bubble);
        auto* shown = picture ? picture->get<SpriteRenderer>() : nullptr;
        GameObject* wantedPicture = kBagPicture.in(wanted);
        auto* bagPicture = wantedPicture ? wantedPicture->get<SpriteRenderer>() : nullptr;
        if (shown && bagPicture) shown->sprite = bagPicture->sprite;
        bubble->setActive(true);
    }
    if (body && wanted) {
        // This name is what the release and the hint compare with the name of a bag's picture, so
        // a bag and its picture must bear the same one.
        body->setName(wanted->name());
        setBoxEnabled(body, true);
    }
    // Off the list, so no later passenger asks for the same entry; the tutorial's entry 0 goes the
    // same way.
    bagsCanClaim.erase(bagsCanClaim.begin() + static_cast<std::ptrdiff_t>(index));
    setPoseWalk(chr, 1, false);
}

// Lets the paused bag ride on and starts the regular launches. It runs on each pick-up once tuto1
// is set, not just the first, so every step here must bear repeating.
void BagClaimGameManager::EndTutorial() {
    if (anim) anim->setEnabled(true);
    if (GameObject* bag = tutoBag.get()) resumeTweens(*bag);
    pullBag = true;
    if (hand) hand->setActive(false);
}

void BagClaimGameManager::OnPickUpHitGameObjectDetection(GameObject* hitGameObject) {
    if (idOf(hitGameObject) != IdValue::Pickable) return;
    PickUpGameObject(hitGameObject);
    // Before the first bubble there is no tutorial to end; a bag still held when it opens is dealt
    // with in ShowPopUp.
    if (tuto1) EndTutorial();
}

// Looks for a move that can be made now: a riding bag on screen whose name an asking passenger
// bears. A later passenger's visible bag wins over an earlier one's that is out of view. With no
// such bag the cue points at the first asking passenger, and with nobody asking it is empty.
HintCue BagClaimGameManager::stuckHintCue() {
    GameObject* waiting = nullptr;
    for (GameObject* passenger : characters) {
        GameObject* body = passenger && passenger->activeInHierarchy() ? characterBody(passenger) : nullptr;
        if (!offeredToTake(body)) continue;  // not asking
        waiting = waiting ? waiting : body;
        // Riding bags are roots; the waiting ones rest under `bags`.
        for (GameObject* root : world().roots()) {
            GameObject* picture = kBagPicture.in(root);
            if (picture && picture->name() == body->name() && idOf(picture) == IdValue::Pickable &&
                offeredToTake(picture) && onScreen(world(), *picture))
                return {picture, body->position(), hand};
        }
    }
    return waiting ? HintCue{waiting, std::nullopt, hand} : HintCue{};
}

// Anything but a drop target, or a target with another name, sends the bag back through
// ReleaseCurrentObject. A match hands it over for good, so that path clears currentObject itself.
void BagClaimGameManager::OnReleaseHitGameObjectDetection(GameObject* hitGameObject) {
    if (!currentObject) return;
    if (idOf(hitGameObject) != IdValue::DropTarget) {
        ReleaseCurrentObject();
        return;
    }
    log().debug("bag dropped on " + hitGameObject->name());
    if (hitGameObject->name() != currentObject->name()) {
        playSound(kFirstWrongSound + world().random().range(0, kSoundChoices));
        if (GameObject* passenger = hitGameObject->parent())
            if (GameObject* bubble = speechBubble(passenger))
                punchScale(*bubble, {0.06f, 0.06f, 0}, {.duration = 0.4f, .ignoreTimeScale = true});
        ReleaseCurrentObject();
        return;
    }
    GameObject* passenger = hitGameObject->parent();
    if (GameObject* bubble = kBodysBubble.in(hitGameObject)) bubble->setActive(false);
    // Closed at once, so the passenger no longer counts as asking while it walks away.
    setBoxEnabled(hitGameObject, false);
    GameObject* bag = currentObject->parent();
    // The lap has to stop before the bag changes parent, or it would go on moving the bag along
    // the carousel.
    if (bag) stopTweens(*bag);
    if (GameObject* grip = bagGrip(passenger); grip && bag) {
        bag->setParent(grip);
        bag->setLocalPosition({0, 0, 0});
        if (auto* sparkle = grip->get<ParticleBurst>()) sparkle->play();
        showPraise(world(), grip->position());
    }
    // The drag moved the picture, not the bag around it; back at its starting offset, it sits
    // properly in the grip.
    currentObject->setLocalPosition(currentObjectStartPos);
    mirrorX(characterPose(passenger, 1));
    if (GameObject* back = startOf(slotOf(passenger)); back && passenger) startRoutine(WalkBack(*passenger, back->position()));
    setPoseWalk(passenger, 1, true);
    currentObject = nullptr;
    playSound(kFirstRightSound + world().random().range(0, kSoundChoices));
}

// Runs when a passenger has walked off with its bag: hides it, then ends the game or fills its
// place.
void BagClaimGameManager::UpdateGame(GameObject* chr) {
    if (!chr) return;
    chr->setActive(false);
    // Set once nobody was left to send in, so the passenger that has just left was the last.
    if (gameover) {
        startRoutine(WaitEndGame());
        return;
    }
    ++charactersIndex;
    if (static_cast<size_t>(charactersIndex) >= characters.size()) {
        gameover = true;  // the passenger at the other place is the last one
        return;
    }
    GameObject* next = characters[static_cast<size_t>(charactersIndex)];
    // Mirrored as it walks in, so a bubble authored mirrored opens the right way round.
    mirrorX(speechBubble(next));
    // The successor takes the place just left, because the other one may still be occupied.
    SendToSlot(next, slotOf(chr));
}

Routine BagClaimGameManager::WaitEndGame() {
    return RunEndOfGame(*this, endingOf(Station::BagClaim), {gameCompCanvas, balon, loading, soundManager},
                        &disableInput);
}

}  // namespace aj
