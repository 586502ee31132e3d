/*
 * Runs a game made of turns, one character at a time, as a chain of routines. awake starts Delay3,
 * which opens the scene and starts the first turn; WaitAndStartTheGame brings the current
 * character to the desk, and WaitAndUpdateGame sends it off and calls UpdateGame. That advances
 * charactersIndex and starts either the next turn or the end of the game. charactersIndex is the
 * shared state: it picks the current character and sets who stands where in the line. The On...
 * calls mark the points in a turn where a game adds its own steps.
 */
#include "interaction/turn_lifecycle.h"

#include "interaction/character_layout.h"
#include "interaction/character_mix.h"
#include "interaction/character_walk.h"
#include "interaction/id.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"

namespace aj {

namespace {
Vec3 positionOf(const GameObject* o) { return o ? o->position() : Vec3{}; }
}  // namespace

void TurnLifecycle::awake() { startRoutine(Delay3()); }

// The parent's children are checked as well, because MixTheCharacters refills the list from that
// parent.
void TurnLifecycle::checkCharacters(NameCheck& n) const {
    for (const GameObject* c : characters) checkCharacterLayout(n, "characters", c);
    if (charactersParentObject)
        for (const GameObject* c : charactersParentObject->children())
            checkCharacterLayout(n, "charactersParentObject", c);
}

bool& TurnLifecycle::tutorialDone() { return tutoDoneOf<TurnLifecycle>(world()); }

// Null once the last turn is over, when charactersIndex equals the number of characters, so
// callers must expect it.
GameObject* TurnLifecycle::currentCharacter() const {
    return charactersIndex >= 0 && static_cast<size_t>(charactersIndex) < characters.size()
               ? characters[static_cast<size_t>(charactersIndex)]
               : nullptr;
}

float TurnLifecycle::clipLength(int clip) const { return soundManager ? soundManager->ClipLength(clip) : 0; }

void TurnLifecycle::playSound(int clip) {
    if (soundManager) soundManager->PlaySound(clip);
}

Routine TurnLifecycle::Delay3() {
    co_await wait(kOpeningDelaySeconds);
    soundManager = gameObject().get<SoundManager>();
    announceOpening(soundManager, mik, 0);
    if (rules.waitingLine) {
        // Stops at the shorter list: characters beyond the last place are not sent walking here.
        for (size_t i = 0; i < characters.size() && i < movePositions.size(); ++i) {
            showPose(characters[i], 1);
            setPoseWalk(characters[i], 1, true);
            startRoutine(WalkInLine(characters[i], positionOf(movePositions[i])));
        }
    }
    OnStartSequence();
    startRoutine(WaitAndStartTheGame(rules.firstTurnWait));
}

void TurnLifecycle::MixTheCharacters() {
    if (charactersParentObject) characters = holdEach(mixCharacters(charactersParentObject, world().random()));
}

void TurnLifecycle::UpdateTheWaitingLine() {
    // Starts behind the current character, who goes to the desk, so place 0 is not refilled. With
    // charactersIndex at 2, six characters and four places, character 3 goes to place 1, 4 to 2
    // and 5 to 3.
    for (size_t i = static_cast<size_t>(charactersIndex) + 1; i < characters.size(); ++i) {
        const size_t place = i - static_cast<size_t>(charactersIndex);
        if (place >= movePositions.size()) continue;
        startRoutine(WalkInLine(characters[i], positionOf(movePositions[place])));
        // On the first turn the line has already been sent to these same places by Delay3, so the
        // walk is not switched on again here.
        if (charactersIndex != 0) setPoseWalk(characters[i], 1, true);
    }
}

void TurnLifecycle::StopAnimationAndSetIdle() {
    for (GameObject* c : characters) setPoseWalk(c, 1, false);
}

void TurnLifecycle::walkInPoseOne(GameObject* character) {
    if (!rules.walkInPoseOne) return;
    showPose(character, 1);
    setPoseWalk(character, 1, true);
}

void TurnLifecycle::BringTheCharacter(GameObject* character, Vec3 pos, const std::string& onCompleteFunction,
                                      float spd) {
    if (!character) return;
    walkInPoseOne(character);
    walkCharacter(*this, character, pos, spd, onCompleteFunction);
}

// A step up the line; whoever gets there first stops the whole line's walking.
Routine TurnLifecycle::WalkInLine(GameObject* character, Vec3 place) {
    if (!character) co_return;
    walkInPoseOne(character);
    const TweenHandle walk = walkCharacter(character, place, rules.walkSeconds);
    // A walk that was cut short does not count as arriving, so it leaves the line's walking poses
    // alone.
    if (co_await walk == Outcome::Completed) StopAnimationAndSetIdle();
}

void TurnLifecycle::ReturnTheCharacter(GameObject* character) {
    if (!character) return;
    walkInPoseOne(character);
    startRoutine(WalkOff(*character));
}

// The walk away from the desk, out of sight; the character is then hidden.
Routine TurnLifecycle::WalkOff(GameObject& character) {
    // The character may be destroyed during the walk; the Held then gives null, which
    // DisableCharacter accepts.
    const Held<GameObject> leaving = &character;
    const TweenHandle walk = walkCharacter(&character, positionOf(charactersFinal), kWalkOffSeconds);
    if (co_await walk == Outcome::Completed) DisableCharacter(leaving);
}

void TurnLifecycle::DisableCharacter(GameObject* obj) {
    if (obj) obj->setActive(false);
}

Routine TurnLifecycle::WaitAndStartTheGame(float time) {
    co_await wait(time);
    if (rules.waitingLine) UpdateTheWaitingLine();
    // Looked up after the wait, so it follows charactersIndex as it stands now.
    GameObject* c = currentCharacter();
    if (!c) co_return;
    // Exactly one pose walks to the desk: pose 0 here, or pose 1 through walkInPoseOne, which does
    // nothing without its rule.
    if (!rules.walkInPoseOne) {
        showPose(c, 0);
        setPoseWalk(c, 0, true);
    }
    walkInPoseOne(c);
    const TweenHandle toDesk = walkCharacter(c, positionOf(deskFront), rules.walkSeconds);
    // The growth runs beside the walk and is not waited for; only the walk's end decides when the
    // character has arrived.
    if (rules.growAtDesk) {
        const float s = kDeskScale;
        scaleTo(*c, {s, s, s}, {.duration = kDeskGrowSeconds, .ease = Ease::Linear, .ignoreTimeScale = true});
    }
    if (co_await toDesk == Outcome::Completed) OnArrivedAtDesk();
}

Routine TurnLifecycle::WaitAndUpdateGame() {
    co_await wait(2);
    OnLeavingDesk();
    GameObject* c = currentCharacter();
    setPoseWalk(c, 0, true);
    // The walk-off runs as its own routine. UpdateGame follows one second later whether or not the
    // character is out of sight, and only then does charactersIndex move on.
    ReturnTheCharacter(c);
    OnWalkOffStarted();
    co_await wait(1);
    UpdateGame();
}

void TurnLifecycle::UpdateGame() {
    if (static_cast<size_t>(charactersIndex) >= characters.size()) return;  // the end already runs
    // Called while charactersIndex still names the finished turn; OnNextTurn sees the new one and
    // is skipped after the last. With three characters the index goes 0, 1, 2, and reaching 3
    // starts the end.
    OnTurnEnded();
    ++charactersIndex;
    if (static_cast<size_t>(charactersIndex) == characters.size()) {
        startRoutine(WaitEndGame());
        return;
    }
    OnNextTurn();
    startRoutine(WaitAndStartTheGame(rules.nextTurnWait));
}

Routine TurnLifecycle::WaitEndGame() {
    // disableInput goes in by address, so the end routine can change this object's own flag while
    // it runs.
    return RunEndOfGame(*this, rules.end, {gameCompCanvas, balon, loading, soundManager}, &disableInput);
}

void TurnLifecycle::OnPickUpHitGameObjectDetection(GameObject* hitGameObject) {
    if (idOf(hitGameObject) != IdValue::Pickable) return;
    PickUpGameObject(hitGameObject);
    // A reference to the shared flag, so setting it also stops later ShowTutorialHand calls. It is
    // set after the pick-up, which therefore still sees the tutorial as not done.
    bool& done = tutorialDone();
    if (!done) {
        done = true;
        if (hand) hand->setActive(false);
    }
}

void TurnLifecycle::ShowTutorialHand(Vec3 to) {
    if (tutorialDone() || !hand) return;
    loopHand(*hand, to);
}

void TurnLifecycle::ShowTutorialHand(Vec3 from, Vec3 to) {
    if (tutorialDone() || !hand) return;
    // Must come before the loop starts, because loopHand takes the hand's present position as its
    // starting point.
    hand->setPosition(from);
    ShowTutorialHand(to);
}

}  // namespace aj
