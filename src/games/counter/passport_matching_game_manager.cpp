/*
 * Runs the passport desk as a chain of slides and stamp moves, each started when the one before
 * completes. ShowPassport brings in the passport, then the stamp panel, and only then does
 * ActivateInput open input and point the hand at the matching stamp. A drop is accepted when the
 * stamp and the page's target share a name. The stamp then rises, comes down and marks the page,
 * after which the panel slides away and the turn ends. An interrupted move stops its chain, so
 * later steps do not run.
 */
#include "games/counter/passport_matching_game_manager.h"

#include "games/counter/passenger_document.h"
#include "interaction/character_layout.h"
#include "interaction/id.h"
#include "interaction/praise_burst.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
// The parts the game reads, by their place in the scene (checked when it loads).
constexpr ChildRole kPageMark{"stamp mark", 0, 0};        // of a page: shown once stamped
constexpr ChildRole kStampBurst{"stamp burst", 0};        // of a stamp: spent at each use

const TweenDef deskTween(float seconds) { return {.duration = seconds, .ease = Ease::Linear, .ignoreTimeScale = true}; }
// A missing marker object yields the origin, so a piece sent there slides to (0, 0, 0) instead of
// dereferencing null.
Vec3 positionOf(const GameObject* o) { return o ? o->position() : Vec3{}; }
}  // namespace

PassportMatchingGameManager::PassportMatchingGameManager() {
    rules.walkSeconds = 4;
    rules.firstTurnWait = 5;
    rules.nextTurnWait = 2;
    rules.end = endingOf(Station::PassportControl);
}

void PassportMatchingGameManager::checkParts(NameCheck& n) const {
    for (const GameObject* page : passportSet) n.roles("passportSet", page, {kPageTarget, kPageMark});
}

// The passenger's ID counts from 1: ID 3 picks passportSet[2], and an ID outside the list gives
// null.
GameObject* PassportMatchingGameManager::currentPage() const { return documentFor(passportSet, currentCharacter()); }

// The body's drop to local height 0 runs beside the passport's slide and nothing waits for it.
// Without a passport object the chain never starts, so this path does not open input.
void PassportMatchingGameManager::ShowPassport() {
    GameObject* c = currentCharacter();
    setPoseWalk(c, 0, false);
    if (passport) startRoutine(Slide(*passport, passportFinal, &PassportMatchingGameManager::ShowStampsPanel));
    if (GameObject* body = characterBody(c))
        moveAxisTo(*body, Axis::Y, 0,
                   {.duration = kSettleSeconds, .ease = Ease::Linear, .space = Space::Local, .ignoreTimeScale = true});
}

void PassportMatchingGameManager::ShowStampsPanel() {
    // A stamp being dragged as the panel sets off is taken out of its parent, so that the slide
    // does not carry it away from the finger. The null test on frozenStamp_ keeps a second call
    // from overwriting the parent remembered for the first stamp.
    if (frozenStamp_ == nullptr && currentObject && objectOnMove) {
        frozenStamp_ = currentObject;
        frozenStampParent_ = currentObject->parent();
        frozenStamp_->setParent(nullptr);
    }
    if (stampPanel) startRoutine(Slide(*stampPanel, stampPanelFinal, &PassportMatchingGameManager::ActivateInput));
}

// A desk piece slides to `to`; once there, the next step of the turn.
Routine PassportMatchingGameManager::Slide(GameObject& piece, GameObject* to, void (PassportMatchingGameManager::*then)()) {
    // The handle is kept in a local for the await. `then` runs only on completion, so a cancelled
    // slide neither opens input nor moves the next piece.
    const TweenHandle slide = moveTo(piece, positionOf(to), deskTween(kSlideSeconds));
    if (co_await slide == Outcome::Completed) (this->*then)();
}

void PassportMatchingGameManager::ActivateInput() {
    if (frozenStamp_) {
        // The stamp may have been destroyed during the slide, and it goes back only if it had a
        // parent. Both pointers are cleared either way, which lets ShowStampsPanel freeze another
        // stamp later.
        if (!frozenStamp_->isDestroyed() && frozenStampParent_) frozenStamp_->setParent(frozenStampParent_);
        frozenStamp_ = frozenStampParent_ = nullptr;
    }
    TurnLifecycle::ActivateInput();
    // Sent from wherever it stood, the hand would start its loop on any stamp, often a wrong one.
    if (GameObject* stamp = matchingStamp()) ShowTutorialHand(stamp->position(), positionOf(stampBottomPosition));
    else ShowTutorialHand(positionOf(stampBottomPosition));
}

// Pairs by name, as the drop test does, and returns the first match among the panel's direct
// children. A stamp detached from the panel is therefore not found.
GameObject* PassportMatchingGameManager::matchingStamp() const {
    GameObject* page = currentPage();
    GameObject* target = kPageTarget.in(page);
    if (!target || !stampPanel) return nullptr;
    for (GameObject* stamp : stampPanel->children())
        if (stamp->name() == target->name()) return stamp;
    return nullptr;
}

HintCue PassportMatchingGameManager::stuckHintCue() {
    GameObject* stamp = matchingStamp();
    // While the panel slides, the stamp's position is still changing and would give the hand a
    // wrong starting point.
    if (!offeredToTake(stamp) || !stampPanel || isTweening(*stampPanel)) return {};
    return {stamp, positionOf(stampBottomPosition), hand};
}

void PassportMatchingGameManager::OnReleaseHitGameObjectDetection(GameObject* hitGameObject) {
    if (!currentObject) return;
    if (idOf(hitGameObject) != IdValue::DropTarget) {
        ReleaseCurrentObject();
        return;
    }
    // Being a drop target is not enough: the target's name must equal the stamp's. A wrong stamp
    // on a target gets a sound before going back, while a miss above goes back silently.
    if (hitGameObject->name() == currentObject->name()) {
        showPraise(world(), hitGameObject->position());
        StampAnimationToTopPoint(currentObject);  // held until PassportStampCompleted
        return;
    }
    playSound(kFirstWrongSound + world().random().range(0, kWrongSounds));
    ReleaseCurrentObject();
}

void PassportMatchingGameManager::StampAnimationToTopPoint(GameObject* stamp) {
    if (stamp) startRoutine(Stamp(*stamp));
}

// An accepted stamp: up, down onto the page (StampAnimationToTopDown), and the page is stamped.
Routine PassportMatchingGameManager::Stamp(GameObject& stamp) {
    // Kept across the awaits and handed to both later steps, each of which copes with a null
    // stamp.
    const Held<GameObject> held = &stamp;
    const TweenHandle up = moveTo(stamp, positionOf(stampTopPosition), deskTween(kStampStepSeconds));
    if (co_await up != Outcome::Completed) co_return;
    StampAnimationToTopDown(held);
    const TweenHandle down = stampDown_;  // a local: GCC 12 miscompiles awaiting a member in place
    if (co_await down == Outcome::Completed) PassportStampCompleted(held);
}

void PassportMatchingGameManager::StampAnimationToTopDown(GameObject* stamp) {
    // stampDown_ is how this method passes its tween to Stamp. Clearing it first keeps a null
    // stamp from leaving the previous stamp's tween there to be awaited.
    stampDown_ = {};
    if (!stamp) return;
    stampDown_ = moveTo(*stamp, positionOf(stampBottomPosition), deskTween(kStampStepSeconds));
    playSound(kStampSound);
    // Runs beside the downward move, so the praise is timed by the length of the stamp sound and
    // not by the animation.
    startRoutine(DelaySound());
}

Routine PassportMatchingGameManager::DelaySound() {
    co_await wait(clipLength(kStampSound));
    playSound(kFirstPraiseSound + world().random().range(0, kPraiseSounds));
}

void PassportMatchingGameManager::PassportStampCompleted(GameObject* stamp) {
    // Each use spends the stamp's first child: the burst stays behind where the stamp came down.
    if (GameObject* effect = kStampBurst.in(stamp)) {
        if (auto* burst = effect->get<ParticleBurst>()) burst->play();
        // Detached before the stamp is released, otherwise the burst would travel with the stamp.
        effect->setParent(nullptr);
    }
    if (GameObject* page = currentPage()) {
        GameObject* mark = kPageMark.in(page);
        // The mark appears by enabling its renderer, so its object must already be active to be
        // seen.
        if (auto* sr = mark ? mark->get<SpriteRenderer>() : nullptr) sr->setEnabled(true);
    }
    // Ends the hold that has lasted since the accepted drop. The panel's slide and the wait for
    // the next turn then run side by side.
    ReleaseCurrentObject();
    HideStampsPanel();
    startRoutine(WaitAndUpdateGame());
}

void PassportMatchingGameManager::HideStampsPanel() {
    if (stampPanel) startRoutine(Slide(*stampPanel, stampPanelStart, &PassportMatchingGameManager::DeactivateInput));
}

// Chains into HideStampsPanel, which ends in DeactivateInput. If the panel has already gone back,
// it is simply sent to the same place again.
void PassportMatchingGameManager::HidePassport() {
    if (passport) startRoutine(Slide(*passport, passportStart, &PassportMatchingGameManager::HideStampsPanel));
}

void PassportMatchingGameManager::UpdatePassportSet() {
    if (GameObject* page = currentPage()) page->setActive(true);
}

// Acts on whoever is current at the time of the call, so it has to run before the turn passes to
// the next passenger, or the old page stays visible.
void PassportMatchingGameManager::ResetPassportSet() {
    if (GameObject* page = currentPage()) page->setActive(false);
}

}  // namespace aj
