#pragma once
// A small drag-the-plane game: planes (id 1) follow the finger; a plane let go over the landing
// place (id 2) named like it is carried onto it in 4 s and stays there, out of play; let go
// anywhere else it slides back. Every drop ends the hold, so the next plane can be taken.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/input_checker.h"
#include "interaction/input_gate.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"
#include "platform/sequence/routine.h"

namespace aj {

class AirplaneLandingGameManager : public InputChecker, public InputGate<AirplaneLandingGameManager> {
public:
    static constexpr float kBringSeconds = 4;  ///< onto the landing place, on real time
    static constexpr float kStartWait = 2;

    // Declared for scenes; the present game reads none of them.
    std::vector<Held<GameObject>> planes;
    int32_t planesIndex = 0;
    Held<GameObject> planeStartPos;
    Held<GameObject> planeFinalPos;
    std::vector<Held<GameObject>> landingPositions;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        InputChecker::describe(t);
        InputGate<AirplaneLandingGameManager>::describe(t);
        t.field("planes", &Self::planes)
            .field("planesIndex", &Self::planesIndex)
            .field("planeStartPos", &Self::planeStartPos)
            .field("planeFinalPos", &Self::planeFinalPos)
            .field("landingPositions", &Self::landingPositions)
            .method("StartWait", &Self::StartWait);
    }

    void awake() override { startRoutine(StartWait()); }
    /// Waits 2 s; nothing follows yet.
    Routine StartWait();

    /// Tweens `plane` to world position `pos` in 4 s (linear, real time), then calls `method`
    /// on this object (the empty name: nothing).
    void BringThePlane(GameObject* plane, Vec3 pos, const std::string& method);

    void PickedUpFailed() override {}
    void PickedUpSuccesfull() override {}
    /// A press on a plane (id 1) picks it up.
    void OnPickUpHitGameObjectDetection(GameObject* hit) override;
    /// Over the place named like the plane: carried there. Anything else: slides back.
    void OnReleaseHitGameObjectDetection(GameObject* hit) override;
};

}  // namespace aj
