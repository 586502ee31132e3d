#pragma once
// The turn lifecycle shared by the mini-games that serve characters one after another, each
// step an awaited sequence:
//   start (Delay3): 1 s, opening announcement with the microphone, the line walks in, the first turn
//   a turn (WaitAndStartTheGame): the line steps forward and the character walks to the counter,
//     where the game shows its task; the game ends it with WaitAndUpdateGame (2 s, the walk off,
//     1 s), whose UpdateGame starts the next turn or the end
//   end (WaitEndGame): level-completed flag, completion sound, panel and balloons for 10 s,
//   loading overlay for 3 s, then "Level".
// The games differ only in a few numbers (TurnRules) and in what they show at a few steps (the
// On... hooks). Every operation still answers to its name, for a scene or a delayed call that
// names one.
//
// A game derives from QueueGame<Itself>, which gives the class its own tutoDone in the journey. Games
// without a waiting line do not use this base: they take the shared pieces on their own
// (end_of_game.h, character_walk.h, character_mix.h, input_gate.h, opening_announcement.h).
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/end_of_game.h"
#include "interaction/input_checker.h"
#include "interaction/opening_announcement.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/sequence/routine.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/journey.h"

namespace aj {

/// The per-game numbers of the turn lifecycle. Defaults are the check-in counter's.
struct TurnRules {
    float walkSeconds = 3;                     ///< line walks and the walk to the counter
    float firstTurnWait = 4;                   ///< seconds from the announcement to the first turn
    float nextTurnWait = 2;                    ///< seconds from UpdateGame to the next turn
    bool waitingLine = true;                   ///< walk-in at the start, one place forward each turn
    bool growAtDesk = true;                    ///< grow to kDeskScale while walking to the counter
    bool walkInPoseOne = false;                ///< walks to and from the counter show pose 1 walking
    EndGameRules end;                          ///< the game's row of endingOf
};

class TurnLifecycle : public InputChecker, public GameEndingFields {
public:
    static constexpr float kDeskScale = 2.310947f;
    static constexpr float kDeskGrowSeconds = 4;
    static constexpr float kWalkOffSeconds = 4;
    static constexpr float kMicLeadSeconds = aj::kMicLeadSeconds;
    static constexpr float kHandSpeed = 5;  ///< tutorial hand, units per second

    std::vector<Held<GameObject>> characters;      ///< serving order; turn k serves characters[k]
    std::vector<Held<GameObject>> movePositions;   ///< line places, 0 nearest the counter
    int32_t charactersIndex = 0;                   ///< the current turn
    Held<GameObject> charactersParentObject;       ///< read only by MixTheCharacters
    Held<GameObject> deskFront;
    Held<GameObject> charactersFinal;
    Held<SoundManager> soundManager;  ///< taken from this object by the start sequence
    Held<GameObject> hand;            ///< tutorial hand, inactive until shown

    TurnRules rules;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
        InputChecker::describe(t);
        t.field("characters", &Self::characters)
            .field("movePositions", &Self::movePositions)
            .field("charactersIndex", &Self::charactersIndex)
            .field("charactersParentObject", &Self::charactersParentObject)
            .field("deskFront", &Self::deskFront)
            .field("charactersFinal", &Self::charactersFinal)
            .field("hand", &Self::hand)
            .method("Delay3", &Self::Delay3)
            .method("MixTheCharacters", &Self::MixTheCharacters)
            .method("UpdateTheWaitingLine", &Self::UpdateTheWaitingLine)
            .method("StopAnimationAndSetIdle", &Self::StopAnimationAndSetIdle)
            .method("ReturnTheCharacter", &Self::ReturnTheCharacter)
            .method("DisableCharacter", &Self::DisableCharacter)
            .method("WaitAndStartTheGame", &Self::WaitAndStartTheGame)
            .method("WaitAndUpdateGame", &Self::WaitAndUpdateGame)
            .method("UpdateGame", &Self::UpdateGame)
            .method("WaitEndGame", &Self::WaitEndGame)
            .method("ActivateInput", &Self::ActivateInput)
            .method("DeactivateInput", &Self::DeactivateInput)
            .checkNames([](const Self& c, NameCheck& n) { c.checkCharacters(n); });
    }

    /// Logs each part of a character's layout the scene lacks (at load).
    void checkCharacters(NameCheck& n) const;

    /// On creation: starts the start sequence.
    void awake() override;

    /// Start sequence: 1 s; sound 0 with the microphone; the line walks in; the first turn.
    virtual Routine Delay3();
    /// Builds `characters` from the children of charactersParentObject in a random order; the
    /// body sorting orders become 10, 9, 8, ... in serving order.
    virtual void MixTheCharacters();
    /// Every waiting character walks to the place one nearer the counter (at turn 0: stays).
    virtual void UpdateTheWaitingLine();
    /// Pose 1 of every character stops walking.
    virtual void StopAnimationAndSetIdle();
    /// Walks `character` to world position `pos` in `spd` seconds (linear, real time), then
    /// calls `onCompleteFunction` on this object.
    virtual void BringTheCharacter(GameObject* character, Vec3 pos, const std::string& onCompleteFunction, float spd);
    /// Same, in the game's walkSeconds.
    void BringTheCharacter(GameObject* character, Vec3 pos, const std::string& onCompleteFunction) {
        BringTheCharacter(character, pos, onCompleteFunction, rules.walkSeconds);
    }
    /// Walks `character` off to charactersFinal in 4 s, then hides it (DisableCharacter).
    virtual void ReturnTheCharacter(GameObject* character);
    virtual void DisableCharacter(GameObject* obj);
    /// Turn start after `time` seconds: the line steps forward and the current character walks
    /// to the counter, where the game shows its task (OnArrivedAtDesk).
    virtual Routine WaitAndStartTheGame(float time);
    /// Turn end: 2 s, the character walks off, 1 s, UpdateGame.
    virtual Routine WaitAndUpdateGame();
    /// Next turn, or the end of the game after the last one.
    virtual void UpdateGame();
    virtual Routine WaitEndGame();
    void ActivateInput() { disableInput = false; }
    void DeactivateInput() { disableInput = true; }

    /// Pick-up rule of the drag games: an object with id 1 is picked up, and the first pick-up
    /// ends the tutorial for good.
    void OnPickUpHitGameObjectDetection(GameObject* hitGameObject) override;

    /// While the tutorial is not done: the hand slides from where it stands to `to`, looping,
    /// and shows. The second form first puts the hand at `from`.
    void ShowTutorialHand(Vec3 to);
    void ShowTutorialHand(Vec3 from, Vec3 to);

    /// This game class's tutoDone in the world's journey.
    virtual bool& tutorialDone();
    GameObject* currentCharacter() const;
    /// Length of a clip of soundManager (0 without one).
    float clipLength(int clip) const;
    void playSound(int clip);

protected:
    // Steps where the games show their own things; all do nothing here.
    /// The current character has reached deskFront: the game shows its task.
    virtual void OnArrivedAtDesk() {}
    /// In the start sequence, after the walk-in, before the first turn is scheduled.
    virtual void OnStartSequence() {}
    /// In WaitAndUpdateGame, before the current character walks off.
    virtual void OnLeavingDesk() {}
    /// In WaitAndUpdateGame, right after the walk off has started.
    virtual void OnWalkOffStarted() {}
    /// In UpdateGame, before the turn number grows.
    virtual void OnTurnEnded() {}
    /// In UpdateGame, before the next turn is scheduled.
    virtual void OnNextTurn() {}

private:
    void walkInPoseOne(GameObject* character);
    Routine WalkInLine(GameObject* character, Vec3 place);
    Routine WalkOff(GameObject& character);
};

/// Base of one game's controller: the lifecycle plus the game class's own tutoDone.
template <class Game>
class QueueGame : public TurnLifecycle {
public:
    bool& tutorialDone() override { return tutoDoneOf<Game>(world()); }
};

}  // namespace aj
