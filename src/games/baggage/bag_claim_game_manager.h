#pragma once
// Mini-game 7, bag claim. Bags ride a carousel along the scene path "bagPath", which comes in
// and goes out of view. Passengers come two at a time, one to each of two places; on arrival a
// passenger's bubble shows the bag it wants and its body takes that bag's name. The child drags
// the bag picture of the same name onto the passenger: the bag goes into the passenger's hand
// and the passenger walks back the way it came, and the next one in the list takes its place.
// The game ends when the last passenger has walked back.
//
// Passenger (one of `characters`), by child position (named roles, checked when the scene loads):
//   root: CharacterProperties (slot 1 or 2), SortingGroup (order = slot)
//     #0 body: ID 2, BoxCollider2D (on while asking); named after the wanted bag
//       #1 pose holder / #1 pose 1: Animator "walk"; mirrored to walk back
//           #2 bag hand / #0 grip: receives the bag (a ParticleBurst there plays as it lands)
//       #2 speech bubble (hidden until asking) / #0 bubble picture
// Bag (a child of `bags`, an entry of `bagsCanClaim`): root named like its
//   #0 picture: SpriteRenderer, ID 1, BoxCollider2D; the object the child drags.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/character_walk.h"
#include "interaction/end_of_game.h"
#include "interaction/input_checker.h"
#include "interaction/input_gate.h"
#include "platform/core/child_role.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/render/animator.h"
#include "platform/sequence/routine.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/journey.h"

namespace aj {

class BagClaimGameManager : public InputChecker,
                            public GameEndingFields,
                            public InputGate<BagClaimGameManager>,
                            public HidesCharacters<BagClaimGameManager> {
public:
    static constexpr float kWalkSeconds = 5;  ///< to the carousel and back
    static constexpr float kRideSpeed = 5;    ///< units per second along bagPath
    static constexpr float kLaunchEverySeconds = 3.5f;
    static constexpr float kHandSpeed = 5;  ///< tutorial hand, units per second
    /// A bag whose picture is held this far below it (local y) is not launched.
    static constexpr float kHeldAwayY = -5;
    static constexpr int kFirstWrongSound = 1;  ///< wrong bag: 1 or 2
    static constexpr int kFirstRightSound = 3;  ///< right bag: 3 or 4
    static constexpr int kSoundChoices = 2;
    /// Of a bag: its picture, the part a finger takes, named like the passenger it belongs to.
    static constexpr ChildRole kBagPicture{"bag picture", 0};

    std::vector<Held<GameObject>> characters;  ///< the passengers, in the order they come
    int32_t charactersIndex = 0;               ///< the passenger most recently sent to the carousel
    Held<GameObject> start1;                   ///< where slot 1's passengers come from and go back to
    Held<GameObject> final1;                   ///< where they stand at the carousel
    Held<GameObject> start2;
    Held<GameObject> final2;
    std::vector<Vec3> bagPath;                   ///< the points of the scene path "bagPath"
    bool pullBag = false;                        ///< the carousel launches bags on its own
    Held<GameObject> bags;                       ///< parent of the bags not riding
    float timer = 0;                             ///< seconds since the last launch
    std::vector<Held<GameObject>> bagsCanClaim;  ///< each asked for at most once; [0] is the tutorial's
    bool gameover = false;                       ///< every passenger has been sent
    Held<SoundManager> soundManager;             ///< found by the opening
    bool tuto1 = false;                          ///< the tutorial has started in this visit
    /// Declared with the other games' flags; this game keeps a per-visit flag (tuto1) instead.
    /// The tutorial hand has been shown in this run (the world's journey keeps it).
    bool& tutoDone() { return tutoDoneOf<BagClaimGameManager>(world()); }
    Held<GameObject> hand;      ///< the tutorial hand
    Held<GameObject> tutoChar;  ///< the passenger the tutorial points at
    Held<Animator> anim;        ///< the carousel's animation; stopped in the tutorial
    Held<GameObject> tutoBag;   ///< the bag the tutorial points at

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
        InputChecker::describe(t);
        InputGate<BagClaimGameManager>::describe(t);
        HidesCharacters<BagClaimGameManager>::describe(t);
        t.field("characters", &Self::characters)
            .field("charactersIndex", &Self::charactersIndex)
            .field("start1", &Self::start1)
            .field("final1", &Self::final1)
            .field("start2", &Self::start2)
            .field("final2", &Self::final2)
            .field("pullBag", &Self::pullBag)
            .field("bags", &Self::bags)
            .field("timer", &Self::timer)
            .field("bagsCanClaim", &Self::bagsCanClaim)
            .field("gameover", &Self::gameover)
            .field("tuto1", &Self::tuto1)
            .field("hand", &Self::hand)
            .field("anim", &Self::anim)
            .method("Delay3", &Self::Delay3)
            .method("MoveTheBag", &Self::MoveTheBag)
            .method("ReParentBag", &Self::ReParentBag)
            .method("ShowPopUp", &Self::ShowPopUp)
            .method("UpdateGame", &Self::UpdateGame)
            .method("WaitEndGame", &Self::WaitEndGame)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// Starts the opening.
    void awake() override;
    /// The input step, then the carousel clock.
    void update() override;

    /// 1 s, the announcement, the first two passengers walk in and the first bag rides.
    Routine Delay3();
    /// Walks `character` to `pos` in 5 s (linear, real time); then `onCompleteFunction` with it.
    void BringTheCharacter(GameObject* character, Vec3 pos, const std::string& onCompleteFunction);
    /// Launches a bag chosen at random among those waiting.
    void MoveTheBag();
    /// A finished ride: the bag rests under `bags` where the ride left it.
    void ReParentBag(GameObject* bag);
    /// The passenger has arrived and asks for a bag; the first arrival starts the tutorial.
    void ShowPopUp(GameObject* chr);
    /// Bag pictures (id 1) are picked up; the first pick-up ends the tutorial.
    void OnPickUpHitGameObjectDetection(GameObject* hitGameObject) override;
    /// The claim: a passenger (id 2) named like the bag takes it; another passenger refuses it
    /// with sound 1 or 2; anything else sends it back silently.
    void OnReleaseHitGameObjectDetection(GameObject* hitGameObject) override;
    /// Stuck: the hand from an asking passenger's bag, once it rides in view, to the passenger;
    /// till then, at the passenger.
    HintCue stuckHintCue() override;
    /// A served passenger is back at its start: the next one takes its place, or the game ends.
    void UpdateGame(GameObject* chr);
    Routine WaitEndGame();

public:
    /// Logs each passenger or bag part the scene lacks (at load).
    void checkParts(NameCheck& n) const;

private:
    Routine WalkUp(GameObject& passenger, Vec3 to);
    Routine WalkBack(GameObject& passenger, Vec3 to);
    Routine RideTheCarousel(GameObject& bag);
    /// Steps 3-5 of a launch: `bag` rides from the first point of bagPath to its last.
    void LaunchBag(GameObject* bag);
    /// The carousel runs again, the tutorial bag rides on and the hand goes away.
    void EndTutorial();
    void SendToSlot(GameObject* passenger, int32_t slot);
    GameObject* startOf(int32_t slot) const { return slot == 1 ? start1 : start2; }
    GameObject* finalOf(int32_t slot) const { return slot == 1 ? final1 : final2; }
    void playSound(int clip);
};

}  // namespace aj
