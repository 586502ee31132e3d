#pragma once
// Mini-game 3, the security check. Four passengers come through one after another, in a random
// order. Each puts a bag on the belt and walks through the arch while the bag rides through the
// scanner; after a 2 s scan both scanners raise the alarm, the passenger's forbidden things and
// the bag's x-ray view show, and the tray slides in. The child drags every forbidden thing into
// the tray, in any order; with the last one the passenger walks off and takes the bag back on
// the way. After the fourth passenger the game ends.
//
// The walk in is one awaited sequence (WaitAndStartGame): to the belt, the bag put down
// (ReleaseTheBag), on to the arch, a moment's stand, then passenger and bag on to the scan
// (WaitAndPassTheCharacterAndBag), which starts when the passenger arrives. The walk out
// (WalkOut) ends in the next turn; the tray's slides open or close input as they arrive.
//
// The scene's parts, found by child position (named roles, checked when the scene loads):
//   passenger root (sorting group)
//     #0 body: #1 poses { #0 pose 0, #1 pose 1: #2 bag hand: #0 the bag },
//              #2 forbidden things (hidden until screened; #0 is the tutorial's), #3 x-ray overlay
//   bag root (CharacterProperties)
//     #0 picture: as many children as forbidden things in the bag; #0 and #1 are the x-ray view
//                 and each holds one of them
//   basket (the drop target, ID 2): #0 stays; what is dropped in is added after it
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/character_walk.h"
#include "interaction/end_of_game.h"
#include "interaction/input_checker.h"
#include "interaction/input_gate.h"
#include "platform/core/child_role.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/render/animator.h"
#include "platform/sequence/routine.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/journey.h"

namespace aj {

class SecurityCheckGameManager : public InputChecker,
                                 public GameEndingFields,
                                 public InputGate<SecurityCheckGameManager>,
                                 public HidesCharacters<SecurityCheckGameManager> {
public:
    static constexpr float kWalkSeconds = 4;          ///< every walk, and the bag's ride
    static constexpr float kTurnStartSeconds = 0.3f;  ///< from a turn's start to the walk in
    static constexpr float kStandSeconds = 0.3f;      ///< at the arch's entrance
    static constexpr float kScanSeconds = 2;
    static constexpr float kAlarmSeconds = 0.2f;      ///< from the red lamps to the tray
    static constexpr float kLayerSeconds = 0.2f;      ///< into the ride, to the new drawing orders
    static constexpr float kGetTheBagSeconds = 1.2f;  ///< into the walk off, to the bag in hand
    static constexpr float kBasketSeconds = 1;
    static constexpr float kSweepSeconds = 0.2f;  ///< the scanning bar, each way
    static constexpr float kIntoBasketSeconds = 0.3f;
    static constexpr float kBagRideScale = 1.3f;
    static constexpr float kDroppedShrink = 1.5f;  ///< a dropped thing ends at 1/1.5 of its size
    static constexpr float kHandSpeed = 5;         ///< tutorial hand, units per second
    static constexpr float kBounceHeight = 0.6f;
    static constexpr float kBounceSeconds = 0.2f;
    static constexpr int kAlarmSound = 4;
    static constexpr int kDropSound = 5;
    static constexpr int kBagOnBeltOrder = 108;
    static constexpr int kBagRidingOrder = 111;
    static constexpr int kScreenedPassengerOrder = 900;
    static constexpr int kDroppedOrder = 201;
    /// Of a bag: its picture, which holds the pockets and their things.
    static constexpr ChildRole kBagPicture{"bag picture", 0};

    /// The tutorial hand has been shown in this run (the world's journey keeps it).
    bool& tutoDone() { return tutoDoneOf<SecurityCheckGameManager>(world()); }

    std::vector<Held<GameObject>> characters;  ///< play order, drawn on creation
    int32_t charactersIndex = 0;
    Held<GameObject> basketStartPosition;
    Held<GameObject> basketFinalPosition;
    Held<GameObject> bagReleasePosition;        ///< where the passenger puts the bag down
    Held<GameObject> bagReleasePositionForBag;  ///< where the bag lands on the belt
    Held<GameObject> bagPickUpPosition;         ///< the belt's far end
    Held<GameObject> characterEnterPosition;    ///< the arch's entrance
    Held<GameObject> characterStopPosition;     ///< in the arch
    Held<GameObject> characterFinalPosition;    ///< off the screen
    Held<GameObject> basket;
    Held<GameObject> bag;  ///< the current passenger's, once on the belt
    Held<GameObject> bagRedLight;
    Held<GameObject> bagGreenLight;
    Held<GameObject> characterRedLight;
    Held<GameObject> characterGreenLight;
    Held<GameObject> charactersParentObject;
    Held<GameObject> animationBar;  ///< its parent's second child marks the sweep's far end
    Color fadeBlackColor{0.2f, 0.2f, 0.3f, 1};
    bool bringTheBasket = false;
    bool characterGotIllegalObjects = false;
    bool bagGotIllegalObjects = false;
    int32_t bagIllegalObjectCount = 0;
    int32_t characterIllegalObjectCount = 0;
    int32_t currentIllegalObjectCount = 0;
    Held<Animator> bant;  ///< the belt; runs while a bag rides
    Held<SoundManager> soundManager;
    Held<GameObject> hand;
    Held<GameObject> tutoObject;  ///< the current passenger's first forbidden thing

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
        InputChecker::describe(t);
        InputGate<SecurityCheckGameManager>::describe(t);
        HidesCharacters<SecurityCheckGameManager>::describe(t);
        t.field("charactersIndex", &Self::charactersIndex)
            .field("basketStartPosition", &Self::basketStartPosition)
            .field("basketFinalPosition", &Self::basketFinalPosition)
            .field("bagReleasePosition", &Self::bagReleasePosition)
            .field("bagReleasePositionForBag", &Self::bagReleasePositionForBag)
            .field("bagPickUpPosition", &Self::bagPickUpPosition)
            .field("characterEnterPosition", &Self::characterEnterPosition)
            .field("characterStopPosition", &Self::characterStopPosition)
            .field("characterFinalPosition", &Self::characterFinalPosition)
            .field("basket", &Self::basket)
            .field("bagRedLight", &Self::bagRedLight)
            .field("bagGreenLight", &Self::bagGreenLight)
            .field("characterRedLight", &Self::characterRedLight)
            .field("characterGreenLight", &Self::characterGreenLight)
            .field("charactersParentObject", &Self::charactersParentObject)
            .field("animationBar", &Self::animationBar)
            .field("fadeBlackColor", &Self::fadeBlackColor)
            .field("bant", &Self::bant)
            .field("hand", &Self::hand)
            .method("MixTheCharacters", &Self::MixTheCharacters)
            .method("Delay", &Self::Delay)
            .method("WaitAndStartGame", &Self::WaitAndStartGame)
            .method("ReleaseTheBag", &Self::ReleaseTheBag)
            .method("PassBagAndCharacter", &Self::PassBagAndCharacter)
            .method("WaitAndPassTheCharacterAndBag", &Self::WaitAndPassTheCharacterAndBag)
            .method("StopBant", &Self::StopBant)
            .method("CheckForIllegalObjectsForBag", &Self::CheckForIllegalObjectsForBag)
            .method("WaitAndCheckCharacterAndBag", &Self::WaitAndCheckCharacterAndBag)
            .method("ActivateTheBasket", &Self::ActivateTheBasket)
            .method("ActivateInput", &Self::ActivateInput)
            .method("ReturnTheCharacter", &Self::ReturnTheCharacter)
            .method("WaitAndGetTheBag", &Self::WaitAndGetTheBag)
            .method("UpdateGame", &Self::UpdateGame)
            .method("WaitEndGame", &Self::WaitEndGame)
            .method("DeactivateTheBasket", &Self::DeactivateTheBasket)
            .method("BounceTheCharacter", &Self::BounceTheCharacter)
            .method("StopBounce", &Self::StopBounce)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// On creation: the sound player, the play order, then the start sequence.
    void awake() override;

    /// `characters` in a random order; the body sorting orders become 10, 9, 8, 7 by it.
    void MixTheCharacters();
    /// 1 s, the opening announcement with the microphone, the first turn.
    Routine Delay();
    /// A turn: the tray emptied, lamps off, counts cleared; 0.3 s later the passenger walks to
    /// the belt carrying the bag.
    Routine WaitAndStartGame();
    /// Walks `character` (a passenger or the bag) to `pos` in 4 s, then `onCompleteFunction`.
    void BringTheCharacter(GameObject* character, Vec3 pos, const std::string& onCompleteFunction);
    /// The bag onto the belt; the passenger on to the arch's entrance.
    void ReleaseTheBag();
    void PassBagAndCharacter();
    /// The passenger stands `time`, then walks through the arch while the bag rides the belt.
    Routine WaitAndPassTheCharacterAndBag(float time);
    void StopBant();
    /// After `time`, the bag picture (`obj`'s first child) is drawn at 111.
    Routine WaitAndUpdateLayer(float time, GameObject* obj);
    /// After `time`, the passenger (`obj`'s parent) is drawn at 900.
    Routine WaitAndUpdateLayerChar(float time, GameObject* obj);
    /// The passenger has arrived in the arch: counts what is to be taken out, then the scan.
    void CheckForIllegalObjectsForBag();
    /// The 2 s sweep, the alarm, the tray.
    Routine WaitAndCheckCharacterAndBag(float time);
    void ActivateTheBasket();
    /// Input on; the tutorial hand while it was never followed.
    void ActivateInput();
    void OnPickUpHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Into the tray, or back where it came from; the last one in ends the screening.
    void OnReleaseHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Stuck: the hand from the next forbidden thing to the tray once it stands.
    HintCue stuckHintCue() override;
    /// The next thing to take out that `takeable` accepts: the passenger's first, then the bag's.
    GameObject* nextForbiddenThing(bool (*takeable)(const GameObject*)) const;
    /// Walks `character` off in 4 s, then "UpdateGame".
    void ReturnTheCharacter(GameObject* character);
    /// After `time`, the bag is back in the passenger's hand.
    Routine WaitAndGetTheBag(float time);
    /// The passenger has left: the next one, or the end after the fourth.
    void UpdateGame();
    Routine WaitEndGame();
    void DeactivateTheBasket();
    void BounceTheCharacter(GameObject* character);
    void StopBounce(GameObject* chr);

    GameObject* currentCharacter() const;
    /// Logs each passenger, bag, tray or scanner part the scene lacks (at load).
    void checkParts(NameCheck& n) const;
    /// The bag hand of a passenger's pose 1.
    static GameObject* bagHandOf(const GameObject* character);
    /// A passenger's forbidden things and x-ray overlay.
    static GameObject* forbiddenHolderOf(const GameObject* character);
    static GameObject* xrayOverlayOf(const GameObject* character);

private:
    Routine RideTheBelt(GameObject& b);
    Routine SlideTheBasket(GameObject* to, bool in);
    Routine WalkOut(GameObject& character);
    void EndTheScreening(GameObject* passenger);
    void SetLamps(bool red, bool green);
    void playSound(int clip);

    Vec3 bagScaleInHand_{1, 1, 1};
    Vec3 barStart_{};
};

}  // namespace aj
