#pragma once
// Mini-game 4, the boarding gate. The child drags every waiting passenger onto an open cart; when
// nobody waits, every passenger shows a boarding badge and the cart drives along the gates in
// ascending order. At each stop the passenger whose badge shows that gate's number is dragged
// onto the gate, walks through it and the doors close; the cart drives on, and after the last
// passenger it drives away and the game ends.
//
// Passenger root (sorting group; order = the figure's number k at rest, 100 while held, -505
// once behind its gate) > figure "k" (ID Pickable, box collider) with its roles: the look before
// the gate, the badge (its label with the gate number and its digit picture), the look after the
// gate. A gate (ID DropTarget): its number, the point behind it and the door's animator (trigger
// "s" closes it). The cart: its body and two wheels. Roles are checked when the scene loads.
//
// The chains, each one awaited sequence:
//   a stop (WaitAndStartGame): input off, 1 s, badges shown, the cart drives to the stop and settles
//   a ride to a seat (RideToSeat): the passenger rides to its seat, then the cart may leave
//   a walk through the gate (WalkThroughGate): the door wakes, the passenger walks in shrinking,
//     then goes behind the gate and the door closes (Check)
//   the last drive (DriveAway): the cart drives off, then the game ends
//
// A gate takes a passenger only while the cart stands at it; the cart leaves a stop once, when
// nobody waits, rides to a seat or is held.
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
#include "platform/render/sprite_renderer.h"
#include "platform/sequence/routine.h"
#include "platform/tween/tween.h"
#include "shell/ambient/camera_follower.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"

namespace aj {

class Animator;

class GateGameManager : public InputChecker,
                        public GameEndingFields,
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
    // Parts by place that the game and its player both go by (checked when the scene loads).
    static constexpr ChildRole kFigure{"figure", 0};              ///< of a passenger root
    static constexpr ChildRole kBadgeLabel{"badge label", 2, 0};  ///< of a figure: its gate number
    static constexpr ChildRole kGateNumber{"gate number", 0};
    static constexpr ChildRole kGateWalkTo{"point behind the gate", 1};

    Held<GameObject> vehicle;                   ///< child 0 the body, children 1 and 2 animate while driving
    std::vector<Held<GameObject>> characters;   ///< passenger roots, in the order of delivery
    int32_t charactersIndex = 0;                ///< kept for the scene files; unused
    int32_t pointIndex = -1;                    ///< index into gateNumbers of the current or next stop
    std::vector<Held<GameObject>> points;       ///< entry g: the stop in front of gate g
    std::vector<Vec3> pointsToGo;               ///< first and last stop, taken at start; unused
    std::vector<int32_t> gateNumbers;           ///< ascending; passenger i goes to gateNumbers[i]
    Held<GameObject> finalPos;                  ///< where the cart drives after the last delivery
    Held<CameraFollower> camFollower;           ///< the scene's follower; the game leaves it alone
    std::vector<Held<SpriteRenderer>> numbers;  ///< entry n - 1 shows the digit n
    std::vector<Held<GameObject>> slots;        ///< seats on the cart; entry k for the figure named k
    int32_t charin = 0;                         ///< pointIndex at the last departure
    int32_t temp = 4;                           ///< kept for the scene files; unused
    std::vector<Held<GameObject>> obj;          ///< passengers still waiting to board
    bool canMove = false;                       ///< the cart may leave the stop it stands at
    Held<SoundManager> soundManager;            ///< taken from this object when the start delay ends

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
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
            .method("CloseDoor", &Self::CloseDoor)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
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
    /// Drives `character` along local x to `pos.x` at 10 units/s; await it for the arrival.
    TweenHandle BringTheVehicle(GameObject* character, Vec3 pos);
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
    /// Stuck: at a gate the passenger whose gate is open glows; at the start, one to board.
    HintCue stuckHintCue() override;

    /// Logs each passenger or cart part the scene lacks (at load).
    void checkParts(NameCheck& n) const;

    /// The cart stands at a stop (arrived, not yet left).
    bool atGate() const { return atGate_; }
    /// Gate number of the stop the cart stands at or drives to; 0 before the first departure.
    int32_t currentGate() const;

private:
    Routine RideToSeat(GameObject& figure, const GameObject& seat);
    Routine WalkThroughGate(GameObject& figure, const GameObject& gate);
    Routine DriveAway();
    void Board(GameObject* figure, GameObject* root);
    void Deliver(GameObject* figure, GameObject* root, GameObject* gate);
    void Leave();
    bool anyoneRidingToASeat();
    void playSound(int clip);

    bool atGate_ = false;
};

}  // namespace aj
