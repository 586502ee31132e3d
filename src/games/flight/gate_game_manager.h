#pragma once
// Mini-game 4, the boarding gate. The child drags every waiting passenger onto an open cart; when
// nobody waits, every passenger shows a boarding badge and the cart drives along the gates in
// ascending order. At each stop the passenger whose badge shows that gate's number is dragged
// onto the gate, walks through it and the doors close; the cart drives on, and after the last
// passenger it drives away and the game ends.
//
// Passenger root (sorting group; order = the figure's number k at rest, 100 while held, -505
// once behind its gate) > figure "k" (ID 1, box collider): child 1 the look before the gate,
// child 2 the badge (child 0 a text label with the gate number, child 1 the digit picture),
// child 3 the look after the gate. A gate (ID 2): child 0 named with its number, child 1 the
// point the passenger walks to, child 2 the door's animator (trigger "s" closes it).
//
// A gate takes a passenger only while the cart stands at it; the cart leaves a stop once, when
// nobody waits, rides to a seat or is held.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/character_walk.h"
#include "interaction/input_checker.h"
#include "interaction/input_gate.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sequence/routine.h"
#include "shell/ambient/camera_follower.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"

namespace aj {

class Animator;

class GateGameManager : public InputChecker,
                        public InputGate<GateGameManager>,
                        public HidesCharacters<GateGameManager> {
public:
    static constexpr float kSeatSpeed = 10;     ///< units per second, a passenger to its seat
    static constexpr float kDriveSpeed = 10;    ///< units per second, the cart
    static constexpr float kDepartSeconds = 1;  ///< everybody aboard to the cart moving
    static constexpr float kBobHeight = 0.88f;  ///< the body's local y at the top of a bob
    static constexpr float kBobSeconds = 0.3f;
    static constexpr float kWalkSeconds = 1;   ///< a delivered passenger into its gate
    static constexpr float kWalkScale = 0.7f;  ///< ...shrinking into the distance
    static constexpr int kHeldGroupOrder = 100;
    static constexpr int kBehindGateOrder = -505;
    static constexpr int kMaxGates = 8;
    static constexpr int kFirstWrongSound = 1;  ///< 1 or 2
    static constexpr int kFirstRightSound = 3;  ///< 3 or 4

    GameObject* vehicle = nullptr;          ///< child 0 the body, children 1 and 2 animate while driving
    std::vector<GameObject*> characters;    ///< passenger roots, in the order of delivery
    int32_t charactersIndex = 0;            ///< kept for the scene files; unused
    int32_t pointIndex = -1;                ///< index into gateNumbers of the current or next stop
    std::vector<GameObject*> points;        ///< entry g: the stop in front of gate g
    std::vector<Vec3> pointsToGo;           ///< first and last stop, taken at start; unused
    std::vector<int32_t> gateNumbers;       ///< ascending; passenger i goes to gateNumbers[i]
    GameObject* finalPos = nullptr;         ///< where the cart drives after the last delivery
    CameraFollower* camFollower = nullptr;  ///< the scene's follower; the game leaves it alone
    std::vector<SpriteRenderer*> numbers;   ///< entry n - 1 shows the digit n
    std::vector<GameObject*> slots;         ///< seats on the cart; entry k for the figure named k
    int32_t charin = 0;                     ///< pointIndex at the last departure
    int32_t temp = 4;                       ///< kept for the scene files; unused
    std::vector<GameObject*> obj;           ///< passengers still waiting to board
    bool canMove = false;                   ///< the cart may leave the stop it stands at
    GameObject* gameCompCanvas = nullptr;
    GameObject* loading = nullptr;
    GameObject* balon = nullptr;
    SoundManager* soundManager = nullptr;  ///< taken from this object when the start delay ends
    MicController* mik = nullptr;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        InputChecker::describe(t);
        InputGate<GateGameManager>::describe(t);
        HidesCharacters<GateGameManager>::describe(t);
        t.field("vehicle", &Self::vehicle)
            .field("characters", &Self::characters)
            .field("charactersIndex", &Self::charactersIndex)
            .field("points", &Self::points)
            .field("finalPos", &Self::finalPos)
            .field("camFollower", &Self::camFollower)
            .field("numbers", &Self::numbers)
            .field("slots", &Self::slots)
            .field("obj", &Self::obj)
            .field("gameCompCanvas", &Self::gameCompCanvas)
            .field("loading", &Self::loading)
            .field("balon", &Self::balon)
            .field("mik", &Self::mik)
            .method("Delay3", &Self::Delay3)
            .method("SetThePoints", &Self::SetThePoints)
            .method("UpdateGame", &Self::UpdateGame)
            .method("WaitAndStartGame", &Self::WaitAndStartGame)
            .method("StartVehicleAnimation", &Self::StartVehicleAnimation)
            .method("StopVehicleAnimation", &Self::StopVehicleAnimation)
            .method("CheckAllChars", &Self::CheckAllChars)
            .method("Check", &Self::Check)
            .method("EndGame", &Self::EndGame)
            .method("WaitEndGame", &Self::WaitEndGame)
            .method("CloseDoor", &Self::CloseDoor);
    }

    /// On creation: starts the start delay.
    void awake() override;

    /// 1 s, the opening announcement with the microphone, the gates chosen, boarding open.
    Routine Delay3();
    /// Keeps gate 8 and drops random others until one gate per passenger is left; labels the
    /// badges.
    void SetThePoints();
    /// The next stop, or the final drive after the last delivery.
    void UpdateGame();
    /// Input off, 1 s, every badge shown, the cart drives to the current stop.
    Routine WaitAndStartGame();
    /// Drives `character` along local x to `pos.x` at 10 units/s, then calls `onComplete` here.
    void BringTheVehicle(GameObject* character, Vec3 pos, const std::string& onComplete);
    void StartVehicleAnimation();
    /// Arrival at a stop: the cart settles, input opens and the cart waits for its passenger.
    void StopVehicleAnimation();
    /// Leaves the stop when nobody waits, rides to a seat or is held, and leaving is allowed.
    void CheckAllChars();
    /// A delivered passenger has reached its gate: it goes behind the gate and waves, the doors
    /// close.
    void Check(Animator* anim);
    /// Arrival of the final drive.
    void EndGame();
    /// The shared ending with this station's values (no wait, sound 5, 13 s to "Level").
    Routine WaitEndGame();
    void CloseDoor(Animator*) {}

    // --- input hooks
    /// Snap-back done: pickable again at its resting order; the cart may now be free to leave.
    void ResetCurrentObjectProperties(GameObject* o) override;
    void PickedUpFailed() override {}
    void PickedUpSuccesfull() override;
    void OnPickUpHitGameObjectDetection(GameObject* hit) override;
    void OnReleaseHitGameObjectDetection(GameObject* hit) override;

    /// The cart stands at a stop (arrived, not yet left).
    bool atGate() const { return atGate_; }
    /// Gate number of the stop the cart stands at or drives to; 0 before the first departure.
    int32_t currentGate() const;

private:
    void Board(GameObject* figure, GameObject* root);
    void Deliver(GameObject* figure, GameObject* root, GameObject* gate);
    void Leave();
    bool anyoneRidingToASeat();
    void playSound(int clip);

    std::vector<ObjectId> ridingToSeat_;  // figures on their way to a seat
    bool atGate_ = false;
};

}  // namespace aj
