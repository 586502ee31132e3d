#include "games/counter/check_in_game_manager.h"

#include "games/counter/passenger_document.h"
#include "interaction/character_walk.h"
#include "interaction/id.h"
#include "interaction/praise_burst.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {
constexpr const char* kMachineName = "makina";

// A ticket's badge that says it has been through the machine (checked when the scene loads).
constexpr ChildRole kDoneBadge{"done badge", 0};

TweenDef ticketTween(float seconds) { return {.duration = seconds, .ease = Ease::Linear, .ignoreTimeScale = true}; }
Vec3 uniform(float s) { return {s, s, s}; }
}  // namespace

CheckInGameManager::CheckInGameManager() {
    rules.walkSeconds = 3;
    rules.firstTurnWait = 4;
    rules.nextTurnWait = 2;
    rules.end = endingOf(Station::CheckIn);
}

void CheckInGameManager::checkParts(NameCheck& n) const {
    for (const GameObject* ticket : passportSet) n.role("passportSet", ticket, kDoneBadge);
}

GameObject* CheckInGameManager::currentTicket() const { return documentFor(passportSet, currentCharacter()); }

void CheckInGameManager::ShowTicket() {
    UpdatePassportSet();
    disableInput = false;
}

void CheckInGameManager::UpdatePassportSet() {
    GameObject* ticket = currentTicket();
    if (!ticket) return;
    scaleTo(*ticket, uniform(kTicketScale), ticketTween(kPopSeconds));
    if (machine) ShowTutorialHand(machine->position());
}

HintCue CheckInGameManager::stuckHintCue() {
    GameObject* ticket = currentTicket();
    if (!machine || !offeredToTake(ticket)) return {};
    return {ticket, machine->position(), hand};
}

void CheckInGameManager::OnReleaseHitGameObjectDetection(GameObject* hitGameObject) {
    if (!currentObject) return;
    if (idOf(hitGameObject) != IdValue::DropTarget || hitGameObject->name() != kMachineName) {
        ReleaseCurrentObject();
        return;
    }
    playPraiseBurst(praise);
    // Accepted: the ticket stays the held object until ResetBilet, so presses wait meanwhile.
    GameObject& ticket = *currentObject;
    scaleTo(ticket, uniform(kTicketInMachineScale), ticketTween(kPopSeconds));
    rotateTo(ticket, {0, 0, 90}, ticketTween(kTurnSeconds));
    ticketStep_ = checkMakinapos2 ? walkCharacter(&ticket, checkMakinapos2->position(), kTicketStepSeconds) : TweenHandle{};
    startRoutine(PostTheTicket());
}

// The accepted ticket's way, each step a walk the one before started: to the slot, in, the
// check inside, out, home; then the passenger leaves. A step that cannot finish ends the way.
Routine CheckInGameManager::PostTheTicket() {
    // Each step awaited from a local: GCC 12 miscompiles awaiting a member in place.
    const TweenHandle toSlot = ticketStep_;
    if (co_await toSlot != Outcome::Completed) co_return;
    Animation();
    const TweenHandle in = ticketStep_;
    if (co_await in != Outcome::Completed) co_return;
    co_await WaitCheck2(kCheckSeconds);
    const TweenHandle out = ticketStep_;
    if (co_await out != Outcome::Completed) co_return;
    ResetBilet();
    const TweenHandle home = ticketStep_;
    if (co_await home != Outcome::Completed) co_return;
    co_await WaitAndUpdateGame();
}

void CheckInGameManager::Animation() {
    ticketStep_ = {};
    if (!currentObject) return;
    if (auto* sr = currentObject->get<SpriteRenderer>()) sr->sortingOrder = kInMachineSortingOrder;
    if (checkMakinapos) ticketStep_ = walkCharacter(currentObject, checkMakinapos->position(), kTicketStepSeconds);
}

void CheckInGameManager::WaitCheck() { startRoutine(WaitCheck2(kCheckSeconds)); }

Routine CheckInGameManager::WaitCheck2(float time) {
    co_await wait(time);
    if (green) green->setActive(true);
    // This only starts the 1 s way out and returns, so the light, the sound and the ticket's move
    // begin together.
    Animation2();
    playSound(kAcceptedSound);
    startRoutine(DelaySound());
}

void CheckInGameManager::Animation2() {
    ticketStep_ = currentObject && checkMakinapos2
                      ? walkCharacter(currentObject, checkMakinapos2->position(), kTicketStepSeconds)
                      : TweenHandle{};
}

Routine CheckInGameManager::DelaySound() {
    co_await wait(clipLength(kAcceptedSound));
    // The upper end of the range is left out: a draw of 0, 1 or 2 gives sound 4, 5 or 6.
    playSound(kFirstPraiseSound + world().random().range(0, kPraiseSounds));
}

void CheckInGameManager::ResetBilet() {
    if (green) green->setActive(false);
    if (currentObject) {
        GameObject& ticket = *currentObject;
        // The ticket coming back out would look like a new one to post; its badge says it is done.
        if (GameObject* done = kDoneBadge.in(&ticket)) done->setActive(true);
        scaleTo(ticket, uniform(kTicketScale), ticketTween(kPopSeconds));
        rotateTo(ticket, {0, 0, 0}, ticketTween(kTurnSeconds));
        ticketStep_ = walkCharacter(&ticket, {0, 0, 0}, kTicketStepSeconds);
    } else {
        ticketStep_ = {};
    }
    // The ticket keeps order 139 and its collider off: it has served its passenger.
    currentObject = nullptr;
}

// The ticket is looked up through the current passenger, so this must run before the turn moves
// on, or the next passenger's ticket would shrink instead.
void CheckInGameManager::ResetPassportSet() {
    if (GameObject* ticket = currentTicket()) scaleTo(*ticket, uniform(0), ticketTween(kPopSeconds));
}

void CheckInGameManager::PassportStampCompleted(GameObject*) {
    ReleaseCurrentObject();
    startRoutine(WaitAndUpdateGame());
}

}  // namespace aj
