#pragma once
// Mini-game 2, the weight check. One turn is one bag: it rides onto the scale (4 s), the reading
// counts up to its weight (0.3 s + 1 s), and after 0.5 s the pass test runs. A bag starts too
// heavy (23, 24 or 25): the basket slides in and the bag's things pop out; each thing dropped
// into the basket takes its weight off and the reading counts again. At 20 or less the bag
// passes: 1 s, the reading shows 0, the things left shrink away, the basket slides out and the
// bag rides off (4 s); the next bag starts 0.3 s later. After the last bag, the shared ending.
//
// Input: nothing can be taken until the first bag's things show. A drop closes input; it opens
// again when the basket has (re)arrived after a check that found the bag still too heavy, about
// 2.8 s after the drop. The basket's arrival never opens input while a count is still running
// (the first bag's basket can be reached while it slides in), so one count is decided at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/character_walk.h"
#include "interaction/end_of_game.h"
#include "interaction/input_checker.h"
#include "interaction/input_gate.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/render/particle_burst.h"
#include "platform/sequence/routine.h"
#include "platform/ui/text.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/journey.h"

namespace aj {

class WeightCheckGameManager : public InputChecker,
                               public GameEndingFields,
                               public InputGate<WeightCheckGameManager>,
                               public HidesCharacters<WeightCheckGameManager> {
public:
    static constexpr int kLightestStart = 23;  ///< a bag weighs 23, 24 or 25 on arrival
    static constexpr int kHeaviestStart = 25;
    static constexpr int kMostThatPasses = 20;  ///< 21 and up is too heavy
    static constexpr float kFirstBagWait = 3;
    static constexpr float kNextBagWait = 0.3f;
    static constexpr float kRideSeconds = 4;
    static constexpr float kCountWait = 0.3f;
    static constexpr float kCountSeconds = 1;
    static constexpr float kCheckWait = 0.5f;
    static constexpr float kPassPause = 1;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kBasketSeconds = 1;
    static constexpr float kPopSeconds = 1;
    static constexpr float kIntoBasketSeconds = 1;
    static constexpr float kInBasketShrink = 1.5f;  ///< a thing in the basket is 1/1.5 of its size
    static constexpr int kInBasketSortingOrder = 201;
    static constexpr float kHandSpeed = 5;
    static constexpr int kFirstPraiseSound = 2;  ///< a passing bag gets 2, 3 or 4
    static constexpr int kPraiseSounds = 3;
    static constexpr int kDropSound = 6;

    std::vector<Held<GameObject>> characters;  ///< authored; the game does not read it
    std::vector<Held<GameObject>> bags;        ///< in the order they are weighed; child 0 holds the things
    int32_t bagIndex = 0;
    int32_t currentWeight = 0;
    Held<GameObject> basket;  ///< the drop target; child 0 is where things land
    Held<GameObject> bagCheckPos;
    Held<GameObject> bagCheckFinalPos;
    Held<GameObject> basketFinalPos;
    Held<GameObject> basketStartPos;
    Held<SoundManager> soundManager;  ///< found on this object on creation
    Held<Text> weightText;            ///< the reading: a whole number in decimal
    /// The tutorial hand has been shown in this run (the world's journey keeps it).
    bool& tutoDone() { return tutoDoneOf<WeightCheckGameManager>(world()); }
    Held<GameObject> hand;
    // What a child who cannot read numbers sees (optional; a colour with alpha 0 is left alone).
    Held<ParticleBurst> dropSparkle;  ///< bursts over the basket on every drop
    Held<ParticleBurst> passSparkle;  ///< bursts over the scale when a bag passes
    Color heavyColor{0, 0, 0, 0};     ///< the reading while it shows more than 20
    Color lightColor{0, 0, 0, 0};     ///< the reading at 20 or less

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
        InputChecker::describe(t);
        HidesCharacters<WeightCheckGameManager>::describe(t);
        t.field("characters", &Self::characters)
            .field("bags", &Self::bags)
            .field("bagIndex", &Self::bagIndex)
            .field("currentWeight", &Self::currentWeight)
            .field("basket", &Self::basket)
            .field("bagCheckPos", &Self::bagCheckPos)
            .field("bagCheckFinalPos", &Self::bagCheckFinalPos)
            .field("basketFinalPos", &Self::basketFinalPos)
            .field("basketStartPos", &Self::basketStartPos)
            .field("weightText", &Self::weightText)
            .field("hand", &Self::hand)
            .field("dropSparkle", &Self::dropSparkle)
            .field("passSparkle", &Self::passSparkle)
            .field("heavyColor", &Self::heavyColor)
            .field("lightColor", &Self::lightColor)
            .method("Delay", &Self::Delay)
            .method("WaitAndStartTheGame", &Self::WaitAndStartTheGame)
            .method("ShowTheWeight", &Self::ShowTheWeight)
            .method("WaitAndShowTheWeight", &Self::WaitAndShowTheWeight)
            .method("UpdateWeightText", &Self::UpdateWeightText)
            .method("CheckCompleted", &Self::CheckCompleted)
            .method("WaitAndCheck", &Self::WaitAndCheck)
            .method("ShowTheObjects", &Self::ShowTheObjects)
            .method("ShowBasketPanel", &Self::ShowBasketPanel)
            .method("HideBasketPanel", &Self::HideBasketPanel)
            .method("ActivateInput", &Self::ActivateInput)
            .method("DeactivateInput", &Self::DeactivateInput)
            .method("UpdateGame", &Self::UpdateGame)
            .method("WaitEndGame", &Self::WaitEndGame)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// Finds the sound player; starts the opening and the first bag side by side.
    void awake() override;

    /// 1 s, then the opening announcement with the microphone.
    Routine Delay();
    /// Clears the basket, draws the bag's weight, waits `time`, and rides the bag onto the scale.
    Routine WaitAndStartTheGame(float time);
    /// Rides `character` to world `pos` in 4 s (linear, real time), then `onCompleteFunction` here.
    void MoveTheObject(GameObject* character, Vec3 pos, const std::string& onCompleteFunction);
    void ShowTheWeight();
    /// `time` s, then the reading counts from what it shows to currentWeight in 1 s; then the check.
    Routine WaitAndShowTheWeight(float time);
    void UpdateWeightText(float val);
    void CheckCompleted();
    /// `time` s, then: too heavy shows the things again; light enough passes the bag.
    Routine WaitAndCheck(float time);
    /// Basket in, the bag's things pop out.
    void ShowTheObjects();
    void ShowBasketPanel();
    void HideBasketPanel();
    /// Input on (not while a count runs); the first time, the hand shows the way to the basket.
    void ActivateInput();
    void OnPickUpHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Into the basket: the weight comes off and the reading counts again. Elsewhere: it slides back.
    void OnReleaseHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Stuck: the hand from a thing of the heavy bag to the basket.
    HintCue stuckHintCue() override;
    /// The bag has ridden off: the next bag, or the ending after the last.
    void UpdateGame();
    Routine WaitEndGame();

    GameObject* currentBag() const;
    /// The current bag's things (its first child), if any.
    GameObject* currentContents() const;
    /// The whole number the reading shows; false when it holds none.
    bool readReading(int& out) const;
    /// Counts being shown or checked right now.
    int countsRunning() const { return countsRunning_; }

    /// Logs each bag or basket part the scene lacks (at load).
    void checkParts(NameCheck& n) const;

private:
    Routine SlideTheBasket(GameObject* to, bool in);
    void playSound(int clip);
    /// Writes `value` into the reading, coloured by whether it would pass.
    void showReading(int value);
    int countsRunning_ = 0;
};

}  // namespace aj
